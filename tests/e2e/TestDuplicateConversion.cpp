// Quorble - the real program converting overlapping downloads: repeated transactions across files.
#include "E2ESupport.h"

#include <QFile>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

struct TOfxRow
{
    const char* Id;
    const char* Date;
    const char* Amount;
    const char* Name;
};

// A bank statement download of the fictional Lakeside Credit Union.
QByteArray Ofx(const QList<TOfxRow>& rows, const char* account = "55501234")
{
    QByteArray text = "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\n\n<OFX>\n<BANKMSGSRSV1><STMTTRNRS><STMTRS>"
                      "<CURDEF>USD<BANKACCTFROM><BANKID>021000021<ACCTID>";
    text += account;
    text += "<ACCTTYPE>CHECKING</BANKACCTFROM>\n<BANKTRANLIST>\n";
    for (const TOfxRow& row : rows) {
        text += "<STMTTRN><TRNTYPE>OTHER<DTPOSTED>";
        text += row.Date;
        text += "<TRNAMT>";
        text += row.Amount;
        text += "<FITID>";
        text += row.Id;
        text += "<NAME>";
        text += row.Name;
        text += "</STMTTRN>\n";
    }
    text += "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";
    return text;
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

int Records(const QString& qifPath)
{
    QFile file(qifPath);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // A transaction record has a date line; an account header has none that starts with a digit.
    int count = 0;
    bool dated = false;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.size() > 1 && line[0] == 'D' && line[1] >= '0' && line[1] <= '9')
            dated = true;
        if (line == "^") {
            count += dated ? 1 : 0;
            dated = false;
        }
    }
    return count;
}

} // namespace

class TestDuplicateConversion : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Two downloads of one account that overlap by two transactions: those two are written once.
    void overlappingDownloadsLeaveOutRepeatedIds()
    {
        TProgramSandbox box;
        Write(box.Path(u"march.ofx"_s), Ofx({{"T1", "20240301", "-4.50", "HARBOR COFFEE"},
                                             {"T2", "20240305", "-62.10", "GREENLEAF MARKET"},
                                             {"T3", "20240310", "1500.00", "PAYROLL NORTHWIND"}}));
        Write(box.Path(u"april.ofx"_s), Ofx({{"T2", "20240305", "-62.10", "GREENLEAF MARKET"},
                                             {"T3", "20240310", "1500.00", "PAYROLL NORTHWIND"},
                                             {"T4", "20240402", "-30.00", "CITY WATER"}}));
        const QString out = box.Path(u"out.qif"_s);
        const TRunResult run = box.Run({box.Path(u"march.ofx"_s), box.Path(u"april.ofx"_s), out});
        QCOMPARE(run.ExitCode, 0);
        QVERIFY2(run.Err.contains("2 duplicate transactions left out"), run.Err.constData());
        QVERIFY(!run.Err.contains("possible"));
        QCOMPARE(Records(out), 4);

        // The same file twice: every transaction once.
        const TRunResult twice = box.Run({box.Path(u"march.ofx"_s), box.Path(u"march.ofx"_s), out});
        QCOMPARE(twice.ExitCode, 0);
        QVERIFY(twice.Err.contains("3 duplicate transactions left out"));
        QCOMPARE(Records(out), 3);

        // Another account with the same ids is another account.
        Write(box.Path(u"savings.ofx"_s), Ofx({{"T1", "20240301", "-4.50", "HARBOR COFFEE"}}, "55509999"));
        const TRunResult other = box.Run({box.Path(u"march.ofx"_s), box.Path(u"savings.ofx"_s), out});
        QCOMPARE(other.ExitCode, 0);
        QVERIFY(!other.Err.contains("duplicate"));
        QCOMPARE(Records(out), 4);
    }

    // Rows of one file never repeat each other; a row like one of another file is kept and counted.
    void lookalikeRowsAreKeptAndCounted()
    {
        TProgramSandbox box;
        const QByteArray coffees = "!Type:Bank\nD03/01/2024\nT-4.50\nPHARBOR COFFEE\n^\n"
                                   "D03/01/2024\nT-4.50\nPHARBOR COFFEE\n^\n";
        Write(box.Path(u"one.qif"_s), coffees);
        const QString out = box.Path(u"out.qif"_s);
        const TRunResult single = box.Run({box.Path(u"one.qif"_s), out});
        QCOMPARE(single.ExitCode, 0);
        QVERIFY(!single.Err.contains("duplicate"));
        QCOMPARE(Records(out), 2);

        // A second file with one of those coffees and a bakery: one possible duplicate, all three kept.
        Write(box.Path(u"two.qif"_s), "!Type:Bank\nD03/01/2024\nT-4.50\nPHARBOR COFFEE\n^\n"
                                      "D03/02/2024\nT-7.25\nPRIVERSIDE BAKERY\n^\n");
        const TRunResult both = box.Run({box.Path(u"one.qif"_s), box.Path(u"two.qif"_s), out});
        QCOMPARE(both.ExitCode, 0);
        QVERIFY2(both.Err.contains("1 possible duplicate transaction kept"), both.Err.constData());
        QCOMPARE(Records(out), 4);
    }
};

QTEST_GUILESS_MAIN(TestDuplicateConversion)
#include "TestDuplicateConversion.moc"
