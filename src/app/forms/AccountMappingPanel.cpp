// Quorble - the account boxes under "Map Accounts:": the name and type each account gets in the output.
#include "app/forms/AccountMappingPanel.h"

#include "app/ReviewTotals.h"
#include "base/Storage.h"
#include "app/forms/ElidingControls.h"
#include "i18n/TranslationKeys.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

// Only a reference to the mapping is kept, so the mapping must outlive the panel.
TAccountMappingPanel::TAccountMappingPanel(TAccountMapping& mapping, QWidget* parent)
    : QWidget(parent), FMapping(mapping)
{
    setObjectName(QStringLiteral("paAccountMapping"));
    FLayout = new QVBoxLayout(this);
    // Zero margins let the boxes line up with the widgets around the panel.
    FLayout->setContentsMargins(0, 0, 0, 0);
}

TAccountMappingPanel::~TAccountMappingPanel() = default;

void TAccountMappingPanel::UpdateAccountMapping(const TTransactionRefs& transactions)
{
    // The mapping is updated first; the boxes then follow its account list.
    FMapping.UpdateAccountMapping(transactions);
    SyncWithMapping();
}

void TAccountMappingPanel::SyncWithMapping()
{
    const auto& accounts = FMapping.MappedAccounts();
    // Boxes are stale if there are more boxes than accounts or any box shows another account at
    // its position. Example: boxes A,B with accounts A,B,C → only C is added; accounts B,A → both
    // boxes are built again.
    bool stale = FBoxes.size() > static_cast<qsizetype>(accounts.size());
    for (qsizetype i = 0; !stale && i < FBoxes.size(); ++i)
        stale = FBoxes[i].Account != accounts[static_cast<size_t>(i)];
    if (stale)
        ClearAccountMapping();
    // Adds boxes from the first position without a box up to the last account.
    for (int position = static_cast<int>(FBoxes.size()); position < static_cast<int>(accounts.size()); ++position)
        AddAccountMapping(position);
    ShowProofs();
}

void TAccountMappingPanel::ShowProofs()
{
    // A later file may add a statement to an account that already has its box.
    for (const TBox& box : std::as_const(FBoxes)) {
        // An empty text hides the label.
        const QString text = BalanceProofText(*box.Account);
        box.Proof->setText(text);
        box.Proof->setVisible(!text.isEmpty());
        // Red in every state: the panel is disabled while a file loads.
        QPalette palette;
        if (BalanceProofFails(*box.Account))
            palette.setColor(QPalette::WindowText, Qt::red);
        box.Proof->setPalette(palette);
    }
}

void TAccountMappingPanel::ClearAccountMapping()
{
    // Deleting a group also deletes its combo boxes and labels, which are its children.
    for (const TBox& box : FBoxes)
        delete box.Group;
    FBoxes.clear();
    // The heading goes too, so the next AddAccountMapping makes it again above the first box.
    delete FAccountMappingLabel;
    FAccountMappingLabel = nullptr;
}

void TAccountMappingPanel::Retranslate()
{
    if (FAccountMappingLabel)
        FAccountMappingLabel->setText(MainText(MainKey::MapAccounts));
    for (const TBox& box : std::as_const(FBoxes)) {
        // Labels are found through the form layout because only the fields are kept in TBox.
        auto* form = qobject_cast<QFormLayout*>(box.Group->layout());
        if (!form)
            continue;
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(box.Name)))
            label->setText(MainText(MainKey::AccountNameLabel));
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(box.Type)))
            label->setText(MainText(MainKey::AccountTypeLabel));
    }
    ShowProofs();
}

