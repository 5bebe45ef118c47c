// Quorble - the numeric keys of the translatable texts, by window section.
#include "i18n/TranslationKeys.h"

#include <QHash>

#include <array>

namespace {

// Every key the "TfmMain" section reads, in the order listed here. The array's element type is
// deduced as int from the MainKey constants, which is what lets MainKeys return it as a span of
// const int.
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
    MainKey::PdfLibrary,
    MainKey::SwitchPayeeMemo,
    MainKey::MapAccounts,
    MainKey::AccountNameLabel,
    MainKey::AccountTypeLabel,
    MainKey::MarkAllCleared,
    MainKey::Encoding,
    MainKey::OutputDates,
    MainKey::ShowDates,
    MainKey::Selected,
    MainKey::Check,
    MainKey::Uncheck,
    MainKey::EncodingWestern,
    MainKey::EncodingJapanese,
    MainKey::EncodingHebrew,
    MainKey::Cancel,
    MainKey::Loading,
    MainKey::LoadingCount,
    MainKey::InputPayee,
    MainKey::OutputPayee,
    MainKey::InputCategory,
    MainKey::OutputCategory,
    MainKey::MappingNote,
    MainKey::AddRow,
    MainKey::DeleteRow,
    MainKey::KeyWithEquals,
    MainKey::KeyTwice,
    MainKey::AboutVersion,
    MainKey::AboutOk,
    MainKey::AboutTitle,
    MainKey::NothingLoaded,
    MainKey::NothingChecked,
    MainKey::Written,
    MainKey::NoSuchFile,
    MainKey::CannotOpen,
    MainKey::PdfPassword,
    MainKey::WrongPassword,
    MainKey::ActionFailed,
    MainKey::LoadFailed,
    MainKey::NoPdfText,
    MainKey::Unencodable,
    MainKey::ReplaceFile,
    MainKey::HintPdfLibrary,
    MainKey::SourcePage,
    MainKey::NoticeHeading,
    MainKey::NoticeBeforeConverting,
    MainKey::NoticeTarget,
    MainKey::NoticeDateFormat,
    MainKey::NoticeBackup,
    MainKey::NoticeOpenGuide,
    MainKey::NoticeOk,
    MainKey::NoSettingsFolder,
    MainKey::SettingsFolderFailed,
    MainKey::SettingsNotKept,
    MainKey::ColumnSourcePage,
    MainKey::ColumnSourceLine,
    MainKey::ColumnSourceText,
    MainKey::NoTransactions,
    MainKey::DateUnread,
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
    MainKey::ProofReconciles,
    MainKey::ProofLess,
    MainKey::ProofMore,
    MainKey::ProofNoBalances,
    MainKey::YearFromRun,
    MainKey::HintBalanceStep,
};

// Pairs a key with its built-in English text. The text is a UTF-16 literal with static storage, so
// the pointer stays valid for the whole run.
struct TBuiltInText
{
    int Key;
    const char16_t* Text;
};

