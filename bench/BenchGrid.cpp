// Quorble - the review grid on a large statement: loading into the grid, the rebuild after an option click,
// a sort, a key typed into the search box, the column fit and the totals after checking every row, each
// against the core's row fill of the same transactions in the same run.
#include "app/ParsedTransactionView.h"
#include "app/forms/TransactionModel.h"
#include "app/forms/fmMain.h"
#include "model/ParsedAccount.h"
#include "recognition/DateHelper.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <malloc.h>
#include <memory>

namespace {

constexpr int TransactionCount = 200000;
constexpr int AccountCount = 4;
constexpr int PayeeCount = 6000;

const char* const Words[] = {"MARKET", "FUEL",   "PHARMACY", "CAFE", "BOOKS",   "HARDWARE", "DINER",  "GARDEN",
                             "TRAVEL", "CINEMA", "BAKERY",   "PETS", "TAILOR",  "FLORIST",  "MOTORS", "OPTICS",
                             "SPORTS", "MUSIC",  "TOYS",     "WINE", "GROCERY", "SALON",    "DENTAL", "PARKING"};
const char* const Cities[] = {"SPRINGFIELD", "RIVERTON", "LAKESIDE", "FAIRVIEW", "MILLBROOK", "OAKDALE"};
const char* const Categories[] = {"Groceries", "Auto:Fuel", "Dining", "Health", "Household", "Leisure", "Shopping"};

QByteArray Payee(int n)
{
    return QByteArray(Words[n % 24]) + ' ' + Words[(n / 24) % 24] + " #" + QByteArray::number(n) + ' ' + Cities[n % 6];
}

// A QIF file of several accounts over eight years with thousands of distinct payees.
QByteArray Statement()
{
    QByteArray text;
    text.reserve(TransactionCount * 90);
    const QDate first(2016, 1, 4);
    for (int account = 0; account < AccountCount; ++account) {
        text += "!Account\r\nNAccount " + QByteArray::number(account) + "\r\nTBank\r\n^\r\n!Type:Bank\r\n";
        const int count = TransactionCount / AccountCount;
        for (int i = 0; i < count; ++i) {
            const int n = account * count + i;
            const QDate day = first.addDays(i * 2900 / count);
            text += "D" + day.toString(u"MM/dd/yyyy").toLatin1() + "\r\n";
            text += "T" + QByteArray::number(n % 7 == 0 ? 1250.75 : -(3.5 + (n * 37 % 90000) / 100.0), 'f', 2) + "\r\n";
            text += "P" + (n % 9 == 0 ? QByteArray() : Payee(n * 7919 % PayeeCount)) + "\r\n";
            text += "MCard 4321 purchase " + QByteArray::number(n % 1000) + "\r\n";
            text += "L" + QByteArray(Categories[n % 7]) + "\r\n^\r\n";
        }
    }
    return text;
}

// Rule tables as a user fills them over a few months: a few hundred payee renames, payee-to-category rules
// and category renames, with stars on both sides, one side or none.
void FillRules(TMappingTables& tables)
{
    for (int i = 0; i < 300; ++i) {
        const QString key = QString::fromLatin1(Payee(i * 13 % PayeeCount));
        switch (i % 3) {
        case 0:
            tables.PayeeMapping.Append(u'*' + key.left(12) + u'*', QStringLiteral("Shop %1").arg(i));
            break;
        case 1:
            tables.PayeeMapping.Append(key.left(14) + u'*', QStringLiteral("Store %1").arg(i));
            break;
        default:
            tables.PayeeMapping.Append(key, QStringLiteral("Vendor %1").arg(i));
        }
    }
    for (int i = 0; i < 150; ++i)
        tables.PayeeCategoryMapping.Append(u'*' + QString::fromLatin1(Words[i % 24]) + QStringLiteral(" #%1*").arg(i),
                                           QString::fromLatin1(Categories[i % 7]));
    for (int i = 0; i < 7; ++i)
        tables.CategoryMapping.Append(QString::fromLatin1(Categories[i]), QStringLiteral("Budget:%1").arg(i));
}

struct TFixture
{
    QTemporaryDir Dir;
    QString File;
    std::unique_ptr<TfmMain> Window;

