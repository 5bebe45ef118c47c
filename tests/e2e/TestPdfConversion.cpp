// Quorble - the real program converting generated PDF statements through both engines.
#include "E2ESupport.h"
#include "PdfFixture.h"
#include "TestSupport.h"

#include <QFileInfo>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

using PdfFixture::TFixturePage;

// Lays out one table row: the date at x 40, the memo at x 100, and each amount ending at its own
// column edge. Withdrawal ends at 380, deposit at 460 and balance at 560, to the right of the
// header titles placed by Header.
void Row(TFixturePage& page, double y, const QString& date, const QString& memo, const QString& withdrawal,
         const QString& deposit, const QString& balance)
{
    page.Texts.push_back({40, y, 9, date});
    page.Texts.push_back({100, y, 9, memo});
    // Amounts are printed right-aligned: about 5 points a character at 9 points.
    const auto right = [&](double edge, const QString& text) {
        // An empty amount adds no text item at all, so a row with only a deposit leaves the
        // withdrawal column blank. An empty amount does not become an item of zero width.
        if (!text.isEmpty())
            page.Texts.push_back({edge - 5.0 * double(text.size()), y, 9, text});
    };
    // Worked example: "45.20" has 5 characters, so it starts at 380 - 5 × 5 = 355 and ends near
    // 380.
    right(380, withdrawal);
    right(460, deposit);
    right(560, balance);
}

// All five titles share one baseline. Statement calls this on both pages, so the second page
// repeats the header.
void Header(TFixturePage& page, double y)
{
    page.Texts.push_back({40, y, 9, u"Date"_s});
    page.Texts.push_back({100, y, 9, u"Description"_s});
    page.Texts.push_back({320, y, 9, u"Withdrawals"_s});
    page.Texts.push_back({410, y, 9, u"Deposits"_s});
    page.Texts.push_back({515, y, 9, u"Balance"_s});
}

// A checking statement of two pages: a running balance, withdrawals and deposits in columns of their own, a
// description that wraps, the header repeated on the second page, and a closing total.
QByteArray Statement()
{
    // The two pages are created up front. The first and second references below stay valid because
    // the vector is never resized after this line.
    std::vector<TFixturePage> pages(2);
    TFixturePage& first = pages[0];
    first.Texts.push_back({40, 750, 14, u"FICTIONAL SAVINGS BANK"_s});
    first.Texts.push_back({40, 730, 9, u"Everyday Checking Account"_s});
    first.Texts.push_back({40, 716, 9, u"Statement period from 03/01/2018 to 03/31/2018"_s});
    Header(first, 680);
    // This row has a balance but neither a withdrawal nor a deposit. The expected records in
    // statement() start at 03/03, so it yields no transaction.
    Row(first, 664, u"03/02"_s, u"OPENING BALANCE"_s, {}, {}, u"1,000.00"_s);
    Row(first, 650, u"03/03"_s, u"GROCERY MARKET"_s, u"45.20"_s, {}, u"954.80"_s);
    Row(first, 636, u"03/05"_s, u"PAYROLL ACME CORP"_s, {}, u"1,500.00"_s, u"2,454.80"_s);
    Row(first, 622, u"03/09"_s, u"CARD PURCHASE BOOKS"_s, u"12.99"_s, {}, u"2,441.81"_s);
    // This line has no date and no amounts, sits 12 points below the 03/09 row, and is in the memo
    // column at x 100. It is the wrapped second line of that description.
    first.Texts.push_back({100, 610, 9, u"AND MORE BOOKS"_s});
    // The footer sits near the bottom of the page and has no date, so it must not show up among
    // the records.
    first.Texts.push_back({480, 60, 8, u"Page 1 of 2"_s});
    TFixturePage& second = pages[1];
    Header(second, 740);
    Row(second, 724, u"03/15"_s, u"ELECTRIC COMPANY"_s, u"120.00"_s, {}, u"2,321.81"_s);
    Row(second, 710, u"03/28"_s, u"INTEREST PAID"_s, {}, u"0.42"_s, u"2,322.23"_s);
    // The totals match the rows: withdrawals 45.20 + 12.99 + 120.00 = 178.19, and deposits
    // 1,500.00 + 0.42 = 1,500.42. The line has no date, so it gives no record.
    second.Texts.push_back({40, 680, 9, u"Total withdrawals and deposits"_s});
    second.Texts.push_back({340, 680, 9, u"178.19"_s});
    second.Texts.push_back({425, 680, 9, u"1,500.42"_s});
    second.Texts.push_back({480, 60, 8, u"Page 2 of 2"_s});
    return PdfFixture::Make(pages);
}

