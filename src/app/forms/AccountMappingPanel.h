// Quorble - the account boxes under "Map Accounts:": the name and type each account gets in the output.
#pragma once

#include "app/AccountMapping.h"

#include <QList>
#include <QString>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QVBoxLayout;
class TStorage;

/// One box per listed account of a TAccountMapping, each with an editable name field (the remembered
/// names in its list) and a type field ("Bank", "CCard", "Cash", "Invst"), under the label
/// "Map Accounts:". The panel is empty (no label) while no account is listed. The mapping must outlive
/// the panel. Object names: the panel "paAccountMapping", the label "AccountMappingLabel", per position n
/// the box "paAccount<n>", the fields "cbAccountName<n>" and "cbAccountType<n>", and under them the label
/// "laBalanceProof<n>" with what the account's PDF statements prove by their printed balances (red when the
/// transactions miss them).
class TAccountMappingPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TAccountMappingPanel(TAccountMapping& mapping, QWidget* parent = nullptr);
    ~TAccountMappingPanel() override;

    /// Merges the accounts of equal label among `transactions` and adds a box for every account not
    /// shown yet. Also catches up with accounts the mapping listed without the panel (a load).
    void UpdateAccountMapping(const TTransactionRefs& transactions);
    /// Shows a box for every account the mapping lists; drops all boxes first when the mapping's list no
    /// longer starts with the shown accounts (it was cleared).
    void SyncWithMapping();
    /// Frees the boxes and forgets the label; the mapping's memory stays. Call when the grid is cleared.
    void ClearAccountMapping();
    /// Shows the labels in the current language.
    void Retranslate();
    /// Remembers the chosen names (after the user confirmed the save dialog of a conversion).
    void MemorizeAccountMapping();

    /// Reads the remembered names and choices ("memorizedaccountnames", "AccountMapping"). Not for a
    /// conversion from the command line, which uses no memory.
    void ReadSettings(const TStorage& storage);
    /// Writes the remembered names and choices.
    void WriteSettings(TStorage& storage) const;

    [[nodiscard]] int BoxCount() const { return static_cast<int>(FBoxes.size()); }
    [[nodiscard]] QComboBox* NameField(int position) const;
    [[nodiscard]] QComboBox* TypeField(int position) const;

Q_SIGNALS:
    /// The user changed an account's name or type.
    void AccountMappingChanged();

private:
    struct TBox
    {
        TParsedAccount* Account = nullptr;
        QGroupBox* Group = nullptr;
        QComboBox* Name = nullptr;
        QComboBox* Type = nullptr;
        /// What the account's statements prove by their printed balances; hidden when nothing was proven.
        QLabel* Proof = nullptr;
    };
    void ShowProofs();

    void AddAccountMapping(int position);
    void MappingAccountChange(int position, const QString& text);
    void MappingAccountTypeChange(int position, const QString& text);

    TAccountMapping& FMapping;
    QVBoxLayout* FLayout = nullptr;
    QLabel* FAccountMappingLabel = nullptr;
    QList<TBox> FBoxes;
};
