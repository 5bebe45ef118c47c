// Quorble - cost of filling the review rows with realistic payees and rule tables, against an upper-casing
// of the same payees.
#include "app/MappingTable.h"
#include "app/RowFill.h"
#include "model/ParsedAccount.h"
#include "recognition/MappingRules.h"
#include "recognition/PayeeCleanup.h"

#include <QSet>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <vector>

namespace {

// Merchants as statements name them: a few hundred, many of them chains with numbered stores, a few of
// them taking most of the business; about 30,000 distinct payee texts in 200,000 transactions.
struct TMerchant
{
    QString Name;
    // Zero means the payee is the bare name; otherwise TRows appends a store number from 1 to
    // Stores.
    int Stores = 0;
};

// Built once: 20 places times 18 trades make 360 merchants, plus 8 fixed names, 368 in all. The
// seed of 7 gives every run the same list in the same order.
const std::vector<TMerchant>& Merchants()
{
    static const std::vector<TMerchant> merchants = [] {
        const char* places[] = {"GREEN",   "NORTH", "CITY",  "RIVERSIDE", "HILLTOP", "LAKESIDE", "MAIN ST",
                                "SUNSET",  "OAK",   "PINE",  "MAPLE",     "HARBOR",  "VALLEY",   "PARK",
                                "STATION", "UNION", "EAGLE", "CEDAR",     "BAYVIEW", "GOLDEN"};
        const char* trades[] = {"GROCERY",     "MARKET",   "COFFEE SHOP", "PHARMACY",  "HARDWARE", "DINER",
                                "BAKERY",      "FUEL",     "BOOKS",       "PIZZA",     "CAFE",     "DELI",
                                "AUTO REPAIR", "CLEANERS", "PET SUPPLY",  "WINE SHOP", "FLORIST",  "TAVERN"};
        // random() % 6 picks each entry equally, so about a third of the generated merchants get
        // no store number.
        const int stores[] = {0, 0, 3, 20, 200, 1000};
        std::mt19937 random(7);
        std::vector<TMerchant> list;
        for (const char* place : places)
            for (const char* trade : trades)
                list.push_back({QString::fromLatin1(place) + u' ' + QString::fromLatin1(trade),
                                stores[random() % std::size(stores)]});
        // These fixed names always have zero stores and so never get a number.
        for (const char* name : {"AMAZON MKTPLACE PMTS", "NETFLIX.COM", "CITY WATER UTIL", "ACME CORP PAYROLL",
                                 "ONLINE TRANSFER TO SAV", "ATM WITHDRAWAL", "INTEREST PAYMENT", "SHELL OIL"})
            list.push_back({QString::fromLatin1(name), 0});
        // Ranked weights merchants by their index. This shuffle therefore decides which merchants
        // take most of the transactions, and it keeps the fixed names from always ranking last.
        std::shuffle(list.begin(), list.end(), random);
        return list;
    }();
    return merchants;
}

// The weight of index k is 1/(k+1)^s, so index 0 is the most likely. Example: n=3 and s=1 give
// weights 1, 0.5 and 0.333, which are chances of about 0.545, 0.273 and 0.182.
std::discrete_distribution<int> Ranked(int n, double s)
{
    std::vector<double> weights;
    for (int k = 0; k < n; ++k)
        weights.push_back(1.0 / std::pow(k + 1, s));
    return std::discrete_distribution<int>(weights.begin(), weights.end());
}

// Seventeen categories, some with a colon. RealRules uses the part before the colon as a category
// rule's value.
const QStringList& Categories()
{
    static const QStringList categories =
        QStringLiteral("Food:Groceries|Food:Dining|Auto:Fuel|Auto:Service|Utilities:Water|Household|Pets|Gifts|"
                       "Books|Entertainment|Insurance|Salary|Bank Charges|Medical|Clothing|[Savings]|Misc")
            .split(u'|');
    return categories;
}

// Owns the accounts of a benchmark's transactions; the rows refer to them.
struct TRows
{
    // Seed 42 gives every benchmark the same rows. Merchants are ranked with exponent 0.9 and
    // categories with 1.0.
    TRows(int count)
    {
        std::mt19937 random(42);
        auto merchant = Ranked(static_cast<int>(Merchants().size()), 0.9);
        auto category = Ranked(static_cast<int>(Categories().size()), 1.0);
        // One store distribution per distinct store count (3, 20, 200 or 1000). Merchants of the
        // same size share it, and the exponent of 0.5 makes it flatter than the merchant ranking.
        std::map<int, std::discrete_distribution<int>> storeOf;
        for (const TMerchant& m : Merchants())
            if (m.Stores > 0)
                storeOf.emplace(m.Stores, Ranked(m.Stores, 0.5));
        for (int a = 0; a < 3; ++a)
            Accounts.push_back(TParsedAccount::Create(QStringLiteral("bench.ofx")));
        for (int i = 0; i < count; ++i) {
            const TMerchant& m = Merchants()[static_cast<std::size_t>(merchant(random))];
            QString payee = m.Name;
            if (m.Stores > 0) {
                // The +1 turns the 0-based index into store numbers from 1 to Stores.
                const int store = storeOf.at(m.Stores)(random) + 1;
                // The same store comes out either as " #17" or as the zero-padded " 00017". This
                // doubles the distinct payee texts a store can produce.
                payee += random() % 2 ? QStringLiteral(" #%1").arg(store)
                                      : QStringLiteral(" %1").arg(store, 5, 10, QLatin1Char('0'));
            }
            TParsedTransaction* t = TParsedTransaction::Create(*Accounts[random() % 3]);
            t->SetRawName(payee);
            t->SetRawMemo(QStringLiteral("POS PURCHASE"));
            t->SetRawCategory(Categories().at(category(random)));
            List.push_back(t);
        }
    }
    ~TRows()
    {
        for (TParsedAccount* account : Accounts)
            ParsedAccounts().Destroy(account);
    }
    // Copying is deleted so two objects never destroy the same accounts.
    TRows(const TRows&) = delete;
    TRows& operator=(const TRows&) = delete;

