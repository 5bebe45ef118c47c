// Quorble - the real main window driven through its widgets, with scripted dialogs.
#include "app/CommandLine.h"
#include "app/CommandOptions.h"
#include "app/ConvertSettings.h"
#include "base/MyApp.h"
#include "app/ParsedTransactionView.h"
#include "base/Storage.h"
#include "app/forms/AccountMappingPanel.h"
#include "app/forms/ElidingControls.h"
#include "app/forms/KeyValueEditor.h"
#include "app/forms/PayeeMappingPage.h"
#include "app/forms/TransactionModel.h"
#include "app/forms/WindowEntry.h"
#include "app/forms/fmAbout.h"
#include "app/forms/fmMain.h"
#include "i18n/TranslationKeys.h"
#include "model/ParsedAccount.h"
#include "pdf/engines/PdfEngines.h"
#include "recognition/Amounts.h"
#include "recognition/DateHelper.h"
#include "update/ArchiveCheck.h"
#include "update/InstallNotice.h"

#include "KeyValueEditing.h"
#include "PdfFixture.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"
#include "UpdateFixture.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QNetworkProxy>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <utility>

using namespace Qt::Literals::StringLiterals;
using View = TParsedTransactionView;

namespace {

QString Example(const QString& name)
{
    return QStringLiteral(QUORBLE_EXAMPLES_DIR "/") + name;
}

// Points the addresses of the next window (MyApp) to `base`.
void UseServer(const QString& base)
{
    qputenv("QUORBLE_SERVER", base.toUtf8());
}

QByteArray Register(int count)
{
    QByteArray text = "!Type:Bank\r\n";
    for (int i = 0; i < count; ++i)
        text += "D01/02/2024\r\nT-" + QByteArray::number(i + 1) + ".00\r\nPShop " + QByteArray::number(i % 500) +
                "\r\n^\r\n";
    return text;
}

} // namespace

class TestfmMain : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> FConfig;
    std::unique_ptr<TfmMain> FWindow;
    TScriptedDialogs* FDialogs = nullptr;

    /// A fresh window on the current settings folder, shown, with what the program does once it shows (the
    /// installation notice of a first run). `overrides` as --set gives them.
    TfmMain& NewWindow(const std::vector<std::pair<QString, QString>>& overrides = {})
    {
        FWindow.reset();
        ResetStorages();
        ResetMyApp();
        for (const auto& [key, value] : overrides)
            AppStorage().SetOverride(key, value);
        auto dialogs = std::make_unique<TScriptedDialogs>();
        FDialogs = dialogs.get();
        FWindow = std::make_unique<TfmMain>(std::move(dialogs));
        FWindow->show();
        [&] { QVERIFY(QTest::qWaitForWindowExposed(FWindow.get())); }();
        FWindow->WindowShown();
        return *FWindow;
    }

    template<typename T>
    T* Find(const char* name) const
    {
        T* child = FWindow->findChild<T*>(QString::fromLatin1(name));
        if (!child)
            qWarning("no control %s", name);
        return child;
    }

    QTableView* Grid() const { return Find<QTableView>("lvImport"); }
    TTransactionModel* Model() const { return FWindow->Model(); }
    QString Cell(int row, int column) const { return Model()->index(row, column).data().toString(); }
    bool Checked(int row) const { return Model()->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked; }

    /// Loads files through the open dialog, as a click on "Browse" does.
    void Browse(const QStringList& files)
    {
        FDialogs->OpenAnswers << files;
        QTest::mouseClick(Find<QPushButton>("btReadFile"), Qt::LeftButton);
    }

    void ClickHeader(int column)
    {
        QHeaderView* header = Grid()->horizontalHeader();
        Grid()->scrollTo(Model()->index(0, column));
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    void ClickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QModelIndex index = Model()->index(row, View::ColMemo);
        Grid()->scrollTo(index);
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, modifiers, Grid()->visualRect(index).center());
    }

    QString Settings() const
    {
        return QString::fromUtf8(TestSupport::ReadBytes(FConfig->filePath(u"Varnholt/Quorble.ini"_s)));
    }

