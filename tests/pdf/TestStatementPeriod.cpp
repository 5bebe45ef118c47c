// Quorble - the period a statement text states, and the year a date without one takes in it.
#include "pdf/StatementPeriod.h"
#include "recognition/DateHelper.h"

#include <QTest>

class TestStatementPeriod : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every data row: the helper is reset first and month-first order is set after it,
    // so each row starts from the same date order and nothing from an earlier row carries over.
    void init()
    {
        TDateHelper::ResetForTests();
        TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
    }

    // Each row gives a text and the From and To it should yield; rows where no period may be found
    // expect two invalid QDate values.
    void periods_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        const QDate jan1(2024, 1, 1);
        const QDate jan31(2024, 1, 31);
        QTest::newRow("month names, through")
            << QStringLiteral("January 1, 2024 through January 31, 2024") << jan1 << jan31;
        QTest::newRow("leading zero days")
            << QStringLiteral("October 01, 2023 through October 31, 2023") << QDate(2023, 10, 1) << QDate(2023, 10, 31);
        QTest::newRow("one month printed once")
            << QStringLiteral("September 1 - 30, 2023") << QDate(2023, 9, 1) << QDate(2023, 9, 30);
        QTest::newRow("dash") << QStringLiteral("April 1, 2024 - April 30, 2024") << QDate(2024, 4, 1)
                              << QDate(2024, 4, 30);
        // The short month names give December 2023 to January 2024, so the period crosses the year
        // end and each end keeps its own year.
        QTest::newRow("over the year end, short names")
            << QStringLiteral("Dec 22, 2023 - Jan 21, 2024") << QDate(2023, 12, 22) << QDate(2024, 1, 21);
        QTest::newRow("day before month, with a label")
            << QStringLiteral("Statement Period : 01 January 2024 to 31 January 2024") << jan1 << jan31;
        QTest::newRow("two-digit years, no blanks")
            << QStringLiteral("Statement Period 01/01/24-01/31/24") << jan1 << jan31;
        // Month-first order is preferred, but "29/02/2024" cannot have month 29, so both dates are
        // expected day first: 1 February to 29 February 2024.
        QTest::newRow("day first, found by the month")
            << QStringLiteral("Periodo: 01/02/2024 - 29/02/2024") << QDate(2024, 2, 1) << QDate(2024, 2, 29);
        QTest::newRow("German, dots") << QStringLiteral("Kontoauszug Nr. 2 vom 01.01.2020 bis 02.02.2020")
                                      << QDate(2020, 1, 1) << QDate(2020, 2, 2);
        QTest::newRow("French") << QStringLiteral("du 01/03/2024 au 31/03/2024") << QDate(2024, 3, 1)
                                << QDate(2024, 3, 31);
        QTest::newRow("French month names")
            << QStringLiteral("du 1 mars 2024 au 31 mars 2024") << QDate(2024, 3, 1) << QDate(2024, 3, 31);
        // Two dates alone do not make a period: a span of a year and a month, an end before the
        // start, two dates with no word between them, a single date, and "to" between numbers with
        // no month name all expect invalid dates.
        QTest::newRow("a year is no period")
            << QStringLiteral("January 1, 2023 through January 31, 2024") << QDate() << QDate();
        QTest::newRow("backwards is no period") << QStringLiteral("01/31/2024 - 01/01/2024") << QDate() << QDate();
        QTest::newRow("two dates side by side")
            << QStringLiteral("01/05/2024 PAYMENT 01/07/2024") << QDate() << QDate();
        QTest::newRow("a lone date") << QStringLiteral("Statement Date 01/31/2024") << QDate() << QDate();
        QTest::newRow("words that are no months")
            << QStringLiteral("Page 1 2024 to Total 2 2024") << QDate() << QDate();
    }
    // From and To are compared one at a time, so a failing row shows which end was read wrong.
    void periods()
    {
        QFETCH(QString, text);
        const TStatementPeriod period = FindStatementPeriod(text);
        QTEST(period.From, "from");
        QTEST(period.To, "to");
    }

    // A date counts when a label stands before it, or when its month is written as a word and
    // nothing else is in the text; other rows expect an invalid date.
    void statementDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("label, numeric") << QStringLiteral("Statement Date 01/31/2024") << QDate(2024, 1, 31);
        QTest::newRow("closing date, two-digit year") << QStringLiteral("Closing Date 02/15/24") << QDate(2024, 2, 15);
        QTest::newRow("label with colon") << QStringLiteral("Statement date: 03/31/25") << QDate(2025, 3, 31);
        QTest::newRow("month in words alone") << QStringLiteral("May 31, 2024") << QDate(2024, 5, 31);
        QTest::newRow("German day with a dot") << QStringLiteral("2. Februar 2020") << QDate(2020, 2, 2);
        // A numeric date alone is a row's date, not the statement's.
        QTest::newRow("numeric date alone") << QStringLiteral("03/31/25") << QDate();
        QTest::newRow("date inside a row") << QStringLiteral("May 31, 2024 COFFEE HOUSE") << QDate();
        // A label with two dates after it is ambiguous, so no date is expected.
        QTest::newRow("two dates") << QStringLiteral("Statement Date 01/31/2024 02/28/2024") << QDate();
    }
    void statementDates()
    {
        QFETCH(QString, text);
        QTEST(FindStatementDate(text), "date");
    }

    // December rows of a December-January period take the earlier year; rows posted a few days after the
    // period's end keep its year; a lone statement date takes the rows before it.
    void yearInPeriod_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("year");
        const QDate dec22(2023, 12, 22);
        const QDate jan21(2024, 1, 21);
        // With a period from 22 December 2023 to 21 January 2024, month 12 is expected to give
        // 2023 and month 1 to give 2024.
        QTest::newRow("december row") << dec22 << jan21 << 12 << 28 << 2023;
        QTest::newRow("january row") << dec22 << jan21 << 1 << 5 << 2024;
        QTest::newRow("posted after the end") << QDate(2024, 1, 1) << QDate(2024, 1, 31) << 2 << 3 << 2024;
        // A one-day period on 15 January 2024 puts a 20 December row in the year before, 2023.
        QTest::newRow("statement date, earlier row") << QDate(2024, 1, 15) << QDate(2024, 1, 15) << 12 << 20 << 2023;
        // 29 February does not exist in 2023, yet the year of the February 2023 period, 2023, is
        // still expected.
        QTest::newRow("29 February of a year without one")
            << QDate(2023, 2, 1) << QDate(2023, 2, 28) << 2 << 29 << 2023;
        // With both ends invalid there is no period, and YearOf is expected to return 0.
        QTest::newRow("no period") << QDate() << QDate() << 1 << 5 << 0;
    }
    void yearInPeriod()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, month);
        QFETCH(int, day);
        // The period is built straight from the row's dates, so YearOf is tested apart from any
        // reading of text.
        const TStatementPeriod period{from, to, true};
        QTEST(period.YearOf(month, day), "year");
    }
};

QTEST_GUILESS_MAIN(TestStatementPeriod)
#include "TestStatementPeriod.moc"
