// Quorble - tests of the choice of reader by file name.
#include "readers/TextStatement.h"

#include "ReaderTestSupport.h"
#include "TestSupport.h"

#include <QTest>

using namespace ReaderTestSupport;

class TestTextStatement : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { TestSupport::ResetCoreState(); }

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
                                      << "OFX";
        QTest::newRow("tail of an extension") << "x.fx"
                                              << "OFX";
        QTest::newRow("another tail") << "x.BO"
                                      << "OFX";
        QTest::newRow("dot in a folder") << "/tmp/in.qif/statement"
                                         << "OFX";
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
        const TRead read = ReadLines(lines, fileName);
        QString seen = QStringLiteral("none");
        if (read.transactions.size() == 1)
            seen = read.transactions[0]->GetAmount() == 7 ? QStringLiteral("OFX") : QStringLiteral("QIF");
        QCOMPARE(seen, reader);
        QCOMPARE(read.result, int(read.transactions.size()));
    }
};

QTEST_GUILESS_MAIN(TestTextStatement)
#include "TestTextStatement.moc"
