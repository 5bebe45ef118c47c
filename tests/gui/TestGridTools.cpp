// Quorble - the review grid's tools in the real window: repeated rows across files, totals, search, rules
// set from the grid, undo and the columns.
#include "app/GridColumns.h"
#include "base/MyApp.h"
#include "app/ParsedTransactionView.h"
#include "base/Storage.h"
#include "app/forms/GridTools.h"
#include "app/forms/TransactionModel.h"
#include "app/forms/fmMain.h"
#include "pdf/engines/PdfEngines.h"
#include "recognition/Amounts.h"
#include "recognition/DateHelper.h"

#include "ScriptedDialogs.h"
#include "TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QNetworkProxy>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using View = TParsedTransactionView;

namespace {

QString Example(const QString& name)
{
    return QStringLiteral(QUORBLE_EXAMPLES_DIR "/") + name;
}

struct TOfxRow
{
    const char* Id;
    const char* Date;
    const char* Amount;
    const char* Name;
};

// A download of the fictional Lakeside Credit Union.
QByteArray Ofx(const QList<TOfxRow>& rows)
{
    QByteArray text = "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\n\n<OFX>\n<BANKMSGSRSV1><STMTTRNRS><STMTRS>"
                      "<CURDEF>USD<BANKACCTFROM><BANKID>021000021<ACCTID>55501234<ACCTTYPE>CHECKING"
                      "</BANKACCTFROM>\n<BANKTRANLIST>\n";
    for (const TOfxRow& row : rows)
        text += QByteArray("<STMTTRN><TRNTYPE>OTHER<DTPOSTED>") + row.Date + "<TRNAMT>" + row.Amount + "<FITID>" +
                row.Id + "<NAME>" + row.Name + "</STMTTRN>\n";
    return text + "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";
}

} // namespace

