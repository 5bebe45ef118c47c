// Quorble - tests of text elements: classification, geometry, look-ahead, splitting and sort orders.
#include "pdf/Line.h"
#include "pdf/Page.h"
#include "pdf/TextElement.h"

#include <QTest>

#include <algorithm>
#include <random>

namespace {

struct TBox
{
    QString Text;
    int Left = 0;
    int Width = 0;
};

TTextElement* Add(TPage& page, const QString& text, int top, int left, int height, int width)
{
    return page.AddText(std::make_unique<TTextElement>(text, top, left, height, width));
}

TTextElement* AddOfKind(TPage& page, TTextElementType kind, int top, int bottom)
{
    TTextElement* e = Add(page, QStringLiteral("x"), top, 0, bottom - top + 1, 10);
    e->ElementType = kind;
    return e;
}

QList<TBox> Boxes(const TPage& page)
{
    QList<TBox> boxes;
    for (const auto& e : page.Texts)
        boxes.append({e->Value(), e->Left, e->Width});
    return boxes;
}

QString Describe(const QList<TBox>& boxes)
{
    QStringList parts;
    for (const TBox& b : boxes)
        parts << QStringLiteral("%1@%2+%3").arg(b.Text).arg(b.Left).arg(b.Width);
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestTextElement : public QObject
{
    Q_OBJECT
private Q_SLOTS:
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
        QTest::newRow("ordinary") << 100 << 50 << 20 << 41 << 90 << 119 << 109 << 69;
        QTest::newRow("one unit") << 100 << 50 << 1 << 1 << 50 << 100 << 100 << 50;
        QTest::newRow("three units") << 100 << 50 << 3 << 3 << 52 << 102 << 100 << 50;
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
        const TTextElement e(QStringLiteral("  Coffee shop \t"));
        QCOMPARE(e.Value(), QStringLiteral("Coffee shop"));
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
        QVERIFY(a.FitsElementVertically(TTextElement(QStringLiteral("b"), 0, 149, 5, 10)));
        QVERIFY(!a.FitsElementVertically(TTextElement(QStringLiteral("b"), 0, 150, 5, 10)));
        QVERIFY(a.FitsElementVertically(TTextElement(QStringLiteral("b"), 0, 90, 5, 11)));
        QVERIFY(!a.FitsElementVertically(TTextElement(QStringLiteral("b"), 0, 90, 5, 10)));

        TLine line;
        line.Top = 119;
        line.Bottom = 130;
        line.Left = 140;
        line.Right = 300;
        QVERIFY(a.FitsLineHorizontally(line));
        QVERIFY(a.FitsLineVertically(line));
        line.Top = 120;
        QVERIFY(!a.FitsLineHorizontally(line));
        line.Left = 150;
        QVERIFY(!a.FitsLineVertically(line));

        // UnderLine also needs the line to start left of the element's horizontal middle (124).
        line.Left = 123;
        QVERIFY(a.UnderLine(line));
        line.Left = 124;
        QVERIFY(!a.UnderLine(line));
        line.Left = 0;
        line.Right = 100;
        QVERIFY(!a.UnderLine(line));
    }

    // The worked example: widths are shared out by character count, the split words are packed against the
    // old right edge, and COFFEE SHOP stays two words because only dates and amounts are joined.
    void breakItSharesTheWidth()
    {
        TPage page;
        Add(page, QStringLiteral("HEADER"), 0, 0, 20, 60);
        TTextElement* t = Add(page, QStringLiteral("01/15 COFFEE SHOP 4.50"), 100, 0, 20, 220);
        Add(page, QStringLiteral("NEXT"), 200, 0, 20, 40);
        TTextElement::BreakIt(t, 1, page);
        QCOMPARE(Describe(Boxes(page)), QStringLiteral("HEADER@0+60 01/15@0+50 COFFEE@79+60 SHOP@139+40 "
                                                       "4.50@179+40 NEXT@0+40"));
        for (int i = 1; i <= 4; ++i) {
            QCOMPARE(page.Texts[i]->Top, 100);
            QCOMPARE(page.Texts[i]->Height, 20);
        }
        QCOMPARE(page.Texts[4]->Right(), 218);
    }

    void breakItIgnoresRepeatedSpacesAndWrongIndexes()
    {
        TPage page;
        TTextElement* t = Add(page, QStringLiteral("AB  CD"), 0, 0, 10, 60);
        TTextElement::BreakIt(t, 7, page); // the element is found even when the index is stale
        QCOMPARE(Describe(Boxes(page)), QStringLiteral("AB@0+20 CD@39+20"));

        TTextElement outside(QStringLiteral("NOT ON PAGE"), 0, 0, 10, 110);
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
        QVERIFY(TTextElement::TextOnlyOnLine(*first, 2, page));
        below->Top = 119;
        QVERIFY(!TTextElement::TextOnlyOnLine(*first, 2, page));
        below->Top = 120;
        page.Texts[0]->Height = 40; // reaches down to the row's bottom: counts as on the row
        QVERIFY(!TTextElement::TextOnlyOnLine(*first, 2, page));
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
        QTest::newRow("header: overlapping rows by left") << 100 << 300 << 110 << 10 << true << 1;
        QTest::newRow("header: same spot") << 100 << 10 << 100 << 10 << true << 0;
        QTest::newRow("columns by left") << 300 << 10 << 100 << 100 << false << -1;
        QTest::newRow("overlapping cells of two rows by top") << 300 << 10 << 100 << 40 << false << 1;
        QTest::newRow("overlapping cells of one row by left") << 105 << 10 << 100 << 40 << false << -1;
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
        if (sameHeader)
            a.HeaderElement = b.HeaderElement = &header;
        QTEST(TextElementColumnComparer(&a, &b), "column");
        const int byTop = aTop != bTop ? (aTop < bTop ? -1 : 1) : (aLeft < bLeft ? -1 : aLeft > bLeft);
        QCOMPARE(TextElementCharComparer(&a, &b), byTop);
        QCOMPARE(TextElementStrictLeftComparer(&a, &b), aLeft < bLeft ? -1 : aLeft > bLeft);
    }

    // Equal keys keep their order; a comparer that is not a strict weak order still gives a permutation.
    void sortIsStableAndSafe()
    {
        std::vector<std::unique_ptr<TTextElement>> owned;
        for (int i = 0; i < 40; ++i)
            owned.push_back(
                std::make_unique<TTextElement>(QString::number(i), 100 + (i * 7) % 5, (i * 13) % 3, 20, 50));
        std::vector<TTextElement*> list;
        for (auto& e : owned)
            list.push_back(e.get());
        SortTextElements(list, TextElementStrictLeftComparer);
        for (size_t i = 1; i < list.size(); ++i) {
            QVERIFY(list[i - 1]->Left <= list[i]->Left);
            if (list[i - 1]->Left == list[i]->Left)
                QVERIFY(list[i - 1]->Value().toInt() < list[i]->Value().toInt());
        }

        std::mt19937 random(7);
        for (auto& e : owned) {
            e->Top = int(random() % 200);
            e->Left = int(random() % 200);
        }
        SortTextElements(owned, TextElementColumnComparer);
        QCOMPARE(owned.size(), size_t(40));
        QVERIFY(std::all_of(owned.begin(), owned.end(), [](const auto& e) { return e != nullptr; }));
    }
};

QTEST_GUILESS_MAIN(TestTextElement)
#include "TestTextElement.moc"
