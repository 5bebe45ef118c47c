// Quorble - the accounts of the loaded files as the output will name and type them.
#include "app/AccountMapping.h"

#include "base/Storage.h"

#include <QHash>
#include <QSet>

#include <algorithm>

// Built once. Every account is offered these four types.
const QStringList& TAccountMapping::AccountTypeItems()
{
    static const QStringList items{QStringLiteral("Bank"), QStringLiteral("CCard"), QStringLiteral("Cash"),
                                   QStringLiteral("Invst")};
    return items;
}

// "Oth A" and "Oth L" are added only for asset and liability accounts; a null account gets the
// four. AddAccountMapping uses this list to check a remembered type.
QStringList TAccountMapping::AccountTypeItems(const TParsedAccount* account)
{
    QStringList items = AccountTypeItems();
    if (account && account->FAccountType == AccountTypeAsset)
        items << QStringLiteral("Oth A");
    else if (account && account->FAccountType == AccountTypeLiability)
        items << QStringLiteral("Oth L");
    return items;
}

// Accounts whose labels match without regard to case are merged into the first one met. The first
// one is listed and receives the others' transactions. The result holds the listed accounts not
// mapped before, in the order they were first met.
std::vector<TParsedAccount*> TAccountMapping::UpdateAccountMapping(const TTransactionRefs& transactions)
{
    std::vector<TParsedAccount*> listed;
    QHash<QString, TParsedAccount*> byLabel;
    // Labels are built once per account: `owner` holds, for each account met, the first account listed
    // under its label, which its transactions join.
    QHash<const TParsedAccount*, TParsedAccount*> owner;
    // Consecutive transactions usually share an account, so the hash lookups run only when the
    // account changes.
    const TParsedAccount* lastAccount = nullptr;
    TParsedAccount* lastOwner = nullptr;
    // Moves are collected per account and done in one pass each.
    QHash<TParsedAccount*, QPair<TParsedAccount*, QSet<const TParsedTransaction*>>> moves;
    for (TParsedTransaction* t : transactions) {
        TParsedAccount* account = t->GetAccount();
        if (!account)
            continue;
        if (account != lastAccount) {
            auto known = owner.constFind(account);
            if (known == owner.cend()) {
                // Case folding merges labels such as "Checking 12" and "CHECKING 12".
                const QString label = account->AccountLabel().toCaseFolded();
                auto first = byLabel.constFind(label);
                if (first == byLabel.cend()) {
                    first = byLabel.insert(label, account);
                    listed.push_back(account);
                }
                known = owner.insert(account, *first);
            }
            lastAccount = account;
            lastOwner = *known;
        }
        // An account that is its own owner keeps its transactions.
        if (lastOwner != account) {
            auto& move = moves[account];
            move.first = lastOwner;
            move.second.insert(t);
        }
    }
    // Each merged account hands over all of its collected transactions in one call, after the scan
    // is done.
    for (auto it = moves.begin(); it != moves.end(); ++it)
        it.key()->MoveTransactionsTo(*it->first, it->second);

    std::vector<TParsedAccount*> added;
    // Accounts mapped by an earlier call are skipped, so a new load adds only new labels. Merged
    // accounts are never listed, so they never get a mapping.
    for (TParsedAccount* account : listed) {
        if (FMappedSet.contains(account))
            continue;
        AddAccountMapping(account);
        added.push_back(account);
    }
    return added;
}

