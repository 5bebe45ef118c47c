// Quorble - the main window: load statements, review their transactions, convert them to QIF.
#include "app/forms/fmMain.h"

#include "app/ConvertSettings.h"
#include "app/HintHelper.h"
#include "base/MyApp.h"
#include "app/ParsedTransactionView.h"
#include "base/Storage.h"
#include "app/forms/AccountMappingPanel.h"
#include "app/forms/Dialogs.h"
#include "app/forms/ElidingControls.h"
#include "app/forms/GridTools.h"
#include "app/forms/HelpPanel.h"
#include "app/forms/PayeeMappingPage.h"
#include "app/forms/SourceTableModel.h"
#include "app/forms/TransactionModel.h"
#include "i18n/LintavoTranslator.h"
#include "i18n/TranslationKeys.h"
#include "i18n/forms/LanguageMenuHelper.h"
#include "output/QIFFile.h"
#include "output/QIFParser.h"
#include "pdf/PDFStatementParser.h"
#include "readers/ConvertError.h"
#include "recognition/DateHelper.h"
#include "update/InstallNotice.h"
#include "update/SelfUpdater.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>
#include <optional>

namespace {

// Shown in the empty file box until the translated placeholder from the FileNamePlaceholder key
// replaces it in BuildWindow.
const QString PlaceholderText = QStringLiteral("Type a file name here or browse and load...");

// Told once at start when the settings folder cannot be made; `folder` is empty when there is none at all.
QString SettingsNotKeptText(const QString& folder)
{
    // An empty folder name means no folder could be named at all, so that message has no path to
    // show.
    const QString cause = folder.isEmpty()
                              ? MainText(MainKey::NoSettingsFolder)
                              : MainText(MainKey::SettingsFolderFailed, {QDir::toNativeSeparators(folder)});
    // The cause comes first, then, after a blank line, the sentence that the settings will not be
    // kept.
    return cause + QStringLiteral("\n\n") + MainText(MainKey::SettingsNotKept);
}

// The open dialog's filters with `allFiles` naming the last one; both letter cases of each extension, since
// file names on Linux are case-sensitive and so is the dialog's pattern match.
QString OpenDialogNameFilters(const QString& allFiles)
{
    // Qt's file dialogs take one filter string whose entries are separated by two semicolons.
    return DialogNameFilters(OpenDialogFilter(allFiles)).join(QStringLiteral(";;"));
}

// A menu title keeps its keyboard access (Alt + first letter) unless the translation chose its own letter.
QString MenuTitle(const QString& text)
{
    // A text with an & of its own is kept as is; "Datei" becomes "&Datei" (Alt+D), while "Fi&le"
    // keeps its chosen letter.
    return text.contains(u'&') ? text : u'&' + text;
}

// Both letter cases, so that an existing .QIF file also shows in the save dialog.
const QString SaveDialogFilter = QStringLiteral("QIF (*.qif *.QIF)");

// The encodings a user chooses from; a target's own encoding is shown after them while it is selected.
int EncodingChoices()
{
    // The count of the setting's own choices; cbTargetChange removes items at this index and
    // above, which are only the ones a fixed target appended.
    return static_cast<int>(ConversionSettingKey(QStringLiteral("qifoutputencoding")).Choices.size());
}

// The key of an encoding's caption; the English name is the setting's value.
int EncodingCaptionKey(const QString& name)
{
    // Matched on the exact English names of the setting's choices; any other name trips the
    // assertion in a debug build and gets the Western caption otherwise.
    if (name == u"Japanese")
        return MainKey::EncodingJapanese;
    if (name == u"Hebrew")
        return MainKey::EncodingHebrew;
    Q_ASSERT(name == u"Western");
    return MainKey::EncodingWestern;
}

// Sets the object name and hands the same widget back, so that one expression can make, name and
// store a control.
template<typename Widget>
Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A buddy, when given, lets the label's mnemonic move the focus to that control.
QLabel* NamedLabel(const QString& text, const char* name, QWidget* buddy = nullptr)
{
    // Labels of the side columns give way rather than widen the window.
    auto* label = Named(new TElidingLabel(text), name);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

// A list in a side column gives way to the column's width instead of widening it to its longest item; the
// open list still shows whole items.
QComboBox* Narrowable(QComboBox* box)
{
    // The box is sized for about ten characters plus an icon, whatever its longest item is.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(10);
    return box;
}

// The tab is found by its page, so a caption lands on the right tab whatever order the tabs are
// in.
void SetTabCaption(QTabWidget* tabs, QWidget* page, const QString& text)
{
    tabs->setTabText(tabs->indexOf(page), text);
}

// A spin box with the range and default of a conversion setting.
QSpinBox* SettingSpinBox(const QString& setting, const char* name)
{
    // Range and starting value come from the setting's description, so box and setting share one
    // range; ReadSettings later puts in the stored value.
    const TSettingKey& key = ConversionSettingKey(setting);
    auto* box = Named(new QSpinBox, name);
    box->setRange(key.Low, key.High);
    box->setValue(key.Default.toInt());
    return box;
}

} // namespace

// A null dialogs object is replaced by the default TDialogs; a given one takes over every dialog,
// message and question the window shows. The English texts here stay until a translation's Keyed
// setter replaces them.
TfmMain::TfmMain(std::unique_ptr<TDialogs> dialogs, QWidget* parent)
    : QMainWindow(parent), FDialogs(dialogs ? std::move(dialogs) : std::make_unique<TDialogs>()),
      FTransactionsCaption(QStringLiteral("Transactions")),
      FOpenDialogTitle(QStringLiteral("Select transaction files")), FSaveDialogTitle(QStringLiteral("Save data to...")),
      FOpenDialogFilter(OpenDialogNameFilters(QStringLiteral("All Files"))),
      FCannotSaveText(ConversionMessageText(TConversionMessage::CannotSave))
{
    setObjectName(QStringLiteral("fmMain"));
    setWindowTitle(MyApp().Caption());
    SetTranslatorAppName(MyApp().Name);
    setAcceptDrops(true);

    // The conversion talks back through three callbacks: messages go to dialogs, progress reports
    // may stop a load (LoadingProgress returns false after Cancel), and a file that needs a
    // password asks for it.
    FConversion.SetMessageSink(
        [this](TConversionMessage message, const QString& detail) { ShowMessage(message, detail); });
    FConversion.SetProgressSink([this](int count) { return LoadingProgress(count); });
    FConversion.SetPasswordPrompt([this](const QString& fileName, bool retry, QString& password) {
        return FDialogs->AskPassword(this, fileName, retry, password);
    });

    // Order matters: controls and menus must exist before ReadSettings fills them, the storage
    // must be set up before anything is read, and handlers are connected only afterwards, so that
    // filling the controls does not fire reloads.
    BuildWindow();
    BuildMenus();
    // False when the settings folder could not be made; the failing folder's name, if there is
    // one, is kept for the notice WindowShown gives.
    FSettingsKept = InitStorages(MyApp().Name, &FUnusableSettingsFolder);
    ReadSettings();
    ConnectHandlers();
    ReadWindowPlacement();
    paHelp->InstallApplicationHook();
    // An empty hint shows the general text.
    paHelp->SetHint(QString());
    // Lets ApplicationEvents1Idle run its first-start steps the first time it is called.
    FFirstTime = true;
}

TfmMain::~TfmMain()
{
    // The controls and the grid's model refer to the conversion's tables, accounts and transactions: they go
    // first (Qt would free them only after the members), then the transactions.
    delete takeCentralWidget();
    delete FModel;
    FConversion.ClearTransactions();
}

// ---- Building the window -------------------------------------------------------------------------------

void TfmMain::BuildWindow()
{
    // Everything below the menu bar, top to bottom: the file row, the three-column splitter and
    // the hidden progress row.
    auto* central = Named(new QWidget(this), "paClient");
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 6, 6, 6);

    auto* top = new QHBoxLayout;
    edFileName = Named(new QLineEdit, "edFileName");
    edFileName->setPlaceholderText(PlaceholderText);
    edFileName->setClearButtonEnabled(true);
    // A file dropped anywhere on the window loads it; the box would take its address as text instead.
    edFileName->setAcceptDrops(false);
    // The English caption shows until the Browse key's setter gives the translated one.
    btReadFile = Named(new QPushButton(QStringLiteral("Browse")), "btReadFile");
    Keyed(MainKey::Browse, [this](const QString& text) { btReadFile->setText(text); });
    Keyed(MainKey::FileNamePlaceholder, [this](const QString& text) { edFileName->setPlaceholderText(text); });
    top->addWidget(edFileName, 1);
    top->addWidget(btReadFile);
    layout->addLayout(top);

    // No column can be collapsed to nothing; when the window grows only the centre widens, and
    // 180, 600 and 240 are the starting widths.
    auto* splitter = Named(new QSplitter(Qt::Horizontal), "spMain");
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(BuildLeftPanel());
    splitter->addWidget(BuildCentre());
    splitter->addWidget(BuildRightPanel());
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setStretchFactor(2, 0);
    splitter->setSizes({180, 600, 240});
    layout->addWidget(splitter, 1);

    paProgress = Named(new QWidget, "paProgress");
    auto* progress = new QHBoxLayout(paProgress);
    progress->setContentsMargins(0, 0, 0, 0);
    laProgress = Named(new QLabel, "laProgress");
    pbLoading = Named(new QProgressBar, "pbLoading");
    // A range of 0 to 0 turns the bar into a busy indicator without a percentage, since the number
    // of transactions to come is not known.
    pbLoading->setRange(0, 0);
    pbLoading->setTextVisible(false);
    btCancelLoad = Named(new QPushButton, "btCancelLoad");
    Keyed(MainKey::Cancel, [this](const QString& text) { btCancelLoad->setText(text); });
    progress->addWidget(laProgress);
    progress->addWidget(pbLoading, 1);
    progress->addWidget(btCancelLoad);
    // Shown only while a load runs; SetLoading switches it.
    paProgress->hide();
    layout->addWidget(paProgress);

    setCentralWidget(central);
    // Says what a command did when nothing else shows it (a file written).
    statusBar()->setObjectName(QStringLiteral("sbStatus"));
}

