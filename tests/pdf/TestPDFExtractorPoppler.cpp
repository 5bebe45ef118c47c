// Quorble - tests of page extraction through a rectangle engine, on a made-up engine.
#include "pdf/PDFExtractorPoppler.h"

#include "pdf/PdfEngineFactory.h"

#include <QTemporaryFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// One character as the test engine reports it: its text and its box in page points, where Top is
// greater than Bottom.
struct TFakeChar
{
    QString Text;
    TPdfRect Box;
};

// Texts[i] is the text the engine returns for Rects[i], so AddLine keeps the two vectors the same
// length. Chars holds every character on the page in reading order, and the 612 by 792 defaults
// are a letter-size page in points.
struct TFakePage
{
    double Width = 612;
    double Height = 792;
    std::vector<TPdfRect> Rects;
    std::vector<QString> Texts;
    std::vector<TFakeChar> Chars;
};

/// Words on one baseline as an engine shows them: 5 points a character, a space with an empty box between
/// words, and a line break after the last word. The rectangle spans the words, from 690 to 700.
void AddLine(TFakePage& page, const std::vector<std::pair<QString, double>>& words, double bottom = 690)
{
    // Boxes are 10 points tall and y grows upward, so the top edge lies above the bottom edge.
    const double top = bottom + 10;
    QStringList texts;
    for (const auto& [word, left] : words) {
        // The space has zero width and sits at the right edge of the previous character. Because
        // it shares that edge, a point lookup can hit either of the two characters.
        if (!texts.isEmpty())
            page.Chars.push_back({u" "_s, {page.Chars.back().Box.Right, top, page.Chars.back().Box.Right, bottom}});
        // Each character is 5 points wide, counted from the word's left position. "Date" at 100
        // therefore spans 100 to 120.
        for (int i = 0; i < word.size(); ++i)
            page.Chars.push_back({word.mid(i, 1), {left + 5 * i, top, left + 5 * (i + 1), bottom}});
        texts << word;
    }
    // The rectangle is taken before the newline is pushed, so its right edge is the last letter's
    // right edge. `words` must not be empty, because front() and back() are read here.
    page.Rects.push_back({words.front().second, top, page.Chars.back().Box.Right, bottom});
    page.Texts.push_back(texts.join(u' '));
    // The line break is another zero-width box at the end of the line. It follows the rectangle's
    // characters in Chars, as a real engine's list does.
    page.Chars.push_back({u"\n"_s, {page.Chars.back().Box.Right, top, page.Chars.back().Box.Right, bottom}});
}

// Password is what Activate must receive, and Damaged makes every activation fail. Activations
// counts Activate calls, including failed ones, so a test can prove the engine was never opened.
struct TFakeDocument
{
    QString Password;
    bool Damaged = false;
    std::vector<TFakePage> Pages;
    int Activations = 0;
};

class TFakeRectEngine : public IRectEngine
{
public:
    explicit TFakeRectEngine(TFakeDocument& document) : FDocument(document) {}

    void Activate(const QString& /*fileName*/, const QString& password) override
    {
        // The count is raised before any check, so wrong-password and damaged attempts are counted
        // too.
        ++FDocument.Activations;
        // Damage is checked before the password, so a damaged file fails the same way whatever
        // password is given and never leads to a prompt.
        if (FDocument.Damaged)
            throw EPdfError(u"damaged"_s);
        // Only this throw passes true as the second argument, which is how a wrong password is
        // told apart from a damaged file.
        if (password != FDocument.Password)
            throw EPdfError(u"the password is wrong"_s, true);
        FActive = true;
    }
    [[nodiscard]] bool IsActive() const override { return FActive; }
    int PageCount() override
    {
        // Page counting needs a successful Activate first.
        if (!FActive)
            throw EPdfError(InactiveComponentMessage(QString()));
        return static_cast<int>(FDocument.Pages.size());
    }
    // Page numbers start at 1, and at() throws for a number outside the page list. Every later
    // page query reads FPage, so SelectPage must come first.
    void SelectPage(int pageNumber) override { FPage = &FDocument.Pages.at(static_cast<size_t>(pageNumber - 1)); }
    double PageWidth() override { return FPage->Width; }
    double PageHeight() override { return FPage->Height; }
    int RectangleCount() override { return static_cast<int>(FPage->Rects.size()); }
    TPdfRect GetRectangle(int index) override { return FPage->Rects.at(static_cast<size_t>(index)); }
    // The match uses only Left and Top. A test can move a rectangle's Right edge and still get its
    // text, and an unknown rectangle yields an empty string.
    QString TextInRectangle(const TPdfRect& rect) override
    {
        for (size_t i = 0; i < FPage->Rects.size(); ++i)
            if (FPage->Rects[i].Left == rect.Left && FPage->Rects[i].Top == rect.Top)
                return FPage->Texts[i];
        return {};
    }
    int CharacterIndexAtPos(double x, double y, double xTolerance, double yTolerance) override
    {
        // Returns the lowest index whose box, widened by the tolerances, contains the point, or -1
        // if none does. Where zero-width spaces share edges with letters, the earlier character
        // wins.
        for (size_t i = 0; i < FPage->Chars.size(); ++i) {
            const TPdfRect& b = FPage->Chars[i].Box;
            if (x >= b.Left - xTolerance && x <= b.Right + xTolerance && y >= b.Bottom - yTolerance &&
                y <= b.Top + yTolerance)
                return static_cast<int>(i);
        }
        return -1;
    }
    int CharacterCount() override { return static_cast<int>(FPage->Chars.size()); }
    char32_t GetCharacter(int index) override
    {
        // Only the first code point of the character's text is returned.
        return FPage->Chars.at(static_cast<size_t>(index)).Text.toUcs4().at(0);
    }
    TPdfRect GetCharacterRectangle(int index) override { return FPage->Chars.at(static_cast<size_t>(index)).Box; }

private:
    // Refers to the test's own document, so each engine sees the state set up by the current test
    // function.
    TFakeDocument& FDocument;
    // Null until SelectPage; any page query made before it would dereference null.
    const TFakePage* FPage = nullptr;
    bool FActive = false;
};

} // namespace

