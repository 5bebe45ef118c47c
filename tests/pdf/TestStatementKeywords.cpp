// Quorble - tests of the statement phrase lists: every list keeps all its phrases.
#include "pdf/StatementKeywords.h"

#include <QTest>

namespace {

// Splits a phrase list as the keyword matcher does: blanks and dots dropped, then comma-separated with
// double quotes around phrases (two quotes inside stand for one).
QStringList SplitPhrases(QString list)
{
    list = list.toUpper().remove(QLatin1Char(' ')).remove(QLatin1Char('.'));
    QStringList phrases;
    QString current;
    bool quoted = false;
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
            phrases << current;
            current.clear();
        } else {
            current += c;
        }
    }
    phrases << current;
    return phrases;
}

} // namespace

class TestStatementKeywords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void phraseCounts_data()
    {
        using namespace StatementKeywords;
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("count");
        const auto row = [](const char* name, const QString& list, int count) { QTest::newRow(name) << list << count; };
        row("DateHeaderWords", DateHeaderWords, 52);
        row("DateHeaderSecondWords", DateHeaderSecondWords, 19);
        row("ShortDateHeaderWords", ShortDateHeaderWords, 17);
        row("DateColumnWords", DateColumnWords, 16);
        row("DebitHeaderWords", DebitHeaderWords, 39);
        row("CreditHeaderWords", CreditHeaderWords, 37);
        row("AmountHeaderWords", AmountHeaderWords, 19);
        row("CheckHeaderWords", CheckHeaderWords, 21);
        row("DetailsHeaderWords", DetailsHeaderWords, 67);
        row("ShortDetailsHeaderWords", ShortDetailsHeaderWords, 27);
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
        row("AllHeaderWords", AllHeaderWords, 277);
        row("HeaderWords", HeaderWords, 196);
        row("HeaderWordsWithCheck", HeaderWordsWithCheck, 217);
        row("ShortDateAndCheckWords", ShortDateAndCheckWords, 38);
        row("ColumnTitleWords", ColumnTitleWords, 172);
        row("ValueColumnWords", ValueColumnWords, 114);
        row("MoneyColumnWords", MoneyColumnWords, 105);
        row("DebitCreditWords", DebitCreditWords, 76);
        row("AmountBalanceWords", AmountBalanceWords, 28);
        row("MemoColumnWords", MemoColumnWords, 91);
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

    // Composites join whole lists: the seams keep the neighbouring phrases apart.
    void compositeSeams()
    {
        using namespace StatementKeywords;
        const QStringList balances = SplitPhrases(BalanceLinePhrases);
        QCOMPARE(balances.mid(balances.size() - 16),
                 QStringList{QStringLiteral("LESSTHAN")} + SplitPhrases(TotalPhrases));
        QCOMPARE(SplitPhrases(MoneyColumnWords).first(), QString());
        QCOMPARE(SplitPhrases(MoneyColumnWords).at(1), QStringLiteral("CHARGES"));
        QCOMPARE(SplitPhrases(NotTitleOpeners).last(), QStringLiteral("PAYMENTDUEDATE"));
        QVERIFY(SplitPhrases(DetailsHeaderWords).contains(QStringLiteral("DESCRIÇÃO")));
        QVERIFY(SplitPhrases(DateHeaderWords).contains(QStringLiteral("日付")));
    }
};

QTEST_GUILESS_MAIN(TestStatementKeywords)
#include "TestStatementKeywords.moc"
