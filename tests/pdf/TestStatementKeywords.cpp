// Quorble - tests of the statement phrase lists: every list keeps all its phrases.
#include "pdf/StatementKeywords.h"
#include "recognition/MatchHelper.h"

#include <QTest>

namespace {

// Splits a phrase list as the keyword matcher does: blanks and dots dropped, then comma-separated with
// double quotes around phrases (two quotes inside stand for one).
QStringList SplitPhrases(QString list)
{
    // Blanks are removed before splitting, including those inside quotes, so "Less than" becomes
    // "LESSTHAN" and "Post Date" becomes "POSTDATE". The uppercasing also applies to non-Latin
    // letters, as in "DESCRIÇÃO".
    list = list.toUpper().remove(QLatin1Char(' ')).remove(QLatin1Char('.'));
    QStringList phrases;
    QString current;
    bool quoted = false;
    // A quote outside a phrase opens quoting and is not kept. Inside quotes, a comma belongs to
    // the phrase, a doubled quote adds one quote, and a single quote closes the phrase.
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QChar c = list.at(i);
        if (quoted) {
            if (c != QLatin1Char('"'))
                current += c;
            else if (i + 1 < list.size() && list.at(i + 1) == QLatin1Char('"'))
                current += list.at(++i);
            else
                quoted = false;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            // Each unquoted comma ends a phrase, even an empty one. A leading comma or two commas
            // in a row give an empty phrase.
            phrases << current;
            current.clear();
        } else {
            current += c;
        }
    }
    // The text after the last comma is always added. So n unquoted commas give n+1 phrases, and an
    // empty list gives one empty phrase.
    phrases << current;
    return phrases;
}

} // namespace