// Only the keys listed here have a built-in text. BuiltInMainText is empty for every other key,
// and SetMainText stores no text for such a key.
constexpr TBuiltInText BuiltInTexts[] = {
    {MainKey::PdfLibrary, u"PDF Library:"},
    {MainKey::SwitchPayeeMemo, u"Switch Payee and Memo"},
    {MainKey::MapAccounts, u"Map Accounts:"},
    {MainKey::AccountNameLabel, u"Account Name:"},
    {MainKey::AccountTypeLabel, u"Account Type:"},
    {MainKey::MarkAllCleared, u"Mark All Transactions as cleared"},
    {MainKey::Encoding, u"Encoding:"},
    {MainKey::OutputDates, u"Output dates:"},
    {MainKey::ShowDates, u"Show Dates:"},
    {MainKey::Selected, u"Selected:"},
    {MainKey::Check, u"Check"},
    {MainKey::Uncheck, u"Uncheck"},
    {MainKey::EncodingWestern, u"Western"},
    {MainKey::EncodingJapanese, u"Japanese"},
    {MainKey::EncodingHebrew, u"Hebrew"},
    {MainKey::Cancel, u"Cancel"},
    {MainKey::Loading, u"Loading %s"},
    {MainKey::LoadingCount, u"Loading %s: %s transactions"},
    {MainKey::InputPayee, u"Input Payee"},
    {MainKey::OutputPayee, u"Output Payee"},
    {MainKey::InputCategory, u"Input Category"},
    {MainKey::OutputCategory, u"Output Category"},
    {MainKey::MappingNote, u"Supported forms for \"Input\": Payee, Payee*, *Payee, *Payee*"},
    {MainKey::AddRow, u"Add Row"},
    {MainKey::DeleteRow, u"Delete Row"},
    {MainKey::KeyWithEquals, u"A key cannot contain \"=\"."},
    {MainKey::KeyTwice, u"\"%s\" is already a key of this table."},
    {MainKey::AboutVersion, u"Version %s"},
    {MainKey::AboutOk, u"OK"},
    {MainKey::AboutTitle, u"About"},
    {MainKey::NothingLoaded, u"There is nothing to convert yet. Load a statement file first."},
    {MainKey::NothingChecked, u"No transaction is checked. Tick the rows you want to convert."},
    {MainKey::Written, u"%s transactions written to %s"},
    {MainKey::NoSuchFile, u"This file does not exist:"},
    {MainKey::CannotOpen, u"No program could be found to open this:"},
    {MainKey::PdfPassword, u"PDF Password:"},
    {MainKey::WrongPassword, u"The password was wrong. Please enter the password of this PDF file again."},
    {MainKey::ActionFailed, u"This action could not be completed."},
    {MainKey::LoadFailed, u"Cannot read this file"},
    {MainKey::NoPdfText, u"I could not find any text data in this file. Please make sure it is not a scanned PDF file "
                         u"and that it has transaction data."},
    {MainKey::Unencodable, u"Some characters cannot be written in the chosen encoding and were replaced by \"?\""},
    {MainKey::ReplaceFile, u"%s already exists. Do you want to replace it?"},
    {MainKey::HintPdfLibrary,
     u"Try a different library if your PDF file is not parsed correctly by the selected library."},
    {MainKey::SourcePage, u"Page %s"},
    {MainKey::NoticeHeading, u"IMPORTANT! Please read below."},
    {MainKey::NoticeBeforeConverting, u"Before converting, make sure to set the following:"},
    {MainKey::NoticeTarget, u"- QIF Target - select the application you would like to import into, if not listed "
                            u"select \"MS Money or other\""},
    {MainKey::NoticeDateFormat, u"- For the \"MS Money or other\" set required date format"},
    {MainKey::NoticeBackup, u"- Backup your Quicken or other accounting software data file before importing"},
    {MainKey::NoticeOpenGuide, u"Open guide"},
    {MainKey::NoticeOk, u"Ok"},
    {MainKey::NoSettingsFolder, u"There is no folder for the settings (neither XDG_CONFIG_HOME nor HOME is set)."},
    {MainKey::SettingsFolderFailed, u"The settings folder %s cannot be created."},
    {MainKey::SettingsNotKept, u"Quorble works with the default settings and will not keep your changes."},
    {MainKey::ColumnSourcePage, u"Page"},
    {MainKey::ColumnSourceLine, u"Line"},
    {MainKey::ColumnSourceText, u"Text"},
    {MainKey::NoTransactions, u"No transactions were found in this file"},
    {MainKey::DateUnread, u"The file gives no readable date for this transaction; today's date stands in. Check it "
                          u"before converting."},
    {MainKey::ProofReconciles, u"Opening %s + %s transactions = %s, as printed"},
    {MainKey::ProofLess, u"The transactions add up to %s, %s less than the printed closing balance %s"},
    {MainKey::ProofMore, u"The transactions add up to %s, %s more than the printed closing balance %s"},
    {MainKey::ProofNoBalances, u"no balances printed"},
    {MainKey::YearFromRun, u"No statement period found in %s: dates without a year use %s"},
    {MainKey::HintBalanceStep, u"The running balance printed on this row is not what the rows before it add up to; "
                               u"check this row against the statement."},
};

// Holds the texts the current language gave to keys that have a built-in text. As a function-local
// static, it is created on first use.
QHash<int, QString>& CurrentTexts()
{
    static QHash<int, QString> texts;
    return texts;
}

// The keys of the "TfmSelfUpdate" section, in the order listed here.
constexpr std::array SelfUpdateKeyList{
    SelfUpdateKey::Caption,   SelfUpdateKey::NewVersion, SelfUpdateKey::AdditionalDetails,
    SelfUpdateKey::UpdateNow, SelfUpdateKey::Later,
};

