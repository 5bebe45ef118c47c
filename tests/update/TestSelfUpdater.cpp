// Quorble - tests of the update check, the verified download and the setup run, against a server inside
// the test process on 127.0.0.1 and with every file in temporary folders.
#include "update/SelfUpdater.h"

#include "app/MyApp.h"
#include "update/ArchiveCheck.h"

#include "UpdateFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QNetworkProxy>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using UpdateFixture::MakeZip;
using UpdateFixture::ProgramBytes;
using UpdateFixture::Sign;
using UpdateFixture::TestPublicKey;
using UpdateFixture::VersionFile;

Q_DECLARE_METATYPE(TModalResult)

namespace {

const QString DownloadPage = u"https://quorble.example.com/download/"_s;
const QByteArray OldProgram = "old program\n";

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Every file under `folder`, relative to it, sorted.
QStringList FilesUnder(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

bool RunningAsRoot()
{
    return ::geteuid() == 0;
}

// A test's world: the server, an installed program in a temporary folder, and an updater whose program
// start, process end and pauses are recorded instead of done.
struct TRig
{
    TRig()
    {
        Installed = Dir.filePath(u"inst/quorble"_s);
        Temporary = Dir.filePath(u"tmp"_s);
        Write(Installed, OldProgram);
        QDir().mkpath(Temporary);
        Updater.SetPublicKey(TestPublicKey());
        Updater.SetTemporaryBase(Temporary);
        Updater.SetInstalledPath(Installed);
        Updater.SetStartProgram([this](const QString& program, const QStringList& arguments) {
            Events << u"start"_s;
            Started << program;
            StartArguments = arguments;
            return true;
        });
        Updater.SetQuit([this] { Events << u"quit"_s; });
        Updater.SetPause([this](int ms) {
            Pauses << ms;
            if (OnPause)
                OnPause(static_cast<int>(Pauses.size()));
        });
    }

    void ServeUpdate(const QString& version, const QByteArray& archive, const QByteArray& signedArchive)
    {
        Server.Serve("/quorble.inf", {VersionFile(version, u"What is new"_s, signedArchive)});
        Server.Serve("/quorble.zip", {archive, 200, true, -1, 4096, 5});
    }

    int Check(const QString& running)
    {
        return Updater.DoUpdate(running, DownloadPage, u"Quorble.zip"_s, {u"setup"_s, Installed},
                                Server.Url(u"/quorble.zip"_s), Server.Url(u"/quorble.inf"_s));
    }

    // The update window as the user would use it: "Update Now" at once.
    void ClickUpdateNow()
    {
        Updater.SetShowUpdate([this](const TUpdateOffer& offer, TSelfUpdater& updater) {
            Offers << offer;
            const bool started =
                updater.Proceed([this] { Events << u"failure"_s; },
                                [this] { return CancelAfterChunks >= 0 && Progress.size() >= CancelAfterChunks; },
                                [this](int percent) { Progress << percent; });
            return started ? TModalResult::Ok : TModalResult::Abort;
        });
    }

    TLoopbackServer Server;
    QTemporaryDir Dir;
    QString Installed;
    QString Temporary;
    TSelfUpdater Updater;
    QList<TUpdateOffer> Offers;
    QStringList Events;
    QStringList Started;
    QStringList StartArguments;
    QList<int> Progress;
    QList<int> Pauses;
    std::function<void(int pause)> OnPause;
    qsizetype CancelAfterChunks = -1;
};

const QByteArray Program = ProgramBytes(20000);
const QByteArray Archive = MakeZip({{u"Quorble"_s, Program}});

} // namespace

class TestSelfUpdater : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
    void cleanup()
    {
        qunsetenv("QUORBLE_SERVER");
        ResetMyApp();
    }