    std::vector<TParsedAccount*> Accounts;
    TTransactionRefs List;
};

// Rules as a user who mapped most payees types them: exact payees, chains with a star on either side or
// both, one "*" row closing the payee-to-category table; 60% payee, 30% payee-to-category, 10% category.
TRowFillOptions RealRules(int count)
{
    // Seed 11 gives fixed rules. The seen sets, one per table, hold upper-cased keys, so a key
    // that repeats in any letter case is dropped without being counted, and each loop runs until
    // it has enough distinct rows.
    std::mt19937 random(11);
    const char* forms[] = {"%1", "%1*", "*%1", "*%1*"};
    TRowFillOptions options;
    QSet<QString> seen[3];
    const auto add = [&seen](int table, QStringList& rows, const QString& key, const QString& value) {
        if (!seen[table].contains(key.toUpper())) {
            seen[table].insert(key.toUpper());
            rows << key + u'=' + value;
        }
    };
    const auto& merchants = Merchants();
    // With count 2000 there are 1200 payee rows, 599 payee-to-category rows plus the "*" row
    // (600), and 2000-1200-600 = 200 category rows. With count 0 the first loop and the last loop
    // add nothing, and the second stops at once since 0 < -1 fails, so only "*=Misc" is left.
    while (options.PayeeMapping.size() < count * 6 / 10) {
        const TMerchant& m = merchants[random() % merchants.size()];
        QString key =
            m.Stores > 0 && random() % 2 ? m.Name + QStringLiteral(" #%1").arg(random() % m.Stores + 1) : m.Name;
        add(0, options.PayeeMapping, QString::fromLatin1(forms[random() % 4]).arg(key), m.Name.toLower());
    }
    while (options.PayeeCategoryMapping.size() < count * 3 / 10 - 1) {
        const TMerchant& m = merchants[random() % merchants.size()];
        const QStringList words = m.Name.split(u' ');
        // The key is the full name 70% of the time, otherwise one word of it (e.g. "GROCERY" from
        // "GREEN GROCERY"). With a star, such a word can match many merchants.
        const QString key = random() % 10 < 7 ? m.Name : words.at(static_cast<qsizetype>(random() % words.size()));
        add(1, options.PayeeCategoryMapping, QString::fromLatin1(forms[random() % 4]).arg(key),
            Categories().at(random() % Categories().size()));
    }
    options.PayeeCategoryMapping << QStringLiteral("*=Misc");
    while (options.CategoryMapping.size() < count - options.PayeeMapping.size() - options.PayeeCategoryMapping.size()) {
        const QString base = Categories().at(random() % Categories().size());
        add(2, options.CategoryMapping,
            QString::fromLatin1(forms[random() % 4])
                .arg(random() % 10 < 3 ? base : base + QStringLiteral(" %1").arg(random() % 10000)),
            base.section(u':', 0, 0));
    }
    return options;
}

// The tables as a load leaves them: the rules, then one row without value per new payee and category.
TRowFillOptions AfterLoad(const TRows& rows, const TRowFillOptions& rules)
{
    // It runs before the tables are filled, so the rows they add come from the filled payees.
    UpdateTransactionsView(rows.List, TRowFillOptions()); // payees from the raw names, as the load's fill does
    TMappingTables tables;
    const auto lines = [](const QStringList& l) {
        TMappingTable table;
        table.SetLines(l);
        return table;
    };
    tables.PayeeMapping = lines(rules.PayeeMapping);
    tables.PayeeCategoryMapping = lines(rules.PayeeCategoryMapping);
    tables.CategoryMapping = lines(rules.CategoryMapping);
    // The rows added here are read back through Lines(), so the returned options hold the rules
    // followed by the load's added rows.
    tables.FillPayeeCategoryMapping(rows.List);
    TRowFillOptions options;
    options.PayeeMapping = tables.PayeeMapping.Lines();
    options.PayeeCategoryMapping = tables.PayeeCategoryMapping.Lines();
    options.CategoryMapping = tables.CategoryMapping.Lines();
    return options;
}

// Raw names in the order first seen; names that differ only in case count as distinct.
QStringList DistinctPayees(const TRows& rows)
{
    QSet<QString> seen;
    QStringList payees;
    for (const TParsedTransaction* t : rows.List)
        if (!seen.contains(t->GetRawName())) {
            seen.insert(t->GetRawName());
            payees << t->GetRawName();
        }
    return payees;
}

constexpr int Rows = 200000;

// Baseline: every row's payee upper-cased once.
void UpperCasePayees(benchmark::State& state)
{
    // The rows are built before the loop, so only the upper-casing is timed.
    const TRows rows(Rows);
    for (auto _ : state)
        for (const TParsedTransaction* t : rows.List)
            benchmark::DoNotOptimize(t->GetRawName().toUpper());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * Rows);
}

