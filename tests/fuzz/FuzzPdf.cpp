// Quorble - fuzz target: the bytes as a PDF file through both engines, the extractors and the post-processing, then
// the whole statement reader (walk and transactions). QUORBLE_FUZZ_PDF_ENGINE=MuPDF or Poppler limits a run to
// one engine.
#include "FuzzText.h"

#include "model/ParsedAccount.h"
#include "pdf/LayoutUnits.h"
#include "pdf/PDFExtractorMuPDF.h"
#include "pdf/PDFExtractorPoppler.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/engines/PdfEngines.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

bool InRange(int value)
{
    return value >= -LayoutUnits::Limit && value <= LayoutUnits::Limit;
}

void CheckElement(const TTextElement& e)
{
    Require(!e.Value().isEmpty() && e.Value() == e.Value().trimmed());
    Require(InRange(e.Top) && InRange(e.Left) && InRange(e.Width) && InRange(e.Height));
    Require(e.Height >= 1 && e.Width >= 0);
}

void CheckPages(const TPages& pages)
{
    int previous = 0;
    for (const auto& page : pages) {
        Require(page->Number > previous);
        previous = page->Number;
        Require(InRange(page->Width) && InRange(page->Height));
        for (const auto& e : page->Chars)
            CheckElement(*e);
        for (const auto& e : page->Texts)
            CheckElement(*e);
        for (const auto& line : page->Lines)
            Require(!line->Texts.empty());
    }
}

/// A transaction the reader keeps has a date and an amount that is not 0 and that an amount text can hold.
void CheckTransactions(const TTransactionRefs& transactions)
{
    for (const TParsedTransaction* t : transactions) {
        Require(t != nullptr);
        Require(t->GetDate() > 0);
        Require(std::isfinite(t->GetAmount()) && t->GetAmount() != 0 && std::fabs(t->GetAmount()) < 1e12);
    }
}

bool EngineWanted(const char* name)
{
    const QByteArray only = qgetenv("QUORBLE_FUZZ_PDF_ENGINE");
    return only.isEmpty() || only == name;
}

/// The whole reader as the program runs it: extraction, walk, transactions. Every input starts from the same
/// date recogniser state, so a finding replays alone.
void ReadStatement(int library, const QString& path, const TPasswordPrompt& prompt)
{
    TDateHelper::ResetForTests();
    TDateHelper::SetCurrentYear(TDateHelper::Today().year());
    TTransactionRefs transactions;
    try {
        TPDFStatementParser(library, prompt).Parse(path, transactions, {});
    } catch (const EPdfError& e) {
        Require(library == TPDFStatementParser::PopplerLibrary && !e.Message().isEmpty());
    }
    CheckTransactions(transactions);
    // The accounts own the transactions.
    ParsedAccounts().Clear();
}

/// The engines read files, so every input goes through one temporary file, removed at exit.
struct TInputFile
{
    QString Path =
        QDir::temp().filePath(QStringLiteral("quorble-fuzz-pdf-%1.pdf").arg(QCoreApplication::applicationPid()));
    TInputFile() = default;
    TInputFile(const TInputFile&) = delete;
    TInputFile& operator=(const TInputFile&) = delete;
    ~TInputFile() { QFile::remove(Path); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = [] {
        RegisterPdfEngines();
        FuzzText::InitializeDates();
        return true;
    }();
    (void)registered;
    static const TInputFile input;
    const QString& path = input.Path;
    {
        QFile file(path);
        Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        Require(file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) == qint64(size));
    }
    // The encrypted seeds use this password.
    const TPasswordPrompt prompt = [](QString& password) {
        password = QStringLiteral("secret");
        return true;
    };

    if (EngineWanted("MuPDF")) {
        TPages pages;
        TPDFExtractorMuPDF(prompt).Process(path, pages);
        CheckPages(pages);
        pages.clear();
        ReadStatement(TPDFStatementParser::MuPDFLibrary, path, prompt);
    }
    if (EngineWanted("Poppler")) {
        TPages pages;
        try {
            TPDFExtractorPoppler(prompt).Process(path, pages);
        } catch (const EPdfError& e) {
            Require(!e.Message().isEmpty());
        }
        CheckPages(pages);
        pages.clear();
        ReadStatement(TPDFStatementParser::PopplerLibrary, path, prompt);
    }
    return 0;
}