    void doUpdate_data()
    {
        QTest::addColumn<QByteArray>("versionFile");
        QTest::addColumn<QString>("running");
        QTest::addColumn<TModalResult>("answer");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("offered");
        QTest::newRow("newer, Later") << QByteArray("version=2.1.0.5\ndescription=d\n") << u"2.1.0.4"_s
                                      << TModalResult::Cancel << int(UpdateNoAnswer) << u"2.1.0.5"_s;
        QTest::newRow("newer, failed") << QByteArray("version=2.1.0.5\n") << u"2.1.0.4"_s << TModalResult::Abort
                                       << int(UpdateFailed) << u"2.1.0.5"_s;
        QTest::newRow("newer, done") << QByteArray("version=2.1.0.5\n") << u"2.1.0.4"_s << TModalResult::Ok
                                     << int(UpdateDone) << u"2.1.0.5"_s;
        QTest::newRow("same") << QByteArray("version=2.1.0.4\n") << u"2.1.0.4"_s << TModalResult::Ok << int(UpdateNone)
                              << QString();
        QTest::newRow("1.10 after 1.9") << QByteArray("version=1.10\n") << u"1.9"_s << TModalResult::Cancel
                                        << int(UpdateNoAnswer) << u"1.10"_s;
        QTest::newRow("no version") << QByteArray("description=d\n") << u"1.0"_s << TModalResult::Ok << int(UpdateNone)
                                    << QString();
    }
    void doUpdate()
    {
        QFETCH(QByteArray, versionFile);
        QFETCH(QString, running);
        QFETCH(TModalResult, answer);
        QFETCH(int, result);
        QFETCH(QString, offered);
        TRig rig;
        rig.Server.Serve("/quorble.inf", {versionFile});
        rig.Updater.SetShowUpdate([&](const TUpdateOffer& offer, TSelfUpdater&) {
            rig.Offers << offer;
            return answer;
        });
        QCOMPARE(rig.Check(running), result);
        QCOMPARE(rig.Offers.size(), offered.isEmpty() ? 0 : 1);
        if (!offered.isEmpty()) {
            QCOMPARE(rig.Offers.first().Version, offered);
            QCOMPARE(rig.Offers.first().LinkTarget, DownloadPage);
            QVERIFY(rig.Offers.first().CanReplace);
        }
        QCOMPARE(rig.Server.Requests.size(), 1);
        QCOMPARE(rig.Server.Requests.first().Method, QByteArray("GET"));
    }

    // No server, an error status or silence: no window and no message.
    void noAnswer()
    {
        TRig rig;
        bool shown = false;
        rig.Updater.SetShowUpdate([&](const TUpdateOffer&, TSelfUpdater&) {
            shown = true;
            return TModalResult::Ok;
        });
        TServedFile silent;
        silent.Silent = true;
        rig.Server.Serve("/quorble.inf", silent);
        rig.Updater.SetReadTimeout(300);
        QTimer::singleShot(8000, &rig.Server, [&rig] { rig.Server.DropConnections(); });
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(rig.Check(u"1.0"_s), int(UpdateNoAnswer));
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        rig.Server.Serve("/quorble.inf", {"version=9\n", 500});
        QCOMPARE(rig.Check(u"1.0"_s), int(UpdateNoAnswer));
        QCOMPARE(rig.Updater.DoUpdate(u"1.0"_s, DownloadPage, u"Quorble.zip"_s, {}, u"http://127.0.0.1:9/quorble.zip"_s,
                                      u"http://127.0.0.1:9/quorble.inf"_s),
                 int(UpdateNoAnswer));
        QVERIFY(!shown);
    }

    void messages_data()
    {
        QTest::addColumn<QByteArray>("versionFile");
        QTest::addColumn<bool>("serverUp");
        QTest::addColumn<TModalResult>("answer");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("up to date") << QByteArray("version=0.0.1\n") << true << TModalResult::Ok
                                    << QStringList{u"The application is up to date"_s};
        QTest::newRow("failed") << QByteArray("version=99\n") << true << TModalResult::Abort
                                << QStringList{u"Updates are not available at this moment"_s};
        QTest::newRow("later") << QByteArray("version=99\n") << true << TModalResult::Cancel << QStringList{};
        QTest::newRow("done") << QByteArray("version=99\n") << true << TModalResult::Ok << QStringList{};
        QTest::newRow("no server") << QByteArray() << false << TModalResult::Ok << QStringList{};
    }
    void messages()
    {
        QFETCH(QByteArray, versionFile);
        QFETCH(bool, serverUp);
        QFETCH(TModalResult, answer);
        QFETCH(QStringList, shown);
        TRig rig;
        rig.Server.Serve("/quorble.inf", {versionFile});
        qputenv("QUORBLE_SERVER", (serverUp ? rig.Server.Base() : u"http://127.0.0.1:9"_s).toUtf8());
        ResetMyApp();
        rig.Updater.SetShowUpdate([&](const TUpdateOffer&, TSelfUpdater&) { return answer; });
        QStringList messages;
        RunUpdateCheck(rig.Updater, [&messages](const QString& text) { messages << text; });
        QCOMPARE(messages, shown);
        if (serverUp)
            QCOMPARE(rig.Server.Requests.first().Path, QByteArray("/quorble.inf"));
    }