// The whole row fill of 200,000 rows; the argument is the number of real rules.
void RowFill(benchmark::State& state)
{
    const TRows rows(Rows);
    // The rules and the load's fill are built once, outside the timed loop.
    const TRowFillOptions options = AfterLoad(rows, RealRules(static_cast<int>(state.range(0))));
    for (auto _ : state)
        UpdateTransactionsView(rows.List, options);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * Rows);
    // This counts the payee table after the load, rows added for new payees included, not just the
    // rules asked for.
    state.counters["table_rows"] = static_cast<double>(options.PayeeMapping.size());
}

// Matching every distinct payee against the payee and payee-to-category tables, prepared once.
void PreparedPerPayee(benchmark::State& state)
{
    const TRows rows(Rows);
    const TRowFillOptions options = AfterLoad(rows, RealRules(static_cast<int>(state.range(0))));
    const QStringList payees = DistinctPayees(rows);
    for (auto _ : state) {
        // The rule sets are built inside the loop, so their preparation is timed together with the
        // matching.
        const TMappingRules payee(options.PayeeMapping);
        const TMappingRules payeeCategory(options.PayeeCategoryMapping);
        for (const QString& p : payees) {
            benchmark::DoNotOptimize(payee.Match(p));
            benchmark::DoNotOptimize(payeeCategory.Match(p));
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * payees.size());
}

// The same with the plain scan of the rules for each distinct payee (no automaton).
void ScanPerPayee(benchmark::State& state)
{
    const TRows rows(Rows);
    // These are the rules alone, without the rows AfterLoad adds, so the tables are smaller than
    // in PreparedPerPayee.
    const TRowFillOptions rules = RealRules(static_cast<int>(state.range(0)));
    const QStringList payees = DistinctPayees(rows);
    for (auto _ : state) {
        for (const QString& p : payees) {
            benchmark::DoNotOptimize(ApplyMappingRules(p, rules.PayeeMapping, p));
            benchmark::DoNotOptimize(ApplyMappingRules(p, rules.PayeeCategoryMapping, p));
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * payees.size());
}

BENCHMARK(UpperCasePayees)->Unit(benchmark::kMillisecond);
// The row fill runs once with no rules and once with 2000.
BENCHMARK(RowFill)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(PreparedPerPayee)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(ScanPerPayee)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