class TestGridTools : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> FConfig;
    std::unique_ptr<QTemporaryDir> FFiles;
    std::unique_ptr<TfmMain> FWindow;
    TScriptedDialogs* FDialogs = nullptr;

    TfmMain& NewWindow()
    {
        FWindow.reset();
        ResetStorages();
        ResetMyApp();
        auto dialogs = std::make_unique<TScriptedDialogs>();
        FDialogs = dialogs.get();
        FWindow = std::make_unique<TfmMain>(std::move(dialogs));
        FWindow->show();
        [&] { QVERIFY(QTest::qWaitForWindowExposed(FWindow.get())); }();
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
    QString Hint(int row) const { return Model()->index(row, View::ColName).data(Qt::ToolTipRole).toString(); }
    QString Totals() const
    {
        QCoreApplication::processEvents();
        return Find<QLabel>("laTotals")->text().replace(QChar::Nbsp, u' ');
    }

    void Browse(const QStringList& files)
    {
        FDialogs->OpenAnswers << files;
        QTest::mouseClick(Find<QPushButton>("btReadFile"), Qt::LeftButton);
    }
    void AddFiles(const QStringList& files)
    {
        FDialogs->OpenAnswers << files;
        Find<QAction>("mnAddFiles")->trigger();
    }
    void Select(const QList<int>& rows)
    {
        Grid()->clearSelection();
        for (const int row : rows)
            Grid()->selectionModel()->select(Model()->index(row, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
        if (!rows.isEmpty())
            Grid()->selectionModel()->setCurrentIndex(Model()->index(rows.first(), 0), QItemSelectionModel::NoUpdate);
    }
    void Trigger(const char* action) { Find<QAction>(action)->trigger(); }

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = FFiles->filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qWarning("cannot write %s", qPrintable(path));
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        RegisterPdfEngines();
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    }
    void init()
    {
        FConfig = std::make_unique<QTemporaryDir>();
        FFiles = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", FConfig->path().toLocal8Bit());
        TDateHelper::SetTodayForTests(QDate(2024, 6, 15));
        TDateHelper::Initialize();
        SetDefaultYear(2024);
        SetSystemDecimalSeparatorForTests(QChar(u'.'));
        View::ResetForTests();
    }
    void cleanup()
    {
        FWindow.reset();
        TestSupport::ResetCoreState();
        TDateHelper::SetTodayForTests(QDate());
        SetSystemDecimalSeparatorForTests(QChar());
        View::ResetForTests();
    }

    // Two downloads of one account that overlap: the repeated rows come unchecked with a hint, the totals
    // count what will be converted, and the conversion writes each transaction once.
    void overlappingDownloads()
    {
        const QString march = Write(u"march.ofx"_s, Ofx({{"T1", "20240301", "-4.50", "HARBOR COFFEE"},
                                                         {"T2", "20240305", "-62.10", "GREENLEAF MARKET"},
                                                         {"T3", "20240310", "1500.00", "PAYROLL NORTHWIND"}}));
        const QString april = Write(u"april.ofx"_s, Ofx({{"T2", "20240305", "-62.10", "GREENLEAF MARKET"},
                                                         {"T3", "20240310", "1500.00", "PAYROLL NORTHWIND"},
                                                         {"T4", "20240402", "-30.00", "CITY WATER"}}));
        NewWindow();
        Browse({march});
        AddFiles({april});
        QCOMPARE(Model()->rowCount(), 6);
        for (int row = 0; row < 6; ++row)
            QCOMPARE(Checked(row), row != 3 && row != 4);
        QVERIFY2(Hint(3).startsWith(u"Duplicate of row 2"_s), qPrintable(Hint(3)));
        QVERIFY(Hint(4).startsWith(u"Duplicate of row 3"_s));
        QVERIFY(Hint(5).isEmpty());
        QVERIFY2(Totals().contains(u"4 of 6 checked"_s), qPrintable(Totals()));
        QVERIFY(Totals().contains(u"in 1,500.00, out 96.60, net 1,403.40"_s));

        // Checking a marked row converts it; the mark stays.
        Select({3});
        Trigger("acCheck");
        QVERIFY(Checked(3));
        QVERIFY(Hint(3).startsWith(u"Duplicate of row 2"_s));
        QVERIFY(Totals().contains(u"5 of 6 checked"_s));
        Trigger("acUndo");
        QVERIFY(!Checked(3));

        const QString out = FFiles->filePath(u"out.qif"_s);
        FDialogs->SaveAnswers << out;
        QTest::mouseClick(Find<QPushButton>("btSave"), Qt::LeftButton);
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().count("\n^"), 4);
        // Everything checked was converted: closing asks nothing.
        FWindow->close();
        QVERIFY(FDialogs->CloseQuestions.isEmpty());
    }

    // Rebuilds of the rows (an option, the year, a rule from the grid, a further file) keep the checks of the
    // marked rows as the load or the user left them; the rows a further file repeats come unchecked after its
    // own rebuild.
    void rebuildsKeepMarkedRows()
    {
        const QString march = Write(u"march.ofx"_s, Ofx({{"T1", "20240301", "-4.50", "HARBOR COFFEE"},
                                                         {"T2", "20240305", "-62.10", "GREENLEAF MARKET"},
                                                         {"T3", "20240310", "1500.00", "PAYROLL NORTHWIND"}}));
        const QString april = Write(u"april.ofx"_s, Ofx({{"T2", "20240305", "-62.10", "GREENLEAF MARKET"},
                                                         {"T3", "20240310", "1500.00", "PAYROLL NORTHWIND"},
                                                         {"T4", "20240402", "-30.00", "CITY WATER"}}));
        const QString may =
            Write(u"may.ofx"_s,
                  Ofx({{"T4", "20240402", "-30.00", "CITY WATER"}, {"T5", "20240503", "-12.00", "HARBOR COFFEE"}}));
        NewWindow();
        Browse({march});
        AddFiles({april});
        Select({3});
        Trigger("acCheck");
        const auto expect = [this](const QList<bool>& checks, const char* step) {
            QCOMPARE(Model()->rowCount(), checks.size());
            for (int row = 0; row < checks.size(); ++row)
                QVERIFY2(Checked(row) == checks[row],
                         qPrintable(QStringLiteral("%1, row %2").arg(QLatin1String(step)).arg(row)));
            QVERIFY2(Hint(3).startsWith(u"Duplicate of row 2"_s), step);
            QVERIFY2(Hint(4).startsWith(u"Duplicate of row 3"_s), step);
        };
        const QList<bool> reviewed = {true, true, true, true, false, true};
        expect(reviewed, "after the check");

        QTest::mouseClick(Find<QCheckBox>("SwitchPayeeMemo"), Qt::LeftButton);
        expect(reviewed, "after an option");
        QTest::mouseClick(Find<QCheckBox>("SwitchPayeeMemo"), Qt::LeftButton);
        Find<QSpinBox>("edYear")->setValue(2023);
        expect(reviewed, "after the year");

        FDialogs->TextAnswers << u"Harbor Coffee"_s;
        Select({0});
        Trigger("acRenamePayee");
        expect(reviewed, "after a rule");

        AddFiles({may});
        expect(reviewed + QList<bool>{false, true}, "after a further file");
        QVERIFY(Hint(6).startsWith(u"Duplicate of row 6"_s));
        QVERIFY2(Totals().contains(u"6 of 8 checked"_s), qPrintable(Totals()));

        // The user's check is still a step to undo.
        Trigger("acUndo"); // the rule
        Trigger("acUndo"); // the check
        QVERIFY(!Checked(3));
    }

    // Rows of one file never repeat each other, and "Load..." of the same file again replaces, not repeats.
    void identicalRowsInOneFileStayTwo()
    {
        const QString coffees = Write(u"coffees.qif"_s, "!Type:Bank\nD03/01/2024\nT-4.50\nPHARBOR COFFEE\n^\n"
                                                        "D03/01/2024\nT-4.50\nPHARBOR COFFEE\n^\n");
        NewWindow();
        Browse({coffees});
        QCOMPARE(Model()->rowCount(), 2);
        QVERIFY(Checked(0) && Checked(1));
        QVERIFY(Hint(0).isEmpty() && Hint(1).isEmpty());
        Browse({coffees});
        QCOMPARE(Model()->rowCount(), 2);
        QVERIFY(Checked(0) && Checked(1));

        // Added once more: both are possible duplicates, each of its own earlier row.
        AddFiles({coffees});
        QCOMPARE(Model()->rowCount(), 4);
        QVERIFY(!Checked(2) && !Checked(3));
        QVERIFY(Hint(2).startsWith(u"Possible duplicate of row 1"_s));
        QVERIFY(Hint(3).startsWith(u"Possible duplicate of row 2"_s));
    }

    // "Rename payee..." sets a payee rule: every row of that payee changes, and so does the mapping table;
    // undo takes the rule back, redo sets it again.
    void renameFromTheGrid()
    {
        NewWindow();
        Browse({Example(u"checking.ofx"_s)});
        QList<int> payroll;
        for (int row = 0; row < Model()->rowCount(); ++row)
            if (Cell(row, View::ColName) == u"ORCHARD LANE SCHOOLS PAYROLL"_s)
                payroll << row;
        QCOMPARE(payroll.size(), 2);
        Select({payroll.first()});
        FDialogs->TextAnswers << u"Orchard Lane Schools"_s;
        Trigger("acRenamePayee");
        QVERIFY(FDialogs->TextQuestions.value(0).contains(u"ORCHARD LANE SCHOOLS PAYROLL"_s));
        for (const int row : payroll)
            QCOMPARE(Cell(row, View::ColName), u"Orchard Lane Schools"_s);
        QVERIFY(FWindow->Conversion().Tables.PayeeMapping.Lines().contains(
            u"ORCHARD LANE SCHOOLS PAYROLL=Orchard Lane Schools"_s));

        Select({payroll.last()});
        FDialogs->TextAnswers << u"Income:Salary"_s;
        Trigger("acSetCategory");
        for (const int row : payroll)
            QCOMPARE(Cell(row, View::ColCategory), u"Income:Salary"_s);

        Trigger("acUndo");
        QCOMPARE(Cell(payroll.first(), View::ColCategory), QString());
        Trigger("acUndo");
        for (const int row : payroll)
            QCOMPARE(Cell(row, View::ColName), u"ORCHARD LANE SCHOOLS PAYROLL"_s);
        QVERIFY(!FWindow->Conversion().Tables.PayeeMapping.Lines().contains(
            u"ORCHARD LANE SCHOOLS PAYROLL=Orchard Lane Schools"_s));
        Trigger("acRedo");
        QCOMPARE(Cell(payroll.last(), View::ColName), u"Orchard Lane Schools"_s);

        // A cancelled question sets nothing.
        Trigger("acRenamePayee");
        QCOMPARE(Cell(payroll.last(), View::ColName), u"Orchard Lane Schools"_s);
    }

    // Undo and redo of checks and sign changes; changed rows are marked until undone.
    void undoRestoresChecksAndSigns()
    {
        NewWindow();
        Browse({Example(u"checking.ofx"_s)});
        const int rows = Model()->rowCount();
        QStringList amounts;
        for (int row = 0; row < rows; ++row)
            amounts << Cell(row, View::ColAmount);
        QVERIFY(!Find<QAction>("acUndo")->isEnabled());

        Select({1, 2});
        Trigger("acUncheck");
        Select({2, 4});
        Trigger("acChangeSign");
        QVERIFY(!Checked(1) && !Checked(2));
        QVERIFY(Cell(4, View::ColAmount) != amounts[4]);
        QVERIFY(Hint(1).contains(u"Changed by you"_s));
        QVERIFY(Hint(4).contains(u"Changed by you"_s));
        QVERIFY(Hint(0).isEmpty());

        Trigger("acUndo");
        QCOMPARE(Cell(4, View::ColAmount), amounts[4]);
        QCOMPARE(Cell(2, View::ColAmount), amounts[2]);
        QVERIFY(!Checked(2));
        Trigger("acUndo");
        for (int row = 0; row < rows; ++row) {
            QVERIFY(Checked(row));
            QCOMPARE(Cell(row, View::ColAmount), amounts[row]);
            QVERIFY(Hint(row).isEmpty());
        }
        QVERIFY(!Find<QAction>("acUndo")->isEnabled());
        // The keys work while the focus is in the grid.
        FWindow->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
        Grid()->setFocus();
        QTest::keyClick(Grid(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!Checked(1) && !Checked(2));
        Trigger("acRedo");
        QVERIFY(Cell(4, View::ColAmount) != amounts[4]);

        // A check box clicked in the grid is a step as well.
        Model()->setData(Model()->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
        Trigger("acUndo");
        QVERIFY(Checked(0));

        // Closing with checked rows never converted asks once; "No" keeps the window.
        FDialogs->CloseAnswers << false;
        FWindow->close();
        QCOMPARE(FDialogs->CloseQuestions.size(), 1);
        QVERIFY(FWindow->isVisible());
        FWindow->close();
        QCOMPARE(FDialogs->CloseQuestions.size(), 2);
        QVERIFY(!FWindow->isVisible());
    }

    // Check, Uncheck and Change + / - have keys of their own, shown in the Edit menu; no key of the window is
    // bound twice.
    void editMenuKeys()
    {
        NewWindow();
        Browse({Example(u"checking.ofx"_s)});
        const QString amount = Cell(3, View::ColAmount);
        FWindow->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
        Grid()->setFocus();
        Select({1, 3});
        QTest::keyClick(Grid(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(Checked(0) && !Checked(1) && Checked(2) && !Checked(3));
        Select({3});
        QTest::keyClick(Grid(), Qt::Key_K, Qt::ControlModifier);
        QVERIFY(!Checked(1) && Checked(3));
        QTest::keyClick(Grid(), Qt::Key_Minus, Qt::ControlModifier);
        QVERIFY(Cell(3, View::ColAmount) != amount);
        Trigger("acUndo");
        QCOMPARE(Cell(3, View::ColAmount), amount);

        QCOMPARE(Find<QAction>("acCheck")->shortcut(), QKeySequence(u"Ctrl+K"_s));
        QCOMPARE(Find<QAction>("acUncheck")->shortcut(), QKeySequence(u"Ctrl+Shift+K"_s));
        QCOMPARE(Find<QAction>("acChangeSign")->shortcut(), QKeySequence(u"Ctrl+-"_s));
        QCOMPARE(Find<QAction>("mnAddFiles")->shortcut(), QKeySequence(u"Ctrl+Shift+O"_s));
        const QList<QAction*> edit = Find<QMenu>("mnEdit")->actions();
        for (const char* name : {"acCheck", "acUncheck", "acChangeSign"})
            QVERIFY2(edit.contains(Find<QAction>(name)), name);
        QHash<QKeySequence, QString> bound;
        for (const QAction* action : FWindow->findChildren<QAction*>())
            for (const QKeySequence& key : action->shortcuts()) {
                QVERIFY2(!bound.contains(key),
                         qPrintable(key.toString() + u' ' + action->objectName() + u' ' + bound.value(key)));
                bound.insert(key, action->objectName());
            }

        // In the mapping tables the keys do not touch the grid's rows.
        Find<QTabWidget>("pcMain")->setCurrentIndex(1);
        QWidget* page = Find<QTabWidget>("pcMain")->currentWidget();
        page->setFocus();
        QTest::keyClick(page, Qt::Key_K, Qt::ControlModifier);
        QVERIFY(!Checked(1));
    }

    // The search filters rows as the user types; checks stay; clearing shows every row again.
    void searchFilter()
    {
        NewWindow();
        Browse({Example(u"checking.ofx"_s), Example(u"card.qfx"_s)});
        const int rows = Model()->rowCount();
        QVERIFY(rows > 8);
        // The texts the search scans are made while the window is idle, before the first key.
        QTRY_VERIFY(Model()->SearchPrepared());
        auto* search = Find<QLineEdit>("edSearch");
        QTest::keyClicks(search, u"payroll"_s);
        QCOMPARE(Model()->rowCount(), 2);
        for (int row = 0; row < Model()->rowCount(); ++row)
            QVERIFY(Cell(row, View::ColName).contains(u"PAYROLL"_s));
        QVERIFY(Totals().contains(u"2 shown"_s));
        const QString allChecked = QStringLiteral("%1 of %1 checked (2 shown)").arg(rows);
        QVERIFY2(Totals().contains(allChecked), qPrintable(Totals()));
        Model()->setData(Model()->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
        const QString unchecked = Cell(1, View::ColRow);
        // The sums follow a check made while searching, and stay when the search changes.
        const QString oneUnchecked = QStringLiteral("%1 of %2 checked").arg(rows - 1).arg(rows);
        QVERIFY2(Totals().contains(oneUnchecked + u" (2 shown)"_s), qPrintable(Totals()));
        QTest::keyClicks(search, u" n"_s);
        QVERIFY2(Totals().contains(oneUnchecked + QStringLiteral(" (%1 shown)").arg(Model()->rowCount())),
                 qPrintable(Totals()));

        // An amount as typed, without thousands separators; a date as shown.
        search->clear();
        QTest::keyClicks(search, u"1200"_s);
        QVERIFY(Model()->rowCount() >= 1);
        for (int row = 0; row < Model()->rowCount(); ++row)
            QVERIFY2(Cell(row, View::ColAmount).remove(u',').contains(u"1200"_s),
                     qPrintable(Cell(row, View::ColAmount)));
        search->clear();
        QTest::keyClicks(search, u"03/06/2024"_s);
        QVERIFY(Model()->rowCount() >= 1);
        for (int row = 0; row < Model()->rowCount(); ++row)
            QCOMPARE(Cell(row, View::ColDate), u"03/06/2024"_s);
        QTest::keyClicks(search, u"no such text"_s);
        QCOMPARE(Model()->rowCount(), 0);

        search->clear();
        QCOMPARE(Model()->rowCount(), rows);
        QVERIFY2(Totals().startsWith(oneUnchecked + u' '), qPrintable(Totals()));
        for (int row = 0; row < rows; ++row)
            QCOMPARE(Checked(row), Cell(row, View::ColRow) != unchecked);

        // Sorting a filtered grid keeps the filter and the checks.
        QTest::keyClicks(search, u"payroll"_s);
        Model()->sort(View::ColAmount, Qt::DescendingOrder);
        QCOMPARE(Model()->rowCount(), 2);
        QVERIFY(StrToAmount(Cell(0, View::ColAmount)) >= StrToAmount(Cell(1, View::ColAmount)));
        for (int row = 0; row < 2; ++row)
            QCOMPARE(Checked(row), Cell(row, View::ColRow) != unchecked);
    }

    // Empty investment and split columns are hidden; with two accounts the account's name comes third; the
    // header's menu choice is kept across loads and runs.
    void columns()
    {
        NewWindow();
        Browse({Example(u"checking.ofx"_s)});
        QHeaderView* header = Grid()->horizontalHeader();
        QVERIFY(header->isSectionHidden(View::ColTicker));
        QVERIFY(header->isSectionHidden(View::ColFirstSplit));
        QVERIFY(!header->isSectionHidden(View::ColMemo));
        QCOMPARE(header->visualIndex(View::ColAccountName), int(View::ColAccountName));

        AddFiles({Example(u"card.qfx"_s)});
        QCOMPARE(header->visualIndex(View::ColAccountName), AccountNamePlace);
        QVERIFY(Totals().count(u"net"_s) == 2);
        // The downloads name no account: the column shows the names chosen for the output.
        QCOMPARE(Cell(0, View::ColAccountName), u"Checking"_s);
        QCOMPARE(Cell(Model()->rowCount() - 1, View::ColAccountName), u"CreditCard1"_s);

        // The search resets the model; the layout stays.
        QTest::keyClicks(Find<QLineEdit>("edSearch"), u"a"_s);
        QCOMPARE(header->visualIndex(View::ColAccountName), AccountNamePlace);
        QVERIFY(header->isSectionHidden(View::ColTicker));

        // A column the user shows stays shown, also in the next run.
        header->setSectionHidden(View::ColTicker, false);
        header->moveSection(header->visualIndex(View::ColMemo), 1);
        FWindow->close();
        NewWindow();
        Browse({Example(u"checking.ofx"_s)});
        QCOMPARE(Grid()->horizontalHeader()->visualIndex(View::ColMemo), 1);
        FWindow->GridTools()->DefaultColumnLayout();
        QCOMPARE(Grid()->horizontalHeader()->visualIndex(View::ColMemo), int(View::ColMemo));
        QVERIFY(Grid()->horizontalHeader()->isSectionHidden(View::ColTicker));
    }
};

QTEST_MAIN(TestGridTools)
#include "TestGridTools.moc"