QWidget* TfmMain::BuildLeftPanel()
{
    // The options column scrolls when the window is too short for it; widgetResizable lets its
    // content follow the area's width.
    paLeftContainer = Named(new QScrollArea, "paLeftContainer");
    paLeftContainer->setWidgetResizable(true);
    paLeftContainer->setFrameShape(QFrame::NoFrame);
    auto* box = Named(new QWidget, "paLeftBox");
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 4, 0);

    auto* dates = Named(new TElidingGroupBox(QStringLiteral("Input Dates:")), "grInputDateFormat");
    Keyed(MainKey::InputDates, [dates](const QString& text) { dates->setTitle(text); });
    auto* datesLayout = new QVBoxLayout(dates);
    // The items are the setting's choices, so the format ReadSettings sets matches one of them.
    cbInputDateFormat = Narrowable(Named(new QComboBox, "cbInputDateFormat"));
    cbInputDateFormat->addItems(ConversionSettingKey(QStringLiteral("inputdateformat")).Choices);
    datesLayout->addWidget(cbInputDateFormat);
    // Range and value are set in ReadSettings from the current year.
    edYear = Named(new QSpinBox, "edYear");
    QLabel* year = NamedLabel(QStringLiteral("Set year if missing:"), "laYear", edYear);
    Keyed(MainKey::SetYearIfMissing, [year](const QString& text) { year->setText(text); });
    datesLayout->addWidget(year);
    datesLayout->addWidget(edYear);
    layout->addWidget(dates);

    // Named without the engine list's name: only the list itself gets its help text.
    auto* library = Named(new TElidingGroupBox, "paPdfEngine");
    Keyed(MainKey::PdfLibrary, [library](const QString& text) { library->setTitle(text); });
    auto* libraryLayout = new QVBoxLayout(library);
    // The index of the choice is what options.PdfLibrary holds.
    PDFLibrary = Narrowable(Named(new QComboBox, "PDFLibrary"));
    PDFLibrary->addItems(ConversionSettingKey(QStringLiteral("pdflib")).Choices);
    libraryLayout->addWidget(PDFLibrary);
    layout->addWidget(library);

    SwitchPayeeMemo = Named(new TElidingCheckBox, "SwitchPayeeMemo");
    Keyed(MainKey::SwitchPayeeMemo, [this](const QString& text) { SwitchPayeeMemo->setText(text); });
    layout->addWidget(SwitchPayeeMemo);
    layout->addStretch(1);

    // Sits below the stretch, at the foot of the left column.
    paHelp = new THelpPanel;
    Keyed(MainKey::MenuHelp, [this](const QString& text) {
        // The panel's button is found by its object name; without it the text is dropped.
        if (auto* button = paHelp->findChild<QPushButton*>(QStringLiteral("btHint")))
            button->setText(text);
    });
    Keyed(MainKey::HintDefault, [this](const QString& text) {
        // The panel follows when it shows the general hint; a control's hint changes at the next hover.
        const auto* hint = paHelp->findChild<QLabel*>(QStringLiteral("laHelpHint"));
        // Compared before the new text is stored, since DefaultText would give the new text
        // afterwards.
        const bool showsDefault = hint && hint->text() == THintHelper::DefaultText();
        THintHelper::SetText(MainKey::HintDefault, text);
        if (showsDefault)
            paHelp->SetHint(QString());
    });
    layout->addWidget(paHelp);

    paLeftContainer->setWidget(box);
    return paLeftContainer;
}

QWidget* TfmMain::BuildCentre()
{
    pcMain = Named(new TElidingTabWidget, "pcMain");

    tsGrid = Named(new QWidget, "tsGrid");
    auto* grid = new QVBoxLayout(tsGrid);
    // The model works out cells when they are painted; rows are selected whole, several at once,
    // and never edited in place: checks and signs change through the commands below and the keys
    // in eventFilter.
    lvImport = Named(new QTableView, "lvImport");
    FModel = new TTransactionModel(this);
    FModel->setObjectName(QStringLiteral("TransactionModel"));
    lvImport->setModel(FModel);
    lvImport->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvImport->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvImport->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvImport->setShowGrid(true);
    lvImport->setWordWrap(false);
    lvImport->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    lvImport->verticalHeader()->hide();
    lvImport->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A fixed row height from the font with six pixels to spare, so no row has to be measured
    // however many there are.
    lvImport->verticalHeader()->setDefaultSectionSize(lvImport->fontMetrics().height() + 6);
    lvImport->horizontalHeader()->setSectionsClickable(true);
    lvImport->horizontalHeader()->setSortIndicatorShown(true);
    // The row number column ascending is the load order.
    lvImport->horizontalHeader()->setSortIndicator(TParsedTransactionView::ColRow, Qt::AscendingOrder);
    lvImport->horizontalHeader()->setHighlightSections(false);
    // Widths fitted to the cells look at the first rows only; a large file stays quick to show.
    lvImport->horizontalHeader()->setResizeContentsPrecision(200);
    // The selection keeps the highlight colour when the grid loses the focus.
    QPalette palette = lvImport->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    lvImport->setPalette(palette);
    // The window's eventFilter turns Space and Delete in the grid into check commands.
    lvImport->installEventFilter(this);
    // The grid tools share the model, the conversion and the dialogs, and supply the search box,
    // the totals line and the Edit menu's items.
    FGridTools = new TGridTools(lvImport, FModel, FConversion, *FDialogs, this);
    grid->addWidget(FGridTools->SearchBox());
    grid->addWidget(lvImport, 1);
    grid->addWidget(FGridTools->TotalsLabel());
    FGridTools->SetShortcutScope(tsGrid);

    auto* bottom = new QHBoxLayout;
    SelectedPanel = Named(new QWidget, "SelectedPanel");
    auto* selected = new QHBoxLayout(SelectedPanel);
    selected->setContentsMargins(0, 0, 0, 0);
    selected->addWidget(KeyedLabel(MainKey::Selected, "laSelected"));
    SelectedCheck = Named(new QPushButton, "SelectedCheck");
    Keyed(MainKey::Check, [this](const QString& text) { SelectedCheck->setText(text); });
    SelectedUncheck = Named(new QPushButton, "SelectedUncheck");
    Keyed(MainKey::Uncheck, [this](const QString& text) { SelectedUncheck->setText(text); });
    SelectedChangeSign = Named(new QPushButton(QStringLiteral("Change + / -")), "SelectedChangeSign");
    Keyed(MainKey::ChangeSign, [this](const QString& text) { SelectedChangeSign->setText(text); });
    selected->addWidget(SelectedCheck);
    selected->addWidget(SelectedUncheck);
    selected->addWidget(SelectedChangeSign);
    // A row of its own, so that its buttons never widen the window, and its room kept while it is hidden, so
    // that the grid does not move under the mouse when a row is selected.
    auto* selectedRow = new QHBoxLayout;
    selectedRow->addWidget(SelectedPanel);
    selectedRow->addStretch(1);
    QSizePolicy keepRoom = SelectedPanel->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    SelectedPanel->setSizePolicy(keepRoom);
    // Hidden until rows are selected; lvImportItemSelectionsChanged shows it.
    SelectedPanel->hide();
    grid->addLayout(selectedRow);
    bottom->addStretch(1);
    ShowDates = Named(new QComboBox, "ShowDates");
    // Display formats of the grid's dates only; ReadSettings restores the chosen one by its text.
    ShowDates->addItems({QStringLiteral("MM/DD/YYYY"), QStringLiteral("DD/MM/YYYY"), QStringLiteral("YYYY-MM-DD"),
                         QStringLiteral("DD.MM.YYYY")});
    bottom->addWidget(KeyedLabel(MainKey::ShowDates, "laShowDates", ShowDates));
    bottom->addWidget(ShowDates);
    btSave = Named(new QPushButton(QStringLiteral("Convert")), "btSave");
    Keyed(MainKey::Convert, [this](const QString& text) { btSave->setText(text); });
    btSave->setDefault(true);
    bottom->addWidget(btSave);
    grid->addLayout(bottom);
    pcMain->addTab(tsGrid, FTransactionsCaption);
    Keyed(MainKey::TabTransactions, [this](const QString& text) {
        // A negative FShownCount means no count was shown yet; otherwise the new caption is shown
        // with the count, such as "Transaktionen (12)".
        FTransactionsCaption = text;
        if (FShownCount >= 0)
            ShowTransactionCount(FShownCount);
        else
            SetTabCaption(pcMain, tsGrid, text);
    });
    // The header is made anew from the captions once the translation pass is over.
    for (int column = 0; column < TParsedTransactionView::ColumnCount(); ++column)
        if (const int key = TParsedTransactionView::CaptionId(column); key > 0)
            Keyed(key, [column](const QString& text) { TParsedTransactionView::SetCaption(column, text); });

    tsSource = Named(new QWidget, "tsSource");
    auto* source = new QVBoxLayout(tsSource);
    pcSource = Named(new TElidingTabWidget, "pcSource");
    auto* table = Named(new QWidget, "tsTableView");
    auto* tableLayout = new QVBoxLayout(table);
    lvSourceTable = Named(new QTableView, "lvSourceTable");
    // Shows the loaded file's lines as a table; it is filled only when the Source tab is opened
    // (ShowSourceLines).
    FSourceTable = new TSourceTableModel(this);
    lvSourceTable->setModel(FSourceTable);
    lvSourceTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvSourceTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvSourceTable->setWordWrap(false);
    lvSourceTable->verticalHeader()->hide();
    lvSourceTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lvSourceTable->verticalHeader()->setDefaultSectionSize(lvSourceTable->fontMetrics().height() + 6);
    // The last column takes the remaining width; the first two are fitted in ShowSourceLines.
    lvSourceTable->horizontalHeader()->setStretchLastSection(true);
    lvSourceTable->horizontalHeader()->setResizeContentsPrecision(200);
    tableLayout->addWidget(lvSourceTable);
    pcSource->addTab(table, QStringLiteral("Table View"));
    Keyed(MainKey::TabTableView, [this, table](const QString& text) { SetTabCaption(pcSource, table, text); });
    auto* raw = Named(new QWidget, "tsRawView");
    auto* rawLayout = new QVBoxLayout(raw);
    meFileSource = Named(new QPlainTextEdit, "meFileSource");
    meFileSource->setReadOnly(true);
    meFileSource->setLineWrapMode(QPlainTextEdit::NoWrap);
    meFileSource->setAcceptDrops(false);
    rawLayout->addWidget(meFileSource);
    pcSource->addTab(raw, QStringLiteral("Raw View"));
    Keyed(MainKey::TabRawView, [this, raw](const QString& text) { SetTabCaption(pcSource, raw, text); });
    source->addWidget(pcSource);
    pcMain->addTab(tsSource, QStringLiteral("Source"));
    Keyed(MainKey::TabSource, [this](const QString& text) { SetTabCaption(pcMain, tsSource, text); });

    // The page edits the conversion's tables directly.
    tsPayeeMapping = new TPayeeMappingPage(FConversion.Tables);
    pcMain->addTab(tsPayeeMapping, QStringLiteral("Payee and Category Mapping"));
    Keyed(MainKey::TabPayeeMapping, [this](const QString& text) { SetTabCaption(pcMain, tsPayeeMapping, text); });

    // Both tab sets start on their first page.
    pcMain->setCurrentIndex(0);
    pcSource->setCurrentIndex(0);
    return pcMain;
}