void TAccountMappingPanel::AddAccountMapping(int position)
{
    // at() throws when position is past the mapped accounts.
    TParsedAccount* account = FMapping.MappedAccounts().at(static_cast<size_t>(position));
    // The position becomes the suffix of each object name, as in cbAccountName0.
    const QString n = QString::number(position);
    // The heading is made with the first box only.
    if (!FAccountMappingLabel) {
        FAccountMappingLabel = new QLabel(MainText(MainKey::MapAccounts), this);
        FAccountMappingLabel->setObjectName(QStringLiteral("AccountMappingLabel"));
        FLayout->addWidget(FAccountMappingLabel);
    }

    TBox box;
    box.Account = account;
    box.Group = new TElidingGroupBox(account->AccountLabel(), this);
    box.Group->setObjectName(QStringLiteral("paAccount") + n);
    auto* form = new QFormLayout(box.Group);
    form->setContentsMargins(6, 2, 2, 2);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    box.Name = new QComboBox(box.Group);
    box.Name->setObjectName(QStringLiteral("cbAccountName") + n);
    box.Name->setEditable(true);
    box.Name->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box.Name->setMinimumContentsLength(8);
    box.Name->setInsertPolicy(QComboBox::NoInsert);
    // Memorized names are offered, while the edit text shows the account's current target name;
    // NoInsert keeps typed names out of the list.
    box.Name->addItems(FMapping.MemorizedAccounts);
    box.Name->setEditText(account->FTargetAccountName);
    form->addRow(new TElidingLabel(MainText(MainKey::AccountNameLabel), box.Group), box.Name);

    box.Type = new QComboBox(box.Group);
    box.Type->setObjectName(QStringLiteral("cbAccountType") + n);
    box.Type->setMaxVisibleItems(10);
    box.Type->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box.Type->setMinimumContentsLength(6);
    const QStringList types = TAccountMapping::AccountTypeItems(account);
    box.Type->addItems(types);
    // A raw type not in the list gives -1, which is raised to 0, the first item.
    box.Type->setCurrentIndex(std::max<qsizetype>(0, types.indexOf(account->FTargetAccountRawType)));
    form->addRow(new TElidingLabel(MainText(MainKey::AccountTypeLabel), box.Group), box.Type);

    box.Proof = new QLabel(box.Group);
    box.Proof->setObjectName(QStringLiteral("laBalanceProof") + n);
    box.Proof->setWordWrap(true);
    box.Proof->setVisible(false);
    form->addRow(box.Proof);

    FLayout->addWidget(box.Group);
    FBoxes.append(box);

    // Connected only now, so that the values just shown are not taken for the user's choice.
    connect(box.Name, &QComboBox::editTextChanged, this,
            [this, position](const QString& text) { MappingAccountChange(position, text); });
    // Index -1 comes when the box has no current item and is ignored. position is captured by
    // value and used to index FBoxes when the signal comes.
    connect(box.Type, &QComboBox::currentIndexChanged, this, [this, position](int index) {
        if (index >= 0)
            MappingAccountTypeChange(position, FBoxes[position].Type->itemText(index));
    });
}

void TAccountMappingPanel::MappingAccountChange(int position, const QString& text)
{
    FMapping.MappingAccountChange(position, text);
    // The signal comes after the mapping has changed, so listeners read the new value.
    Q_EMIT AccountMappingChanged();
}

void TAccountMappingPanel::MappingAccountTypeChange(int position, const QString& text)
{
    FMapping.MappingAccountTypeChange(position, text);
    Q_EMIT AccountMappingChanged();
}

void TAccountMappingPanel::MemorizeAccountMapping()
{
    FMapping.MemorizeAccountMapping();
}

void TAccountMappingPanel::ReadSettings(const TStorage& storage)
{
    FMapping.ReadMemory(storage);
}

void TAccountMappingPanel::WriteSettings(TStorage& storage) const
{
    FMapping.WriteMemory(storage);
}

QComboBox* TAccountMappingPanel::NameField(int position) const
{
    // A position with no box gives nullptr.
    return position >= 0 && position < FBoxes.size() ? FBoxes[position].Name : nullptr;
}

QComboBox* TAccountMappingPanel::TypeField(int position) const
{
    return position >= 0 && position < FBoxes.size() ? FBoxes[position].Type : nullptr;
}
