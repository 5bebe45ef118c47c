// Quorble - transactions that a later file repeats: the same download loaded twice, overlapping statements.
#include "app/Duplicates.h"

#include <QSet>

#include <cmath>
#include <vector>

namespace {

// The bank's id as a later download writes it; the QIF writer drops "+" from ids it writes.
QString IdKey(const TParsedTransaction& t)
{
    QString id = t.GetReference().trimmed();
    id.remove(QLatin1Char('+'));
    return id;
}

struct TContentKey
{
    const void* Account;
    qint64 Day;
    qint64 Cents;
    QString Payee;

    bool operator==(const TContentKey& other) const
    {
        return Account == other.Account && Day == other.Day && Cents == other.Cents && Payee == other.Payee;
    }
};

size_t qHash(const TContentKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.Account, key.Day, key.Cents, key.Payee);
}

TContentKey ContentKey(const TParsedTransaction& t)
{
    return {t.GetAccount(), static_cast<qint64>(std::floor(t.GetDate())), std::llround(t.GetAmount() * 100),
            t.GetPayee().trimmed().toCaseFolded()};
}

using TIdKey = QPair<const void*, QString>;

// Earlier rows under one key, taken in order: each is repeated at most once.
struct TCandidates
{
    std::vector<const TParsedTransaction*> Rows;
    size_t Next = 0;

    template<typename Fits>
    const TParsedTransaction* Take(QSet<const TParsedTransaction*>& taken, Fits fits)
    {
        for (size_t i = Next; i < Rows.size(); ++i)
            if (!taken.contains(Rows[i]) && fits(*Rows[i])) {
                taken.insert(Rows[i]);
                while (Next < Rows.size() && taken.contains(Rows[Next]))
                    ++Next;
                return Rows[i];
            }
        return nullptr;
    }
};

} // namespace

TDuplicateFinder::TFound TDuplicateFinder::Detect(const TTransactionRefs& transactions, size_t first)
{
    TFound found;
    if (first == 0 || first >= transactions.size())
        return found;

    // Rows already marked are not originals: a third copy of a file repeats the first, not the second.
    QHash<TIdKey, TCandidates> byId;
    QHash<TContentKey, TCandidates> byContent;
    byContent.reserve(static_cast<qsizetype>(first));
    for (size_t i = 0; i < first; ++i) {
        const TParsedTransaction* t = transactions[i];
        if (FMarks.contains(t))
            continue;
        const QString id = IdKey(*t);
        if (!id.isEmpty())
            byId[{t->GetAccount(), id}].Rows.push_back(t);
        byContent[ContentKey(*t)].Rows.push_back(t);
    }

    QSet<const TParsedTransaction*> taken;
    for (size_t i = first; i < transactions.size(); ++i) {
        const TParsedTransaction* t = transactions[i];
        const QString id = IdKey(*t);
        TDuplicateMark mark;
        if (!id.isEmpty()) {
            const auto it = byId.find({t->GetAccount(), id});
            if (it != byId.end())
                if (const TParsedTransaction* original =
                        it->Take(taken, [](const TParsedTransaction&) { return true; }))
                    mark = {TDuplicateKind::SameId, original};
        }
        if (mark.Kind == TDuplicateKind::None) {
            const auto it = byContent.find(ContentKey(*t));
            // Two rows that both carry the bank's ids are told apart by them alone.
            const auto fits = [&id](const TParsedTransaction& original) {
                return id.isEmpty() || IdKey(original).isEmpty();
            };
            if (it != byContent.end())
                if (const TParsedTransaction* original = it->Take(taken, fits))
                    mark = {TDuplicateKind::Possible, original};
        }
        if (mark.Kind == TDuplicateKind::None)
            continue;
        FMarks.insert(t, mark);
        found.Marked.push_back(transactions[i]);
        (mark.Kind == TDuplicateKind::SameId ? found.SameId : found.Possible)++;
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