// A one-page checking statement that prints its number, its period and its opening and closing balance.
QByteArray ProvenStatement(const QString& closing)
{
    // The rows add up to 1,000.00 - 45.20 + 1,500.00 = 2,454.80. A closing of "2,454.80" is
    // therefore proven, and "2,466.80" is 12.00 more than the rows give.
    TFixturePage page;
    page.Texts.push_back({40, 750, 14, u"FICTIONAL SAVINGS BANK"_s});
    page.Texts.push_back({40, 730, 9, u"Account Number: 1234-5678"_s});
    page.Texts.push_back({40, 716, 9, u"Statement period from 03/01/2018 to 03/31/2018"_s});
    page.Texts.push_back({40, 700, 9, u"Beginning Balance"_s});
    page.Texts.push_back({200, 700, 9, u"1,000.00"_s});
    page.Texts.push_back({40, 688, 9, u"Ending Balance"_s});
    page.Texts.push_back({200, 688, 9, closing});
    Header(page, 660);
    Row(page, 644, u"03/03"_s, u"GROCERY MARKET"_s, u"45.20"_s, {}, u"954.80"_s);
    Row(page, 630, u"03/05"_s, u"PAYROLL ACME CORP"_s, {}, u"1,500.00"_s, u"2,454.80"_s);
    return PdfFixture::Make({page});
}

// The transaction records of a QIF file: one "date amount payee" per record.
QStringList Records(const QByteArray& qif)
{
    // The fields are kept across lines, and each "^" emits the D, T and P values seen last. Lines
    // such as "!Type:Bank" match none of the prefixes and are passed over.
    QStringList records;
    QString date;
    QString amount;
    QString payee;
    // The split is on CRLF, the line ending the QIF files in these tests use.
    for (const QString& line : QString::fromUtf8(qif).split(u"\r\n"_s)) {
        if (line.startsWith(u'D'))
            date = line.mid(1);
        else if (line.startsWith(u'T'))
            amount = line.mid(1);
        else if (line.startsWith(u'P'))
            payee = line.mid(1);
        else if (line == u"^"_s)
            records << date + u' ' + amount + u' ' + payee;
    }
    return records;
}

} // namespace