    TFixture()
    {
        qputenv("XDG_CONFIG_HOME", Dir.path().toLocal8Bit());
        // Should the window reach for the network, it reaches a closed port on this machine.
        qputenv("QUORBLE_SERVER", "http://127.0.0.1:9");
        File = Dir.filePath(QStringLiteral("statement.qif"));
        QFile out(File);
        if (out.open(QIODevice::WriteOnly))
            out.write(Statement());
        out.close();
        Window = std::make_unique<TfmMain>();
        Window->resize(1200, 800);
        Window->show();
        FillRules(Window->Conversion().Tables);
        Window->LoadFiles({File}, true);
        QCoreApplication::processEvents();
    }

    QTableView& Grid() const { return *Window->findChild<QTableView*>(QStringLiteral("lvImport")); }
    QLineEdit& Search() const { return *Window->findChild<QLineEdit*>(QStringLiteral("edSearch")); }
    QAction& Action(const char* name) const { return *Window->findChild<QAction*>(QString::fromLatin1(name)); }
    /// Lets the window make the search texts as it does while idle after a load.
    void WaitForSearchTexts() const
    {
        for (int i = 0; i < 100000 && !Window->Model()->SearchPrepared(); ++i)
            QCoreApplication::processEvents();
    }
    /// Paints the grid as the screen would show it.
    void Paint() const { Grid().viewport()->repaint(); }
};

std::unique_ptr<TFixture>& FixtureInstance()
{
    static std::unique_ptr<TFixture> fixture;
    return fixture;
}

TFixture& Fixture()
{
    if (!FixtureInstance())
        FixtureInstance() = std::make_unique<TFixture>();
    return *FixtureInstance();
}

// The core alone: numbers every transaction and derives payee, memo and the mapped fields, with "Switch Payee
// and Memo" on and off by turns as the option click below has it.
void BM_CoreRowFill(benchmark::State& state)
{
    TConversion& conversion = Fixture().Window->Conversion();
    for (auto _ : state) {
        conversion.RowOptions.SwitchPayeeMemo = !conversion.RowOptions.SwitchPayeeMemo;
        conversion.UpdateTransactionsView();
    }
    conversion.RowOptions.SwitchPayeeMemo = false;
    state.SetItemsProcessed(state.iterations() * TransactionCount);
}

// What the window does with the transactions of a load: the row fill, the model rebuilt over them, the
// column widths fitted and the grid painted.
void BM_LoadIntoGrid(benchmark::State& state)
{
    TFixture& fixture = Fixture();
    TConversion& conversion = fixture.Window->Conversion();
    for (auto _ : state) {
        conversion.RowOptions.SwitchPayeeMemo = !conversion.RowOptions.SwitchPayeeMemo;
        conversion.UpdateTransactionsView();
        fixture.Window->Model()->Rebuild(conversion.Transactions());
        fixture.Grid().resizeColumnsToContents();
        fixture.Paint();
    }
    conversion.RowOptions.SwitchPayeeMemo = false;
    state.SetItemsProcessed(state.iterations() * TransactionCount);
}

// The pass that finds each column's longest text over all rows, which the grid then fits its columns to.
void BM_LongestTextRows(benchmark::State& state)
{
    const TTransactionRefs& transactions = Fixture().Window->Conversion().Transactions();
    for (auto _ : state)
        benchmark::DoNotOptimize(TParsedTransactionView::LongestTextRows(transactions));
    state.SetItemsProcessed(state.iterations() * TransactionCount);
}

// A click on "Switch Payee and Memo": the full rebuild and the repaint that follow.
void BM_OptionClickRebuild(benchmark::State& state)
{
    TFixture& fixture = Fixture();
    auto* option = fixture.Window->findChild<QCheckBox*>(QStringLiteral("SwitchPayeeMemo"));
    for (auto _ : state) {
        option->click();
        fixture.Paint();
    }
    state.SetItemsProcessed(state.iterations() * TransactionCount);
}

// A click on the "Amount" header (ascending and descending by turns) and the repaint.
void BM_SortByAmount(benchmark::State& state)
{
    TFixture& fixture = Fixture();
    TTransactionModel* model = fixture.Window->Model();
    bool descending = false;
    for (auto _ : state) {
        descending = !descending;
        model->sort(TParsedTransactionView::ColAmount, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        fixture.Paint();
    }
    state.SetItemsProcessed(state.iterations() * TransactionCount);
}

// The least a sort by amount costs: the same pointers ordered by their amounts.
void BM_PlainSortByAmount(benchmark::State& state)
{
    TTransactionRefs rows = Fixture().Window->Conversion().Transactions();
    bool descending = false;
    for (auto _ : state) {
        descending = !descending;
        std::stable_sort(rows.begin(), rows.end(),
                         [descending](const TParsedTransaction* a, const TParsedTransaction* b) {
                             return descending ? a->GetAmount() > b->GetAmount() : a->GetAmount() < b->GetAmount();
                         });
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * TransactionCount);
}

// A key typed into the search box once the window made the texts while idle: the filter, the model reset, the
// totals ("(N shown)") and the repaint. The needles grow as typing does; the last key clears the box, which
// shows every row again.
void BM_SearchKeyInGrid(benchmark::State& state)
{
    TFixture& fixture = Fixture();
    fixture.WaitForSearchTexts();
    const QString needles[] = {QStringLiteral("m"), QStringLiteral("ma"), QStringLiteral("mar"), QStringLiteral("mark"),
                               QString()};
    size_t i = 0;
    for (auto _ : state) {
        fixture.Search().setText(needles[i++ % 5]);
        QCoreApplication::processEvents();
        fixture.Paint();
    }
    fixture.Search().clear();
    state.SetItemsProcessed(state.iterations() * TransactionCount);
}

// The first key typed before the window had an idle moment to make the texts: they are made at once.
void BM_SearchFirstKeyWithoutTexts(benchmark::State& state)
{
    TFixture& fixture = Fixture();
    for (auto _ : state) {
        state.PauseTiming();
        fixture.Search().clear();
        fixture.Window->Model()->RefreshAll(); // the texts are dropped, as after an option change
        state.ResumeTiming();
        fixture.Search().setText(QStringLiteral("m"));
        QCoreApplication::processEvents();
        fixture.Paint();
    }
    fixture.Search().clear();
    fixture.WaitForSearchTexts();
    state.SetItemsProcessed(state.iterations() * TransactionCount);
}

// The idle slices that make the texts after a load, all of them (each slice is a fraction of this).
void BM_SearchTextsWhileIdle(benchmark::State& state)
{
    TFixture& fixture = Fixture();
    for (auto _ : state) {
        state.PauseTiming();
        fixture.Window->Model()->RefreshAll();
        state.ResumeTiming();
        fixture.WaitForSearchTexts();
    }
    state.SetItemsProcessed(state.iterations() * TransactionCount);
}

// The columns fitted to their contents and the repaint, as after a load or a change of language.
void BM_FitColumns(benchmark::State& state)
{
    TFixture& fixture = Fixture();
    for (auto _ : state) {
        fixture.Grid().resizeColumnsToContents();
        fixture.Paint();
    }
    state.SetItemsProcessed(state.iterations() * TransactionCount);
}

// "Select All" and "Check" from the Edit menu on unchecked rows: the checks, the step kept for undo, the totals
// under the grid and the repaint.
void BM_CheckAllTotals(benchmark::State& state)
{
    TFixture& fixture = Fixture();
    for (auto _ : state) {
        state.PauseTiming();
        fixture.Action("acSelectAll").trigger();
        fixture.Action("acUncheck").trigger();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        fixture.Action("acSelectAll").trigger();
        fixture.Action("acCheck").trigger();
        QCoreApplication::processEvents();
        fixture.Paint();
    }
    state.SetItemsProcessed(state.iterations() * TransactionCount);
}

// What the grid model keeps per row: the heap a second model takes when filled with the same rows.
void BM_GridModelMemory(benchmark::State& state)
{
    const TTransactionRefs& transactions = Fixture().Window->Conversion().Transactions();
    for (auto _ : state) {
        auto model = std::make_unique<TTransactionModel>();
        const size_t before = mallinfo2().uordblks;
        model->Rebuild(transactions);
        const size_t after = mallinfo2().uordblks;
        state.counters["heap_bytes_per_row"] =
            static_cast<double>(after - before) / static_cast<double>(transactions.size());
        state.counters["rows"] = static_cast<double>(model->rowCount());
        state.counters["held_per_row"] = static_cast<double>(TReviewRows::BytesPerRow());
    }
}

} // namespace

// An even number of runs, so that each option state counts as often in every benchmark.
BENCHMARK(BM_CoreRowFill)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_LoadIntoGrid)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_LongestTextRows)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_OptionClickRebuild)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_SortByAmount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSortByAmount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeyInGrid)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SearchFirstKeyWithoutTexts)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_SearchTextsWhileIdle)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_FitColumns)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_CheckAllTotals)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_GridModelMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TDateHelper::Initialize();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The window goes before the application object.
    FixtureInstance().reset();
    return 0;
}
