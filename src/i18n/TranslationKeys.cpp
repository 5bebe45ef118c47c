// Quorble - the numeric keys of the translatable texts, by window section.
#include "i18n/TranslationKeys.h"

#include <array>

namespace {

constexpr std::array MainKeyList{
    MainKey::Browse,
    MainKey::TabTransactions,
    MainKey::TabSource,
    MainKey::TabTableView,
    MainKey::TabRawView,
    MainKey::TabPayeeMapping,
    MainKey::MenuFile,
    MainKey::MenuLoad,
    MainKey::MenuSave,
    MainKey::MenuExit,
    MainKey::MenuEdit,
    MainKey::MenuLanguage,
    MainKey::MenuAddEditTranslation,
    MainKey::MenuHelp,
    MainKey::MenuAbout,
    MainKey::MenuOnlineHelp,
    MainKey::MenuCheckForUpdates,
    MainKey::MenuSubmitTranslation,
    MainKey::MenuOpenMappingFolder,
    MainKey::OpenDialogTitle,
    MainKey::SaveDialogTitle,
    MainKey::AllFiles,
    MainKey::CannotSave,
    MainKey::FileNamePlaceholder,
    MainKey::OpenAfterSave,
    MainKey::DuplicatePayeeMemo,
    MainKey::ChangeSign,
    MainKey::Convert,
    MainKey::Target,
    MainKey::Decimals,
    MainKey::Dot,
    MainKey::Comma,
    MainKey::Amounts,
    MainKey::Shares,
    MainKey::InputDates,
    MainKey::SetYearIfMissing,
    MainKey::ColumnRow,
    MainKey::ColumnAccountName,
    MainKey::ColumnDate,
    MainKey::ColumnAmount,
    MainKey::ColumnCheckNumber,
    MainKey::ColumnDebitCredit,
    MainKey::ColumnAccountType,
    MainKey::ColumnMemo,
    MainKey::ColumnCleared,
    MainKey::ColumnAddress,
    MainKey::ColumnCategory,
    MainKey::ColumnReimburse,
    MainKey::ColumnInvestmentAction,
    MainKey::ColumnSecurityName,
    MainKey::ColumnPrice,
    MainKey::ColumnQuantity,
    MainKey::ColumnCommission,
    MainKey::ColumnDeposit,
    MainKey::ColumnWithdrawal,
    MainKey::ColumnPayee,
    MainKey::ColumnSplit1,
    MainKey::ColumnSplit2,
    MainKey::ColumnSplit3,
    MainKey::ColumnSplit4,
    MainKey::HintCleared,
    MainKey::HintDateFormat,
    MainKey::HintDuplicate,
    MainKey::HintEncoding,
    MainKey::HintOpenAfter,
    MainKey::HintTarget,
    MainKey::HintDefault,
    MainKey::MenuAddFiles,
    MainKey::GridCheck,
    MainKey::GridUncheck,
    MainKey::GridSelectAll,
    MainKey::GridUndo,
    MainKey::GridRedo,
    MainKey::GridRenamePayee,
    MainKey::GridSetCategory,
    MainKey::SearchPlaceholder,
    MainKey::TotalsChecked,
    MainKey::TotalsShown,
    MainKey::TotalsAccount,
    MainKey::TotalsNoAccount,
    MainKey::TotalsDuplicates,
    MainKey::AskRenamePayee,
    MainKey::AskSetCategory,
    MainKey::RuleRefused,
    MainKey::CloseUnconverted,
    MainKey::DefaultColumns,
    MainKey::HintDuplicateRow,
    MainKey::HintPossibleDuplicate,
    MainKey::HintChangedByUser,
};

constexpr std::array SelfUpdateKeyList{
    SelfUpdateKey::Caption,   SelfUpdateKey::NewVersion, SelfUpdateKey::AdditionalDetails,
    SelfUpdateKey::UpdateNow, SelfUpdateKey::Later,
};

constexpr std::array SelfTranslateKeyList{
    SelfTranslateKey::Caption,           SelfTranslateKey::CreateNew,  SelfTranslateKey::EditExisting,
    SelfTranslateKey::TranslationLabel,  SelfTranslateKey::Load,       SelfTranslateKey::ColumnOriginal,
    SelfTranslateKey::ColumnTranslation, SelfTranslateKey::Save,       SelfTranslateKey::CouldNotSave,
    SelfTranslateKey::ReceivedResponse,  SelfTranslateKey::SendFailed, SelfTranslateKey::AskSend,
};

} // namespace

std::span<const int> MainKeys()
{
    return MainKeyList;
}

std::span<const int> SelfUpdateKeys()
{
    return SelfUpdateKeyList;
}

std::span<const int> SelfTranslateKeys()
{
    return SelfTranslateKeyList;
}

QString OpenDialogFilter(const QString& allFiles)
{
    return QStringLiteral("(PDF, MS Money, Quicken, QuickBooks)|*.PDF;*.QFX;*.QBO;*.OFX;*.QIF;*.OFC;*.QBX;*.ASO;*.QMTF|"
                          "%1 (*.*)|*.*")
        .arg(allFiles);
}

QStringList DialogNameFilters(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts.at(i + 1).split(u';', Qt::SkipEmptyParts)) {
            // "*.*" means every file, also one without a dot in its name.
            const QString each = pattern == u"*.*" ? QStringLiteral("*") : pattern;
            for (const QString& variant : {each, each.toUpper(), each.toLower()})
                if (!patterns.contains(variant))
                    patterns << variant;
        }
        // The name may carry its patterns already ("All Files (*.*)"); Qt reads the patterns from the last
        // parentheses, so they are replaced by the full list.
        QString name = parts.at(i);
        if (name.endsWith(u')')) {
            const qsizetype open = name.lastIndexOf(u'(');
            if (open > 0)
                name = name.left(open).trimmed();
        }
        filters << name + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return filters;
}
