// Quorble - tests of text elements: classification, geometry, look-ahead, splitting and sort orders.
#include "PageBuilder.h"

#include "pdf/Line.h"
#include "pdf/Page.h"
#include "pdf/TextElement.h"
#include "recognition/Amounts.h"
#include "recognition/DateHelper.h"

#include <QTest>

#include <algorithm>
#include <random>

namespace {

// Snapshot of one page element's text, left edge and width, so a whole page can be compared as a
// single string after splitting.
struct TBox
{
    QString Text;
    int Left = 0;
    int Width = 0;
};

// Builds an element and hands ownership to the page; the returned raw pointer stays valid only
// while the page keeps the element.
TTextElement* Add(TPage& page, const QString& text, int top, int left, int height, int width)
{
    return page.AddText(std::make_unique<TTextElement>(text, top, left, height, width));
}

// Height is bottom - top + 1 because bottoms are inclusive: for 80..99 the height is 20, and
// Bottom() returns 100 + 20 - 1 = 119 for the usual row. The kind is forced after construction, so
// the text "x" never decides it.
TTextElement* AddOfKind(TPage& page, TTextElementType kind, int top, int bottom)
{
    TTextElement* e = Add(page, QStringLiteral("x"), top, 0, bottom - top + 1, 10);
    e->ElementType = kind;
    return e;
}

// Reads page.Texts in page order, so the result shows where split pieces were inserted as well as
// their boxes.
QList<TBox> Boxes(const TPage& page)
{
    QList<TBox> boxes;
    for (const auto& e : page.Texts)
        boxes.append({e->Value(), e->Left, e->Width});
    return boxes;
}

// Each box becomes "text@left+width", joined by single spaces; for example "COFFEE@79+60".
QString Describe(const QList<TBox>& boxes)
{
    QStringList parts;
    for (const TBox& b : boxes)
        parts << QStringLiteral("%1@%2+%3").arg(b.Text).arg(b.Left).arg(b.Width);
    return parts.join(QLatin1Char(' '));
}

} // namespace

// Registers the enum with Qt's meta-type system; QTest::addColumn and QFETCH need this for the
// "kind", "before" and "after" columns.
Q_DECLARE_METATYPE(TTextElementType)

