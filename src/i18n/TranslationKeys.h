// Quorble - the numeric keys of the translatable texts, by window section.
#pragma once

#include <QString>
#include <QStringList>

#include <span>

/// Section names of the translatable windows.
namespace TranslationSection {
inline constexpr char16_t Main[] = u"TfmMain";
inline constexpr char16_t SelfUpdate[] = u"TfmSelfUpdate";
inline constexpr char16_t SelfTranslate[] = u"TfmSelfTranslate";
inline constexpr char16_t Credits[] = u"credits";
} // namespace TranslationSection

/// Keys of the section "TfmMain".
namespace MainKey {
inline constexpr int Browse = 10003;                 // "Browse" button
inline constexpr int TabTransactions = 10015;        // "Transactions" page; also the base of "... (count)"
inline constexpr int TabSource = 10016;              // "Source" page
inline constexpr int TabTableView = 10100;           // "Table View" page
inline constexpr int TabRawView = 10101;             // "Raw View" page
inline constexpr int TabPayeeMapping = 10411;        // "Payee and Category Mapping" page
inline constexpr int MenuFile = 10029;               // "File"
inline constexpr int MenuLoad = 10030;               // "Load..."
inline constexpr int MenuSave = 10031;               // "Save..."
inline constexpr int MenuExit = 10032;               // "Exit"
inline constexpr int MenuEdit = 10033;               // "Edit"
inline constexpr int MenuLanguage = 10036;           // "Language"
inline constexpr int MenuAddEditTranslation = 10037; // "Add/Edit translation..."
inline constexpr int MenuHelp = 10038;               // "Help" menu and the help panel's "Help" button
inline constexpr int MenuAbout = 10039;              // "About"
inline constexpr int MenuOnlineHelp = 10040;         // "Online Help"
inline constexpr int MenuCheckForUpdates = 10046;    // "Check For Updates..."
inline constexpr int MenuSubmitTranslation = 10048;  // "Submit selected translation"
inline constexpr int MenuOpenMappingFolder = 10437;  // "Open Mapping Folder"
inline constexpr int OpenDialogTitle = 10043;        // "Select transaction files"
inline constexpr int SaveDialogTitle = 10044;        // "Save data to..."
inline constexpr int AllFiles = 10066;               // "All Files", the all-files entry of the open dialog's filter
inline constexpr int CannotSave = 10063;             // "Cannot save to this file"
inline constexpr int FileNamePlaceholder = 10211;    // "Type a file name here or browse and load..."
inline constexpr int OpenAfterSave = 10084;          // "Open After Save"
inline constexpr int DuplicatePayeeMemo = 10434;     // "Fill missing Name from Memo"
inline constexpr int ChangeSign = 10205;             // "Change + / -"
inline constexpr int Convert = 10436;                // "Convert"
inline constexpr int Target = 10412;                 // "Target:"
inline constexpr int Decimals = 10414;               // "Decimals"
inline constexpr int Dot = 10415;                    // "Dot"
inline constexpr int Comma = 10416;                  // "Comma"
inline constexpr int Amounts = 10417;                // "Amounts:"
inline constexpr int Shares = 10418;                 // "Shares:"
inline constexpr int InputDates = 10422;             // "Input Dates:"
inline constexpr int SetYearIfMissing = 10423;       // "Set year if missing:"
// Grid column captions.
inline constexpr int ColumnRow = 10017;              // "Row #"
inline constexpr int ColumnAccountName = 10018;      // "Account Name"
inline constexpr int ColumnDate = 10019;             // "Date"
inline constexpr int ColumnAmount = 10022;           // "Amount"
inline constexpr int ColumnCheckNumber = 10062;      // "Doc/Check #"
inline constexpr int ColumnDebitCredit = 10064;      // "DEBIT/CREDIT"
inline constexpr int ColumnAccountType = 10070;      // "Account Type"
inline constexpr int ColumnMemo = 10073;             // "Memo"
inline constexpr int ColumnCleared = 10074;          // "Cleared"
inline constexpr int ColumnAddress = 10075;          // "Address"
inline constexpr int ColumnCategory = 10076;         // "Category"
inline constexpr int ColumnReimburse = 10077;        // "Reimburse"
inline constexpr int ColumnInvestmentAction = 10078; // "Investment Action"
inline constexpr int ColumnSecurityName = 10079;     // "Security Name"
inline constexpr int ColumnPrice = 10080;            // "Price"
inline constexpr int ColumnQuantity = 10081;         // "Quantity of Shares"
inline constexpr int ColumnCommission = 10082;       // "Commission"
inline constexpr int ColumnDeposit = 10424;          // "Deposit"
inline constexpr int ColumnWithdrawal = 10425;       // "Withdrawal"
inline constexpr int ColumnPayee = 10426;            // "Name (Payee)"
inline constexpr int ColumnSplit1 = 10428;           // "Split 1"
inline constexpr int ColumnSplit2 = 10429;           // "Split 2"
inline constexpr int ColumnSplit3 = 10430;           // "Split 3"
inline constexpr int ColumnSplit4 = 10431;           // "Split 4"
// Help hints, by the keyword of the control under the mouse.
inline constexpr int HintCleared = 10447;
inline constexpr int HintDateFormat = 10449;
inline constexpr int HintDuplicate = 10453;
inline constexpr int HintEncoding = 10454;
inline constexpr int HintOpenAfter = 10459;
inline constexpr int HintTarget = 10460;
inline constexpr int HintDefault = 10461;
// Texts with keys of our own; the built-in English of each is BuiltInMainText.
inline constexpr int PdfLibrary = 33000;       // "PDF Library:"
inline constexpr int SwitchPayeeMemo = 33001;  // "Switch Payee and Memo"
inline constexpr int MapAccounts = 33002;      // "Map Accounts:"
inline constexpr int AccountNameLabel = 33003; // "Account Name:"
inline constexpr int AccountTypeLabel = 33004; // "Account Type:"
inline constexpr int MarkAllCleared = 33005;   // "Mark All Transactions as cleared"
inline constexpr int Encoding = 33006;         // "Encoding:"
inline constexpr int OutputDates = 33007;      // "Output dates:"
inline constexpr int ShowDates = 33008;        // "Show Dates:"
inline constexpr int Selected = 33009;         // "Selected:"
inline constexpr int Check = 33010;            // "Check"
inline constexpr int Uncheck = 33011;          // "Uncheck"
inline constexpr int EncodingWestern = 33012;  // "Western"
inline constexpr int EncodingJapanese = 33013; // "Japanese"
inline constexpr int EncodingHebrew = 33014;   // "Hebrew"
inline constexpr int Cancel = 33015;           // "Cancel" of the progress row
inline constexpr int Loading = 33016;          // "Loading %s"
inline constexpr int LoadingCount = 33017;     // "Loading %s: %s transactions"
inline constexpr int InputPayee = 33018;       // mapping editors' column titles
inline constexpr int OutputPayee = 33019;
inline constexpr int InputCategory = 33020;
inline constexpr int OutputCategory = 33021;
inline constexpr int MappingNote = 33022;    // the forms a rule's key may take
inline constexpr int AddRow = 33023;         // "Add Row"
inline constexpr int DeleteRow = 33024;      // "Delete Row"
inline constexpr int KeyWithEquals = 33025;  // a key with "="
inline constexpr int KeyTwice = 33026;       // "%s" is already a key
inline constexpr int AboutVersion = 33027;   // "Version %s"
inline constexpr int AboutOk = 33028;        // "OK"
inline constexpr int AboutTitle = 33029;     // "About", the box's caption
inline constexpr int NothingLoaded = 33040;  // Convert with nothing loaded
inline constexpr int NothingChecked = 33041; // Convert with no row checked
inline constexpr int Written = 33042;        // "%s transactions written to %s"
inline constexpr int NoSuchFile = 33043;     // a file named on the command line does not exist
inline constexpr int CannotOpen = 33044;     // no program opens a page, file or folder
inline constexpr int PdfPassword = 33045;    // "PDF Password:"
inline constexpr int WrongPassword = 33046;  // the password was wrong
inline constexpr int ActionFailed = 33047;   // the catch-all of a command
inline constexpr int LoadFailed = 33048;     // "Cannot read this file"
inline constexpr int NoPdfText = 33049;      // a PDF gave no transactions
inline constexpr int Unencodable = 33050;    // characters written as "?"
inline constexpr int ReplaceFile = 33051;    // "%s already exists. Do you want to replace it?"
inline constexpr int HintPdfLibrary = 33052; // the "PDFLIBRARY" hint
inline constexpr int SourcePage = 33053;     // "Page %s" in the raw view of a PDF
inline constexpr int NoticeHeading = 33060;  // the first-run notice, line by line
inline constexpr int NoticeBeforeConverting = 33061;
inline constexpr int NoticeTarget = 33062;
inline constexpr int NoticeDateFormat = 33063;
inline constexpr int NoticeBackup = 33064;
inline constexpr int NoticeOpenGuide = 33065;      // "Open guide"
inline constexpr int NoticeOk = 33066;             // "Ok"
inline constexpr int NoSettingsFolder = 33067;     // neither XDG_CONFIG_HOME nor HOME
inline constexpr int SettingsFolderFailed = 33068; // "The settings folder %s cannot be created."
inline constexpr int SettingsNotKept = 33069;      // the settings are not kept
inline constexpr int ColumnSourcePage = 33070;     // "Page", "Line", "Text": the source's table view
inline constexpr int ColumnSourceLine = 33071;
inline constexpr int ColumnSourceText = 33072;
inline constexpr int NoTransactions = 33073; // a text file gave no transactions
inline constexpr int DateUnread = 33074;     // the hint of a date that stands in for an unreadable one
// The grid's search, totals, menus and duplicates.
inline constexpr int MenuAddFiles = 34000;          // "Add Files..."
inline constexpr int GridCheck = 34001;             // "Check" (Edit menu and the row's menu)
inline constexpr int GridUncheck = 34002;           // "Uncheck" (Edit menu and the row's menu)
inline constexpr int GridSelectAll = 34003;         // "Select All"
inline constexpr int GridUndo = 34004;              // "Undo"
inline constexpr int GridRedo = 34005;              // "Redo"
inline constexpr int GridRenamePayee = 34006;       // "Rename payee..."
inline constexpr int GridSetCategory = 34007;       // "Set category..."
inline constexpr int SearchPlaceholder = 34008;     // placeholder of the search box above the grid
inline constexpr int TotalsChecked = 34009;         // "%1 of %2 checked" under the grid
inline constexpr int TotalsShown = 34010;           // "%1 shown" (rows the search leaves)
inline constexpr int TotalsAccount = 34011;         // "%1: in %2, out %3, net %4"
inline constexpr int TotalsNoAccount = 34012;       // "(no account)"
inline constexpr int TotalsDuplicates = 34013;      // the note on rows that repeat another file's rows
inline constexpr int AskRenamePayee = 34014;        // the question of "Rename payee..."
inline constexpr int AskSetCategory = 34015;        // the question of "Set category..."
inline constexpr int RuleRefused = 34016;           // a payee that cannot be a rule
inline constexpr int CloseUnconverted = 34017;      // the question when closing with checked rows never converted
inline constexpr int DefaultColumns = 34018;        // "Default Columns" in the header's menu
inline constexpr int HintDuplicateRow = 34019;      // a row's hint: duplicate of row %1
inline constexpr int HintPossibleDuplicate = 34020; // a row's hint: possible duplicate of row %1
inline constexpr int HintChangedByUser = 34021;     // a row's hint: changed by the user
// A statement proven by its own printed balances.
inline constexpr int ProofReconciles = 35200; // "Opening %s + %s transactions = %s, as printed"
inline constexpr int ProofLess = 35201;       // the transactions reach less than the printed closing balance
inline constexpr int ProofMore = 35202;       // the transactions reach more than the printed closing balance
inline constexpr int ProofNoBalances = 35203; // "no balances printed"
inline constexpr int YearFromRun = 35204;     // "No statement period found in %s: dates without a year use %s"
inline constexpr int HintBalanceStep = 35205; // a row's hint: its printed running balance is not reached
} // namespace MainKey

