// Quorble - the review grid's tools on 200,000 rows: the search filter, the totals after checking every row,
// and finding repeated rows of two overlapping 100,000-row files, each against the core's row fill of the
// same rows in the same run.
#include "app/Duplicates.h"
#include "app/ReviewRows.h"
#include "app/ReviewTotals.h"
#include "app/RowFill.h"
#include "app/RowSearch.h"
#include "model/DateValue.h"
#include "model/ParsedAccount.h"
#include "recognition/DateHelper.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <random>
#include <vector>

namespace {

constexpr int RowCount = 200000;
constexpr int AccountCount = 4;
constexpr int PayeeCount = 6000;

const char* const Words[] = {"MARKET", "FUEL",   "PHARMACY", "CAFE", "BOOKS",   "HARDWARE", "DINER",  "GARDEN",
                             "TRAVEL", "CINEMA", "BAKERY",   "PETS", "TAILOR",  "FLORIST",  "MOTORS", "OPTICS",
                             "SPORTS", "MUSIC",  "TOYS",     "WINE", "GROCERY", "SALON",    "DENTAL", "PARKING"};
const char* const Cities[] = {"SPRINGFIELD", "RIVERTON", "LAKESIDE", "FAIRVIEW", "MILLBROOK", "OAKDALE"};
const char* const Categories[] = {"Groceries", "Auto:Fuel", "Dining", "Health", "Household", "Leisure", "Shopping"};

QString Payee(int n)
{
    return QString::fromLatin1(Words[n % 24]) + u' ' + QString::fromLatin1(Words[(n / 24) % 24]) +
           QStringLiteral(" #%1 ").arg(n) + QString::fromLatin1(Cities[n % 6]);
}

// Two downloads of four accounts over eight years, thousands of distinct payees, each with the bank's ids;
// the second file repeats the second half of the first. The accounts own the transactions.
struct TLoad
{
    TLoad()
    {
        TDateHelper::Initialize();
        for (int a = 0; a < AccountCount; ++a)
            Accounts.push_back(TParsedAccount::Create(QStringLiteral("bench.ofx")));
        std::mt19937 random(5);
        const QDate first(2016, 1, 4);
        const auto add = [this, &random, &first](int n) {
            TParsedTransaction* t = TParsedTransaction::Create(*Accounts[static_cast<size_t>(n % AccountCount)]);
            t->SetDate(DateValue::FromQDateTime(first.addDays(n * 2900 / RowCount), QTime(13, 0)));
            t->SetAmount(n % 7 == 0 ? 1250.75 : -(3.5 + (n * 37 % 90000) / 100.0));
            t->SetRawName(Payee(n * 7919 % PayeeCount));
            t->SetRawMemo(QStringLiteral("Card 4321 purchase %1").arg(n % 1000));
            t->SetRawCategory(QString::fromLatin1(Categories[random() % 7]));
            t->SetReference(QStringLiteral("FIT%1").arg(n));
            List.push_back(t);
        };
        for (int n = 0; n < RowCount / 2; ++n)
            add(n);
        for (int n = RowCount / 4; n < RowCount / 4 * 3; ++n)
            add(n);
        UpdateTransactionsView(List, TRowFillOptions());
        Rows.Rebuild(List);
    }
    ~TLoad()
    {
        for (TParsedAccount* account : Accounts)
            ParsedAccounts().Destroy(account);
    }
    TLoad(const TLoad&) = delete;
    TLoad& operator=(const TLoad&) = delete;

    std::vector<TParsedAccount*> Accounts;
    TTransactionRefs List;
    TReviewRows Rows;
};

TLoad& Load()
{
    static TLoad load;
    return load;
}

// Baseline: the core's fill of the same 200,000 rows (payee, memo, mapped payee and category).
void BM_RowFill(benchmark::State& state)
{
    TLoad& load = Load();
    for (auto _ : state)
        UpdateTransactionsView(load.List, TRowFillOptions());
    state.SetItemsProcessed(state.iterations() * RowCount);
}
BENCHMARK(BM_RowFill)->Unit(benchmark::kMillisecond);

// The texts made at once, then the first key typed (a key typed before the window had an idle moment).
void BM_SearchFirstKey(benchmark::State& state)
{
    TLoad& load = Load();
    for (auto _ : state) {
        TRowSearch search;
        search.Prepare(load.Rows);
        benchmark::DoNotOptimize(search.Filter(load.Rows, QStringLiteral("m")).size());
    }
    state.SetItemsProcessed(state.iterations() * RowCount);
}
BENCHMARK(BM_SearchFirstKey)->Unit(benchmark::kMillisecond);

// The texts alone, all at once, and the heap they take per row.
void BM_SearchPrepare(benchmark::State& state)
{
    TLoad& load = Load();
    for (auto _ : state) {
        // Large blocks are mapped apart from the heap's arena.
        const auto heap = [] {
            const struct mallinfo2 info = mallinfo2();
            return info.uordblks + info.hblkhd;
        };
        const size_t before = heap();
        TRowSearch search;
        search.Prepare(load.Rows);
        state.counters["heap_bytes_per_row"] = static_cast<double>(heap() - before) / static_cast<double>(RowCount);
    }
    state.SetItemsProcessed(state.iterations() * RowCount);
}
BENCHMARK(BM_SearchPrepare)->Unit(benchmark::kMillisecond);

// One idle slice of the texts as the window makes them after a load (5,000 rows).
void BM_SearchIdleSlice(benchmark::State& state)
{
    TLoad& load = Load();
    TRowSearch search;
    for (auto _ : state) {
        if (search.PrepareSome(load.Rows, 5000)) {
            state.PauseTiming();
            search.Clear();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_SearchIdleSlice)->Unit(benchmark::kMillisecond);

// Each key once the texts are made: the kept texts are scanned.
void BM_SearchNextKey(benchmark::State& state)
{
    TLoad& load = Load();
    TRowSearch search;
    (void)search.Filter(load.Rows, QStringLiteral("m"));
    const QString needles[] = {QStringLiteral("ma"), QStringLiteral("mar"), QStringLiteral("mark"),
                               QStringLiteral("marke")};
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(search.Filter(load.Rows, needles[i++ % 4]).size());
    state.SetItemsProcessed(state.iterations() * RowCount);
}
BENCHMARK(BM_SearchNextKey)->Unit(benchmark::kMillisecond);

// "Select All" and "Check" on unchecked rows, then the totals under the grid.
void BM_TotalsAfterCheckAll(benchmark::State& state)
{
    TLoad& load = Load();
    for (auto _ : state) {
        state.PauseTiming();
        for (int row = 0; row < load.Rows.Count(); ++row)
            load.Rows.SetChecked(row, false);
        state.ResumeTiming();
        for (int row = 0; row < load.Rows.Count(); ++row)
            load.Rows.SetChecked(row, true);
        benchmark::DoNotOptimize(ComputeTotals(load.Rows).Accounts.size());
    }
    state.SetItemsProcessed(state.iterations() * RowCount);
}
BENCHMARK(BM_TotalsAfterCheckAll)->Unit(benchmark::kMillisecond);

// The second file checked against the first: 50,000 of its 100,000 rows repeat the first file's.
void BM_DuplicatesTwoFiles(benchmark::State& state)
{
    TLoad& load = Load();
    int found = 0;
    for (auto _ : state) {
        TDuplicateFinder finder;
        found = finder.Detect(load.List, RowCount / 2).SameId;
        benchmark::DoNotOptimize(found);
    }
    state.counters["repeated"] = found;
    state.SetItemsProcessed(state.iterations() * RowCount);
}
BENCHMARK(BM_DuplicatesTwoFiles)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
