// Quorble - tests of how a row derives memo, payee and the mapped fields, and of the year adjustment.
#include "app/RowFill.h"
#include "model/ParsedAccount.h"

#include "TestSupport.h"

#include <QTest>

class TestRowFill : public QObject
{
    Q_OBJECT
private:
    // Builds a transaction on a new account with an empty name and sets only the raw name and raw
    // memo. Nothing here frees either object; cleanup calls TestSupport::ResetCoreState after each
    // test function.
    TParsedTransaction* NewTransaction(const QString& rawName, const QString& rawMemo)
    {
        TParsedAccount* account = TParsedAccount::Create(QString());
        TParsedTransaction* t = TParsedTransaction::Create(*account);
        t->SetRawName(rawName);
        t->SetRawMemo(rawMemo);
        return t;
    }

private Q_SLOTS:
    // Runs after each test function, so transactions and accounts made by one test are not visible
    // to the next.
    void cleanup() { TestSupport::ResetCoreState(); }

    void payeeAndMemo_data()
    {
        QTest::addColumn<QString>("rawName");
        QTest::addColumn<QString>("rawMemo");
        QTest::addColumn<QString>("reference2");
        QTest::addColumn<bool>("switchPayeeMemo");
        QTest::addColumn<bool>("duplicate");
        QTest::addColumn<QString>("payee");
        QTest::addColumn<QString>("memo");
        // The plain row passes raw name and raw memo straight through as payee and memo.
        QTest::newRow("plain") << "Shop"
                               << "note"
                               << "" << false << true << "Shop"
                               << "note";
        // With SwitchPayeeMemo the raw memo becomes the payee and the raw name becomes the memo.
        QTest::newRow("switched") << "X"
                                  << "Y"
                                  << "" << true << true << "Y"
                                  << "X";
        // With no raw name or memo the second reference fills in: the payee becomes the word
        // Reference and the memo adds the number, so 123 gives Reference 123.
        QTest::newRow("reference as memo, duplicated") << ""
                                                       << ""
                                                       << "123" << false << true << "Reference"
                                                       << "Reference 123";
        // With DuplicatePayeeMemo off, an empty raw name does not take the memo: the payee stays
        // empty and the memo keeps its blanks untrimmed.
        QTest::newRow("no duplicate") << ""
                                      << "  Shop  "
                                      << "" << false << false << ""
                                      << "  Shop  ";
    }
    void payeeAndMemo()
    {
        QFETCH(QString, rawName);
        QFETCH(QString, rawMemo);
        QFETCH(QString, reference2);
        QFETCH(bool, switchPayeeMemo);
        QFETCH(bool, duplicate);
        QFETCH(QString, payee);
        QFETCH(QString, memo);
        TParsedTransaction* t = NewTransaction(rawName, rawMemo);
        t->SetReference2(reference2);
        TRowFillOptions options;
        options.SwitchPayeeMemo = switchPayeeMemo;
        options.DuplicatePayeeMemo = duplicate;
        FillTransactionRow(*t, options);
        QCOMPARE(t->GetPayee(), payee);
        QCOMPARE(t->GetMemo(), memo);
        QCOMPARE(t->GetMappedPayee(), payee);
        // Filling again gives the same result: every step starts from the raw fields.
        FillTransactionRow(*t, options);
        QCOMPARE(t->GetPayee(), payee);
        QCOMPARE(t->GetMemo(), memo);
    }

    void mappingTables()
    {
        TParsedTransaction* t = NewTransaction(QStringLiteral("POS AMAZON MKTPLACE"), QString());
        t->SetRawCategory(QStringLiteral("Shopping"));
        TRowFillOptions options;
        // Empty tables leave the mapped payee and mapped category equal to the raw values.
        FillTransactionRow(*t, options);
        QCOMPARE(t->GetMappedPayee(), QStringLiteral("POS AMAZON MKTPLACE"));
        QCOMPARE(t->GetMappedCategory(), QStringLiteral("Shopping"));

        // The lower-case pattern matches the upper-case name, so matching ignores case; a pattern
        // covering the whole name by wildcards replaces it with the text after the equals sign.
        options.PayeeMapping = {QStringLiteral("*amazon*=Amazon")};
        options.PayeeCategoryMapping = {QStringLiteral("*=Misc")};
        FillTransactionRow(*t, options);
        QCOMPARE(t->GetMappedPayee(), QStringLiteral("Amazon"));
        QCOMPARE(t->GetMappedCategory(), QStringLiteral("Misc"));
        // The payee-to-category table looks at the payee before mapping.
        QCOMPARE(t->GetPayee(), QStringLiteral("POS AMAZON MKTPLACE"));

        // A category rule on the raw category decides over the payee-to-category rule.
        options.CategoryMapping = {QStringLiteral("Shopping=Household")};
        // The same row is filled a third time with all three tables set; only the mapped category
        // is expected to change.
        FillTransactionRow(*t, options);
        QCOMPARE(t->GetMappedCategory(), QStringLiteral("Household"));
    }

