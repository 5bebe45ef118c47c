// Quorble - tests of page extraction through a block engine, on a made-up engine.
#include "pdf/PDFExtractorMuPDF.h"

#include "pdf/PdfEngineFactory.h"

#include <QTemporaryFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Layout units per point: a 612 by 792 point page becomes 2550 by 3300 units.
constexpr double Scale = 4.1666666;

// Points whose layout value lies `extra` above `units`, so truncation gives `units` whatever the rounding.
double Pt(int units, double extra)
{
    // Pt(400, 0.25) is about 96.06 points; scaled back it gives 400.25, which truncates to 400
    // even if the product lands a little low.
    return (units + extra) / Scale;
}

/// A block given in layout units measured from the bottom-left corner; corners run top-left, top-right,
/// bottom-right, bottom-left.
TTextBlock Block(const QString& text, int left, int right, int top, int bottom)
{
    // Top and right get half a unit extra and left and bottom a quarter; the four corners form an
    // upright rectangle.
    TTextBlock block;
    block.Text = text;
    const double l = Pt(left, 0.25);
    const double r = Pt(right, 0.5);
    const double t = Pt(top, 0.5);
    const double b = Pt(bottom, 0.25);
    const double x[4] = {l, r, r, l};
    const double y[4] = {t, t, b, b};
    std::copy(x, x + 4, block.X);
    std::copy(y, y + 4, block.Y);
    return block;
}

// Defaults are a 612 by 792 point page that FindPage reports as found.
struct TFakePage
{
    double Width = 612;
    double Height = 792;
    bool Found = true;
    std::vector<TTextBlock> Blocks;
};

// Password is what Open must be given, Damaged makes every open fail without asking for one, and
// Opens counts calls to Open.
struct TFakeDocument
{
    QString Password;
    bool Damaged = false;
    std::vector<TFakePage> Pages;
    int Opens = 0;
};

// Holds a reference to the test's document, so changes made between extractions are seen; every
// page query goes through Page, which yields nothing while the engine is closed.
class TFakeBlockEngine : public IBlockEngine
{
public:
    explicit TFakeBlockEngine(TFakeDocument& document) : FDocument(document) {}

    bool Open(const QString& /*fileName*/, const QString& password, bool& needsPassword) override
    {
        ++FDocument.Opens;
        // A damaged file never asks for a password; otherwise one is needed while the given
        // password differs from the document's, and the file opens only when neither holds.
        needsPassword = !FDocument.Damaged && password != FDocument.Password;
        FOpen = !FDocument.Damaged && !needsPassword;
        return FOpen;
    }
    int PageCount() override { return FOpen ? static_cast<int>(FDocument.Pages.size()) : 0; }
    bool FindPage(int pageNumber) override { return Page(pageNumber) && Page(pageNumber)->Found; }
    double PageWidth(int pageNumber) override { return Page(pageNumber) ? Page(pageNumber)->Width : 0; }
    double PageHeight(int pageNumber) override { return Page(pageNumber) ? Page(pageNumber)->Height : 0; }
    std::vector<TTextBlock> ExtractPageTextBlocks(int pageNumber) override
    {
        return Page(pageNumber) ? Page(pageNumber)->Blocks : std::vector<TTextBlock>();
    }

private:
    // Pages are numbered from 1; a closed engine or a number outside 1 to the page count gives
    // null.
    const TFakePage* Page(int pageNumber) const
    {
        if (!FOpen || pageNumber < 1 || pageNumber > static_cast<int>(FDocument.Pages.size()))
            return nullptr;
        return &FDocument.Pages[static_cast<size_t>(pageNumber - 1)];
    }

    TFakeDocument& FDocument;
    bool FOpen = false;
};

// One string per element with its text and geometry, so a failed compare prints every value at
// once.
QString Geometry(const TTextElement& e)
{
    return u"%1 top %2 left %3 height %4 width %5"_s.arg(e.Value()).arg(e.Top).arg(e.Left).arg(e.Height).arg(e.Width);
}

} // namespace

// Lets TTextBlock serve as a column type in skippedBlocks_data.
Q_DECLARE_METATYPE(TTextBlock)

class TestPDFExtractorMuPDF : public QObject
{
    Q_OBJECT

    QTemporaryFile FFile;
    // Shared with every engine the factory makes, through the lambda that captures this.
    TFakeDocument FDocument;

    // A new extractor per call, given the optional password prompt and the temporary file, so the
    // path it reads exists.
    TPages Extract(TPasswordPrompt prompt = {})
    {
        TPages pages;
        TPDFExtractorMuPDF(std::move(prompt)).Process(FFile.fileName(), pages);
        return pages;
    }

