// Quorble - quiet conversions take their options from the settings files, read as the window reads them.
#include "E2ESupport.h"
#include "TestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Joins the examples folder, fixed when the test is built, to the name with a slash, by joining
// string literals at compile time.
QString Example(const QString& name)
{
    return QStringLiteral(QUORBLE_EXAMPLES_DIR "/") + name;
}

// A register whose payees need more than one code page.
QByteArray ManyScriptsQif()
{
    // A bank register with a single record, with CRLF line ends and ending in "^". Its payee line
    // is what each row of encodings_data compares against once it has been written in that row's
    // code page.
    return QByteArray("\xEF\xBB\xBF!Type:Bank\r\n"
                      "D03/05/2018\r\nT-12.50\r\nPCaf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xE2\x82\xAC\r\n^\r\n");
}

} // namespace

// Each slot writes settings into its own TProgramSandbox, runs the program once with input and
// output paths, and then checks the exit code, the output bytes, the settings files or standard
// error.
class TestSettingsConversion : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Garbage, unknown names and out-of-range numbers give the defaults, and reading never rewrites the file.
    void damagedSettingsGiveDefaults()
    {
        TProgramSandbox box;
        // Covers an unknown target, decimals too large and negative, a flag that is no number, an
        // unknown code page, a separator too big for an int, a line with an empty key and a line
        // with no "=". The payee rule in the second argument is present while payeemapping is not
        // set.
        box.WriteSettings({u"FileTarget=No Such Program"_s, u"qifoutputdecimals=99"_s, u"qifoutputsharedecimals=-3"_s,
                           u"MarkAllCleared=banana"_s, u"qifoutputencoding=Klingon"_s,
                           u"qifoutputdecimalseparator=99999999999999999999"_s, u"installed=46000"_s, u"=no key"_s,
                           u"just words"_s},
                          u"[main_payeemapping]\n0=ORCHARD*=Never used without a count\n"_s);
        // A machine id is already in place, and the settings already hold installed=, so the run
        // meets the state that firstRunCreatesMarkers shows a first run leaving.
        TestSupport::WriteBytes(box.Path(u"config/Varnholt/varnholt.ini"_s),
                                "[main]\ncin=0123456789ABCDEF0123456789ABCDEF\n");
        // The snapshot is taken after writing and before the run, and is compared byte for byte at
        // the end.
        const QByteArray before = TestSupport::ReadBytes(box.SettingsFile());
        const QString out = box.Path(u"out.qif"_s);
        const TRunResult run = box.Run({Example(u"checking.ofx"_s), out});
        QCOMPARE(run.ExitCode, 0);
        // This must equal the default-settings result, so every damaged value has fallen back to
        // its default.
        QCOMPARE(TestSupport::ReadBytes(out), TestSupport::ReadBytes(Example(u"checking.expected.qif"_s)));
        QCOMPARE(TestSupport::ReadBytes(box.SettingsFile()), before);
    }

    // The first quiet run creates the installation marker and the machine id, nothing else.
    void firstRunCreatesMarkers()
    {
        TProgramSandbox box;
        // WriteSettings is not called, so whatever the settings file holds afterwards was written
        // by this run.
        const TRunResult run = box.Run({Example(u"checking.ofx"_s), box.Path(u"out.qif"_s)});
        QCOMPARE(run.ExitCode, 0);
        const QByteArray product = TestSupport::ReadBytes(box.SettingsFile());
        // The run writes its markers but none of the conversion options.
        QVERIFY(product.contains("installed="));
        QVERIFY(!product.contains("FileTarget"));
        const QByteArray maker = TestSupport::ReadBytes(box.Path(u"config/Varnholt/varnholt.ini"_s));
        // The id must be exactly 32 uppercase hexadecimal digits, ending at a word boundary.
        QVERIFY(QRegularExpression(u"cin=[0-9A-F]{32}\\b"_s).match(QString::fromLatin1(maker)).hasMatch());
    }

    void optionsAndRules()
    {
        TProgramSandbox box;
        box.WriteSettings({u"FileTarget=Reckon"_s, u"qifoutputdecimals=3"_s, u"qifoutputdecimalseparator=1"_s,
                           u"MarkAllCleared=0"_s, u"payeemapping=1"_s, u"payeecategorymapping=1"_s},
                          u"[main_payeemapping]\n0=*orchard*=Orchard Schools\n"
                          "[main_payeecategorymapping]\n0=*BOOKS*=Books\n"_s);
        const QString out = box.Path(u"out.qif"_s);
        const TRunResult run = box.Run({Example(u"checking.ofx"_s), out});
        QCOMPARE(run.ExitCode, 0);
        const QByteArray text = TestSupport::ReadBytes(out);
        // The first record must show the amount with three decimals and a comma: 2150 becomes
        // "2150,000".
        QVERIFY(text.startsWith("!Type:Bank\r\nD01/03/2024\r\nT2150,000\r\n"));
        QVERIFY(text.contains("POrchard Schools\r\n"));
        QVERIFY(text.contains("LBooks\r\n"));
        // MarkAllCleared=0, so no record may carry the cleared mark.
        QVERIFY(!text.contains("C*"));
    }

    // Characters the code page lacks are written as "?" and counted on standard error.
    void encodings_data()
    {
        // Each row gives the settings lines, the payee line expected in the output and how many
        // characters were replaced. The YNAB row expects the payee bytes unchanged even though
        // Hebrew is set.
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QByteArray>("payeeLine");
        QTest::addColumn<int>("replaced");
        QTest::newRow("Western") << QStringList{} << QByteArray("PCaf\xE9 ?? \x80") << 2;
        QTest::newRow("Hebrew") << QStringList{u"qifoutputencoding=Hebrew"_s} << QByteArray("PCaf? ?? \x80") << 3;
        QTest::newRow("Japanese") << QStringList{u"qifoutputencoding=Japanese"_s}
                                  << QByteArray("PCaf? \x93\xFA\x96\x7B ?") << 2;
        QTest::newRow("YNAB") << QStringList{u"FileTarget=YNAB"_s, u"qifoutputencoding=Hebrew"_s}
                              << QByteArray("PCaf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xE2\x82\xAC") << 0;
    }
    void encodings()
    {
        QFETCH(QStringList, settings);
        QFETCH(QByteArray, payeeLine);
        QFETCH(int, replaced);
        TProgramSandbox box;
        box.WriteSettings(settings);
        QVERIFY(TestSupport::WriteBytes(box.Path(u"in.qif"_s), ManyScriptsQif()));
        const QString out = box.Path(u"out.qif"_s);
        const TRunResult run = box.Run({box.Path(u"in.qif"_s), out});
        QCOMPARE(run.ExitCode, 0);
        const QByteArray text = TestSupport::ReadBytes(out);
        QVERIFY2(text.contains(QByteArray(payeeLine + "\r\n")), text.constData());
        // The output begins with the same three bytes as ManyScriptsQif only when nothing was
        // replaced, which is the YNAB row.
        QCOMPARE(text.startsWith("\xEF\xBB\xBF"), replaced == 0);
        // The replacement count only has to appear somewhere in standard error; a run with no
        // replacements must print nothing there.
        if (replaced > 0)
            QVERIFY2(run.Err.contains(QByteArray::number(replaced)), run.Err.constData());
        else
            QVERIFY(run.Err.isEmpty());
    }
};

// Builds a main that runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestSettingsConversion)
#include "TestSettingsConversion.moc"
