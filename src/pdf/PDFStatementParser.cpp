// Quorble - the PDF statement reader's choice of engine.
#include "pdf/PDFStatementParser.h"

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
