// Quorble - tests of the MuPDF block engine and the Poppler rectangle engine on generated PDF files.
#include "pdf/PDFExtractorMuPDF.h"
#include "pdf/PDFExtractorPoppler.h"
#include "pdf/PdfEngineFactory.h"
#include "pdf/engines/MuPdfBlockEngine.h"
#include "pdf/engines/PdfEngines.h"
#include "pdf/engines/PopplerRectEngine.h"

#include "PdfFixture.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using PdfFixture::TFixturePage;
using PdfFixture::TFixtureText;

namespace {

// Sums Helvetica advance widths (1/1000 em) for the letters used below.
double HelveticaWidth(const QString& text, double size)
{
    // Widths are in thousandths of an em, and a letter missing from the table adds 0, so only
    // texts made of these letters measure right; "AB" at 10 pt is (667 + 667) * 10 / 1000 = 13.34
    // pt.
    static const QHash<QChar, int> widths = {{u'A', 667}, {u'B', 667}, {u'C', 722}, {u'D', 722}, {u'H', 722},
                                             {u' ', 278}, {u'a', 556}, {u'c', 500}, {u'e', 556}, {u'i', 222},
                                             {u'l', 222}, {u'n', 556}, {u'o', 556}, {u'p', 556}, {u'r', 333},
                                             {u's', 500}, {u't', 278}};
    double width = 0;
    for (const QChar c : text)
        width += widths.value(c, 0);
    return width * size / 1000;
}

QStringList BlockTexts(const std::vector<TTextBlock>& blocks)
{
    QStringList texts;
    for (const TTextBlock& block : blocks)
        texts << block.Text;
    return texts;
}

/// The merged texts of a page as "text@top,left".
QStringList Texts(const TPage& page)
{
    // Top and Left are in the page's element units, not in points.
    QStringList texts;
    for (const auto& e : page.Texts)
        texts << u"%1@%2,%3"_s.arg(e->Value()).arg(e->Top).arg(e->Left);
    return texts;
}

// Process fills the pages from the file; the tests see a failure as an empty result or, from
// Poppler, as a thrown EPdfError.
TPages Extract(TPDFExtractor&& extractor, const QString& path)
{
    TPages pages;
    extractor.Process(path, pages);
    return pages;
}

/// The pages of `path` through the block engine and through the rectangle engine.
std::vector<TPages> ExtractBoth(const QString& path)
{
    // Index 0 holds the MuPDF pages and index 1 the Poppler pages; the tests read both[0] and
    // both[1] in that order.
    std::vector<TPages> both;
    both.push_back(Extract(TPDFExtractorMuPDF(), path));
    both.push_back(Extract(TPDFExtractorPoppler(), path));
    return both;
}

} // namespace

class TestPdfEngines : public QObject
{
    Q_OBJECT

    QTemporaryDir FDir;

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = FDir.filePath(name);
        // No test means anything without its file, so a failed write stops the whole run.
        if (!TestSupport::WriteBytes(path, bytes))
            qFatal("cannot write a fixture");
        return path;
    }

