// Quorble - tests of amount recognition.
#include "recognition/Amounts.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Checks amount recognition under both decimal separators, pinning the locale's separator for each
// row through SetSystemDecimalSeparatorForTests.
class TestAmounts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A null QChar unpins the separator, so the next row starts with the locale's own, as
    // separatorSnapshot also shows.
    void cleanup() { SetSystemDecimalSeparatorForTests(QChar()); }

    // strict: the whole text is an amount (IsAmount); value: what StrToAmount reads out of it.
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<bool>("strict");
        QTest::addColumn<double>("value");
        // Adds the row twice, once per separator, for texts read the same way whichever separator
        // the locale uses; the row name ends in the separator, as in zero [.].
        const auto both = [](const char* name, const QString& text, bool strict, double value) {
            for (const QChar separator : {QLatin1Char('.'), QLatin1Char(',')})
                QTest::addRow("%s [%c]", name, separator.toLatin1()) << text << separator << strict << value;
        };
        // Adds a single row, for a text whose reading depends on the separator given.
        const auto one = [](const char* name, const QString& text, QChar separator, bool strict, double value) {
            QTest::addRow("%s [%c]", name, separator.toLatin1()) << text << separator << strict << value;
        };
        both("empty", QString(), false, 0);
        both("lone minus", u"-"_s, false, 0);
        both("lone dot", u"."_s, false, 0);
        both("zero", u"0"_s, true, 0);
        both("zero with decimals", u"0.00"_s, true, 0);
        both("plain negative", u"-354.08"_s, true, -354.08);
        both("plain whole", u"1500"_s, true, 1500);
        both("three decimals after dot", u"1.234"_s, true, 1.234);
        both("leading zeros", u"007.50"_s, true, 7.5);
        both("dot first", u".50"_s, true, 0.5);
        // With a dot as the locale's separator the comma groups thousands, giving 1234; with a
        // comma it is the decimal point, giving 1.234.
        one("comma groups thousands", u"1,234"_s, QLatin1Char('.'), true, 1234);
        one("comma is the decimal point", u"1,234"_s, QLatin1Char(','), true, 1.234);
        // One, two or four digits after a lone comma can only be decimals, so these rows read the
        // same under both separators; three digits are the ambiguous case above.
        both("one decimal after comma", u"1,5"_s, true, 1.5);
        both("two decimals after comma", u"1,50"_s, true, 1.5);
        both("four decimals after comma", u"1,2345"_s, true, 1.2345);
        both("trailing minus", u"12.50-"_s, true, -12.5);
        both("parentheses", u"(12.50)"_s, true, -12.5);
        both("DR", u"12.50 DR"_s, true, -12.5);
        both("D", u"12.50D"_s, true, -12.5);
        both("OD", u"12.50 OD"_s, true, -12.5);
        both("DB", u"12.50 db"_s, true, -12.5);
        // CR, joined or apart, makes the amount negative, while a lone C leaves it positive.
        both("CR joined", u"12.50CR"_s, true, -12.5);
        both("CR apart", u"12.50 CR"_s, true, -12.5);
        both("C apart", u"12.50 C"_s, true, 12.5);
        both("C joined", u"12.50C"_s, true, 12.5);
        both("minus dollar grouped", u"-$1,234.56"_s, true, -1234.56);
        both("comma then dot", u"12,345.67"_s, true, 12345.67);
        // The last of two different marks is the decimal point, so 12,345.67 and 12.345,67 both
        // give 12345.67 under either separator.
        both("dot then comma", u"12.345,67"_s, true, 12345.67);
        both("blank then comma", u"12 345,67"_s, true, 12345.67);
        both("no-break blank then comma", u"1\u00A0234,56"_s, true, 1234.56);
        both("apostrophe groups", u"1'234.50"_s, true, 1234.5);
        // Two dots are not taken as groupings here: 1.234.56 fails under both separators and
        // 1.234.567 under the dot.
        both("two decimal points", u"1.234.56"_s, false, 0);
        one("two dots remain", u"1.234.567"_s, QLatin1Char('.'), false, 0);
        both("doubled dot", u"12..5"_s, false, 0);
        both("exponent", u"1E5"_s, false, 0);
        both("hexadecimal", u"0x10"_s, false, 0);
        both("code before", u"USD 12.50"_s, true, 12.5);
        both("code after", u"12.50 EUR"_s, true, 12.5);
        both("euro sign", u"12,50 \u20AC"_s, true, 12.5);
        // The euro sign's bytes, misread in another code page, are removed just like the sign
        // itself.
        both("euro sign in the wrong code page", u"\u00E2\u201A\u00AC12.50"_s, true, 12.5);
        both("pound sign", u"\u00A312.50"_s, true, 12.5);
        // The character U+0096 counts as a minus sign here, giving -12.5.
        both("dash in the wrong code page", u"\u009612.50"_s, true, -12.5);
        both("macron dollar", u"\u00AF$12.50"_s, true, -12.5);
        // What the clean-up removes, letters included, may stand around a strict amount; anything else may not.
        both("code in lower case", u"usd 12.50"_s, true, 12.5);
        both("POS before", u"POS 12.50"_s, true, 12.5);
        both("KT after", u"12.50KT"_s, true, 12.5);
        both("R before", u"R12.50"_s, true, 12.5);
        both("AED and GBP", u"AED GBP 12.50"_s, true, 12.5);
        // The strict reading fails on the M, yet the loose reading still finds 12.5; the same
        // holds for words before or after the amount.
        both("a letter no mark holds", u"12.50 M"_s, false, 12.5);
        both("slash inside", u"12/50"_s, false, 0);
        both("words before", u"Total 12.50"_s, false, 12.5);
        both("words after", u"12.50 total"_s, false, 12.5);
        both("no digits", u"Total"_s, false, 0);
        // Strict amounts stop at 999999999999.99 in size: one more whole digit is refused, and so
        // is 999999999999.995, while a large negative passes.
        both("largest", u"999999999999.99"_s, true, 999999999999.99);
        both("above the largest", u"1000000000000"_s, false, 0);
        both("above the largest, with decimals", u"999999999999.995"_s, false, 0);
        both("no lower bound", u"-1000000000000"_s, true, -1000000000000.0);
        // 120 characters is the longest text read: 12.50 plus 115 blanks passes, and one blank
        // more gives neither a strict nor a loose value.
        both("120 characters", u"12.50"_s + QString(115, u' '), true, 12.5);
        both("121 characters", u"12.50"_s + QString(116, u' '), false, 0);
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QChar, separator);
        QFETCH(bool, strict);
        QFETCH(double, value);
        SetSystemDecimalSeparatorForTests(separator);

        // Starting at 42 catches a call that leaves the output alone: a strict failure must write
        // 0.
        double strictValue = 42;
        QCOMPARE(TryParseAmount(text, strictValue, true), strict);
        QCOMPARE(strictValue, strict ? value : 0.0);
        QCOMPARE(IsAmount(text), strict);

        double looseValue = 42;
        // Loose parsing reports success when it finds a non-zero value or the text is strictly an
        // amount, so 0 and 0.00 succeed while Total fails.
        QCOMPARE(TryParseAmount(text, looseValue, false), value != 0 || strict);
        QCOMPARE(looseValue, value);
        QCOMPARE(StrToAmount(text), value);

        // A separator given is used instead of the locale's.
        SetSystemDecimalSeparatorForTests(separator == u'.' ? QLatin1Char(',') : QLatin1Char('.'));
        QCOMPARE(IsAmount(text, separator), strict);
    }

    // A snapshot answers with the locale's separator as read when it was made; a pinned one still wins.
    void separatorSnapshot()
    {
        const QChar locale = SystemDecimalSeparator();
        {
            const TDecimalSeparatorSnapshot outer;
            QCOMPARE(SystemDecimalSeparator(), locale);
            SetSystemDecimalSeparatorForTests(QLatin1Char('x'));
            QCOMPARE(SystemDecimalSeparator(), QLatin1Char('x'));
            {
                const TDecimalSeparatorSnapshot inner;
                // Unpinned inside a second snapshot, the answer is the locale's own again.
                SetSystemDecimalSeparatorForTests(QChar());
                QCOMPARE(SystemDecimalSeparator(), locale);
            }
            // Leaving the inner snapshot does not bring back the x pinned before it; the answer
            // stays the locale's.
            QCOMPARE(SystemDecimalSeparator(), locale);
        }
        QCOMPARE(SystemDecimalSeparator(), locale);
    }

    void normalize_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normalized");
        QTest::newRow("dots group, comma decimal") << u"1.234,56"_s << u"1234.56"_s;
        QTest::newRow("parentheses") << u" (12.50) "_s << u"-12.50"_s;
        // DR becomes a trailing minus, whereas D and parentheses become a leading one; the parse
        // rows read both forms as negative.
        QTest::newRow("lower-case DR") << u"12.50 dr"_s << u"12.50-"_s;
        QTest::newRow("D in front") << u"12.50D"_s << u"-12.50"_s;
        // Currency text is dropped but the blank after it stays, as R 12.50 shows too.
        QTest::newRow("currency keeps the blank") << u"US$ 5"_s << u" 5"_s;
        QTest::newRow("every R goes") << u"R 12.50"_s << u" 12.50"_s;
    }
    void normalize()
    {
        QFETCH(QString, text);
        QFETCH(QString, normalized);
        QCOMPARE(NormalizeAmountText(text), normalized);
    }

    void amountFormat_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("pattern");
        // Positive and negative sections are joined by a semicolon; with 0 decimals the point
        // still stays, and 20 is cut to 13 decimal places.
        QTest::newRow("two") << 2 << u"0.00;-0.00"_s;
        QTest::newRow("none") << 0 << u"0.;-0."_s;
        QTest::newRow("more than available") << 20 << u"0.0000000000000;-0.0000000000000"_s;
    }
    void amountFormat()
    {
        QFETCH(int, decimals);
        QFETCH(QString, pattern);
        QCOMPARE(AmountFormat(static_cast<quint8>(decimals)), pattern);
    }
};

QTEST_GUILESS_MAIN(TestAmounts)
#include "TestAmounts.moc"
