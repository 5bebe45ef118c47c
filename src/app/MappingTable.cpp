// Quorble - one of the user's rename tables (payee, payee-to-category, category).
#include "app/MappingTable.h"

#include "app/Storage.h"

#include <QSet>

#include <algorithm>

void TMappingTable::SetLines(const QStringList& lines)
{
    FRows.clear();
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            FRows.append({line, QString()});
        else
            FRows.append({line.left(eq), line.mid(eq + 1)});
    }
}

QStringList TMappingTable::Lines() const
{
    QStringList lines;
    lines.reserve(FRows.size());
    for (const TRow& row : FRows)
        lines << row.first + QLatin1Char('=') + row.second;
    return lines;
}

bool TMappingTable::HasKey(const QString& key) const
{
    return std::any_of(FRows.cbegin(), FRows.cend(),
                       [&key](const TRow& row) { return row.first.compare(key, Qt::CaseInsensitive) == 0; });
}

void TMappingTable::AddIfMissing(const QString& key, const QString& value)
{
    if (!HasKey(key))
        FRows.append({key, value});
}

void TMappingTable::MappingCleanup()
{
    FRows.removeIf([](const TRow& row) { return row.first.isEmpty() || row.second.isEmpty(); });
}

namespace {

// Adds rows for new keys; a case-folded set keeps this linear for large loads.
void AddMissingKeys(TMappingTable& table, const QStringList& keys)
{
    QSet<QString> known;
    for (const auto& row : table.Rows())
        known.insert(row.first.toCaseFolded());
    for (const QString& key : keys) {
        const QString folded = key.toCaseFolded();
        if (known.contains(folded))
            continue;
        known.insert(folded);
        table.Append(key, QString());
    }
}

QStringList SortedCaseInsensitive(QStringList list)
{
    std::stable_sort(list.begin(), list.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return list;
}

} // namespace

void TMappingTables::FillPayeeCategoryMapping(const TTransactionRefs& transactions)
{
    CategoryMapping.MappingCleanup();
    PayeeCategoryMapping.MappingCleanup();
    PayeeMapping.MappingCleanup();
    QStringList payees;
    QStringList categories;
    for (const TParsedTransaction* t : transactions) {
        if (!t->GetPayee().isEmpty())
            payees << t->GetPayee();
        if (!t->GetRawJustCategory().isEmpty())
            categories << t->GetRawJustCategory();
    }
    payees = SortedCaseInsensitive(payees);
    categories = SortedCaseInsensitive(categories);
    // Payee-to-category first, then payee, as the mapping page lists them.
    AddMissingKeys(PayeeCategoryMapping, payees);
    AddMissingKeys(PayeeMapping, payees);
    AddMissingKeys(CategoryMapping, categories);
}

void TMappingTables::WriteSettings(TStorage& storage)
{
    PayeeMapping.MappingCleanup();
    PayeeCategoryMapping.MappingCleanup();
    CategoryMapping.MappingCleanup();
    storage.WriteStringList(QStringLiteral("payeemapping"), PayeeMapping.Lines());
    storage.WriteStringList(QStringLiteral("payeecategorymapping"), PayeeCategoryMapping.Lines());
    storage.WriteStringList(QStringLiteral("categorymapping"), CategoryMapping.Lines());
}