private Q_SLOTS:
    // The engines are registered once before the first test, and cleanup hands the factory empty
    // values.
    void initTestCase() { RegisterPdfEngines(); }
    void cleanupTestCase() { SetPdfEngineFactory({}, {}); }

    void blockCornersInPoints()
    {
        // A 400 by 300 point page with "Hello" at 20 pt on baseline 200 and "Turned" at 12 pt,
        // turned by 90 degrees.
        const QString path = Write(
            u"corners.pdf"_s,
            PdfFixture::Make({TFixturePage{
                400, 300, {TFixtureText{100, 200, 20, u"Hello"_s}, TFixtureText{300, 50, 12, u"Turned"_s, 90}}}}));
        TMuPdfBlockEngine engine;
        bool needsPassword = true;
        // needsPassword starts true, so the test sees Open clear it for an unlocked file.
        QVERIFY(engine.Open(path, QString(), needsPassword));
        QVERIFY(!needsPassword);
        QCOMPARE(engine.PageCount(), 1);
        // Pages count from 1: the only page is 1, and page 2 is not found.
        QVERIFY(engine.FindPage(1));
        QVERIFY(!engine.FindPage(2));
        QCOMPARE(engine.PageWidth(1), 400.0);
        QCOMPARE(engine.PageHeight(1), 300.0);

        const std::vector<TTextBlock> blocks = engine.ExtractPageTextBlocks(1);
        QCOMPARE(BlockTexts(blocks), QStringList({u"Hello"_s, u"Turned"_s}));
        const TTextBlock& hello = blocks[0];
        // Corners 1..4 run top-left, top-right, bottom-right, bottom-left; the baseline is at y 200.
        QVERIFY(qAbs(hello.X[0] - 100) < 0.5);
        QCOMPARE(hello.X[3], hello.X[0]);
        // "Hello" at 20 pt is (722 + 556 + 222 + 222 + 556) * 20 / 1000 = 45.56 pt wide, so the
        // right corners sit near x 145.56.
        QVERIFY(qAbs(hello.X[1] - (100 + HelveticaWidth(u"Hello"_s, 20))) < 0.5);
        QCOMPARE(hello.X[2], hello.X[1]);
        QCOMPARE(hello.Y[1], hello.Y[0]);
        QCOMPARE(hello.Y[3], hello.Y[2]);
        // y grows upward in points: the top edge lies 10 to 25 points above the baseline and the
        // bottom edge at or a little below it.
        QVERIFY2(hello.Y[0] > 210 && hello.Y[0] < 225, qPrintable(QString::number(hello.Y[0])));
        QVERIFY2(hello.Y[3] > 190 && hello.Y[3] <= 200, qPrintable(QString::number(hello.Y[3])));
        // Text turned upright shows as a block whose left edge is not vertical.
        QVERIFY(qAbs(blocks[1].X[0] - blocks[1].X[3]) > 5);
    }

    void blocksEndAtSpacesAndGaps_data()
    {
        // Each row draws its texts left to right with gapEm ems of room after each, and lists the
        // blocks MuPDF must return.
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<double>("gapEm");
        QTest::addColumn<QStringList>("blocks");
        const QStringList abcd = {u"AB"_s, u"CD"_s};
        // One space keeps a block whole; two or more spaces, or a gap of 0.3 em, split it, while a
        // gap of 0.1 em joins the pieces into one word.
        QTest::newRow("a space") << QStringList{u"AB CD"_s} << 0.0 << QStringList{u"AB CD"_s};
        QTest::newRow("two spaces") << QStringList{u"AB  CD"_s} << 0.0 << abcd;
        QTest::newRow("several spaces") << QStringList{u"AB      CD"_s} << 0.0 << abcd;
        QTest::newRow("gap of 0.3 em") << abcd << 0.3 << abcd;
        QTest::newRow("gap of 0.1 em") << abcd << 0.1 << QStringList{u"ABCD"_s};
    }
    void blocksEndAtSpacesAndGaps()
    {
        QFETCH(QStringList, texts);
        QFETCH(double, gapEm);
        QFETCH(QStringList, blocks);
        TFixturePage page;
        double x = 100;
        for (const QString& text : texts) {
            page.Texts.push_back({x, 400, 10, text});
            // Each piece starts where the last ended plus the gap: "AB" at 10 pt is 13.34 pt wide,
            // so with 0.3 em "CD" starts at 100 + 13.34 + 3 = 116.34.
            x += HelveticaWidth(text, 10) + gapEm * 10;
        }
        TMuPdfBlockEngine engine;
        bool needsPassword = false;
        QVERIFY(engine.Open(Write(u"gaps.pdf"_s, PdfFixture::Make({page})), QString(), needsPassword));
        QCOMPARE(BlockTexts(engine.ExtractPageTextBlocks(1)), blocks);
    }

    void rectanglesAreRunsOfWordsOnALine()
    {
        // Poppler chains words of one line up to a gap of about one em; a wider gap starts a new rectangle.
        const QString date = u"Date   Description"_s;
        // The three spaces of the date text are 8.34 pt at 10 pt, under one em, so page 1 gives
        // one rectangle; the six spaces of "AB      CD" are 16.68 pt, so page 2 gives two.
        const QString path = Write(
            u"rects.pdf"_s, PdfFixture::Make({TFixturePage{400, 300, {TFixtureText{50, 100, 10, date}}},
                                              TFixturePage{400, 300, {TFixtureText{50, 100, 10, u"AB      CD"_s}}}}));
        TPopplerRectEngine engine;
        // Activate opens the file and SelectPage loads one page; the size, rectangle and character
        // queries below answer for the selected page.
        engine.Activate(path, QString());
        QVERIFY(engine.IsActive());
        QCOMPARE(engine.PageCount(), 2);
        engine.SelectPage(1);
        QCOMPARE(engine.PageWidth(), 400.0);
        QCOMPARE(engine.PageHeight(), 300.0);
        QCOMPARE(engine.RectangleCount(), 1);
        const TPdfRect rect = engine.GetRectangle(0);
        QVERIFY(qAbs(rect.Left - 50) < 0.5);
        // The run is 79.47 pt wide: 21.12 for "Date", 8.34 for the spaces and 50.01 for
        // "Description".
        QVERIFY(qAbs(rect.Right - (50 + HelveticaWidth(date, 10))) < 0.5);
        // For 10 pt text on baseline 100, with y upward, the top lies between 106 and 112 and the
        // bottom under the baseline.
        QVERIFY(rect.Bottom < 100 && rect.Top > 106 && rect.Top < 112);
        // An index past the end or below zero gives an empty rectangle with Right 0.
        QCOMPARE(engine.GetRectangle(1).Right, 0.0);
        QCOMPARE(engine.GetRectangle(-1).Right, 0.0);
        // The three drawn spaces read back as one.
        QCOMPARE(engine.TextInRectangle(rect), u"Date Description"_s);
        // The fields go Left, Top, Right, Bottom: x 50 to 72 holds "Date", which ends at 71.12,
        // and the zero-width space at its right edge.
        QCOMPARE(engine.TextInRectangle({50, 112, 72, 95}), u"Date "_s);
        // The right half of the page holds no characters.
        QCOMPARE(engine.TextInRectangle({200, 300, 400, 0}), QString());

        // Characters: the two words with one generated space between them.
        QCOMPARE(engine.CharacterCount(), 16);
        // Sixteen is 4 for "Date", 1 for the space and 11 for "Description"; index 16 is past the
        // end and gives 0.
        QCOMPARE(engine.GetCharacter(4), U' ');
        QCOMPARE(engine.GetCharacter(5), U'D');
        QCOMPARE(engine.GetCharacter(16), U'\0');
        const TPdfRect d = engine.GetCharacterRectangle(5);
        // D starts after "Date" and the three drawn spaces: 50 + 21.12 + 8.34 = 79.46.
        QVERIFY(qAbs(d.Left - (50 + HelveticaWidth(u"Date   "_s, 10))) < 0.5);
        QVERIFY(qAbs(d.Right - d.Left - HelveticaWidth(u"D"_s, 10)) < 0.5);
        const TPdfRect space = engine.GetCharacterRectangle(4);
        // The generated space has no width and sits at the right edge of the 't' before it.
        QCOMPARE(space.Left, space.Right);
        QCOMPARE(space.Left, engine.GetCharacterRectangle(3).Right);

        QCOMPARE(engine.CharacterIndexAtPos(rect.Left + 1, rect.Bottom + 1, 0, 0), 0);
        QCOMPARE(engine.CharacterIndexAtPos(d.Left + 1, 102, 0, 0), 5);
        // In the gap: nothing without tolerance, the nearer neighbour with it.
        QCOMPARE(engine.CharacterIndexAtPos(d.Left - 2, 102, 0, 0), -1);
        QCOMPARE(engine.CharacterIndexAtPos(d.Left - 2, 102, 5, 0), 5);
        // Two points right of the space, near 73.12, is nearer the 't' ending near 71.12 than D
        // starting near 79.46, so index 3 comes back.
        QCOMPARE(engine.CharacterIndexAtPos(space.Left + 2, 102, 5, 0), 3);
        // At y 115, above the line, nothing is found even with a tolerance of 5.
        QCOMPARE(engine.CharacterIndexAtPos(d.Left + 1, 115, 5, 0), -1);

        engine.SelectPage(2);
        // On page 2 the 16.68 pt gap exceeds the 10 pt em, so "AB" and "CD" are separate
        // rectangles.
        QCOMPARE(engine.RectangleCount(), 2);
        QCOMPARE(engine.TextInRectangle(engine.GetRectangle(1)), u"CD"_s);
    }

    void linesBecomeSeparateRectangles()
    {
        const QString path =
            Write(u"lines.pdf"_s,
                  PdfFixture::Make({TFixturePage{
                      400, 300, {TFixtureText{50, 200, 10, u"Hello"_s}, TFixtureText{50, 100, 10, u"Cab"_s}}}}));
        TPopplerRectEngine engine;
        engine.Activate(path, QString());
        engine.SelectPage(1);
        QCOMPARE(engine.RectangleCount(), 2);
        QStringList texts;
        for (int i = 0; i < engine.RectangleCount(); ++i)
            texts << engine.TextInRectangle(engine.GetRectangle(i));
        // Sorted, because the test does not fix the order in which rectangles come back.
        texts.sort();
        QCOMPARE(texts, QStringList({u"Cab"_s, u"Hello"_s}));
        // The generated line break between the runs belongs to no rectangle.
        QCOMPARE(engine.CharacterCount(), 9);
        QCOMPARE(engine.GetCharacter(5), U'\n');
        QCOMPARE(engine.GetCharacter(3), U'l');
        // A box over the whole page reads the upper line first, with the break between the lines.
        QCOMPARE(engine.TextInRectangle({0, 300, 400, 0}), u"Hello\nCab"_s);
        // Selecting another page forgets the text of the last one.
        engine.SelectPage(2);
        // The file has one page, so page 2 leaves everything empty and the width 0.
        QCOMPARE(engine.RectangleCount(), 0);
        QCOMPARE(engine.CharacterCount(), 0);
        QCOMPARE(engine.PageWidth(), 0.0);
    }

    void lookUpsFindEveryLineOfATallPage()
    {
        // Words from small print to a headline, on lines close together and far apart: every rectangle gives back
        // its own word and every character is found where it stands.
        TFixturePage page{612, 2000, {}};
        QStringList words;
        double y = 20;
        for (int i = 0; i < 40; ++i) {
            // Lines i = 9, 19, 29 and 39 are 150 pt headlines; the others cycle 3 + (i % 7) * 2
            // points, from 3 to 15, so i = 4 gives 11 pt.
            const double size = i % 10 == 9 ? 150 : 3 + i % 7 * 2;
            // Room for the headline's descent, which would otherwise cover the lines below it.
            if (size > 100)
                y += size * 0.4;
            for (const double x : {40.0, 320.0}) {
                // A headline takes only the left word, so 36 lines of two words and 4 headlines
                // give 76 rectangles.
                if (size > 100 && x > 40)
                    continue;
                const QString word = u"W%1%2"_s.arg(i).arg(x == 40 ? u"L"_s : u"R"_s);
                page.Texts.push_back({x, y, size, word});
                words << word;
            }
            // Lines step 1.3 times their size, so small print lies close and headlines far apart.
            y += size * 1.3;
        }
        // The last line must still fit on the 2000 point page.
        QVERIFY(y < page.Height);
        const QString path = Write(u"tall.pdf"_s, PdfFixture::Make({page}));
        TPopplerRectEngine engine;
        engine.Activate(path, QString());
        engine.SelectPage(1);
        QCOMPARE(engine.RectangleCount(), words.size());
        QStringList found;
        for (int i = 0; i < engine.RectangleCount(); ++i)
            found << engine.TextInRectangle(engine.GetRectangle(i));
        found.sort();
        words.sort();
        QCOMPARE(found, words);
        // Each character other than a generated space or break must be found again at the middle
        // of its own box, with no tolerance.
        for (int i = 0; i < engine.CharacterCount(); ++i) {
            const char32_t code = engine.GetCharacter(i);
            if (code == U' ' || code == U'\n')
                continue;
            const TPdfRect box = engine.GetCharacterRectangle(i);
            QCOMPARE(engine.CharacterIndexAtPos((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2, 0, 0), i);
        }
        // A rectangle over the whole page reads every word, one text line for each line of the page.
        QCOMPARE(engine.TextInRectangle({0, 2000, 612, 0}).split(u'\n').size(), 40);
    }

    void badInputs_data()
    {
        // A null byte array stands for a file never written; mayOpen false means an engine must
        // refuse the file, true means it may open it; maxReadablePages caps the pages that read.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("mayOpen");
        QTest::addColumn<int>("maxReadablePages");
        const QByteArray good = PdfFixture::Make({TFixturePage{400, 300, {TFixtureText{50, 100, 10, u"Hello"_s}}}});
        QByteArray lying = good;
        // The page tree claims 2^31 - 1 pages while the file holds one, so at most one page may
        // read.
        lying.replace("/Count 1", "/Count 2147483647");
        // Cut before "xref", so the cross-reference table and all that follows are gone.
        QByteArray noTrailer = good.left(good.indexOf("xref"));
        QTest::newRow("missing file") << QByteArray() << false << 0;
        // Empty but not null, so unlike the missing-file row an empty file is written.
        QTest::newRow("empty file") << QByteArray("") << false << 0;
        QTest::newRow("not a PDF") << QByteArray("Date,Amount\n01/02/2018,12.50\n") << false << 0;
        QTest::newRow("header only") << good.left(16) << false << 0;
        QTest::newRow("header and noise") << QByteArray("%PDF-1.7\n" + QByteArray(4000, '\x9c')) << false << 0;
        QTest::newRow("no cross-reference table") << noTrailer << true << 1;
        // Cut two characters into "Hello", inside the page's content.
        QTest::newRow("cut in the content") << good.left(good.indexOf("Hello") + 2) << true << 1;
        QTest::newRow("zero pages") << PdfFixture::Make({}) << true << 0;
        QTest::newRow("page count of 2^31-1") << lying << true << 1;
    }
    void badInputs()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, mayOpen);
        QFETCH(int, maxReadablePages);
        const QString path = bytes.isNull() ? FDir.filePath(u"missing.pdf"_s) : Write(u"bad.pdf"_s, bytes);

        TMuPdfBlockEngine block;
        bool needsPassword = true;
        const bool opened = block.Open(path, QString(), needsPassword);
        // No bad input may ask for a password.
        QVERIFY(!needsPassword);
        QVERIFY(mayOpen || !opened);
        int readable = 0;
        for (int page = 1; page <= block.PageCount(); ++page) {
            // Only pages that FindPage finds are counted and read, so a page that fails to load is
            // never extracted.
            if (block.FindPage(page)) {
                ++readable;
                (void)block.ExtractPageTextBlocks(page);
            }
        }
        QVERIFY(readable <= maxReadablePages);

        TPopplerRectEngine rect;
        // The Poppler engine reports a file it cannot open by throwing EPdfError; if Activate
        // returns, the row must allow opening.
        try {
            rect.Activate(path, QString());
            QVERIFY(mayOpen);
            readable = 0;
            for (int page = 1; page <= rect.PageCount(); ++page) {
                rect.SelectPage(page);
                // A page counts as readable when its width comes out positive.
                readable += rect.PageWidth() > 0 ? 1 : 0;
                for (int i = 0; i < rect.RectangleCount(); ++i)
                    (void)rect.TextInRectangle(rect.GetRectangle(i));
            }
            QVERIFY(readable <= maxReadablePages);
        } catch (const EPdfError& e) {
            // After a failed open the engine is inactive, and a further query throws as well.
            QVERIFY(!e.PasswordRequired());
            QVERIFY(!rect.IsActive());
            QVERIFY_THROWS_EXCEPTION(EPdfError, rect.PageCount());
        }
    }

    void passwords()
    {
        const QString path =
            Write(u"locked.pdf"_s,
                  PdfFixture::Make({TFixturePage{400, 300, {TFixtureText{50, 100, 10, u"Hello"_s}}}}, "secret"));
        TMuPdfBlockEngine block;
        bool needsPassword = false;
        // A locked file does not open without the password or with a wrong one; needsPassword says
        // why, and PageCount stays 0 meanwhile.
        QVERIFY(!block.Open(path, QString(), needsPassword));
        QVERIFY(needsPassword);
        QVERIFY(!block.Open(path, u"wrong"_s, needsPassword));
        QVERIFY(needsPassword);
        QCOMPARE(block.PageCount(), 0);
        QVERIFY(block.Open(path, u"secret"_s, needsPassword));
        QVERIFY(!needsPassword);
        QCOMPARE(BlockTexts(block.ExtractPageTextBlocks(1)), QStringList{u"Hello"_s});

        TPopplerRectEngine rect;
        // An empty and a wrong password must both throw with PasswordRequired set.
        for (const QString& password : {QString(), u"wrong"_s}) {
            try {
                rect.Activate(path, password);
                QFAIL("a locked file opened");
            } catch (const EPdfError& e) {
                QVERIFY(e.PasswordRequired());
            }
            // With no document open, PageCount throws an inactive-component error that mentions a
            // password but never carries the document's password.
            try {
                (void)rect.PageCount();
                QFAIL("a page count without a document");
            } catch (const EPdfError& e) {
                QVERIFY(!e.PasswordRequired());
                QVERIFY(e.Message().startsWith(InactiveComponentMessage(u"PDF"_s)));
                QVERIFY(e.Message().contains(u"password"_s));
                QVERIFY(!e.Message().contains(u"secret"_s));
            }
        }
        rect.Activate(path, u"secret"_s);
        rect.SelectPage(1);
        QCOMPARE(rect.TextInRectangle(rect.GetRectangle(0)), u"Hello"_s);
    }

    void bothEnginesGiveTheSameElements()
    {
        const QString path = Write(u"statement.pdf"_s, PdfFixture::MakeStatement(2, 6));
        const TPages block = Extract(TPDFExtractorMuPDF(), path);
        const TPages rect = Extract(TPDFExtractorPoppler(), path);
        QCOMPARE(block.size(), 2u);
        QCOMPARE(rect.size(), 2u);
        for (size_t p = 0; p < 2; ++p) {
            // 2550 and 3300 match 612 and 792 points at the 4.1666666 units per point used
            // elsewhere in this file.
            QCOMPARE(block[p]->Width, 2550);
            QCOMPARE(rect[p]->Height, 3300);
            // The engines measure glyph boxes a little differently; texts and left edges agree exactly.
            QStringList blockTexts = Texts(*block[p]);
            QStringList rectTexts = Texts(*rect[p]);
            // Each page has 4 + 3 * 6 = 22 elements, and both engines must list them in the same
            // order.
            QCOMPARE(blockTexts.size(), 4 + 3 * 6);
            QCOMPARE(rectTexts.size(), blockTexts.size());
            for (qsizetype i = 0; i < blockTexts.size(); ++i) {
                const TTextElement& b = *block[p]->Texts[static_cast<size_t>(i)];
                const TTextElement& r = *rect[p]->Texts[static_cast<size_t>(i)];
                QCOMPARE(r.Value(), b.Value());
                // Left may differ by 1 unit, Top and Bottom by up to 6 units, about 1.4 pt.
                QVERIFY2(qAbs(r.Left - b.Left) <= 1, qPrintable(b.Value()));
                QVERIFY2(qAbs(r.Top - b.Top) <= 6, qPrintable(b.Value()));
                QVERIFY2(qAbs(r.Bottom() - b.Bottom()) <= 6, qPrintable(b.Value()));
            }
        }
        // The first element of page 1 and the last of page 2 pin down where the order starts and
        // ends.
        QCOMPARE(block[0]->Texts[0]->Value(), u"ACCOUNT STATEMENT page 1"_s);
        QCOMPARE(block[1]->Texts.back()->Value(), u"871.10"_s);
    }

    void boxesFitTheLinePitch_data()
    {
        // Font size and line distance in points, and whether the text is bold.
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("pitch");
        QTest::addColumn<bool>("bold");
        // Small print as statements set it: lines 1.2 em apart or closer.
        QTest::newRow("7.5 pt every 9 pt") << 7.5 << 9.0 << false;
        QTest::newRow("8 pt every 9.5 pt") << 8.0 << 9.5 << false;
        QTest::newRow("8 pt bold every 9.5 pt") << 8.0 << 9.5 << true;
        QTest::newRow("20 pt every 22 pt") << 20.0 << 22.0 << false;
    }
    void boxesFitTheLinePitch()
    {
        // A box taller than the line pitch would overlap the next line's, and rows sorted by their tops would
        // take the two lines for one.
        QFETCH(double, size);
        QFETCH(double, pitch);
        QFETCH(bool, bold);
        TFixturePage page{612, 792, {}};
        const QStringList lines = {u"Purchase authorized on"_s, u"Summit Outfitters"_s, u"Tacoma"_s};
        for (qsizetype i = 0; i < lines.size(); ++i)
            page.Texts.push_back({72, 600 - pitch * static_cast<double>(i), size, lines[i], 0, bold});
        const std::vector<TPages> both = ExtractBoth(Write(u"pitch.pdf"_s, PdfFixture::Make({page})));
        // One em in page units, truncated: 8 pt gives 33 and 20 pt gives 83.
        const int em = static_cast<int>(size * 4.1666666);
        for (const TPages& pages : both) {
            QCOMPARE(pages.size(), 1u);
            const auto& texts = pages[0]->Texts;
            QCOMPARE(static_cast<qsizetype>(texts.size()), lines.size());
            for (size_t i = 0; i < texts.size(); ++i) {
                const TTextElement& e = *texts[i];
                // A box may be at most one unit taller than an em.
                QVERIFY2(e.Height <= em + 1, qPrintable(u"%1: height %2"_s.arg(e.Value()).arg(e.Height)));
                if (i > 0)
                    QVERIFY2(texts[i - 1]->Bottom() < e.Top, qPrintable(e.Value()));
            }
        }
        // Both engines place the boxes alike: the baseline region agrees within a tenth of an em or so.
        for (size_t i = 0; i < both[0][0]->Texts.size(); ++i) {
            const TTextElement& block = *both[0][0]->Texts[i];
            const TTextElement& rect = *both[1][0]->Texts[i];
            // The allowed difference is em / 8 + 1 in whole units: 8 pt gives 33 / 8 + 1 = 5.
            QVERIFY2(qAbs(block.Top - rect.Top) <= em / 8 + 1, qPrintable(u"%1 %2"_s.arg(block.Top).arg(rect.Top)));
            QVERIFY2(qAbs(block.Bottom() - rect.Bottom()) <= em / 8 + 1,
                     qPrintable(u"%1 %2"_s.arg(block.Bottom()).arg(rect.Bottom())));
        }
    }

    void wideGapsMakeTwoElements()
    {
        // 12 pt text: the gap of six spaces (20 pt) is wider than the text is tall.
        const QString path =
            Write(u"header.pdf"_s,
                  PdfFixture::Make({TFixturePage{612, 792, {TFixtureText{72, 700, 12, u"Date      Description"_s}}}}));
        // Each engine must give two elements, not one.
        for (const TPages& pages : ExtractBoth(path)) {
            QCOMPARE(pages.size(), 1u);
            QStringList texts;
            for (const auto& e : pages[0]->Texts)
                texts << u"%1@%2"_s.arg(e->Value()).arg(e->Left);
            // "Date" at 72 pt lands on 299, 72 * 4.1666666 truncated; "Description" starts after
            // "Date" and six spaces, 45.36 pt at 12 pt, so near x 117.36 pt.
            QCOMPARE(texts, QStringList({u"Date@299"_s, u"Description@%1"_s.arg(int(
                                                            (72 + HelveticaWidth(u"Date      "_s, 12)) * 4.1666666))}));
        }
    }

    void cellsCloseTogetherStayApart_data()
    {
        // extraEm is the room added after one space, in ems of 8 pt text; texts are the elements
        // Poppler must give.
        QTest::addColumn<double>("extraEm");
        QTest::addColumn<QStringList>("texts");
        // The gap between a description and the amount drawn after it: one space and this much more, in ems of
        // 8 pt text. Only a gap that a space cannot explain tells the two apart.
        const QStringList apart = {u"CARD PURCHASE PORTLAND OR CARD 4821"_s, u"119.42"_s};
        QTest::newRow("a space and 0.27 em") << 0.27 << apart;
        QTest::newRow("a space and 0.5 em") << 0.5 << apart;
        QTest::newRow("a space and 0.1 em") << 0.1 << QStringList{u"CARD PURCHASE PORTLAND OR CARD 4821 119.42"_s};
    }
    void cellsCloseTogetherStayApart()
    {
        // Two cells of a row, each drawn on its own, closer together than the text is tall: Poppler chains them
        // into one line, and the amount must still not become part of the description.
        QFETCH(double, extraEm);
        QFETCH(QStringList, texts);
        const QString description = u"CARD PURCHASE PORTLAND OR CARD 4821"_s;
        // TextWidth measures a description with digits, which the local width table leaves out;
        // 0.27 em adds 2.16 pt beyond the space.
        const double x = 100 + PdfFixture::TextWidth(description + u' ', 8) + extraEm * 8;
        const QString path =
            Write(u"cells.pdf"_s,
                  PdfFixture::Make({TFixturePage{
                      612, 792, {TFixtureText{100, 400, 8, description}, TFixtureText{x, 400, 8, u"119.42"_s}}}}));
        // Only Poppler is read, since its chaining of close words is what could join the cells.
        const TPages pages = Extract(TPDFExtractorPoppler(), path);
        QCOMPARE(pages.size(), 1u);
        QStringList values;
        for (const auto& e : pages[0]->Texts)
            values << e->Value();
        QCOMPARE(values, texts);
    }

    void extractorsOnBadInputs()
    {
        const QString missing = FDir.filePath(u"nowhere.pdf"_s);
        // A missing file gives no pages from either extractor.
        QVERIFY(Extract(TPDFExtractorMuPDF(), missing).empty());
        QVERIFY(Extract(TPDFExtractorPoppler(), missing).empty());

        const QString text = Write(u"text.pdf"_s, "Date,Amount\n01/02/2018,12.50\n");
        QVERIFY(Extract(TPDFExtractorMuPDF(), text).empty());
        // MuPDF gives no pages for a text file, while Poppler throws with either the
        // inactive-component message or one naming the file not a PDF.
        try {
            (void)Extract(TPDFExtractorPoppler(), text);
            QFAIL("a text file read as PDF");
        } catch (const EPdfError& e) {
            QVERIFY(e.Message().startsWith(InactiveComponentMessage(u"PDF"_s)) || e.Message().contains(u"not a PDF"_s));
        }

        const QString empty = Write(u"empty.pdf"_s, PdfFixture::Make({}));
        // A valid file with no pages gives no pages from both.
        QVERIFY(Extract(TPDFExtractorMuPDF(), empty).empty());
        QVERIFY(Extract(TPDFExtractorPoppler(), empty).empty());
    }

    void hugePagesStayInRange()
    {
        // 10^9 points are 4 * 10^9 units: more than an int holds, so the sizes stop at the layout limit.
        const QString path = Write(
            u"huge.pdf"_s,
            PdfFixture::Make(
                {TFixturePage{1e9, 1e9, {TFixtureText{5e8, 5e8, 10, u"FAR"_s}, TFixtureText{10, 10, 10, u"NEAR"_s}}}}));
        const std::vector<TPages> both = ExtractBoth(path);
        for (const TPages& pages : both) {
            QCOMPARE(pages.size(), 1u);
            // The height stops at 1 << 29 = 536870912 units instead of overflowing an int.
            QCOMPARE(pages[0]->Height, 1 << 29);
            for (const auto& e : pages[0]->Texts)
                QVERIFY(e->Bottom() >= e->Top && e->Right() >= e->Left);
        }
        // MuPDF reads both the far and the near word.
        QCOMPARE(both[0][0]->Texts.size(), 2u);
        // Poppler would allocate for the whole page; it reads no text beyond the largest legal page.
        QVERIFY(both[1][0]->Texts.empty());
    }

    void encryptedFiles()
    {
        const QString path =
            Write(u"locked2.pdf"_s,
                  PdfFixture::Make({TFixturePage{612, 792, {TFixtureText{72, 700, 12, u"Hello"_s}}}}, "secret"));
        // "<cancel>" makes the prompt give up by returning false; the empty answer is typed and
        // accepted as a try; "secret" opens the file.
        for (const QString& answer : {u"<cancel>"_s, QString(), u"secret"_s}) {
            // One counter spans both extractors, so asked sums the prompts of MuPDF and Poppler.
            int asked = 0;
            const TPasswordPrompt prompt = [&](QString& typed) {
                ++asked;
                typed = answer == u"<cancel>"_s ? QString() : answer;
                return answer != u"<cancel>"_s;
            };
            // Only the right password gives the one page.
            const size_t expected = answer == u"secret"_s ? 1 : 0;
            QCOMPARE(Extract(TPDFExtractorMuPDF(prompt), path).size(), expected);
            QCOMPARE(Extract(TPDFExtractorPoppler(prompt), path).size(), expected);
            // A wrong password is asked again until the prompt has had its tries; Poppler takes an empty answer
            // as giving up.
            QCOMPARE(asked, answer.isEmpty() ? MaxPasswordTries + 1 : 2);
        }
        // A password that stays wrong runs out of tries: nothing is read, nothing opened.
        int asked = 0;
        // A prompt that always answers "wrong" and never cancels.
        QVERIFY(Extract(TPDFExtractorPoppler([&asked](QString& typed) {
                            ++asked;
                            typed = u"wrong"_s;
                            return true;
                        }),
                        path)
                    .empty());
        // Poppler asks exactly MaxPasswordTries times and then reads nothing.
        QCOMPARE(asked, MaxPasswordTries);
    }
};

QTEST_GUILESS_MAIN(TestPdfEngines)
#include "TestPdfEngines.moc"
