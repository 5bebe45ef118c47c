// Quorble - securities of investment statements and the process-wide registry.
#include "model/Security.h"

namespace {

// One process-wide slot: SecurityList fills it on first use, SecurityListIfCreated only reads it,
// and ResetSecurityList empties it, so the next SecurityList call starts a fresh registry.
std::unique_ptr<TSecurityList>& Registry()
{
    static std::unique_ptr<TSecurityList> registry;
    return registry;
}

// Case folding makes keys that differ only by case share one entry.
QString FoldKey(const QString& key)
{
    return key.toCaseFolded();
}

} // namespace

TSecurity* TSecurityList::Find(const QString& key) const
{
    const auto it = FIndex.constFind(FoldKey(key));
    return it == FIndex.cend() ? nullptr : FItems.at(*it).get();
}

TSecurity* TSecurityList::Add(const QString& key, std::unique_ptr<TSecurity> security)
{
    // The index records the slot the item is about to take, which is the item count before the
    // push.
    FIndex.insert(FoldKey(key), static_cast<int>(FItems.size()));
    FItems.push_back(std::move(security));
    return FItems.back().get();
}

TSecurityList& SecurityList()
{
    auto& registry = Registry();
    if (!registry)
        registry = std::make_unique<TSecurityList>();
    return *registry;
}

TSecurityList* SecurityListIfCreated()
{
    return Registry().get();
}

void ResetSecurityList()
{
    Registry().reset();
}

void RegisterSecurityByID(const QString& uniqueId, const QString& idType, const QString& name, const QString& ticker)
{
    // An empty idType becomes INTERNAL; for example, idType "isin" and id "X1" give the key
    // "ISIN:X1".
    const QString type = idType.isEmpty() ? QStringLiteral("INTERNAL") : idType;
    const QString key = type.toUpper() + QLatin1Char(':') + uniqueId;
    TSecurityList& list = SecurityList();
    TSecurity* security = list.Find(key);
    if (!security) {
        auto created = std::make_unique<TSecurity>();
        // The count before adding, so the first security gets ID "0".
        created->ID = QString::number(list.Count());
        created->TypeID = type;
        security = list.Add(key, std::move(created));
    }
    // An option list names the option's security again after its entry, without name or ticker
    // (fidelity-style downloads): an empty name never blanks a known one, and such a bare mention changes
    // nothing.
    if (!name.isEmpty())
        security->Name = name;
    // A call with a name but no ticker still writes the ticker, making it empty.
    if (!name.isEmpty() || !ticker.isEmpty())
        security->Ticker = ticker;
}

void RegisterSecurityDetails(const QString& name, const QString& ticker, const QString& securityType)
{
    const QString key = name.toUpper().trimmed();
    TSecurityList& list = SecurityList();
    TSecurity* security = list.Find(key);
    if (!security) {
        auto created = std::make_unique<TSecurity>();
        // The count plus one, so the first security gets ID "1".
        created->ID = QString::number(list.Count() + 1);
        created->TypeID = QStringLiteral("INTERNAL");
        security = list.Add(key, std::move(created));
    }
    security->Name = name;
    if (!ticker.isEmpty())
        security->Ticker = ticker;
    // Every call replaces TypeID, including the INTERNAL set just above, even when securityType is
    // empty.
    security->TypeID = securityType;
}
