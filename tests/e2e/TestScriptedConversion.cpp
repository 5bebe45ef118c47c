// Quorble - the command line as scripts use it: settings for one run, the target list, wrong command lines,
// and conversions without a usable home folder.
#include "E2ESupport.h"
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTest>

#include <cstring>

#include <sys/inotify.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QString Example(const QString& name)
{
    return QStringLiteral(QUORBLE_EXAMPLES_DIR "/") + name;
}

// A register whose payee needs more than one code page.
QByteArray ManyScriptsQif()
{
    return QByteArray("\xEF\xBB\xBF!Type:Bank\r\n"
                      "D03/05/2018\r\nT-12.50\r\nPCaf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xE2\x82\xAC\r\n^\r\n");
}

// Every file below `folder`, with its bytes, so a run can be shown to have changed nothing.
QMap<QString, QByteArray> Snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path, QFileInfo(path).isDir() ? QByteArray("<dir>") : TestSupport::ReadBytes(path));
    }
    return files;
}

// Settings that differ from every --set below, and the markers a first run would add, so a run that
// writes anything changes the folder.
void WriteOtherSettings(const TProgramSandbox& box)
{
    box.WriteSettings(
        {u"FileTarget=Reckon"_s, u"qifoutputdecimals=1"_s, u"qifoutputencoding=Japanese"_s, u"installed=46000"_s});
    TestSupport::WriteBytes(box.Path(u"config/Varnholt/varnholt.ini"_s),
                            "[main]\ncin=0123456789ABCDEF0123456789ABCDEF\n");
}

// What another process did to files: read them, wrote them (Linux inotify). A file read through a memory
// map reports no access, so "read" is also an open for reading that was closed again.
class TFileWatch
{
public:
    static constexpr quint32 Read = IN_ACCESS | IN_CLOSE_NOWRITE;
    static constexpr quint32 Written = IN_MODIFY | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;

    TFileWatch() : FFd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~TFileWatch()
    {
        if (FFd >= 0)
            close(FFd);
    }
    TFileWatch(const TFileWatch&) = delete;
    TFileWatch& operator=(const TFileWatch&) = delete;

    bool Watch(const QString& path)
    {
        const int watch = FFd < 0 ? -1 : inotify_add_watch(FFd, QFile::encodeName(path).constData(), Read | Written);
        if (watch < 0)
            return false;
        FPaths.insert(watch, path);
        return true;
    }
    /// What happened to `path` so far.
    quint32 Events(const QString& path)
    {
        char buffer[4096];
        ssize_t length = 0;
        while ((length = read(FFd, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= length;) {
                inotify_event event;
                std::memcpy(&event, buffer + at, sizeof event);
                FEvents[FPaths.value(event.wd)] |= event.mask;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event.len);
            }
        }
        return FEvents.value(path);
    }

private:
    int FFd;
    QHash<int, QString> FPaths;
    QHash<QString, quint32> FEvents;
};

} // namespace

