// Quorble - what our PDF extraction (adapters, extractors, post-processing) and the whole statement conversion
// cost on top of each engine's own text extraction of the same statement.
#include "model/ParsedAccount.h"
#include "pdf/PDFExtractorMuPDF.h"
#include "pdf/PDFExtractorPoppler.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/engines/MuPdfBlockEngine.h"
#include "pdf/engines/PdfEngines.h"
#include "pdf/engines/PopplerRectEngine.h"
#include "recognition/DateHelper.h"

#include "StatementSet.h"

#include <QFile>
#include <QTemporaryDir>

#include <mupdf/fitz.h>
#include <poppler-qt6.h>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

namespace {

constexpr int RowsPerPage = 40;

/// The statements, written once: one file per page count.
class TStatements
{
public:
    TStatements() { RegisterPdfEngines(); }

    const QString& Path(int pageCount)
    {
        auto found = FPaths.find(pageCount);
        if (found == FPaths.end()) {
            const QString path = FFolder.filePath(QStringLiteral("statement-%1.pdf").arg(pageCount));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) ||
                file.write(StatementSet::LongStatement(pageCount, RowsPerPage).Pdf()) < 0)
                std::abort();
            found = FPaths.emplace(pageCount, path).first;
        }
        return found->second;
    }

private:
    QTemporaryDir FFolder;
    std::map<int, QString> FPaths;
};

TStatements& Statements()
{
    static TStatements statements;
    return statements;
}

// Resident set size now and at its peak since the last reset (Linux). Freed memory goes back to the system
// first, so the peak of one run is not hidden by what earlier runs left in the heap.
double StatusMb(const char* key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(std::strlen(key))) / 1024;
    return 0;
}

double ResetPeakMemory()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    return StatusMb("VmRSS:");
}

double PeakMemoryMb()
{
    return StatusMb("VmHWM:");
}

void Quiet(void* /*user*/, const char* /*message*/) {}

// The engine alone: every page's structured text, the way our block adapter asks for it.
int MuPdfPages(const char* path)
{
    fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    fz_set_warning_callback(ctx, Quiet, nullptr);
    fz_set_error_callback(ctx, Quiet, nullptr);
    fz_document* volatile document = nullptr;
    volatile int pages = 0;
    fz_stext_options options{};
    options.flags = FZ_STEXT_INHIBIT_SPACES;
    fz_try(ctx)
    {
        fz_register_document_handlers(ctx);
        document = fz_open_document(ctx, path);
        const int count = fz_count_pages(ctx, document);
        for (int i = 0; i < count; ++i) {
            fz_stext_page* text = fz_new_stext_page_from_page_number(ctx, document, i, &options);
            benchmark::DoNotOptimize(text->first_block);
            fz_drop_stext_page(ctx, text);
            pages = pages + 1;
        }
    }
    fz_always(ctx)
    {
        fz_drop_document(ctx, document);
    }
    fz_catch(ctx)
    {
        std::fprintf(stderr, "MuPDF: %s\n", fz_caught_message(ctx));
        std::abort();
    }
    fz_drop_context(ctx);
    return pages;
}

// The engine alone: every page's word list with character boxes.
int PopplerPages(const QString& path)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    if (!document)
        std::abort();
    int pages = 0;
    for (int i = 0; i < document->numPages(); ++i) {
        const std::unique_ptr<Poppler::Page> page = document->page(i);
        benchmark::DoNotOptimize(page->textList());
        ++pages;
    }
    return pages;
}