    void updateNowStartsTheNewProgram()
    {
        TRig rig;
        rig.ServeUpdate(u"2.0"_s, Archive, Archive);
        rig.ClickUpdateNow();
        QCOMPARE(rig.Check(u"1.0"_s), int(UpdateDone));

        QCOMPARE(rig.Started.size(), 1);
        const QString program = rig.Started.first();
        QCOMPARE(QFileInfo(program).fileName(), u"Quorble"_s);
        QVERIFY(program.startsWith(rig.Temporary + u'/'));
        QCOMPARE(Read(program), Program);
        QVERIFY(QFileInfo(program).isExecutable());
        QCOMPARE(rig.StartArguments, (QStringList{u"setup"_s, rig.Installed}));
        // The failure callback comes last even after a start; the window then closes with OK.
        QCOMPARE(rig.Events, (QStringList{u"start"_s, u"quit"_s, u"failure"_s}));
        QCOMPARE(rig.Progress.last(), 100);
        // Nothing else was touched: the new program waits in its private folder beside the archive.
        QCOMPARE(Read(rig.Installed), OldProgram);
        const QString folder = QFileInfo(program).dir().dirName();
        QCOMPARE(FilesUnder(rig.Dir.path()), (QStringList{u"inst/quorble"_s, u"tmp/"_s + folder + u"/Quorble"_s,
                                                          u"tmp/"_s + folder + u"/Quorble.zip"_s}));
        QCOMPARE(QFile::permissions(QFileInfo(program).absolutePath()) & (QFile::ReadOther | QFile::ReadGroup),
                 QFile::Permissions());
        QDir(QFileInfo(program).absolutePath()).removeRecursively();
    }

    // Whatever is wrong with the download, nothing is started and nothing stays behind.
    void refusedDownloads_data()
    {
        QTest::addColumn<QByteArray>("served");
        QTest::addColumn<QByteArray>("signedArchive");
        QTest::addColumn<QByteArray>("versionFile");
        QTest::addColumn<qint64>("maxSize");
        QByteArray tampered = Archive;
        tampered[tampered.size() / 2] = static_cast<char>(tampered[tampered.size() / 2] ^ 1);
        const qint64 big = 1 << 24;
        QTest::newRow("tampered archive") << tampered << Archive << QByteArray() << big;
        const QString hash = UpdateFixture::Sha256Hex(Archive);
        QTest::newRow("wrong signature")
            << Archive << QByteArray()
            << (u"version=2.0\nsha256="_s + hash + u"\nsignature="_s + Sign(Archive, true) + u'\n').toUtf8() << big;
        QTest::newRow("unsigned") << Archive << QByteArray() << QByteArray("version=2.0\n") << big;
        const QByteArray wayUp = MakeZip({{u"Quorble"_s, Program}, {u"../../evil"_s, "x"}});
        QTest::newRow("entry with ../") << wayUp << wayUp << QByteArray() << big;
        QTest::newRow("oversized entry") << Archive << Archive << QByteArray() << qint64(Archive.size() + 10);
        const QByteArray other = MakeZip({{u"Other"_s, Program}});
        QTest::newRow("no program in it") << other << other << QByteArray() << big;
        QTest::newRow("archive over the limit") << Archive << Archive << QByteArray() << qint64(Archive.size() - 1);
    }
    void refusedDownloads()
    {
        QFETCH(QByteArray, served);
        QFETCH(QByteArray, signedArchive);
        QFETCH(QByteArray, versionFile);
        QFETCH(qint64, maxSize);
        TRig rig;
        rig.ServeUpdate(u"2.0"_s, served, signedArchive);
        if (!versionFile.isEmpty())
            rig.Server.Serve("/quorble.inf", {versionFile});
        rig.Updater.SetMaxSize(maxSize);
        rig.ClickUpdateNow();
        QCOMPARE(rig.Check(u"1.0"_s), int(UpdateFailed));
        QVERIFY(rig.Started.isEmpty());
        QCOMPARE(rig.Events, QStringList{u"failure"_s});
        QCOMPARE(FilesUnder(rig.Dir.path()), QStringList{u"inst/quorble"_s});
        QVERIFY(QDir(rig.Temporary).isEmpty());
        QCOMPARE(Read(rig.Installed), OldProgram);
    }