using TWords = std::vector<std::pair<QString, double>>;
// Lets the word list be used as a QTest data column in wordSplitting_data.
Q_DECLARE_METATYPE(TWords)

class TestPDFExtractorPoppler : public QObject
{
    Q_OBJECT

    QTemporaryFile FFile;
    // init() replaces this object before each test, and the engines built by Register() read it
    // through a reference.
    TFakeDocument FDocument;

    // The temporary file is only needed so that the path exists; the test engine ignores the file
    // name.
    TPages Extract(TPasswordPrompt prompt = {})
    {
        TPages pages;
        TPDFExtractorPoppler(std::move(prompt)).Process(FFile.fileName(), pages);
        return pages;
    }

    void Register()
    {
        // Each engine the factory makes shares FDocument through the captured this pointer.
        SetPdfEngineFactory({}, [this] { return std::make_unique<TFakeRectEngine>(FDocument); });
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Opening creates the file on disk. withoutFileOrEngine relies on this, because it turns
        // to a non-existent name to get no activation.
        QVERIFY(FFile.open());
        Register();
    }
    void init() { FDocument = TFakeDocument(); }
    // Clears the factory so that no later code can reach an engine tied to this object.
    void cleanupTestCase() { SetPdfEngineFactory({}, {}); }

    void rectangleGeometry()
    {
        // The first page's text starts with a no-break space, and the second page is empty and
        // zero-sized.
        FDocument.Pages = {TFakePage{612, 792, {{100, 700, 148, 690}}, {u"\u00A0COFFEE"_s}, {}},
                           TFakePage{0, 0, {}, {}, {}}};
        const TPages pages = Extract();
        QCOMPARE(pages.size(), 2u);
        // Sizes are converted from points at 300/72 units per point: 612 × 300 / 72 = 2550 and 792
        // × 300 / 72 = 3300.
        QCOMPARE(pages[0]->Width, 2550);
        QCOMPARE(pages[0]->Height, 3300);
        QCOMPARE(pages[0]->Filename, FFile.fileName());
        // The second page yields no elements but still gets its number, and only the first page
        // carries the file name.
        QCOMPARE(pages[1]->Number, 2);
        QCOMPARE(pages[1]->Height, 0);
        QVERIFY(pages[1]->Filename.isEmpty());
        const TTextElement& e = *pages[0]->Chars.at(0);
        // 700 points are 2916.66662 units from the bottom; 10 points 41.67 tall and 48 points 199.99999 wide.
        QCOMPARE(e.Value(), u"COFFEE"_s);
        // Top is measured down from the page top: the truncated 2916 is taken from the page height
        // 3300, giving 384.
        QCOMPARE(e.Top, 3300 - 2916);
        // 100 points is 416.67 units, truncated to 416.
        QCOMPARE(e.Left, 416);
        QCOMPARE(e.Height, 42);
        QCOMPARE(e.Width, 200);
        // OriginalRect keeps the engine's point coordinates unconverted.
        QCOMPARE(e.OriginalRect.Right, 148.0);
        QCOMPARE(e.OriginalRect.Bottom, 690.0);
    }

