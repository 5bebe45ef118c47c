// Quorble - tests of accounts: labels, types, ownership, balances and the output order.
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"

#include "TestSupport.h"

#include <QTest>

#include <algorithm>

// Tests accounts held in the shared account list: labels built from name, id and raw type and
// found again, type codes read from text and back, the name and type used on output, transactions
// moving between accounts and shifting date ranges, running balances, and output sort order.
// Accounts and transactions come from static factories that register them, so tests that count
// accounts depend on cleanup emptying the list.
class TestParsedAccount : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test function; ownership expects one account left after
    // destroying one of two, which holds only if earlier tests' accounts are gone.
    void cleanup() { TestSupport::ResetCoreState(); }

    void labels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("rawType");
        QTest::addColumn<QString>("label");
        // The label falls back step by step: name and id joined by a colon, then id alone, then
        // name alone, then raw type, then Default.
        QTest::newRow("name and id") << "Visa"
                                     << "1234"
                                     << "CREDITCARD"
                                     << "Visa:1234";
        QTest::newRow("id") << ""
                            << "1234"
                            << "CREDITCARD"
                            << "1234";
        QTest::newRow("name") << "Visa"
                              << ""
                              << "CREDITCARD"
                              << "Visa";
        QTest::newRow("raw type") << ""
                                  << ""
                                  << "CREDITCARD"
                                  << "CREDITCARD";
        QTest::newRow("nothing") << ""
                                 << ""
                                 << ""
                                 << "Default";
    }
    void labels()
    {
        QFETCH(QString, name);
        QFETCH(QString, id);
        QFETCH(QString, rawType);
        QFETCH(QString, label);
        QCOMPARE(TParsedAccount::GetAccountLabel(name, id, rawType), label);
        // The account list finds an account by that label, and by nothing near it.
        TParsedAccount* account = TParsedAccount::Create(QString());
        account->FAccountName = name;
        account->FAccountID = id;
        account->FAccountRawType = rawType;
        QCOMPARE(ParsedAccounts().FindByLabel(label), account);
        // Each near miss adds, drops or replaces a character, changes case or swaps the separator,
        // so the lookup must match exactly; variants equal to the label, such as the lower case of
        // 1234, are removed first.
        QStringList nearMisses{label + u'x', label.chopped(1), u'x' + label.mid(1), label.toLower(),
                               QString(label).replace(u':', u';')};
        nearMisses.removeAll(label);
        for (const QString& near : nearMisses)
            QCOMPARE(ParsedAccounts().FindByLabel(near), nullptr);
    }

    void accountId()
    {
        TParsedAccount* a = TParsedAccount::Create(QString());
        a->FAccountID = QStringLiteral("1234");
        a->FSubAccountID = QStringLiteral("1234");
        QCOMPARE(a->GetAccountID(), QStringLiteral("1234"));
        // The sub-account id is appended with a dash only when it differs from the account id;
        // with no account id it stands alone.
        a->FSubAccountID = QStringLiteral("01");
        QCOMPARE(a->GetAccountID(), QStringLiteral("1234-01"));
        a->FAccountID.clear();
        QCOMPARE(a->GetAccountID(), QStringLiteral("01"));
    }

    void typeFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        QTest::newRow("checking") << "Checking" << 1;
        // Bank in the text yields 1 though MasterCard names a card, and CASH CREDITLINE yields 3
        // while CREDITLINE yields 7, so these rows pin which words win.
        QTest::newRow("mastercard bank") << "MasterCard Bank" << 1;
        QTest::newRow("bank credit card") << "BANK CREDIT CARD" << 1;
        QTest::newRow("cash creditline") << "CASH CREDITLINE" << 3;
        QTest::newRow("creditline") << "CREDITLINE" << 7;
        QTest::newRow("savings") << "savings" << 8;
        QTest::newRow("invst") << "Invst" << 4;
        QTest::newRow("visa") << "Visa" << 2;
        QTest::newRow("amex") << "American Express" << 2;
        QTest::newRow("ccard") << "CCard" << 2;
        QTest::newRow("asset") << "Oth A" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void typeFromText()
    {
        QFETCH(QString, text);
        QFETCH(int, code);
        QCOMPARE(TParsedAccount::GetAccountType(text), code);
    }

    void rawTypes()
    {
        QCOMPARE(TParsedAccount::GetAccountRawType(2), QStringLiteral("CREDITCARD"));
        // Code 8 gives SAVING, and an unknown code gives UNKNOWN rather than an empty string.
        QCOMPARE(TParsedAccount::GetAccountRawType(8), QStringLiteral("SAVING"));
        QCOMPARE(TParsedAccount::GetAccountRawType(42), QStringLiteral("UNKNOWN"));
    }

    void finalValues()
    {
        TParsedAccount* a = TParsedAccount::Create(QString());
        a->FAccountName = QStringLiteral("Mine");
        a->FAccountType = AccountTypeInvestment;
        QCOMPARE(a->FinalAccountName(), QStringLiteral("Mine"));
        QCOMPARE(a->FinalAccountType(), 4);
        // Target fields override the parsed ones; the target raw type is read as text, so CCard
        // gives 2 as in the type table.
        a->FTargetAccountName = QStringLiteral("Yours");
        a->FTargetAccountRawType = QStringLiteral("CCard");
        QCOMPARE(a->FinalAccountName(), QStringLiteral("Yours"));
        QCOMPARE(a->FinalAccountType(), 2);
    }

    void listIdsAndLabelsJoinAccounts()
    {
        TParsedTransaction* t1 = TParsedTransaction::Create(QStringLiteral("Default"), QStringLiteral("a.pdf"));
        TParsedAccount* first = t1->GetAccount();
        // A transaction created with a label and file name finds or makes the account of that
        // label; the first account's list id begins with A1-.
        QVERIFY(first->ListID().startsWith(QStringLiteral("A1-")));
        // Clearing the loaded transactions keeps the account, so a later load joins it.
        TParsedTransaction::Destroy(t1);
        QCOMPARE(ParsedAccounts().Count(), 1);
        TParsedTransaction* t2 = TParsedTransaction::Create(QStringLiteral("Default"), QStringLiteral("b.pdf"));
        QCOMPARE(t2->GetAccount(), first);
        QVERIFY(t2->GetisTouched());
        // The joined account keeps the first load's file name, and the joining transaction is
        // marked touched.
        QCOMPARE(first->FFileName, QStringLiteral("a.pdf"));
    }

    void ownership()
    {
        TParsedAccount* a = TParsedAccount::Create(QStringLiteral("a"));
        TParsedAccount* b = TParsedAccount::Create(QStringLiteral("b"));
        b->FAccountName = QStringLiteral("B");
        TParsedTransaction* t = TParsedTransaction::Create(*a);
        t->SetDate(500);
        TParsedTransaction* u = TParsedTransaction::Create(*a);
        u->SetDate(400);
        QCOMPARE(a->GetMinDate(), 400.0);
        QCOMPARE(a->GetMaxDate(), 500.0);

        // The label B finds b, whose label is its name alone, and t moves there; a's range shrinks
        // to u's date 400 while b takes 500.
        QCOMPARE(t->AssignAccount(QStringLiteral("B"), QString()), b);
        QCOMPARE(t->GetAccount(), b);
        QCOMPARE(a->TransactionCount(), 1);
        QCOMPARE(a->GetMinDate(), 400.0);
        QCOMPARE(a->GetMaxDate(), 400.0);
        QCOMPARE(b->GetMaxDate(), 500.0);

        // Removing the last transaction keeps the old range.
        TParsedTransaction::Destroy(u);
        QVERIFY(!a->HasTransactions());
        QCOMPARE(a->GetMinDate(), 400.0);

        // Switching to no account returns null and leaves t in b.
        QCOMPARE(t->SwitchAccount(nullptr), nullptr);
        QCOMPARE(t->GetAccount(), b);

        // The callback fires once, with b as sender, when b is destroyed; afterwards only a
        // remains.
        int notified = 0;
        b->AddViewNotify([&notified, b](TParsedAccount* sender) {
            QCOMPARE(sender, b);
            ++notified;
        });
        ParsedAccounts().Destroy(b); // frees t too; ASan reports a leak or a use after free otherwise
        QCOMPARE(notified, 1);
        QCOMPARE(ParsedAccounts().Count(), 1);
    }

    void unownedTransactionJoinsAnAccount()
    {
        TParsedAccount* a = TParsedAccount::Create(QString());
        // AddTransaction takes ownership of the unowned transaction, returns a plain pointer and
        // widens the date range; RemoveTransaction returns ownership and clears the account link.
        auto owned = TParsedTransaction::Create();
        owned->SetDate(42);
        TParsedTransaction* t = a->AddTransaction(std::move(owned));
        QCOMPARE(t->GetAccount(), a);
        QCOMPARE(a->GetMinDate(), 42.0);
        std::unique_ptr<TParsedTransaction> back = a->RemoveTransaction(t);
        QCOMPARE(back.get(), t);
        QVERIFY(!t->GetAccount());
    }

    void balances()
    {
        TParsedAccount* empty = TParsedAccount::Create(QString());
        empty->FRawBalance = QStringLiteral("12.5");
        // An account without transactions still turns its raw balance text into FBalance.
        empty->ApplyBalance(true, false);
        QCOMPARE(empty->FBalance, 12.5);

        TParsedAccount* a = TParsedAccount::Create(QString());
        a->FRawBalance = QStringLiteral("100");
        TParsedTransaction* t1 = TParsedTransaction::Create(*a);
        t1->SetAmount(-10);
        TParsedTransaction* t2 = TParsedTransaction::Create(*a);
        t2->SetAmount(30);
        t2->SetRate(2);

        // Forward without rate, the first transaction gets the starting balance and each next one
        // the previous balance plus the previous amount: t1 = 100, t2 = 100 - 10 = 90.
        a->ApplyBalance(true, false);
        QCOMPARE(t1->GetBalance(), 100.0);
        QCOMPARE(t2->GetBalance(), 90.0);

        a->ApplyBalance(true, true);
        QCOMPARE(t2->GetBalance(), 110.0);

        a->ApplyBalance(false, false); // from the end, without rate
        // From the end, the last transaction gets the starting balance and each earlier one the
        // later balance minus the later amount: t1 = 100 - 30 = 70.
        QCOMPARE(t2->GetBalance(), 100.0);
        QCOMPARE(t1->GetBalance(), 70.0);

        // When the raw balance does not parse, the stored FBalance of 5 is the starting value.
        a->FRawBalance = QStringLiteral("not a number");
        a->FBalance = 5;
        a->ApplyBalance(false, true);
        QCOMPARE(t2->GetBalance(), 5.0);
        QCOMPARE(t1->GetBalance(), 35.0);
    }

    void outputOrder()
    {
        TParsedAccount* second = TParsedAccount::Create(QString());
        // The account with FOrderID 1 sorts after the two left at their default, whatever its
        // name.
        second->FOrderID = 1;
        second->FAccountName = QStringLiteral("A");
        TParsedAccount* firstB = TParsedAccount::Create(QString());
        firstB->FAccountName = QStringLiteral("b");
        TParsedAccount* firstA = TParsedAccount::Create(QString());
        firstA->FAccountName = QStringLiteral("B");

        // A transaction without an account sorts before all others.
        auto orphan = TParsedTransaction::Create();
        TParsedTransaction* s1 = TParsedTransaction::Create(*second);
        TParsedTransaction* b1 = TParsedTransaction::Create(*firstB);
        TParsedTransaction* a2 = TParsedTransaction::Create(*firstA);
        a2->SetDate(10);
        a2->SetRow(1);
        TParsedTransaction* a1 = TParsedTransaction::Create(*firstA);
        a1->SetDate(10);
        a1->SetRow(0);
        // Within an account, date comes first and row breaks ties: a0 with date 5 leads despite
        // row 9, then a1 (row 0) before a2 (row 1).
        TParsedTransaction* a0 = TParsedTransaction::Create(*firstA);
        a0->SetDate(5);
        a0->SetRow(9);

        TTransactionRefs list{s1, b1, a2, orphan.get(), a1, a0};
        // The comparer returns an int, negative for less, so it is wrapped for std::stable_sort.
        const auto compare = ParsedTransactionByAccount();
        std::stable_sort(
            list.begin(), list.end(),
            [&compare](const TParsedTransaction* x, const TParsedTransaction* y) { return compare(x, y) < 0; });
        // "B" sorts before "b" by code unit.
        const TTransactionRefs expected{orphan.get(), a0, a1, a2, b1, s1};
        QVERIFY(list == expected);
    }
};

QTEST_GUILESS_MAIN(TestParsedAccount)
#include "TestParsedAccount.moc"
