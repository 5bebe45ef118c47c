// Quorble - resident memory that loaded transactions take, per transaction.
#include "ResidentMemory.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"

#include <benchmark/benchmark.h>

namespace {

// A million transactions, so the fixed cost of the account is spread thin across the
// per-transaction figure.
constexpr int TransactionCount = 1000000;

// What a statement reader leaves behind for one line: every text its own allocation, as parsed from the file.
void LoadTransactions(TParsedAccount& account)
{
    const QDate firstDay(2017, 9, 22);
    for (int i = 0; i < TransactionCount; ++i) {
        TParsedTransaction* t = TParsedTransaction::Create(account);
        t->SetRow(i + 1);
        // 400 transactions per day, so the million spans 2500 days.
        const QDate day = firstDay.addDays(i / 400);
        const TDateTime date = DateValue::FromQDateTime(day, QTime(13, 0));
        t->SetRawDate(day.toString(u"MM/dd/yyyy"));
        t->SetDate(date);
        // Only 5000 distinct names, yet arg builds a new string on each call, so repeated texts
        // still take their own allocations.
        t->SetRawName(QStringLiteral("POS PURCHASE ACME STORE #%1 SPRINGFIELD").arg(i % 5000));
        t->SetPayee(QStringLiteral("ACME STORE #%1").arg(i % 5000));
        t->SetMemo(QStringLiteral("Card 4321 purchase %1").arg(i));
        t->SetAmount(i % 3 == 0 ? 1250.75 : -(12.5 + i % 977 * 0.37));
        t->SetCheckNum(QString::number(1000 + i));
    }
}

void BM_LoadedTransactionMemory(benchmark::State& state)
{
    for (auto _ : state) {
        const double before = ResidentBytes();
        TParsedAccount* account = TParsedAccount::Create(QStringLiteral("statement.ofx"));
        LoadTransactions(*account);
        const double after = ResidentBytes();
        // Growth of resident memory spread over every transaction: 250,000,000 bytes of growth
        // gives 250 bytes each.
        state.counters["bytes_per_transaction"] = (after - before) / TransactionCount;
        state.counters["sizeof_transaction"] = sizeof(TParsedTransaction);
        // Freeing the account is kept out of the timing.
        state.PauseTiming();
        ParsedAccounts().Destroy(account);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_LoadedTransactionMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
