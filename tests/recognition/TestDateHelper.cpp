// Quorble - tests of date recognition: styles, orders and their confirmation, ranges, locale start-up.
#include "recognition/DateHelper.h"

#include "TestSupport.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QTest>

namespace {

// Dates converted by TDateHelper are expected back as 13:00 UTC on their day, so convert compares
// against this moment rather than midnight.
QDateTime At13(const QDate& date)
{
    return QDateTime(date, QTime(13, 0), Qt::UTC);
}

} // namespace

// Checks date recognition against a clock pinned to 15 June 2018; tests that move the clock set it
// back before they end, because initTestCase pins it only once.
class TestDateHelper : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before all tests; with the clock fixed, two-digit years and the proof of a
    // day-first or month-first order give the same results on any day.
    void initTestCase() { TDateHelper::SetTodayForTests(QDate(2018, 6, 15)); }
    // Current year and DefaultYear 2018, dots count, preferred order from the locale.
    void init() { TestSupport::ResetCoreState(); }

    // Each row sets a preferred order, reads one text with a given year argument, and states
    // whether it is a date, which date, and the confirmed order afterwards.
    void convert_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("preferred");
        QTest::addColumn<int>("yearToUse");
        QTest::addColumn<bool>("isDate");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("confirmed");
        const QString mdy = QStringLiteral("m/d/y");
        const QString dmy = QStringLiteral("d/m/y");
        const QString ymd = QStringLiteral("y/m/d");
        // An invalid date marks the rows expected to fail, for which convert checks that the
        // output was reset to 0.
        const QDate none;

        // Numeric, in the three orders.
        QTest::newRow("m/d/y ambiguous") << "01/05/2018" << mdy << 0 << true << QDate(2018, 1, 5) << mdy;
        // The same text reads as 1 May under d/m/y; nothing in it rules out either order, so the
        // confirmed order stays the preferred one.
        QTest::newRow("d/m/y ambiguous") << "01/05/2018" << dmy << 0 << true << QDate(2018, 5, 1) << dmy;
        // A first number of 13 cannot be a month, so the text is read day first and confirms
        // d/m/y, although m/d/y was preferred.
        QTest::newRow("day 13 proves d/m/y") << "13/05/2018" << mdy << 0 << true << QDate(2018, 5, 13) << dmy;
        QTest::newRow("day 13 proves m/d/y") << "05/13/2018" << dmy << 0 << true << QDate(2018, 5, 13) << mdy;
        // The 13 is still read as the day, but with the year 1999 the confirmed order is left
        // alone.
        QTest::newRow("year 1999 proves nothing") << "13/05/1999" << mdy << 0 << true << QDate(1999, 5, 13) << mdy;
        // A four-digit year in front reads as year, month, day whatever order is preferred, and it
        // confirms nothing.
        QTest::newRow("iso") << "2018-01-05" << mdy << 0 << true << QDate(2018, 1, 5) << mdy;
        QTest::newRow("iso with time") << "2018-01-05T10:20:30" << mdy << 0 << true << QDate(2018, 1, 5) << mdy;
        QTest::newRow("y/m/d preferred") << "2018/01/13" << ymd << 0 << true << QDate(2018, 1, 13) << ymd;
        QTest::newRow("dots") << "05.01.2018" << dmy << 0 << true << QDate(2018, 1, 5) << dmy;
        QTest::newRow("dashes") << "13-05-2018" << mdy << 0 << true << QDate(2018, 5, 13) << dmy;
        // Blanks separate the parts too: 5 1 2018 under m/d/y is 1 May.
        QTest::newRow("blanks") << "5 1 2018" << mdy << 0 << true << QDate(2018, 5, 1) << mdy;
        QTest::newRow("apostrophe year") << "01/05'18" << mdy << 0 << true << QDate(2018, 1, 5) << mdy;
        QTest::newRow("time after blank") << "01/05/2018 10:30" << mdy << 0 << true << QDate(2018, 1, 5) << mdy;
        QTest::newRow("bare time") << "10:30" << mdy << 0 << false << none << mdy;

        // Compact forms.
        QTest::newRow("compact y-first") << "20180105" << mdy << 0 << true << QDate(2018, 1, 5) << mdy;
        // Unlike in 13/05/2018, the 13 in this compact form does not confirm an order.
        QTest::newRow("compact proves nothing") << "20180513" << mdy << 0 << true << QDate(2018, 5, 13) << mdy;
        // Six digits read as month, day and a two-digit year under m/d/y, so 010518 is 5 January
        // 2018; seven digits are refused.
        QTest::newRow("compact 6") << "010518" << mdy << 0 << true << QDate(2018, 1, 5) << mdy;
        QTest::newRow("compact 8 m-first") << "01052018" << mdy << 0 << true << QDate(2018, 1, 5) << mdy;
        QTest::newRow("compact 7") << "1052018" << mdy << 0 << false << none << mdy;

        // Two-digit and missing years (current year 2018).
        QTest::newRow("47 is 2047") << "01/05/47" << mdy << 0 << true << QDate(2047, 1, 5) << mdy;
        QTest::newRow("48 is no year") << "01/05/48" << mdy << 0 << false << none << mdy;
        QTest::newRow("99 is 1999") << "01/05/99" << mdy << 0 << true << QDate(1999, 1, 5) << mdy;
        QTest::newRow("00 is 2000") << "01/05/00" << mdy << 0 << true << QDate(2000, 1, 5) << mdy;
        // A recent two-digit year lets the 13 prove d/m/y; with 12 it proves nothing.
        QTest::newRow("recent two digits prove") << "13/05/17" << mdy << 0 << true << QDate(2017, 5, 13) << dmy;
        QTest::newRow("old two digits prove nothing") << "13/05/12" << mdy << 0 << true << QDate(2012, 5, 13) << mdy;
        QTest::newRow("three-digit year") << "01/05/120" << mdy << 0 << false << none << mdy;
        QTest::newRow("five-digit year") << "01/05/20180" << mdy << 0 << false << none << mdy;
        // Without a year the default year 2018 is used, and 25 as the first number confirms d/m/y.
        QTest::newRow("no year takes default") << "25/12" << mdy << 0 << true << QDate(2018, 12, 25) << dmy;
        // A positive year argument replaces the default; -1 forbids a missing year, so the next
        // row fails.
        QTest::newRow("no year, given year") << "12/25" << mdy << 2016 << true << QDate(2016, 12, 25) << mdy;
        QTest::newRow("no year forbidden") << "12/25" << mdy << -1 << false << none << mdy;

        // 29 February.
        QTest::newRow("29 Feb of a leap year") << "02/29/2020" << mdy << 0 << true << QDate(2020, 2, 29) << mdy;
        // A day that does not exist is no date, proves no order and is not read in another order instead.
        QTest::newRow("29 Feb the year lacks") << "02/29/2019" << mdy << 0 << false << none << mdy;
        QTest::newRow("29 Feb the year lacks proves nothing") << "29/02/2019" << mdy << 0 << false << none << mdy;
        // Read day first this is 29 February 2001, which does not exist; the y/m/d reading, 1
        // February 2029, is not taken either.
        QTest::newRow("29 Feb the year lacks, not y/m/d") << "29/02/01" << dmy << 0 << false << none << dmy;
        QTest::newRow("30 Feb") << "02/30/2020" << mdy << 0 << false << none << mdy;

        // Month names.
        QTest::newRow("abbreviation, comma") << "Jan 13, 2018" << dmy << 0 << true << QDate(2018, 1, 13) << dmy;
        QTest::newRow("named month proves nothing") << "Jan 13, 2018" << mdy << 0 << true << QDate(2018, 1, 13) << mdy;
        QTest::newRow("full name, comma") << "January 4, 2018" << mdy << 0 << true << QDate(2018, 1, 4) << mdy;
        QTest::newRow("day first") << "4 January 2018" << mdy << 0 << true << QDate(2018, 1, 4) << mdy;
        QTest::newRow("abbreviation, blanks") << "Jan 4 2018" << mdy << 0 << true << QDate(2018, 1, 4) << mdy;
        // A full month name followed only by blanks is refused, while the abbreviation, or a comma
        // after the day, is accepted.
        QTest::newRow("full name, blanks") << "January 4 2018" << mdy << 0 << false << none << mdy;
        QTest::newRow("glued") << "5JAN2018" << mdy << 0 << true << QDate(2018, 1, 5) << mdy;
        QTest::newRow("dotted abbreviation") << "Sept. 5, 2018" << mdy << 0 << true << QDate(2018, 9, 5) << mdy;
        QTest::newRow("abbreviation with dots") << "Jan.5.2018" << mdy << 0 << true << QDate(2018, 1, 5) << mdy;
        // Day and month alone take the default year 2018.
        QTest::newRow("day and month only") << "12 JAN" << mdy << 0 << true << QDate(2018, 1, 12) << mdy;
        // A range within one month yields its first date, 5 January.
        QTest::newRow("range in one month") << "JAN5/JAN10" << mdy << 0 << true << QDate(2018, 1, 5) << mdy;
        QTest::newRow("French") << "5 janvier 2018" << mdy << 0 << true << QDate(2018, 1, 5) << mdy;
        QTest::newRow("French accents") << "3 février 2018" << mdy << 0 << true << QDate(2018, 2, 3) << mdy;
        // The character U+017D stands where é was, as a wrong code page leaves it, and the text
        // still reads as février.
        QTest::newRow("French, wrong code page") << "5 f\u017dvr 2018" << mdy << 0 << true << QDate(2018, 2, 5) << mdy;
        QTest::newRow("French aout, wrong code page")
            << "12 ao\u017et 2018" << mdy << 0 << true << QDate(2018, 8, 12) << mdy;
        QTest::newRow("French dec, wrong code page")
            << "3 d\u017dc 2018" << mdy << 0 << true << QDate(2018, 12, 3) << mdy;
        // The Spanish de between day and month is skipped, and the missing year comes from the
        // default.
        QTest::newRow("Spanish de") << "5 de enero" << mdy << 0 << true << QDate(2018, 1, 5) << mdy;
        QTest::newRow("Spanish dic") << "5 dic 2018" << mdy << 0 << true << QDate(2018, 12, 5) << mdy;
        QTest::newRow("Portuguese") << "5 março 2018" << mdy << 0 << true << QDate(2018, 3, 5) << mdy;
        QTest::newRow("German") << "5. März 2018" << mdy << 0 << true << QDate(2018, 3, 5) << mdy;
        QTest::newRow("German long") << "31 Dezember 2018" << mdy << 0 << true << QDate(2018, 12, 31) << mdy;
        QTest::newRow("Afrikaans") << "5 Maart 2018" << mdy << 0 << true << QDate(2018, 3, 5) << mdy;

        // Decorations.
        QTest::newRow("weekday, time, zone")
            << "Thu Jan 4 2018 10:30:00 EST" << mdy << 0 << true << QDate(2018, 1, 4) << mdy;
        // A comma right after the weekday makes the text no date, though the same weekday without
        // the comma, as in the row above, is skipped.
        QTest::newRow("weekday then comma") << "Thu, Jan 4 2018" << mdy << 0 << false << none << mdy;
        QTest::newRow("full weekday") << "Monday 01/15/2018" << mdy << 0 << true << QDate(2018, 1, 15) << mdy;
        QTest::newRow("zone") << "01/05/2018 PDT" << mdy << 0 << true << QDate(2018, 1, 5) << mdy;
        QTest::newRow("zone in brackets") << "01/05/2018 (UTC)" << mdy << 0 << true << QDate(2018, 1, 5) << mdy;
        QTest::newRow("1st") << "1st January 2018" << mdy << 0 << true << QDate(2018, 1, 1) << mdy;
        QTest::newRow("4th") << "4th January 2018" << mdy << 0 << true << QDate(2018, 1, 4) << mdy;
        QTest::newRow("22nd") << "December 22nd, 2018" << mdy << 0 << true << QDate(2018, 12, 22) << mdy;
        QTest::newRow("3rd") << "3rd Feb 2018" << mdy << 0 << true << QDate(2018, 2, 3) << mdy;
        QTest::newRow("no-break space") << "01/05/\u00a02018" << mdy << 0 << true << QDate(2018, 1, 5) << mdy;
        // A leading # and a trailing * are dropped around the date.
        QTest::newRow("hash and star") << "#01/05/2018*" << mdy << 0 << true << QDate(2018, 1, 5) << mdy;

        // Not dates.
        QTest::newRow("balance") << "Balance 01/05/2018" << mdy << 0 << false << none << mdy;
        // A currency sign or a plus in front makes the text no date.
        QTest::newRow("dollar") << "$1/5/2018" << mdy << 0 << false << none << mdy;
        QTest::newRow("plus") << "+01/05/2018" << mdy << 0 << false << none << mdy;
        QTest::newRow("pound") << "£12/05" << mdy << 0 << false << none << mdy;
        QTest::newRow("yen") << "¥12.05" << mdy << 0 << false << none << mdy;
        QTest::newRow("zeros") << "0/0/0" << mdy << 0 << false << none << mdy;
        QTest::newRow("amount") << "1,234.56" << mdy << 0 << false << none << mdy;
        // Amounts with cents are not read as month and day, even with the dot counted as a
        // separator.
        QTest::newRow("amount with cents") << "12.50" << mdy << 0 << false << none << mdy;
        QTest::newRow("negative amount") << "-12.50" << mdy << 0 << false << none << mdy;
        QTest::newRow("word") << "Description" << mdy << 0 << false << none << mdy;
        QTest::newRow("empty") << "" << mdy << 0 << false << none << mdy;
        QTest::newRow("month 13") << "13/13/2018" << mdy << 0 << false << none << mdy;
    }
    void convert()
    {
        QFETCH(QString, text);
        QFETCH(QString, preferred);
        QFETCH(int, yearToUse);
        QFETCH(bool, isDate);
        QFETCH(QDate, date);
        QFETCH(QString, confirmed);
        TDateHelper::SetPreferredDateFormat(preferred);
        // Starting at -1 shows whether a failing call writes 0 to the output, as the else branch
        // requires.
        TDateTime value = -1;
        QCOMPARE(TDateHelper::ConvertDate(text, value, yearToUse), isDate);
        if (date.isValid())
            QCOMPARE(DateValue::ToQDateTime(value), At13(date));
        else
            QCOMPARE(value, 0.0);
        QCOMPARE(TDateHelper::ConfirmedDateFormat(), confirmed);
        // A reading may change the confirmed order; every row checks that the preferred order is
        // still the one set above.
        QCOMPARE(TDateHelper::PreferredDateFormat(), preferred);
    }

    // An upper-case Y in the given format reads an 8-digit text year first; the list entries are lower case.
    void yearFirstCompactNeedsUpperCaseY()
    {
        TDateTime value = 0;
        QVERIFY(TDateHelper::ConvertDate(QStringLiteral("00180105"), value, QStringLiteral("Y/M/D"), 0));
        QCOMPARE(DateValue::ToQDate(value), QDate(2018, 1, 5));
        // The lower-case entry does not read these eight digits year first, and no other reading
        // makes a date of them.
        QVERIFY(!TDateHelper::ConvertDate(QStringLiteral("00180105"), value, QStringLiteral("y/m/d"), 0));
    }

    void dotSwitch()
    {
        TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
        TDateTime value = 0;
        // With dots on, 1.5 reads as month 1, day 5, in the default year 2018.
        QVERIFY(TDateHelper::ConvertDate(QStringLiteral("1.5"), value, 0));
        QCOMPARE(DateValue::ToQDate(value), QDate(2018, 1, 5));
        TDateHelper::ConsiderDotAsSeparator(false);
        QVERIFY(!TDateHelper::IsDotConsideredAsSeparator());
        // Switched off, a dot no longer separates date parts, so both short and full dotted
        // numbers fail.
        QVERIFY(!TDateHelper::ConvertDate(QStringLiteral("1.5"), value, 0));
        QVERIFY(!TDateHelper::ConvertDate(QStringLiteral("05.01.2018"), value, 0));
        // A month name or a clock time still takes its dot away.
        QVERIFY(TDateHelper::ConvertDate(QStringLiteral("JAN.5.2018"), value, 0));
        QVERIFY(TDateHelper::ConvertDate(QStringLiteral("2018-01-05 10:20:30.5"), value, 0));
        QCOMPARE(DateValue::ToQDate(value), QDate(2018, 1, 5));
        // Only the locale's own separator may still be a dot.
        const QStringList separators = TDateHelper::GetDateSeparators();
        QCOMPARE(separators.count(QStringLiteral(".")), separators.constFirst() == u"." ? 1 : 0);
        // Slashes keep working with dots off.
        QVERIFY(TDateHelper::ConvertDate(QStringLiteral("01/05/2018"), value, 0));
        TDateHelper::ConsiderDotAsSeparator(true);
        // Switching back puts the dot in the separator list again.
        QVERIFY(TDateHelper::GetDateSeparators().contains(QStringLiteral(".")));
    }

    void rescanProtocol()
    {
        TDateHelper::SetPreferredDateFormat(QStringLiteral("M/D/Y"));
        // An upper-case shown form is stored in lower case.
        QCOMPARE(TDateHelper::PreferredDateFormat(), QStringLiteral("m/d/y"));
        QVERIFY(!TDateHelper::RescanNeeded());
        // An ambiguous date agrees with m/d/y, so no rescan is asked for.
        QVERIFY(TDateHelper::IsDate(QStringLiteral("03/04/2018")));
        QVERIFY(!TDateHelper::RescanNeeded());
        // 25/04 can only be day first, so the confirmed order d/m/y now differs from the preferred
        // m/d/y and RescanNeeded turns true.
        QVERIFY(TDateHelper::IsDate(QStringLiteral("25/04/2018")));
        QVERIFY(TDateHelper::RescanNeeded());
        // The last unambiguous date wins.
        QVERIFY(TDateHelper::IsDate(QStringLiteral("04/25/2018")));
        // 04/25 proves m/d/y again, which matches the preferred order.
        QVERIFY(!TDateHelper::RescanNeeded());
        QVERIFY(TDateHelper::IsDate(QStringLiteral("25/04/2018")));
        QVERIFY(TDateHelper::RescanNeeded());

        // Taking the confirmed order as preferred ends the mismatch; 03/04/2018 then reads day
        // first, as 3 April.
        TDateHelper::SetConfirmedAsPreferredDateFormat();
        QCOMPARE(TDateHelper::PreferredDateFormat(), QStringLiteral("d/m/y"));
        QVERIFY(!TDateHelper::RescanNeeded());
        TDateTime value = 0;
        QVERIFY(TDateHelper::ConvertDate(QStringLiteral("03/04/2018"), value, 0));
        QCOMPARE(DateValue::ToQDate(value), QDate(2018, 4, 3));
    }

    void preferredFormat_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("preferred");
        // The given text may be the shown form, a system pattern such as dd.MM.yyyy, or anything
        // else; an unknown one falls back to m/d/y and an empty one keeps the order already set.
        QTest::newRow("shown form") << "D/M/Y"
                                    << "d/m/y";
        QTest::newRow("system pattern") << "dd.MM.yyyy"
                                        << "d/m/y";
        QTest::newRow("month first") << "M/d/yyyy"
                                     << "m/d/y";
        // Year first is kept when it is set this way, whereas a year-first locale starts month
        // first, as startUpFromLocale checks.
        QTest::newRow("year first, set explicitly") << "yyyy-MM-dd"
                                                    << "y/m/d";
        QTest::newRow("unknown") << "x/y/z"
                                 << "m/d/y";
        QTest::newRow("empty keeps") << ""
                                     << "y/m/d";
    }
    void preferredFormat()
    {
        QFETCH(QString, given);
        QFETCH(QString, preferred);
        // Starting from y/m/d with a different confirmed order shows that setting the preferred
        // order also resets the confirmed one and clears the rescan flag.
        TDateHelper::SetPreferredDateFormat(QStringLiteral("y/m/d"));
        TDateHelper::SetConfirmedDateFormat(QStringLiteral("m/d/y"));
        TDateHelper::SetPreferredDateFormat(given);
        QCOMPARE(TDateHelper::PreferredDateFormat(), preferred);
        QCOMPARE(TDateHelper::ConfirmedDateFormat(), preferred);
        QCOMPARE(TDateHelper::GetCurrentDateFormat(), preferred);
        QVERIFY(!TDateHelper::RescanNeeded());
    }

    void formatList()
    {
        const QStringList expected{QStringLiteral("m/d/y"), QStringLiteral("d/m/y"), QStringLiteral("y/m/d")};
        QCOMPARE(TDateHelper::GetDefaultDateFormats(), expected);
        // -3 answers with the first entry, and 3, one past the end, with an empty string.
        QCOMPARE(TDateHelper::GetDateFormatByIndex(-3), QStringLiteral("m/d/y"));
        QCOMPARE(TDateHelper::GetDateFormatByIndex(2), QStringLiteral("y/m/d"));
        QCOMPARE(TDateHelper::GetDateFormatByIndex(3), QString());
        const QStringList other{QStringLiteral("a"), QStringLiteral("b")};
        // A list given as the second argument is indexed instead of the defaults.
        QCOMPARE(TDateHelper::GetDateFormatByIndex(1, &other), QStringLiteral("b"));
        // Y-M-D finds y/m/d at index 2, so case and the separator do not matter; an unknown text
        // gives -1.
        QCOMPARE(TDateHelper::GetDateFormatIndex(QStringLiteral("Y-M-D")), 2);
        QCOMPARE(TDateHelper::GetDateFormatIndex(QStringLiteral("q")), -1);
        TDateHelper::SetPreferredDateFormat(QStringLiteral("d/m/y"));
        // An empty text asks for the index of the preferred order, which is 1 for d/m/y.
        QCOMPARE(TDateHelper::GetDateFormatIndex(QString()), 1);
    }

    // Two-digit years are windowed by the current year, the proof of an order by the clock's year.
    void yearsFromCurrentYearAndClock()
    {
        TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
        // With the current year at 2030, 29 means 2029.
        TDateHelper::SetCurrentYear(2030);
        TDateTime value = 0;
        QVERIFY(TDateHelper::ConvertDate(QStringLiteral("13/05/29"), value, 0));
        QCOMPARE(DateValue::ToQDate(value), QDate(2029, 5, 13));
        // The clock still says 2018, and with it the 13 in a 2029 date confirms nothing.
        QCOMPARE(TDateHelper::ConfirmedDateFormat(), QStringLiteral("m/d/y"));

        TDateHelper::SetTodayForTests(QDate(2030, 1, 2));
        // Once the clock is in 2030, the same text proves d/m/y.
        QVERIFY(TDateHelper::ConvertDate(QStringLiteral("13/05/29"), value, 0));
        QCOMPARE(TDateHelper::ConfirmedDateFormat(), QStringLiteral("d/m/y"));
        // InitCurrentYear takes the year from the clock, now 2030.
        TDateHelper::InitCurrentYear();
        QCOMPARE(TDateHelper::CurrentYear(), 2030);
        // Puts back the clock that the other tests expect.
        TDateHelper::SetTodayForTests(QDate(2018, 6, 15));
    }

    // What a reading did to the confirmed order can be done again without the text, asking the clock again.
    void confirmAgain_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("order");
        QTest::addColumn<QDate>("clockAfterReading");
        QTest::addColumn<QString>("confirmedAgain");
        const QDate sameClock(2018, 6, 15);
        // Order is 1 where the text is day first and -1 where it proves nothing; 1 is also the
        // index of d/m/y in the default list.
        QTest::newRow("unambiguous day") << "25/04/2018" << 1 << sameClock << "d/m/y";
        QTest::newRow("ambiguous day") << "03/04/2018" << -1 << sameClock << "m/d/y";
        QTest::newRow("no date") << "12.50" << -1 << sameClock << "m/d/y";
        // The 1999 reading still records order 1, but replaying it leaves m/d/y, just as the
        // reading did.
        QTest::newRow("doubtful year") << "13/05/1999" << 1 << sameClock << "m/d/y";
        // Recorded under the 2018 clock, the replay asks the clock again after it moves to 2030
        // and now confirms d/m/y.
        QTest::newRow("year doubtful then, not now") << "13/05/29" << 1 << QDate(2030, 1, 2) << "d/m/y";
    }
    void confirmAgain()
    {
        QFETCH(QString, text);
        QFETCH(int, order);
        QFETCH(QDate, clockAfterReading);
        QFETCH(QString, confirmedAgain);
        TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
        TDateHelper::TConfirmation confirmation;
        const bool isDate = TDateHelper::IsDate(text, confirmation);
        // Filling a confirmation does not change what IsDate answers.
        QCOMPARE(isDate, TDateHelper::IsDate(text));
        QCOMPARE(int(confirmation.Order), order);

        // Resetting to m/d/y leaves ConfirmAgain as the only call that can change the confirmed
        // order.
        TDateHelper::SetConfirmedDateFormat(QStringLiteral("m/d/y"));
        TDateHelper::SetTodayForTests(clockAfterReading);
        TDateHelper::ConfirmAgain(confirmation);
        QCOMPARE(TDateHelper::ConfirmedDateFormat(), confirmedAgain);
        TDateHelper::SetTodayForTests(QDate(2018, 6, 15));
    }

    // The generation tells whether a text read earlier would read the same now.
    void generation()
    {
        quint64 last = TDateHelper::Generation();
        // Reports whether the generation moved since the last call, and remembers the new value.
        const auto changed = [&last] {
            const quint64 now = TDateHelper::Generation();
            const bool result = now != last;
            last = now;
            return result;
        };
        QVERIFY(TDateHelper::IsDate(QStringLiteral("25/04/2018")));
        TDateHelper::SetConfirmedDateFormat(QStringLiteral("y/m/d"));
        TDateHelper::ConsiderDotAsSeparator(true);
        QVERIFY2(!changed(), "reading, confirming and the dot switch as it was change no reading");
        TDateHelper::ConsiderDotAsSeparator(false);
        // Each call below changes a setting that a reading depends on, and each must move the
        // generation.
        QVERIFY(changed());
        TDateHelper::SetPreferredDateFormat(QStringLiteral("d/m/y"));
        QVERIFY(changed());
        TDateHelper::SetConfirmedAsPreferredDateFormat();
        QVERIFY(changed());
        // The default year counts as well, since texts without a year take it.
        SetDefaultYear(2017);
        QVERIFY(changed());
        TDateHelper::SetCurrentYear(2017);
        QVERIFY(changed());
        TDateHelper::SetTodayForTests(QDate(2018, 6, 15));
        QVERIFY(changed());
        TDateHelper::ResetForTests();
        QVERIFY(changed());
    }

    void defaultYearAndMonth()
    {
        // These are the values init leaves: default year 2018 and default month 0.
        QCOMPARE(DefaultYear(), 2018);
        QCOMPARE(DefaultMonth(), 0);
        SetDefaultYear(1999);
        // A default month does not change 25/12, which names its own month.
        SetDefaultMonth(4);
        QCOMPARE(DefaultMonth(), 4);
        TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
        TDateTime value = 0;
        QVERIFY(TDateHelper::ConvertDate(QStringLiteral("25/12"), value, 0));
        QCOMPARE(DateValue::ToQDate(value), QDate(1999, 12, 25));
        // A year of 1999 proves no order.
        QCOMPARE(TDateHelper::ConfirmedDateFormat(), QStringLiteral("m/d/y"));
        // A default year of 0 gives texts without a year no year at all, so 12/25 fails.
        SetDefaultYear(0);
        QVERIFY(!TDateHelper::ConvertDate(QStringLiteral("12/25"), value, 0));
    }

    void locateMonth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("month");
        // Three letters of a month suffice in any case, two do not; surrounding blanks are
        // allowed, but any other text after the name gives 0.
        QTest::newRow("Sept") << "Sept" << 9;
        QTest::newRow("sep") << "sep" << 9;
        QTest::newRow("SEPTEMBER") << "SEPTEMBER" << 9;
        QTest::newRow("mars") << "mars" << 3;
        QTest::newRow("Ma too short") << "Ma" << 0;
        QTest::newRow("JU too short") << "JU" << 0;
        QTest::newRow("trailing text") << "JUNE 5" << 0;
        QTest::newRow("blanks around") << " jun " << 6;
        // The U+017D left by a wrong code page still finds février, month 2.
        QTest::newRow("wrong code page") << "f\u017dvr" << 2;
        QTest::newRow("not a month") << "Total" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void locateMonth()
    {
        QFETCH(QString, text);
        QFETCH(int, month);
        QCOMPARE(TDateHelper::LocateMonth(text), month);
        // HasMonth must agree with LocateMonth on every row.
        QCOMPARE(TDateHelper::HasMonth(text), month > 0);
    }

    void monthToEnglish_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("english");
        // Full names come out capitalised whatever their case, as MARÇO gives March and FÉVRIER
        // gives February; only the first name found is replaced, so mai mai gives May mai.
        QTest::newRow("Afrikaans") << "Januarie"
                                   << "January";
        QTest::newRow("Portuguese") << "5 MARÇO"
                                    << "5 March";
        QTest::newRow("Spanish") << "diciembre"
                                 << "December";
        QTest::newRow("French upper case") << "FÉVRIER"
                                           << "February";
        QTest::newRow("French first occurrence only") << "mai mai"
                                                      << "May mai";
        QTest::newRow("wrong code page") << "aožt"
                                         << "Aug";
        // Short forms stay short: abr gives apr, and the misread aožt gives Aug.
        QTest::newRow("short form") << "abr"
                                    << "apr";
        QTest::newRow("German") << "Januar 2018"
                                << "January 2018";
        // English names pass through unchanged.
        QTest::newRow("English stays") << "January February"
                                       << "January February";
        QTest::newRow("German umlaut") << "März"
                                       << "March";
        QTest::newRow("nothing") << "12/05/2018"
                                 << "12/05/2018";
    }
    void monthToEnglish()
    {
        QFETCH(QString, text);
        QFETCH(QString, english);
        QCOMPARE(TDateHelper::MonthToEnglish(text), english);
    }

    void normalizeDateFormat_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("normalized");
        // Every separator is wrapped in double quotes and quotes already present are dropped;
        // letters keep their case.
        QTest::newRow("dots") << "DD.MM.YYYY"
                              << "DD\".\"MM\".\"YYYY";
        QTest::newRow("apostrophe") << "MM/DD'YYYY"
                                    << "MM\"/\"DD\"'\"YYYY";
        QTest::newRow("lower case, quotes dropped") << "\"yyyy\"-mm-dd"
                                                    << "yyyy\"-\"mm\"-\"dd";
        QTest::newRow("empty") << ""
                               << "";
    }
    void normalizeDateFormat()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, normalized);
        QCOMPARE(TDateHelper::NormalizeDateFormat(pattern), normalized);
    }

    void findDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        // Unlike ConvertDate, FindDate skips words before the date; a date without a year is not
        // found.
        QTest::newRow("after words") << "Posted on 01/05/2018" << QDate(2018, 1, 5);
        QTest::newRow("month word") << "Statement date Jan 4 2018" << QDate(2018, 1, 4);
        QTest::newRow("no year") << "Posted 12/25" << QDate();
        QTest::newRow("no date") << "Opening balance" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void findDate()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
        // Starting at -1 makes sure a failing call leaves a value that ToQDate turns into an
        // invalid date.
        TDateTime value = -1;
        QCOMPARE(TDateHelper::FindDate(text, value), date.isValid());
        QCOMPARE(DateValue::ToQDate(value), date);
    }

    void findDateRange_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("second");
        const QDate jan1(2018, 1, 1);
        const QDate jan31(2018, 1, 31);
        QTest::newRow("from to") << "Statement period from 01/01/2018 to 01/31/2018" << true << jan1 << jan31;
        // When only one side is readable, both outputs get that date.
        QTest::newRow("only first readable") << "From 01/01/2018 to the end" << true << jan1 << jan1;
        QTest::newRow("only second readable") << "period: see below to 01/31/2018" << true << jan31 << jan31;
        QTest::newRow("through") << "01/01/2018 through 01/31/2018" << true << jan1 << jan31;
        QTest::newRow("thru") << "01/01/2018 thru 01/31/2018" << true << jan1 << jan31;
        QTest::newRow("dash") << "01/01/2018 - 01/31/2018" << true << jan1 << jan31;
        QTest::newRow("French au") << "du 01/01/2018 au 01/31/2018" << true << jan1 << jan31;
        QTest::newRow("named months") << "Jan 1 2018 - Jan 31 2018" << true << jan1 << jan31;
        // Through needs a date on each side, whereas from and to accept a single readable date.
        QTest::newRow("through needs both") << "01/01/2018 through end" << false << QDate() << QDate();
        QTest::newRow("nothing") << "Account summary" << false << QDate() << QDate();
        // A connecting word at the very start, with no date before it, finds nothing.
        QTest::newRow("word at start") << "to 01/31/2018" << false << QDate() << QDate();
        QTest::newRow("empty") << "" << false << QDate() << QDate();
    }
    void findDateRange()
    {
        QFETCH(QString, text);
        QFETCH(bool, found);
        QFETCH(QDate, first);
        QFETCH(QDate, second);
        TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
        TDateTime d1 = -1;
        TDateTime d2 = -1;
        QCOMPARE(TDateHelper::FindDateRange(text, d1, d2), found);
        QCOMPARE(DateValue::ToQDate(d1), first);
        QCOMPARE(DateValue::ToQDate(d2), second);
    }

    void twoDatesTogether_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // Only two day-month pairs in a row are split; month-first order, a third word that is no
        // month, and day 0 all give empty outputs.
        QTest::newRow("two dates") << "12 JAN 13 JAN"
                                   << "12 JAN"
                                   << "13 JAN";
        QTest::newRow("extra blanks") << " 2 Feb  3 Feb "
                                      << "2 Feb"
                                      << "3 Feb";
        QTest::newRow("month first") << "JAN 12 JAN 13"
                                     << ""
                                     << "";
        QTest::newRow("three words") << "12 JAN 13"
                                     << ""
                                     << "";
        QTest::newRow("second no date") << "12 JAN 13 TOTAL"
                                        << ""
                                        << "";
        QTest::newRow("zero") << "0 JAN 13 JAN"
                              << ""
                              << "";
    }
    void twoDatesTogether()
    {
        QFETCH(QString, text);
        QFETCH(QString, first);
        QFETCH(QString, second);
        // Starting both outputs at x checks that they are cleared when no pair is found.
        QString d1 = QStringLiteral("x");
        QString d2 = QStringLiteral("x");
        QCOMPARE(TDateHelper::TwoDatesTogether(text, d1, d2), !first.isEmpty());
        QCOMPARE(d1, first);
        QCOMPARE(d2, second);
    }

    // The start-up order and separator come from the locale the test runs in (LANG pinned by CTest).
    void startUpFromLocale()
    {
        const QString name = QLocale::system().name();
        TDateTime value = 0;
        if (name == u"de_DE") {
            // German start-up: day first, with the dot as the first separator, and the locale's
            // own month abbreviations such as Dez and okt.
            QCOMPARE(TDateHelper::PreferredDateFormat(), QStringLiteral("d/m/y"));
            QCOMPARE(TDateHelper::GetDateSeparators(),
                     QStringList({QStringLiteral("."), QStringLiteral("/"), QStringLiteral("-"), QStringLiteral("'")}));
            QVERIFY(TDateHelper::ConvertDate(QStringLiteral("03.04.2018"), value, 0));
            QCOMPARE(DateValue::ToQDate(value), QDate(2018, 4, 3));
            // The locale's own abbreviation.
            QVERIFY(TDateHelper::ConvertDate(QStringLiteral("5 Dez 2018"), value, 0));
            QCOMPARE(DateValue::ToQDate(value), QDate(2018, 12, 5));
            QCOMPARE(TDateHelper::LocateMonth(QStringLiteral("okt")), 10);
        } else if (name == u"sv_SE") {
            // Year first locales start month first.
            QCOMPARE(TDateHelper::PreferredDateFormat(), QStringLiteral("m/d/y"));
            QCOMPARE(TDateHelper::GetDateSeparators().constFirst(), QStringLiteral("-"));
            QCOMPARE(TDateHelper::LocateMonth(QStringLiteral("maj")), 5);
        } else if (name == u"C") {
            // The C and POSIX locales write dates month-first, whatever the library's own pattern says.
            QCOMPARE(TDateHelper::PreferredDateFormat(), QStringLiteral("m/d/y"));
            QVERIFY(TDateHelper::ConvertDate(QStringLiteral("04/01/2024"), value, 0));
            QCOMPARE(DateValue::ToQDate(value), QDate(2024, 4, 1));
        } else {
            // Any other locale must be en_US, so running under a fourth locale fails here.
            QCOMPARE(name, QStringLiteral("en_US"));
            QCOMPARE(TDateHelper::PreferredDateFormat(), QStringLiteral("m/d/y"));
            QCOMPARE(TDateHelper::GetDateSeparators(),
                     QStringList({QStringLiteral("/"), QStringLiteral("-"), QStringLiteral("."), QStringLiteral("'")}));
            // Under en_US the dot still separates, and the text reads month first as 4 March.
            QVERIFY(TDateHelper::ConvertDate(QStringLiteral("03.04.2018"), value, 0));
            QCOMPARE(DateValue::ToQDate(value), QDate(2018, 3, 4));
            // German abbreviations are not known under this locale.
            QVERIFY(!TDateHelper::ConvertDate(QStringLiteral("5 Dez 2018"), value, 0));
            QCOMPARE(TDateHelper::LocateMonth(QStringLiteral("okt")), 0);
        }
        // Whatever the locale, start-up leaves the confirmed order equal to the preferred one, the
        // current year at 2018 and dots on.
        QCOMPARE(TDateHelper::ConfirmedDateFormat(), TDateHelper::PreferredDateFormat());
        QCOMPARE(TDateHelper::CurrentYear(), 2018);
        QVERIFY(TDateHelper::IsDotConsideredAsSeparator());
    }

    // No input makes a recogniser fail, hang or take long.
    void hostileInput_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("long digits") << QString(10000, u'1');
        QTest::newRow("long words") << QStringLiteral("to 1 Jan - ").repeated(1000);
        QTest::newRow("long separators") << QStringLiteral("/-. ,'").repeated(2000);
        QTest::newRow("long spaces") << QString(10000, u' ');
        QTest::newRow("control characters") << QStringLiteral("\x01\x02 1/\x7f"
                                                              "5/2018\t\n");
        QTest::newRow("lone surrogates") << (QString(QChar(0xD800)) + u"1/5/2018" + QChar(0xDC00));
        QTest::newRow("right to left") << QStringLiteral(
            "\u200f\u0661/\u0665/\u0662\u0660\u0661\u0668 \u05d9\u05e0\u05d5\u05d0\u05e8");
        QTest::newRow("only separators") << "//..--";
        QTest::newRow("colons") << ":::1:2:3:4:5:6:7:8:9";
        QTest::newRow("clock at end") << "1/5/2018 1:";
        QTest::newRow("range at ends") << "-";
        QTest::newRow("from only") << "FROM";
    }
    void hostileInput()
    {
        QFETCH(QString, text);
        QElapsedTimer timer;
        timer.start();
        TDateTime d1 = 0;
        TDateTime d2 = 0;
        QString s1;
        QString s2;
        // Each call that fails must leave its outputs at zero or empty.
        if (!TDateHelper::ConvertDate(text, d1, 0))
            QCOMPARE(d1, 0.0);
        if (!TDateHelper::FindDate(text, d1))
            QCOMPARE(d1, 0.0);
        if (!TDateHelper::FindDateRange(text, d1, d2))
            QVERIFY(d1 == 0 && d2 == 0);
        if (!TDateHelper::TwoDatesTogether(text, s1, s2))
            QVERIFY(s1.isEmpty() && s2.isEmpty());
        const int month = TDateHelper::LocateMonth(text);
        QVERIFY(month >= 0 && month <= 12);
        // MonthToEnglish returns a null string only for a null input.
        QVERIFY(!TDateHelper::MonthToEnglish(text).isNull() || text.isNull());
        // All calls on one row together must finish within two seconds.
        QVERIFY(timer.elapsed() < 2000);
    }
};

// Builds main around a QCoreApplication, with no GUI, for the date tests.
QTEST_GUILESS_MAIN(TestDateHelper)
#include "TestDateHelper.moc"
