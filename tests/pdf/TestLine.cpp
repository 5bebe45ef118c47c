// Quorble - tests of lines: the union box, the middle, the first date and amount, text search.
#include "pdf/Line.h"
#include "pdf/TextElement.h"

#include <QTest>

class TestLine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void addTextWidensTheBox()
    {
        // Arguments run text, top, left, height, width, so a covers 200 to 249 across and 100 to
        // 119 down.
        TTextElement a(QStringLiteral("a"), 100, 200, 20, 50);
        TTextElement b(QStringLiteral("b"), 95, 10, 10, 30);
        TTextElement c(QStringLiteral("c"), 110, 400, 30, 5);
        TLine line;
        // An empty line has an all-zero box, and its height is Bottom minus Top plus one.
        QCOMPARE(line.GetHeight(), 1);
        line.AddText(&a);
        QCOMPARE(std::tuple(line.Left, line.Right, line.Top, line.Bottom), std::tuple(200, 249, 100, 119));
        // 119 less half of a's height of 20 gives 109.
        QCOMPARE(line.Middle, 109);
        line.AddText(&b);
        QCOMPARE(std::tuple(line.Left, line.Right, line.Top, line.Bottom), std::tuple(10, 249, 95, 119));
        QCOMPARE(line.Middle, 114); // Bottom less half the height of the element added last
        QCOMPARE(line.LastLineHeight, 10);
        line.AddText(&c);
        // c reaches 404 and 139; Middle becomes 139 less 30 / 2 = 124, and the height 139 - 95 + 1
        // = 44.
        QCOMPARE(std::tuple(line.Left, line.Right, line.Top, line.Bottom), std::tuple(10, 404, 95, 139));
        QCOMPARE(line.Middle, 124);
        QCOMPARE(line.GetHeight(), 44);
        QCOMPARE(line.Texts, (std::vector<TTextElement*>{&a, &b, &c}));
    }

    void firstDateAndFirstAmount()
    {
        // Elements built from text alone have no box; only ElementType marks them as dates or
        // numbers.
        TTextElement text(QStringLiteral("COFFEE"));
        TTextElement whole(QStringLiteral("123"));
        whole.ElementType = TTextElementType::tenumber;
        TTextElement amount(QStringLiteral("12.50"));
        amount.ElementType = TTextElementType::tenumber;
        TTextElement otherAmount(QStringLiteral("3.75"));
        otherAmount.ElementType = TTextElementType::tenumber;
        TTextElement date(QStringLiteral("01/15"));
        date.ElementType = TTextElementType::tedate;
        TTextElement otherDate(QStringLiteral("01/16"));
        otherDate.ElementType = TTextElementType::tedate;

        TLine line;
        // "123" is a number placed before "12.50", yet the line is expected to take 12.50 as its
        // amount, and the first of the two dates.
        for (TTextElement* e : {&text, &whole, &date, &amount, &otherDate, &otherAmount})
            line.AddText(e);
        QCOMPARE(line.DateText, &date);
        QCOMPARE(line.AmountText, &amount);

        // Clear empties the cells and the box but is expected to leave DateText and AmountText as
        // they were.
        line.Clear();
        QVERIFY(line.Texts.empty());
        QCOMPARE(std::tuple(line.Left, line.Right, line.Top, line.Bottom), std::tuple(0, 0, 0, 0));
        QCOMPARE(line.DateText, &date);
        QCOMPARE(line.AmountText, &amount);
    }

    // items is a comma list; checkuntil is the last cell index searched, with -1 and an index past
    // the end both reaching all three cells; matching ignores case, takes substrings and keeps
    // spaces around an item.
    void hasText_data()
    {
        QTest::addColumn<QString>("items");
        QTest::addColumn<int>("checkuntil");
        QTest::addColumn<bool>("found");
        QTest::newRow("any case") << QStringLiteral("balance") << -1 << true;
        QTest::newRow("second item") << QStringLiteral("FOO,Amount") << -1 << true;
        QTest::newRow("spaces are literal") << QStringLiteral(" Amount") << -1 << false;
        QTest::newRow("substring") << QStringLiteral("OUN") << -1 << true;
        QTest::newRow("only the first cell") << QStringLiteral("AMOUNT") << 0 << false;
        QTest::newRow("first two cells") << QStringLiteral("AMOUNT") << 1 << true;
        QTest::newRow("beyond the end") << QStringLiteral("BALANCE") << 99 << true;
        QTest::newRow("empty items find nothing") << QStringLiteral(",,") << -1 << false;
        QTest::newRow("empty list") << QString() << -1 << false;
    }
    void hasText()
    {
        QFETCH(QString, items);
        QFETCH(int, checkuntil);
        TTextElement date(QStringLiteral("Date"));
        TTextElement amount(QStringLiteral("Amount"));
        TTextElement balance(QStringLiteral("Balance"));
        TLine line;
        for (TTextElement* e : {&date, &amount, &balance})
            line.AddText(e);
        QTEST(line.HasText(items, checkuntil), "found");
    }
};

QTEST_GUILESS_MAIN(TestLine)
#include "TestLine.moc"
