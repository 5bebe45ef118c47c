// Quorble - tests of a page's element list: order, inserts and removals wherever they happen.
#include "pdf/Page.h"

#include <QTest>

#include <random>

namespace {

// Collects each element's Value in list order, so one comparison with the model list checks both
// contents and order.
QStringList Values(const TTextElementList& list)
{
    QStringList values;
    for (const auto& e : list)
        values << e->Value();
    return values;
}

// Every element gets the same 10 by 10 box at 0, 0; the tests tell elements apart only by their
// text, or set Left themselves.
std::unique_ptr<TTextElement> Element(const QString& text)
{
    return std::make_unique<TTextElement>(text, 0, 0, 10, 10);
}

} // namespace

class TestPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The list behaves as a vector of the same operations, wherever they happen and in any order.
    void listAgreesWithVector()
    {
        // A fixed seed replays the same 4000 steps on every run, so a failure can be reproduced.
        std::mt19937 random(7);
        TTextElementList list;
        QStringList model;
        for (int step = 0; step < 4000; ++step) {
            const auto size = static_cast<unsigned>(model.size());
            // Outcomes 0 and 1 insert, 2 takes, 3 pushes at the back and 4 only reads, so the list
            // tends to grow and later steps work on longer lists.
            switch (random() % 5) {
            case 0:
            case 1: {
                // The bound is size + 1, so an insert may land at the end too: with 3 elements, at
                // runs from 0 to 3.
                const unsigned at = size == 0 ? 0 : random() % (size + 1);
                // The step number keeps every text unique, so an element in the wrong place shows
                // as a mismatch.
                const QString text = QStringLiteral("item %1 x").arg(step);
                list.insert(at, Element(text));
                model.insert(at, text);
                break;
            }
            case 2:
                if (size > 0) {
                    const unsigned at = random() % size;
                    const auto taken = list.take(at);
                    QCOMPARE(taken->Value(), model.takeAt(at));
                }
                break;
            case 3:
                list.push_back(Element(QStringLiteral("pushed %1 x").arg(step)));
                model << QStringLiteral("pushed %1 x").arg(step);
                break;
            default:
                if (size > 0) {
                    const unsigned at = random() % size;
                    QCOMPARE(list[at]->Value(), model.at(at));
                    QCOMPARE(list.back()->Value(), model.last());
                    QCOMPARE(list.front()->Value(), model.first());
                }
                break;
            }
            // Checked after every step, so a drifting count fails at the step that caused it.
            QCOMPARE(list.size(), size_t(model.size()));
        }
        QCOMPARE(Values(list), model);
        list.pop_back();
        model.removeLast();
        QCOMPARE(Values(list), model);
        // An index equal to the size is past the end, and take gives back nothing.
        QVERIFY(!list.take(list.size()));
    }

    void removedElementsStayAlive()
    {
        TPage page;
        page.AddText(Element(QStringLiteral("a")));
        TTextElement* b = page.AddText(Element(QStringLiteral("b")));
        page.AddText(Element(QStringLiteral("c")));
        // RemoveText gives back the removed element's pointer; Texts shrinks while Discarded grows
        // by one, so b stays readable.
        QCOMPARE(page.RemoveText(1), b);
        QCOMPARE(page.Texts.size(), size_t(2));
        QCOMPARE(b->Value(), QStringLiteral("b")); // still owned by the page
        QCOMPARE(page.Discarded.size(), size_t(1));
        QVERIFY(!page.RemoveText(2));
        QVERIFY(!page.RemoveText(-1));
        // An index far past the end puts the element last, at index 2.
        QCOMPARE(page.InsertText(99, Element(QStringLiteral("d")))->Value(), QStringLiteral("d"));
        QCOMPARE(page.IndexOfText(page.Texts.back().get()), 2);
    }

    void sortsInPlace()
    {
        TPage page;
        for (int left : {30, 10, 20}) {
            auto e = Element(QString::number(left));
            e->Left = left;
            // Each insert goes to the front, leaving 20, 10, 30 before the sort.
            page.Texts.insert(0, std::move(e));
        }
        SortTextElements(page.Texts, TextElementStrictLeftComparer);
        QCOMPARE(Values(page.Texts), (QStringList{QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30")}));
    }
};

QTEST_GUILESS_MAIN(TestPage)
#include "TestPage.moc"