class TestScriptedConversion : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each --set wins over the settings file for this run, and the file is left as it was.
    void setOverridesForOneRun_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QByteArray>("contains");
        const QByteArray ofx = TestSupport::ReadBytes(Example(u"checking.ofx"_s));
        QTest::newRow("target") << QStringList{u"--set"_s, u"FileTarget=Quicken 2018+ Win"_s} << ofx
                                << QByteArray("!Type:Bank\r\nD03/01'2024\r\nT2150.0\r\n") << QByteArray();
        QTest::newRow("README example: target and date pattern")
            << QStringList{u"--set"_s, u"FileTarget=YNAB"_s, u"--set"_s, u"DateFormat=YYYY-MM-DD"_s} << ofx
            << QByteArray("\xEF\xBB\xBF!Type:Bank\r\nD2024-03-01\r\nT2150.0\r\n") << QByteArray();
        QTest::newRow("decimals, in the form --set=")
            << QStringList{u"--set=qifoutputdecimals=3"_s} << ofx
            << QByteArray("!Type:Bank\r\nD01/03/2024\r\nT2150.000\r\n") << QByteArray();
        QTest::newRow("keys and choices in any case, the last of a key wins")
            << QStringList{u"--set"_s, u"QIFOUTPUTDECIMALS=4"_s, u"--set"_s, u"filetarget=quicken 2018+ win"_s,
                           u"--set"_s, u"qifoutputdecimals=0"_s, u"--set"_s, u"qifoutputdecimalseparator=true"_s}
            << ofx << QByteArray("!Type:Bank\r\nD03/01'2024\r\nT2150\r\n") << QByteArray();
        QTest::newRow("encoding") << QStringList{u"--set"_s, u"qifoutputencoding=Hebrew"_s} << ManyScriptsQif()
                                  << QByteArray("!Type:Bank\r\n") << QByteArray("PCaf? ?? \x80\r\n");
        QTest::newRow("encoding Western") << QStringList{u"--set"_s, u"qifoutputencoding=western"_s} << ManyScriptsQif()
                                          << QByteArray("!Type:Bank\r\n") << QByteArray("PCaf\xE9 ?? \x80\r\n");
    }
    void setOverridesForOneRun()
    {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, start);
        QFETCH(QByteArray, contains);
        TProgramSandbox box;
        WriteOtherSettings(box);
        const auto before = Snapshot(box.Path(u"config"_s));
        // The reader is chosen by the extension.
        const QString in = box.Path(input.startsWith("\xEF\xBB\xBF!Type") ? u"in.qif"_s : u"in.ofx"_s);
        QVERIFY(TestSupport::WriteBytes(in, input));
        const QString out = box.Path(u"out.qif"_s);
        const TRunResult run = box.Run(options + QStringList{in, out});
        QVERIFY2(!run.Crashed && run.ExitCode == 0, run.Err.constData());
        const QByteArray text = TestSupport::ReadBytes(out);
        QVERIFY2(text.startsWith(start), text.left(80).constData());
        QVERIFY2(text.contains(contains), text.constData());
        QCOMPARE(Snapshot(box.Path(u"config"_s)), before);
    }

    // A wrong command line ends with 64 and a message naming what is wrong, before any file or setting is
    // read: no settings folder appears, no output is written, a missing input is not even mentioned.
    void wrongCommandLines_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("message");
        const QStringList files{u"missing.ofx"_s, u"out.qif"_s};
        QTest::newRow("unknown key") << QStringList{u"--set"_s, u"Colour=blue"_s} + files
                                     << QByteArray("unknown setting \"Colour\"");
        QTest::newRow("list setting") << QStringList{u"--set"_s, u"payeemapping=1"_s} + files
                                      << QByteArray("unknown setting \"payeemapping\"");
        QTest::newRow("decimals out of range") << QStringList{u"--set"_s, u"qifoutputdecimals=7"_s} + files
                                               << QByteArray("qifoutputdecimals cannot be \"7\"; it takes 0 to 6");
        QTest::newRow("share decimals not a number") << QStringList{u"--set"_s, u"qifoutputsharedecimals=six"_s} + files
                                                     << QByteArray("qifoutputsharedecimals cannot be \"six\"");
        QTest::newRow("unknown target") << QStringList{u"--set"_s, u"FileTarget=Ledger Pro"_s} + files
                                        << QByteArray("FileTarget cannot be \"Ledger Pro\"");
        QTest::newRow("unknown encoding") << QStringList{u"--set"_s, u"qifoutputencoding=UTF-8"_s} + files
                                          << QByteArray("it takes Western, Japanese or Hebrew");
        QTest::newRow("date pattern without a year")
            << QStringList{u"--set"_s, u"DateFormat=DD/MM"_s} + files << QByteArray("DateFormat cannot be \"DD/MM\"");
        QTest::newRow("Boolean") << QStringList{u"--set"_s, u"MarkAllCleared=maybe"_s} + files
                                 << QByteArray("MarkAllCleared cannot be \"maybe\"; it takes 1 or 0");
        QTest::newRow("empty value") << QStringList{u"--set"_s, u"pdflib="_s} + files
                                     << QByteArray("pdflib cannot be \"\"");
        QTest::newRow("no equals sign") << QStringList{u"--set"_s, u"FileTarget"_s} + files
                                        << QByteArray("--set needs KEY=VALUE, not \"FileTarget\"");
        QTest::newRow("no assignment") << QStringList{u"missing.ofx"_s, u"out.qif"_s, u"--set"_s}
                                       << QByteArray("--set needs KEY=VALUE");
        QTest::newRow("unknown option") << QStringList{u"--colour"_s} + files
                                        << QByteArray("unknown option \"--colour\"");
    }
    void wrongCommandLines()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, message);
        TProgramSandbox box;
        const TRunResult run = box.Run(arguments);
        QVERIFY(!run.Crashed);
        QCOMPARE(run.ExitCode, 64);
        QVERIFY2(run.Err.startsWith("quorble: "), run.Err.constData());
        QVERIFY2(run.Err.contains(message), run.Err.constData());
        QVERIFY(run.Out.isEmpty());
        QVERIFY(!run.Err.contains("missing.ofx"));
        QVERIFY(!QFileInfo::exists(box.Path(u"out.qif"_s)));
        QVERIFY(QDir(box.Path(u"config"_s)).isEmpty());
    }

    void listTargets()
    {
        TProgramSandbox box;
        const TRunResult run = box.Run({u"--list-targets"_s});
        QCOMPARE(run.ExitCode, 0);
        const QList<QByteArray> lines = run.Out.split('\n');
        QCOMPARE(lines.size(), 18); // seventeen targets, each ended by a line feed
        QCOMPARE(lines.first(), QByteArray("Quicken 2018+ Win"));
        QVERIFY(lines.contains("YNAB"));
        QCOMPARE(lines.last(), QByteArray());
        QVERIFY(QDir(box.Path(u"config"_s)).isEmpty());
    }

    void helpListsFormsSettingsAndExitCodes()
    {
        TProgramSandbox box;
        const TRunResult run = box.Run({u"--help"_s});
        QCOMPARE(run.ExitCode, 0);
        for (const char* text :
             {"quorble [--strict] [--set KEY=VALUE]... IN... OUT.qif", "--strict", "--list-targets", "--open",
              "  FileTarget ", "  DateFormat ", "  qifoutputencoding ", "  pdflib ", "Western, Japanese or Hebrew",
              "0 to 6", "\n  64  ", "quorble --set FileTarget=YNAB --set DateFormat=YYYY-MM-DD in.ofx out.qif"})
            QVERIFY2(run.Out.contains(text), text);
    }

    // A script sees from standard error which file failed.
    void saveErrorNamesTheFile()
    {
        TProgramSandbox box;
        const QString out = box.Path(u"nofolder/out.qif"_s);
        const TRunResult run = box.Run({Example(u"checking.ofx"_s), out});
        QCOMPARE(run.ExitCode, 1);
        const QByteArray expected = "quorble: Cannot save to this file: " + out.toUtf8() + " (";
        QVERIFY2(run.Err.startsWith(expected), run.Err.constData());
    }

    // "--" ends the options, so a file may start with "--".
    void filesAfterDoubleDash()
    {
        TProgramSandbox box;
        QVERIFY(QFile::copy(Example(u"checking.ofx"_s), box.Path(u"--odd.ofx"_s)));
        const TRunResult run = box.Run({u"--"_s, u"--odd.ofx"_s, u"out.qif"_s});
        QCOMPARE(run.ExitCode, 0);
        QCOMPARE(TestSupport::ReadBytes(box.Path(u"out.qif"_s)),
                 TestSupport::ReadBytes(Example(u"checking.expected.qif"_s)));
    }

    // The desktop entry starts "quorble --open FILES": the window opens and reads every file as an input, so a
    // QIF file chosen with another one is never written. The same with --set, which the window takes too.
    void openNeverConverts_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("desktopEntry");
        QTest::newRow("--open") << QStringList{u"--open"_s} << false;
        QTest::newRow("desktop entry, blanks in the paths") << QStringList{} << true;
        QTest::newRow("--set with the window") << QStringList{u"--set"_s, u"FileTarget=YNAB"_s, u"--open"_s} << false;
    }
    void openNeverConverts()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, desktopEntry);
        TProgramSandbox box;
        box.Environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        WriteOtherSettings(box);
        const QString folder = box.Path(u"My Statements"_s);
        QVERIFY(QDir().mkpath(folder));
        const QString ofx = folder + u"/April checking.ofx"_s;
        const QString qif = folder + u"/chosen file.qif"_s;
        QVERIFY(QFile::copy(Example(u"checking.ofx"_s), ofx));
        QVERIFY(QFile::copy(Example(u"household.qif"_s), qif));
        const QByteArray before = TestSupport::ReadBytes(qif);
        QStringList arguments = options + QStringList{ofx, qif};
        if (desktopEntry) {
            arguments = TestSupport::DesktopExecArguments({ofx, qif});
            QCOMPARE(arguments.value(0), u"quorble"_s);
            arguments.removeFirst();
        }
        TFileWatch watch;
        QVERIFY(watch.Watch(ofx));
        QVERIFY(watch.Watch(qif));

        QProcess process;
        process.setProcessEnvironment(box.Environment);
        process.start(QStringLiteral(QUORBLE_BINARY), arguments);
        QVERIFY(process.waitForStarted());
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 60000 && process.state() == QProcess::Running &&
               !((watch.Events(ofx) & TFileWatch::Read) && (watch.Events(qif) & TFileWatch::Read)))
            process.waitForFinished(100);
        // Both files were read as inputs; a conversion would have written the QIF file and ended.
        QVERIFY(watch.Events(ofx) & TFileWatch::Read);
        QVERIFY(watch.Events(qif) & TFileWatch::Read);
        QVERIFY(!process.waitForFinished(1000));
        QCOMPARE(watch.Events(qif) & TFileWatch::Written, 0u);
        QCOMPARE(watch.Events(ofx) & TFileWatch::Written, 0u);
        process.kill();
        process.waitForFinished();
        QCOMPARE(TestSupport::ReadBytes(qif), before);
    }

    // No HOME, no XDG variables, no display, no D-Bus: the conversion runs with the defaults, says once that
    // it keeps no settings, and writes nothing but the output.
    void emptyEnvironment()
    {
        TProgramSandbox box;
        box.Environment = QProcessEnvironment();
        box.Environment.insert(u"PATH"_s, u"/usr/bin:/bin"_s);
        const bool rootConfigExisted = QFileInfo::exists(u"/.config"_s);
        const QString out = box.Path(u"out.qif"_s);
        const TRunResult run = box.Run({Example(u"checking.ofx"_s), out});
        QVERIFY(!run.Crashed);
        QCOMPARE(run.ExitCode, 0);
        QCOMPARE(TestSupport::ReadBytes(out), TestSupport::ReadBytes(Example(u"checking.expected.qif"_s)));
        QCOMPARE(run.Err, QByteArray("quorble: no settings folder (neither XDG_CONFIG_HOME nor HOME is set); "
                                     "converting with the default settings, saving none\n"));
        QCOMPARE(QFileInfo::exists(u"/.config"_s), rootConfigExisted);
    }

    // A home folder that cannot take the settings folder. Root writes into read-only folders, so for root
    // HOME points below a plain file instead, where nobody can create a folder.
    void readOnlyHome()
    {
        TProgramSandbox box;
        const QString home = box.Path(u"readonly-home"_s);
        QVERIFY(QDir().mkpath(home));
        QVERIFY(QFile::setPermissions(home, QFile::ReadOwner | QFile::ExeOwner));
        QString usedHome = home;
        if (geteuid() == 0 || QFileInfo(home).isWritable()) {
            QVERIFY(TestSupport::WriteBytes(box.Path(u"plain-file"_s), "not a folder"));
            usedHome = box.Path(u"plain-file/home"_s);
        }
        box.Environment.insert(u"HOME"_s, usedHome);
        box.Environment.remove(u"XDG_CONFIG_HOME"_s);
        const QString out = box.Path(u"out.qif"_s);
        const TRunResult run = box.Run({u"--set"_s, u"qifoutputdecimals=3"_s, Example(u"checking.ofx"_s), out});
        QFile::setPermissions(home, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!run.Crashed);
        QCOMPARE(run.ExitCode, 0);
        QVERIFY(TestSupport::ReadBytes(out).startsWith("!Type:Bank\r\nD03/01'2024\r\nT2150.000\r\n"));
        const QByteArray expected = "quorble: cannot create the settings folder " +
                                    QDir::cleanPath(usedHome + u"/.config/Varnholt"_s).toUtf8() +
                                    "; converting with the default settings, saving none\n";
        QCOMPARE(run.Err, expected);
        QVERIFY(QDir(home).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestScriptedConversion)
#include "TestScriptedConversion.moc"
