// Quorble - the accounts of the loaded files as the output will name and type them.
#pragma once

#include "model/ParsedAccount.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

class TStorage;

/// The account panel's logic: one entry per account found, the name and type chosen for each, and the
/// memory of those choices between runs.
class TAccountMapping
{
public:
    /// The four account types the output offers.
    [[nodiscard]] static const QStringList& AccountTypeItems();
    /// The types offered for `account`: the four, and the asset or liability register ("Oth A", "Oth L")
    /// that a QIF file declared for it.
    [[nodiscard]] static QStringList AccountTypeItems(const TParsedAccount* account);

    /// Merges accounts of equal label (compared without regard to case) so that their transactions share
    /// one account, then adds an entry for every account not yet listed. Returns the accounts added.
    std::vector<TParsedAccount*> UpdateAccountMapping(const TTransactionRefs& transactions);

    /// Lists `account` (nothing when listed already): its position becomes its order id, and its output
    /// type and name are chosen from its own type and name or from what the user chose before.
    void AddAccountMapping(TParsedAccount* account);

    /// The user typed a name for the account at `position`.
    void MappingAccountChange(int position, const QString& text);
    /// The user chose a type for the account at `position`.
    void MappingAccountTypeChange(int position, const QString& text);
    /// Remembers the output names that differ from the names in the files, most recent first, at most 10.
    void MemorizeAccountMapping();
    /// Reads the memory ("memorizedaccountnames", "AccountMapping").
    void ReadMemory(const TStorage& storage);
    /// Writes the memory.
    void WriteMemory(TStorage& storage) const;
    /// Forgets the listed accounts (the memory stays).
    void Clear()
    {
        FMappedAccounts.clear();
        FMappedSet.clear();
    }

    [[nodiscard]] const std::vector<TParsedAccount*>& MappedAccounts() const { return FMappedAccounts; }
    QStringList MemorizedAccounts;
    /// Rows "T<n>=type" and "A<raw type><n>=name".
    QStringList MemorizedAccountMapping;

private:
    [[nodiscard]] QString Memorized(const QString& key) const;
    void SetMemorized(const QString& key, const QString& value);

    std::vector<TParsedAccount*> FMappedAccounts;
    QSet<const TParsedAccount*> FMappedSet; // the same accounts, to tell in constant time whether one is listed
};