    // "Later" during the download: the connection is dropped and the partial archive deleted.
    void cancelDeletesThePartialArchive()
    {
        TRig rig;
        rig.Server.Serve("/quorble.inf", {VersionFile(u"2.0"_s, u"d"_s, Archive)});
        rig.Server.Serve("/quorble.zip", {Archive, 200, true, -1, 256, 50});
        rig.CancelAfterChunks = 2;
        rig.ClickUpdateNow();
        QCOMPARE(rig.Check(u"1.0"_s), int(UpdateFailed));
        QVERIFY(rig.Started.isEmpty());
        QCOMPARE(rig.Progress.size(), 2);
        QVERIFY(rig.Progress.last() < 100);
        QCOMPARE(rig.Events, QStringList{u"failure"_s});
        QVERIFY(QDir(rig.Temporary).isEmpty());
    }

    void plainHttpDownloadRefused()
    {
        TRig rig;
        rig.Server.Serve("/quorble.inf", {VersionFile(u"2.0"_s, u"d"_s, Archive)});
        rig.ClickUpdateNow();
        // A plain-HTTP archive address outside this machine is refused before any connection.
        QCOMPARE(rig.Updater.DoUpdate(u"1.0"_s, DownloadPage, u"Quorble.zip"_s, {},
                                      u"http://quorble.example.com/q.zip"_s, rig.Server.Url(u"/quorble.inf"_s)),
                 int(UpdateFailed));
        QCOMPARE(rig.Server.Requests.size(), 1);
        QVERIFY(QDir(rig.Temporary).isEmpty());
    }