void TAccountMapping::AddAccountMapping(TParsedAccount* account)
{
    // Null and already-mapped accounts are ignored. Otherwise n, the account's 0-based position,
    // becomes its FOrderID and its key in the memory.
    if (!account || FMappedSet.contains(account))
        return;
    FMappedAccounts.push_back(account);
    FMappedSet.insert(account);
    const int n = static_cast<int>(FMappedAccounts.size()) - 1;
    account->FOrderID = n;

    QString type;
    switch (account->FAccountType) {
    case AccountTypeCreditCard:
        type = QStringLiteral("CCard");
        break;
    case AccountTypeCash:
        type = QStringLiteral("Cash");
        break;
    case AccountTypeInvestment:
        type = QStringLiteral("Invst");
        break;
    // Only a QIF register declares these; the file's own type is kept, as for the other four.
    case AccountTypeAsset:
        type = QStringLiteral("Oth A");
        break;
    case AccountTypeLiability:
        type = QStringLiteral("Oth L");
        break;
    default:
        type = QStringLiteral("Bank");
    }
    // The key is "T" plus the position, e.g. "T0". A remembered type is used only if this account
    // offers it, so a stored "Oth A" is ignored for a bank account.
    const QString rememberedType = Memorized(QLatin1Char('T') + QString::number(n));
    if (AccountTypeItems(account).contains(rememberedType))
        type = rememberedType;
    account->FTargetAccountRawType = type;

    QString name = account->FAccountName;
    // Only the first unnamed account gets the plain default. For example, an unnamed checking
    // account at position 1 becomes "Checking1". Asset and liability accounts also fall to
    // "Checking".
    if (name.isEmpty()) {
        switch (account->FAccountType) {
        case AccountTypeCreditCard:
            name = QStringLiteral("CreditCard");
            break;
        case AccountTypeCash:
            name = QStringLiteral("Cash");
            break;
        case AccountTypeInvestment:
            name = QStringLiteral("Investments");
            break;
        default:
            name = QStringLiteral("Checking");
        }
        if (n > 0)
            name += QString::number(n);
    }
    // The key joins the file's account type and the position. A remembered name therefore applies
    // only to an account of the same type at the same position.
    const QString nameKey =
        QLatin1Char('A') + TParsedAccount::GetAccountRawType(account->FAccountType) + QString::number(n);
    const QString rememberedName = Memorized(nameKey);
    if (!rememberedName.isEmpty())
        name = rememberedName;
    account->FTargetAccountName = name;
}

// Positions out of range are ignored. The trimmed name is stored under the same key
// AddAccountMapping reads; a name that is empty after trimming removes the entry.
void TAccountMapping::MappingAccountChange(int position, const QString& text)
{
    if (position < 0 || position >= static_cast<int>(FMappedAccounts.size()))
        return;
    TParsedAccount* account = FMappedAccounts[position];
    account->FTargetAccountName = text.trimmed();
    SetMemorized(QLatin1Char('A') + TParsedAccount::GetAccountRawType(account->FAccountType) +
                     QString::number(position),
                 account->FTargetAccountName);
}

void TAccountMapping::MappingAccountTypeChange(int position, const QString& text)
{
    if (position < 0 || position >= static_cast<int>(FMappedAccounts.size()))
        return;
    FMappedAccounts[position]->FTargetAccountRawType = text.trimmed();
    SetMemorized(QLatin1Char('T') + QString::number(position), text);
}

// Names that differ from the file's own go to the front, with case-insensitive duplicates removed,
// so the last account mapped ends up first. The list keeps at most 10 names.
void TAccountMapping::MemorizeAccountMapping()
{
    for (const TParsedAccount* account : FMappedAccounts) {
        const QString& name = account->FTargetAccountName;
        if (name.isEmpty() || name == account->FAccountName)
            continue;
        MemorizedAccounts.removeIf([&name](const QString& s) { return s.compare(name, Qt::CaseInsensitive) == 0; });
        MemorizedAccounts.prepend(name);
    }
    while (MemorizedAccounts.size() > 10)
        MemorizedAccounts.removeLast();
}

void TAccountMapping::ReadMemory(const TStorage& storage)
{
    storage.ReadStringList(QStringLiteral("memorizedaccountnames"), MemorizedAccounts);
    storage.ReadStringList(QStringLiteral("AccountMapping"), MemorizedAccountMapping);
}

void TAccountMapping::WriteMemory(TStorage& storage) const
{
    storage.WriteStringList(QStringLiteral("memorizedaccountnames"), MemorizedAccounts);
    storage.WriteStringList(QStringLiteral("AccountMapping"), MemorizedAccountMapping);
}

QString TAccountMapping::Memorized(const QString& key) const
{
    // The '=' in the prefix keeps "T1" from matching a "T10=" row. The first match wins, and an
    // empty string means nothing is stored.
    const QString prefix = key + QLatin1Char('=');
    for (const QString& row : MemorizedAccountMapping)
        if (row.startsWith(prefix, Qt::CaseInsensitive))
            return row.mid(prefix.size());
    return QString();
}

void TAccountMapping::SetMemorized(const QString& key, const QString& value)
{
    const QString prefix = key + QLatin1Char('=');
    const auto it = std::find_if(MemorizedAccountMapping.begin(), MemorizedAccountMapping.end(),
                                 [&prefix](const QString& row) { return row.startsWith(prefix, Qt::CaseInsensitive); });
    // An empty value removes the key's row and is never stored. Otherwise the first matching row
    // is replaced, or a new row is appended.
    if (value.isEmpty()) {
        if (it != MemorizedAccountMapping.end())
            MemorizedAccountMapping.erase(it);
        return;
    }
    if (it != MemorizedAccountMapping.end())
        *it = prefix + value;
    else
        MemorizedAccountMapping << prefix + value;
}