    // One pass matches a repeated subject once, yet each row keeps its part from its own category.
    void passAnswersEachRowAsAlone()
    {
        TParsedTransaction* a = NewTransaction(QStringLiteral("POS AMAZON"), QString());
        a->SetRawCategory(QStringLiteral("Shopping"));
        TParsedTransaction* b = NewTransaction(QStringLiteral("POS AMAZON"), QString());
        b->SetRawCategory(QStringLiteral("Books"));
        TParsedTransaction* c = NewTransaction(QStringLiteral("SHELL"), QString());
        c->SetRawCategory(QStringLiteral("Shopping"));
        TRowFillOptions options;
        options.PayeeMapping = {QStringLiteral("AMAZON*=Amazon"), QStringLiteral("SHELL=")};
        options.PayeeCategoryMapping = {QStringLiteral("AMAZON*=Online")};
        options.CategoryMapping = {QStringLiteral("*ping=Retail")};
        // UpdateTransactionsView fills all three rows in one pass; a and b share the raw name but
        // differ in raw category.
        UpdateTransactionsView({a, b, c}, options);
        const auto mapped = [](const TParsedTransaction* t) -> QString {
            return t->GetMappedPayee() + u'|' + t->GetMappedCategory();
        };
        QCOMPARE(mapped(a), QStringLiteral("POS Amazon|Retailne"));
        QCOMPARE(mapped(b), QStringLiteral("POS Amazon|BookOnline"));
        QCOMPARE(mapped(c), QStringLiteral("SHELL|Retail"));
        // Each row is filled again on its own and must give exactly what the pass gave it.
        for (TParsedTransaction* t : {a, b, c}) {
            const QString together = mapped(t);
            FillTransactionRow(*t, options);
            QCOMPARE(mapped(t), together);
        }
    }

    void renumbersInListOrder()
    {
        TParsedTransaction* a = NewTransaction(QStringLiteral("A"), QString());
        TParsedTransaction* b = NewTransaction(QStringLiteral("B"), QString());
        a->SetRow(7);
        // Rows are renumbered from 1 in list order, replacing any earlier number: b comes first
        // and gets 1, and a's 7 becomes 2.
        UpdateTransactionsView({b, a}, TRowFillOptions());
        QCOMPARE(b->GetRow(), 1);
        QCOMPARE(a->GetRow(), 2);
    }

    void adjustYear()
    {
        TParsedTransaction* a = NewTransaction(QString(), QString());
        a->SetDate(DateValue::FromQDateTime(QDate(2020, 2, 29), QTime(13, 0)));
        TParsedTransaction* b = NewTransaction(QString(), QString());
        b->SetDate(DateValue::FromQDateTime(QDate(2018, 12, 31), QTime(13, 0)));
        TParsedTransaction* none = NewTransaction(QString(), QString());
        // An undated transaction is passed along with the dated ones, so AdjustYear has to skip
        // rows that have no date.
        QCOMPARE(AdjustYear({a, b, none}, 2015), 1);
        // The leap day has no match in the target year and becomes the last day of February, 29
        // turning into 28. The time of day is kept, and ToQDateTime gives UTC, hence Qt::UTC in
        // the expected value.
        QCOMPARE(DateValue::ToQDateTime(a->GetDate()), QDateTime(QDate(2015, 2, 28), QTime(13, 0), Qt::UTC));
        // A date that exists in every year only changes its year.
        QCOMPARE(DateValue::ToQDateTime(b->GetDate()), QDateTime(QDate(2015, 12, 31), QTime(13, 0), Qt::UTC));
        QCOMPARE(none->GetDate(), 0.0); // a transaction without date does not get one
    }
};

QTEST_GUILESS_MAIN(TestRowFill)
#include "TestRowFill.moc"
