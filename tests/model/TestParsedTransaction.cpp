// Quorble - tests of the transaction's values, setters, splits and securities.
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "model/Security.h"

#include "TestSupport.h"

#include <QTest>

class TestParsedTransaction : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs cleanup after each test function. The security IDs expected below ("1", then
    // "2") assume every test starts from the state ResetCoreState leaves behind.
    void cleanup() { TestSupport::ResetCoreState(); }

    // A transaction made without an account starts with a rate of 1.0, a zero amount, and no
    // splits. Neither the touched flag nor HasAmount is set until a setter runs.
    void newTransactionIsEmpty()
    {
        auto t = TParsedTransaction::Create();
        QCOMPARE(t->GetRate(), 1.0);
        QCOMPARE(t->GetAmount(), 0.0);
        QVERIFY(!t->GetisTouched());
        QVERIFY(!t->HasAmount());
        QVERIFY(!t->GetAccount());
        QCOMPARE(t->SplitCount(), 0);
    }

    // Each row gives a signed amount and the expected inflow and outflow. The outflow holds the
    // magnitude, so -12.5 yields out 12.5.
    void setAmountSplitsSign_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("in");
        QTest::addColumn<double>("out");
        QTest::newRow("zero") << 0.0 << 0.0 << 0.0;
        QTest::newRow("withdrawal") << -12.5 << 0.0 << 12.5;
        QTest::newRow("deposit") << 1234.5 << 1234.5 << 0.0;
    }
    // SetAmount divides the signed value between the in and out fields. HasAmount reports that an
    // amount was set, not that it is nonzero, so the "zero" row still passes.
    void setAmountSplitsSign()
    {
        QFETCH(double, amount);
        QFETCH(double, in);
        QFETCH(double, out);
        auto t = TParsedTransaction::Create();
        // The earlier inflow of 99 must be overwritten by SetAmount, even by the zero row, where
        // both in and out end up 0.
        t->SetAmountIn(99);
        t->SetAmount(amount);
        QCOMPARE(t->GetAmountIn(), in);
        QCOMPARE(t->GetAmountOut(), out);
        QCOMPARE(t->GetAmount(), amount);
        QVERIFY(t->HasAmount());
        QVERIFY(t->GetisTouched());
    }

    // With no stored price, the price is derived as (|amount| - commission) / quantity. For the
    // first row: (1000.50 - 9.95) / 10 = 990.55 / 10 = 99.055. A zero quantity or amount gives 0,
    // and 10 / 3 is rounded to four decimals, 3.3333.
    void impliedPrice_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("commission");
        QTest::addColumn<double>("expected");
        QTest::newRow("buy without price") << 0.0 << 10.0 << -1000.50 << 9.95 << 99.055;
        QTest::newRow("price given") << 12.0 << 10.0 << -1000.50 << 9.95 << 12.0;
        QTest::newRow("no quantity") << 0.0 << 0.0 << -1000.50 << 9.95 << 0.0;
        QTest::newRow("no amount") << 0.0 << 10.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("four decimals") << 0.0 << 3.0 << 10.0 << 0.0 << 3.3333;
    }
    void impliedPrice()
    {
        QFETCH(double, price);
        QFETCH(double, quantity);
        QFETCH(double, amount);
        QFETCH(double, commission);
        QFETCH(double, expected);
        auto t = TParsedTransaction::Create();
        t->SetPrice(price);
        t->SetQuantity(quantity);
        t->SetAmount(amount);
        t->SetCommission(commission);
        // A nonzero stored price (12.0) is returned as is. The formula only applies when the price
        // is zero.
        QCOMPARE(t->GetPrice(), expected);
    }

    // The tag, category, payee and note getters all combine or clean the raw fields. So each check
    // depends on the fields set before it.
    void textSetters()
    {
        auto t = TParsedTransaction::Create();
        // Commas split the tag. Each piece is trimmed, and the pieces are joined with " /", so "A
        // , B,C" becomes "A /B /C".
        t->SetRawTag(QStringLiteral("A , B,C"));
        QCOMPARE(t->GetRawTag(), QStringLiteral("A /B /C"));
        // A second SetRawTag replaces the tag rather than appending to it.
        t->SetRawTag(QStringLiteral("Home, Office"));
        QCOMPARE(t->GetRawTag(), QStringLiteral("Home /Office"));
        // The raw category carries the current tag after it: "Groceries" plus "Home /Office" gives
        // "Groceries /Home /Office".
        t->SetRawCategory(QStringLiteral("Groceries"));
        QVERIFY(t->HasCategory());
        QCOMPARE(t->GetRawCategory(), QStringLiteral("Groceries /Home /Office"));
        // A tag of only spaces counts as no tag, which leaves the category alone.
        t->SetRawTag(QStringLiteral("  "));
        QCOMPARE(t->GetRawCategory(), QStringLiteral("Groceries"));

        // The typographic quote becomes an apostrophe, and the bullet and middle dot each become a
        // hyphen.
        t->SetPayee(QStringLiteral("Joe\u2018s \u2022 Diner\u00B7"));
        QCOMPARE(t->GetPayee(), QStringLiteral("Joe's - Diner-"));
        // No mapping was set, so the mapped payee falls back to the payee.
        QCOMPARE(t->GetMappedPayee(), t->GetPayee());
        QVERIFY(!t->HasMemo());
        t->SetMemo(QStringLiteral("note"));
        QVERIFY(t->HasMemo());
        // The notes join the memo and the second reference with one space. The variant without
        // category puts the payee before the memo, with ": ", and leaves out R2.
        t->SetReference2(QStringLiteral("R2"));
        QCOMPARE(t->GetNotes(), QStringLiteral("note R2"));
        QCOMPARE(t->GetNotesWithoutCategory(), QStringLiteral("Joe's - Diner-: note"));
        QCOMPARE(t->GetDescription(), t->GetPayee());
    }

    // Only the plain investment-action setter marks the transaction as touched. The raw setter
    // just stores the text.
    void rawInvestmentActionDoesNotTouch()
    {
        auto t = TParsedTransaction::Create();
        t->SetRawInvestmentAction(QStringLiteral("BUY"));
        QVERIFY(!t->GetisTouched());
        t->SetInvestmentAction(QStringLiteral("BUY"));
        QVERIFY(t->GetisTouched());
    }

    // Only the first SetDate also fixes the initiated date. Later calls move the date alone.
    void dateSetsInitiatedDateOnce()
    {
        auto t = TParsedTransaction::Create();
        t->SetDate(100);
        t->SetDate(200);
        QCOMPARE(t->GetInitiatedDate(), 100.0);
        QCOMPARE(t->GetDate(), 200.0);
    }

    // The parent's -30 equals the -10 and -20 of its two parts. Both parts belong to the same
    // account as the parent.
    void splits()
    {
        TParsedAccount* account = TParsedAccount::Create(QString());
        TParsedTransaction* parent = TParsedTransaction::Create(*account);
        parent->SetAmount(-30);
        // A null split is refused with -1 and is not counted, so the first real split still gets
        // index 0.
        QCOMPARE(parent->AddSplitTransaction(nullptr), -1);
        TParsedTransaction* a = TParsedTransaction::Create(*account);
        a->SetSplitAmount(-10);
        a->SetRawCategory(QStringLiteral("Food"));
        TParsedTransaction* b = TParsedTransaction::Create(*account);
        b->SetSplitAmount(-20);
        // AddSplitTransaction returns the new split's index in the order added. It flags the
        // parent as split parent and each child as split part.
        QCOMPARE(parent->AddSplitTransaction(a), 0);
        QCOMPARE(parent->AddSplitTransaction(b), 1);
        QVERIFY(parent->GetSplitParent());
        QVERIFY(a->GetSplitPart());
        // The parent's own split amount is never set, so it stays 0.
        QCOMPARE(parent->GetSplitAmount(), 0.0);
        QCOMPARE(a->GetOutputAmount(), -10.0);
        // Index-based getters return 0 or an empty string for any index outside 0..1, including -1
        // and 5, instead of failing.
        QCOMPARE(parent->GetSplitAmounts(1), -20.0);
        QCOMPARE(parent->GetSplitAmounts(2), 0.0);
        QCOMPARE(parent->GetSplitAmounts(-1), 0.0);
        QCOMPARE(parent->GetSplitCategory(0), QStringLiteral("Food"));
        QCOMPARE(parent->GetSplitCategory(5), QString());
    }

    // The order of calls matters here. Security IDs count up from "1" as new names are registered,
    // and later transactions find earlier entries by name.
    void securitiesByName()
    {
        auto t = TParsedTransaction::Create();
        // Populating before any security was registered must not create the list as a side effect.
        t->PopulateSecurityByName(); // no registry yet: nothing happens
        QVERIFY(!SecurityListIfCreated());
        // The surrounding spaces do not stop " Acme Corp " from matching "acme corp" and "ACME
        // CORP" later.
        t->SetSecurityName(QStringLiteral(" Acme Corp "));
        t->SetTicker(QStringLiteral("ACME"));
        t->RegisterSecurityByName();
        QCOMPARE(t->GetSecurityID(), QStringLiteral("1"));
        QCOMPARE(t->GetSecurityType(), QStringLiteral("INTERNAL"));

        // The name matches the first entry regardless of case. So u gets ACME's ticker and the
        // same ID, and no new entry is made.
        auto u = TParsedTransaction::Create();
        u->SetSecurityName(QStringLiteral("acme corp"));
        u->RegisterSecurityByName();
        QCOMPARE(u->GetTicker(), QStringLiteral("ACME"));
        QCOMPARE(u->GetSecurityID(), QStringLiteral("1"));

        // An unknown name gets the next ID, "2".
        auto w = TParsedTransaction::Create();
        w->SetSecurityName(QStringLiteral("Beta"));
        w->RegisterSecurityByName();
        QCOMPARE(w->GetSecurityID(), QStringLiteral("2"));

        // PopulateSecurityByName only reads the list. It fills the ticker for a known name.
        auto v = TParsedTransaction::Create();
        v->SetSecurityName(QStringLiteral("ACME CORP"));
        v->PopulateSecurityByName();
        QCOMPARE(v->GetTicker(), QStringLiteral("ACME"));
        // An empty name finds nothing and leaves the ID empty.
        v->SetSecurityName(QString());
        v->PopulateSecurityByName();
        QCOMPARE(v->GetSecurityID(), QString());
    }

    // Entries are keyed as TYPE:ID, with the type upper-cased. Lookups are not case-sensitive, so
    // "cusip:123456789" finds the "CUSIP:123456789" entry.
    void securitiesById()
    {
        // This security is registered before any by name, so it is given the ID "0".
        RegisterSecurityByID(QStringLiteral("123456789"), QStringLiteral("cusip"), QStringLiteral("Acme"),
                             QStringLiteral("ACM"));
        // An empty type is stored under INTERNAL.
        RegisterSecurityByID(QStringLiteral("X1"), QString(), QStringLiteral("Other"), QString());
        QCOMPARE(SecurityList().Find(QStringLiteral("CUSIP:123456789"))->ID, QStringLiteral("0"));
        QCOMPARE(SecurityList().Find(QStringLiteral("INTERNAL:X1"))->ID, QStringLiteral("1"));
        // Registering the same ID and type again updates the existing entry instead of adding one.
        // The count stays 2, and the name and ticker take the new values, even the empty ticker.
        RegisterSecurityByID(QStringLiteral("123456789"), QStringLiteral("CUSIP"), QStringLiteral("Acme Inc"),
                             QString());
        QCOMPARE(SecurityList().Count(), 2);
        QCOMPARE(SecurityList().Find(QStringLiteral("cusip:123456789"))->Name, QStringLiteral("Acme Inc"));
        QCOMPARE(SecurityList().Find(QStringLiteral("cusip:123456789"))->Ticker, QString());

        // PopulateSecurities on the account fills each of its transactions' security name from the
        // ID and type already set on it.
        TParsedAccount* account = TParsedAccount::Create(QString());
        TParsedTransaction* t = TParsedTransaction::Create(*account);
        t->SetSecurityID(QStringLiteral("123456789"));
        t->SetSecurityType(QStringLiteral("CUSIP"));
        account->PopulateSecurities();
        QCOMPARE(t->GetSecurityName(), QStringLiteral("Acme Inc"));

        // Details are stored under the upper-cased name "FUND". This entry gets the ID "3".
        RegisterSecurityDetails(QStringLiteral("Fund"), QStringLiteral("FND"), QStringLiteral("Mutual Fund"));
        QCOMPARE(SecurityList().Find(QStringLiteral("FUND"))->ID, QStringLiteral("3"));
        QCOMPARE(SecurityList().Find(QStringLiteral("FUND"))->TypeID, QStringLiteral("Mutual Fund"));
        // An empty ticker in a later call does not erase the stored ticker "FND".
        RegisterSecurityDetails(QStringLiteral("Fund"), QString(), QStringLiteral("Stock"));
        QCOMPARE(SecurityList().Find(QStringLiteral("FUND"))->Ticker, QStringLiteral("FND"));
    }

    // c and t differ in sign (-10 against 10) and in memo ("COFFEE" against "COFFEE SHOP"), yet
    // HasSimilarTransaction still counts them as similar.
    void similarTransactions()
    {
        TParsedAccount* account = TParsedAccount::Create(QString());
        TParsedTransaction* c = TParsedTransaction::Create(*account);
        // The date 43000 is only a serial day number shared by both transactions.
        c->SetAmount(-10);
        c->SetDate(43000);
        c->SetRawMemo(QStringLiteral("COFFEE"));
        auto t = TParsedTransaction::Create();
        t->SetAmount(10);
        t->SetDate(43000);
        t->SetRawMemo(QStringLiteral("COFFEE SHOP"));
        const TTransactionRefs list{c};
        QVERIFY(HasSimilarTransaction(list, *t));
        // A check number on one side only is enough to rule out a match.
        t->SetCheckNum(QStringLiteral("1"));
        QVERIFY(!HasSimilarTransaction(list, *t));
        t->SetCheckNum(QString());
        // When both memos are empty, the same date and size no longer make the two similar.
        t->SetRawMemo(QString());
        c->SetRawMemo(QString());
        QVERIFY(!HasSimilarTransaction(list, *t));
    }

    // Payees, memos and dates repeat across a statement: each distinct text is kept once and lives exactly
    // as long as some transaction holds it; a text cut from a decoded file does not keep the file alive.
    void repeatedTextsAreKeptOnce()
    {
        // Other tests may leave entries in the shared table, so the size is measured relative to
        // this starting value.
        const qsizetype before = TSharedText::TableSize();
        TParsedAccount* account = TParsedAccount::Create(QStringLiteral("statement.ofx"));
        const QString block = QStringLiteral("GREEN GROCER 0042\nPOS PURCHASE");
        TParsedTransaction* first = TParsedTransaction::Create(*account);
        TParsedTransaction* second = TParsedTransaction::Create(*account);
        // block.left(17) is "GREEN GROCER 0042". mid(18) skips the line break at index 17 and
        // yields "POS PURCHASE". Both are cut from one larger string.
        first->SetPayee(block.left(17));
        second->SetPayee(QString(block.left(17)));
        // The memo cut from the block and the separately built literal must end up as one stored
        // text.
        first->SetMemo(block.mid(18));
        second->SetMemo(QStringLiteral("POS PURCHASE"));
        first->SetCheckNum(QStringLiteral("1001"));
        second->SetCheckNum(QStringLiteral("1001"));
        QCOMPARE(second->GetPayee(), QStringLiteral("GREEN GROCER 0042"));
        QCOMPARE(second->GetMappedPayee(), QStringLiteral("GREEN GROCER 0042"));
        QCOMPARE(first->GetMemo(), QStringLiteral("POS PURCHASE"));
        // Equal data pointers show that both transactions hold the same storage, not merely equal
        // strings.
        QCOMPARE(first->GetPayee().constData(), second->GetPayee().constData());
        QCOMPARE(first->GetMemo().constData(), second->GetMemo().constData());
        // At most two new entries, one payee and one memo, shows that the repeated check number
        // "1001" is not added to the table.
        QVERIFY(TSharedText::TableSize() <= before + 2);
        // Check numbers and bank ids rarely repeat: kept apart, equal but not shared.
        QCOMPARE(first->GetCheckNum(), second->GetCheckNum());

        // Reserving 4000 characters makes the source buffer large. The stored copy's capacity,
        // under 100, shows that the text is stored apart from that buffer.
        QString buffer = QStringLiteral("MAPLE CAFE");
        buffer.reserve(4000);
        first->SetRawName(buffer);
        QCOMPARE(first->GetRawName(), QStringLiteral("MAPLE CAFE"));
        QVERIFY(first->GetRawName().capacity() < 100);

        // An emptied field holds nothing; the last holder of a text frees it.
        second->SetMemo(QString());
        QVERIFY(second->GetMemo().isEmpty());
        // After first is destroyed, destroying the account must also release the texts held by its
        // other transaction, second, for the table to shrink back.
        TParsedTransaction::Destroy(first);
        ParsedAccounts().Destroy(account);
        // The text stored last stays at hand for the next field (one per thread); the rest are gone.
        QVERIFY(TSharedText::TableSize() <= before + 1);

        // 100 distinct payees must each add an entry. At least 99 allows for one text already held
        // at hand, and destroying the account must free them again.
        const qsizetype start = TSharedText::TableSize();
        TParsedAccount* many = TParsedAccount::Create(QStringLiteral("many.ofx"));
        for (int i = 0; i < 100; ++i)
            TParsedTransaction::Create(*many)->SetPayee(QStringLiteral("PAYEE %1").arg(i));
        QVERIFY(TSharedText::TableSize() >= start + 99);
        ParsedAccounts().Destroy(many);
        QVERIFY(TSharedText::TableSize() <= start + 1);
    }
};

// QTEST_GUILESS_MAIN builds a main with a QCoreApplication, so no GUI is needed to run the test.
QTEST_GUILESS_MAIN(TestParsedTransaction)
#include "TestParsedTransaction.moc"