    // Puts the blocks on a single letter-size page and returns the geometry of the page's Chars;
    // any page count but one gives an empty list.
    std::vector<QString> Fragments(std::vector<TTextBlock> blocks)
    {
        FDocument.Pages = {TFakePage{612, 792, true, std::move(blocks)}};
        const TPages pages = Extract();
        std::vector<QString> fragments;
        if (pages.size() == 1)
            for (const auto& e : pages[0]->Chars)
                fragments.push_back(Geometry(*e));
        return fragments;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // open() creates the file on disk, giving the extractor a real path; the engine factory is
        // installed once for all test functions.
        QVERIFY(FFile.open());
        SetPdfEngineFactory([this] { return std::make_unique<TFakeBlockEngine>(FDocument); }, {});
    }
    // Resets password, damage, pages and the open count before each test function.
    void init() { FDocument = TFakeDocument(); }
    void cleanupTestCase() { SetPdfEngineFactory({}, {}); }

    void blockGeometry_data()
    {
        // The page is 612 x 792 points: 2550 x 3300 units. Blocks are given in units from the bottom.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("leftRightTopBottom");
        QTest::addColumn<QString>("expected");
        // From the bottom of 3300, 3300 - 3000 gives top 300, 3000 - 2960 the height 40 and 600 -
        // 400 the width 200.
        QTest::newRow("upright block") << u"COFFEE"_s << QList<int>{400, 600, 3000, 2960}
                                       << u"COFFEE top 300 left 400 height 40 width 200"_s;
        // Ten characters over 100 units: the expected height is 16, not the box's 40.
        QTest::newRow("40 tall, 10 characters over 100") << u"ABCDEFGHIJ"_s << QList<int>{400, 500, 3000, 2960}
                                                         << u"ABCDEFGHIJ top 300 left 400 height 16 width 100"_s;
        QTest::newRow("9 tall is kept") << u"COFFEE"_s << QList<int>{400, 600, 3000, 2991}
                                        << u"COFFEE top 300 left 400 height 9 width 200"_s;
        // A box 5 units high is expected to give height 8, while 9 stays 9.
        QTest::newRow("5 tall becomes 8")
            << u"COFFEE"_s << QList<int>{400, 600, 3000, 2995} << u"COFFEE top 300 left 400 height 8 width 200"_s;
        QTest::newRow("150 tall over wide text")
            << u"AB"_s << QList<int>{400, 1400, 3000, 2850} << u"AB top 300 left 400 height 100 width 1000"_s;
        QTest::newRow("tall over no width")
            << u"ABCDEFGHIJ"_s << QList<int>{400, 400, 3000, 2960} << u"ABCDEFGHIJ top 300 left 400 height 1 width 0"_s;
        // The page is 2550 wide: a block running off it ends at its edge, one starting beyond it keeps width 1.
        QTest::newRow("right edge beyond the page")
            << u"COFFEE"_s << QList<int>{2400, 2600, 3000, 2960} << u"COFFEE top 300 left 2400 height 40 width 150"_s;
        // In the row above, 2550 - 2400 gives the width 150; here the height also drops to 1.
        QTest::newRow("left edge beyond the page")
            << u"COFFEE"_s << QList<int>{2600, 2700, 3000, 2960} << u"COFFEE top 300 left 2600 height 1 width 1"_s;
        QTest::newRow("no-break spaces") << u"\u00A0PAY\u00A0MENT\uC2A0"_s << QList<int>{400, 600, 3000, 2960}
                                         << u"PAY MENT top 300 left 400 height 40 width 200"_s;
    }
    void blockGeometry()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, leftRightTopBottom);
        QFETCH(QString, expected);
        const auto& v = leftRightTopBottom;
        QCOMPARE(Fragments({Block(text, v[0], v[1], v[2], v[3])}), std::vector<QString>{expected});
    }

    void skippedBlocks_data()
    {
        QTest::addColumn<TTextBlock>("block");
        QTest::addColumn<bool>("kept");
        TTextBlock turned = Block(u"TURNED"_s, 400, 440, 3000, 2800);
        // Moving the bottom-left corner to 420 slants the left edge, so the block is no longer
        // upright and is expected to be dropped.
        turned.X[3] = Pt(420, 0.25);
        QTest::newRow("turned") << turned << false;
        QTest::newRow("blank") << Block(u" \u00A0 "_s, 400, 600, 3000, 2960) << false;
        // 1000 characters are kept and 1001 dropped.
        QTest::newRow("1001 characters") << Block(QString(1001, u'A'), 0, 2000, 3000, 2960) << false;
        QTest::newRow("1000 characters") << Block(QString(1000, u'A'), 0, 2000, 3000, 2960) << true;
    }
    void skippedBlocks()
    {
        QFETCH(TTextBlock, block);
        QFETCH(bool, kept);
        QCOMPARE(Fragments({block}).size(), kept ? 1u : 0u);
    }

    void pages()
    {
        // Page 1 is not found, page 2 has zero size and one block, page 3 is 595.3 by 841.9
        // points.
        FDocument.Pages = {TFakePage{612, 792, false, {}}, TFakePage{0, 0, true, {Block(u"A"_s, 0, 10, 100, 90)}},
                           TFakePage{595.3, 841.9, true, {}}};
        const TPages pages = Extract();
        QCOMPARE(pages.size(), 2u);
        QCOMPARE(pages[0]->Number, 2);
        // A zero-size page is expected to get 10000 by 10000 units, so the block's top, 100 from
        // the bottom, becomes 9900.
        QCOMPARE(pages[0]->Width, 10000);
        QCOMPARE(pages[0]->Height, 10000);
        QCOMPARE(pages[0]->Chars[0]->Top, 10000 - 100);
        QCOMPARE(pages[1]->Number, 3);
        // 595.3 and 841.9 points scale to about 2480.4 and 3507.9, expected as 2480 and 3508.
        QCOMPARE(pages[1]->Width, 2480);
        QCOMPARE(pages[1]->Height, 3508);
        // The file name goes on page 1 only, and page 1 was not found.
        QVERIFY(pages[0]->Filename.isEmpty() && pages[1]->Filename.isEmpty());

        // With page 1 found it becomes the first page returned and carries the temporary file's
        // name.
        FDocument.Pages[0].Found = true;
        QCOMPARE(Extract()[0]->Filename, FFile.fileName());
        // Post-processing ran: the fragment sits on a line and in the merged texts.
        QCOMPARE(Extract()[1]->Texts.size(), 1u);
    }

    // Answers feed the prompt in order and "<cancel>" makes it return false; prompts and pages are
    // the expected count of prompt calls and of pages returned.
    void passwords_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<int>("prompts");
        QTest::addColumn<int>("pages");
        const QStringList none;
        QTest::newRow("not encrypted") << QString() << false << none << 0 << 1;
        QTest::newRow("right password") << u"pw"_s << false << QStringList{u"pw"_s} << 1 << 1;
        QTest::newRow("wrong password, asked again") << u"pw"_s << false << QStringList{u"no"_s, u"pw"_s} << 2 << 1;
        QTest::newRow("wrong password, then cancelled")
            << u"pw"_s << false << QStringList{u"no"_s, u"<cancel>"_s} << 2 << 0;
        QTest::newRow("always wrong: the tries run out")
            << u"pw"_s << false << QStringList(MaxPasswordTries + 2, u"no"_s) << MaxPasswordTries << 0;
        QTest::newRow("cancelled") << u"pw"_s << false << QStringList{u"<cancel>"_s} << 1 << 0;
        QTest::newRow("damaged, nothing asked") << QString() << true << none << 0 << 0;
    }
    void passwords()
    {
        QFETCH(QString, password);
        QFETCH(bool, damaged);
        QFETCH(QStringList, answers);
        QFETCH(int, prompts);
        QFETCH(int, pages);
        FDocument.Password = password;
        FDocument.Damaged = damaged;
        FDocument.Pages = {TFakePage{}};
        int asked = 0;
        const TPages result = Extract([&](QString& typed) {
            // QList::value gives an empty string past the end, so extra calls do not read out of
            // range.
            const QString answer = answers.value(asked++);
            typed = answer == u"<cancel>"_s ? QString() : answer;
            return answer != u"<cancel>"_s;
        });
        QCOMPARE(asked, prompts);
        QCOMPARE(int(result.size()), pages);
    }

    void withoutFileOrEngine()
    {
        FDocument.Pages = {TFakePage{}};
        TPages pages;
        // A missing file is expected to yield no pages without the engine ever being opened.
        TPDFExtractorMuPDF().Process(FFile.fileName() + u".missing"_s, pages);
        QVERIFY(pages.empty());
        QCOMPARE(FDocument.Opens, 0);

        // With no factory there is no engine and so no pages; the factory is put back after, so a
        // test function run after this one still has an engine.
        SetPdfEngineFactory({}, {});
        TPDFExtractorMuPDF().Process(FFile.fileName(), pages);
        QVERIFY(pages.empty());
        SetPdfEngineFactory([this] { return std::make_unique<TFakeBlockEngine>(FDocument); }, {});
    }
};

// Builds a main that runs each private slot as a test without a GUI application.
QTEST_GUILESS_MAIN(TestPDFExtractorMuPDF)
#include "TestPDFExtractorMuPDF.moc"
