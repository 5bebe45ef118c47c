// Quorble - tests of the account merge, the default output names and types, and their memory.
#include "app/AccountMapping.h"

#include "TestSupport.h"

#include <QTest>

// Qt Test cases for TAccountMapping. They cover how accounts found in the files are merged, the
// default output names and QIF type items, the remembered choices and the list of remembered
// names. The cases read and set the mapping's and accounts' fields directly rather than going
// through a window.
class TestAccountMapping : public QObject
{
    Q_OBJECT
private:
    // Builds a parsed account with the given name, ID and type. TParsedAccount::Create gets an
    // empty string, and the three fields are then set by hand.
    static TParsedAccount* NewAccount(const QString& name, const QString& id, quint8 type)
    {
        TParsedAccount* account = TParsedAccount::Create(QString());
        account->FAccountName = name;
        account->FAccountID = id;
        account->FAccountType = type;
        return account;
    }

private Q_SLOTS:
    // Runs after each test function and resets the shared core state, so accounts and transactions
    // from one case never reach the next.
    void cleanup() { TestSupport::ResetCoreState(); }

    // first and second share ID 1234 and the bank type, so the update merges second into first.
    // Two accounts are added (first and other), and b's transaction moves to first, giving first a
    // count of 2 and a max date of 100. Order IDs follow first appearance: first is 0 and other is
    // 1. A nameless bank account is named "Checking", while "Visa" keeps its own name.
    void sameLabelSharesOneAccount()
    {
        TParsedAccount* first = NewAccount(QString(), QStringLiteral("1234"), AccountTypeBank);
        TParsedAccount* second = NewAccount(QString(), QStringLiteral("1234"), AccountTypeBank);
        TParsedAccount* other = NewAccount(QStringLiteral("Visa"), QString(), AccountTypeCreditCard);
        TParsedTransaction* a = TParsedTransaction::Create(*first);
        TParsedTransaction* b = TParsedTransaction::Create(*second);
        TParsedTransaction* c = TParsedTransaction::Create(*other);
        b->SetDate(100);

        TAccountMapping mapping;
        const auto added = mapping.UpdateAccountMapping({a, b, c});
        QCOMPARE(added.size(), size_t(2));
        QCOMPARE(b->GetAccount(), first);
        QCOMPARE(first->TransactionCount(), 2);
        QCOMPARE(first->GetMaxDate(), 100.0);
        QVERIFY(!second->HasTransactions());
        QCOMPARE(first->FOrderID, 0);
        QCOMPARE(other->FOrderID, 1);
        QCOMPARE(first->FTargetAccountName, QStringLiteral("Checking"));
        QCOMPARE(first->FTargetAccountRawType, QStringLiteral("Bank"));
        QCOMPARE(other->FTargetAccountName, QStringLiteral("Visa"));
        QCOMPARE(other->FTargetAccountRawType, QStringLiteral("CCard"));
        QCOMPARE(other->FinalAccountType(), int(AccountTypeCreditCard));

        // A second update lists nothing new.
        QVERIFY(mapping.UpdateAccountMapping({a, b, c}).empty());
    }