QWidget* TfmMain::BuildRightPanel()
{
    // An outer widget whose minimum width FitSideColumns sets, around a scroll area that holds the
    // options.
    paOutputContainer = Named(new QWidget, "paOutputContainer");
    auto* container = new QVBoxLayout(paOutputContainer);
    container->setContentsMargins(0, 0, 0, 0);
    paOutputBox = Named(new QScrollArea, "paOutputBox");
    paOutputBox->setWidgetResizable(true);
    paOutputBox->setFrameShape(QFrame::NoFrame);
    auto* box = Named(new QWidget, "paOutputBoxContent");
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 0, 0, 0);

    auto* target = Named(new TElidingGroupBox(QStringLiteral("Target:")), "paTarget");
    Keyed(MainKey::Target, [target](const QString& text) { target->setTitle(text); });
    auto* targetLayout = new QVBoxLayout(target);
    cbTarget = Narrowable(Named(new QComboBox, "cbTarget"));
    // The index of the chosen target is what options.Target holds; cbTargetChange ties the date
    // pattern and the encoding to it.
    cbTarget->addItems(ConversionSettingKey(QStringLiteral("FileTarget")).Choices);
    cbTarget->setMaxVisibleItems(10);
    targetLayout->addWidget(cbTarget);
    layout->addWidget(target);

    // Edits the conversion's accounts directly; its AccountMappingChanged signal tells the grid
    // tools about renames.
    paAccountMapping = new TAccountMappingPanel(FConversion.Accounts);
    layout->addWidget(paAccountMapping);

    auto* qif = Named(new QGroupBox, "paOutputQIF");
    auto* qifLayout = new QVBoxLayout(qif);
    ckMarkAllCleared = Named(new TElidingCheckBox, "ckMarkAllCleared");
    Keyed(MainKey::MarkAllCleared, [this](const QString& text) { ckMarkAllCleared->setText(text); });
    ckMarkAllCleared->setChecked(true);
    qifLayout->addWidget(ckMarkAllCleared);
    QIFOutputEncoding = Narrowable(Named(new QComboBox, "QIFOutputEncoding"));
    // Shown in the user's language; the English name is the setting's value.
    for (const QString& name : ConversionSettingKey(QStringLiteral("qifoutputencoding")).Choices) {
        // Each item's data is the English name the setting stores and its text the caption, so a
        // translated caption never changes the stored value.
        QIFOutputEncoding->addItem(name, name);
        // The index is captured when the item is made, 0 for the first; items a target appends
        // later come after these and are never retitled.
        Keyed(EncodingCaptionKey(name), [this, index = QIFOutputEncoding->count() - 1](const QString& text) {
            QIFOutputEncoding->setItemText(index, text);
        });
    }
    auto* encoding = new QFormLayout;
    // WrapLongRows puts the label above its field when the row is too narrow for both side by
    // side.
    encoding->setRowWrapPolicy(QFormLayout::WrapLongRows);
    encoding->addRow(KeyedLabel(MainKey::Encoding, "laQIFOutputEncoding", QIFOutputEncoding), QIFOutputEncoding);
    qifLayout->addLayout(encoding);

    auto* decimals = Named(new TElidingGroupBox(QStringLiteral("Decimals")), "grQIFOutDecimals");
    Keyed(MainKey::Decimals, [decimals](const QString& text) { decimals->setTitle(text); });
    auto* decimalsLayout = new QFormLayout(decimals);
    // Both buttons have the same parent group, so checking Comma clears Dot and the other way
    // round.
    rbQIFOutDot = Named(new TElidingRadioButton(QStringLiteral("Dot")), "rbQIFOutDot");
    rbQIFOutComma = Named(new TElidingRadioButton(QStringLiteral("Comma")), "rbQIFOutComma");
    Keyed(MainKey::Dot, [this](const QString& text) { rbQIFOutDot->setText(text); });
    Keyed(MainKey::Comma, [this](const QString& text) { rbQIFOutComma->setText(text); });
    // Dot, cleared and no opening are the starting values; ReadSettings replaces them with the
    // stored ones.
    rbQIFOutDot->setChecked(true);
    auto* separators = new QHBoxLayout;
    separators->addWidget(rbQIFOutDot);
    separators->addWidget(rbQIFOutComma);
    decimalsLayout->addRow(separators);
    edQIFDecimalAmounts = SettingSpinBox(QStringLiteral("qifoutputdecimals"), "edQIFDecimalAmounts");
    edQIFDecimalShares = SettingSpinBox(QStringLiteral("qifoutputsharedecimals"), "edQIFDecimalShares");
    QLabel* amounts = NamedLabel(QStringLiteral("Amounts:"), "laQIFDecimalAmounts", edQIFDecimalAmounts);
    Keyed(MainKey::Amounts, [amounts](const QString& text) { amounts->setText(text); });
    QLabel* shares = NamedLabel(QStringLiteral("Shares:"), "laQIFDecimalShares", edQIFDecimalShares);
    Keyed(MainKey::Shares, [shares](const QString& text) { shares->setText(text); });
    decimalsLayout->addRow(amounts, edQIFDecimalAmounts);
    decimalsLayout->addRow(shares, edQIFDecimalShares);
    qifLayout->addWidget(decimals);

    edQIFDateFormat = Narrowable(Named(new QComboBox, "edQIFDateFormat"));
    // Editable, so that a pattern not in the list can be typed; NoInsert keeps typed text out of
    // the list, which WriteSettings stores item by item.
    edQIFDateFormat->setEditable(true);
    edQIFDateFormat->setInsertPolicy(QComboBox::NoInsert);
    edQIFDateFormat->addItems({QStringLiteral("MM/DD'YYYY"), QStringLiteral("MM/DD/YYYY"), QStringLiteral("DD/MM/YYYY"),
                               QStringLiteral("YYYY-MM-DD")});
    // The first item's pattern; ReadSettings sets the stored one.
    edQIFDateFormat->setCurrentText(QStringLiteral("MM/DD'YYYY"));
    auto* dates = new QFormLayout;
    // A long caption (German, a small screen) goes above its box instead of being squeezed to nothing.
    dates->setRowWrapPolicy(QFormLayout::WrapLongRows);
    dates->addRow(KeyedLabel(MainKey::OutputDates, "laQIFDateFormat", edQIFDateFormat), edQIFDateFormat);
    qifLayout->addLayout(dates);
    layout->addWidget(qif);

    auto* duplicate = Named(new QGroupBox, "paDuplicatePayeeMemo");
    auto* duplicateLayout = new QVBoxLayout(duplicate);
    DuplicatePayeeMemo =
        Named(new TElidingCheckBox(QStringLiteral("Fill missing Name from Memo")), "DuplicatePayeeMemo");
    Keyed(MainKey::DuplicatePayeeMemo, [this](const QString& text) { DuplicatePayeeMemo->setText(text); });
    DuplicatePayeeMemo->setChecked(true);
    duplicateLayout->addWidget(DuplicatePayeeMemo);
    layout->addWidget(duplicate);

    auto* extras = Named(new QGroupBox, "paOutputExtras");
    auto* extrasLayout = new QVBoxLayout(extras);
    ckOpenAfterSave = Named(new TElidingCheckBox(QStringLiteral("Open After Save")), "ckOpenAfterSave");
    Keyed(MainKey::OpenAfterSave, [this](const QString& text) { ckOpenAfterSave->setText(text); });
    extrasLayout->addWidget(ckOpenAfterSave);
    layout->addWidget(extras);
    layout->addStretch(1);

    paOutputBox->setWidget(box);
    container->addWidget(paOutputBox);

    return paOutputContainer;
}

void TfmMain::FitSideColumns()
{
    // Each side column is as wide as its widest control, so no option is cut off; they scroll only down. The
    // captions change with the language, and the controls keep their old sizes until the window is laid out
    // again, so each is told that its size changed.
    for (QScrollArea* area : {paLeftContainer, paOutputBox})
        for (QWidget* control : area->widget()->findChildren<QWidget*>())
            control->updateGeometry();
    // Never more than a fifth of the screen each, so that the window fits any screen: what is wider scrolls.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // At least 164 pixels each, even where a fifth of the screen is less; without any screen the
    // cap is 400. A screen 1920 pixels wide caps each column at 384.
    const int cap = screen ? qMax(164, screen->availableGeometry().width() / 5) : 400;
    const auto fit = [cap](QScrollArea* area, int least) {
        // The content's wanted width plus a vertical scroll bar's, so a bar that appears does not
        // cover controls, held between `least` and the cap.
        return qBound(least, area->widget()->sizeHint().width() + area->verticalScrollBar()->sizeHint().width(), cap);
    };
    paLeftContainer->setMinimumWidth(fit(paLeftContainer, 164));
    // The output column asks for at least 215 pixels unless the cap is smaller.
    paOutputContainer->setMinimumWidth(fit(paOutputBox, qMin(215, cap)));
}