    void canReplace()
    {
        TRig rig;
        QVERIFY(rig.Updater.CanReplace(rig.Installed));
        QVERIFY(!rig.Updater.CanReplace(rig.Dir.filePath(u"inst/missing"_s)));
        QFile::setPermissions(rig.Installed, QFile::ReadOwner | QFile::ExeOwner);
        QVERIFY(!rig.Updater.CanReplace(rig.Installed));
        QFile::setPermissions(rig.Installed, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        rig.Updater.SetPublicKey({});
        QVERIFY(!rig.Updater.CanReplace(rig.Installed));
        rig.Updater.SetPublicKey(TestPublicKey());
        const QString folder = QFileInfo(rig.Installed).absolutePath();
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        const bool writable = QFileInfo(folder).isWritable();
        const bool replaceable = rig.Updater.CanReplace(rig.Installed);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (writable)
            QSKIP("running as a user that can write everywhere");
        QVERIFY(!replaceable);
    }

    void backupName_data()
    {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("backup");
        QTest::newRow("no extension") << u"/opt/quorble/quorble"_s << u"/opt/quorble/quorble_previous"_s;
        QTest::newRow("exe") << u"C:/Quorble/Quorble.exe"_s << u"C:/Quorble/Quorble_previous.exe"_s;
        QTest::newRow("dot in folder") << u"/opt/q.1/quorble"_s << u"/opt/q.1/quorble_previous"_s;
    }
    void backupName()
    {
        QFETCH(QString, installed);
        QFETCH(QString, backup);
        QCOMPARE(BackupName(installed), backup);
    }

    void copyMeKeepsABackup()
    {
        TRig rig;
        const QString source = rig.Dir.filePath(u"tmp/new/Quorble"_s);
        Write(source, Program);
        QFile::setPermissions(rig.Installed, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                                 QFile::ExeOther);
        QVERIFY(rig.Updater.CopyMe(source, rig.Installed));
        QCOMPARE(Read(rig.Installed), Program);
        QCOMPARE(Read(BackupName(rig.Installed)), OldProgram);
        QCOMPARE(QFile::permissions(rig.Installed) & (QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther),
                 QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        QCOMPARE(rig.Pauses, QList<int>{1000});
        QCOMPARE(FilesUnder(rig.Dir.filePath(u"inst"_s)), (QStringList{u"quorble"_s, u"quorble_previous"_s}));

        // A second update replaces the older backup.
        Write(source, "third program");
        QVERIFY(rig.Updater.CopyMe(source, rig.Installed));
        QCOMPARE(Read(rig.Installed), QByteArray("third program"));
        QCOMPARE(Read(BackupName(rig.Installed)), Program);
    }

    // The program is still locked in the first two attempts; the third succeeds.
    void copyMeRetries()
    {
        TRig rig;
        const QString source = rig.Dir.filePath(u"tmp/new/Quorble"_s);
        Write(source, Program);
        rig.OnPause = [&rig](int pause) {
            if (pause == 1)
                QFile::setPermissions(rig.Installed, QFile::ReadOwner);
            if (pause == 3)
                QFile::setPermissions(rig.Installed, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        };
        QVERIFY(rig.Updater.CopyMe(source, rig.Installed));
        QCOMPARE(rig.Pauses.size(), 3);
        QCOMPARE(Read(rig.Installed), Program);
        QCOMPARE(Read(BackupName(rig.Installed)), OldProgram);
    }

    void copyMeFailsWithoutHarm_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<int>("pauses");
        QTest::newRow("read-only program") << u"read-only program"_s << 4;
        QTest::newRow("read-only folder") << u"read-only folder"_s << 0;
        QTest::newRow("disk full while writing") << u"file size limit"_s << 4;
    }
    void copyMeFailsWithoutHarm()
    {
        QFETCH(QString, obstacle);
        QFETCH(int, pauses);
        TRig rig;
        const QString source = rig.Dir.filePath(u"tmp/new/Quorble"_s);
        Write(source, ProgramBytes(64 * 1024));
        const QString folder = QFileInfo(rig.Installed).absolutePath();
        bool result = true;
        if (obstacle == u"read-only program") {
            QFile::setPermissions(rig.Installed, QFile::ReadOwner | QFile::ExeOwner);
            result = rig.Updater.CopyMe(source, rig.Installed);
            QFile::setPermissions(rig.Installed, QFile::ReadOwner | QFile::WriteOwner);
        } else if (obstacle == u"read-only folder") {
            if (RunningAsRoot())
                QSKIP("running as a user that can write everywhere");
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
            result = rig.Updater.CopyMe(source, rig.Installed);
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        } else {
            // Writing stops after 16 KiB, as on a full disk: the old program must stay whole.
            struct rlimit old
            {};
            QVERIFY(::getrlimit(RLIMIT_FSIZE, &old) == 0);
            struct rlimit small = old;
            small.rlim_cur = 16 * 1024;
            const auto previous = std::signal(SIGXFSZ, SIG_IGN);
            QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
            result = rig.Updater.CopyMe(source, rig.Installed);
            ::setrlimit(RLIMIT_FSIZE, &old);
            std::signal(SIGXFSZ, previous);
        }
        QVERIFY(!result);
        QCOMPARE(rig.Pauses.size(), pauses);
        QCOMPARE(Read(rig.Installed), OldProgram);
        // No half-written program beside it; a backup may have been made.
        const QStringList files = FilesUnder(folder);
        QVERIFY2(files == QStringList{u"quorble"_s} || files == (QStringList{u"quorble"_s, u"quorble_previous"_s}),
                 qPrintable(files.join(u", ")));
    }

    // The real start of a program we wrote ourselves.
    void startMe()
    {
        QTemporaryDir dir;
        TSelfUpdater updater;
        QList<int> pauses;
        updater.SetPause([&pauses](int ms) { pauses << ms; });
        const QString marker = dir.filePath(u"started"_s);
        const QString script = dir.filePath(u"quorble"_s);
        Write(script, "#!/bin/sh\necho started > '" + QFile::encodeName(marker) + "'\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(updater.StartMe(script));
        QCOMPARE(pauses, QList<int>{500});
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(marker).size() > 0, 10000);
        QVERIFY(!updater.StartMe(dir.filePath(u"missing"_s)));
    }

    void setupModeCopiesAndStarts()
    {
        TRig rig;
        const QString source = rig.Dir.filePath(u"tmp/new/Quorble"_s);
        Write(source, Program);
        QVERIFY(RunSetupMode(rig.Updater, source, rig.Installed));
        QCOMPARE(rig.Started, QStringList{rig.Installed});
        QVERIFY(rig.StartArguments.isEmpty());
        QCOMPARE(Read(rig.Installed), Program);
        QCOMPARE(Read(BackupName(rig.Installed)), OldProgram);

        // A target that cannot be replaced is left alone and nothing starts.
        TRig locked;
        QFile::setPermissions(locked.Installed, QFile::ReadOwner);
        QVERIFY(!RunSetupMode(locked.Updater, source, locked.Installed));
        QVERIFY(locked.Started.isEmpty());
        QFile::setPermissions(locked.Installed, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(Read(locked.Installed), OldProgram);
    }
};

QTEST_GUILESS_MAIN(TestSelfUpdater)
#include "TestSelfUpdater.moc"
