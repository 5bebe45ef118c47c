// Quorble - tests of number patterns: places, separators, rounding and signs.
#include "recognition/NumberFormat.h"

#include <QTest>

#include <limits>

// Data-driven test of FormatFloat. format_data gives each row a pattern, a double, a decimal
// character and the expected text, and QTest runs format once per row. The rows fix how the
// sections of a pattern (positive;negative;zero) are chosen, how many places appear, where
// grouping characters go and how halves round. The thousands character is not a column: format
// derives it from the decimal character, so the two always switch together.
class TestNumberFormat : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void format_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("expected");
        const QString dot = QStringLiteral(".");
        const QString comma = QStringLiteral(",");
        QTest::newRow("two decimals") << "0.00;-0.00" << 1234.5 << dot << "1234.50";
        QTest::newRow("negative") << "0.00;-0.00" << -1234.5 << dot << "-1234.50";
        QTest::newRow("comma") << "0.00;-0.00" << 1234.5 << comma << "1234,50";
        QTest::newRow("small") << "0.00;-0.00" << 0.5 << dot << "0.50";
        // With no digit after the point, the separator is dropped as well, and 12.5 rounds up to
        // 13.
        QTest::newRow("zero decimals, no separator") << "0.;-0." << 12.5 << dot << "13";
        QTest::newRow("zero decimals, negative") << "0.;-0." << -12.5 << dot << "-13";
        QTest::newRow("zero decimals, below half") << "0.;-0." << 12.49 << dot << "12";
        QTest::newRow("six decimals") << "0.000000;-0.000000" << 99.055 << dot << "99.055000";
        QTest::newRow("grouping") << ",0.00;-,0.00" << 1234567.891 << dot << "1,234,567.89";
        // A comma decimal makes format use a dot for grouping, so -1234.5 is written 1.234,50.
        QTest::newRow("grouping negative") << ",0.00;-,0.00" << -1234.5 << comma << "-1.234,50";
        QTest::newRow("grouping short") << ",0.00;-,0.00" << 123.0 << dot << "123.00";
        // Halves of the written decimal value go away from zero, whatever the binary value is.
        QTest::newRow("1.005") << "0.00;-0.00" << 1.005 << dot << "1.01";
        QTest::newRow("2.675") << "0.00;-0.00" << 2.675 << dot << "2.68";
        QTest::newRow("-1.005") << "0.00;-0.00" << -1.005 << dot << "-1.01";
        QTest::newRow("1.015") << "0.00;-0.00" << 1.015 << dot << "1.02";
        QTest::newRow("0.125") << "0.00;-0.00" << 0.125 << dot << "0.13";
        // 0.1 + 0.2 is stored just above 0.3, and rounding to two places must still give 0.30.
        QTest::newRow("sum artefact") << "0.00;-0.00" << (0.1 + 0.2) << dot << "0.30";
        // The carry runs through every place into the whole part: 9.995 becomes 10.00.
        QTest::newRow("carry") << "0.00;-0.00" << 9.995 << dot << "10.00";
        QTest::newRow("carry to new digit") << "0.;-0." << 999.5 << dot << "1000";
        QTest::newRow("large") << "0.00;-0.00" << 999999999999.99 << dot << "999999999999.99";
        // Values that round to zero carry no sign.
        QTest::newRow("rounds to zero") << "0.00;-0.00" << -0.004 << dot << "0.00";
        QTest::newRow("minus zero") << "0.00;-0.00" << -0.0 << dot << "0.00";
        // A pattern with one section still writes a minus for a real negative (next row), but not
        // for a value that rounds to zero.
        QTest::newRow("rounds to zero, one section") << "0.00" << -0.001 << dot << "0.00";
        QTest::newRow("one section negative") << "0.00" << -3.0 << dot << "-3.00";
        QTest::newRow("zero section") << "0.00;-0.00;nil" << 0.0 << dot << "nil";
        QTest::newRow("optional decimals") << "0.##" << 1.5 << dot << "1.5";
        QTest::newRow("optional decimals whole") << "0.##" << 2.0 << dot << "2";
        // The negative section brings its own brackets, so no minus is added.
        QTest::newRow("literals") << "0.00 EUR;(0.00) EUR" << -4.0 << dot << "(4.00) EUR";
        QTest::newRow("quoted literal") << "\"$\"0.00" << 4.0 << dot << "$4.00";
        QTest::newRow("leading zeros") << "000" << 7.0 << dot << "007";
        QTest::newRow("tiny") << "0.00" << 5e-324 << dot << "0.00";
        QTest::newRow("huge") << "0." << 1e20 << dot << "100000000000000000000";
        // NaN and infinities skip the pattern and come out as fixed words, and infinity keeps its
        // sign.
        QTest::newRow("nan") << "0.00" << std::numeric_limits<double>::quiet_NaN() << dot << "NAN";
        QTest::newRow("-inf") << "0.00" << -std::numeric_limits<double>::infinity() << dot << "-INF";
    }
    void format()
    {
        QFETCH(QString, pattern);
        QFETCH(double, value);
        QFETCH(QString, decimal);
        QFETCH(QString, expected);
        // A comma decimal gets a dot for grouping, and any other decimal gets a comma.
        const QChar thousands = decimal == QLatin1String(",") ? QLatin1Char('.') : QLatin1Char(',');
        QCOMPARE(FormatFloat(pattern, value, decimal.at(0), thousands), expected);
    }
};

QTEST_GUILESS_MAIN(TestNumberFormat)
#include "TestNumberFormat.moc"
