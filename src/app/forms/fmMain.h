// Quorble - the main window: load statements, review their transactions, convert them to QIF.
#pragma once

#include "app/Conversion.h"
#include "app/forms/Dialogs.h"
#include "i18n/Translatable.h"

#include <QElapsedTimer>
#include <QMultiHash>
#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class QTableView;
class QUrl;
class QVBoxLayout;
class TAccountMappingPanel;
class TGridTools;
class THelpPanel;
class TLanguageMenuHelper;
class TPayeeMappingPage;
class TSourceTableModel;
class TTransactionModel;
enum class TSelectionCommand;

/// The program's main window. Drives the core's conversion (TConversion): loads the files the user picks
/// or drops, shows their transactions in the review grid, and writes the checked ones as a QIF file with
/// the options of the right column. Settings are read when the window is created and written when it
/// closes. Every command catches what escapes it and shows a message: Qt carries no exception through
/// its event loop. Its texts come from the section "TfmMain" of the current language.
class TfmMain : public QMainWindow, public ITranslatable
{
    Q_OBJECT
public:
    /// Reads the settings; `dialogs` answers every question the window asks (the desktop's dialogs when
    /// null).
    explicit TfmMain(std::unique_ptr<TDialogs> dialogs = {}, QWidget* parent = nullptr);
    ~TfmMain() override;

    /// Loads every argument that names an existing file into the window, in order.
    void LoadFromCommandLine(const QStringList& arguments);
    /// Once the window is on screen, so that neither a message nor a slow network keeps it from appearing:
    /// says when the settings cannot be kept, and sends the installation notice of a first run (waiting at
    /// most its time-out; silent whatever happens).
    void WindowShown();
    /// Brings the shown window, frame included, wholly onto its screen.
    void KeepOnScreen();
    /// The first idle moment: the first-run notice, then the open dialog when no file is loaded.
    void ApplicationEvents1Idle();

    /// Loads `files` one after the other, after clearing the grid when `clearFirst`; nothing while a load
    /// runs. The user may cancel; the window stays responsive.
    void LoadFiles(const QStringList& files, bool clearFirst);
    [[nodiscard]] bool IsLoading() const { return FLoading; }

    /// Refills every row in place: order, checks and selection stay (a mapping rule changed).
    void RepopulateItems();
    /// Refills every row from the raw fields; rows keep their place and check mark.
    void UpdateTransactionsView();
    /// Frees the loaded transactions and empties the grid and the raw view.
    void ClearListView();
    /// Gives every loaded date the year `year` and rebuilds the grid.
    void AdjustYear(int year);
    /// The transactions of the checked rows, in grid order.
    [[nodiscard]] TTransactionRefs PrepareTransactionList() const;
    /// Writes `list` into `fileName` with the options of the controls; false (after a message) on failure.
    bool SaveQIFFile(const QString& fileName, const TTransactionRefs& list);
    /// Writes every setting of the window.
    void WriteSettings();
    /// Makes the grid's columns anew from the current captions; the rows keep their order and checks.
    void PopulateColumnHeader();

    void Translate(int key, const QString& text) override;
    [[nodiscard]] QString GetTranslateSectionName() const override;
    void PostTranslate() override;

    [[nodiscard]] TConversion& Conversion() { return FConversion; }
    [[nodiscard]] TTransactionModel* Model() const { return FModel; }
    [[nodiscard]] TPayeeMappingPage* MappingPage() const { return tsPayeeMapping; }
    [[nodiscard]] TGridTools* GridTools() const { return FGridTools; }
    [[nodiscard]] TAccountMappingPanel* AccountMappingPanel() const { return paAccountMapping; }
    [[nodiscard]] QString ProfilesFolder() const { return FProfilesFolder; }
    [[nodiscard]] bool FirstTimeRun() const { return FFirstTimeRun; }

public Q_SLOTS:
    void btReadFileClick();
    void btSaveClick();
    void CancelLoad();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void BuildMenus();
    QWidget* BuildLeftPanel();
    QWidget* BuildCentre();
    QWidget* BuildRightPanel();
    void ReadSettings();
    void ReadWindowPlacement();
    void ConnectHandlers();

    void LoadStatementFile(const QString& fileName);
    /// The open dialog; the chosen files replace the loaded ones (`clearFirst`) or join them.
    void BrowseFiles(bool clearFirst);
    bool LoadingProgress(int transactionCount);
    void SetLoading(bool loading);
    void ShowTransactionCount(int count);
    /// Hands the loaded transactions to the grid: shown rows keep place and check, new ones follow.
    void ShowRows();
    void ShowSourceLines();
    void ReloadCurrentFile();
    void ReadOptionsFromControls();
    void ShowMessage(TConversionMessage message, const QString& detail);
    void FitSideColumns();
    /// Fits every column of the grid to its widest text over all rows.
    void FitColumns();

    void edFileNameReturn();
    void cbInputDateFormatChange();
    void PDFLibraryChange();
    void cbTargetChange();
    void edYearChange(int year);
    void ShowDatesChange();
    void PayeeMemoOptionClick();
    void lvImportColumnClick(int column);
    void lvImportItemDblClick(const QModelIndex& index);
    void lvImportItemSelectionsChanged();
    void SelectedCheckClick(TSelectionCommand command);
    void OpenMappingFolder1Click();
    void mnOnlineHelpClick();
    /// Opens `url` with the desktop's program for it; says so when there is none.
    void OpenOrSay(const QUrl& url);
    void mnCheckForUpdatesClick();
    void mnAboutClick();

