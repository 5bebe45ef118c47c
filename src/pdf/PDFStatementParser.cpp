// Quorble - the PDF statement reader's choice of engine.
#include "pdf/PDFStatementParser.h"

#include "pdf/PDFExtractorMuPDF.h"
#include "pdf/PDFExtractorPoppler.h"

TPDFStatementParser::TPDFStatementParser(int pdfLibrary, TPasswordPrompt passwordPrompt)
{
    if (pdfLibrary == PopplerLibrary)
        FExtractor = std::make_unique<TPDFExtractorPoppler>(std::move(passwordPrompt));
    else
        FExtractor = std::make_unique<TPDFExtractorMuPDF>(std::move(passwordPrompt));
}

TPDFStatementParser::~TPDFStatementParser() = default;

bool TPDFStatementParser::Parse(const QString& fileName, TTransactionRefs&, const TPDFParserCallback& callback)
{
    TPages pages;
    FExtractor->Process(fileName, pages);
    if (callback)
        callback(1, QStringLiteral("extract"));
    // Tables, the statement header and the transactions of the pages are read by the statement walk, which
    // this version does not have yet: a PDF gives its text but no transactions.
    return true;
}

void TPDFStatementParser::FillPDFLibraries(QStringList& list)
{
    static_assert(MuPDFLibrary == 0 && PopplerLibrary == 1, "names are added in index order");
    list.clear();
    list << QStringLiteral("MuPDF") << QStringLiteral("Poppler");
}

int TPDFStatementParser::PDFLibraryFromSetting(const QString& value)
{
    const QString name = value.trimmed();
    // "Foxit" and "PDFium" are what settings written by earlier versions hold.
    for (const auto* rect : {u"Poppler", u"PDFium"})
        if (name.compare(QStringView(rect), Qt::CaseInsensitive) == 0)
            return PopplerLibrary;
    return MuPDFLibrary;
}