// Each test writes pdflib=ENGINE into a sandbox's settings and writes a generated PDF there. It
// then runs the real program on it and checks the exit code, standard error and the QIF output.
class TestPdfConversion : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void statement_data()
    {
        QTest::addColumn<QString>("engine");
        // The row name and the engine column carry the same value, once for each engine the
        // program accepts.
        QTest::newRow("MuPDF") << u"MuPDF"_s;
        QTest::newRow("Poppler") << u"Poppler"_s;
    }
    // The rows print only month and day, and 2018 appears only in the statement period line.
    // Withdrawals come out negative and deposits positive, both without thousands separators.
    void statement()
    {
        QFETCH(QString, engine);
        TProgramSandbox box;
        box.WriteSettings({u"pdflib="_s + engine});
        const QString input = box.Path(u"statement.pdf"_s);
        QVERIFY(TestSupport::WriteBytes(input, Statement()));
        const QString out = box.Path(u"out.qif"_s);
        const TRunResult run = box.Run({input, out});
        QVERIFY(!run.Crashed);
        QCOMPARE(run.ExitCode, 0);
        // The payee is the description without the card channel phrase; the wrapped line joins it.
        QCOMPARE(Records(TestSupport::ReadBytes(out)),
                 (QStringList{u"03/03'2018 -45.20 GROCERY MARKET"_s, u"03/05'2018 1500.00 PAYROLL ACME CORP"_s,
                              u"03/09'2018 -12.99 BOOKS AND MORE BOOKS"_s, u"03/15'2018 -120.00 ELECTRIC COMPANY"_s,
                              u"03/28'2018 0.42 INTEREST PAID"_s}));
    }

    // A statement whose rows miss its printed closing balance still converts, with one warning naming the file,
    // the account and the difference; --strict writes nothing then and exits with 3.
    void balanceProof_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("closing");
        QTest::addColumn<bool>("strict");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("warning");
        for (const QString& engine : {u"MuPDF"_s, u"Poppler"_s}) {
            // Proven rows: the closing balance equals the 2,454.80 the rows give, so neither mode
            // warns and both exit 0.
            QTest::addRow("%s, proven", qPrintable(engine)) << engine << u"2,454.80"_s << false << 0 << QString();
            QTest::addRow("%s, proven, strict", qPrintable(engine))
                << engine << u"2,454.80"_s << true << 0 << QString();
            // %1 is filled with the input path in balanceProof. Account 12345678 is the printed
            // 1234-5678 without its dash, and 2,466.80 - 2,454.80 gives the 12.00.
            const QString warning = u"warning: %1: account 12345678: the transactions add up to 2454.80, 12.00 less "
                                    u"than the printed closing balance 2466.80"_s;
            QTest::addRow("%s, 12.00 missing", qPrintable(engine)) << engine << u"2,466.80"_s << false << 0 << warning;
            QTest::addRow("%s, 12.00 missing, strict", qPrintable(engine))
                << engine << u"2,466.80"_s << true << 3 << warning;
        }
    }
    void balanceProof()
    {
        QFETCH(QString, engine);
        QFETCH(QString, closing);
        QFETCH(bool, strict);
        QFETCH(int, exitCode);
        QFETCH(QString, warning);
        TProgramSandbox box;
        box.WriteSettings({u"pdflib="_s + engine});
        const QString input = box.Path(u"statement.pdf"_s);
        QVERIFY(TestSupport::WriteBytes(input, ProvenStatement(closing)));
        const QString out = box.Path(u"out.qif"_s);
        QStringList arguments{input, out};
        // --strict goes in front of the file arguments.
        if (strict)
            arguments.prepend(u"--strict"_s);
        const TRunResult run = box.Run(arguments);
        QVERIFY(!run.Crashed);
        QCOMPARE(run.ExitCode, exitCode);
        const QString err = QString::fromLocal8Bit(run.Err);
        if (warning.isEmpty()) {
            QVERIFY2(!err.contains(u"warning"_s), qPrintable(err));
        } else {
            // Exactly one warning is allowed, not one per engine pass or per row.
            QCOMPARE(err.count(u"warning"_s), 1);
            QVERIFY2(err.contains(warning.arg(input)), qPrintable(err));
        }
        // With exit code 3 the output file must not exist at all. This differs from
        // nothingToConvert, where exit code 2 still leaves an empty file.
        QCOMPARE(QFileInfo::exists(out), exitCode == 0);
        if (exitCode == 0)
            QCOMPARE(Records(TestSupport::ReadBytes(out)),
                     (QStringList{u"03/03'2018 -45.20 GROCERY MARKET"_s, u"03/05'2018 1500.00 PAYROLL ACME CORP"_s}));
    }

    // The PDF statements of examples/ give the QIF files beside them through both engines, proven by their own
    // balances: --strict writes them and warns of nothing.
    void examples_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("name");
        for (const QString& engine : {u"MuPDF"_s, u"Poppler"_s})
            for (const QString& name : {u"checking-statement"_s, u"girokonto"_s})
                QTest::addRow("%s, %s", qPrintable(engine), qPrintable(name)) << engine << name;
    }
    void examples()
    {
        QFETCH(QString, engine);
        QFETCH(QString, name);
        TProgramSandbox box;
        box.WriteSettings({u"pdflib="_s + engine});
        // The macro is a string literal, so it joins "/" at compile time.
        const QString examples = QStringLiteral(QUORBLE_EXAMPLES_DIR "/");
        const QString out = box.Path(u"out.qif"_s);
        const TRunResult run = box.Run({u"--strict"_s, examples + name + u".pdf"_s, out});
        QVERIFY(!run.Crashed);
        QCOMPARE(run.ExitCode, 0);
        // Under --strict, any warning on standard error would fail this check even though the exit
        // code is 0.
        QVERIFY2(run.Err.isEmpty(), run.Err.constData());
        // The output is compared byte for byte with the expected file stored beside the example.
        QCOMPARE(TestSupport::ReadBytes(out), TestSupport::ReadBytes(examples + name + u".expected.qif"_s));
    }

    // Files that give no transactions: the message, an empty output and exit code 2; nothing hangs or crashes.
    void nothingToConvert_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QByteArray>("bytes");
        TFixturePage empty;
        TFixturePage rotated;
        // There are 20 lines of date, text and amount at x 300, stepping up 20 points from y 100,
        // each drawn with rotation 90. They look like transactions, yet the test expects none to
        // be found.
        for (int row = 0; row < 20; ++row)
            rotated.Texts.push_back({300, 100.0 + 20 * row, 9, u"03/%1 TURNED PAGE 12.50"_s.arg(row + 1), 90});
        TFixturePage dust;
        // The grid is 100 columns by 40 rows: x steps 5.7 points from 20, and y steps 18 points
        // from 40 to 742. It holds only the letters a to z, so nothing looks like a date or an
        // amount.
        for (int k = 0; k < 4000; ++k)
            dust.Texts.push_back({20.0 + (k % 100) * 5.7, 40.0 + (k / 100) * 18.0, 4, QString(QChar(u'a' + k % 26))});
        for (const QString& engine : {u"MuPDF"_s, u"Poppler"_s}) {
            // Two pages with neither text nor images.
            QTest::addRow("%s, pages without text", qPrintable(engine)) << engine << PdfFixture::Make({empty, empty});
            QTest::addRow("%s, rotated text", qPrintable(engine)) << engine << PdfFixture::Make({rotated});
            QTest::addRow("%s, thousands of fragments", qPrintable(engine)) << engine << PdfFixture::Make({dust});
        }
    }
    void nothingToConvert()
    {
        QFETCH(QString, engine);
        QFETCH(QByteArray, bytes);
        TProgramSandbox box;
        box.WriteSettings({u"pdflib="_s + engine});
        const QString input = box.Path(u"scan.pdf"_s);
        QVERIFY(TestSupport::WriteBytes(input, bytes));
        const QString out = box.Path(u"out.qif"_s);
        const TRunResult run = box.Run({input, out});
        QVERIFY(!run.Crashed);
        QCOMPARE(run.ExitCode, 2);
        QVERIFY2(run.Err.contains("I could not find any text data in this file"), run.Err.constData());
        QCOMPARE(QFileInfo(out).size(), 0);
    }
};

// This creates a main that runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestPdfConversion)
#include "TestPdfConversion.moc"
