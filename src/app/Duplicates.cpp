// Quorble - transactions that a later file repeats: the same download loaded twice, overlapping statements.
#include "app/Duplicates.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The bank's id as a later download writes it: trimmed, and without "+", which the QIF writer drops from the
// ids it writes.
QStringView IdView(const TParsedTransaction& t)
{
    return QStringView(t.GetReference()).trimmed();
}

bool SameId(QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (true) {
        while (i < a.size() && a[i] == u'+')
            ++i;
        while (j < b.size() && b[j] == u'+')
            ++j;
        if (i == a.size() || j == b.size())
            return i == a.size() && j == b.size();
        if (a[i++] != b[j++])
            return false;
    }
}

size_t Mix(size_t seed, size_t value)
{
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

size_t IdHash(const TParsedTransaction& t)
{
    size_t h = qHash(t.GetAccount());
    for (const QChar c : IdView(t))
        if (c != u'+')
            h = Mix(h, c.unicode());
    return h;
}

qint64 Day(const TParsedTransaction& t)
{
    return static_cast<qint64>(std::floor(t.GetDate()));
}

qint64 Cents(const TParsedTransaction& t)
{
    return std::llround(t.GetAmount() * 100);
}

// Payees compare trimmed and without regard to case; the hash folds each character the same way.
size_t ContentHash(const TParsedTransaction& t)
{
    size_t h = Mix(Mix(qHash(t.GetAccount()), static_cast<size_t>(Day(t))), static_cast<size_t>(Cents(t)));
    for (const QChar c : QStringView(t.GetPayee()).trimmed())
        h = Mix(h, c.toCaseFolded().unicode());
    return h;
}

bool SameContent(const TParsedTransaction& a, const TParsedTransaction& b)
{
    return a.GetAccount() == b.GetAccount() && Day(a) == Day(b) && Cents(a) == Cents(b) &&
           QStringView(a.GetPayee()).trimmed().compare(QStringView(b.GetPayee()).trimmed(), Qt::CaseInsensitive) == 0;
}

// Earlier rows by hash, and in list order within one hash.
struct TKeyed
{
    size_t Hash;
    size_t Index;
    bool operator<(const TKeyed& other) const { return Hash != other.Hash ? Hash < other.Hash : Index < other.Index; }
};

// The first earlier row of that hash, in list order, not yet repeated, that `fits`.
template<typename Fits>
size_t Take(const std::vector<TKeyed>& index, size_t hash, const std::vector<quint8>& taken, Fits fits)
{
    auto it = std::lower_bound(index.begin(), index.end(), TKeyed{hash, 0});
    for (; it != index.end() && it->Hash == hash; ++it)
        if (!taken[it->Index] && fits(it->Index))
            return it->Index;
    return SIZE_MAX;
}

} // namespace

TDuplicateFinder::TFound TDuplicateFinder::Detect(const TTransactionRefs& transactions, size_t first)
{
    TFound found;
    if (first == 0 || first >= transactions.size())
        return found;

    // Rows already marked are not originals: a third copy of a file repeats the first, not the second.
    std::vector<TKeyed> byId;
    std::vector<TKeyed> byContent;
    byContent.reserve(first);
    for (size_t i = 0; i < first; ++i) {
        const TParsedTransaction& t = *transactions[i];
        if (!FMarks.isEmpty() && FMarks.contains(&t))
            continue;
        if (!IdView(t).isEmpty())
            byId.push_back({IdHash(t), i});
        byContent.push_back({ContentHash(t), i});
    }
    std::sort(byId.begin(), byId.end());
    std::sort(byContent.begin(), byContent.end());

    std::vector<quint8> taken(first, 0);
    for (size_t i = first; i < transactions.size(); ++i) {
        const TParsedTransaction& t = *transactions[i];
        const QStringView id = IdView(t);
        TDuplicateKind kind = TDuplicateKind::None;
        size_t original = SIZE_MAX;
        if (!id.isEmpty()) {
            original = Take(byId, IdHash(t), taken, [&](size_t j) {
                return transactions[j]->GetAccount() == t.GetAccount() && SameId(IdView(*transactions[j]), id);
            });
            kind = original != SIZE_MAX ? TDuplicateKind::SameId : kind;
        }
        if (kind == TDuplicateKind::None) {
            // Two rows that both carry the bank's ids are told apart by them alone.
            original = Take(byContent, ContentHash(t), taken, [&](size_t j) {
                return (id.isEmpty() || IdView(*transactions[j]).isEmpty()) && SameContent(*transactions[j], t);
            });
            kind = original != SIZE_MAX ? TDuplicateKind::Possible : kind;
        }
        if (kind == TDuplicateKind::None)
            continue;
        taken[original] = 1;
        FMarks.insert(&t, {kind, transactions[original]});
        found.Marked.push_back(transactions[i]);
        (kind == TDuplicateKind::SameId ? found.SameId : found.Possible)++;
    }
    return found;
}

TTransactionRefs TDuplicateFinder::WithoutSameId(const TTransactionRefs& transactions) const
{
    TTransactionRefs list;
    list.reserve(transactions.size());
    for (TParsedTransaction* t : transactions)
        if (Mark(t).Kind != TDuplicateKind::SameId)
            list.push_back(t);
    return list;
}
