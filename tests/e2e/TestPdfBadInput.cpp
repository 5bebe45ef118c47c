// Quorble - PDF files that hold no statement, or hold one in an unusual shape, through the real program and both
// engines: it must end in time without crashing and say so when it finds nothing.
#include "E2ESupport.h"
#include "PdfFixture.h"
#include "StatementSet.h"
#include "TestSupport.h"

#include <QFileInfo>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using PdfFixture::TFixtureImage;
using PdfFixture::TFixturePage;
using PdfFixture::TFixtureText;

namespace {

/// A letter from a bank: paragraphs, a date and a fee in the running text, no table.
QByteArray Letter()
{
    TFixturePage page;
    page.Texts.push_back({72, 740, 14, u"Harbor Point Bank"_s, 0, true});
    page.Texts.push_back({72, 700, 10, u"March 3, 2025"_s});
    page.Texts.push_back({72, 670, 10, u"Dear Jordan Mercer,"_s});
    const QStringList sentences{
        u"We are writing to let you know about changes to your Everyday Checking account."_s,
        u"Effective 04/01/2025 the monthly service fee will be $12.00 unless you keep a balance of $1,500.00."_s,
        u"You can avoid the fee with one direct deposit of $500.00 or more each statement period."_s,
        u"If you have questions, call us at 1-800-555-0142 Monday through Friday, 8 a.m. to 6 p.m."_s,
        u"Thank you for banking with us."_s};
    double y = 640;
    for (const QString& sentence : sentences) {
        page.Texts.push_back({72, y, 10, sentence});
        y -= 24;
    }
    page.Texts.push_back({72, y - 20, 10, u"Sincerely,"_s});
    page.Texts.push_back({72, y - 60, 10, u"Customer Care Team"_s});
    TFixturePage second;
    second.Texts.push_back({72, 740, 12, u"Privacy Notice"_s, 0, true});
    for (int i = 0; i < 30; ++i)
        second.Texts.push_back({72, 710 - i * 14.0, 9,
                                u"We collect information you give us when you open an account or use our services."_s});
    return PdfFixture::Make({page, second});
}

/// Scanned pages: images and no text at all.
QByteArray ImagesOnly()
{
    TFixturePage page;
    page.Images.push_back(TFixtureImage{36, 36, 540, 720, 120, 160});
    TFixturePage second = page;
    second.Images.push_back(TFixtureImage{100, 100, 50, 50, 4, 4});
    return PdfFixture::Make({page, second});
}

/// Letters scattered over the page one by one, as a broken or hostile generator might draw them.
QByteArray Fragments(int count, bool withDigits)
{
    TFixturePage page;
    quint32 state = 12345;
    const auto next = [&state]() -> int {
        state = state * 1103515245U + 12345U;
        return static_cast<int>((state >> 8) & 0xFFFFU);
    };
    const QString letters = withDigits ? u"ABCDEFGHIJ0123456789/.,-$"_s : u"abcdefghijklmnopqrstuvwxyz,;:!?"_s;
    for (int i = 0; i < count; ++i)
        page.Texts.push_back({20.0 + next() % 570, 20.0 + next() % 750, 2 + (next() % 30) / 10.0,
                              QString(letters.at(static_cast<qsizetype>(next() % letters.size())))});
    return PdfFixture::Make({page});
}

/// One very tall page with a header and 10,000 rows of date, description and amount.
QByteArray TenThousandRows()
{
    TFixturePage page;
    page.Height = 14400;
    page.Texts.push_back({20, 14380, 1.2, u"Date"_s});
    page.Texts.push_back({60, 14380, 1.2, u"Description"_s});
    page.Texts.push_back({300, 14380, 1.2, u"Amount"_s});
    for (int r = 0; r < 10000; ++r) {
        const double y = 14370 - r * 1.4;
        const QDate date = QDate(2024, 1, 1).addDays(r / 30);
        page.Texts.push_back({20, y, 1.2, date.toString(u"MM/dd/yyyy"_s)});
        page.Texts.push_back({60, y, 1.2, u"PAYEE NUMBER %1"_s.arg(r)});
        page.Texts.push_back({300, y, 1.2, u"%1.%2"_s.arg(r % 900 + 1).arg(r % 100, 2, 10, QLatin1Char('0'))});
    }
    return PdfFixture::Make({page});
}

/// A statement on pages turned by the page's rotation, and one whose text runs upwards on an upright page.
QByteArray Rotated()
{
    StatementSet::TStatement statement = StatementSet::Statements().front();
    std::vector<TFixturePage> pages = statement.Pages;
    pages[0].Rotate = 90;
    if (pages.size() > 1)
        pages[1].Rotate = 270;
    TFixturePage upwards;
    for (const TFixtureText& text : statement.Pages.front().Texts)
        upwards.Texts.push_back({792 - text.Y, text.X, text.FontSize, text.Text, 90, text.Bold});
    upwards.Width = 792;
    upwards.Height = 612;
    pages.push_back(upwards);
    return PdfFixture::Make(pages);
}

} // namespace

class TestPdfBadInput : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void convert_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("nothingToFind");
        const QList<std::tuple<const char*, QByteArray, bool>> files{
            {"letter without tables", Letter(), true},
            {"images only", ImagesOnly(), true},
            {"5000 letters scattered", Fragments(5000, false), true},
            {"5000 digits and signs scattered", Fragments(5000, true), false},
            {"10000 rows on one page", TenThousandRows(), false},
            {"rotated pages", Rotated(), false},
        };
        for (const auto& [name, bytes, nothing] : files)
            for (const char* engine : {"MuPDF", "Poppler"})
                QTest::addRow("%s/%s", name, engine) << bytes << nothing;
    }
    void convert()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, nothingToFind);
        const QString engine = QString::fromLatin1(QTest::currentDataTag()).section(u'/', -1);
        TProgramSandbox box;
        box.WriteSettings({u"pdflib="_s + engine});
        const QString input = box.Path(u"input.pdf"_s);
        QVERIFY(TestSupport::WriteBytes(input, bytes));
        const QString out = box.Path(u"out.qif"_s);
        const TRunResult run = box.Run({input, out});
        QVERIFY2(!run.Crashed, run.Err.constData());
        if (nothingToFind)
            QCOMPARE(run.ExitCode, 2);
        QVERIFY2(run.ExitCode == 0 || run.ExitCode == 2, run.Err.constData());
        // Nothing found is told, and the output is then empty; something found is written.
        const bool empty = QFileInfo(out).size() == 0;
        QCOMPARE(run.ExitCode == 2, empty);
        QCOMPARE(run.Err.contains("I could not find any text data in this file"), run.ExitCode == 2);
    }
};

QTEST_GUILESS_MAIN(TestPdfBadInput)
#include "TestPdfBadInput.moc"
