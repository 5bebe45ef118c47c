// Quorble - tests of the key/value editor: unique keys, adding and deleting rows, leaving it.
#include "app/forms/KeyValueEditor.h"

#include "KeyValueEditing.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

using namespace KeyValueEditing;

// Each test builds its own table and window on the stack, so rows typed in one test never reach
// another. The editor writes straight into the TMappingTable it was given, which is what the
// checks on table.Lines() and table.Rows() rely on.
class TestKeyValueEditor : public QObject
{
    Q_OBJECT
private:
    // An editor over `table` in a shown, active window, beside another control to leave it for.
    struct TWindow
    {
        QWidget Window;
        TKeyValueEditor* Editor = nullptr;
        QLineEdit* Other = nullptr;

        // The table is taken by reference and handed to SetTable by address, so it must outlive
        // the window. Every test declares its table before the window, so the table is destroyed
        // after it.
        explicit TWindow(TMappingTable& table)
        {
            auto* layout = new QVBoxLayout(&Window);
            // The two strings become the column headers, key first, as titlesAndRows checks.
            Editor = new TKeyValueEditor(QStringLiteral("Input Payee"), QStringLiteral("Output Payee"), &Window);
            Editor->setObjectName(QStringLiteral("PayeeMapping"));
            Other = new QLineEdit(&Window);
            layout->addWidget(Editor);
            layout->addWidget(Other);
            // Rows come from the table only through SetTable. Calling it again, as titlesAndRows
            // does, replaces the rows shown.
            Editor->SetTable(&table);
            Window.resize(500, 400);
            // Tests that click or type still wait for the window to become active, since focus
            // changes and key events only reach an active window.
            Window.show();
        }
    };

