// Quorble - one of the user's rename tables (payee, payee-to-category, category).
#include "app/MappingTable.h"

#include "base/Storage.h"
#include "recognition/MappingRules.h"

#include <QSet>

#include <algorithm>
#include <numeric>
#include <vector>

void TMappingTable::SetLines(const QStringList& lines)
{
    FRows.clear();
    for (const QString& line : lines) {
        TRow row;
        SplitMappingLine(line, row.first, row.second);
        FRows.append(row);
    }
}

QStringList TMappingTable::Lines() const
{
    QStringList lines;
    lines.reserve(FRows.size());
    for (const TRow& row : FRows)
        lines << MappingLine(row.first, row.second);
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

// Adds rows for new keys (`folded` holds each key case-folded); a case-folded set keeps this linear for
// large loads.
void AddMissingKeys(TMappingTable& table, const QStringList& keys, const QStringList& folded)
{
    QSet<QString> known;
    for (const auto& row : table.Rows())
        known.insert(row.first.toCaseFolded());
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (known.contains(folded.at(i)))
            continue;
        known.insert(folded.at(i));
        table.Append(keys.at(i), QString());
    }
}

QStringList CaseFolded(const QStringList& keys)
{
    QStringList folded;
    folded.reserve(keys.size());
    for (const QString& key : keys)
        folded << key.toCaseFolded();
    return folded;
}

// Stable, without regard to case. When every text is ASCII (nearly always) the comparison without regard to
// case orders them as their lower-case forms do, so those are made once instead of at every comparison.
QStringList SortedCaseInsensitive(QStringList list)
{
    std::vector<QString> lower;
    lower.reserve(static_cast<std::size_t>(list.size()));
    for (const QString& text : list) {
        QString key(text.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text.at(i).unicode();
            if (c >= 0x80) {
                std::stable_sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
                    return a.compare(b, Qt::CaseInsensitive) < 0;
                });
                return list;
            }
            key[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
        }
        lower.push_back(std::move(key));
    }
    std::vector<qsizetype> order(lower.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&lower](qsizetype a, qsizetype b) {
        return lower[static_cast<std::size_t>(a)] < lower[static_cast<std::size_t>(b)];
    });
    QStringList sorted;
    sorted.reserve(list.size());
    for (const qsizetype i : order)
        sorted << list.at(i);
    return sorted;
}

} // namespace

void TMappingTables::FillPayeeCategoryMapping(const TTransactionRefs& transactions)
{
    CategoryMapping.MappingCleanup();
    PayeeCategoryMapping.MappingCleanup();
    PayeeMapping.MappingCleanup();
    // Each text once, at its first occurrence: a load repeats payees and categories many times, and a
    // stable sort of the first occurrences puts the same one first among texts that differ only in case.
    QStringList payees;
    QStringList categories;
    QSet<QString> seenPayees;
    QSet<QString> seenCategories;
    const auto collect = [](const QString& text, QStringList& list, QSet<QString>& seen) {
        if (text.isEmpty() || seen.contains(text))
            return;
        seen.insert(text);
        list << text;
    };
    for (const TParsedTransaction* t : transactions) {
        collect(t->GetPayee(), payees, seenPayees);
        collect(t->GetRawJustCategory(), categories, seenCategories);
    }
    payees = SortedCaseInsensitive(payees);
    categories = SortedCaseInsensitive(categories);
    // Payee-to-category first, then payee, as the mapping page lists them.
    const QStringList foldedPayees = CaseFolded(payees);
    AddMissingKeys(PayeeCategoryMapping, payees, foldedPayees);
    AddMissingKeys(PayeeMapping, payees, foldedPayees);
    AddMissingKeys(CategoryMapping, categories, CaseFolded(categories));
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