class TestStatementKeywords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each count pins a list's phrase total. A lost comma at the seam of a composite merges two
    // phrases and lowers the count by one. A stray extra comma raises it by one.
    void phraseCounts_data()
    {
        using namespace StatementKeywords;
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("count");
        // Lets each list be listed as name, text and expected count.
        const auto row = [](const char* name, const QString& list, int count) { QTest::newRow(name) << list << count; };
        row("DateHeaderWords", DateHeaderWords, 57);
        row("DateHeaderSecondWords", DateHeaderSecondWords, 19);
        row("ShortDateHeaderWords", ShortDateHeaderWords, 17);
        row("DateColumnWords", DateColumnWords, 16);
        row("DebitHeaderWords", DebitHeaderWords, 42);
        row("CreditHeaderWords", CreditHeaderWords, 41);
        row("AmountHeaderWords", AmountHeaderWords, 18);
        row("CheckHeaderWords", CheckHeaderWords, 21);
        row("DetailsHeaderWords", DetailsHeaderWords, 68);
        row("ShortDetailsHeaderWords", ShortDetailsHeaderWords, 28);
        row("TypeHeaderWords", TypeHeaderWords, 3);
        row("BalanceHeaderWords", BalanceHeaderWords, 9);
        row("ReferenceHeaderWords", ReferenceHeaderWords, 16);
        row("CurrencyHeaderWords", CurrencyHeaderWords, 5);
        row("InstrumentHeaderWords", InstrumentHeaderWords, 7);
        row("DetailsKeyWords", DetailsKeyWords, 7);
        row("ExcludedHeaderWords", ExcludedHeaderWords, 4);
        row("TotalPhrases", TotalPhrases, 15);
        row("NonTransactionSections", NonTransactionSections, 32);
        row("ActivitySections", ActivitySections, 24);
        row("CheckSections", CheckSections, 9);
        row("DepositSections", DepositSections, 17);
        row("WithdrawalSections", WithdrawalSections, 39);
        row("BalanceLinePhrases", BalanceLinePhrases, 64);
        row("AllHeaderWords", AllHeaderWords, 289);
        row("HeaderWords", HeaderWords, 208);
        row("HeaderWordsWithCheck", HeaderWordsWithCheck, 229);
        row("ShortDateAndCheckWords", ShortDateAndCheckWords, 38);
        row("ColumnTitleWords", ColumnTitleWords, 183);
        row("ValueColumnWords", ValueColumnWords, 120);
        row("MoneyColumnWords", MoneyColumnWords, 111);
        row("DebitCreditWords", DebitCreditWords, 83);
        row("AmountBalanceWords", AmountBalanceWords, 27);
        row("MemoColumnWords", MemoColumnWords, 92);
        row("PageBreakPhrases", PageBreakPhrases, 4);
        row("SectionStops", SectionStops, 141);
        row("SectionStopsAndBalances", SectionStopsAndBalances, 205);
        row("BalancesAndBreaks", BalancesAndBreaks, 68);
        row("SectionTitles", SectionTitles, 80);
        row("CheckAndDepositSections", CheckAndDepositSections, 26);
        row("DepositAndCheckSections", DepositAndCheckSections, 26);
        row("WithdrawalAndCheckSections", WithdrawalAndCheckSections, 48);
        row("TableStopPhrases", TableStopPhrases, 9);
        row("NotTitleOpeners", NotTitleOpeners, 8);
        row("CardInfoWords", CardInfoWords, 5);
        row("MonthAbbreviations", MonthAbbreviations, 12);
        row("MonthNames", MonthNames, 24);
        row("Digits", Digits, 10);
    }
    void phraseCounts()
    {
        QFETCH(QString, list);
        QFETCH(int, count);
        QCOMPARE(SplitPhrases(list).size(), count);
    }

    // exact asks for the whole text to be a phrase. startsWith asks for a phrase at the start of
    // the text. With both false, a phrase anywhere in the text counts.
    void matching_data()
    {
        using namespace StatementKeywords;
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<bool>("startsWith");
        QTest::addColumn<bool>("matches");
        QTest::newRow("title exactly") << QStringLiteral("Post Date") << DateHeaderWords << true << false << true;
        QTest::newRow("title at the start")
            << QStringLiteral("DATE OF STATEMENT") << DateHeaderWords << false << true << true;
        // "DATE" comes second here, so the start-only search fails, while the next row finds it
        // anywhere.
        QTest::newRow("title not at the start")
            << QStringLiteral("STATEMENT DATE") << DateHeaderWords << false << true << false;
        QTest::newRow("title anywhere") << QStringLiteral("STATEMENT DATE") << DateHeaderWords << false << false
                                        << true;
        QTest::newRow("total row") << QStringLiteral("TOTAL DEPOSITS AND ADDITIONS") << TotalPhrases << false << true
                                   << true;
        QTest::newRow("last total phrase of the balance rows")
            << QStringLiteral("Total des") << BalanceLinePhrases << true << false << true;
        // MoneyColumnWords begins with an empty phrase (see compositeSeams), yet the empty phrase
        // does not match "XYZ".
        QTest::newRow("empty phrase matches nothing")
            << QStringLiteral("XYZ") << MoneyColumnWords << false << false << false;
        QTest::newRow("phrase in another script") << QStringLiteral("Дата") << DateHeaderWords << true << false << true;
    }
    void matching()
    {
        QFETCH(QString, text);
        QFETCH(QString, list);
        QFETCH(bool, exact);
        QFETCH(bool, startsWith);
        QTEST(TMatchHelper::Match(text, list, exact, startsWith), "matches");
    }

    // Composites join whole lists: the seams keep the neighbouring phrases apart.
    void compositeSeams()
    {
        using namespace StatementKeywords;
        const QStringList balances = SplitPhrases(BalanceLinePhrases);
        // BalanceLinePhrases ends with "LESSTHAN" followed by all 15 TotalPhrases, so a missing
        // comma between them would merge two of them here.
        QCOMPARE(balances.mid(balances.size() - 16),
                 QStringList{QStringLiteral("LESSTHAN")} + SplitPhrases(TotalPhrases));
        // MoneyColumnWords starts with an empty phrase, and "CHARGES" comes right after it.
        QCOMPARE(SplitPhrases(MoneyColumnWords).first(), QString());
        QCOMPARE(SplitPhrases(MoneyColumnWords).at(1), QStringLiteral("CHARGES"));
        QCOMPARE(SplitPhrases(NotTitleOpeners).last(), QStringLiteral("PAYMENTDUEDATE"));
        // Accented and Japanese phrases come through the uppercasing and splitting unchanged.
        QVERIFY(SplitPhrases(DetailsHeaderWords).contains(QStringLiteral("DESCRIÇÃO")));
        QVERIFY(SplitPhrases(DateHeaderWords).contains(QStringLiteral("日付")));
    }
};

QTEST_GUILESS_MAIN(TestStatementKeywords)
#include "TestStatementKeywords.moc"
