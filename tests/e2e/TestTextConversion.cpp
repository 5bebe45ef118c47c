// Quorble - the real program converting OFX-family and QIF files without a window, byte for byte.
#include "E2ESupport.h"
#include "TestSupport.h"

#include "output/QIFParser.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

QString Example(const QString& name)
{
    return QStringLiteral(QUORBLE_EXAMPLES_DIR "/") + name;
}

// Reader fixtures live under readers/ in the test data folder; their expected outputs are in
// readers/expected.
QString Fixture(const QString& name)
{
    return TestSupport::DataPath(u"readers/"_s + name);
}

} // namespace

// Each slot runs the real program in a fresh sandbox on OFX-family or QIF input. It then checks
// whether it crashed, its exit code, and either the exact output bytes or selected lines of the
// output.
class TestTextConversion : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each example with the default settings gives the QIF file kept beside it.
    void examples_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("checking download") << Example(u"checking.ofx"_s) << Example(u"checking.expected.qif"_s);
        QTest::newRow("card statement") << Example(u"card.qfx"_s) << Example(u"card.expected.qif"_s);
        QTest::newRow("register with splits") << Example(u"household.qif"_s) << Example(u"household.expected.qif"_s);
        // The XML download is held to the expected file named for the SGML fixture, so both forms
        // must convert to the same bytes.
        QTest::newRow("XML download") << Fixture(u"BankXml.ofx"_s) << Fixture(u"expected/BankSgml-0.qif"_s);
        // 15/01/2024 proves the file day-first, so the dates read before it are read again.
        QTest::newRow("day-first register") << Fixture(u"DayFirst.qif"_s) << Fixture(u"expected/DayFirst-0.qif"_s);
    }
    // No settings are written, so each row checks the default conversion.
    void examples()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        TProgramSandbox box;
        const QString out = box.Path(u"out.qif"_s);
        const TRunResult run = box.Run({input, out});
        // The crash check comes before the exit code, so a crash is reported as a crash and not as
        // a wrong code.
        QVERIFY(!run.Crashed);
        QCOMPARE(run.ExitCode, 0);
        QCOMPARE(TestSupport::ReadBytes(out), TestSupport::ReadBytes(expected));
    }

    // Every reader fixture converted for the target its expected file names, with that target stored in the
    // settings as the window stores it.
    void targetsFromSettings_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("targetName");
        QTest::addColumn<QString>("expected");
        QStringList targets;
        TQIFParser::FillQIFTargets(targets);
        const QDir expectedDir(Fixture(u"expected"_s));
        // Splits an expected file name "<stem>-<n>.qif". For example, "DayFirst-0.qif" gives the
        // stem DayFirst and target 0.
        const QRegularExpression name(u"^(.+)-(\\d+)\\.qif$"_s);
        for (const QString& file : expectedDir.entryList({u"*.qif"_s}, QDir::Files, QDir::Name)) {
            const auto match = name.match(file);
            // Takes input files of any extension that share the stem. A name that does not fit the
            // pattern, or a stem matching zero or several inputs, is skipped.
            const QStringList inputs = QDir(Fixture(QString())).entryList({match.captured(1) + u".*"_s}, QDir::Files);
            if (!match.hasMatch() || inputs.size() != 1)
                continue;
            // The number indexes the list from FillQIFTargets. targets.value gives an empty name
            // when the index is out of range.
            const int target = match.captured(2).toInt();
            QTest::newRow(qPrintable(file))
                << Fixture(inputs.first()) << targets.value(target) << expectedDir.filePath(file);
        }
    }
    void targetsFromSettings()
    {
        QFETCH(QString, input);
        QFETCH(QString, targetName);
        QFETCH(QString, expected);
        TProgramSandbox box;
        // installed= is written too, so the program finds its marker already there, as it would in
        // a settings file written by the window.
        box.WriteSettings({u"FileTarget="_s + targetName, u"installed=46000"_s});
        const QString out = box.Path(u"out.qif"_s);
        const TRunResult run = box.Run({input, out});
        QVERIFY(!run.Crashed);
        QCOMPARE(run.ExitCode, 0);
        QCOMPARE(TestSupport::ReadBytes(out), TestSupport::ReadBytes(expected));
    }

    // Files as other programs write them: text that is no QIF gives no transactions; dates the file does not
    // give are today's, counted in a warning, never the empty date.
    void filesOfOtherPrograms_data()
    {
        // Exit code 2 goes with no transactions. records counts date lines, and todays counts the
        // records that were given today's date.
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("todays");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("no QIF at all") << Fixture(u"NotQif.qif"_s) << 2 << 0 << 0
                                       << QByteArray("No transactions were found in this file");
        QTest::newRow("QIF record without date line")
            << Fixture(u"NoDateLine.qif"_s) << 0 << 2 << 1
            << QByteArray("NoDateLine.qif: 1 transaction(s) without a readable date were given today's date");
        QTest::newRow("OFX dates that do not read")
            << Fixture(u"UnreadableDates.ofx"_s) << 0 << 5 << 3
            << QByteArray("UnreadableDates.ofx: 3 transaction(s) without a readable date were given today's date");
    }
    void filesOfOtherPrograms()
    {
        QFETCH(QString, input);
        QFETCH(int, exitCode);
        QFETCH(int, records);
        QFETCH(int, todays);
        QFETCH(QByteArray, message);
        TProgramSandbox box;
        const QString out = box.Path(u"out.qif"_s);
        // Read before the run; a run that crosses midnight would not match todayLine.
        const QDate today = QDate::currentDate();
        const TRunResult run = box.Run({input, out});
        QVERIFY(!run.Crashed);
        QCOMPARE(run.ExitCode, exitCode);
        QVERIFY2(run.Err.contains(message), run.Err.constData());
        // Uses the default output date form, month/day'year. For example, 5 March 2024 gives
        // "D03/05'2024\r". The "\r" stays because the lines are split only on "\n".
        const QByteArray todayLine =
            QString::asprintf("D%02d/%02d'%04d\r", today.month(), today.day(), today.year()).toLatin1();
        int seen = 0;
        int seenToday = 0;
        for (const QByteArray& line : TestSupport::ReadBytes(out).split('\n')) {
            // No record may carry this date, which is the one the comment above calls the empty
            // date.
            QVERIFY2(!line.startsWith("D12/30'1899"), line.constData());
            seen += line.startsWith('D') ? 1 : 0;
            seenToday += line == todayLine ? 1 : 0;
        }
        QCOMPARE(seen, records);
        QCOMPARE(seenToday, todays);
    }

    // Several statements in one run: one file, one account group each, in load order.
    void severalFiles()
    {
        TProgramSandbox box;
        const QString out = box.Path(u"out.qif"_s);
        // The last argument is the output; the files before it are loaded in this order.
        const TRunResult run =
            box.Run({Example(u"checking.ofx"_s), Example(u"card.qfx"_s), Example(u"household.qif"_s), out});
        QVERIFY(!run.Crashed);
        QCOMPARE(run.ExitCode, 0);
        const QList<QByteArray> lines = TestSupport::ReadBytes(out).split('\n');
        QStringList headers;
        int records = 0;
        for (const QByteArray& line : lines) {
            records += line.startsWith('D') ? 1 : 0;
            // "N" lines include check numbers inside records as well as account names, so only the
            // first three are taken as the account list.
            if (line.startsWith("!Type:") || line.startsWith("N"))
                headers << QString::fromLatin1(line.trimmed());
        }
        // The record counts of the three inputs, in load order.
        QCOMPARE(records, 8 + 5 + 5);
        QCOMPARE(lines.first(), QByteArray("!Option:AutoSwitch\r"));
        // The account list, then each group's header before its records.
        QCOMPARE(headers.mid(0, 3), QStringList({u"NChecking"_s, u"NCreditCard1"_s, u"NBank"_s}));
        QCOMPARE(headers.filter(u"!Type:"_s), QStringList({u"!Type:Bank"_s, u"!Type:CCard"_s, u"!Type:Bank"_s}));
    }

    // The day-month order starts from the locale's date format. The C and POSIX locales, and no locale at
    // all (cron jobs, containers), write dates month-first.
    void startOrderFromLocale_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QByteArray>("date");
        // The input date 04/01/2024 reads both ways. Month-first keeps April, and day-first gives
        // January.
        const QByteArray april = "D04/01'2024";
        const QByteArray january = "D01/04'2024";
        QTest::newRow("en_US") << QStringList{u"LANG=en_US.UTF-8"_s} << april;
        QTest::newRow("C") << QStringList{u"LANG=C"_s} << april;
        QTest::newRow("POSIX") << QStringList{u"LC_ALL=POSIX"_s} << april;
        QTest::newRow("no LANG") << QStringList() << april;
        QTest::newRow("C dates, German messages") << QStringList{u"LANG=de_DE.UTF-8"_s, u"LC_TIME=C"_s} << april;
        // LC_TIME decides the order in both of the last rows, whatever LANG says.
        QTest::newRow("German dates under C") << QStringList{u"LANG=C"_s, u"LC_TIME=de_DE.UTF-8"_s} << january;
    }
    void startOrderFromLocale()
    {
        QFETCH(QStringList, environment);
        QFETCH(QByteArray, date);
        TProgramSandbox box;
        // Removes every inherited locale variable, so only the row's own settings reach the
        // program.
        for (const char* name : {"LANG", "LC_ALL", "LC_TIME", "LC_MESSAGES", "LC_NUMERIC", "LANGUAGE"})
            box.Environment.remove(QString::fromLatin1(name));
        for (const QString& setting : environment)
            box.Environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
        const QString in = box.Path(u"one.qif"_s);
        QVERIFY(TestSupport::WriteBytes(in, "!Type:Bank\r\nD04/01/2024\r\nT-5\r\n^\r\n"));
        const QString out = box.Path(u"out.qif"_s);
        const TRunResult run = box.Run({in, out});
        QVERIFY(!run.Crashed);
        QCOMPARE(run.ExitCode, 0);
        QVERIFY2(TestSupport::ReadBytes(out).split('\n').contains(date + '\r'),
                 TestSupport::ReadBytes(out).constData());
    }

    // Damaged input ends in a file without transactions, never in a crash.
    void damagedInput_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        // The length is given explicitly because the bytes contain zeros, which would otherwise
        // end the array at the first one.
        QTest::newRow("binary as OFX") << QByteArray("\x00\xFF<OFX\x01<<>>\x80\x81", 12) << u"bad.ofx"_s;
        // The file stops in the middle of an amount, with no closing tags.
        QTest::newRow("cut OFX") << QByteArray("<OFX><STMTRS><STMTTRN><TRNAMT>-2") << u"cut.qfx"_s;
        QTest::newRow("binary as QIF") << QByteArray("\xFE\xFF\x00!\x00T\xD8\x00", 8) << u"bad.qif"_s;
    }
    void damagedInput()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        TProgramSandbox box;
        QVERIFY(TestSupport::WriteBytes(box.Path(name), bytes));
        const TRunResult run = box.Run({box.Path(name), box.Path(u"out.qif"_s)});
        QVERIFY(!run.Crashed);
        // Code 2 is the same code that "no QIF at all" gives: the run ended with no transactions.
        QCOMPARE(run.ExitCode, 2);
    }
};

// Builds a main that runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestTextConversion)
#include "TestTextConversion.moc"