// The keys of the "TfmSelfTranslate" section, in the order listed here.
constexpr std::array SelfTranslateKeyList{
    SelfTranslateKey::Caption,           SelfTranslateKey::CreateNew,  SelfTranslateKey::EditExisting,
    SelfTranslateKey::TranslationLabel,  SelfTranslateKey::Load,       SelfTranslateKey::ColumnOriginal,
    SelfTranslateKey::ColumnTranslation, SelfTranslateKey::Save,       SelfTranslateKey::CouldNotSave,
    SelfTranslateKey::ReceivedResponse,  SelfTranslateKey::SendFailed, SelfTranslateKey::AskSend,
};

} // namespace

// The spans view the static arrays, which live for the whole program, so the spans never dangle.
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

// Searches the table in order and returns the first match. For a key that is not in the table it
// returns an empty QString.
QString BuiltInMainText(int key)
{
    for (const TBuiltInText& text : BuiltInTexts)
        if (text.Key == key)
            return QString::fromUtf16(text.Text);
    return QString();
}

// A text stored by SetMainText wins over the built-in English, even when that stored text is
// empty.
QString MainText(int key)
{
    const auto it = CurrentTexts().constFind(key);
    return it != CurrentTexts().cend() ? *it : BuiltInMainText(key);
}

// For example, "%s transactions written to %s" with {"12", "out.qif"} gives "12 transactions
// written to out.qif". A "%s" left over once the arguments run out stays as written, extra
// arguments are ignored, and a "%" not followed by "s" is copied unchanged.
QString MainText(int key, const QStringList& arguments)
{
    // Filled in one pass, so that an argument holding "%s" stays as it is.
    const QString format = MainText(key);
    QString text;
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        // The check on i + 1 stops a "%" at the very end of the format from reading past its last
        // character.
        if (format.at(i) == u'%' && i + 1 < format.size() && format.at(i + 1) == u's' && next < arguments.size()) {
            text += arguments.at(next++);
            // Skips the "s" of the "%s" just replaced.
            ++i;
        } else {
            text += format.at(i);
        }
    }
    return text;
}

// Keys without a built-in text are ignored, so a language file cannot add texts for keys this
// table does not know. An empty text is stored as given, and MainText then returns it.
void SetMainText(int key, const QString& text)
{
    if (!BuiltInMainText(key).isEmpty())
        CurrentTexts().insert(key, text);
}

// After this, MainText gives the built-in English for every key in the table.
void ResetMainTexts()
{
    CurrentTexts().clear();
}

// Builds alternating names and pattern lists joined by "|", which is the form DialogNameFilters
// expects. The arg call fills only the "%1".
QString OpenDialogFilter(const QString& allFiles)
{
    return QStringLiteral("(PDF, MS Money, Quicken, QuickBooks)|*.PDF;*.QFX;*.QBO;*.OFX;*.QIF;*.OFC;*.QBX;*.ASO;*.QMTF|"
                          "%1 (*.*)|*.*")
        .arg(allFiles);
}

// For example, "(PDF, MS Money, Quicken, QuickBooks)|*.PDF;*.QFX|All Files (*.*)|*.*" gives "(PDF,
// MS Money, Quicken, QuickBooks) (*.PDF *.pdf *.QFX *.qfx)" and "All Files (*)".
QStringList DialogNameFilters(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Reads the parts as name and pattern pairs. A last name that has no pattern part after it is
    // dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        // Empty patterns, such as one between ";;", are skipped.
        for (const QString& pattern : parts.at(i + 1).split(u';', Qt::SkipEmptyParts)) {
            // "*.*" means every file, also one without a dot in its name.
            const QString each = pattern == u"*.*" ? QStringLiteral("*") : pattern;
            // Keeps the order in which each pattern is first seen, with duplicates removed. So
            // "*.Pdf" gives "*.Pdf *.PDF *.pdf", and "*" gives "*" alone.
            for (const QString& variant : {each, each.toUpper(), each.toLower()})
                if (!patterns.contains(variant))
                    patterns << variant;
        }
        // The name may carry its patterns already ("All Files (*.*)"); Qt reads the patterns from the last
        // parentheses, so they are replaced by the full list.
        QString name = parts.at(i);
        if (name.endsWith(u')')) {
            const qsizetype open = name.lastIndexOf(u'(');
            // Requiring open > 0 keeps a name that starts with "(", such as the first entry's
            // "(PDF, ...)", whole instead of reducing it to nothing.
            if (open > 0)
                name = name.left(open).trimmed();
        }
        // Qt takes the patterns from these last parentheses and separates them by spaces.
        filters << name + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return filters;
}
