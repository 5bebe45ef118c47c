// Quorble - whole PDF files through the statement reader and both engines: one file read after another.
#include "model/ParsedAccount.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/engines/PdfEngines.h"
#include "recognition/Amounts.h"
#include "recognition/DateHelper.h"

#include "PdfFixture.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using PdfFixture::TFixturePage;

namespace {

// A card statement whose rows are printed as one text each: the walk splits them, and the dates written with
// "/" and the amounts with a decimal point switch dots off as date separators, which stays so after the file.
QByteArray CardStatement()
{
    TFixturePage page;
    page.Texts.push_back({40, 750, 14, u"FICTIONAL VISA PLATINUM"_s});
    page.Texts.push_back({40, 700, 9, u"03/02/2018 BOOKSHOP 10.00"_s});
    page.Texts.push_back({40, 684, 9, u"03/03/2018 CAFE 4.50"_s});
    page.Texts.push_back({40, 600, 9, u"Thank you"_s});
    return PdfFixture::Make({page});
}

// A German statement: dates written with dots, amounts with a decimal comma.
QByteArray DottedStatement()
{
    TFixturePage page;
    page.Texts.push_back({40, 750, 14, u"Kontoauszug"_s});
    page.Texts.push_back({40, 720, 9, u"Datum"_s});
    page.Texts.push_back({110, 720, 9, u"Buchungstext"_s});
    page.Texts.push_back({480, 720, 9, u"Betrag"_s});
    page.Texts.push_back({40, 700, 9, u"04.03.2018"_s});
    page.Texts.push_back({110, 700, 9, u"GELDAUTOMAT"_s});
    page.Texts.push_back({480, 700, 9, u"-280,00"_s});
    page.Texts.push_back({40, 684, 9, u"15.03.2018"_s});
    page.Texts.push_back({110, 684, 9, u"GEHALT"_s});
    page.Texts.push_back({480, 684, 9, u"2.100,00"_s});
    return PdfFixture::Make({page});
}

QStringList Read(int engine, const QString& path)
{
    TPDFStatementParser parser(engine);
    TTransactionRefs found;
    int stages = 0;
    parser.Parse(path, found,
                 [&stages](int stage, const QString& text) { stages += stage == 1 && text == u"extract"_s; });
    QStringList described;
    for (const TParsedTransaction* t : found)
        described << DateValue::ToQDate(t->GetDate()).toString(Qt::ISODate) + u' ' +
                         QString::number(t->GetAmount(), 'f', 2) + u' ' + t->GetRawMemo();
    return stages == 1 ? described : QStringList{u"no extract stage"_s};
}

} // namespace

class TestPDFStatementParse : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        RegisterPdfEngines();
        QVERIFY(FDir.isValid());
        QVERIFY(TestSupport::WriteBytes(FDir.filePath(u"card.pdf"_s), CardStatement()));
        QVERIFY(TestSupport::WriteBytes(FDir.filePath(u"dotted.pdf"_s), DottedStatement()));
    }
    void init()
    {
        TDateHelper::SetTodayForTests(QDate(2018, 6, 15));
        TDateHelper::ResetForTests();
        TDateHelper::SetPreferredDateFormat(u"D/M/Y"_s);
        SetDefaultYear(2018);
        SetSystemDecimalSeparatorForTests(u'.');
    }
    void cleanup() { ParsedAccounts().Clear(); }
    void cleanupTestCase()
    {
        TDateHelper::SetTodayForTests(QDate());
        TDateHelper::ResetForTests();
        SetSystemDecimalSeparatorForTests(QChar());
    }

    void engines_data()
    {
        QTest::addColumn<int>("engine");
        QTest::newRow("MuPDF") << int(TPDFStatementParser::MuPDFLibrary);
        QTest::newRow("Poppler") << int(TPDFStatementParser::PopplerLibrary);
    }

    // A file reads the same after another file as alone: what the card switched (dots as date separators, its
    // bank and statement type) does not carry over.
    void fileAfterFile_data() { engines_data(); }
    void fileAfterFile()
    {
        QFETCH(int, engine);
        const QStringList alone = Read(engine, FDir.filePath(u"dotted.pdf"_s));
        QCOMPARE(alone, (QStringList{u"2018-03-04 -280.00 GELDAUTOMAT"_s, u"2018-03-15 2100.00 GEHALT"_s}));
        ParsedAccounts().Clear();
        QCOMPARE(Read(engine, FDir.filePath(u"card.pdf"_s)),
                 (QStringList{u"2018-02-03 -10.00 BOOKSHOP"_s, u"2018-03-03 -4.50 CAFE"_s}));
        QVERIFY(!TDateHelper::IsDotConsideredAsSeparator());
        QCOMPARE(Read(engine, FDir.filePath(u"dotted.pdf"_s)), alone);
    }

    // Transactions land in the one "Default" account; a file without them leaves no account behind.
    void defaultAccount_data() { engines_data(); }
    void defaultAccount()
    {
        QFETCH(int, engine);
        TFixturePage letter;
        letter.Texts.push_back({40, 700, 10, u"Dear customer, thank you for your letter."_s});
        const QString path = FDir.filePath(u"letter.pdf"_s);
        QVERIFY(TestSupport::WriteBytes(path, PdfFixture::Make({letter})));
        QVERIFY(Read(engine, path).isEmpty());
        QCOMPARE(ParsedAccounts().Count(), 0);
        QCOMPARE(Read(engine, FDir.filePath(u"card.pdf"_s)).size(), 2);
        QCOMPARE(ParsedAccounts().Count(), 1);
        QCOMPARE(ParsedAccounts().Item(0)->AccountLabel(), u"Default"_s);
        QCOMPARE(ParsedAccounts().Item(0)->TransactionCount(), 2);
    }

private:
    QTemporaryDir FDir;
};

QTEST_GUILESS_MAIN(TestPDFStatementParse)
#include "TestPDFStatementParse.moc"