void TfmMain::BuildMenus()
{
    const auto keyedMenu = [this](QMenu* menu, int key) {
        // MenuTitle keeps an Alt letter on every translated menu title.
        Keyed(key, [menu](const QString& text) { menu->setTitle(MenuTitle(text)); });
        return menu;
    };
    const auto keyedAction = [this](QAction* action, int key) {
        Keyed(key, [action](const QString& text) { action->setText(text); });
        return action;
    };
    mnFile = keyedMenu(Named(menuBar()->addMenu(QStringLiteral("&File")), "mnFile"), MainKey::MenuFile);
    mnLoad = keyedAction(Named(mnFile->addAction(QStringLiteral("Load...")), "mnLoad"), MainKey::MenuLoad);
    mnLoad->setShortcut(QKeySequence::Open);
    mnAddFiles =
        keyedAction(Named(mnFile->addAction(QStringLiteral("Add Files...")), "mnAddFiles"), MainKey::MenuAddFiles);
    // Add Files keeps the rows already loaded; Load (Ctrl+O) starts with an empty grid.
    mnAddFiles->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    mnSave = keyedAction(Named(mnFile->addAction(QStringLiteral("Save...")), "mnSave"), MainKey::MenuSave);
    mnSave->setShortcut(QKeySequence::Save);
    OpenMappingFolder1 =
        keyedAction(Named(mnFile->addAction(QStringLiteral("Open Mapping Folder")), "OpenMappingFolder1"),
                    MainKey::MenuOpenMappingFolder);
    mnFile->addSeparator();
    mnExit = keyedAction(Named(mnFile->addAction(QStringLiteral("Exit")), "mnExit"), MainKey::MenuExit);
    mnExit->setShortcut(QKeySequence::Quit);

    mnEdit = keyedMenu(Named(menuBar()->addMenu(QStringLiteral("&Edit")), "mnEdit"), MainKey::MenuEdit);
    // The Edit menu's items come from the grid tools.
    FGridTools->AddEditActions(mnEdit);

    // The translation editor, the upload, and after the separator one item per language, made anew each time
    // the menu opens.
    mnLanguage = keyedMenu(Named(menuBar()->addMenu(QStringLiteral("&Language")), "mnLanguage"), MainKey::MenuLanguage);
    mnAddEditTranslation =
        keyedAction(Named(mnLanguage->addAction(QStringLiteral("Add/Edit translation...")), "mnAddEditTranslation"),
                    MainKey::MenuAddEditTranslation);
    Submitselectedtranslation1 = keyedAction(
        Named(mnLanguage->addAction(QStringLiteral("Submit selected translation")), "Submitselectedtranslation1"),
        MainKey::MenuSubmitTranslation);
    mnLanguage->addSeparator();
    // The helper gets the submit action and the application storage.
    FLanguageMenu = new TLanguageMenuHelper(mnLanguage, Submitselectedtranslation1, AppStorage(), this);

    mnHelp = keyedMenu(Named(menuBar()->addMenu(QStringLiteral("&Help")), "mnHelp"), MainKey::MenuHelp);
    mnOnlineHelp =
        keyedAction(Named(mnHelp->addAction(QStringLiteral("Online Help")), "mnOnlineHelp"), MainKey::MenuOnlineHelp);
    mnOnlineHelp->setShortcut(QKeySequence::HelpContents);
    mnCheckForUpdates =
        keyedAction(Named(mnHelp->addAction(QStringLiteral("Check For Updates...")), "mnCheckForUpdates"),
                    MainKey::MenuCheckForUpdates);
    mnHelp->addSeparator();
    mnAbout = keyedAction(Named(mnHelp->addAction(QStringLiteral("About")), "mnAbout"), MainKey::MenuAbout);

    // Texts of the dialogs the window opens.
    Keyed(MainKey::OpenDialogTitle, [this](const QString& text) { FOpenDialogTitle = text; });
    Keyed(MainKey::SaveDialogTitle, [this](const QString& text) { FSaveDialogTitle = text; });
    // The whole filter string is rebuilt, since the all-files caption sits inside it.
    Keyed(MainKey::AllFiles, [this](const QString& text) { FOpenDialogFilter = OpenDialogNameFilters(text); });
    Keyed(MainKey::CannotSave, [this](const QString& text) { FCannotSaveText = text; });
}

void TfmMain::ConnectHandlers()
{
    // Enter loads the typed file, or opens the open dialog when the text names no file
    // (edFileNameReturn).
    connect(edFileName, &QLineEdit::returnPressed, this, [this] { edFileNameReturn(); });
    // The placeholder shows in italics; typed text does not.
    const auto italicWhenEmpty = [this](const QString& text) {
        QFont font = edFileName->font();
        font.setItalic(text.isEmpty());
        edFileName->setFont(font);
    };
    connect(edFileName, &QLineEdit::textChanged, this, italicWhenEmpty);
    // Run once for the text already there, since textChanged fires only on changes.
    italicWhenEmpty(edFileName->text());

    connect(btReadFile, &QPushButton::clicked, this, &TfmMain::btReadFileClick);
    connect(btSave, &QPushButton::clicked, this, &TfmMain::btSaveClick);
    connect(btCancelLoad, &QPushButton::clicked, this, &TfmMain::CancelLoad);
    connect(mnLoad, &QAction::triggered, this, &TfmMain::btReadFileClick);
    // Adds files: the rows already loaded stay.
    connect(mnAddFiles, &QAction::triggered, this, [this] { BrowseFiles(false); });
    connect(paAccountMapping, &TAccountMappingPanel::AccountMappingChanged, this,
            [this] { FGridTools->AccountsRenamed(); });
    // Rules being typed on the mapping page are committed before the grid changes a rule; after a
    // change the page's editors and the grid's cells are refreshed.
    FGridTools->SetBeforeRuleChange([this] { tsPayeeMapping->CommitEdits(); });
    FGridTools->SetRulesChanged([this] {
        tsPayeeMapping->UpdateEditors();
        RepopulateItems();
    });
    connect(mnSave, &QAction::triggered, this, &TfmMain::btSaveClick);
    connect(OpenMappingFolder1, &QAction::triggered, this, [this] { OpenMappingFolder1Click(); });
    // Exit goes through close(), so closeEvent asks and writes the settings as it does for the
    // window's close button.
    connect(mnExit, &QAction::triggered, this, &QWidget::close);
    connect(mnOnlineHelp, &QAction::triggered, this, [this] { mnOnlineHelpClick(); });
    connect(mnCheckForUpdates, &QAction::triggered, this, [this] { mnCheckForUpdatesClick(); });
    connect(mnAbout, &QAction::triggered, this, [this] { mnAboutClick(); });
    connect(mnAddEditTranslation, &QAction::triggered, this,
            [this] { Guard([this] { FLanguageMenu->AddEditTranslation(); }); });
    connect(Submitselectedtranslation1, &QAction::triggered, this,
            [this] { Guard([this] { FLanguageMenu->SubmitSelectedTranslation(); }); });

    // A new input date format or PDF library reloads the current file; the year and the payee
    // options rework the loaded rows without reading the file again.
    connect(cbInputDateFormat, &QComboBox::currentIndexChanged, this, [this] { cbInputDateFormatChange(); });
    connect(PDFLibrary, &QComboBox::currentIndexChanged, this, [this] { PDFLibraryChange(); });
    connect(cbTarget, &QComboBox::currentIndexChanged, this, [this] { cbTargetChange(); });
    connect(edYear, &QSpinBox::valueChanged, this, [this](int year) { edYearChange(year); });
    connect(ShowDates, &QComboBox::currentIndexChanged, this, [this] { ShowDatesChange(); });
    // clicked, not toggled: only a user's click reworks the rows, while setChecked in ReadSettings
    // does not.
    connect(SwitchPayeeMemo, &QCheckBox::clicked, this, [this] { PayeeMemoOptionClick(); });
    connect(DuplicatePayeeMemo, &QCheckBox::clicked, this, [this] { PayeeMemoOptionClick(); });

    connect(lvImport->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { lvImportColumnClick(column); });
    connect(lvImport, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { lvImportItemDblClick(index); });
    connect(lvImport->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { lvImportItemSelectionsChanged(); });
    // A reset empties the selection without a selectionChanged signal, so the panel is checked
    // here too.
    connect(FModel, &QAbstractItemModel::modelReset, this, [this] { lvImportItemSelectionsChanged(); });
    connect(SelectedCheck, &QPushButton::clicked, this, [this] { SelectedCheckClick(TSelectionCommand::Check); });
    connect(SelectedUncheck, &QPushButton::clicked, this, [this] { SelectedCheckClick(TSelectionCommand::Uncheck); });
    connect(SelectedChangeSign, &QPushButton::clicked, this,
            [this] { SelectedCheckClick(TSelectionCommand::ChangeSign); });

    // Either tab change may be the first look at the Source page, which fills it.
    connect(pcMain, &QTabWidget::currentChanged, this, [this] { ShowSourceLines(); });
    connect(tsPayeeMapping, &TPayeeMappingPage::PayeeMappingExit, this,
            [this] { Guard([this] { RepopulateItems(); }); });
    connect(pcSource, &QTabWidget::currentChanged, this, [this] { ShowSourceLines(); });
}

// ---- Settings ------------------------------------------------------------------------------------------

