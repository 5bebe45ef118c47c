// Quorble - tests of the account boxes: one box per account label, the user's names and types remembered
// for the next start.
#include "app/forms/AccountMappingPanel.h"

#include "base/Storage.h"
#include "model/ParsedAccount.h"

#include "TestSupport.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

class TestAccountMappingPanel : public QObject
{
    Q_OBJECT
private:
    // An account of one file with one transaction in it.
    static TParsedTransaction* Statement(const QString& fileName, const QString& id, quint8 type = AccountTypeBank)
    {
        TParsedAccount* account = TParsedAccount::Create(fileName);
        account->FAccountID = id;
        account->FAccountType = type;
        return TParsedTransaction::Create(*account);
    }

    // Replaces the name field's text by typing, as a user does.
    static void TypeName(QComboBox* field, const QString& text)
    {
        QLineEdit* line = field->lineEdit();
        line->setFocus();
        line->selectAll();
        QTest::keyClicks(line, text);
    }

    // What one start of the program does with the panel: read the memory, show the accounts of the files.
    struct TStart
    {
        TStorage Storage;
        TAccountMapping Mapping;
        TAccountMappingPanel Panel{Mapping};
        TTransactionRefs Transactions;

        explicit TStart(const QString& path)
        {
            Storage.AssignFile(path);
            Panel.ReadSettings(Storage);
            // Two bank statements of which the files give no account name or number.
            Transactions = {Statement(QStringLiteral("first.qif"), QStringLiteral("1111")),
                            Statement(QStringLiteral("second.qif"), QStringLiteral("2222"))};
            Panel.UpdateAccountMapping(Transactions);
            Panel.show();
        }
    };

private Q_SLOTS:
    void cleanup() { TestSupport::ResetCoreState(); }

    void oneBoxPerAccountLabel()
    {
        TAccountMapping mapping;
        TAccountMappingPanel panel(mapping);
        QVERIFY(!panel.findChild<QLabel*>(QStringLiteral("AccountMappingLabel")));

        // Two files of the same account, and a card.
        TParsedTransaction* january = Statement(QStringLiteral("january.qif"), QStringLiteral("1234"));
        TParsedTransaction* february = Statement(QStringLiteral("february.qif"), QStringLiteral("1234"));
        TParsedTransaction* card = Statement(QStringLiteral("card.qif"), QStringLiteral("9876"), AccountTypeCreditCard);
        panel.UpdateAccountMapping({january, february});
        panel.UpdateAccountMapping({january, february, card});

        QCOMPARE(panel.BoxCount(), 2);
        QCOMPARE(january->GetAccount(), february->GetAccount());
        auto* label = panel.findChild<QLabel*>(QStringLiteral("AccountMappingLabel"));
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("Map Accounts:"));
        auto* first = panel.findChild<QGroupBox*>(QStringLiteral("paAccount0"));
        QVERIFY(first);
        QCOMPARE(first->title(), QStringLiteral("1234"));
        QVERIFY(!panel.findChild<QGroupBox*>(QStringLiteral("paAccount2")));

        auto* type = panel.findChild<QComboBox*>(QStringLiteral("cbAccountType1"));
        QVERIFY(type);
        QCOMPARE(type->count(), 4);
        QCOMPARE(type->itemText(3), QStringLiteral("Invst"));
        QVERIFY(!type->isEditable());
        QCOMPARE(type->currentText(), QStringLiteral("CCard"));
        auto* name = panel.findChild<QComboBox*>(QStringLiteral("cbAccountName1"));
        QVERIFY(name && name->isEditable());
        QCOMPARE(name->currentText(), QStringLiteral("CreditCard1"));
        // Showing the first values is no choice of the user's.
        QVERIFY(mapping.MemorizedAccountMapping.isEmpty());

        // Choices made in the box reach the account both files share.
        type = panel.TypeField(0);
        type->setFocus();
        QTest::keyClick(type, Qt::Key_Down);
        QCOMPARE(type->currentText(), QStringLiteral("CCard"));
        QCOMPARE(february->GetAccount()->FinalAccountType(), int(AccountTypeCreditCard));
        QCOMPARE(mapping.MemorizedAccountMapping, QStringList{QStringLiteral("T0=CCard")});