/// The built-in English text of a key from 33000 on; empty for any other key.
[[nodiscard]] QString BuiltInMainText(int key);
/// The current text of such a key: the last one a language gave it, else the built-in English.
[[nodiscard]] QString MainText(int key);
/// `MainText` with each "%s" replaced by the next of `arguments`.
[[nodiscard]] QString MainText(int key, const QStringList& arguments);
/// Called by the main window's translation pass for keys from 33000 on.
void SetMainText(int key, const QString& text);
/// Back to the built-in English (tests).
void ResetMainTexts();

/// Keys of the section "TfmSelfUpdate".
namespace SelfUpdateKey {
inline constexpr int Caption = 31001;           // "Auto Update"
inline constexpr int NewVersion = 31002;        // "New version %s is available!"
inline constexpr int AdditionalDetails = 31003; // "Additional details:"
inline constexpr int UpdateNow = 31004;         // "Update Now"
inline constexpr int Later = 31005;             // "Later"
} // namespace SelfUpdateKey

/// Keys of the section "TfmSelfTranslate".
namespace SelfTranslateKey {
inline constexpr int Caption = 32001;           // "Translate yourself! (Thank you in advance!)"
inline constexpr int CreateNew = 32002;         // "Create New Translation"
inline constexpr int EditExisting = 32003;      // "Edit Existing Translation"
inline constexpr int TranslationLabel = 32005;  // "Translation:"
inline constexpr int Load = 32007;              // "Load"
inline constexpr int ColumnOriginal = 32008;    // "Original"
inline constexpr int ColumnTranslation = 32009; // "Translation"
inline constexpr int Save = 32010;              // "Save"
inline constexpr int CouldNotSave = 32011;      // "Could not save the language file. Please select another location"
inline constexpr int ReceivedResponse = 32012;  // "Received response:"
inline constexpr int SendFailed = 32013;        // the file could not be sent; please e-mail it
inline constexpr int AskSend = 32014;           // whether to send the file
} // namespace SelfTranslateKey

/// Every key each window section reads, for checks of the language files.
[[nodiscard]] std::span<const int> MainKeys();
[[nodiscard]] std::span<const int> SelfUpdateKeys();
[[nodiscard]] std::span<const int> SelfTranslateKeys();

/// The open dialog's filter with `allFiles` (the text of key 10066) as the name of the all-files entry:
/// "(PDF, MS Money, Quicken, QuickBooks)|*.PDF;...|All Files (*.*)|*.*".
[[nodiscard]] QString OpenDialogFilter(const QString& allFiles);
/// A filter of the form "name|patterns|name|patterns" as the name filters of a Qt file dialog. Each pattern
/// is listed in upper and lower case, because file names on Linux keep their case.
[[nodiscard]] QStringList DialogNameFilters(const QString& filter);