    /// Registers how a control takes the text of `key`: translating is a lookup of these. A key of our own
    /// (33000 on) gives its current text now; the others keep the English the control was built with.
    void Keyed(int key, std::function<void(const QString&)> set);
    QLabel* KeyedLabel(int key, const char* name, QWidget* buddy = nullptr);
    /// The chosen output encoding by its English name (the setting's value), and the other way round.
    [[nodiscard]] QString EncodingName() const;
    void SetEncoding(const QString& name);

    /// Runs one command; whatever escapes it becomes a message instead of ending the program.
    template<typename Command>
    void Guard(Command command);

    std::unique_ptr<TDialogs> FDialogs;
    QMultiHash<int, std::function<void(const QString&)>> FKeyedSetters;
    TConversion FConversion;
    TTransactionModel* FModel = nullptr;
    TGridTools* FGridTools = nullptr;

    bool FLoading = false;
    bool FCancelRequested = false;
    bool FCloseAfterLoad = false;
    bool FFirstTime = false;
    bool FFirstTimeRun = false;
    bool FClosing = false;
    bool FSettingsKept = true;
    QString FUnusableSettingsFolder;
    int FProgressCalls = 0;
    QElapsedTimer FLastTick;
    QString FCurrentFile;
    QString FProfilesFolder;
    QString FOpenFolder;
    QString FOpenFileName;
    QString FSaveFolder;
    QString FSaveFileName;
    int FShownCount = -1;    // the count on the "Transactions" tab; none yet
    QString FFreeDateFormat; // the user's output date pattern while a target shows its fixed one
    QString FFreeEncoding;   // the user's output encoding while a target shows the one it always writes
    int FSortColumn = 0;
    Qt::SortOrder FSortOrder = Qt::AscendingOrder;
    bool FSourceShown = false;
    QStringList FShownSourceLines; // the raw view's lines while it shows them
    // States of controls this window does not show, written back as they were read.
    bool FNoBodyDetection = false;
    int FCreditCardSwitch = 0;
    QString FCurrentProfile;
    // Texts the translator replaces that no control holds.
    QString FTransactionsCaption;
    QString FOpenDialogTitle;
    QString FSaveDialogTitle;
    QString FOpenDialogFilter;
    QString FCannotSaveText;

    // Top bar
    QLineEdit* edFileName = nullptr;
    QPushButton* btReadFile = nullptr;
    // Left column
    QScrollArea* paLeftContainer = nullptr;
    QComboBox* cbInputDateFormat = nullptr;
    QSpinBox* edYear = nullptr;
    QComboBox* PDFLibrary = nullptr;
    QCheckBox* SwitchPayeeMemo = nullptr;
    THelpPanel* paHelp = nullptr;
    // Centre
    QTabWidget* pcMain = nullptr;
    QWidget* tsGrid = nullptr;
    QTableView* lvImport = nullptr;
    QWidget* SelectedPanel = nullptr;
    QPushButton* SelectedCheck = nullptr;
    QPushButton* SelectedUncheck = nullptr;
    QPushButton* SelectedChangeSign = nullptr;
    QComboBox* ShowDates = nullptr;
    QPushButton* btSave = nullptr;
    QWidget* tsSource = nullptr;
    QTabWidget* pcSource = nullptr;
    QPlainTextEdit* meFileSource = nullptr;
    QTableView* lvSourceTable = nullptr;
    TSourceTableModel* FSourceTable = nullptr;
    TPayeeMappingPage* tsPayeeMapping = nullptr;
    // Right column
    QWidget* paOutputContainer = nullptr;
    QScrollArea* paOutputBox = nullptr;
    QComboBox* cbTarget = nullptr;
    QCheckBox* ckMarkAllCleared = nullptr;
    QComboBox* QIFOutputEncoding = nullptr;
    QRadioButton* rbQIFOutDot = nullptr;
    QRadioButton* rbQIFOutComma = nullptr;
    QSpinBox* edQIFDecimalAmounts = nullptr;
    QSpinBox* edQIFDecimalShares = nullptr;
    QComboBox* edQIFDateFormat = nullptr;
    QCheckBox* DuplicatePayeeMemo = nullptr;
    QCheckBox* ckOpenAfterSave = nullptr;
    TAccountMappingPanel* paAccountMapping = nullptr;
    // Load progress
    QWidget* paProgress = nullptr;
    QLabel* laProgress = nullptr;
    QProgressBar* pbLoading = nullptr;
    QPushButton* btCancelLoad = nullptr;
    // Menus
    QMenu* mnFile = nullptr;
    QMenu* mnEdit = nullptr;
    QMenu* mnHelp = nullptr;
    QAction* mnLoad = nullptr;
    QAction* mnAddFiles = nullptr;
    QAction* mnSave = nullptr;
    QAction* OpenMappingFolder1 = nullptr;
    QAction* mnExit = nullptr;
    QAction* mnOnlineHelp = nullptr;
    QAction* mnCheckForUpdates = nullptr;
    QAction* mnAbout = nullptr;
    QMenu* mnLanguage = nullptr;
    QAction* mnAddEditTranslation = nullptr;
    QAction* Submitselectedtranslation1 = nullptr;
    TLanguageMenuHelper* FLanguageMenu = nullptr;
};