void TfmMain::ReadSettings()
{
    TStorage& storage = AppStorage();

    // The translator starts in the language of the user's locale; a language chosen earlier wins.
    ApplyLanguageSetting(storage);
    // A remembered file that no longer exists is ignored; one that exists gives the folder and
    // name the open dialog starts with.
    const QString loadPath = storage.ReadString(QStringLiteral("loadpath"), QString());
    if (!loadPath.isEmpty() && QFileInfo(loadPath).isFile()) {
        FOpenFolder = QFileInfo(loadPath).absolutePath();
        FOpenFileName = QFileInfo(loadPath).fileName();
    }
    const QString savePath = storage.ReadString(QStringLiteral("savepath"), QString());
    if (!savePath.isEmpty() && QFileInfo(savePath).isFile()) {
        FSaveFolder = QFileInfo(savePath).absolutePath();
        // The whole path is kept; WriteSettings writes it back as is.
        FSaveFileName = savePath;
    }

    // Fills FConversion's options from storage; the controls below are set from them.
    ReadConvertSettings(storage, FConversion);
    tsPayeeMapping->ReadSettings(storage);
    tsPayeeMapping->UpdateEditors();
    const TConvertOptions& options = FConversion.Options;
    cbInputDateFormat->setCurrentText(options.InputDateFormat);
    // A stored list that is not empty replaces the built-in patterns; an empty one keeps them.
    if (storage.ValueStored(QStringLiteral("DateFormatList"))) {
        QStringList items;
        storage.ReadStringList(QStringLiteral("DateFormatList"), items);
        if (!items.isEmpty()) {
            edQIFDateFormat->clear();
            edQIFDateFormat->addItems(items);
        }
    }
    edQIFDateFormat->setCurrentText(options.DateFormat);
    // A stored index is held inside the list: 12 with ten items selects the last item, a negative
    // one the first.
    cbTarget->setCurrentIndex(qBound(0, options.Target, cbTarget->count() - 1));
    ckMarkAllCleared->setChecked(options.MarkAllCleared);
    // Set before cbTargetChange, which keeps the pattern and encoding the controls show now as the
    // user's own.
    SetEncoding(options.Encoding);
    // Called directly, since the handlers are not connected yet; it shows the target's fixed
    // pattern and encoding, if it has any.
    cbTargetChange();
    edQIFDecimalAmounts->setValue(options.AmountDecimals);
    edQIFDecimalShares->setValue(options.ShareDecimals);
    (options.CommaDecimalSeparator ? rbQIFOutComma : rbQIFOutDot)->setChecked(true);
    DuplicatePayeeMemo->setChecked(FConversion.RowOptions.DuplicatePayeeMemo);
    PDFLibrary->setCurrentIndex(qBound(0, options.PdfLibrary, PDFLibrary->count() - 1));
    SwitchPayeeMemo->setChecked(FConversion.RowOptions.SwitchPayeeMemo);
    // findText gives -1 for an unknown or missing text, which qMax turns into the first format.
    const int showDates = ShowDates->findText(storage.ReadString(QStringLiteral("showdates"), QString()));
    ShowDates->setCurrentIndex(qMax(0, showDates));
    // The grid reads its date format from this shared setting of TParsedTransactionView, not from
    // the box.
    TParsedTransactionView::SetViewDateFormat(TDateHelper::NormalizeDateFormat(ShowDates->currentText()));
    FNoBodyDetection = storage.ReadBoolean(QStringLiteral("nobodydetection"), false);
    FCreditCardSwitch = storage.ReadInteger(QStringLiteral("creditcardswitch"), 0);
    FCurrentProfile = storage.ReadString(QStringLiteral("CurrentProfile"), QString());

    const int thisYear = TDateHelper::Today().year();
    // The box allows 1900 up to a hundred years ahead and starts at the current year each time,
    // not at a stored one.
    edYear->setRange(1900, thisYear + 100);
    edYear->setValue(thisYear);
    SetDefaultYear(thisYear);
    FConversion.Options.Year = thisYear;

    MyApp().InitStorage(AppStorage(), CompanyStorage());
    MyApp().Language = Translator().GetLanguage();
    MyApp().LoadFromStorage();
    // True on the first run; it decides the first-run notice in ApplicationEvents1Idle and the
    // install notice in WindowShown.
    FFirstTimeRun = EnsureInstalledMarker(storage, TDateHelper::Today());

    // Language files the user saved in the settings folder win over the program's; the window is translated
    // before it shows.
    AddTranslatorFolder(CompanyStorage().StorageFolder());
    // Translated only now, after every control has registered its keys, so each Keyed setter
    // receives its text.
    Translator().Translate(*this);
    // Rebuilt after the translation, so the header shows the translated captions and fitting
    // widths.
    PopulateColumnHeader();
    FGridTools->ReadSettings(storage);

    ckOpenAfterSave->setChecked(storage.ReadBoolean(QStringLiteral("OpenAfterSave"), false));
    // Made when missing; OpenMappingFolder1Click opens the same folder.
    FProfilesFolder = EnsureDataFolder(QStringLiteral("CSV Mappings"), CompanyStorage().StorageFolder());

    // Read before any file loads, so that files named on the command line get the remembered accounts too.
    paAccountMapping->ReadSettings(storage);
}

void TfmMain::ReadWindowPlacement()
{
    TStorage& storage = AppStorage();
    // The stored size, or this one when none is stored.
    const QSize designSize(980, 600);
    const int storedWidth = storage.ReadInteger(QStringLiteral("formwidth"), designSize.width());
    const int storedHeight = storage.ReadInteger(QStringLiteral("formheight"), designSize.height());
    const QScreen* screen = QGuiApplication::primaryScreen();
    QRect available = screen ? screen->availableGeometry() : QRect(0, 0, designSize.width(), designSize.height());
    std::optional<QPoint> stored;
    // A stored place counts only when both coordinates are stored.
    if (storage.ValueStored(QStringLiteral("formleft")) && storage.ValueStored(QStringLiteral("formtop"))) {
        const QPoint place(storage.ReadInteger(QStringLiteral("formleft"), 0),
                           storage.ReadInteger(QStringLiteral("formtop"), 0));
        // A place on a screen that is gone would hide the window.
        for (const QScreen* s : QGuiApplication::screens())
            if (s->availableGeometry().intersects(QRect(place, QSize(storedWidth, storedHeight)))) {
                stored = place;
                available = s->availableGeometry();
                break;
            }
    }
    // Never larger than the screen, and wholly on it: a size or place from a larger screen is brought in.
    // The title bar is not part of the size; before the window shows, the style's height stands for it.
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // At least 200 pixels, even on a screen too short for them.
    const int height = qMax(available.height() - titleBar, 200);
    // Width between 400 (or the screen's width, if less) and the screen's width: a stored 2500 on
    // a screen 1920 wide gives 1920, a stored 300 gives 400.
    const QSize size(qBound(qMin(400, available.width()), storedWidth, available.width()),
                     qBound(qMin(300, height), storedHeight, height));
    resize(size);
    // Without a stored place on a present screen the window is centred.
    QPoint topLeft = stored.value_or(available.center() - QPoint(size.width() / 2, size.height() / 2));
    // right() is the last pixel, hence the +1: with an area from 0 to 1919 and a width of 1000, x
    // is at most 920.
    topLeft.setX(qBound(available.left(), topLeft.x(), available.right() + 1 - size.width()));
    // The title bar's height is kept free as well, since the size does not include it.
    topLeft.setY(qBound(available.top(), topLeft.y(), available.bottom() + 1 - size.height() - titleBar));
    move(topLeft);
}

void TfmMain::WriteSettings()
{
    TStorage& storage = AppStorage();
    // An empty box keeps the load path stored before.
    if (!edFileName->text().trimmed().isEmpty())
        storage.WriteString(QStringLiteral("loadpath"), edFileName->text().trimmed());
    if (!FSaveFileName.isEmpty())
        storage.WriteString(QStringLiteral("savepath"), FSaveFileName);
    storage.WriteBoolean(QStringLiteral("OpenAfterSave"), ckOpenAfterSave->isChecked());
    QStringList dateFormats;
    for (int i = 0; i < edQIFDateFormat->count(); ++i)
        dateFormats << edQIFDateFormat->itemText(i);
    storage.WriteStringList(QStringLiteral("DateFormatList"), dateFormats);
    // Brings FConversion's options up to date with the controls before they are written.
    ReadOptionsFromControls();
    TConvertOptions options = FConversion.Options;
    // The user's own pattern and encoding, not the ones a fixed target shows in their place.
    if (!edQIFDateFormat->isEnabled())
        options.DateFormat = FFreeDateFormat;
    if (!QIFOutputEncoding->isEnabled())
        options.Encoding = FFreeEncoding;
    WriteConvertSettings(storage, options, FConversion.RowOptions);
    // A maximized or full-screen window stores its normal geometry, so the stored size is the one
    // it had as a plain window; the Maximized flag is written on its own.
    const QRect placement = isMaximized() || isFullScreen() ? normalGeometry() : QRect(pos(), size());
    storage.WriteInteger(QStringLiteral("formtop"), placement.top());
    storage.WriteInteger(QStringLiteral("formleft"), placement.left());
    storage.WriteInteger(QStringLiteral("formwidth"), placement.width());
    storage.WriteInteger(QStringLiteral("formheight"), placement.height());
    storage.WriteBoolean(QStringLiteral("Maximized"), isMaximized());
    // No profile removes the key instead of storing an empty one.
    if (FCurrentProfile.isEmpty())
        storage.DeleteValue(QStringLiteral("CurrentProfile"));
    else
        storage.WriteString(QStringLiteral("CurrentProfile"), FCurrentProfile);
    storage.WriteBoolean(QStringLiteral("nobodydetection"), FNoBodyDetection);
    storage.WriteInteger(QStringLiteral("creditcardswitch"), FCreditCardSwitch);

    tsPayeeMapping->WriteSettings(storage);
    paAccountMapping->WriteSettings(storage);
    FGridTools->WriteSettings(storage);
    storage.WriteString(QStringLiteral("showdates"), ShowDates->currentText());
}

void TfmMain::ReadOptionsFromControls()
{
    TConvertOptions& options = FConversion.Options;
    options.Target = qMax(0, cbTarget->currentIndex());
    options.DateFormat = edQIFDateFormat->currentText();
    options.MarkAllCleared = ckMarkAllCleared->isChecked();
    options.Encoding = EncodingName();
    options.AmountDecimals = edQIFDecimalAmounts->value();
    options.ShareDecimals = edQIFDecimalShares->value();
    options.CommaDecimalSeparator = rbQIFOutComma->isChecked();
    options.InputDateFormat = cbInputDateFormat->currentText();
    options.PdfLibrary = qMax(0, PDFLibrary->currentIndex());
    options.Year = edYear->value();
    FConversion.RowOptions.SwitchPayeeMemo = SwitchPayeeMemo->isChecked();
    FConversion.RowOptions.DuplicatePayeeMemo = DuplicatePayeeMemo->isChecked();
}

