// Quorble - tests of the load pipeline's cancel and of what it keeps for the window.
#include "app/Conversion.h"

#include "TestSupport.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds a QIF bank register with count transactions, all dated the same and paid to payee, with
// amounts -1.00, -2.00 and so on. Lines end in CRLF and each record ends in "^".
QByteArray Register(int count, const QByteArray& payee)
{
    QByteArray text = "!Type:Bank\r\n";
    for (int i = 0; i < count; ++i)
        text += "D01/02/2024\r\nT-" + QByteArray::number(i + 1) + ".00\r\nP" + payee + "\r\n^\r\n";
    return text;
}

} // namespace

// Qt Test cases for TConversion's cancel handling and for which file extensions a statement load
// accepts.
class TestConversion : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Resets the shared core state after each test function so one conversion's accounts do not
    // reach the next.
    void cleanup() { TestSupport::ResetCoreState(); }

    // A cancelled file leaves nothing behind; the files loaded before it stay, and the next load works.
    void cancelDropsTheFile()
    {
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("first.qif"));
        const QString big = dir.filePath(QStringLiteral("big.qif"));
        QVERIFY(TestSupport::WriteBytes(first, Register(3, "Shop")));
        QVERIFY(TestSupport::WriteBytes(big, Register(500, "Fuel")));

        TConversion conversion;
        int calls = 0;
        bool cancel = false;
        // The sink returns false to cancel. While cancel is false it always continues, and once
        // cancel is set it continues only for the first 99 calls, so the 100th call stops the
        // load. This relies on the 500-record file calling the sink at least 100 times.
        conversion.SetProgressSink([&](int) {
            ++calls;
            return !cancel || calls < 100;
        });
        conversion.LoadStatementFile(first);
        QVERIFY(!conversion.Cancelled());
        QCOMPARE(conversion.Transactions().size(), size_t(3));
        QCOMPARE(conversion.SourceLines().first(), QStringLiteral("!Type:Bank"));

        cancel = true;
        calls = 0;
        // The cancelled load must leave the three earlier transactions, the load list and the
        // single account as they were, and the last row must still be 3.
        conversion.LoadStatementFile(big);
        QVERIFY(conversion.Cancelled());
        QCOMPARE(conversion.Transactions().size(), size_t(3));
        QCOMPARE(conversion.LoadList(), QStringList{first});
        QCOMPARE(conversion.Accounts.MappedAccounts().size(), size_t(1));
        QCOMPARE(conversion.Transactions().back()->GetRow(), 3);

        cancel = false;
        // With cancel cleared, the same file loads fully: 503 transactions, with row numbers
        // continuing from the earlier file up to 503.
        conversion.LoadStatementFile(big);
        QVERIFY(!conversion.Cancelled());
        QCOMPARE(conversion.Transactions().size(), size_t(503));
        QCOMPARE(conversion.Transactions().back()->GetRow(), 503);
    }

    // The load takes every extension the text readers take (the open dialog offers them all), by the same
    // table; a name no reader takes loads nothing and is still listed as loaded.
    void loadTakesEveryReaderExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("count");
        const QByteArray ofx = "OFXHEADER:100\r\n<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><CURDEF>USD<BANKACCTFROM>"
                               "<ACCTID>12345</BANKACCTFROM><BANKTRANLIST><STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240105"
                               "<TRNAMT>-7.50<FITID>1<NAME>Bakery</STMTTRN></BANKTRANLIST></STMTRS></STMTTRNRS>"
                               "</BANKMSGSRSV1></OFX>\r\n";
        // OFX text loads under .ofx, .OFC, .aso and .qbo, with the extension matched in any case.
        // .qbx, a missing extension and .csv load no transactions.
        QTest::newRow("ofx") << QStringLiteral("a.ofx") << ofx << 1;
        QTest::newRow("OFC") << QStringLiteral("a.OFC") << ofx << 1;
        QTest::newRow("aso") << QStringLiteral("a.aso") << ofx << 1;
        QTest::newRow("qbo") << QStringLiteral("a.qbo") << ofx << 1;
        QTest::newRow("qif") << QStringLiteral("a.qif") << Register(2, "Shop") << 2;
        QTest::newRow("qmtf") << QStringLiteral("a.qmtf") << Register(2, "Shop") << 2;
        QTest::newRow("qbx") << QStringLiteral("a.qbx") << ofx << 0;
        QTest::newRow("no extension") << QStringLiteral("statement") << ofx << 0;
        QTest::newRow("csv") << QStringLiteral("a.csv") << Register(2, "Shop") << 0;
    }
    void loadTakesEveryReaderExtension()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, count);
        QTemporaryDir dir;
        const QString file = dir.filePath(name);
        QVERIFY(TestSupport::WriteBytes(file, bytes));
        TConversion conversion;
        conversion.LoadStatementFile(file);
        QCOMPARE(int(conversion.Transactions().size()), count);
        // The file appears in the load list even when no reader took it.
        QCOMPARE(conversion.LoadList(), QStringList{file});
    }
};

// Supplies a main without a GUI application that runs every private slot as a test.
QTEST_GUILESS_MAIN(TestConversion)
#include "TestConversion.moc"
