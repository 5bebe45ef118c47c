// Quorble - tests of the choice of reader by file name.
#include "readers/TextStatement.h"

#include "pdf/PdfEngine.h"
#include "readers/ConvertError.h"

#include "ReaderTestSupport.h"
#include "TestSupport.h"

#include <QTest>

#include <stdexcept>

using namespace ReaderTestSupport;

// Checks that a statement's file name alone picks the reader or the kind, and that conversion
// errors share one base type; each _data slot fills the rows of the slot with the same name.
class TestTextStatement : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after every test function and every data row, so whatever core state a reading changed
    // is reset before the next row starts.
    void cleanup() { TestSupport::ResetCoreState(); }

    // Each row pairs a file name with the reader expected to take it: OFX, QIF, or none when no
    // text reader applies, as for csv, txt and qbx.
    void dispatch_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("reader");
        QTest::newRow("qbo") << "statement.qbo"
                             << "OFX";
        QTest::newRow("upper case") << "STATEMENT.OFX"
                                    << "OFX";
        QTest::newRow("qfx") << "card.qfx"
                             << "OFX";
        QTest::newRow("ofc") << "x.ofc"
                             << "OFX";
        QTest::newRow("aso") << "x.aso"
                             << "OFX";
        QTest::newRow("no extension") << "statement"
                                      << "none";
        // Only a whole extension counts: fx and BO are endings of qfx and qbo, yet they pick
        // nothing.
        QTest::newRow("tail of an extension") << "x.fx"
                                              << "none";
        QTest::newRow("another tail") << "x.BO"
                                      << "none";
        // The dot belongs to the folder in.qif, so the file itself has no extension and no reader
        // is chosen.
        QTest::newRow("dot in a folder") << "/tmp/in.qif/statement"
                                         << "none";
        QTest::newRow("qif") << "x.qif"
                             << "QIF";
        QTest::newRow("qmtf") << "C:\\data\\x.QMTF"
                              << "QIF";
        QTest::newRow("csv") << "x.csv"
                             << "none";
        QTest::newRow("txt") << "x.txt"
                             << "none";
        QTest::newRow("qbx") << "x.qbx"
                             << "none";
    }
    void dispatch()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, reader);
        // The QIF reader sees a deposit of 5, the OFX reader one of 7.
        const QStringList lines = {QStringLiteral("T5"), QStringLiteral("^"),
                                   QStringLiteral("<OFX><STMTRS><STMTTRN><TRNAMT>7</STMTTRN>")};
        // The same three lines are read under each row's file name, so only the chosen reader
        // decides which part of them becomes a transaction.
        const TRead read = ReadLines(lines, fileName);
        QString seen = QStringLiteral("none");
        // Exactly one transaction names the reader by its amount, 7 for the OFX part and anything
        // else for QIF; zero or several transactions count as none.
        if (read.transactions.size() == 1)
            seen = read.transactions[0]->GetAmount() == 7 ? QStringLiteral("OFX") : QStringLiteral("QIF");
        QCOMPARE(seen, reader);
        // The reading's result must equal the number of transactions it produced, whichever
        // reader, if any, ran.
        QCOMPARE(read.result, int(read.transactions.size()));
    }

    // One table answers the load and the text dispatch.
    void kinds_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("kind");
        QTest::newRow("pdf") << "statement.pdf" << int(TStatementKind::Pdf);
        QTest::newRow("PDF in a folder") << "/home/me/Downloads/March.PDF" << int(TStatementKind::Pdf);
        QTest::newRow("ofx") << "x.ofx" << int(TStatementKind::Ofx);
        QTest::newRow("Qfx") << "x.Qfx" << int(TStatementKind::Ofx);
        QTest::newRow("ofc") << "x.ofc" << int(TStatementKind::Ofx);
        QTest::newRow("qbo") << "x.qbo" << int(TStatementKind::Ofx);
        QTest::newRow("aso") << "x.aso" << int(TStatementKind::Ofx);
        QTest::newRow("qif") << "x.qif" << int(TStatementKind::Qif);
        QTest::newRow("qmtf on Windows") << "C:\\data\\x.QMTF" << int(TStatementKind::Qif);
        // Only the text after the last dot counts, so the 2024 between the dots is ignored and
        // x.2024.qif is QIF.
        QTest::newRow("two dots") << "x.2024.qif" << int(TStatementKind::Qif);
        QTest::newRow("qbx") << "x.qbx" << int(TStatementKind::None);
        QTest::newRow("tail of an extension") << "x.fx" << int(TStatementKind::None);
        QTest::newRow("longer than an extension") << "x.qifx" << int(TStatementKind::None);
        QTest::newRow("dot at the end") << "x." << int(TStatementKind::None);
        QTest::newRow("no extension") << "statement" << int(TStatementKind::None);
        QTest::newRow("dot in a folder") << "/tmp/in.pdf/statement" << int(TStatementKind::None);
        QTest::newRow("empty") << "" << int(TStatementKind::None);
    }
    void kinds()
    {
        QFETCH(QString, fileName);
        QFETCH(int, kind);
        QCOMPARE(int(StatementKindOf(fileName)), kind);
    }

    // Readers and PDF engines raise one family, caught by its base; the message comes back as it was given,
    // whatever the locale's 8-bit encoding.
    void errorsAreOneFamily()
    {
        // Characters outside Latin-1, such as the euro sign and Cyrillic letters, make the
        // comparison fail if the message passes through an 8-bit encoding.
        const QString text = QStringLiteral("Kontoauszug \u00DCbersicht \u20AC 5 \u2014 \u0444\u0430\u0439\u043B");
        try {
            // Caught through EConvertError, so this passes only while EPdfError derives from it;
            // otherwise the exception leaves the test function and fails it.
            throw EPdfError(text, true);
        } catch (const EConvertError& e) {
            QCOMPARE(e.Message(), text);
        }
        try {
            throw EQIFError(text);
        } catch (const EConvertError& e) {
            QCOMPARE(e.Message(), text);
        }
        // A reader's error raised by a callback comes out as the reader's error, message and all.
        TTextStatementRequest request;
        request.FileName = QStringLiteral("x.qif");
        // The lines T5 and ^ make one QIF transaction, so the callback is reached and throws; the
        // call must let EConvertError through as it is.
        request.ViewCallback = [&text](TParsedTransaction*) { throw EConvertError(text); };
        QVERIFY_THROWS_EXCEPTION(EConvertError,
                                 ParseTextStatement({QStringLiteral("T5"), QStringLiteral("^")}, request));
        // A standard exception from the callback comes back as EQIFError carrying what() as its
        // message, since the file name picks the QIF reader.
        request.ViewCallback = [](TParsedTransaction*) { throw std::length_error("too long"); };
        try {
            (void)ParseTextStatement({QStringLiteral("T5"), QStringLiteral("^")}, request);
            // Reached only when nothing is thrown; an exception other than EQIFError leaves the
            // try and fails the test.
            QFAIL("no error");
        } catch (const EQIFError& e) {
            QCOMPARE(e.Message(), QStringLiteral("too long"));
        }
    }
};

// Builds main around a QCoreApplication, with no GUI, and runs the private slots of this class.
QTEST_GUILESS_MAIN(TestTextStatement)
#include "TestTextStatement.moc"