    void wordSplitting_data()
    {
        QTest::addColumn<TWords>("words");
        QTest::addColumn<double>("rectLeft");
        QTest::addColumn<double>("rectRight");
        QTest::addColumn<QStringList>("expected");
        // Elements are 42 units tall: a gap of 10 points (41 units) joins, 11 points (45 units) splits.
        const TWords dateDescription = {{u"Date"_s, 100}, {u"Description"_s, 140}};
        // "Date" ends at 120 and "Description" starts at 140, a 20-point gap far wider than the
        // 42-unit height, so the text splits into two elements.
        QTest::newRow("gap wider than the height")
            << dateDescription << 100.0 << 195.0 << QStringList{u"Date@416+84"_s, u"Description@583+230"_s};
        QTest::newRow("gap of 10 points")
            << TWords{{u"COFFEE"_s, 100}, {u"SHOP"_s, 140}} << 100.0 << 160.0 << QStringList{u"COFFEE SHOP@416+250"_s};
        QTest::newRow("gap of 11 points") << TWords{{u"COFFEE"_s, 100}, {u"SHOP"_s, 141}} << 100.0 << 161.0
                                          << QStringList{u"COFFEE@416+125"_s, u"SHOP@587+84"_s};
        // A right edge of 146 falls inside "e" (145 to 150), so the cut keeps that character and
        // drops the rest of the word.
        QTest::newRow("characters beyond the right edge")
            << dateDescription << 100.0 << 146.0 << QStringList{u"Date@416+84"_s, u"De@583+42"_s};
        // No character is found at x 98, so the rectangle's whole text is kept as one element
        // starting at the rectangle's own left edge.
        QTest::newRow("first character not found")
            << dateDescription << 98.0 << 195.0 << QStringList{u"Date Description@408+405"_s};
    }
    void wordSplitting()
    {
        QFETCH(TWords, words);
        QFETCH(double, rectLeft);
        QFETCH(double, rectRight);
        QFETCH(QStringList, expected);
        TFakePage page;
        AddLine(page, words);
        // The edges are changed after AddLine. TextInRectangle still finds the text, because it
        // matches by Left and Top and this rectangle's new Left is what the extractor passes back.
        page.Rects.back().Left = rectLeft;
        page.Rects.back().Right = rectRight;
        // The next line starts further left; its characters follow in the list and must stay out.
        AddLine(page, {{u"Hello"_s, 100}}, 670);
        FDocument.Pages = {page};
        const TPages pages = Extract();
        QStringList fragments;
        // "Hello" is excluded, so any character taken from the next line shows up as a fragment
        // and fails the comparison.
        for (const auto& e : pages.at(0)->Chars)
            if (e->Value() != u"Hello"_s)
                fragments << u"%1@%2+%3"_s.arg(e->Value()).arg(e->Left).arg(e->Width);
        QCOMPARE(fragments, expected);
    }

    void opening_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("prompts");
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("raises");
        // With no password set, Activate succeeds with an empty password and no prompt is shown.
        QTest::newRow("not encrypted") << QString() << false << QString() << 0 << 1 << false;
        QTest::newRow("right password") << u"pw"_s << false << u"pw"_s << 1 << 1 << false;
        // A wrong password is asked for again; one that never changes runs out of tries and gives no pages.
        QTest::newRow("wrong password") << u"pw"_s << false << u"no"_s << MaxPasswordTries << 0 << false;
        // The prompt returns false here, so the extractor stops after one question, without pages
        // and without throwing.
        QTest::newRow("cancelled") << u"pw"_s << false << u"<cancel>"_s << 1 << 0 << false;
        // An empty answer confirmed with true ends the asking after one prompt, just as a cancel
        // does.
        QTest::newRow("confirmed empty") << u"pw"_s << false << QString() << 1 << 0 << false;
        // The damage error propagates out of Process before any prompt is shown.
        QTest::newRow("damaged, nothing asked") << QString() << true << QString() << 0 << 0 << true;
    }
    void opening()
    {
        QFETCH(QString, password);
        QFETCH(bool, damaged);
        QFETCH(QString, answer);
        QFETCH(int, prompts);
        QFETCH(int, pages);
        QFETCH(bool, raises);
        FDocument.Password = password;
        FDocument.Damaged = damaged;
        FDocument.Pages = {TFakePage{}};
        int asked = 0;
        // The answer "<cancel>" clears the typed text and returns false; any other answer is
        // passed through and confirmed.
        const TPasswordPrompt prompt = [&](QString& typed) {
            ++asked;
            typed = answer == u"<cancel>"_s ? QString() : answer;
            return answer != u"<cancel>"_s;
        };
        TPages result;
        // The raises column is checked on both paths, so an unexpected exception and a missing
        // expected one both fail.
        try {
            TPDFExtractorPoppler(prompt).Process(FFile.fileName(), result);
            QVERIFY(!raises);
        } catch (const EPdfError&) {
            QVERIFY(raises);
        }
        QCOMPARE(asked, prompts);
        QCOMPARE(int(result.size()), pages);
    }

    void withoutFileOrEngine()
    {
        FDocument.Pages = {TFakePage{}};
        TPages pages;
        // A name that does not exist yields no pages, and the count shows the engine was not even
        // activated.
        TPDFExtractorPoppler().Process(FFile.fileName() + u".missing"_s, pages);
        QVERIFY(pages.empty());
        QCOMPARE(FDocument.Activations, 0);

        // With no engine factory, Process returns no pages and does not throw.
        SetPdfEngineFactory({}, {});
        TPDFExtractorPoppler().Process(FFile.fileName(), pages);
        QVERIFY(pages.empty());
        // The factory is restored so that test functions running after this one still get the test
        // engine.
        Register();
    }
};

QTEST_GUILESS_MAIN(TestPDFExtractorPoppler)
#include "TestPDFExtractorPoppler.moc"
