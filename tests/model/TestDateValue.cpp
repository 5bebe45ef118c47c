// Quorble - tests of the date number conversions.
#include "model/DateValue.h"

#include <QTest>

// Checks conversion between QDateTime and day numbers counted from 1899-12-30, where the fraction
// is the time of day and zero means no date, including impossible days and unusable numbers.
class TestDateValue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void knownNumbers_data()
    {
        QTest::addColumn<QDateTime>("dateTime");
        QTest::addColumn<double>("number");
        QTest::newRow("epoch") << QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC) << 0.0;
        QTest::newRow("1900-01-01") << QDateTime(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC) << 2.0;
        QTest::newRow("2018-03-05 13:00")
            << QDateTime(QDate(2018, 3, 5), QTime(13, 0), Qt::UTC) << 43164.0 + 13.0 / 24.0;
        // Tests run in New York, where this hour does not exist in local time.
        QTest::newRow("daylight-saving gap")
            << QDateTime(QDate(2018, 3, 11), QTime(2, 30), Qt::UTC) << 43170.0 + 2.5 / 24.0;
        // The whole part picks the day and the fraction adds the time whatever the sign: -1.25 is
        // day -1, 1899-12-29, plus 0.25 of a day, 06:00, not the -0.75 a plain offset would give.
        QTest::newRow("before epoch 06:00") << QDateTime(QDate(1899, 12, 29), QTime(6, 0), Qt::UTC) << -1.25;
    }
    void knownNumbers()
    {
        QFETCH(QDateTime, dateTime);
        QFETCH(double, number);
        QCOMPARE(DateValue::FromQDateTime(dateTime), number);
        // Zero converts back to an invalid date rather than the epoch, so that row is checked one
        // way only.
        if (number != 0)
            QCOMPARE(DateValue::ToQDateTime(number), dateTime);
    }
    void zeroIsNoDate()
    {
        QVERIFY(!DateValue::ToQDateTime(0).isValid());
        QCOMPARE(DateValue::FromQDateTime(QDateTime()), 0.0);
    }
    void encodeRejectsImpossibleDays()
    {
        // Starting at 1 shows that a rejected day, 2019-02-29, resets the output to 0; in the
        // leap-day call the fifth argument gives 13:00.
        TDateTime value = 1;
        QVERIFY(!DateValue::TryEncode(2019, 2, 29, value));
        QCOMPARE(value, 0.0);
        QVERIFY(DateValue::TryEncode(2020, 2, 29, value, 13));
        QCOMPARE(DateValue::ToQDateTime(value), QDateTime(QDate(2020, 2, 29), QTime(13, 0), Qt::UTC));
    }
    void hugeNumbersGiveNoDate()
    {
        QVERIFY(!DateValue::ToQDateTime(1e300).isValid());
        QVERIFY(!DateValue::ToQDateTime(std::numeric_limits<double>::quiet_NaN()).isValid());
    }
};

QTEST_GUILESS_MAIN(TestDateValue)
#include "TestDateValue.moc"