    // Builds a table from "key=value" lines; for example "WAL*=Walmart" gives key WAL* and value
    // Walmart.
    static TMappingTable Table(const QStringList& lines)
    {
        TMappingTable table;
        table.SetLines(lines);
        return table;
    }

private Q_SLOTS:
    void titlesAndRows()
    {
        TMappingTable table = Table({QStringLiteral("SHELL=Shell"), QStringLiteral("WAL*=Walmart")});
        TWindow w(table);
        const QAbstractItemModel* rows = w.Editor->Grid()->model();
        QCOMPARE(rows->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Input Payee"));
        QCOMPARE(rows->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Output Payee"));
        // Row 1 is the second line, so Key(1) and Value(1) are the two halves of "WAL*=Walmart"
        // split at the "=".
        QCOMPARE(w.Editor->RowCount(), 2);
        QCOMPARE(w.Editor->Key(1), QStringLiteral("WAL*"));
        QCOMPARE(w.Editor->Value(1), QStringLiteral("Walmart"));

        // An empty table still shows one row to type into.
        TMappingTable empty;
        w.Editor->SetTable(&empty);
        QCOMPARE(w.Editor->RowCount(), 1);
        QCOMPARE(w.Editor->Key(0), QString());
    }

    // Each row gives the row to type into, the key typed, and the reason expected from KeyRefused.
    // An empty reason means the key must be accepted.
    void keysAreUnique_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("reason");
        // Row 2 is a new row; rows 0 and 1 hold SHELL and WAL*.
        QTest::newRow("same key") << 2 << "SHELL"
                                  << "\"SHELL\" is already a key of this table.";
        // Keys are compared without regard to case, so "shell" clashes with "SHELL".
        QTest::newRow("other case") << 2 << "shell"
                                    << "\"shell\" is already a key of this table.";
        // The key is trimmed before the check, and the reason quotes the trimmed form "Shell".
        QTest::newRow("blanks around") << 2 << "  Shell "
                                       << "\"Shell\" is already a key of this table.";
        // The star is part of the key, so "wal*" clashes with "WAL*" only by ignoring case.
        QTest::newRow("star form") << 2 << "wal*"
                                   << "\"wal*\" is already a key of this table.";
        // Row 1 typing "Shell" clashes with row 0's SHELL. A row's own key is not counted against
        // it, as the "own key, other case" row shows.
        QTest::newRow("taken by another row") << 1 << "Shell"
                                              << "\"Shell\" is already a key of this table.";
        // A key with "=" would be stored as "key=value" and read back as another rule.
        QTest::newRow("equals sign") << 2 << "A=B"
                                     << "A key cannot contain \"=\".";
        QTest::newRow("new key") << 2 << "Shell Oil" << QString();
        QTest::newRow("own key, other case") << 0 << "Shell" << QString();
        // "*wal*" differs from "WAL*" by its leading star, so it is a different key and is
        // accepted.
        QTest::newRow("star only elsewhere") << 2 << "*wal*" << QString();
    }
    void keysAreUnique()
    {
        QFETCH(int, row);
        QFETCH(QString, key);
        QFETCH(QString, reason);
        TMappingTable table = Table({QStringLiteral("SHELL=Shell"), QStringLiteral("WAL*=Walmart")});
        TWindow w(table);
        QVERIFY(QTest::qWaitForWindowActive(&w.Window));
        QSignalSpy refused(w.Editor, &TKeyValueEditor::KeyRefused);
        // Row 2 exists only after "Add Row" appends a blank third row; the other cases edit
        // existing rows.
        if (row == 2)
            QTest::mouseClick(w.Window.findChild<QPushButton*>(QStringLiteral("btAddRow")), Qt::LeftButton);
        // The key the row held before typing (empty for the new row) is what a refused key must
        // leave in place.
        const QString before = w.Editor->Key(row);

        QVERIFY(TypeIntoCell(*w.Editor, row, 0, key));
        auto* label = w.Editor->findChild<QLabel*>(QStringLiteral("laKeyRefused"));
        QVERIFY(label);
        if (reason.isEmpty()) {
            QCOMPARE(refused.count(), 0);
            QCOMPARE(w.Editor->Key(row), key);
            // An accepted key lands at the same row index in the editor and in the table, so their
            // rows line up.
            QCOMPARE(table.Rows().at(row).first, key);
            QVERIFY(!label->isVisible());
            return;
        }
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.at(0).at(0).toString(), reason);
        QCOMPARE(w.Editor->RefusalReason(), reason);
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), reason);
        // A refused key leaves the cell with its earlier content and the table with exactly its
        // two starting lines, so nothing partial is stored.
        QCOMPARE(w.Editor->Key(row), before);
        QCOMPARE(table.Lines(), (QStringList{QStringLiteral("SHELL=Shell"), QStringLiteral("WAL*=Walmart")}));

        // The next edit that goes through takes the reason away.
        QVERIFY(TypeIntoCell(*w.Editor, 0, 1, QStringLiteral("Shell Oil")));
        // The label hides and RefusalReason clears on the next accepted edit, even when it is in
        // another row and column.
        QVERIFY(!label->isVisible());
        QVERIFY(w.Editor->RefusalReason().isEmpty());
        QCOMPARE(table.Rows().at(0).second, QStringLiteral("Shell Oil"));
    }

    void addAndDeleteRows()
    {
        TMappingTable table = Table({QStringLiteral("SHELL=Shell"), QStringLiteral("WAL*=Walmart")});
        TWindow w(table);
        QVERIFY(QTest::qWaitForWindowActive(&w.Window));
        // The tester watches every insert and remove below and fails the test if the model breaks
        // Qt's item-model rules, such as unbalanced begin/end row signals.
        QAbstractItemModelTester tester(w.Editor->Grid()->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);

        // "Add Row" opens the new row's key for typing; Tab goes on to its value.
        QTest::mouseClick(w.Window.findChild<QPushButton*>(QStringLiteral("btAddRow")), Qt::LeftButton);
        QCOMPARE(w.Editor->RowCount(), 3);
        // The open editor is fetched again after Tab, as the key's editor is replaced by one on
        // the value.
        QLineEdit* line = OpenCellEditor(*w.Editor);
        QVERIFY(line);
        QTest::keyClicks(line, QStringLiteral("ACME"));
        QTest::keyClick(line, Qt::Key_Tab);
        line = OpenCellEditor(*w.Editor);
        QVERIFY(line);
        QTest::keyClicks(line, QStringLiteral("Acme Inc"));
        QTest::keyClick(line, Qt::Key_Return);
        // Lets pending events run before the table is checked.
        QCoreApplication::processEvents();
        QCOMPARE(table.Lines(), (QStringList{QStringLiteral("SHELL=Shell"), QStringLiteral("WAL*=Walmart"),
                                             QStringLiteral("ACME=Acme Inc")}));

        // Insert adds a row too; a row left blank is not one of the table's.
        QTest::keyClick(w.Editor->Grid(), Qt::Key_Escape);
        // Focus goes back to the grid so that Insert reaches the grid's key handling.
        w.Editor->Grid()->setFocus();
        QTest::keyClick(w.Editor->Grid(), Qt::Key_Insert);
        QCOMPARE(w.Editor->RowCount(), 4);
        // Escape leaves the new row blank, so the table keeps its three rules while the editor
        // shows four rows.
        QTest::keyClick(OpenCellEditor(*w.Editor), Qt::Key_Escape);
        QCOMPARE(table.Rows().size(), 3);

        // "Delete Row" deletes the current row; Ctrl+Delete as well.
        w.Editor->SetCurrentCell(0, 0);
        // Row 0 is current, so SHELL is removed and the remaining rules keep their order.
        QTest::mouseClick(w.Window.findChild<QPushButton*>(QStringLiteral("btDeleteRow")), Qt::LeftButton);
        QCOMPARE(table.Lines(), (QStringList{QStringLiteral("WAL*=Walmart"), QStringLiteral("ACME=Acme Inc")}));
        w.Editor->Grid()->setFocus();
        // The rows are now WAL*, ACME and a blank. Cell (1,1) is ACME's value, and Ctrl+Delete
        // removes the whole ACME row whatever the column.
        w.Editor->SetCurrentCell(1, 1);
        QTest::keyClick(w.Editor->Grid(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(table.Lines(), QStringList{QStringLiteral("WAL*=Walmart")});
        // The blank row added by Insert is still shown, so two rows remain for one rule.
        QCOMPARE(w.Editor->RowCount(), 2);

        // The last row is emptied, not deleted: there is always a row to type into.
        w.Editor->SetCurrentCell(1, 0);
        // Row 1 is the blank row from Insert. Once it is gone, WAL* is the last row, so the next
        // DeleteRow empties it instead of removing it.
        w.Editor->DeleteRow();
        w.Editor->SetCurrentCell(0, 0);
        w.Editor->DeleteRow();
        QCOMPARE(w.Editor->RowCount(), 1);
        QCOMPARE(w.Editor->Key(0), QString());
        QVERIFY(table.Rows().isEmpty());
    }

    void cleanupKeepsRules()
    {
        // "A=" has no value and "=c" has no key. MappingCleanup drops both and keeps the complete
        // rules in their order.
        TMappingTable table =
            Table({QStringLiteral("A="), QStringLiteral("B=b"), QStringLiteral("=c"), QStringLiteral("D=d")});
        TWindow w(table);
        w.Editor->MappingCleanup();
        QCOMPARE(table.Lines(), (QStringList{QStringLiteral("B=b"), QStringLiteral("D=d")}));
        QCOMPARE(w.Editor->RowCount(), 2);

        // When every line is incomplete, the table ends up empty and the editor falls back to its
        // single blank row.
        TMappingTable incomplete = Table({QStringLiteral("A="), QStringLiteral("=c")});
        w.Editor->SetTable(&incomplete);
        w.Editor->MappingCleanup();
        QVERIFY(incomplete.Rows().isEmpty());
        QCOMPARE(w.Editor->RowCount(), 1);
    }

    // Leaving reports a change once; leaving unchanged, or moving inside the editor, reports nothing.
    void leavingReportsChanges()
    {
        TMappingTable table = Table({QStringLiteral("SHELL=Shell")});
        TWindow w(table);
        QVERIFY(QTest::qWaitForWindowActive(&w.Window));
        QSignalSpy exited(w.Editor, &TKeyValueEditor::Exited);

        // Focus moves onto the grid and away with nothing typed, which must not count as a change.
        w.Editor->Grid()->setFocus();
        QTest::mouseClick(w.Other, Qt::LeftButton);
        QVERIFY(w.Other->hasFocus());
        QCOMPARE(exited.count(), 0);

        // The open cell is committed when the focus leaves, before the leaving is reported.
        QVERIFY(TypeIntoCell(*w.Editor, 0, 1, QStringLiteral("Shell Oil"), Qt::Key(0)));
        // Qt::Key(0) above presses no closing key, so the cell editor is still open here. This
        // click must both commit "Shell Oil" and fire Exited once.
        QTest::mouseClick(w.Other, Qt::LeftButton);
        QCOMPARE(exited.count(), 1);
        QCOMPARE(table.Lines(), QStringList{QStringLiteral("SHELL=Shell Oil")});

        // Leaving again with the table unchanged since the last report fires nothing.
        w.Editor->Grid()->setFocus();
        QTest::mouseClick(w.Other, Qt::LeftButton);
        QCOMPARE(exited.count(), 1);

        // Its own buttons are part of the editor.
        QVERIFY(TypeIntoCell(*w.Editor, 0, 1, QStringLiteral("Shell Company")));
        // Clicking the editor's own Add Row button keeps the focus inside the editor, so Exited
        // stays at one until the click on Other.
        QTest::mouseClick(w.Window.findChild<QPushButton*>(QStringLiteral("btAddRow")), Qt::LeftButton);
        QTest::keyClick(OpenCellEditor(*w.Editor), Qt::Key_Escape);
        QCOMPARE(exited.count(), 1);
        QTest::mouseClick(w.Other, Qt::LeftButton);
        QCOMPARE(exited.count(), 2);
    }
};

QTEST_MAIN(TestKeyValueEditor)
#include "TestKeyValueEditor.moc"
