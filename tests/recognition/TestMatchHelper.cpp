// Quorble - tests of keyword matching.
#include "recognition/MatchHelper.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// Twelve quoted month abbreviations separated by commas, the list format the match rows use.
const QString months =
    u"\"JAN\",\"FEB\",\"MAR\",\"APR\",\"MAY\",\"JUN\",\"JUL\",\"AUG\",\"SEP\",\"OCT\",\"NOV\",\"DEC\""_s;
} // namespace

class TestMatchHelper : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row gives a value, a list of phrases, the exact and startWith flags, an extra phrase
    // and whether Match succeeds; without exact a phrase contained in the value is enough, with
    // exact the value must equal a phrase once ignored characters are dropped.
    void match_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<bool>("startWith");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<bool>("expected");
        const QString date = u"\"DATE\""_s;
        // Punctuation such as the colon is dropped from the value before comparing, in either
        // mode.
        QTest::newRow("colon ignored") << u"Date:"_s << date << false << false << QString() << true;
        QTest::newRow("colon ignored, exact") << u"Date:"_s << date << true << false << QString() << true;
        QTest::newRow("hyphen ignored") << u"DATE-POSTED"_s << date << false << false << QString() << true;
        QTest::newRow("contained") << u"Posting Date"_s << date << false << false << QString() << true;
        // With startWith the phrase must open the value, so Date at the end fails.
        QTest::newRow("not at the start") << u"Posting Date"_s << date << false << true << QString() << false;
        // These rows pin that a value reading Payment Summary does not count as PAYMENTS, also
        // when a dot is dropped first, when it appears a second time or when non-ASCII letters
        // follow, while plain Payments does match.
        QTest::newRow("payment summary") << u"Payment Summary"_s << u"\"PAYMENTS\""_s << false << false << QString()
                                         << false;
        QTest::newRow("payments") << u"Payments"_s << u"\"PAYMENTS\""_s << false << false << QString() << true;
        QTest::newRow("payment summary, dot removed first")
            << u"pay.ment summary"_s << u"\"PAYMENTS\""_s << false << false << QString() << false;
        QTest::newRow("payment summary twice")
            << u"Payment S, Payment Summary"_s << u"\"PAYMENTS\""_s << false << false << QString() << false;
        QTest::newRow("payment summary, not ASCII")
            << u"Payment Summary \u00C9t\u00E9"_s << u"\"PAYMENTS\""_s << false << false << QString() << false;
        // Blanks in the value are dropped and non-ASCII letters compare without case, so Payments
        // été contains PAYMENTSÉTÉ.
        QTest::newRow("payments, not ASCII")
            << u"Payments \u00E9t\u00E9"_s << u"\"PAYMENTS\u00C9T\u00C9\""_s << false << false << QString() << true;
        // Exact with startWith accepts Jan. because the dot is dropped, but January is no exact
        // month; without exact, JAN is contained in it.
        QTest::newRow("month with dot") << u"Jan."_s << months << true << true << QString() << true;
        QTest::newRow("month in full, exact") << u"January"_s << months << true << false << QString() << false;
        QTest::newRow("month in full") << u"January"_s << months << false << false << QString() << true;
        // In exact mode blanks are dropped on both sides, so DATA MOV. and datamov both equal Data
        // Mov.
        QTest::newRow("blanks in phrase") << u"DATA MOV."_s << u"\"Data Mov\""_s << true << false << QString() << true;
        QTest::newRow("blanks in phrase, joined value")
            << u"datamov"_s << u"\"Data Mov\""_s << true << false << QString() << true;
        // Without exact, a value holding a blank and an apostrophe does not match even a phrase of
        // the same text.
        QTest::newRow("apostrophe in phrase")
            << u"in euro's"_s << u"\"in euro's\""_s << false << false << QString() << false;
        // The currency sign, brackets and blank are ignored, leaving AMOUNT.
        QTest::newRow("currency and brackets")
            << u"Amount ($)"_s << u"\"AMOUNT\""_s << true << false << QString() << true;
        // A comma inside quotes belongs to the phrase, so the list holds A,B and C, never A alone.
        QTest::newRow("comma inside quotes") << u"a,b"_s << u"\"A,B\",\"C\""_s << true << false << QString() << true;
        QTest::newRow("comma inside quotes splits nothing")
            << u"a"_s << u"\"A,B\",\"C\""_s << true << false << QString() << false;
        // A doubled quote inside a quoted phrase stands for one quote character.
        QTest::newRow("doubled quote") << u"say\"hi"_s << u"\"SAY\"\"HI\""_s << true << false << QString() << true;
        // Phrases need no quotes; a bare comma still separates them.
        QTest::newRow("unquoted phrases") << u"amount"_s << u"DATE,AMOUNT"_s << true << false << QString() << true;
        QTest::newRow("second phrase") << u"Datum"_s << u"\"DATE\",\"DATUM\""_s << true << false << QString() << true;
        // The extra phrase is tried besides the list and, like it, ignores case.
        QTest::newRow("extra phrase") << u"Balance"_s << date << true << false << u"balance"_s << true;
        // The value loses its blank but the extra phrase keeps it, so CLOSINGBALANCE does not
        // contain it.
        QTest::newRow("extra phrase keeps blanks")
            << u"Closing balance"_s << date << false << false << u"Closing balance"_s << false;
        // A trailing comma adds an empty phrase, which without exact matches nothing, not even an
        // empty value, while with exact it equals an empty value.
        QTest::newRow("empty phrase never contained")
            << u"abc"_s << u"\"X\","_s << false << false << QString() << false;
        QTest::newRow("empty value, empty phrase, exact")
            << QString() << u"\"X\","_s << true << false << QString() << true;
        QTest::newRow("empty value, empty phrase") << QString() << u"\"X\","_s << false << false << QString() << false;
        // An empty value equals no non-empty phrase, and an empty list matches nothing.
        QTest::newRow("empty value") << QString() << date << true << false << QString() << false;
        QTest::newRow("empty list") << u"Date"_s << QString() << false << false << QString() << false;
        // An unclosed quote still ends the last phrase at the end of the list.
        QTest::newRow("unclosed quote") << u"Date"_s << u"\"X\",\"DATE"_s << true << false << QString() << true;
    }
    void match()
    {
        QFETCH(QString, value);
        QFETCH(QString, list);
        QFETCH(bool, exact);
        QFETCH(bool, startWith);
        QFETCH(QString, extra);
        QFETCH(bool, expected);
        QCOMPARE(TMatchHelper::Match(value, list, exact, startWith, extra), expected);
        // A second call is answered from the cached split of the list.
        QCOMPARE(TMatchHelper::Match(value, list, exact, startWith, extra), expected);
    }

    // Each row gives header lines, a phrase list, the exact flag, a negative list and whether the
    // negative phrase must open the line, with the index of the first matching line or -1.
    void matchList_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<QString>("negative");
        QTest::addColumn<bool>("negativeStart");
        QTest::addColumn<int>("expected");
        const QString amount = u"\"AMOUNT\""_s;
        QTest::newRow("first match") << QStringList{u"Date"_s, u"Amount"_s, u"Amount"_s} << amount << false << QString()
                                     << false << 1;
        QTest::newRow("none") << QStringList{u"Date"_s, u"Payee"_s} << amount << false << QString() << false << -1;
        // In exact mode a trailing # with digits marks a later occurrence of the same header and
        // is ignored; # followed by a letter is not.
        QTest::newRow("occurrence number, exact")
            << QStringList{u"AMOUNT#2"_s} << amount << true << QString() << false << 0;
        QTest::newRow("not an occurrence number")
            << QStringList{u"AMOUNT#X"_s} << amount << true << QString() << false << -1;
        // A line that also matches the negative list is skipped; with negativeStart only a
        // negative phrase at the start counts, so Amount Total stays.
        QTest::newRow("negative match skips")
            << QStringList{u"Total Amount"_s, u"Amount"_s} << amount << false << u"\"TOTAL\""_s << false << 1;
        QTest::newRow("negative match at the start only")
            << QStringList{u"Amount Total"_s, u"Amount"_s} << amount << false << u"\"TOTAL\""_s << true << 0;
    }
    void matchList()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, list);
        QFETCH(bool, exact);
        QFETCH(QString, negative);
        QFETCH(bool, negativeStart);
        QFETCH(int, expected);
        // No exclusion list is given, so nothing is recorded; startWith is off and no extra phrase
        // is passed.
        QCOMPARE(TMatchHelper::MatchList(lines, list, exact, false, QString(), nullptr, negative, negativeStart, false),
                 expected);
    }

    void matchListFindsNextColumnOfTheSameKind()
    {
        // Each non-dry call records the upper-cased text of the line it returns in excluded, and
        // later calls skip recorded lines, so repeated calls walk through the Amount columns in
        // turn.
        const QStringList lines{u"Date"_s, u"Amount"_s, u"Amount#2"_s};
        const QString amount = u"\"AMOUNT\""_s;
        QStringList excluded;
        const auto next = [&](bool dry) {
            return TMatchHelper::MatchList(lines, amount, false, false, QString(), &excluded, QString(), false, dry);
        };
        // A dry run reports the match without recording it.
        QCOMPARE(next(true), 1);
        QVERIFY(excluded.isEmpty());
        QCOMPARE(next(false), 1);
        QCOMPARE(excluded, QStringList{u"AMOUNT"_s});
        QCOMPARE(next(false), 2);
        QCOMPARE(excluded, (QStringList{u"AMOUNT"_s, u"AMOUNT#2"_s}));
        // Once every Amount line is recorded the search finds nothing and adds nothing.
        QCOMPARE(next(false), -1);
        QCOMPARE(excluded.size(), 2);
    }
};

// Runs the test slots with a console application object, no GUI needed.
QTEST_GUILESS_MAIN(TestMatchHelper)
#include "TestMatchHelper.moc"
