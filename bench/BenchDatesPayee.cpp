// Quorble - cost of date recognition and payee clean-up, against a plain upper-casing of the same texts.
#include "recognition/DateHelper.h"
#include "recognition/PayeeCleanup.h"

#include <QStringList>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// What a statement page offers the date recogniser: mostly words and amounts, some dates.
const QStringList& StatementCells()
{
    // Built once, on the first call. split keeps empty parts, so the "|||" run yields two empty
    // cells and the recogniser also meets empty input.
    static const QStringList cells =
        QString::fromUtf8("01/05/2018|13/05/2018|2018-01-05|Jan 13, 2018|5 janvier 2018|12 JAN|"
                          "Thu Jan 4 2018 10:30:00 EST|05.01.2018|20180105|December 22nd, 2018|"
                          "1,234.56|-12.50|$45.00|0.99|12.50 CR|(300.00)|1.234,56|+7.00|100|2,000.00|"
                          "Date|Description|Amount|Balance|POS PURCHASE|WALMART STORE|Page|of|"
                          "Opening balance|Total|Deposits|Withdrawals|||REF 123456|Card 4412|1/3")
            .split(u'|');
    return cells;
}

// What the review grid cleans into payees.
const QStringList& BankDescriptions()
{
    static const QStringList descriptions =
        QString::fromUtf8("POS PURCHASE 1234 WALMART STORE 5678 SEATTLE WA|CHECKCARD 0105 STARBUCKS STORE 12345|"
                          "AMAZON MKTPLACE PMTS 12X345 SEATTLE WA 98109|ACH DEBIT NETFLIX.COM 866-579-7172 CA|"
                          "DEBIT CARD PURCHASE 12/05 AT CORNER CAFE|ONLINE TRANSFER TO SAVINGS 1234|"
                          "VISA DDA PUR AUT 123456 10:30A SHELL OIL 57442|Debit Card Purchase at Corner Cafe|"
                          "SQ *BLUE BOTTLE COFFEE OAKLAND CA|01/05/2018 WALMART|DIRECT DEPOSIT ACME CORP PAYROLL|"
                          "CHECK # 1234|Interest payment|TARGET T-1234 MINNEAPOLIS MN 01/05/2018")
            .split(u'|');
    return descriptions;
}

// Every timed iteration feeds each text to f once, so a recogniser and its upper-casing baseline
// do the same number of calls over the same list.
template<typename F>
void RunOver(benchmark::State& state, const QStringList& texts, F f)
{
    for (auto _ : state) {
        for (const QString& text : texts)
            f(text);
    }
    // Items are texts, not iterations: 1000 iterations over the 14 descriptions report 14000
    // items, so items per second reads as texts per second.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * texts.size());
}

void UpperCaseCells(benchmark::State& state)
{
    RunOver(state, StatementCells(), [](const QString& s) { benchmark::DoNotOptimize(s.toUpper()); });
}

void ConvertDate(benchmark::State& state)
{
    TDateHelper::Initialize();
    TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
    RunOver(state, StatementCells(), [](const QString& s) {
        TDateTime value = 0;
        // Both the result and the out value go through DoNotOptimize so the call cannot be dropped
        // as unused.
        benchmark::DoNotOptimize(TDateHelper::ConvertDate(s, value, 0));
        benchmark::DoNotOptimize(value);
    });
}

void UpperCaseDescriptions(benchmark::State& state)
{
    RunOver(state, BankDescriptions(), [](const QString& s) { benchmark::DoNotOptimize(s.toUpper()); });
}

void CleanPayee(benchmark::State& state)
{
    TDateHelper::Initialize();
    // The global function is named with :: because this benchmark's own name, CleanPayee, hides it
    // inside the namespace.
    RunOver(state, BankDescriptions(), [](const QString& s) { benchmark::DoNotOptimize(::CleanPayee(s)); });
}

// These names are the keys that Finalize looks up, so renaming one drops its ratio line without
// any error.
BENCHMARK(UpperCaseCells);
BENCHMARK(ConvertDate);
BENCHMARK(UpperCaseDescriptions);
BENCHMARK(CleanPayee);

// Prints, after the usual table, each recogniser's CPU time per text as a multiple of the upper-casing of the
// same texts in the same run.
class TRatioReporter : public benchmark::ConsoleReporter
{
public:
    // Every run in each batch is seen here: emplace inserts the first time a function name
    // appears, and later repetitions only lower the stored value, so with 120, 110 and 130 ns the
    // map keeps 110.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Aggregate rows (mean, median and the like from repetitions) and runs with no
            // iterations carry no usable per-iteration time.
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            // The fastest repetition is the one least disturbed by other work on the machine.
            const double time = run.GetAdjustedCPUTime();
            auto [it, added] = FTimes.emplace(run.run_name.function_name, time);
            if (!added && time < it->second)
                it->second = time;
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // Both pairs run over the same list, so per-iteration times compare per text: 500 ns
        // against 100 ns prints "ConvertDate costs 5.0 x UpperCaseCells".
        PrintRatio("ConvertDate", "UpperCaseCells");
        PrintRatio("CleanPayee", "UpperCaseDescriptions");
    }

private:
    void PrintRatio(const std::string& subject, const std::string& baseline)
    {
        // count is checked before operator[], so a missing name, as when a filter skips a
        // benchmark, is never inserted; the baseline must be positive to divide by.
        if (FTimes.count(subject) && FTimes.count(baseline) && FTimes[baseline] > 0)
            std::printf("%s costs %.1f x %s\n", subject.c_str(), FTimes[subject] / FTimes[baseline], baseline.c_str());
    }
    std::map<std::string, double> FTimes;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Flags the library recognised were taken out of argv by Initialize; anything left is unknown
    // and ends the run with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
