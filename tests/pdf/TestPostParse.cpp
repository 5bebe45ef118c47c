// Quorble - tests of the extractor's post-processing: line grouping and the merging of fragments.
#include "pdf/PDFExtractor.h"

#include <QTest>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

struct TFragment
{
    const char16_t* Text;
    int Top;
    int Left;
    int Height;
    int Width;
};

std::unique_ptr<TPage> PageOf(std::initializer_list<TFragment> fragments)
{
    auto page = std::make_unique<TPage>();
    for (const TFragment& f : fragments)
        page->AddChar(std::make_unique<TTextElement>(QString::fromUtf16(f.Text), f.Top, f.Left, f.Height, f.Width));
    return page;
}

// The page's merged texts as "text@left+width" joined by " | ".
QString Texts(const TPage& page)
{
    QStringList parts;
    for (const auto& e : page.Texts)
        parts << QStringLiteral("%1@%2+%3").arg(e->Value()).arg(e->Left).arg(e->Width);
    return parts.join(QStringLiteral(" | "));
}

QString PostParsed(std::initializer_list<TFragment> fragments)
{
    auto page = PageOf(fragments);
    TPDFExtractor::PostParse(*page);
    return Texts(*page);
}

// An extractor whose document is given by the test.
class TFakeExtractor : public TPDFExtractor
{
public:
    bool Throw = false;

protected:
    void Parse(const QString& fileName, TPages& pages) override
    {
        auto page = PageOf({{u"ONE", 100, 10, 20, 30}, {u"TWO", 100, 300, 20, 30}});
        page->Number = 1;
        page->Filename = fileName;
        pages.push_back(std::move(page));
        if (Throw)
            throw std::runtime_error("damaged");
    }
};

} // namespace

class TestPostParse : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Fragments 20 high: the gap unit is 4, so text joins directly below a gap of 8 and with a space below 16.
    void merging_data()
    {
        QTest::addColumn<QString>("texts");
        QTest::addColumn<QString>("expected");
        QTest::newRow("touching pieces form one word")
            << PostParsed({{u"PAY", 100, 100, 20, 30}, {u"MENT", 100, 130, 20, 40}}) << u"PAYMENT@100+70"_s;
        QTest::newRow("three gap units apart: one space")
            << PostParsed({{u"ONLINE", 100, 100, 20, 60}, {u"BANKING", 100, 171, 20, 70}})
            << u"ONLINE BANKING@100+141"_s;
        QTest::newRow("four gap units apart: two elements")
            << PostParsed({{u"ONLINE", 100, 100, 20, 60}, {u"BANKING", 100, 175, 20, 70}})
            << u"ONLINE@100+60 | BANKING@175+70"_s;
        QTest::newRow("overlapping pieces stay apart")
            << PostParsed({{u"ONLINE", 100, 100, 20, 60}, {u"BANKING", 100, 150, 20, 70}})
            << u"ONLINE@100+60 | BANKING@150+70"_s;
        QTest::newRow("unsorted fragments are sorted first")
            << PostParsed({{u"MENT", 100, 130, 20, 40}, {u"LATER", 200, 0, 20, 50}, {u"PAY", 100, 100, 20, 30}})
            << u"PAYMENT@100+70 | LATER@0+50"_s;
        QTest::newRow("dashes and no-break spaces")
            << PostParsed({{u"PRE\u2013AUTH\u00a0HOLD", 100, 100, 20, 130}, {u"\u2014X", 100, 300, 20, 20}})
            << u"PRE-AUTH HOLD@100+130 | -X@300+20"_s;
        QTest::newRow("pieces on two lines stay apart")
            << PostParsed({{u"PAY", 100, 100, 20, 30}, {u"MENT", 130, 130, 20, 40}}) << u"PAY@100+30 | MENT@130+40"_s;
    }
    void merging()
    {
        QFETCH(QString, texts);
        QTEST(texts, "expected");
    }

    // A fragment joins the line while it starts above the line's middle, unless it starts lower and its
    // height differs from the line's by more than half again.
    void lineGrouping()
    {
        auto page = PageOf({
            {u"A", 100, 0, 20, 10},    // line 1: 100..119, middle 109
            {u"B", 109, 500, 20, 10},  // starts on the middle: joins; the middle moves to 128 - 10
            {u"C", 119, 1000, 20, 10}, // starts below the new middle (118): line 2
            {u"D", 200, 0, 20, 10},    // line 3
            {u"E", 200, 500, 8, 10},   // same top, much smaller: still line 3
            {u"F", 202, 1000, 8, 10},  // starts lower and much smaller: line 4
            {u"G", 300, 0, 8, 10},     // line 5
            {u"H", 301, 500, 11, 10},  // 11 / 7 is above 1.5: line 6
            {u"I", 302, 1000, 10, 10}, // height 10 against the line's 10: joins line 6
        });
        TPDFExtractor::PostParse(*page);
        QString lines;
        for (const auto& line : page->Lines) {
            lines += QString::number(line->LineNumber) + QLatin1Char(':');
            for (const TTextElement* e : line->Texts) {
                QCOMPARE(e->LineNumber, line->LineNumber);
                lines += e->Value();
            }
            lines += QLatin1Char(' ');
        }
        QCOMPARE(lines, QStringLiteral("1:AB 2:C 3:DE 4:F 5:G 6:HI "));
        QCOMPARE(page->Chars.size(), size_t(9));
    }

    void processAppendsPostParsedPages()
    {
        TPages pages;
        pages.push_back(std::make_unique<TPage>());
        TFakeExtractor extractor;
        extractor.Process(QStringLiteral("statement.pdf"), pages);
        QCOMPARE(pages.size(), size_t(2));
        QVERIFY(pages[0]->Texts.empty());
        QCOMPARE(Texts(*pages[1]), QStringLiteral("ONE@10+30 | TWO@300+30"));
        QCOMPARE(pages[1]->Filename, QStringLiteral("statement.pdf"));

        extractor.Throw = true;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, extractor.Process(QStringLiteral("x.pdf"), pages));
        QCOMPARE(pages.size(), size_t(2));
    }

    void baseExtractorReadsNothing()
    {
        TPages pages;
        TPDFExtractor extractor;
        extractor.Process(QStringLiteral("statement.pdf"), pages);
        QVERIFY(pages.empty());
    }
};

QTEST_GUILESS_MAIN(TestPostParse)
#include "TestPostParse.moc"