// ---- Start and close -----------------------------------------------------------------------------------

void TfmMain::LoadFromCommandLine(const QStringList& arguments)
{
    QStringList files;
    QStringList missing;
    for (const QString& argument : arguments)
        (QFileInfo(argument).isFile() ? files : missing) << argument;
    if (!missing.isEmpty()) {
        QStringList shown;
        for (const QString& file : missing)
            shown << QDir::toNativeSeparators(file);
        // All names that are not files go into one message; the files that exist still load
        // afterwards.
        FDialogs->Message(this, MainText(MainKey::NoSuchFile) + QStringLiteral("\n\n") + shown.join(u'\n'));
    }
    if (!files.isEmpty())
        LoadFiles(files, false);
}

void TfmMain::ApplicationEvents1Idle()
{
    // Only the first call does anything.
    if (!FFirstTime)
        return;
    FFirstTime = false;
    Guard([this] {
        if (FFirstTimeRun)
            FDialogs->ShowFirstRunNotice(this);
        // With no file loaded from the command line, the open dialog is offered at once.
        if (edFileName->text().trimmed().isEmpty())
            btReadFileClick();
    });
}

void TfmMain::KeepOnScreen()
{
    // Only now is the frame known that the window system puts around the window.
    const QScreen* shown = screen();
    if (!shown || isMaximized() || isFullScreen())
        return;
    const QRect available = shown->availableGeometry();
    // The frame's extra width and height: the outer size minus the client size.
    const QSize frame = frameGeometry().size() - size();
    // Shrunk to fit the screen together with its frame, but never below the window's minimum size.
    const QSize fitted = size().boundedTo(available.size() - frame).expandedTo(minimumSize());
    if (fitted != size())
        resize(fitted);
    const QRect outer = frameGeometry();
    QPoint place = outer.topLeft();
    // The outer frame is moved wholly onto the screen; a frame larger than the screen keeps its
    // left and top edges on it.
    place.setX(qMax(available.left(), qMin(place.x(), available.right() + 1 - outer.width())));
    place.setY(qMax(available.top(), qMin(place.y(), available.bottom() + 1 - outer.height())));
    if (place != outer.topLeft())
        move(place);
}

void TfmMain::WindowShown()
{
    // Runs now that the window system has framed the window.
    KeepOnScreen();
    if (!FSettingsKept)
        Guard([this] { FDialogs->Message(this, SettingsNotKeptText(FUnusableSettingsFolder)); });
    // A failure of the install notice is ignored, and start-up goes on.
    try {
        SendInstallNoticeOnFirstRun(FFirstTimeRun, AppStorage(), MyApp());
    } catch (...) {
    }
}

void TfmMain::closeEvent(QCloseEvent* event)
{
    if (FLoading) {
        // The load runs inside this event; the window closes once it has stopped.
        FCloseAfterLoad = true;
        // The flag CancelLoad sets makes the progress callback stop the reader; LoadFiles then
        // posts the close again.
        CancelLoad();
        event->ignore();
        return;
    }
    // FClosing stays set, so another close event after the first accepted one neither asks nor
    // writes again.
    if (!FClosing) {
        // Asked once per close; a conversion of the checked rows, or none checked, asks nothing.
        const int unconverted = FGridTools->UnconvertedChecked();
        if (unconverted > 0 && !FDialogs->AskCloseUnconverted(this, FGridTools->CloseQuestion(unconverted))) {
            event->ignore();
            return;
        }
        FClosing = true;
        // Under Guard, so a failure to write is shown and the window still closes.
        Guard([this] { WriteSettings(); });
    }
    event->accept();
}

// ---- Loading -------------------------------------------------------------------------------------------

template<typename Command>
void TfmMain::Guard(Command command)
{
    try {
        command();
    } catch (const std::exception& e) {
        // The exception's text, read as UTF-8, follows the general failure message.
        FDialogs->Message(this, MainText(MainKey::ActionFailed) + QStringLiteral("\n\n") + QString::fromUtf8(e.what()));
    } catch (...) {
        FDialogs->Message(this, MainText(MainKey::ActionFailed));
    }
}

void TfmMain::LoadFiles(const QStringList& files, bool clearFirst)
{
    // A load already running ignores another request; each command that starts one checks FLoading
    // too.
    if (FLoading)
        return;
    // Controls are disabled and the progress row shows before any reading starts.
    SetLoading(true);
    Guard([&] {
        // Options are read from the controls once, for every file of this call.
        ReadOptionsFromControls();
        if (clearFirst)
            ClearListView();
        for (const QString& file : files) {
            // Cancel stops before the next file; the file being read stops through
            // LoadingProgress.
            if (FCancelRequested)
                break;
            // The box names each file as it loads, so after the loop it names the last one, which
            // ReloadCurrentFile would reload.
            edFileName->setText(QDir::toNativeSeparators(file));
            FOpenFolder = QFileInfo(file).absolutePath();
            FOpenFileName = QFileInfo(file).fileName();
            LoadStatementFile(file);
            // Lets the window repaint and take Cancel clicks between files.
            QCoreApplication::processEvents();
        }
    });
    // Reached even when a file threw, since Guard caught it.
    SetLoading(false);
    // A close that came in during the load is carried out once this call has returned.
    if (FCloseAfterLoad)
        QTimer::singleShot(0, this, &QWidget::close);
}

void TfmMain::LoadStatementFile(const QString& fileName)
{
    FCurrentFile = fileName;
    laProgress->setText(MainText(MainKey::Loading, {QFileInfo(fileName).fileName()}));
    // The panel explained the last control under the mouse; a new file starts again with the general hint.
    paHelp->SetHint(QString());
    // The table refers to the source lines, which the load replaces.
    FSourceTable->Clear();
    FShownSourceLines.clear();
    try {
        FConversion.LoadStatementFile(fileName);
    } catch (const EConvertError& e) {
        // The message names the file through FCurrentFile, set above.
        ShowMessage(TConversionMessage::LoadFailed, e.Message());
        // What the reader handed over before the error stays loaded; it is shown and filled like the rest.
        FConversion.RefreshAfterLoad();
    }
    // Rows go to the model before the grid tools and the column widths look at them.
    ShowRows();
    // Hands over the rows the last load marked as duplicates.
    FGridTools->AfterLoad(FConversion.LastDuplicates.Marked);
    FitColumns();
    tsPayeeMapping->UpdateEditors();
    paAccountMapping->UpdateAccountMapping(FConversion.Transactions());
    if (FConversion.LastYearFromRun)
        paHelp->ShowMessage(
            MainText(MainKey::YearFromRun, {QFileInfo(fileName).fileName(), QString::number(FConversion.Year())}));
    // The Source page is filled again the next time it is looked at.
    FSourceShown = false;
    ShowSourceLines();
    // The count covers every file loaded so far, not only this one.
    ShowTransactionCount(static_cast<int>(FConversion.Transactions().size()));
}

bool TfmMain::LoadingProgress(int transactionCount)
{
    // Readers report often (per token of a file); the clock is read every 64th time.
    if ((++FProgressCalls & 63) != 0)
        return !FCancelRequested;
    // At most about five updates a second; an invalid timer, as just after SetLoading, updates at
    // once.
    if (!FLastTick.isValid() || FLastTick.elapsed() >= 200) {
        ShowTransactionCount(transactionCount);
        // Repaints the caption and handles Cancel and close clicks while the reader goes on.
        QCoreApplication::processEvents();
        FLastTick.restart();
    }
    // False asks the reader to stop.
    return !FCancelRequested;
}

void TfmMain::ShowTransactionCount(int count)
{
    // Kept so that a new caption text can show the same count.
    FShownCount = count;
    SetTabCaption(pcMain, tsGrid, FTransactionsCaption + QStringLiteral(" (") + QString::number(count) + u')');
    // The count in the user's number format, such as 12,345 in English.
    if (FLoading)
        laProgress->setText(
            MainText(MainKey::LoadingCount, {QFileInfo(FCurrentFile).fileName(), QLocale().toString(count)}));
}