    // Each row gives a type, the names expected for the first and second nameless account of that
    // type, and its type item. Unknown and saving rows map like bank, to Checking and Bank, and
    // the second account gets the suffix 1.
    void defaultNames_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("secondName");
        QTest::addColumn<QString>("typeItem");
        QTest::newRow("bank") << int(AccountTypeBank) << "Checking"
                              << "Checking1"
                              << "Bank";
        QTest::newRow("unknown") << int(AccountTypeUnknown) << "Checking"
                                 << "Checking1"
                                 << "Bank";
        QTest::newRow("card") << int(AccountTypeCreditCard) << "CreditCard"
                              << "CreditCard1"
                              << "CCard";
        QTest::newRow("cash") << int(AccountTypeCash) << "Cash"
                              << "Cash1"
                              << "Cash";
        QTest::newRow("investment") << int(AccountTypeInvestment) << "Investments"
                                    << "Investments1"
                                    << "Invst";
        QTest::newRow("saving") << int(AccountTypeSaving) << "Checking"
                                << "Checking1"
                                << "Bank";
    }
    void defaultNames()
    {
        QFETCH(int, type);
        QFETCH(QString, firstName);
        QFETCH(QString, secondName);
        QFETCH(QString, typeItem);
        TAccountMapping mapping;
        TParsedAccount* first = NewAccount(QString(), QString(), quint8(type));
        TParsedAccount* second = NewAccount(QString(), QString(), quint8(type));
        // second is added twice, but the mapping still lists two accounts, so a repeated add is
        // ignored.
        mapping.AddAccountMapping(first);
        mapping.AddAccountMapping(second);
        mapping.AddAccountMapping(second);
        QCOMPARE(mapping.MappedAccounts().size(), size_t(2));
        QCOMPARE(first->FTargetAccountName, firstName);
        QCOMPARE(second->FTargetAccountName, secondName);
        QCOMPARE(second->FTargetAccountRawType, typeItem);
    }

    // Remembered entries are key=value strings, and the test expects T1=CCard to set the type of
    // the account with order ID 1. The entry ACHEQUING1=Savings renames that same account over its
    // file name "FromFile2". T0=Bogus is not a known type item, so the account with order ID 0
    // keeps Invst.
    void rememberedChoices()
    {
        TAccountMapping mapping;
        mapping.MemorizedAccountMapping = {QStringLiteral("T1=CCard"), QStringLiteral("ACHEQUING1=Savings"),
                                           QStringLiteral("T0=Bogus")};
        TParsedAccount* first = NewAccount(QStringLiteral("FromFile"), QString(), AccountTypeInvestment);
        TParsedAccount* second = NewAccount(QStringLiteral("FromFile2"), QString(), AccountTypeBank);
        mapping.AddAccountMapping(first);
        mapping.AddAccountMapping(second);
        QCOMPARE(first->FTargetAccountRawType, QStringLiteral("Invst")); // an unknown remembered type is ignored
        QCOMPARE(second->FTargetAccountRawType, QStringLiteral("CCard"));
        QCOMPARE(second->FTargetAccountName, QStringLiteral("Savings")); // memory wins over the file's name

        // The name is trimmed to "Broker" and remembered as AINVESTMENT0=Broker. The empty name
        // that follows removes that entry. The type change is remembered as T0=Cash, and index 5
        // (only 0 and 1 exist) must be accepted without effect.
        mapping.MappingAccountChange(0, QStringLiteral("  Broker  "));
        QCOMPARE(first->FTargetAccountName, QStringLiteral("Broker"));
        QVERIFY(mapping.MemorizedAccountMapping.contains(QStringLiteral("AINVESTMENT0=Broker")));
        mapping.MappingAccountChange(0, QString());
        QVERIFY(!mapping.MemorizedAccountMapping.join(QLatin1Char('|')).contains(QStringLiteral("AINVESTMENT0")));
        mapping.MappingAccountTypeChange(0, QStringLiteral("Cash"));
        QCOMPARE(first->FinalAccountType(), int(AccountTypeCash));
        QVERIFY(mapping.MemorizedAccountMapping.contains(QStringLiteral("T0=Cash")));
        mapping.MappingAccountChange(5, QStringLiteral("ignored"));
    }

    // The list starts with eleven names. After MemorizeAccountMapping it holds ten, with "Savings"
    // (set through MappingAccountChange) first and the differently cased "savings" gone. "Same", a
    // name never set through MappingAccountChange, is not added.
    void memorizeNames()
    {
        TAccountMapping mapping;
        for (int i = 0; i < 10; ++i)
            mapping.MemorizedAccounts << QStringLiteral("Old%1").arg(i);
        mapping.MemorizedAccounts << QStringLiteral("savings");
        TParsedAccount* a = NewAccount(QStringLiteral("Same"), QString(), AccountTypeBank);
        TParsedAccount* b = NewAccount(QString(), QString(), AccountTypeBank);
        mapping.AddAccountMapping(a);
        mapping.AddAccountMapping(b);
        mapping.MappingAccountChange(1, QStringLiteral("Savings"));
        mapping.MemorizeAccountMapping();
        QCOMPARE(mapping.MemorizedAccounts.size(), 10);
        QCOMPARE(mapping.MemorizedAccounts.first(), QStringLiteral("Savings"));
        QVERIFY(!mapping.MemorizedAccounts.contains(QStringLiteral("Same")));
        QVERIFY(!mapping.MemorizedAccounts.contains(QStringLiteral("savings")));
    }
};

// Supplies a main without a GUI application that runs every private slot of the class as a test.
QTEST_GUILESS_MAIN(TestAccountMapping)
#include "TestAccountMapping.moc"