class TestTextElement : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls init before every test function and every data row. The classification rows
    // rely on this, because several texts change shared recogniser state such as whether dots
    // separate dates.
    void init() { PageBuilder::PinRecognisers(); }
    // Runs once after the last test, undoing the pinning that init repeats.
    void cleanupTestCase() { PageBuilder::UnpinRecognisers(); }

    // Classification depends on the text alone; dates with "/" and amounts with "." end dots as date
    // separators.
    void classification_data()
    {
        // Each row gives the raw text, its expected kind, the value kept after trimming, and the
        // dot-separator flag read right after classification.
        QTest::addColumn<QString>("text");
        QTest::addColumn<TTextElementType>("kind");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("dotsStaySeparators");
        const auto date = TTextElementType::tedate;
        const auto number = TTextElementType::tenumber;
        const auto text = TTextElementType::tetext;
        // A date written with slashes turns the dot-separator flag off, as the false in the last
        // column shows.
        QTest::newRow("slashes") << QStringLiteral("12/05/2018") << date << QStringLiteral("12/05/2018") << false;
        QTest::newRow("dots") << QStringLiteral("12.05.2018") << date << QStringLiteral("12.05.2018") << true;
        QTest::newRow("day and month name") << QStringLiteral(" 05 JAN ") << date << QStringLiteral("05 JAN") << true;
        QTest::newRow("compact with year")
            << QStringLiteral("05JAN2018") << date << QStringLiteral("05JAN2018") << true;
        QTest::newRow("compact without year") << QStringLiteral("05JAN") << date << QStringLiteral("05JAN") << true;
        QTest::newRow("year alone") << QStringLiteral("2018") << number << QStringLiteral("2018") << true;
        QTest::newRow("eight digits") << QStringLiteral("20180105") << number << QStringLiteral("20180105") << true;
        // "1.5" reads as a number with a decimal dot, which switches dot separators off.
        // "1,234.56" below does the same.
        QTest::newRow("one dot") << QStringLiteral("1.5") << number << QStringLiteral("1.5") << false;
        QTest::newRow("date with dollar")
            << QStringLiteral("12/05/2018 10:30 $") << text << QStringLiteral("12/05/2018 10:30 $") << true;
        QTest::newRow("NIL") << QStringLiteral("Nil") << number << QStringLiteral("Nil") << true;
        QTest::newRow("amount") << QStringLiteral("1,234.56") << number << QStringLiteral("1,234.56") << false;
        QTest::newRow("decimal comma") << QStringLiteral("12,50") << number << QStringLiteral("12,50") << true;
        // A dot that groups thousands is no decimal point: dates written with dots stay dates.
        QTest::newRow("grouping dots") << QStringLiteral("6.340,30") << number << QStringLiteral("6.340,30") << true;
        QTest::newRow("grouping dot, no decimals")
            << QStringLiteral("1.500") << number << QStringLiteral("1.500") << true;
        // The stray leading character is dropped from the stored value, with or without a blank
        // after it, and the rest then reads as an amount with a decimal dot.
        QTest::newRow("stray first character")
            << QStringLiteral("~12.50") << number << QStringLiteral("12.50") << false;
        QTest::newRow("stray first character, blank")
            << QStringLiteral("~ 12.50") << number << QStringLiteral("12.50") << false;
        QTest::newRow("words") << QStringLiteral("COFFEE 12.50") << text << QStringLiteral("COFFEE 12.50") << true;
        // An empty text is classified as text and leaves the flag unchanged.
        QTest::newRow("empty") << QString() << text << QString() << true;
    }
    void classification()
    {
        QFETCH(QString, text);
        // The geometry values are arbitrary here; only the text should affect the result.
        const TTextElement e(text, 100, 0, 20, 100);
        QTEST(e.ElementType, "kind");
        QTEST(e.Value(), "stored");
        // The flag is global and is read after this single construction. It is pinned again by
        // init before the next row.
        QTEST(TDateHelper::IsDotConsideredAsSeparator(), "dotsStaySeparators");
    }

    // Order matters. The first date is read while dots still separate. "12.50" then counts as an
    // amount with a decimal dot, which switches separators off, so the same date string is no
    // longer a date.
    void dotsStopSeparatingDatesAfterAnAmount()
    {
        QVERIFY(TTextElement(QStringLiteral("12.05.2018")).isDate());
        QVERIFY(!TTextElement(QStringLiteral("12.50")).isDate());
        QVERIFY(!TTextElement(QStringLiteral("12.05.2018")).isDate());
    }

    // A text is classified once and its classification reused, but never past a change that reads it otherwise:
    // the same element set again, a copy of it and a new element with the text all see the change.
    void classifiedAgainAfterAChange_data()
    {
        // dotsOff and separator describe the change made after the first classification; before
        // and after are the kinds expected on either side of it.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("dotsOff");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<TTextElementType>("before");
        QTest::addColumn<TTextElementType>("after");
        const QChar dot = QLatin1Char('.');
        QTest::newRow("dots stop separating")
            << QStringLiteral("12.05.2018") << true << dot << TTextElementType::tedate << TTextElementType::tetext;
        // With a decimal comma, commas no longer group thousands.
        QTest::newRow("decimal comma") << QStringLiteral("1,234,567") << false << QChar(QLatin1Char(','))
                                       << TTextElementType::tenumber << TTextElementType::tetext;
        // Control row: the separator is set to the dot it already was, and the date keeps its
        // kind.
        QTest::newRow("no change") << QStringLiteral("12.05.2018") << false << dot << TTextElementType::tedate
                                   << TTextElementType::tedate;
    }
    void classifiedAgainAfterAChange()
    {
        QFETCH(QString, text);
        QFETCH(bool, dotsOff);
        QFETCH(QChar, separator);
        TTextElement e(text, 100, 50, 20, 80);
        QTEST(e.ElementType, "before");
        // Taken before the change, so its later SetValue tests that a copy made earlier does not
        // keep a stale classification.
        const std::unique_ptr<TTextElement> early = TTextElement::CopyOf(e);

        if (dotsOff)
            TDateHelper::ConsiderDotAsSeparator(false);
        // Called on every row, including the control row, so the only difference is whether the
        // value actually changed.
        SetSystemDecimalSeparatorForTests(separator);
        // A copy made after the change must reclassify, yet keep the source's text and box: left
        // 50 and width 80 as given to e.
        const std::unique_ptr<TTextElement> copy = TTextElement::CopyOf(e);
        QTEST(copy->ElementType, "after");
        QCOMPARE(copy->Value(), text);
        QCOMPARE(copy->Left, 50);
        QCOMPARE(copy->Width, 80);
        QTEST(TTextElement(text).ElementType, "after");
        // Setting the same text again must not reuse the old kind.
        e.SetValue(text);
        QTEST(e.ElementType, "after");
        early->SetValue(text);
        QTEST(early->ElementType, "after");
    }

    // A date with an unambiguous day confirms its order however its classification is found.
    void reusedClassificationConfirmsTheOrder()
    {
        // 25 cannot be a month, so reading this text settles the order as day/month/year.
        const QString text = QStringLiteral("25/12/2018");
        TTextElement e(text);
        QCOMPARE(TDateHelper::ConfirmedDateFormat(), QStringLiteral("d/m/y"));
        // Resets the confirmed format to month-first and then runs one classification path. It
        // passes only if that path confirms day-first again, so a path that reuses a cached kind
        // without re-checking the order would fail.
        const auto confirmsAgain = [](const auto& classify) {
            TDateHelper::SetConfirmedDateFormat(QStringLiteral("m/d/y"));
            classify();
            return TDateHelper::ConfirmedDateFormat() == u"d/m/y";
        };
        QVERIFY(confirmsAgain([&] { e.SetValue(text); }));
        QVERIFY(confirmsAgain([&] { (void)TTextElement::CopyOf(e); }));
        QVERIFY(confirmsAgain([&] { (void)TTextElement(text); }));
    }

    void dateValueUsesTheElementsYear()
    {
        // No year is set on the element; with the pinned recognisers the expected date falls in
        // 2018. SetYear then replaces that year.
        TTextElement e(QStringLiteral("05 JAN"));
        QCOMPARE(DateValue::ToQDate(e.DateValue()), QDate(2018, 1, 5));
        e.SetYear(2016);
        QCOMPARE(DateValue::ToQDate(e.DateValue()), QDate(2016, 1, 5));
        // Non-dates give 0.0 from DateValue and non-amounts give 0.0 from AmountValue, not an
        // error. A leading minus and comma grouping still parse: -1,234.50 becomes -1234.5.
        QCOMPARE(TTextElement(QStringLiteral("COFFEE")).DateValue(), 0.0);
        QCOMPARE(TTextElement(QStringLiteral("-1,234.50")).AmountValue(), -1234.5);
        QCOMPARE(TTextElement(QStringLiteral("COFFEE")).AmountValue(), 0.0);
    }

    void checkIfAmount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("amount");
        // Digits alone are no amount: an amount needs a separator followed by decimals, and "12."
        // has none.
        QTest::newRow("no separator") << QStringLiteral("1234") << false;
        QTest::newRow("grouped with decimals") << QStringLiteral("1,234.56") << true;
        QTest::newRow("decimal comma") << QStringLiteral("12,50") << true;
        QTest::newRow("one decimal") << QStringLiteral("12.5") << true;
        QTest::newRow("dot without digits") << QStringLiteral("12.") << false;
        QTest::newRow("not an amount") << QStringLiteral("12.50 COFFEE") << false;
    }
    void checkIfAmount()
    {
        QFETCH(QString, text);
        // The static check and the classified element must agree row by row.
        QTEST(TTextElement::CheckIfAmount(text), "amount");
        QTEST(TTextElement(text).isAmount(), "amount");
    }

    void isWholeNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("whole");
        QTest::newRow("zero") << QStringLiteral("0") << true;
        QTest::newRow("short") << QStringLiteral("123") << true;
        QTest::newRow("long positive") << QStringLiteral("123456789") << true;
        // The marks around the digits do not stop a whole-number match. A grouping comma or a
        // leading minus on a long value does.
        QTest::newRow("marked") << QStringLiteral("*1234567^") << true;
        QTest::newRow("decimals") << QStringLiteral("12.50") << false;
        QTest::newRow("long grouped") << QStringLiteral("123,456") << false;
        QTest::newRow("long negative") << QStringLiteral("-123456") << false;
        QTest::newRow("word") << QStringLiteral("COFFEE") << false;
    }
    void isWholeNumber()
    {
        QFETCH(QString, text);
        QTEST(TTextElement(text).isWholeNumber(), "whole");
    }

    void leadingValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("dateMemo");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("amountMemo");
        // "01/15" is taken as a date; the memo is what follows it after the separating blank.
        QTest::newRow("date and payee") << QStringLiteral("01/15 AMAZON MARKETPLACE") << QStringLiteral("01/15")
                                        << QStringLiteral("AMAZON MARKETPLACE") << QString() << QString();
        // The longest leading date wins, "12 JAN 2018" rather than "12". For amounts, only "12"
        // qualifies, leaving the rest of the text as the memo.
        QTest::newRow("longest date") << QStringLiteral("12 JAN 2018 GROCERY") << QStringLiteral("12 JAN 2018")
                                      << QStringLiteral("GROCERY") << QStringLiteral("12")
                                      << QStringLiteral("JAN 2018 GROCERY");
        QTest::newRow("no date in front")
            << QStringLiteral("PAYMENT THANK YOU 01/15 X") << QString() << QString() << QString() << QString();
        // A date longer than 19 characters at the start is not extracted.
        QTest::newRow("date beyond 19 characters")
            << QStringLiteral("2018-01-15T10:20:30.000 X") << QString() << QString() << QString() << QString();
        // A value with nothing after it gives no extraction; both outputs come back empty.
        QTest::newRow("value alone") << QStringLiteral("01/15") << QString() << QString() << QString() << QString();
        QTest::newRow("longest amount") << QStringLiteral("1 234,56 REFUND") << QString() << QString()
                                        << QStringLiteral("1 234,56") << QStringLiteral("REFUND");
    }
    void leadingValues()
    {
        QFETCH(QString, text);
        QFETCH(QString, date);
        QFETCH(QString, dateMemo);
        QFETCH(QString, amount);
        QFETCH(QString, amountMemo);
        const TTextElement e(text);
        // Pre-filled with a marker, so the comparisons below also prove that a failed extraction
        // clears both outputs instead of leaving them untouched.
        QString head = QStringLiteral("stale");
        QString rest = QStringLiteral("stale");
        QCOMPARE(e.ExtractDate(head, rest), !date.isEmpty());
        // StartsWithDate must agree with the result of ExtractDate.
        QCOMPARE(e.StartsWithDate(), !date.isEmpty());
        QCOMPARE(head, date);
        QCOMPARE(rest, dateMemo);
        // The same two strings are reused, so any date output must be overwritten by the amount
        // extraction.
        QCOMPARE(e.ExtractAmount(head, rest), !amount.isEmpty());
        QCOMPARE(head, amount);
        QCOMPARE(rest, amountMemo);
    }

    void derivedValues_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<int>("middle");
        QTest::addColumn<int>("hmiddle");
        // Right and bottom are inclusive: 50 + 41 - 1 = 90 and 100 + 20 - 1 = 119. The middles are
        // pinned as given, 109 and 69.
        QTest::newRow("ordinary") << 100 << 50 << 20 << 41 << 90 << 119 << 109 << 69;
        // A box one unit wide and high has all four values equal to its origin.
        QTest::newRow("one unit") << 100 << 50 << 1 << 1 << 50 << 100 << 100 << 50;
        QTest::newRow("three units") << 100 << 50 << 3 << 3 << 52 << 102 << 100 << 50;
        // At INT_MAX, every derived value clamps to INT_MAX instead of overflowing.
        QTest::newRow("saturated") << INT_MAX << INT_MAX << 10 << 10 << INT_MAX << INT_MAX << INT_MAX << INT_MAX;
    }
    void derivedValues()
    {
        QFETCH(int, top);
        QFETCH(int, left);
        QFETCH(int, height);
        QFETCH(int, width);
        const TTextElement e(QStringLiteral("x"), top, left, height, width);
        QTEST(e.Right(), "right");
        QTEST(e.Bottom(), "bottom");
        QTEST(e.Middle(), "middle");
        QTEST(e.HMiddle(), "hmiddle");
    }

    void creationDefaults()
    {
        // Leading and trailing blanks and tabs are trimmed; the inner blank stays.
        const TTextElement e(QStringLiteral("  Coffee shop \t"));
        QCOMPARE(e.Value(), QStringLiteral("Coffee shop"));
        // A fresh element has its output value equal to its value, no year, no header and line
        // number 0, and is not artificial.
        QCOMPARE(e.OutputValue(), e.Value());
        QVERIFY(e.isText());
        QCOMPARE(e.Year(), 0);
        QVERIFY(!e.IsArtificial());
        QCOMPARE(e.HeaderElement, nullptr);
        QCOMPARE(e.LineNumber, 0);
    }

    // Boundaries are inclusive: touching counts as overlapping.
    void geometry()
    {
        const TTextElement a(QStringLiteral("a"), 100, 100, 20, 50); // x 100..149, y 100..119
        // Despite its name, FitsElementVertically compares horizontal spans here: b's tops lie far
        // above a. A span 149..158 touches a's right column 149 and counts. 150..159 does not.
        QVERIFY(a.FitsElementVertically(TTextElement(QStringLiteral("b"), 0, 149, 5, 10)));
        QVERIFY(!a.FitsElementVertically(TTextElement(QStringLiteral("b"), 0, 150, 5, 10)));
        // 90..100 reaches a's left column 100 and counts; 90..99 stops one short.
        QVERIFY(a.FitsElementVertically(TTextElement(QStringLiteral("b"), 0, 90, 5, 11)));
        QVERIFY(!a.FitsElementVertically(TTextElement(QStringLiteral("b"), 0, 90, 5, 10)));

        TLine line;
        line.Top = 119;
        line.Bottom = 130;
        line.Left = 140;
        line.Right = 300;
        // FitsLineHorizontally checks vertical overlap: the line's 119..130 touches a's bottom row
        // 119. FitsLineVertically checks horizontal overlap with 140..300.
        QVERIFY(a.FitsLineHorizontally(line));
        QVERIFY(a.FitsLineVertically(line));
        // Starting at 120, the line no longer shares a row with a.
        line.Top = 120;
        QVERIFY(!a.FitsLineHorizontally(line));
        line.Left = 150;
        QVERIFY(!a.FitsLineVertically(line));

        // UnderLine also needs the line to start left of the element's horizontal middle (124).
        line.Left = 123;
        // The line starts at row 120, just under a's bottom 119, and begins left of the middle.
        QVERIFY(a.UnderLine(line));
        line.Left = 124;
        QVERIFY(!a.UnderLine(line));
        // A line spanning 0..100 touches a's left edge at 100 but is still not under it.
        line.Left = 0;
        line.Right = 100;
        QVERIFY(!a.UnderLine(line));
    }

    // The worked example: widths are shared out by character count, the split words are packed against the
    // old right edge, and COFFEE SHOP stays two words because only dates and amounts are joined.
    void breakItSharesTheWidth()
    {
        TPage page;
        // The neighbours make sure the pieces replace the element in place, keeping the order
        // HEADER, pieces, NEXT.
        Add(page, QStringLiteral("HEADER"), 0, 0, 20, 60);
        TTextElement* t = Add(page, QStringLiteral("01/15 COFFEE SHOP 4.50"), 100, 0, 20, 220);
        Add(page, QStringLiteral("NEXT"), 200, 0, 20, 40);
        // Index 1 is the element's position in page.Texts. The text is 22 characters over 220, so
        // 10 per character: 01/15 gets 50, COFFEE 60, SHOP and 4.50 40 each.
        TTextElement::BreakIt(t, 1, page);
        // The first piece keeps left 0. The others are laid edge to edge, 79 + 60 = 139, 139 + 40
        // = 179, so the last ends at 219.
        QCOMPARE(Describe(Boxes(page)), QStringLiteral("HEADER@0+60 01/15@0+50 COFFEE@79+60 SHOP@139+40 "
                                                       "4.50@179+40 NEXT@0+40"));
        // Every piece keeps the original top and height; only the horizontal boxes change.
        for (int i = 1; i <= 4; ++i) {
            QCOMPARE(page.Texts[i]->Top, 100);
            QCOMPARE(page.Texts[i]->Height, 20);
        }
        // Right is inclusive: 179 + 40 - 1 = 218.
        QCOMPARE(page.Texts[4]->Right(), 218);
    }

    // Dates and amounts written with spaces stay whole; the rest is split at every space.
    void breakItKeepsDatesAndAmountsTogether()
    {
        TPage page;
        TTextElement* t = Add(page, QStringLiteral("15 JAN 2018 GROCERY 1 234,56"), 100, 0, 20, 280);
        // The text is 28 characters over 280, so 10 per character. "15 JAN 2018" has 11 characters
        // and gets 110; GROCERY gets 70; "1 234,56" gets 80. The last piece then ends at 199 + 80
        // = 279.
        TTextElement::BreakIt(t, 0, page);
        QCOMPARE(Describe(Boxes(page)), QStringLiteral("15 JAN 2018@0+110 GROCERY@129+70 1 234,56@199+80"));
        // The pieces are classified again as date, text and amount.
        QVERIFY(page.Texts[0]->isDate());
        QVERIFY(page.Texts[1]->isText());
        QVERIFY(page.Texts[2]->isAmount());
    }

    void aDateWithADollarSignIsText()
    {
        // CheckIfDate accepts the text, yet the element is classified as text, so the
        // classification does more than this check.
        QVERIFY(TTextElement::CheckIfDate(QStringLiteral("12/05/2018 10:30 $")));
        QVERIFY(TTextElement(QStringLiteral("12/05/2018 10:30 $")).isText());
    }

    void breakHeader_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("elements");
        // 31 characters over 310, so 10 each. Each title gets its share and the last ends at 239 +
        // 70 = 309.
        QTest::newRow("four titles") << QStringLiteral("Date Description Amount Balance") << 310
                                     << QStringLiteral("Date@0+40 Description@49+110 Amount@169+60 Balance@239+70");
        // POST and DATE are joined without a blank into one 80-wide title. DESCRIPTION follows at
        // 99 and ends at 209.
        QTest::newRow("two-word title joined back")
            << QStringLiteral("POST DATE DESCRIPTION") << 210 << QStringLiteral("POSTDATE@0+80 DESCRIPTION@99+110");
        QTest::newRow("date and amount titles")
            << QStringLiteral("DATE AMOUNT") << 110 << QStringLiteral("DATE@0+40 AMOUNT@49+60");
        // These texts stay one element with the original box: card details are not split, and
        // neither is a text with only one kind of title.
        QTest::newRow("card details are no titles")
            << QStringLiteral("PAYMENT DUE DATE AMOUNT") << 230 << QStringLiteral("PAYMENT DUE DATE AMOUNT@0+230");
        QTest::newRow("one kind of title only")
            << QStringLiteral("AMOUNT ENCLOSED") << 150 << QStringLiteral("AMOUNT ENCLOSED@0+150");
    }
    void breakHeader()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        TPage page;
        TTextElement* t = Add(page, text, 100, 0, 20, width);
        TTextElement::BreakHeader(t, 0, page);
        QTEST(Describe(Boxes(page)), "elements");
    }

    // Look-ahead stops at the next row: for amounts at a top on the row's bottom already, for dates below it.
    void lookAhead()
    {
        TPage page;
        // The row spans 100..119.
        TTextElement* first = Add(page, QStringLiteral("01/15"), 100, 0, 20, 50); // bottom 119
        Add(page, QStringLiteral("COFFEE SHOP 4.50"), 100, 100, 20, 160);
        Add(page, QStringLiteral("01/16"), 130, 0, 20, 50);
        // Index 0 is first's position. The amount is found inside the same-row text, which is
        // split on the way, so the page grows from 3 to 5 elements.
        QVERIFY(TTextElement::AmountOnLine(*first, 0, page));
        QCOMPARE(page.Texts.size(), size_t(5)); // the text was split on the way

        TPage next;
        first = Add(next, QStringLiteral("PAID"), 100, 0, 20, 40);
        Add(next, QStringLiteral("COFFEE"), 100, 100, 20, 60);
        // Its top 119 equals the row's bottom, which already stops the amount search.
        TTextElement* amount = Add(next, QStringLiteral("4.50"), 119, 300, 20, 40);
        QVERIFY(!TTextElement::AmountOnLine(*first, 0, next));
        QVERIFY(!TTextElement::DateOnLine(*first, 0, next));
        // As a date at top 119 it is still found: the date search stops only below the bottom, as
        // the move to 120 shows.
        amount->SetValue(QStringLiteral("01/16"));
        QVERIFY(TTextElement::DateOnLine(*first, 0, next));
        amount->Top = 120;
        QVERIFY(!TTextElement::DateOnLine(*first, 0, next));
    }

    void breakItIgnoresRepeatedSpacesAndWrongIndexes()
    {
        TPage page;
        TTextElement* t = Add(page, QStringLiteral("AB  CD"), 0, 0, 10, 60);
        // The page holds one element, so index 7 points nowhere; BreakIt still finds t. "AB  CD"
        // is 6 characters over 60, giving 20 each; the doubled blank yields no empty piece.
        TTextElement::BreakIt(t, 7, page); // the element is found even when the index is stale
        QCOMPARE(Describe(Boxes(page)), QStringLiteral("AB@0+20 CD@39+20"));

        TTextElement outside(QStringLiteral("NOT ON PAGE"), 0, 0, 10, 110);
        // An element not held by the page leaves both the page and the element unchanged.
        TTextElement::BreakIt(&outside, 0, page);
        QCOMPARE(page.Texts.size(), size_t(2));
        QCOMPARE(outside.Value(), QStringLiteral("NOT ON PAGE"));
    }

    void textOnlyOnLine()
    {
        // Row at 100..119; the element under test is the third.
        TPage page;
        AddOfKind(page, TTextElementType::tenumber, 80, 99); // previous row: ignored
        AddOfKind(page, TTextElementType::tetext, 100, 119);
        TTextElement* first = AddOfKind(page, TTextElementType::tetext, 100, 119);
        AddOfKind(page, TTextElementType::tetext, 100, 119);
        TTextElement* below = AddOfKind(page, TTextElementType::tenumber, 120, 139); // next row: ends the look
        // Index 2 is first's position. The same-row neighbours are text, the row above ends at 99
        // and the number below starts at 120, so only text counts.
        QVERIFY(TTextElement::TextOnlyOnLine(*first, 2, page));
        // A top of 119 overlaps the row, so the number now counts and the answer turns false.
        below->Top = 119;
        QVERIFY(!TTextElement::TextOnlyOnLine(*first, 2, page));
        below->Top = 120;
        // The previous-row number now spans 80..119 and reaches the row's bottom, so it counts as
        // on the row too.
        page.Texts[0]->Height = 40; // reaches down to the row's bottom: counts as on the row
        QVERIFY(!TTextElement::TextOnlyOnLine(*first, 2, page));
        // Index 4 is last, so nothing follows. The element before it ends at 119, above this row's
        // top of 120.
        QVERIFY(TTextElement::TextOnlyOnLine(*below, 4, page)); // nothing after, the row before ends higher
    }

    void comparers_data()
    {
        QTest::addColumn<int>("aTop");
        QTest::addColumn<int>("aLeft");
        QTest::addColumn<int>("bTop");
        QTest::addColumn<int>("bLeft");
        QTest::addColumn<bool>("sameHeader");
        QTest::addColumn<int>("column");
        // Boxes are 20 high and 50 wide.
        QTest::newRow("header: rows by top") << 100 << 300 << 130 << 10 << true << -1;
        // With a shared header, rows 100..119 and 110..129 overlap, so left decides: 300 against
        // 10 gives 1.
        QTest::newRow("header: overlapping rows by left") << 100 << 300 << 110 << 10 << true << 1;
        QTest::newRow("header: same spot") << 100 << 10 << 100 << 10 << true << 0;
        // With no header, the spans 10..59 and 100..149 do not overlap, so they are ordered as
        // columns by left.
        QTest::newRow("columns by left") << 300 << 10 << 100 << 100 << false << -1;
        // The spans 10..59 and 40..89 overlap but the rows do not, so top decides: 300 after 100.
        QTest::newRow("overlapping cells of two rows by top") << 300 << 10 << 100 << 40 << false << 1;
        QTest::newRow("overlapping cells of one row by left") << 105 << 10 << 100 << 40 << false << -1;
        // Tops one apart count as equal and give 0; two apart they order by top.
        QTest::newRow("same left, tops one apart") << 101 << 10 << 100 << 10 << false << 0;
        QTest::newRow("same left, tops two apart") << 102 << 10 << 100 << 10 << false << 1;
    }
    void comparers()
    {
        QFETCH(int, aTop);
        QFETCH(int, aLeft);
        QFETCH(int, bTop);
        QFETCH(int, bLeft);
        QFETCH(bool, sameHeader);
        TTextElement header(QStringLiteral("AMOUNT"));
        TTextElement a(QStringLiteral("a"), aTop, aLeft, 20, 50);
        TTextElement b(QStringLiteral("b"), bTop, bLeft, 20, 50);
        // Both point at the same local header; otherwise both stay null.
        if (sameHeader)
            a.HeaderElement = b.HeaderElement = &header;
        QTEST(TextElementColumnComparer(&a, &b), "column");
        // The char comparer orders by top, then by left; the strict-left comparer looks only at
        // left. Both return -1, 0 or 1.
        const int byTop = aTop != bTop ? (aTop < bTop ? -1 : 1) : (aLeft < bLeft ? -1 : aLeft > bLeft);
        QCOMPARE(TextElementCharComparer(&a, &b), byTop);
        QCOMPARE(TextElementStrictLeftComparer(&a, &b), aLeft < bLeft ? -1 : aLeft > bLeft);
    }

    // Equal keys keep their order; a comparer that is not a strict weak order still gives a permutation.
    void sortIsStableAndSafe()
    {
        std::vector<std::unique_ptr<TTextElement>> owned;
        // Left is (i * 13) % 3, so only 0, 1 and 2 occur, with many ties. Top varies so that only
        // the comparer can reorder elements.
        for (int i = 0; i < 40; ++i)
            owned.push_back(
                std::make_unique<TTextElement>(QString::number(i), 100 + (i * 7) % 5, (i * 13) % 3, 20, 50));
        std::vector<TTextElement*> list;
        for (auto& e : owned)
            list.push_back(e.get());
        // The list holds raw pointers into owned, so sorting it leaves ownership untouched.
        SortTextElements(list, TextElementStrictLeftComparer);
        for (size_t i = 1; i < list.size(); ++i) {
            QVERIFY(list[i - 1]->Left <= list[i]->Left);
            // Values were numbered in insertion order, so ascending numbers among equal lefts show
            // the sort is stable.
            if (list[i - 1]->Left == list[i]->Left)
                QVERIFY(list[i - 1]->Value().toInt() < list[i]->Value().toInt());
        }

        // The fixed seed keeps the scattered positions the same on every run.
        std::mt19937 random(7);
        for (auto& e : owned) {
            e->Top = int(random() % 200);
            e->Left = int(random() % 200);
        }
        // Sorts the owning vector directly with a comparer that is not a strict weak order. The
        // checks only require that all 40 elements survive and none is null.
        SortTextElements(owned, TextElementColumnComparer);
        QCOMPARE(owned.size(), size_t(40));
        QVERIFY(std::all_of(owned.begin(), owned.end(), [](const auto& e) { return e != nullptr; }));
    }
};

// Builds main with a non-GUI application object, enough for these tests.
QTEST_GUILESS_MAIN(TestTextElement)
#include "TestTextElement.moc"