template<typename TRun>
void Measure(benchmark::State& state, TRun run)
{
    const int pageCount = static_cast<int>(state.range(0));
    const QString& path = Statements().Path(pageCount);
    double growth = 0;
    for (auto _ : state) {
        // Handing freed memory back is the measurement's own work, not the reader's.
        state.PauseTiming();
        const double before = ResetPeakMemory();
        state.ResumeTiming();
        if (run(path) != pageCount)
            state.SkipWithError("wrong page count");
        state.PauseTiming();
        growth = std::max(growth, PeakMemoryMb() - before);
        state.ResumeTiming();
    }
    state.SetComplexityN(pageCount);
    state.counters["pages_per_second"] =
        benchmark::Counter(double(pageCount), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_growth_mb"] = growth;
}

template<typename TExtractor>
int Extract(const QString& path)
{
    TPages pages;
    TExtractor().Process(path, pages);
    return static_cast<int>(pages.size());
}

/// The extractor's own reading of the pages, without the post-processing.
template<typename TExtractor>
class TParseOnly : public TExtractor
{
public:
    int Run(const QString& path)
    {
        TPages pages;
        this->Parse(path, pages);
        return static_cast<int>(pages.size());
    }
};

// The adapter alone: every page's blocks.
int MuPdfBlocks(const QString& path)
{
    TMuPdfBlockEngine engine;
    bool needsPassword = false;
    if (!engine.Open(path, QString(), needsPassword))
        std::abort();
    for (int page = 1; page <= engine.PageCount(); ++page)
        benchmark::DoNotOptimize(engine.ExtractPageTextBlocks(page));
    return engine.PageCount();
}

// The adapter alone: every page's rectangles with their text.
int PopplerRects(const QString& path)
{
    TPopplerRectEngine engine;
    engine.Activate(path, QString());
    for (int page = 1; page <= engine.PageCount(); ++page) {
        engine.SelectPage(page);
        for (int i = 0; i < engine.RectangleCount(); ++i)
            benchmark::DoNotOptimize(engine.TextInRectangle(engine.GetRectangle(i)));
    }
    return engine.PageCount();
}

/// The whole reader as a conversion runs it: extraction, the statement walk and the transactions, which the
/// accounts own and which are freed after each run. Gives the page count; `found` gets the transactions.
int Convert(int library, const QString& path, int pageCount, int& found)
{
    TDateHelper::SetCurrentYear(QDate::currentDate().year());
    TDateHelper::SetPreferredDateFormat(QStringLiteral("M/D/Y"));
    TTransactionRefs transactions;
    TPDFStatementParser(library).Parse(path, transactions, {});
    found = static_cast<int>(transactions.size());
    ParsedAccounts().Clear();
    return pageCount;
}

/// A conversion, with the share of the statement's rows that became transactions beside its time.
void MeasureConversion(benchmark::State& state, int library)
{
    const int pageCount = static_cast<int>(state.range(0));
    int found = 0;
    Measure(state, [&](const QString& path) { return Convert(library, path, pageCount, found); });
    state.counters["rows_found"] = double(found) / (pageCount * RowsPerPage);
}

void BM_MuPdfEngine(benchmark::State& state)
{
    Measure(state, [](const QString& path) { return MuPdfPages(QFile::encodeName(path).constData()); });
}

void BM_MuPdfBlocks(benchmark::State& state)
{
    Measure(state, MuPdfBlocks);
}

void BM_MuPdfParse(benchmark::State& state)
{
    Measure(state, [](const QString& path) { return TParseOnly<TPDFExtractorMuPDF>().Run(path); });
}

void BM_MuPdfExtraction(benchmark::State& state)
{
    Measure(state, Extract<TPDFExtractorMuPDF>);
}

void BM_MuPdfConversion(benchmark::State& state)
{
    MeasureConversion(state, TPDFStatementParser::MuPDFLibrary);
}

void BM_PopplerEngine(benchmark::State& state)
{
    Measure(state, PopplerPages);
}

void BM_PopplerRects(benchmark::State& state)
{
    Measure(state, PopplerRects);
}

void BM_PopplerParse(benchmark::State& state)
{
    Measure(state, [](const QString& path) { return TParseOnly<TPDFExtractorPoppler>().Run(path); });
}

void BM_PopplerExtraction(benchmark::State& state)
{
    Measure(state, Extract<TPDFExtractorPoppler>);
}

void BM_PopplerConversion(benchmark::State& state)
{
    MeasureConversion(state, TPDFStatementParser::PopplerLibrary);
}

} // namespace

#define QUORBLE_PDF_BENCHMARK(name)                                                                                    \
    BENCHMARK(name)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN)

QUORBLE_PDF_BENCHMARK(BM_MuPdfEngine);
QUORBLE_PDF_BENCHMARK(BM_MuPdfBlocks);
QUORBLE_PDF_BENCHMARK(BM_MuPdfParse);
QUORBLE_PDF_BENCHMARK(BM_MuPdfExtraction);
QUORBLE_PDF_BENCHMARK(BM_MuPdfConversion);
QUORBLE_PDF_BENCHMARK(BM_PopplerEngine);
QUORBLE_PDF_BENCHMARK(BM_PopplerRects);
QUORBLE_PDF_BENCHMARK(BM_PopplerParse);
QUORBLE_PDF_BENCHMARK(BM_PopplerExtraction);
QUORBLE_PDF_BENCHMARK(BM_PopplerConversion);

BENCHMARK_MAIN();