void TfmMain::SetLoading(bool loading)
{
    FLoading = loading;
    // Each start and end of a load clears the cancel request and the progress throttling.
    FCancelRequested = false;
    FProgressCalls = 0;
    FLastTick.invalidate();
    // Whatever clears, reloads, rebuilds or converts the loaded transactions waits until the load has ended.
    for (QWidget* widget :
         std::initializer_list<QWidget*>{edFileName, btReadFile, btSave, cbInputDateFormat, PDFLibrary, edYear,
                                         SwitchPayeeMemo, DuplicatePayeeMemo, tsPayeeMapping, paAccountMapping})
        widget->setEnabled(!loading);
    for (QAction* action : {mnLoad, mnAddFiles, mnSave})
        action->setEnabled(!loading);
    // The grid tools disable their own commands the same way.
    FGridTools->SetLoading(loading);
    paProgress->setVisible(loading);
    btCancelLoad->setEnabled(loading);
    // One override cursor is set per start and restored at the end, so a finished load leaves the
    // normal cursor.
    if (loading)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TfmMain::CancelLoad()
{
    if (!FLoading)
        return;
    // Only sets the flag; the reader sees it at its next progress report.
    FCancelRequested = true;
    // A second press has no effect; SetLoading enables the button again.
    btCancelLoad->setEnabled(false);
}

void TfmMain::ShowMessage(TConversionMessage message, const QString& detail)
{
    QString text;
    // First the text of the message kind; CannotSave uses the translatable text the window keeps.
    switch (message) {
    case TConversionMessage::CannotSave:
        text = FCannotSaveText;
        break;
    case TConversionMessage::LoadFailed:
        text = MainText(MainKey::LoadFailed);
        break;
    case TConversionMessage::NoPdfText:
        text = MainText(MainKey::NoPdfText);
        break;
    case TConversionMessage::NoTransactions:
        text = MainText(MainKey::NoTransactions);
        break;
    case TConversionMessage::Unencodable:
        text = MainText(MainKey::Unencodable);
        break;
    case TConversionMessage::RenameFile:
        text = ConversionMessageText(message);
        break;
    }
    // Then what follows it: the detail in brackets and the file; a given path or else the current
    // file; or the current file with any detail on a line below.
    switch (message) {
    case TConversionMessage::Unencodable:
        text += QStringLiteral(" (") + detail + QStringLiteral(")\n\n") + QDir::toNativeSeparators(FCurrentFile);
        break;
    case TConversionMessage::RenameFile:
    case TConversionMessage::NoPdfText:
    case TConversionMessage::NoTransactions:
        text += QStringLiteral("\n\n") + QDir::toNativeSeparators(detail.isEmpty() ? FCurrentFile : detail);
        break;
    case TConversionMessage::CannotSave:
    case TConversionMessage::LoadFailed:
        text += QStringLiteral("\n\n") + QDir::toNativeSeparators(FCurrentFile);
        if (!detail.isEmpty())
            text += u'\n' + detail;
        break;
    }
    // Everything goes out in one dialog.
    FDialogs->Message(this, text);
}

void TfmMain::ShowSourceLines()
{
    // The views are filled when they are looked at: a large file's lines would slow every load down.
    if (FSourceShown || pcMain->currentWidget() != tsSource)
        return;
    // Set before filling, so each load fills the page at most once.
    FSourceShown = true;
    // Decoded from the file's bytes now that they are looked at; the table refers to them until the next load.
    FShownSourceLines = FConversion.SourceLines();
    meFileSource->setPlainText(FShownSourceLines.join(u'\n'));
    FSourceTable->Show(FShownSourceLines, FConversion.SourcePages());
    // The page column only for a PDF.
    lvSourceTable->setColumnHidden(0, FConversion.SourcePages().empty());
    lvSourceTable->resizeColumnToContents(0);
    lvSourceTable->resizeColumnToContents(1);
}

void TfmMain::ClearListView()
{
    // The model is emptied before the conversion frees the transactions its rows point to.
    FModel->Clear();
    FSourceTable->Clear();
    FShownSourceLines.clear();
    FConversion.ClearTransactions();
    meFileSource->clear();
    FSourceShown = false;
    paAccountMapping->ClearAccountMapping();
    FGridTools->Clear();
    // The caption then shows a count of 0.
    ShowTransactionCount(0);
}

void TfmMain::UpdateTransactionsView()
{
    // Rules being typed are saved first, so the reworked rows use them.
    tsPayeeMapping->CommitEdits();
    ReadOptionsFromControls();
    FConversion.UpdateTransactionsView();
    // A payee option changes the payees the rules are typed against, and the texts the columns fit.
    tsPayeeMapping->UpdateEditors();
    ShowRows();
    FitColumns();
}

void TfmMain::ShowRows()
{
    // Rows already shown keep their place and check mark; an empty grid starts again in load order.
    if (FModel->rowCount() == 0) {
        lvImport->horizontalHeader()->setSortIndicator(TParsedTransactionView::ColRow, Qt::AscendingOrder);
        FSortColumn = TParsedTransactionView::ColRow;
        FSortOrder = Qt::AscendingOrder;
    }
    // Rebuild keeps the rows already shown; new ones follow them, checked.
    FModel->Rebuild(FConversion.Transactions());
}

void TfmMain::RepopulateItems()
{
    ReadOptionsFromControls();
    // The conversion works out its items again with the current options; RefreshAll then repaints
    // every cell without rebuilding rows.
    FConversion.RepopulateItems();
    FModel->RefreshAll();
}

void TfmMain::PopulateColumnHeader()
{
    // The model reads the captions anew; the rows keep their order, checks and selection. A load in progress
    // refills the rows itself when it ends.
    if (FModel->rowCount() > 0 && !FLoading)
        RepopulateItems();
    else
        FModel->RefreshAll();
    // New captions can need other widths.
    FitColumns();
}

void TfmMain::FitColumns()
{
    // The view measures the first rows only, which keeps a large file quick to show; the row of each column's
    // longest text, found in one pass over all rows, widens what the later rows need.
    lvImport->resizeColumnsToContents();
    TTransactionRefs rows;
    rows.reserve(static_cast<size_t>(FModel->rowCount()));
    for (int r = 0; r < FModel->rowCount(); ++r)
        rows.push_back(FModel->Transaction(r));
    const std::vector<int> longest = TParsedTransactionView::LongestTextRows(rows);
    // One more pixel for the grid line between cells.
    const int grid = lvImport->showGrid() ? 1 : 0;
    for (int column = 0; column < FModel->columnCount() && column < static_cast<int>(longest.size()); ++column) {
        if (longest[static_cast<size_t>(column)] < 0)
            continue;
        // Measures only the one cell with the longest text.
        const int width =
            lvImport->sizeHintForIndex(FModel->index(longest[static_cast<size_t>(column)], column)).width() + grid;
        // Only widens, never below the fit above.
        if (width > lvImport->columnWidth(column))
            lvImport->setColumnWidth(column, width);
    }
}

void TfmMain::AdjustYear(int year)
{
    // Reworks the dates of the loaded rows with the new year and shows them again, without reading
    // the file.
    FConversion.AdjustYear(year);
    ShowRows();
}

// ---- Translation ---------------------------------------------------------------------------------------

QString TfmMain::GetTranslateSectionName() const
{
    // The section of the language files the window's keys are read from.
    return QString::fromUtf16(TranslationSection::Main);
}

void TfmMain::Translate(int key, const QString& text)
{
    // Key 0 is what a line with a word for a key gives; the grid's columns without a caption key have it too.
    if (key <= 0 || FGridTools->Translate(key, text))
        return;
    // Only keys with a built-in main text store the new text, so that MainText gives it from now
    // on.
    if (!BuiltInMainText(key).isEmpty())
        SetMainText(key, text);
    // Each control registered its key where it was built.
    for (const auto& set : FKeyedSetters.values(key))
        set(text);
    // Hint texts are kept for the help panel.
    if (THintHelper::TextIds().contains(key))
        THintHelper::SetText(key, text);
}

void TfmMain::PostTranslate()
{
    paAccountMapping->Retranslate();
    tsPayeeMapping->Retranslate();
    THelpPanel::ApplyToolTips(*this);
    // Header captions and widths follow the new texts; the side columns are fitted last, once
    // every caption has changed.
    PopulateColumnHeader();
    FitSideColumns();
}

// ---- Converting ----------------------------------------------------------------------------------------

TTransactionRefs TfmMain::PrepareTransactionList() const
{
    // Taken from every row, also those the filter hides, since Rows() holds them all.
    return FModel->Rows().PrepareTransactionList();
}

void TfmMain::btSaveClick()
{
    if (FLoading)
        return;
    Guard([this] {
        // A rule still being typed counts: a shortcut moves no focus out of its editor.
        tsPayeeMapping->CommitEdits();
        const TTransactionRefs list = PrepareTransactionList();
        // Nothing to write: the message tells an empty grid apart from one with no row checked.
        if (list.empty()) {
            FDialogs->Message(this,
                              MainText(FModel->rowCount() == 0 ? MainKey::NothingLoaded : MainKey::NothingChecked));
            return;
        }
        const QString input = edFileName->text().trimmed();
        // With no remembered save folder, the loaded file's folder is offered.
        if (FSaveFolder.isEmpty() && !input.isEmpty())
            FSaveFolder = QFileInfo(input).absolutePath();
        QString proposed = QStringLiteral("file1.qif");
        if (!input.isEmpty()) {
            const QFileInfo info(input);
            // bank.csv proposes bank.qif, and bank.qif itself proposes bank-new.qif, so the
            // default does not write over the source.
            proposed = info.completeBaseName() + QStringLiteral(".qif");
            if (proposed.compare(info.fileName(), Qt::CaseInsensitive) == 0)
                proposed = info.completeBaseName() + QStringLiteral("-new.qif");
        }
        QString fileName = FDialogs->SaveFileName(this, FSaveDialogTitle, FSaveFolder, proposed, SaveDialogFilter);
        // No name back means nothing is written.
        if (fileName.isEmpty())
            return;
        const QFileInfo chosen(fileName);
        // Any other extension is replaced by .qif in the same folder: out.txt becomes out.qif, and
        // "report" becomes report.qif.
        if (chosen.suffix().compare(QLatin1String("qif"), Qt::CaseInsensitive) != 0) {
            fileName = chosen.dir().filePath(chosen.completeBaseName() + QStringLiteral(".qif"));
            // The dialog asked about the name as typed; the name written to is another one.
            if (QFileInfo::exists(fileName) &&
                !FDialogs->AskYesNo(this, MainText(MainKey::ReplaceFile, {QDir::toNativeSeparators(fileName)})))
                return;
        }
        FSaveFolder = QFileInfo(fileName).absolutePath();
        FSaveFileName = fileName;
        // Only a successful write marks the rows converted and reports in the status bar; the
        // close question counts checked rows without that mark.
        if (SaveQIFFile(fileName, list)) {
            FGridTools->MarkConverted(list);
            statusBar()->showMessage(
                MainText(MainKey::Written, {QLocale().toString(static_cast<qlonglong>(list.size())),
                                            QDir::toNativeSeparators(fileName)}));
            if (ckOpenAfterSave->isChecked())
                OpenOrSay(QUrl::fromLocalFile(fileName));
        }
        // Reached after any write attempt; the early returns above skip it.
        paAccountMapping->MemorizeAccountMapping();
    });
}

bool TfmMain::SaveQIFFile(const QString& fileName, const TTransactionRefs& list)
{
    ReadOptionsFromControls();
    // A CannotSave message then names the file being written.
    FCurrentFile = fileName;
    return FConversion.SaveQIFFile(fileName, list).Ok;
}

// ---- Option handlers -----------------------------------------------------------------------------------

void TfmMain::btReadFileClick()
{
    BrowseFiles(true);
}

void TfmMain::BrowseFiles(bool clearFirst)
{
    if (FLoading)
        return;
    Guard([this, clearFirst] {
        const QString path = edFileName->text().trimmed();
        QString folder = FOpenFolder;
        QString name = FOpenFileName;
        // A typed path gives the starting name; its folder is used only when none is remembered
        // and the folder exists, else the downloads folder.
        if (!path.isEmpty()) {
            const QFileInfo info(path);
            if (folder.isEmpty())
                folder = info.absoluteDir().exists() ? info.absolutePath() : DownloadsFolder();
            name = info.fileName();
        } else if (folder.isEmpty()) {
            folder = DownloadsFolder();
        }
        // Several files can be chosen at once; none chosen loads nothing.
        const QStringList files = FDialogs->OpenFileNames(this, FOpenDialogTitle, folder, name, FOpenDialogFilter);
        if (!files.isEmpty())
            LoadFiles(files, clearFirst);
    });
}

void TfmMain::edFileNameReturn()
{
    const QString path = edFileName->text().trimmed();
    // A path that names no file opens the dialog instead of failing.
    if (!path.isEmpty() && QFileInfo(path).isFile())
        LoadFiles({path}, true);
    else
        btReadFileClick();
}

void TfmMain::ReloadCurrentFile()
{
    const QString path = edFileName->text().trimmed();
    // Loads afresh only when the box names an existing file; otherwise nothing happens.
    if (!path.isEmpty() && QFileInfo(path).isFile())
        LoadFiles({path}, true);
}

void TfmMain::cbInputDateFormatChange()
{
    // Ignored while a load runs; the control is disabled then anyway.
    if (FLoading)
        return;
    FConversion.Options.InputDateFormat = cbInputDateFormat->currentText();
    ReloadCurrentFile();
}

void TfmMain::PDFLibraryChange()
{
    if (FLoading)
        return;
    FConversion.Options.PdfLibrary = qMax(0, PDFLibrary->currentIndex());
    ReloadCurrentFile();
}

void TfmMain::cbTargetChange()
{
    Guard([this] {
        // The box shows what the target writes. The user's own pattern is kept aside while a target with a
        // fixed one shows its own, and comes back with the next target that takes it: a fixed pattern never
        // leaks into another target's file.
        const int target = cbTarget->currentIndex();
        // The user's own pattern is saved only from an enabled box, never a target's fixed one.
        if (edQIFDateFormat->isEnabled())
            FFreeDateFormat = edQIFDateFormat->currentText();
        // Gives the target's fixed pattern, or the user's own one.
        edQIFDateFormat->setCurrentText(TQIFParser::DateFormatForTarget(target, FFreeDateFormat));
        // Editable only when the target has no fixed output pattern.
        edQIFDateFormat->setEnabled(TQIFParser::OutputDateFormatForTarget(target).isEmpty());

        // Likewise the encoding: a target that always writes one shows it, and the user's choice comes back after.
        const QString encoding = TQIFFile::EncodingForTarget(target);
        // As with the pattern, only an enabled box gives the user's own encoding.
        if (QIFOutputEncoding->isEnabled())
            FFreeEncoding = EncodingName();
        if (!encoding.isEmpty()) {
            // A fixed encoding not among the choices is appended after them.
            if (QIFOutputEncoding->findData(encoding) < 0)
                QIFOutputEncoding->addItem(encoding, encoding);
            SetEncoding(encoding);
        } else {
            // Removes from the end every item past the setting's choices, that is, those fixed
            // targets appended: three choices plus one added removes item 3.
            for (int i = QIFOutputEncoding->count() - 1; i >= EncodingChoices(); --i)
                QIFOutputEncoding->removeItem(i);
            // SetEncoding leaves the selection as it is when no item matches.
            SetEncoding(FFreeEncoding);
        }
        QIFOutputEncoding->setEnabled(encoding.isEmpty());
    });
}

void TfmMain::edYearChange(int year)
{
    if (FLoading)
        return;
    // Ignored during a load; otherwise the rows are reworked at once.
    Guard([this, year] { AdjustYear(year); });
}

void TfmMain::ShowDatesChange()
{
    Guard([this] {
        // Only the display changes; no row is rebuilt.
        TParsedTransactionView::SetViewDateFormat(TDateHelper::NormalizeDateFormat(ShowDates->currentText()));
        FModel->RefreshAll();
    });
}

void TfmMain::PayeeMemoOptionClick()
{
    if (FLoading)
        return;
    Guard([this] {
        ReadOptionsFromControls();
        // With nothing loaded, the options just wait in FConversion for the next load.
        if (!FConversion.Transactions().empty())
            UpdateTransactionsView();
    });
}

// ---- The grid ------------------------------------------------------------------------------------------

void TfmMain::lvImportColumnClick(int column)
{
    Guard([this, column] {
        // A column clicked again turns round; another column starts ascending.
        FSortOrder =
            column == FSortColumn && FSortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        FSortColumn = column;
        // The indicator is set here by hand, since the view's own sorting is not turned on.
        lvImport->horizontalHeader()->setSortIndicator(column, FSortOrder);
        FModel->sort(column, FSortOrder);
    });
}

void TfmMain::lvImportItemDblClick(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // A double click reverses the sign of that one row through the model's command, so it joins
    // the undo history like the button.
    Guard([this, &index] {
        const int row = index.row();
        // A selection from the row's first column to its last.
        FModel->ReverseSign(QItemSelection(FModel->index(row, 0), FModel->index(row, FModel->columnCount() - 1)));
    });
}

void TfmMain::lvImportItemSelectionsChanged()
{
    // The panel shows while any row is selected; its room stays when it hides.
    SelectedPanel->setVisible(lvImport->selectionModel() && lvImport->selectionModel()->hasSelection());
}

void TfmMain::SelectedCheckClick(TSelectionCommand command)
{
    // The command acts on the view's current selection.
    Guard([this, command] { FModel->Apply(command, lvImport->selectionModel()->selection()); });
}

bool TfmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lvImport && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only without modifiers, so Shift+Space and the like keep their usual meaning: Space
        // toggles, Delete unchecks.
        if (key->modifiers() == Qt::NoModifier && (key->key() == Qt::Key_Space || key->key() == Qt::Key_Delete)) {
            SelectedCheckClick(key->key() == Qt::Key_Delete ? TSelectionCommand::Uncheck
                                                            : TSelectionCommand::ToggleCheck);
            // Taken here, so the view does not also act on the key.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- Drops and menus -----------------------------------------------------------------------------------

void TfmMain::dragEnterEvent(QDragEnterEvent* event)
{
    // Nothing is accepted while loading; otherwise one existing local file among the dropped items
    // is enough.
    if (FLoading || !event->mimeData()->hasUrls())
        return;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile()) {
            event->acceptProposedAction();
            return;
        }
}

void TfmMain::dropEvent(QDropEvent* event)
{
    QStringList files;
    // Items that are not existing local files are left out without a word.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile())
            files << url.toLocalFile();
    if (files.isEmpty() || FLoading)
        return;
    // The copied list goes into the lambda, since the drop's data is gone once the event returns.
    event->acceptProposedAction();
    // Loaded once the drop has returned, so the file manager is not kept waiting for a long load.
    QTimer::singleShot(0, this, [this, files] { LoadFiles(files, true); });
}

void TfmMain::OpenMappingFolder1Click()
{
    Guard([this] {
        // The folder is made when missing, then opened.
        OpenOrSay(
            QUrl::fromLocalFile(EnsureDataFolder(QStringLiteral("CSV Mappings"), CompanyStorage().StorageFolder())));
    });
}

void TfmMain::mnOnlineHelpClick()
{
    // Opens the manual's address.
    Guard([this] { OpenOrSay(QUrl(MyApp().ManualURL)); });
}

void TfmMain::OpenOrSay(const QUrl& url)
{
    // Without a browser or file manager the user would see nothing happen; the address lets them go on.
    if (!FDialogs->OpenUrl(url))
        FDialogs->Message(this, MainText(MainKey::CannotOpen) + QStringLiteral("\n\n") +
                                    (url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toString()));
}

void TfmMain::mnCheckForUpdatesClick()
{
    Guard([this] {
        // The updater lives for this call only; an offer shows through the dialogs, any other
        // result as a message.
        TSelfUpdater updater;
        updater.SetShowUpdate(
            [this](const TUpdateOffer& offer, TSelfUpdater& self) { return FDialogs->ShowUpdate(this, offer, self); });
        RunUpdateCheck(updater, [this](const QString& text) { FDialogs->Message(this, text); });
    });
}

void TfmMain::mnAboutClick()
{
    // The box is shown through the dialogs object.
    Guard([this] { FDialogs->ShowAbout(this); });
}

// ---- Texts with keys of their own ----------------------------------------------------------------------

void TfmMain::Keyed(int key, std::function<void(const QString&)> set)
{
    // Texts of our own keys start in the current language; the others in the English the control was built with.
    if (const QString text = MainText(key); !text.isEmpty())
        set(text);
    // Kept in a multi-map, so Translate can reach every setter of the key later.
    FKeyedSetters.insert(key, std::move(set));
}

QLabel* TfmMain::KeyedLabel(int key, const char* name, QWidget* buddy)
{
    // Starts without text; the key's text, if there is one, is set at once by Keyed.
    QLabel* label = NamedLabel(QString(), name, buddy);
    Keyed(key, [label](const QString& text) { label->setText(text); });
    return label;
}

QString TfmMain::EncodingName() const
{
    const QString name = QIFOutputEncoding->currentData().toString();
    // Items carry the English name as data; an item without data gives its shown text.
    return name.isEmpty() ? QIFOutputEncoding->currentText() : name;
}

void TfmMain::SetEncoding(const QString& name)
{
    // A stored name is matched without regard to case, as the writer reads it.
    for (int i = 0; i < QIFOutputEncoding->count(); ++i)
        if (QIFOutputEncoding->itemData(i).toString().compare(name, Qt::CaseInsensitive) == 0) {
            // A name that matches no item leaves the selection unchanged.
            QIFOutputEncoding->setCurrentIndex(i);
            return;
        }
}