        // Clearing the grid takes the boxes and the label away; the next load starts at position 0 again.
        mapping.Clear();
        panel.SyncWithMapping();
        QCOMPARE(panel.BoxCount(), 0);
        QVERIFY(!panel.findChild<QLabel*>(QStringLiteral("AccountMappingLabel")));
        panel.UpdateAccountMapping({card});
        QCOMPARE(panel.BoxCount(), 1);
        QCOMPARE(panel.findChild<QGroupBox*>(QStringLiteral("paAccount0"))->title(), QStringLiteral("9876"));
        QVERIFY(panel.findChild<QLabel*>(QStringLiteral("AccountMappingLabel")));
    }

    // The second account, offered as Checking1, is renamed Savings and typed as a card; after the save the
    // next start offers Savings and CCard for that position and lists Savings in every name field.
    void typedNameRememberedForNextStart()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Quorble.ini"));
        {
            TStart start(path);
            QCOMPARE(start.Panel.BoxCount(), 2);
            QCOMPARE(start.Panel.NameField(0)->currentText(), QStringLiteral("Checking"));
            QCOMPARE(start.Panel.NameField(1)->currentText(), QStringLiteral("Checking1"));
            QCOMPARE(start.Panel.NameField(1)->count(), 0);

            TypeName(start.Panel.NameField(1), QStringLiteral("  Savings "));
            start.Panel.TypeField(1)->setFocus();
            QTest::keyClick(start.Panel.TypeField(1), Qt::Key_Down);
            TParsedAccount* second = start.Transactions[1]->GetAccount();
            QCOMPARE(second->FinalAccountName(), QStringLiteral("Savings"));
            QCOMPARE(second->FinalAccountType(), int(AccountTypeCreditCard));

            start.Panel.MemorizeAccountMapping();
            start.Panel.WriteSettings(start.Storage);
        }
        {
            TStorage storage;
            storage.AssignFile(path);
            QStringList names;
            storage.ReadStringList(QStringLiteral("memorizedaccountnames"), names);
            // Every output name that differs from the file's is remembered, the default name of the first too.
            QCOMPARE(names, (QStringList{QStringLiteral("Savings"), QStringLiteral("Checking")}));
            QStringList rows;
            storage.ReadStringList(QStringLiteral("AccountMapping"), rows);
            QCOMPARE(rows, (QStringList{QStringLiteral("ACHEQUING1=Savings"), QStringLiteral("T1=CCard")}));
        }
        TestSupport::ResetCoreState();

        TStart next(path);
        QCOMPARE(next.Panel.NameField(0)->currentText(), QStringLiteral("Checking"));
        QCOMPARE(next.Panel.NameField(1)->currentText(), QStringLiteral("Savings"));
        QCOMPARE(next.Panel.TypeField(1)->currentText(), QStringLiteral("CCard"));
        QCOMPARE(next.Panel.TypeField(0)->currentText(), QStringLiteral("Bank"));
        for (int position = 0; position < 2; ++position) {
            QCOMPARE(next.Panel.NameField(position)->count(), 2);
            QCOMPARE(next.Panel.NameField(position)->itemText(0), QStringLiteral("Savings"));
        }
        TParsedAccount* second = next.Transactions[1]->GetAccount();
        QCOMPARE(second->FinalAccountName(), QStringLiteral("Savings"));
        QCOMPARE(second->FinalAccountType(), int(AccountTypeCreditCard));
    }

    // Emptying a name forgets the remembered name of that position.
    void emptiedNameForgotten()
    {
        TAccountMapping mapping;
        mapping.MemorizedAccountMapping = {QStringLiteral("ACHEQUING0=House")};
        TAccountMappingPanel panel(mapping);
        panel.UpdateAccountMapping({Statement(QStringLiteral("a.qif"), QStringLiteral("1"))});
        panel.show();
        QCOMPARE(panel.NameField(0)->currentText(), QStringLiteral("House"));
        panel.NameField(0)->lineEdit()->setFocus();
        panel.NameField(0)->lineEdit()->selectAll();
        QTest::keyClick(panel.NameField(0)->lineEdit(), Qt::Key_Backspace);
        QVERIFY(mapping.MemorizedAccountMapping.isEmpty());
    }
};

QTEST_MAIN(TestAccountMappingPanel)
#include "TestAccountMappingPanel.moc"