private Q_SLOTS:
    void init()
    {
        FConfig = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", FConfig->path().toLocal8Bit());
        TDateHelper::SetTodayForTests(QDate(2024, 6, 15));
        TDateHelper::Initialize();
        SetDefaultYear(2024);
        SetSystemDecimalSeparatorForTests(QChar(u'.'));
        View::ResetForTests();
    }
    void initTestCase()
    {
        RegisterPdfEngines();
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    }
    void cleanup()
    {
        FWindow.reset();
        // The closed loopback port of the test run (see CMakeLists.txt): nothing leaves the machine.
        UseServer(u"http://127.0.0.1:9"_s);
        TestSupport::ResetCoreState();
        TDateHelper::SetTodayForTests(QDate());
        SetSystemDecimalSeparatorForTests(QChar());
        View::ResetForTests();
    }

    void controlsHaveTheirNames()
    {
        NewWindow();
        for (const char* name : {"edFileName",
                                 "btReadFile",
                                 "cbInputDateFormat",
                                 "edYear",
                                 "PDFLibrary",
                                 "SwitchPayeeMemo",
                                 "paHelp",
                                 "laHelpHint",
                                 "pcMain",
                                 "tsGrid",
                                 "lvImport",
                                 "SelectedPanel",
                                 "SelectedCheck",
                                 "SelectedUncheck",
                                 "SelectedChangeSign",
                                 "ShowDates",
                                 "btSave",
                                 "tsSource",
                                 "pcSource",
                                 "meFileSource",
                                 "tsPayeeMapping",
                                 "paOutputBox",
                                 "cbTarget",
                                 "ckMarkAllCleared",
                                 "QIFOutputEncoding",
                                 "rbQIFOutDot",
                                 "rbQIFOutComma",
                                 "edQIFDecimalAmounts",
                                 "edQIFDecimalShares",
                                 "edQIFDateFormat",
                                 "DuplicatePayeeMemo",
                                 "ckOpenAfterSave",
                                 "paAccountMapping"})
            QVERIFY2(FWindow->findChild<QWidget*>(QString::fromLatin1(name)), name);
        QCOMPARE(Find<QComboBox>("PDFLibrary")->itemText(0), u"MuPDF"_s);
        QCOMPARE(Find<QComboBox>("PDFLibrary")->itemText(1), u"Poppler"_s);
        QCOMPARE(Find<QComboBox>("cbTarget")->count(), 17);
        QCOMPARE(Find<QLineEdit>("edFileName")->placeholderText(), u"Type a file name here or browse and load..."_s);
        QVERIFY(Find<QLineEdit>("edFileName")->font().italic());
        QCOMPARE(Find<QSpinBox>("edYear")->value(), 2024);
        QCOMPARE(Find<QSpinBox>("edYear")->maximum(), 2124);
        QCOMPARE(Model()->columnCount(), 39);
        QVERIFY(FWindow->windowTitle().startsWith(u"Quorble ("_s));
    }

    // Two files picked together: rows numbered across both in load order, every row checked.
    void loadTwoFiles()
    {
        NewWindow();
        QAbstractItemModelTester tester(Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        Browse({Example(u"checking.ofx"_s), Example(u"card.qfx"_s)});
        QCOMPARE(FDialogs->LastOpenTitle, u"Select transaction files"_s);
        QVERIFY(FDialogs->LastOpenFilter.contains(u"*.QMTF"_s));
        QCOMPARE(Model()->rowCount(), 13);
        for (int row = 0; row < 13; ++row) {
            QCOMPARE(Cell(row, View::ColRow), QString::number(row + 1));
            QVERIFY(Checked(row));
        }
        QCOMPARE(Cell(0, View::ColName), u"ORCHARD LANE SCHOOLS PAYROLL"_s);
        QCOMPARE(Find<QLineEdit>("edFileName")->text(), QDir::toNativeSeparators(Example(u"card.qfx"_s)));
        QCOMPARE(Find<QTabWidget>("pcMain")->tabText(0), u"Transactions (13)"_s);
        QVERIFY(FDialogs->Messages.isEmpty());

        // Browsing again and cancelling keeps what is loaded.
        QTest::mouseClick(Find<QPushButton>("btReadFile"), Qt::LeftButton);
        QCOMPARE(Model()->rowCount(), 13);
        QCOMPARE(FDialogs->LastOpenFolder, QFileInfo(Example(u"card.qfx"_s)).absolutePath());

        // The raw view shows the last text file once it is looked at.
        Find<QTabWidget>("pcMain")->setCurrentIndex(1);
        Find<QTabWidget>("pcSource")->setCurrentIndex(1);
        QVERIFY(FWindow->findChild<QPlainTextEdit*>(u"meFileSource"_s)->toPlainText().contains(u"<STMTTRN>"_s));
        // The table view: one numbered row per line of the file; no page column for a text file.
        const auto* table = Find<QTableView>("lvSourceTable");
        QCOMPARE(table->model()->rowCount(),
                 TestSupport::ReadBytes(Example(u"card.qfx"_s)).count('\n') +
                     (TestSupport::ReadBytes(Example(u"card.qfx"_s)).endsWith('\n') ? 0 : 1));
        QVERIFY(table->isColumnHidden(0));
        QCOMPARE(table->model()->index(0, 1).data().toInt(), 1);
    }

    // Header clicks: ascending first, then descending; text columns by text. An option click refills the rows and
    // keeps the user's review: each row's place and check mark.
    void sortByAmount()
    {
        NewWindow();
        QAbstractItemModelTester tester(Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        Browse({Example(u"checking.ofx"_s)});
        const int rows = Model()->rowCount();
        Model()->setData(Model()->index(3, 0), Qt::Unchecked, Qt::CheckStateRole);
        const QString uncheckedRow = Cell(3, View::ColRow);

        ClickHeader(View::ColAmount);
        ClickHeader(View::ColAmount);
        QCOMPARE(Grid()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        for (int row = 1; row < rows; ++row)
            QVERIFY(StrToAmount(Cell(row - 1, View::ColAmount)) >= StrToAmount(Cell(row, View::ColAmount)));
        QCOMPARE(Cell(0, View::ColAmount), u"2,150.00"_s);
        QCOMPARE(Cell(rows - 1, View::ColAmount), u"-1,200.00"_s);
        // Check marks travel with their rows.
        for (int row = 0; row < rows; ++row)
            QCOMPARE(Checked(row), Cell(row, View::ColRow) != uncheckedRow);

        ClickHeader(View::ColMemo);
        for (int row = 1; row < rows; ++row)
            QVERIFY(Cell(row - 1, View::ColMemo).compare(Cell(row, View::ColMemo), Qt::CaseInsensitive) <= 0);

        QStringList order;
        for (int row = 0; row < rows; ++row)
            order << Cell(row, View::ColRow);
        QTest::mouseClick(Find<QCheckBox>("SwitchPayeeMemo"), Qt::LeftButton);
        for (int row = 0; row < rows; ++row) {
            QCOMPARE(Cell(row, View::ColRow), order[row]);
            QCOMPARE(Checked(row), Cell(row, View::ColRow) != uncheckedRow);
        }
        QCOMPARE(Grid()->horizontalHeader()->sortIndicatorSection(), int(View::ColMemo));
        for (int row = 0; row < rows; ++row)
            if (Cell(row, View::ColRow) == u"1"_s)
                QCOMPARE(Cell(row, View::ColName), u"DIRECT DEPOSIT"_s);
        QCOMPARE(Model()->Rows().CheckedCount(), rows - 1);

        // The year box and a further file keep the review too; the new file's rows follow, checked.
        auto* year = Find<QSpinBox>("edYear");
        year->setValue(2015);
        for (int row = 0; row < rows; ++row)
            QCOMPARE(Cell(row, View::ColRow), order[row]);
        FWindow->LoadFiles({Example(u"card.qfx"_s)}, false);
        QCOMPARE(Model()->rowCount(), rows + 5);
        for (int row = 0; row < rows; ++row)
            QCOMPARE(Checked(row), Cell(row, View::ColRow) != uncheckedRow);
        for (int row = rows; row < rows + 5; ++row) {
            QCOMPARE(Cell(row, View::ColRow), QString::number(row + 1));
            QVERIFY(Checked(row));
        }
    }

    // "Change + / -" reverses exactly the selected rows; a double click reverses one row, twice restores it.
    void changeSign()
    {
        NewWindow();
        Browse({Example(u"checking.ofx"_s)});
        QVERIFY(!Find<QWidget>("SelectedPanel")->isVisible());
        ClickRow(0);
        ClickRow(2, Qt::ControlModifier);
        ClickRow(4, Qt::ControlModifier);
        QVERIFY(Find<QWidget>("SelectedPanel")->isVisible());
        QStringList deposits;
        QStringList withdrawals;
        for (int row = 0; row < Model()->rowCount(); ++row) {
            deposits << Cell(row, View::ColDeposit);
            withdrawals << Cell(row, View::ColWithdrawal);
        }
        QTest::mouseClick(Find<QPushButton>("SelectedChangeSign"), Qt::LeftButton);
        for (int row = 0; row < Model()->rowCount(); ++row) {
            const bool reversed = row == 0 || row == 2 || row == 4;
            QCOMPARE(Cell(row, View::ColDeposit), reversed ? withdrawals[row] : deposits[row]);
            QCOMPARE(Cell(row, View::ColWithdrawal), reversed ? deposits[row] : withdrawals[row]);
        }

        const QModelIndex amount = Model()->index(5, View::ColAmount);
        const QString before = amount.data().toString();
        const auto doubleClick = [this, &amount] {
            // A real double click: a click, then the second press that the system reports as a double click.
            const QPoint at = Grid()->visualRect(amount).center();
            QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        };
        doubleClick();
        QCOMPARE(StrToAmount(amount.data().toString()), -StrToAmount(before));
        doubleClick();
        QCOMPARE(amount.data().toString(), before);

        // Signs live in the transactions and check marks in the rows: a rebuild keeps both.
        ClickRow(1);
        QTest::mouseClick(Find<QPushButton>("SelectedUncheck"), Qt::LeftButton);
        QVERIFY(!Checked(1));
        QTest::mouseClick(Find<QCheckBox>("DuplicatePayeeMemo"), Qt::LeftButton);
        QVERIFY(!Checked(1));
        QCOMPARE(Cell(0, View::ColWithdrawal), deposits[0]);
    }

    // Delete unchecks the selection, Space toggles it; Ctrl+O opens the dialog.
    void keyboard()
    {
        NewWindow();
        Browse({Example(u"checking.ofx"_s)});
        ClickRow(1);
        ClickRow(3, Qt::ShiftModifier);
        QTest::keyClick(Grid(), Qt::Key_Delete);
        QCOMPARE(Model()->Rows().CheckedCount(), Model()->rowCount() - 3);
        QVERIFY(!Checked(1) && !Checked(2) && !Checked(3));
        QTest::keyClick(Grid(), Qt::Key_Space);
        QCOMPARE(Model()->Rows().CheckedCount(), Model()->rowCount());
        QTest::keyClick(Grid(), Qt::Key_Space);
        QCOMPARE(Model()->Rows().CheckedCount(), Model()->rowCount() - 3);
        // Converting takes the checked rows in grid order.
        QCOMPARE(FWindow->PrepareTransactionList().size(), size_t(Model()->rowCount() - 3));

        const int opened = FDialogs->OpenCalls;
        FWindow->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
        QTest::keyClick(FWindow.get(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(FDialogs->OpenCalls, opened + 1);
    }

    void showDatesAndYear()
    {
        NewWindow();
        Browse({Example(u"checking.ofx"_s)});
        QCOMPARE(Cell(0, View::ColDate), u"03/01/2024"_s);
        ClickHeader(View::ColAmount);
        const QString firstMemo = Cell(0, View::ColMemo);
        Find<QComboBox>("ShowDates")->setCurrentText(u"DD.MM.YYYY"_s);
        QCOMPARE(Cell(0, View::ColMemo), firstMemo);
        for (int row = 0; row < Model()->rowCount(); ++row)
            QVERIFY(Cell(row, View::ColDate).contains(u".2024"_s));

        QStringList order;
        for (int row = 0; row < Model()->rowCount(); ++row)
            order << Cell(row, View::ColRow);
        auto* year = Find<QSpinBox>("edYear");
        year->selectAll();
        QTest::keyClicks(year, u"2015"_s);
        QCOMPARE(year->value(), 2015);
        // Every date gets the year; the rows stay where the sort put them.
        for (int row = 0; row < Model()->rowCount(); ++row) {
            QVERIFY2(Cell(row, View::ColDate).endsWith(u".2015"_s), qPrintable(Cell(row, View::ColDate)));
            QCOMPARE(Cell(row, View::ColRow), order[row]);
        }
        QCOMPARE(DefaultYear(), 2015);
    }

    // A target with a fixed pattern shows it; the next target that takes the user's pattern gets the user's back,
    // never the fixed one. YNAB, which reads four-digit years only and always UTF-8, shows what it gets.
    void targetDateFormat()
    {
        QTemporaryDir out;
        NewWindow();
        auto* target = Find<QComboBox>("cbTarget");
        auto* dates = Find<QComboBox>("edQIFDateFormat");
        auto* encoding = Find<QComboBox>("QIFOutputEncoding");
        target->setCurrentText(u"MS Money or other"_s);
        QVERIFY(dates->isEnabled());
        dates->setCurrentText(u"YYYY-MM-DD"_s);
        target->setCurrentText(u"Reckon"_s);
        QCOMPARE(dates->currentText(), u"DD/MM/YYYY"_s);
        QVERIFY(!dates->isEnabled());
        target->setCurrentText(u"YNAB"_s);
        QCOMPARE(dates->currentText(), u"YYYY-MM-DD"_s);
        QVERIFY(dates->isEnabled());
        QCOMPARE(encoding->currentText(), u"UTF-8"_s);
        QVERIFY(!encoding->isEnabled());

        // Quicken 4 writes two-digit years; YNAB after it does not.
        target->setCurrentText(u"Quicken 4"_s);
        QCOMPARE(dates->currentText(), u"MM/DD/YY"_s);
        QCOMPARE(encoding->currentText(), u"Western"_s);
        QVERIFY(encoding->isEnabled());
        target->setCurrentText(u"YNAB"_s);
        QCOMPARE(dates->currentText(), u"YYYY-MM-DD"_s);
        Browse({Example(u"checking.ofx"_s)});
        FDialogs->SaveAnswers << out.filePath(u"ynab.qif"_s);
        QTest::mouseClick(Find<QPushButton>("btSave"), Qt::LeftButton);
        QVERIFY(TestSupport::ReadBytes(out.filePath(u"ynab.qif"_s)).contains("\r\nD2024-03-01\r\n"));

        // A two-digit pattern typed for YNAB is written with four digits, and kept for the next target.
        dates->setCurrentText(u"MM/DD/YY"_s);
        FDialogs->SaveAnswers << out.filePath(u"short.qif"_s);
        QTest::mouseClick(Find<QPushButton>("btSave"), Qt::LeftButton);
        QVERIFY(TestSupport::ReadBytes(out.filePath(u"short.qif"_s)).contains("\r\nD03/01/2024\r\n"));
        target->setCurrentText(u"Quicken 4"_s);
        FWindow->close();
        QVERIFY(Settings().contains(u"DateFormat=MM/DD/YY\n"_s) || Settings().contains(u"DateFormat=MM/DD/YY\r\n"_s));
        QVERIFY(Settings().contains(u"qifoutputencoding=Western"_s));
    }

    // Commands that did nothing visible say what happened.
    void silentCommandsSaySo()
    {
        QTemporaryDir out;
        NewWindow();
        QTest::mouseClick(Find<QPushButton>("btSave"), Qt::LeftButton);
        QCOMPARE(FDialogs->Messages, QStringList{u"There is nothing to convert yet. Load a statement file first."_s});
        QCOMPARE(FDialogs->SaveCalls, 0);

        Browse({Example(u"checking.ofx"_s)});
        Grid()->selectAll();
        QTest::mouseClick(Find<QPushButton>("SelectedUncheck"), Qt::LeftButton);
        QTest::mouseClick(Find<QPushButton>("btSave"), Qt::LeftButton);
        QCOMPARE(FDialogs->Messages.last(), u"No transaction is checked. Tick the rows you want to convert."_s);
        QCOMPARE(FDialogs->SaveCalls, 0);

        QTest::mouseClick(Find<QPushButton>("SelectedCheck"), Qt::LeftButton);
        FDialogs->SaveAnswers << out.filePath(u"all.qif"_s);
        QTest::mouseClick(Find<QPushButton>("btSave"), Qt::LeftButton);
        QCOMPARE(FWindow->statusBar()->currentMessage(),
                 u"8 transactions written to "_s + QDir::toNativeSeparators(out.filePath(u"all.qif"_s)));

        // No browser: the address is shown instead.
        FDialogs->OpenSucceeds = false;
        FWindow->findChild<QAction*>(u"mnOnlineHelp"_s)->trigger();
        QVERIFY(FDialogs->Messages.last().startsWith(u"No program could be found to open this:"_s));
        QVERIFY(FDialogs->Messages.last().contains(MyApp().ManualURL));

        // A file named on the command line that does not exist.
        const int before = FDialogs->Messages.size();
        FWindow->LoadFromCommandLine({out.filePath(u"gone.ofx"_s), Example(u"card.qfx"_s)});
        QCOMPARE(FDialogs->Messages.size(), before + 1);
        QVERIFY(FDialogs->Messages.last().startsWith(u"This file does not exist:"_s));
        QVERIFY(FDialogs->Messages.last().contains(QDir::toNativeSeparators(out.filePath(u"gone.ofx"_s))));
        QCOMPARE(Model()->rowCount(), 8 + 5);
    }

    // The window never asks for more than the screen: not at its first place (a size or place from a larger
    // screen is brought in), not when rows are selected. Row numbers of any length fit their column.
    void windowFitsTheScreen()
    {
        NewWindow({{u"formwidth"_s, u"3000"_s},
                   {u"formheight"_s, u"2000"_s},
                   {u"formleft"_s, u"-90"_s},
                   {u"formtop"_s, u"0"_s}});
        const QRect screen = FWindow->screen()->availableGeometry();
        const QRect frame = FWindow->frameGeometry();
        QVERIFY2(screen.contains(frame),
                 qPrintable(u"%1,%2 %3x%4"_s.arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
        QVERIFY(FWindow->minimumSizeHint().width() <= screen.width());

        const QString file = FConfig->filePath(u"long.qif"_s);
        QVERIFY(TestSupport::WriteBytes(file, Register(1200)));
        Browse({file});
        QCOMPARE(Model()->rowCount(), 1200);
        Grid()->selectAll();
        QApplication::processEvents();
        QVERIFY(Find<QWidget>("SelectedPanel")->isVisible());
        QVERIFY(FWindow->minimumSizeHint().width() <= screen.width());
        QVERIFY(FWindow->width() <= screen.width());
        // The widths fitted to the first rows would cut "1200".
        const QModelIndex last = Model()->index(1199, View::ColRow);
        QCOMPARE(last.data().toString(), u"1200"_s);
        QVERIFY(Grid()->columnWidth(View::ColRow) >= Grid()->sizeHintForIndex(last).width());
    }

    // Every column fits its widest value over all rows, not only over the first ones the view measures: a late
    // row holds the longest payee, memo and amounts.
    void columnsFitTheirWidestValue_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::newRow("row number") << int(View::ColRow) << 1499;
        QTest::newRow("amount") << int(View::ColAmount) << 1400;
        QTest::newRow("withdrawal") << int(View::ColWithdrawal) << 1400;
        QTest::newRow("deposit") << int(View::ColDeposit) << 1401;
        QTest::newRow("payee") << int(View::ColName) << 1300;
        QTest::newRow("memo") << int(View::ColMemo) << 1300;
    }
    void columnsFitTheirWidestValue()
    {
        QFETCH(int, column);
        QFETCH(int, row);
        QByteArray text = "!Type:Bank\r\n";
        for (int i = 0; i < 1500; ++i) {
            const QByteArray amount = i == 1400 ? "-1234567.89" : i == 1401 ? "7654321.00" : "-12.50";
            const QByteArray payee = i == 1300 ? "Wide Meadow Garden Centre And Nursery Of Fairview" : "Shop";
            text += "D01/02/2024\r\nT" + amount + "\r\nP" + payee + "\r\nM" +
                    (i == 1300 ? "Monthly instalment of the greenhouse order" : "") + "\r\n^\r\n";
        }
        const QString file = FConfig->filePath(u"late.qif"_s);
        QVERIFY(TestSupport::WriteBytes(file, text));
        NewWindow();
        Browse({file});
        QCOMPARE(Model()->rowCount(), 1500);
        const QModelIndex widest = Model()->index(row, column);
        QVERIFY2(Grid()->columnWidth(column) >= Grid()->sizeHintForIndex(widest).width(),
                 qPrintable(widest.data().toString()));
        // The first rows alone would give a narrower column.
        QVERIFY(Grid()->sizeHintForIndex(widest).width() > Grid()->sizeHintForIndex(Model()->index(1, column)).width());
    }

    // Captions too long for a narrow window are shortened instead of widening it: group titles, radio buttons
    // and the centre's tabs; the help hook shows each whole.
    void longCaptionsElide()
    {
        NewWindow();
        const QString title = u"Programme de destination du fichier de sortie QIF:"_s;
        const QString comma = u"Virgule décimale comme dans les pays francophones"_s;
        const QString page = u"Correspondance des bénéficiaires, des catégories et des comptes"_s;
        FWindow->Translate(MainKey::Target, title);
        FWindow->Translate(MainKey::Comma, comma);
        FWindow->Translate(MainKey::TabPayeeMapping, page);
        FWindow->PostTranslate();
        FWindow->resize(800, 560);
        QApplication::processEvents();
        QVERIFY(FWindow->minimumSizeHint().width() <= 800);
        QVERIFY(FWindow->width() <= 800);

        auto* target = Find<TElidingGroupBox>("paTarget");
        QVERIFY(target->IsElided());
        QCOMPARE(ElidedFullText(target), title);
        auto* radio = Find<TElidingRadioButton>("rbQIFOutComma");
        QVERIFY(radio->IsElided());
        QCOMPARE(ElidedFullText(radio), comma);
        QVERIFY(ElidedFullText(Find<TElidingGroupBox>("grQIFOutDecimals")).isEmpty());

        QTabBar* tabs = Find<QTabWidget>("pcMain")->tabBar();
        QCOMPARE(tabs->tabText(2), page);
        QCOMPARE(ElidedFullText(tabs, tabs->tabRect(2).center()), page);
        QVERIFY(ElidedFullText(tabs, QPoint(-5, -5)).isEmpty());
    }

    // The raw view shows a PDF's text as the engine read it, page by page.
    void pdfSource()
    {
        NewWindow();
        const QString pdf = FConfig->filePath(u"two pages.pdf"_s);
        PdfFixture::TFixturePage first;
        first.Texts.push_back({72, 700, 10, u"Northwind Savings"_s, 0});
        first.Texts.push_back({300, 700, 10, u"Statement"_s, 0});
        PdfFixture::TFixturePage second;
        second.Texts.push_back({72, 700, 10, u"Closing balance"_s, 0});
        QVERIFY(TestSupport::WriteBytes(pdf, PdfFixture::Make({first, second})));
        Browse({pdf});
        Find<QTabWidget>("pcMain")->setCurrentIndex(1);
        Find<QTabWidget>("pcSource")->setCurrentIndex(1);
        const QStringList lines = Find<QPlainTextEdit>("meFileSource")->toPlainText().split(u'\n');
        QCOMPARE(lines.value(0), u"--- Page 1 ---"_s);
        QCOMPARE(lines.value(1), u"Northwind Savings Statement"_s);
        QVERIFY(lines.contains(u"--- Page 2 ---"_s));
        QCOMPARE(lines.last(), u"Closing balance"_s);

        // The table view numbers the lines within their pages.
        const auto* table = Find<QTableView>("lvSourceTable");
        const QAbstractItemModel* source = table->model();
        QCOMPARE(source->rowCount(), 2);
        QVERIFY(!table->isColumnHidden(0));
        QCOMPARE(source->index(1, 0).data().toInt(), 2);
        QCOMPARE(source->index(1, 1).data().toInt(), 1);
        QCOMPARE(source->index(1, 2).data().toString(), u"Closing balance"_s);
        QCOMPARE(source->headerData(0, Qt::Horizontal).toString(), u"Page"_s);
    }

    // Each account box says what the statement's own balances prove: a check mark and the sum as printed, or in
    // red how far the rows miss the printed closing balance, with the row the running balance disputes marked.
    // Unchecking rows leaves the proof alone: it is about what the file says. A file that prints no period says
    // in the help panel which year its dates took.
    void balanceProofShown()
    {
        NewWindow();
        const auto statement = [](const QString& number, const QString& period, const QString& secondBalance,
                                  const QString& closing) {
            PdfFixture::TFixturePage page;
            page.Texts.push_back({40, 750, 14, u"FICTIONAL SAVINGS BANK"_s});
            page.Texts.push_back({40, 730, 9, u"Account Number: "_s + number});
            if (!period.isEmpty())
                page.Texts.push_back({40, 716, 9, period});
            page.Texts.push_back({40, 700, 9, u"Beginning Balance"_s});
            page.Texts.push_back({200, 700, 9, u"1,000.00"_s});
            page.Texts.push_back({40, 688, 9, u"Ending Balance"_s});
            page.Texts.push_back({200, 688, 9, closing});
            page.Texts.push_back({40, 660, 9, u"Date"_s});
            page.Texts.push_back({100, 660, 9, u"Description"_s});
            page.Texts.push_back({400, 660, 9, u"Amount"_s});
            page.Texts.push_back({500, 660, 9, u"Balance"_s});
            page.Texts.push_back({40, 644, 9, u"03/03"_s});
            page.Texts.push_back({100, 644, 9, u"GROCERY MARKET"_s});
            page.Texts.push_back({400, 644, 9, u"-45.20"_s});
            page.Texts.push_back({500, 644, 9, u"954.80"_s});
            page.Texts.push_back({40, 630, 9, u"03/05"_s});
            page.Texts.push_back({100, 630, 9, u"PAYROLL ACME CORP"_s});
            page.Texts.push_back({400, 630, 9, u"1,500.00"_s});
            page.Texts.push_back({500, 630, 9, secondBalance});
            return PdfFixture::Make({page});
        };
        const QString proven = FConfig->filePath(u"proven.pdf"_s);
        const QString short12 = FConfig->filePath(u"short.pdf"_s);
        QVERIFY(TestSupport::WriteBytes(proven,
                                        statement(u"1111-2222"_s, u"Statement period from 03/01/2024 to 03/31/2024"_s,
                                                  u"2,454.80"_s, u"2,454.80"_s)));
        QVERIFY(TestSupport::WriteBytes(short12, statement(u"3333-4444"_s, QString(), u"2,466.80"_s, u"2,466.80"_s)));
        Browse({proven, short12});

        const QLocale locale;
        const auto money = [&locale](double v) { return locale.toString(v, 'f', 2); };
        auto* first = Find<QLabel>("laBalanceProof0");
        auto* second = Find<QLabel>("laBalanceProof1");
        QVERIFY(first && second);
        QCOMPARE(Find<QGroupBox>("paAccount0")->title(), u"11112222"_s);
        QCOMPARE(Find<QGroupBox>("paAccount1")->title(), u"33334444"_s);
        QCOMPARE(first->text(),
                 u"\u2713 Opening %1 + 2 transactions = %2, as printed"_s.arg(money(1000), money(2454.80)));
        QVERIFY(first->palette().color(QPalette::WindowText) != QColor(Qt::red));
        const QString missing = u"The transactions add up to %1, %2 less than the printed closing balance %3"_s.arg(
            money(2454.80), money(12), money(2466.80));
        QCOMPARE(second->text(), missing);
        QCOMPARE(second->palette().color(QPalette::WindowText), QColor(Qt::red));

        // The second file's payroll row is the one its running balance disputes.
        QCOMPARE(Model()->rowCount(), 4);
        QCOMPARE(Model()->index(3, View::ColAmount).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
        QVERIFY(Model()->index(3, View::ColAmount).data(Qt::ToolTipRole).toString().contains(u"running balance"_s));
        QVERIFY(!Model()->index(2, View::ColAmount).data(Qt::ForegroundRole).isValid());

        // The year of the file that prints no period came from the year box.
        QCOMPARE(Find<QLabel>("laHelpHint")->text(),
                 u"No statement period found in short.pdf: dates without a year use 2024"_s);

        ClickRow(2);
        QTest::mouseClick(Find<QPushButton>("SelectedUncheck"), Qt::LeftButton);
        QVERIFY(!Checked(2));
        QCOMPARE(second->text(), missing);
    }

    // The mapping tab lists the payees the grid shows; a rename typed against a listed one changes the grid.
    void mappingListsWhatTheGridShows()
    {
        NewWindow();
        Find<QCheckBox>("SwitchPayeeMemo")->setChecked(true);
        Browse({Example(u"checking.ofx"_s)});
        TKeyValueEditor* editor = FWindow->MappingPage()->PayeeMapping();
        const auto keys = [editor] {
            QStringList found;
            for (int i = 0; i < editor->RowCount(); ++i)
                found << editor->Key(i);
            return found;
        };
        QVERIFY(keys().contains(u"FRESHWAY MARKET #118"_s));
        QVERIFY(!keys().contains(u"DEBIT CARD PURCHASE"_s));
        QTest::mouseClick(Find<QCheckBox>("SwitchPayeeMemo"), Qt::LeftButton);
        QVERIFY(keys().contains(u"DEBIT CARD PURCHASE"_s));
        QVERIFY(!keys().contains(u"FRESHWAY MARKET #118"_s));

        Find<QTabWidget>("pcMain")->setCurrentIndex(2);
        const int row = static_cast<int>(keys().indexOf(u"DEBIT CARD PURCHASE"_s));
        QVERIFY(KeyValueEditing::TypeIntoCell(*editor, row, 1, u"Freshway"_s));
        Find<QTabWidget>("pcMain")->setCurrentIndex(0);
        Grid()->setFocus();
        QApplication::processEvents();
        QStringList names;
        for (int i = 0; i < Model()->rowCount(); ++i)
            names << Cell(i, View::ColName);
        QVERIFY2(names.contains(u"Freshway"_s), qPrintable(names.join(u", "_s)));
        QVERIFY(!names.contains(u"DEBIT CARD PURCHASE"_s));
    }

    // A confirmed save writes the bytes of the command line's conversion and remembers the chosen account
    // name for the next start.
    void convert()
    {
        QTemporaryDir out;
        NewWindow();
        Browse({Example(u"checking.ofx"_s)});
        const QString target = out.filePath(u"checking"_s);
        FDialogs->SaveAnswers << target;
        QTest::mouseClick(Find<QPushButton>("btSave"), Qt::LeftButton);
        QCOMPARE(FDialogs->LastSaveTitle, u"Save data to..."_s);
        QCOMPARE(FDialogs->LastSaveFileName, u"checking.qif"_s);
        QCOMPARE(FDialogs->LastSaveFolder, QFileInfo(Example(u"checking.ofx"_s)).absolutePath());
        QCOMPARE(TestSupport::ReadBytes(target + u".qif"_s),
                 TestSupport::ReadBytes(Example(u"checking.expected.qif"_s)));
        QVERIFY(FDialogs->Opened.isEmpty());
        QVERIFY(FDialogs->Messages.isEmpty());

        // A forced extension that hits an existing file asks first; "No" writes nothing.
        QVERIFY(TestSupport::WriteBytes(out.filePath(u"other.qif"_s), "keep"));
        FDialogs->SaveAnswers << out.filePath(u"other.txt"_s);
        FDialogs->YesNoAnswers << false;
        QTest::mouseClick(Find<QPushButton>("btSave"), Qt::LeftButton);
        QCOMPARE(FDialogs->Questions.size(), 1);
        QCOMPARE(TestSupport::ReadBytes(out.filePath(u"other.qif"_s)), QByteArray("keep"));

        // The account name typed into its box is written and remembered.
        QComboBox* name = FWindow->AccountMappingPanel()->NameField(0);
        QVERIFY(name);
        QCOMPARE(name->objectName(), u"cbAccountName0"_s);
        name->lineEdit()->selectAll();
        QTest::keyClicks(name->lineEdit(), u"Household"_s);
        Find<QCheckBox>("ckOpenAfterSave")->setChecked(true);
        Find<QComboBox>("cbTarget")->setCurrentText(u"Quicken 2017 Win"_s);
        FDialogs->SaveAnswers << out.filePath(u"named.qif"_s);
        QTest::mouseClick(Find<QPushButton>("btSave"), Qt::LeftButton);
        QVERIFY(TestSupport::ReadBytes(out.filePath(u"named.qif"_s)).contains("NHousehold"));
        QCOMPARE(FDialogs->Opened, QList<QUrl>{QUrl::fromLocalFile(out.filePath(u"named.qif"_s))});
        FWindow->close();

        NewWindow();
        // Most recent first; the default name given on the first save is remembered too.
        QCOMPARE(FWindow->Conversion().Accounts.MemorizedAccounts.first(), u"Household"_s);
        Browse({Example(u"checking.ofx"_s)});
        QCOMPARE(FWindow->AccountMappingPanel()->NameField(0)->currentText(), u"Household"_s);
        QVERIFY(FWindow->AccountMappingPanel()->NameField(0)->findText(u"Household"_s) >= 0);
        // The save dialog starts where the last file was written.
        FDialogs->SaveAnswers << QString();
        QTest::mouseClick(Find<QPushButton>("btSave"), Qt::LeftButton);
        QCOMPARE(FDialogs->LastSaveFolder, out.path());
    }

    void cannotSave()
    {
        NewWindow();
        Browse({Example(u"checking.ofx"_s)});
        const QString target = FConfig->filePath(u"missing/folder/out.qif"_s);
        FDialogs->SaveAnswers << target;
        Find<QCheckBox>("ckOpenAfterSave")->setChecked(true);
        QTest::mouseClick(Find<QPushButton>("btSave"), Qt::LeftButton);
        QCOMPARE(FDialogs->Messages.size(), 1);
        QVERIFY(FDialogs->Messages.first().startsWith(u"Cannot save to this file"_s));
        QVERIFY(FDialogs->Messages.first().contains(QDir::toNativeSeparators(target)));
        QVERIFY(FDialogs->Opened.isEmpty());
        QCOMPARE(Model()->rowCount(), 8);
    }

    // Closing writes the settings; a conversion from the command line writes none of them.
    void settings()
    {
        NewWindow();
        Find<QComboBox>("cbTarget")->setCurrentText(u"YNAB"_s);
        Find<QCheckBox>("SwitchPayeeMemo")->setChecked(true);
        Find<QComboBox>("ShowDates")->setCurrentText(u"YYYY-MM-DD"_s);
        FWindow->resize(760, 540);
        FWindow->close();
        const QString written = Settings();
        for (const QString& line : {u"FileTarget=YNAB"_s, u"switchpayeedescription=1"_s, u"showdates=YYYY-MM-DD"_s,
                                    u"formwidth=760"_s, u"pdflib=MuPDF"_s, u"installed="_s})
            QVERIFY2(written.contains(line), qPrintable(line));

        NewWindow();
        QCOMPARE(Find<QComboBox>("cbTarget")->currentText(), u"YNAB"_s);
        QVERIFY(Find<QCheckBox>("SwitchPayeeMemo")->isChecked());
        QCOMPARE(Find<QComboBox>("ShowDates")->currentText(), u"YYYY-MM-DD"_s);
        QCOMPARE(FWindow->width(), 760);
        FWindow.reset();

        QTemporaryDir quiet;
        qputenv("XDG_CONFIG_HOME", quiet.path().toLocal8Bit());
        ResetStorages();
        ResetMyApp();
        QCOMPARE(RunQuietConversion({Example(u"checking.ofx"_s), quiet.filePath(u"out.qif"_s)}), 0);
        ResetStorages();
        const QString quietSettings =
            QString::fromUtf8(TestSupport::ReadBytes(quiet.filePath(u"Varnholt/Quorble.ini"_s)));
        QVERIFY(quietSettings.contains(u"installed="_s));
        QVERIFY(!quietSettings.contains(u"FileTarget"_s));
        QVERIFY(!quietSettings.contains(u"formwidth"_s));
    }

    // The option controls offer what the settings take: the spin boxes their bounds, the lists their choices;
    // stored values at the bounds show as stored, values past them as the defaults.
    void controlsFollowTheSettings_data()
    {
        QTest::addColumn<QString>("amounts");
        QTest::addColumn<QString>("shares");
        QTest::addColumn<int>("shownAmounts");
        QTest::addColumn<int>("shownShares");
        QTest::newRow("none stored") << QString() << QString() << 2 << 6;
        QTest::newRow("lowest") << u"0"_s << u"0"_s << 0 << 0;
        QTest::newRow("highest") << u"6"_s << u"10"_s << 6 << 10;
        QTest::newRow("past the bounds") << u"7"_s << u"-1"_s << 2 << 6;
    }
    void controlsFollowTheSettings()
    {
        QFETCH(QString, amounts);
        QFETCH(QString, shares);
        QFETCH(int, shownAmounts);
        QFETCH(int, shownShares);
        QByteArray ini("[main]\ninstalled=45000\n");
        if (!amounts.isNull())
            ini += "qifoutputdecimals=" + amounts.toLatin1() + "\nqifoutputsharedecimals=" + shares.toLatin1() + '\n';
        QVERIFY(TestSupport::WriteBytes(FConfig->filePath(u"Varnholt/Quorble.ini"_s), ini));
        NewWindow();
        for (const auto& [name, setting] : {std::pair{"edQIFDecimalAmounts", u"qifoutputdecimals"_s},
                                            std::pair{"edQIFDecimalShares", u"qifoutputsharedecimals"_s}}) {
            const TSettingKey& key = ConversionSettingKey(setting);
            QCOMPARE(Find<QSpinBox>(name)->minimum(), key.Low);
            QCOMPARE(Find<QSpinBox>(name)->maximum(), key.High);
        }
        QCOMPARE(Find<QSpinBox>("edQIFDecimalAmounts")->value(), shownAmounts);
        QCOMPARE(Find<QSpinBox>("edQIFDecimalShares")->value(), shownShares);
        for (const auto& [name, setting] :
             {std::pair{"QIFOutputEncoding", u"qifoutputencoding"_s},
              std::pair{"cbInputDateFormat", u"inputdateformat"_s}, std::pair{"PDFLibrary", u"pdflib"_s},
              std::pair{"cbTarget", u"FileTarget"_s}}) {
            const QStringList choices = ConversionSettingKey(setting).Choices;
            auto* box = Find<QComboBox>(name);
            QCOMPARE(box->count(), choices.size());
            for (int i = 0; i < box->count(); ++i) {
                const QString value = box->itemData(i).isValid() ? box->itemData(i).toString() : box->itemText(i);
                QCOMPARE(value, choices.at(i));
            }
        }
        // Closing writes each setting once.
        FWindow->close();
        const QString written = Settings();
        for (const TSettingKey& key : ConversionSettingKeys())
            QCOMPARE(written.count(u'\n' + key.Name + u'='), 1);
    }

    // The first start shows the notice, then the open dialog in the downloads folder; the second no notice.
    void firstStart()
    {
        NewWindow();
        QVERIFY(FWindow->FirstTimeRun());
        FWindow->ApplicationEvents1Idle();
        QCOMPARE(FDialogs->NoticeCalls, 1);
        QCOMPARE(FDialogs->OpenCalls, 1);
        QCOMPARE(FDialogs->LastOpenFolder, DownloadsFolder());
        FWindow->ApplicationEvents1Idle();
        QCOMPARE(FDialogs->NoticeCalls, 1);
        FWindow->close();

        NewWindow();
        QVERIFY(!FWindow->FirstTimeRun());
        FWindow->LoadFromCommandLine({Example(u"card.qfx"_s), u"/no/such/file.ofx"_s});
        FWindow->ApplicationEvents1Idle();
        QCOMPARE(FDialogs->NoticeCalls, 0);
        // A file on the command line: no open dialog.
        QCOMPARE(FDialogs->OpenCalls, 0);
        QCOMPARE(Model()->rowCount(), 5);
    }

    void fileNameBox()
    {
        NewWindow();
        auto* box = Find<QLineEdit>("edFileName");
        QTest::keyClicks(box, Example(u"card.qfx"_s));
        QVERIFY(!box->font().italic());
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(Model()->rowCount(), 5);
        QCOMPARE(FDialogs->OpenCalls, 0);
        box->clear();
        QTest::keyClicks(box, FConfig->filePath(u"nothing.ofx"_s));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(FDialogs->OpenCalls, 1);
        QCOMPARE(FDialogs->LastOpenFileName, u"nothing.ofx"_s);
        QCOMPARE(Model()->rowCount(), 5);
    }

    // Files dropped from a file manager load as if picked in the open dialog.
    void dropFiles()
    {
        NewWindow();
        Browse({Example(u"card.qfx"_s)});
        QMimeData mime;
        mime.setUrls(
            {QUrl::fromLocalFile(Example(u"checking.ofx"_s)), QUrl::fromLocalFile(Example(u"household.qif"_s))});
        const QPoint at = FWindow->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(FWindow.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(FWindow.get(), &drop);
        QTRY_COMPARE(Model()->rowCount(), 8 + 5);
        QCOMPARE(Cell(12, View::ColRow), u"13"_s);
    }

    // A load shows its count and can be cancelled; meanwhile what would clear, reload or convert is disabled.
    void cancelLoad()
    {
        NewWindow();
        Browse({Example(u"card.qfx"_s)});
        const QString big = FConfig->filePath(u"big.qif"_s);
        QVERIFY(TestSupport::WriteBytes(big, Register(60000)));
        bool checked = false;
        // Looks at the window whenever the load lets events through, until the large file is being read.
        QTimer watch;
        connect(&watch, &QTimer::timeout, FWindow.get(), [&] {
            if (checked || Find<QLineEdit>("edFileName")->text() != QDir::toNativeSeparators(big))
                return;
            checked = true;
            QVERIFY(FWindow->IsLoading());
            QVERIFY(Find<QWidget>("paProgress")->isVisible());
            QVERIFY(!Find<QPushButton>("btReadFile")->isEnabled());
            QVERIFY(!Find<QPushButton>("btSave")->isEnabled());
            QVERIFY(!Find<QComboBox>("PDFLibrary")->isEnabled());
            QVERIFY(!Find<QSpinBox>("edYear")->isEnabled());
            QVERIFY(!FWindow->findChild<QAction*>(u"mnSave"_s)->isEnabled());
            // Closing now waits for the load to stop.
            QVERIFY(!FWindow->close());
        });
        watch.start(0);
        Browse({Example(u"checking.ofx"_s), big, Example(u"household.qif"_s)});
        QVERIFY(checked);
        QVERIFY(!FWindow->IsLoading());
        // The first file stays; the cancelled one and those after it are not loaded.
        QCOMPARE(Model()->rowCount(), 8);
        QVERIFY(Find<QPushButton>("btSave")->isEnabled());
        QTRY_VERIFY(!FWindow->isVisible());
    }

    // An encrypted PDF asks for its password; a cancel gives no pages and the message names the file.
    void pdfPassword()
    {
        NewWindow();
        const QString pdf = FConfig->filePath(u"locked.pdf"_s);
        PdfFixture::TFixturePage page;
        page.Texts.push_back({72, 700, 10, u"Statement"_s, 0});
        QVERIFY(TestSupport::WriteBytes(pdf, PdfFixture::Make({page}, "secret")));
        // A wrong password asks again, saying so; cancelling skips the file without a message.
        FDialogs->Passwords << u"wrong"_s;
        Browse({pdf});
        QCOMPARE(FDialogs->PasswordCalls, 2);
        QCOMPARE(FDialogs->PasswordRetries, (QList<bool>{false, true}));
        QCOMPARE(FDialogs->PasswordFiles, (QStringList{pdf, pdf}));
        QVERIFY(FDialogs->Messages.isEmpty());
        QCOMPARE(Model()->rowCount(), 0);

        // The right password at the second try opens it; this page has no transactions, which is said.
        FDialogs->Passwords << u"wrong"_s << u"secret"_s;
        Browse({pdf});
        QCOMPARE(FDialogs->PasswordCalls, 4);
        QCOMPARE(FDialogs->Messages.size(), 1);
        QVERIFY(FDialogs->Messages.first().startsWith(u"I could not find any text data"_s));
        QVERIFY(FDialogs->Messages.first().contains(QDir::toNativeSeparators(pdf)));
    }

    // A payee rule typed into its editor shows in the grid once the editor is left; order and checks stay.
    void payeeRule()
    {
        NewWindow();
        Browse({Example(u"checking.ofx"_s)});
        ClickHeader(View::ColAmount);
        Model()->setData(Model()->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
        const QString firstRow = Cell(0, View::ColRow);
        Find<QTabWidget>("pcMain")->setCurrentIndex(2);
        TKeyValueEditor* editor = FWindow->MappingPage()->PayeeMapping();
        int row = -1;
        for (int i = 0; i < editor->RowCount(); ++i)
            if (editor->Key(i) == u"CHECK 2215"_s)
                row = i;
        QVERIFY(row >= 0);
        QVERIFY(KeyValueEditing::TypeIntoCell(*editor, row, 1, u"Landlord"_s));
        // Leaving the editor: the grid's page and the grid take the focus.
        Find<QTabWidget>("pcMain")->setCurrentIndex(0);
        Grid()->setFocus();
        QApplication::processEvents();
        bool found = false;
        for (int i = 0; i < Model()->rowCount(); ++i)
            if (Cell(i, View::ColName) == u"Landlord"_s)
                found = true;
        QVERIFY(found);
        QCOMPARE(Cell(0, View::ColRow), firstRow);
        QVERIFY(!Checked(0));
        FWindow->close();
        QVERIFY(Settings().contains(u"CHECK 2215=Landlord"_s));
    }

    // Two files of one account give one account box; another account its own.
    void accountBoxes()
    {
        NewWindow();
        const QString copy = FConfig->filePath(u"april.ofx"_s);
        QVERIFY(QFile::copy(Example(u"checking.ofx"_s), copy));
        Browse({Example(u"checking.ofx"_s), copy, Example(u"card.qfx"_s)});
        QCOMPARE(Model()->rowCount(), 8 + 8 + 5);
        QCOMPARE(FWindow->AccountMappingPanel()->BoxCount(), 2);
        QVERIFY(Find<QWidget>("AccountMappingLabel"));
        QCOMPARE(FWindow->Conversion().Transactions().at(0)->GetAccount(),
                 FWindow->Conversion().Transactions().at(8)->GetAccount());
        // A new pick clears the boxes with the grid.
        Browse({Example(u"card.qfx"_s)});
        QCOMPARE(FWindow->AccountMappingPanel()->BoxCount(), 1);
    }

    // Files as other programs write them: a stand-in date is shown in red with its reason, text that is no
    // QIF says so, and a declared asset register keeps its type in the account box.
    void filesOfOtherPrograms()
    {
        NewWindow();
        Browse({TestSupport::DataPath(u"readers/UnreadableDates.ofx"_s)});
        QCOMPARE(Model()->rowCount(), 5);
        const QModelIndex masked = Model()->index(0, View::ColDate);
        QCOMPARE(Cell(0, View::ColDate), Model()->index(2, View::ColDate).data().toString());
        QCOMPARE(masked.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
        QCOMPARE(masked.data(Qt::ToolTipRole).toString(), TTransactionModel::DateUnreadHint());
        QVERIFY(!Model()->index(1, View::ColDate).data(Qt::ToolTipRole).isValid());
        QVERIFY(!Model()->index(0, View::ColAmount).data(Qt::ToolTipRole).isValid());
        QVERIFY(FDialogs->Messages.isEmpty());

        Browse({TestSupport::DataPath(u"readers/NotQif.qif"_s)});
        QCOMPARE(Model()->rowCount(), 0);
        QCOMPARE(FDialogs->Messages.size(), 1);
        QVERIFY2(FDialogs->Messages.first().startsWith(u"No transactions were found in this file"_s),
                 qPrintable(FDialogs->Messages.first()));

        Browse({TestSupport::DataPath(u"readers/OtherRegisters.qif"_s)});
        QCOMPARE(Model()->rowCount(), 2);
        QCOMPARE(FWindow->AccountMappingPanel()->BoxCount(), 2);
        QComboBox* type = FWindow->AccountMappingPanel()->TypeField(0);
        QCOMPARE(type->count(), 5);
        QCOMPARE(type->currentText(), u"Oth A"_s);
        QCOMPARE(FWindow->AccountMappingPanel()->TypeField(1)->currentText(), u"Oth L"_s);
    }

    void menus()
    {
        NewWindow();
        FWindow->findChild<QAction*>(u"OpenMappingFolder1"_s)->trigger();
        QCOMPARE(FDialogs->Opened.size(), 1);
        QVERIFY(FDialogs->Opened.first().toLocalFile().endsWith(u"CSV Mappings/"_s));
        QVERIFY(QFileInfo(FDialogs->Opened.first().toLocalFile()).isDir());
        FWindow->findChild<QAction*>(u"mnAbout"_s)->trigger();
        QCOMPARE(FDialogs->AboutCalls, 1);
        QVERIFY(FWindow->findChild<QAction*>(u"mnCheckForUpdates"_s));
        QVERIFY(FWindow->findChild<QMenu*>(u"mnLanguage"_s));
    }
    // "Check For Updates..." asks the server for the version file; the update window and the messages go
    // through the window's dialogs. It always answers: no server says that the check could not be made.
    void checkForUpdates_data()
    {
        QTest::addColumn<bool>("serve");
        QTest::addColumn<QString>("version"); // empty: the running version
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("same version") << true << QString() << QStringList{u"The application is up to date"_s}
                                      << QStringList{};
        // "Later" in the update window: nothing more is said.
        QTest::newRow("newer version") << true << u"99.0"_s << QStringList{} << QStringList{u"99.0"_s};
        QTest::newRow("no server") << false << QString() << QStringList{u"Updates are not available at this moment"_s}
                                   << QStringList{};
    }
    void checkForUpdates()
    {
        QFETCH(bool, serve);
        QFETCH(QString, version);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, offered);
        TLoopbackServer server;
        QVERIFY(server.IsListening());
        // The records are signed with the tests' key.
        SetBuiltInUpdatePublicKeyForTests(UpdateFixture::TestPublicKey());
        const auto restore = qScopeGuard([] { SetBuiltInUpdatePublicKeyForTests({}); });
        if (serve) {
            ResetMyApp();
            const QByteArray archive = UpdateFixture::MakeZip({{u"Quorble"_s, UpdateFixture::ProgramBytes(4096)}});
            server.Serve("/quorble.inf", {UpdateFixture::VersionFile(version.isEmpty() ? MyApp().Version : version,
                                                                     u"Faster PDF reading"_s, archive)});
            UseServer(server.Base());
        }
        NewWindow();
        FWindow->findChild<QAction*>(u"mnCheckForUpdates"_s)->trigger();
        QCOMPARE(FDialogs->Messages, messages);
        QStringList shown;
        for (const TUpdateOffer& offer : FDialogs->Offers)
            shown << offer.Version;
        QCOMPARE(shown, offered);
        if (!offered.isEmpty())
            QCOMPARE(FDialogs->Offers.first().Description, u"Faster PDF reading"_s);
        int asked = 0;
        for (const TReceivedRequest& request : server.Requests)
            asked += request.Method == "GET" && request.Path == "/quorble.inf" ? 1 : 0;
        QCOMPARE(asked, serve ? 1 : 0);
    }

    // The first start sends the one installation notice once the window is on screen; the second start sends
    // nothing, and "installnotice=0" turns it off (the start still counts as the first).
    void installNotice_data()
    {
        QTest::addColumn<bool>("turnedOff");
        QTest::newRow("on") << false;
        QTest::newRow("installnotice=0") << true;
    }
    void installNotice()
    {
        QFETCH(bool, turnedOff);
        TLoopbackServer server;
        server.Serve("/activate", {"ok"});
        bool shownWhenSent = false;
        server.OnRequest = [&](const TReceivedRequest&) { shownWhenSent = FWindow && FWindow->isVisible(); };
        UseServer(server.Base());
        if (turnedOff)
            QVERIFY(TestSupport::WriteBytes(FConfig->filePath(u"Varnholt/Quorble.ini"_s), "[main]\ninstallnotice=0\n"));
        NewWindow();
        QVERIFY(FWindow->FirstTimeRun());
        QCOMPARE(server.Requests.size(), turnedOff ? 0 : 1);
        if (!turnedOff) {
            QVERIFY(shownWhenSent);
            const TReceivedRequest& notice = server.Requests.first();
            QCOMPARE(notice.Path, QByteArray("/activate"));
            const QByteArray start = "app=Quorble&version=" + MyApp().Version.toUtf8() + "&cin=";
            QVERIFY2(notice.Body.startsWith(start), notice.Body.constData());
            QVERIFY2(notice.Body.endsWith("&installed=1&os=linux&"), notice.Body.constData());
        }
        FWindow->close();

        NewWindow();
        QVERIFY(!FWindow->FirstTimeRun());
        QCOMPARE(server.Requests.size(), turnedOff ? 0 : 1);
    }

    // A server that takes the notice and never answers: the window is on screen before the notice goes out,
    // and the start goes on once the notice's time-out has passed.
    void silentServerHoldsNothing()
    {
        TLoopbackServer server;
        TServedFile silent;
        silent.Silent = true;
        server.Serve("/activate", silent);
        bool shownWhenSent = false;
        server.OnRequest = [&](const TReceivedRequest&) { shownWhenSent = FWindow && FWindow->isVisible(); };
        // A broken time-out fails the test instead of hanging it.
        QTimer safetyNet;
        safetyNet.setSingleShot(true);
        connect(&safetyNet, &QTimer::timeout, &server, &TLoopbackServer::DropConnections);
        safetyNet.start(InstallNoticeTimeoutMs + 10000);
        UseServer(server.Base());
        QElapsedTimer clock;
        clock.start();
        NewWindow();
        QCOMPARE(server.Requests.size(), 1);
        QVERIFY(shownWhenSent);
        QVERIFY2(clock.elapsed() < InstallNoticeTimeoutMs + 8000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(safetyNet.isActive());
    }

    // An update that started the new program ends the event loop with the window still open: that run writes
    // no setting back; only closing the window does.
    void settingsNotWrittenWhenTheLoopEnds()
    {
        NewWindow();
        const QString before = Settings();
        Find<QComboBox>("cbTarget")->setCurrentText(u"YNAB"_s);
        QTimer::singleShot(0, FWindow.get(), [] { QCoreApplication::exit(0); });
        QCOMPARE(QCoreApplication::exec(), 0);
        FWindow.reset();
        QCOMPARE(Settings(), before);
        QVERIFY(!before.contains(u"FileTarget"_s));
    }

    // A settings folder that cannot be made: the user is told once, after the window shows, and the run
    // keeps nothing (not even the first-run marker, so it never counts as the first run).
    void settingsNotKept()
    {
        QVERIFY(TestSupport::WriteBytes(FConfig->filePath(u"plain"_s), "not a folder"));
        qputenv("XDG_CONFIG_HOME", FConfig->filePath(u"plain/config"_s).toLocal8Bit());
        NewWindow();
        QCOMPARE(FDialogs->Messages.size(), 1);
        QVERIFY2(FDialogs->Messages.first().contains(FConfig->filePath(u"plain/config/Varnholt"_s)),
                 qPrintable(FDialogs->Messages.first()));
        QVERIFY(FDialogs->Messages.first().contains(u"will not keep your changes"_s));
        QVERIFY(!FWindow->FirstTimeRun());
        Browse({Example(u"card.qfx"_s)});
        QCOMPARE(Model()->rowCount(), 5);
        FWindow->close();
        QCOMPARE(FDialogs->Messages.size(), 1);
        QVERIFY(QFileInfo(FConfig->filePath(u"plain"_s)).isFile());
    }

    // A setting given with --set shows in the window and is used there; closing keeps the file's own value
    // and writes the others.
    void overriddenSettings()
    {
        QVERIFY(TestSupport::WriteBytes(FConfig->filePath(u"Varnholt/Quorble.ini"_s),
                                        "[main]\nFileTarget=Reckon\ninstalled=45000\n"));
        NewWindow({{u"FileTarget"_s, u"YNAB"_s}, {u"qifoutputdecimals"_s, u"4"_s}});
        QCOMPARE(Find<QComboBox>("cbTarget")->currentText(), u"YNAB"_s);
        QCOMPARE(Find<QSpinBox>("edQIFDecimalAmounts")->value(), 4);
        Find<QComboBox>("cbTarget")->setCurrentText(u"MYOB"_s);
        Find<QComboBox>("ShowDates")->setCurrentText(u"YYYY-MM-DD"_s);
        FWindow->close();
        const QString written = Settings();
        QVERIFY2(written.contains(u"FileTarget=Reckon"_s), qPrintable(written));
        QVERIFY2(!written.contains(u"\nqifoutputdecimals="_s), qPrintable(written));
        QVERIFY(written.contains(u"showdates=YYYY-MM-DD"_s));
    }

    // Files opened from the file manager: the desktop entry's Exec line with files in a folder with blanks,
    // read by the command line as main reads it, loads every file into the window (the QIF file as an input)
    // and writes nothing.
    void openFromTheFileManager()
    {
        const QString folder = FConfig->filePath(u"My Statements"_s);
        QVERIFY(QDir().mkpath(folder));
        const QString ofx = folder + u"/April checking.ofx"_s;
        const QString qif = folder + u"/house hold.qif"_s;
        QVERIFY(QFile::copy(Example(u"checking.ofx"_s), ofx));
        QVERIFY(QFile::copy(Example(u"household.qif"_s), qif));
        const QByteArray before = TestSupport::ReadBytes(qif);
        const QStringList arguments = TestSupport::DesktopExecArguments({ofx, qif});
        QCOMPARE(arguments, (QStringList{u"quorble"_s, u"--open"_s, ofx, qif}));
        const TCommandOptions options = ParseCommandOptions(arguments.mid(1));
        QCOMPARE(options.Error, QString());
        QVERIFY(options.OpenInWindow);
        QCOMPARE(options.Files, (QStringList{ofx, qif}));

        NewWindow();
        FWindow->LoadFromCommandLine(options.Files);
        QCOMPARE(Model()->rowCount(), 8 + 5);
        QCOMPARE(Cell(8, View::ColRow), u"9"_s);
        QCOMPARE(Find<QLineEdit>("edFileName")->text(), QDir::toNativeSeparators(qif));
        QCOMPARE(TestSupport::ReadBytes(qif), before);
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);
    }

    // The window and the About box carry the program's icon: the icon theme's when the program is installed,
    // the built-in copy otherwise. The desktop file name ties the window to its desktop entry.
    void programIcon()
    {
        const QStringList searchPaths = QIcon::themeSearchPaths();
        const QString themeName = QIcon::themeName();
        QTemporaryDir themes;
        QIcon::setThemeSearchPaths({themes.path()});
        SetDesktopIdentity();
        QCOMPARE(QGuiApplication::desktopFileName(), u"com.example.quorble"_s);
        NewWindow();
        const QImage builtIn = ProgramIcon().pixmap(64, 64).toImage();
        QVERIFY(!builtIn.isNull());
        QVERIFY(ProgramIcon().name().isEmpty());
        QCOMPARE(FWindow->windowIcon().pixmap(64, 64).toImage(), builtIn);
        {
            TfmAbout about(FWindow.get());
            QCOMPARE(about.findChild<QLabel*>(u"imIcon"_s)->pixmap().toImage(), builtIn);
        }

        // An icon installed in the theme comes first.
        QVERIFY(TestSupport::WriteBytes(themes.filePath(u"test/index.theme"_s),
                                        "[Icon Theme]\nName=test\nDirectories=apps/32\n\n[apps/32]\nSize=32\n"
                                        "Type=Fixed\n"));
        QVERIFY(QDir().mkpath(themes.filePath(u"test/apps/32"_s)));
        QImage red(32, 32, QImage::Format_ARGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(themes.filePath(u"test/apps/32/com.example.quorble.png"_s)));
        QIcon::setThemeName(u"test"_s);
        const QIcon themed = ProgramIcon();
        QCOMPARE(themed.name(), u"com.example.quorble"_s);
        QCOMPARE(themed.pixmap(32, 32).toImage().pixelColor(16, 16), QColor(Qt::red));

        QIcon::setThemeSearchPaths(searchPaths);
        QIcon::setThemeName(themeName);
        QGuiApplication::setWindowIcon(QIcon());
    }
};

QTEST_MAIN(TestfmMain)
#include "TestfmMain.moc"
