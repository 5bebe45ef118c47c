// Quorble - tests of the update check, the verified download and the setup run, against a server inside
// the test process on 127.0.0.1 and with every file in temporary folders.
#include "update/SelfUpdater.h"

#include "base/MyApp.h"
#include "update/ArchiveCheck.h"

#include "UpdateFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTimeZone>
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
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using UpdateFixture::MakeZip;
using UpdateFixture::ProgramBytes;
using UpdateFixture::Sign;
using UpdateFixture::TestPublicKey;
using UpdateFixture::VersionFile;

// Registers TModalResult with Qt's meta-type system. Without this it cannot be a QTest data column
// or be read back with QFETCH in the data-driven tests below.
Q_DECLARE_METATYPE(TModalResult)

namespace {

// The download page handed to every DoUpdate call. doUpdate checks that an offer's LinkTarget
// equals it, so the updater must pass it through unchanged.
const QString DownloadPage = u"https://quorble.example.com/download/"_s;
// Contents of the installed program before any update. Tests compare against it to show that the
// installed file was left alone, or that it ended up in the backup.
const QByteArray OldProgram = "old program\n";

// Reads a whole file. A failed open yields the text "<missing>" rather than an empty array, so
// comparing a missing file with expected bytes fails instead of matching an empty expectation.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Creates the parent folders first, then truncates and writes. The result is true only if the open
// succeeded and every byte was written. Most callers ignore it.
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
    // Hidden and System are included so the dot-named update folders' contents are listed. Only
    // files appear, so an empty leftover folder is invisible here, which is why tests also check
    // UpdateFolders.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // Sorting makes the result comparable with a literal expected list, whatever order the
    // iterator visits the files in.
    files.sort();
    return files;
}

bool RunningAsRoot()
{
    // An effective user id of 0 is root, which ignores permission bits. Tests that rely on a
    // read-only folder skip in that case.
    return ::geteuid() == 0;
}

// The private update folders beside the installed program.
QStringList UpdateFolders(const QString& installed)
{
    // Lists hidden folders named .quorble-update-* in the installed program's folder. The tests
    // treat an empty list as proof that no update folder was left behind.
    return QDir(QFileInfo(installed).absolutePath())
        .entryList({u".quorble-update-*"_s}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A new program as the update leaves it: in a private folder beside the installed one.
QString PrivateProgram(const QString& installed, const QByteArray& bytes,
                       const QString& folder = u".quorble-update-t1"_s)
{
    // For an installed path /tmp/x/inst/quorble this gives /tmp/x/inst/.quorble-update-t1/Quorble.
    const QString path = QFileInfo(installed).absolutePath() + u'/' + folder + u"/Quorble"_s;
    Write(path, bytes);
    // Restricts the folder to owner-only access. The "open folder" case of setupRunRefused shows
    // that a folder others can read is refused, so this mode is what lets the program pass as a
    // legitimate update.
    QFile::setPermissions(QFileInfo(path).absolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// A test's world: the server, an installed program in a temporary folder, and an updater whose program
// start, process end and pauses are recorded instead of done.
struct TRig
{
    // Puts the installed program at inst/quorble with the old contents, gives the updater the test
    // key and that path, then swaps its three side effects for recorders.
    TRig()
    {
        Installed = Dir.filePath(u"inst/quorble"_s);
        Write(Installed, OldProgram);
        Updater.SetPublicKey(TestPublicKey());
        Updater.SetInstalledPath(Installed);
        // Starting a program only appends "start" to Events and stores the path and arguments.
        // Returning true lets the updater carry on as if the launch succeeded.
        Updater.SetStartProgram([this](const QString& program, const QStringList& arguments) {
            Events << u"start"_s;
            Started << program;
            StartArguments = arguments;
            return true;
        });
        Updater.SetQuit([this] { Events << u"quit"_s; });
        // Each pause is recorded in milliseconds, then OnPause receives the running count, 1 for
        // the first pause. copyMeRetries uses this count to change permissions between attempts.
        Updater.SetPause([this](int ms) {
            Pauses << ms;
            if (OnPause)
                OnPause(static_cast<int>(Pauses.size()));
        });
    }

    // The version record is built over signedArchive while the archive address serves archive.
    // Passing different bytes for the two is how refusedDownloads makes the served archive
    // disagree with the signed record.
    void ServeUpdate(const QString& version, const QByteArray& archive, const QByteArray& signedArchive)
    {
        Server.Serve("/quorble.inf", {VersionFile(version, u"What is new"_s, signedArchive)});
        Server.Serve("/quorble.zip", {archive, 200, true, -1, 4096, 5});
    }

    int Check(const QString& running)
    {
        // The setup arguments {"setup", Installed} are what updateNowStartsTheNewProgram expects
        // the started program to receive.
        return Updater.DoUpdate(running, DownloadPage, u"Quorble.zip"_s, {u"setup"_s, Installed},
                                Server.Url(u"/quorble.zip"_s), Server.Url(u"/quorble.inf"_s));
    }

    // The update window as the user would use it: "Update Now" at once.
    void ClickUpdateNow()
    {
        // The window callback calls Proceed at once. Ok is returned when a download was started
        // and Abort otherwise, the same pairing doUpdate's table uses for UpdateDone and
        // UpdateFailed.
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
    TSelfUpdater Updater;
    // Each offer the update window was shown, in order.
    QList<TUpdateOffer> Offers;
    // The order of the start, quit and failure callbacks, compared as a whole list by several
    // tests.
    QStringList Events;
    QStringList Started;
    QStringList StartArguments;
    // Every percentage passed to the progress callback.
    QList<int> Progress;
    QList<int> Pauses;
    // Optional hook run after each pause has been recorded.
    std::function<void(int pause)> OnPause;
    // The number of progress reports after which the cancel callback answers true. A negative
    // value disables cancelling.
    qsizetype CancelAfterChunks = -1;
};

// A 20000-byte program body. Archive zips it under the name Quorble; the "no program in it" case
// shows that an archive without that entry is refused.
const QByteArray Program = ProgramBytes(20000);
const QByteArray Archive = MakeZip({{u"Quorble"_s, Program}});

} // namespace

class TestSelfUpdater : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
    // Runs after every test function. Clearing QUORBLE_SERVER and resetting MyApp keeps the server
    // address set by messages or updateFromCheckToSetupRun out of later tests.
    void cleanup()
    {
        qunsetenv("QUORBLE_SERVER");
        ResetMyApp();
    }

    // Each row gives the served version file, the running version, the window's answer, the
    // expected DoUpdate result and the version expected in the offer. An empty offer means no
    // window should appear.
    void doUpdate_data()
    {
        QTest::addColumn<QByteArray>("versionFile");
        QTest::addColumn<QString>("running");
        QTest::addColumn<TModalResult>("answer");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("offered");
        const auto file = [](const QString& version) { return VersionFile(version, u"d"_s, Archive); };
        QTest::newRow("newer, Later") << file(u"2.1.0.5"_s) << u"2.1.0.4"_s << TModalResult::Cancel
                                      << int(UpdateNoAnswer) << u"2.1.0.5"_s;
        QTest::newRow("newer, failed") << file(u"2.1.0.5"_s) << u"2.1.0.4"_s << TModalResult::Abort << int(UpdateFailed)
                                       << u"2.1.0.5"_s;
        QTest::newRow("newer, done") << file(u"2.1.0.5"_s) << u"2.1.0.4"_s << TModalResult::Ok << int(UpdateDone)
                                     << u"2.1.0.5"_s;
        QTest::newRow("same") << file(u"2.1.0.4"_s) << u"2.1.0.4"_s << TModalResult::Ok << int(UpdateNone) << QString();
        // Versions must compare number by number: as plain text "1.10" sorts before "1.9", yet the
        // row expects 1.10 to be offered.
        QTest::newRow("1.10 after 1.9") << file(u"1.10"_s) << u"1.9"_s << TModalResult::Cancel << int(UpdateNoAnswer)
                                        << u"1.10"_s;
        // A dash suffix on the running version still lets 0.2 count as newer than 0.1.0.0.
        QTest::newRow("running build with an origin")
            << file(u"0.2"_s) << u"0.1.0.0-cd"_s << TModalResult::Cancel << int(UpdateNoAnswer) << u"0.2"_s;
        // Without a signed record nothing was checked: that is no "up to date".
        QTest::newRow("unsigned version line") << QByteArray("version=2.0\ndescription=d\n") << u"1.0"_s
                                               << TModalResult::Ok << int(UpdateFailed) << QString();
        // A file with no version at all also fails instead of reporting that no update exists.
        QTest::newRow("no version") << QByteArray("description=d\n") << u"1.0"_s << TModalResult::Ok
                                    << int(UpdateFailed) << QString();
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
        // The window returns the row's answer without calling Proceed, so no download happens in
        // this test.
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
        // Exactly one request, the GET of the version file: no answer in this table leads to an
        // archive request.
        QCOMPARE(rig.Server.Requests.size(), 1);
        QCOMPARE(rig.Server.Requests.first().Method, QByteArray("GET"));
    }

    // No server, an error status or silence: no window; the check failed (the caller says so).
    void noAnswer()
    {
        TRig rig;
        bool shown = false;
        rig.Updater.SetShowUpdate([&](const TUpdateOffer&, TSelfUpdater&) {
            shown = true;
            return TModalResult::Ok;
        });
        TServedFile silent;
        // The silent file makes the server accept the request but never answer. The 300 ms read
        // timeout must end the check.
        silent.Silent = true;
        rig.Server.Serve("/quorble.inf", silent);
        rig.Updater.SetReadTimeout(300);
        // A backstop: after 8 s the server drops its connections anyway. The 5000 ms bound below
        // shows that the read timeout ended the check, not this drop.
        QTimer::singleShot(8000, &rig.Server, [&rig] { rig.Server.DropConnections(); });
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(rig.Check(u"1.0"_s), int(UpdateFailed));
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        // A 500 status fails even though the body holds a valid record for version 9.
        rig.Server.Serve("/quorble.inf", {VersionFile(u"9"_s, u"d"_s, Archive), 500});
        QCOMPARE(rig.Check(u"1.0"_s), int(UpdateFailed));
        QCOMPARE(rig.Updater.DoUpdate(u"1.0"_s, DownloadPage, u"Quorble.zip"_s, {}, u"http://127.0.0.1:9/quorble.zip"_s,
                                      u"http://127.0.0.1:9/quorble.inf"_s),
                 int(UpdateFailed));
        QVERIFY(!shown);
    }

    void messages_data()
    {
        QTest::addColumn<QByteArray>("versionFile");
        QTest::addColumn<bool>("serverUp");
        QTest::addColumn<TModalResult>("answer");
        QTest::addColumn<QStringList>("shown");
        // The exact texts RunUpdateCheck passes to its message callback; rows expecting an empty
        // list require no message at all.
        const QStringList upToDate{u"The application is up to date"_s};
        const QStringList notAvailable{u"Updates are not available at this moment"_s};
        QTest::newRow("up to date") << VersionFile(u"0.0.1"_s, u"d"_s, Archive) << true << TModalResult::Ok << upToDate;
        QTest::newRow("failed") << VersionFile(u"99"_s, u"d"_s, Archive) << true << TModalResult::Abort << notAvailable;
        QTest::newRow("later") << VersionFile(u"99"_s, u"d"_s, Archive) << true << TModalResult::Cancel
                               << QStringList{};
        QTest::newRow("done") << VersionFile(u"99"_s, u"d"_s, Archive) << true << TModalResult::Ok << QStringList{};
        // The check always answers: a closed port or a bad answer says it could not be made.
        QTest::newRow("closed port") << QByteArray() << false << TModalResult::Ok << notAvailable;
        QTest::newRow("bad answer") << QByteArray("<html>maintenance</html>") << true << TModalResult::Ok
                                    << notAvailable;
        QTest::newRow("old unsigned form") << QByteArray("version=0.0.1\n") << true << TModalResult::Ok << notAvailable;
    }
    void messages()
    {
        QFETCH(QByteArray, versionFile);
        QFETCH(bool, serverUp);
        QFETCH(TModalResult, answer);
        QFETCH(QStringList, shown);
        TRig rig;
        rig.Server.Serve("/quorble.inf", {versionFile});
        // QUORBLE_SERVER selects the base address RunUpdateCheck contacts. ResetMyApp is called
        // right after setting it, before the check runs.
        qputenv("QUORBLE_SERVER", (serverUp ? rig.Server.Base() : u"http://127.0.0.1:9"_s).toUtf8());
        ResetMyApp();
        rig.Updater.SetShowUpdate([&](const TUpdateOffer&, TSelfUpdater&) { return answer; });
        QStringList messages;
        RunUpdateCheck(rig.Updater, [&messages](const QString& text) { messages << text; });
        QCOMPARE(messages, shown);
        // When the server is up, the first request's path shows that RunUpdateCheck asked for
        // /quorble.inf under that base address.
        if (serverUp)
            QCOMPARE(rig.Server.Requests.first().Path, QByteArray("/quorble.inf"));
    }

    void updateNowStartsTheNewProgram()
    {
        TRig rig;
        rig.ServeUpdate(u"2.0"_s, Archive, Archive);
        rig.ClickUpdateNow();
        // The window clicked Update Now, so the download ran inside DoUpdate and the result is
        // UpdateDone.
        QCOMPARE(rig.Check(u"1.0"_s), int(UpdateDone));

        QCOMPARE(rig.Started.size(), 1);
        const QString program = rig.Started.first();
        QCOMPARE(QFileInfo(program).fileName(), u"Quorble"_s);
        // Unpacked beside the installed program, in a folder of its own.
        QCOMPARE(UpdateFolders(rig.Installed).size(), 1);
        // The program's folder is the single update folder next to the installed program.
        QCOMPARE(QFileInfo(program).absolutePath(),
                 QFileInfo(rig.Installed).absolutePath() + u'/' + UpdateFolders(rig.Installed).first());
        QCOMPARE(Read(program), Program);
        QVERIFY(QFileInfo(program).isExecutable());
        // The new program gets exactly the setup arguments Check passed to DoUpdate.
        QCOMPARE(rig.StartArguments, (QStringList{u"setup"_s, rig.Installed}));
        // Two requests: the version file, then the archive. The archive request carries
        // Accept-Language "*".
        QCOMPARE(rig.Server.Requests.size(), 2);
        QCOMPARE(rig.Server.Requests.last().Headers.value("accept-language"), QByteArray("*"));
        // The failure callback comes last even after a start; the window then closes with OK.
        QCOMPARE(rig.Events, (QStringList{u"start"_s, u"quit"_s, u"failure"_s}));
        // The download reported 100 percent last.
        QCOMPARE(rig.Progress.last(), 100);
        // Nothing else was touched: the new program waits in its private folder beside the archive.
        QCOMPARE(Read(rig.Installed), OldProgram);
        const QString folder = QFileInfo(program).dir().dirName();
        // Exactly three files: the new program and its archive in the private folder, and the
        // untouched installed program.
        QCOMPARE(FilesUnder(rig.Dir.path()), (QStringList{u"inst/"_s + folder + u"/Quorble"_s,
                                                          u"inst/"_s + folder + u"/Quorble.zip"_s, u"inst/quorble"_s}));
        // Neither group nor others may read the private folder.
        QCOMPARE(QFile::permissions(QFileInfo(program).absolutePath()) & (QFile::ReadOther | QFile::ReadGroup),
                 QFile::Permissions());
        // The update leaves this folder in place for the setup run, so the test deletes it itself.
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
        // Flips the lowest bit of the middle byte. The size stays the same but the hash no longer
        // matches the signed record.
        tampered[tampered.size() / 2] = static_cast<char>(tampered[tampered.size() / 2] ^ 1);
        // 1 << 24 is 16777216 bytes, far above the archive's size, so in most rows only the row's
        // own defect can cause the refusal.
        const qint64 big = 1 << 24;
        QTest::newRow("tampered archive") << tampered << Archive << QByteArray() << big;
        // These two rows differ from the signed archive by one byte in length, in each direction.
        QTest::newRow("longer than the record says") << Archive + "x" << Archive << QByteArray() << big;
        QTest::newRow("shorter than the record says") << Archive.chopped(1) << Archive << QByteArray() << big;
        // This archive is signed exactly as served, so it passes the record check and must be
        // refused for the ../ path of its second entry.
        const QByteArray wayUp = MakeZip({{u"Quorble"_s, Program}, {u"../../evil"_s, "x"}});
        QTest::newRow("entry with ../") << wayUp << wayUp << QByteArray() << big;
        // The archive fits under this limit by 10 bytes, so the refusal must come from the size of
        // an entry, not of the download.
        QTest::newRow("oversized entry") << Archive << Archive << QByteArray() << qint64(Archive.size() + 10);
        const QByteArray other = MakeZip({{u"Other"_s, Program}});
        QTest::newRow("no program in it") << other << other << QByteArray() << big;
        // One byte under the archive's size, so the download itself exceeds the limit.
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
        // Every row of this table leaves versionFile empty, so the record from ServeUpdate stays
        // in place.
        if (!versionFile.isEmpty())
            rig.Server.Serve("/quorble.inf", {versionFile});
        rig.Updater.SetMaxSize(maxSize);
        rig.ClickUpdateNow();
        QCOMPARE(rig.Check(u"1.0"_s), int(UpdateFailed));
        QVERIFY(rig.Started.isEmpty());
        // Only the failure callback ran: nothing was started and the process was not told to quit.
        QCOMPARE(rig.Events, QStringList{u"failure"_s});
        // Only the installed program remains: no archive, no partial unpack and no backup.
        QCOMPARE(FilesUnder(rig.Dir.path()), QStringList{u"inst/quorble"_s});
        QVERIFY(UpdateFolders(rig.Installed).isEmpty());
        QCOMPARE(Read(rig.Installed), OldProgram);
    }

    // "Later" during the download: the connection is dropped and the partial archive deleted.
    void cancelDeletesThePartialArchive()
    {
        TRig rig;
        rig.Server.Serve("/quorble.inf", {VersionFile(u"2.0"_s, u"d"_s, Archive)});
        rig.Server.Serve("/quorble.zip", {Archive, 200, true, -1, 256, 50});
        // The cancel callback answers true once two progress values have been recorded.
        rig.CancelAfterChunks = 2;
        rig.ClickUpdateNow();
        QCOMPARE(rig.Check(u"1.0"_s), int(UpdateFailed));
        QVERIFY(rig.Started.isEmpty());
        // Progress stops at two values, so no further report followed the first positive cancel
        // check. The last value under 100 shows the download was cut short.
        QCOMPARE(rig.Progress.size(), 2);
        QVERIFY(rig.Progress.last() < 100);
        QCOMPARE(rig.Events, QStringList{u"failure"_s});
        QVERIFY(UpdateFolders(rig.Installed).isEmpty());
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
        // The one request is the version file; the archive was never requested.
        QCOMPARE(rig.Server.Requests.size(), 1);
        QVERIFY(UpdateFolders(rig.Installed).isEmpty());
    }

    void canReplace()
    {
        TRig rig;
        // An existing, writable file with a public key set is replaceable.
        QVERIFY(rig.Updater.CanReplace(rig.Installed));
        QVERIFY(!rig.Updater.CanReplace(rig.Dir.filePath(u"inst/missing"_s)));
        QFile::setPermissions(rig.Installed, QFile::ReadOwner | QFile::ExeOwner);
        // With the owner's write bit removed the program is no longer replaceable.
        QVERIFY(!rig.Updater.CanReplace(rig.Installed));
        QFile::setPermissions(rig.Installed, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // An empty public key makes CanReplace false even for a writable file.
        rig.Updater.SetPublicKey({});
        QVERIFY(!rig.Updater.CanReplace(rig.Installed));
        rig.Updater.SetPublicKey(TestPublicKey());
        const QString folder = QFileInfo(rig.Installed).absolutePath();
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        // Whether the folder still counts as writable is read while it is read-only. Root can
        // write regardless, and the test skips in that case.
        const bool writable = QFileInfo(folder).isWritable();
        const bool replaceable = rig.Updater.CanReplace(rig.Installed);
        // Permissions are restored before the QSKIP, because QSKIP leaves the function and
        // QTemporaryDir must still be able to delete the folder.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (writable)
            QSKIP("running as a user that can write everywhere");
        QVERIFY(!replaceable);
    }

    void backupName_data()
    {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("backup");
        // "_previous" goes before the extension when there is one, as the .exe row shows.
        QTest::newRow("no extension") << u"/opt/quorble/quorble"_s << u"/opt/quorble/quorble_previous"_s;
        QTest::newRow("exe") << u"C:/Quorble/Quorble.exe"_s << u"C:/Quorble/Quorble_previous.exe"_s;
        // A dot in a folder name is not treated as an extension.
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
        // Gives others read and execute bits so the check below can see that these bits carry over
        // to the new file.
        QFile::setPermissions(rig.Installed, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                                 QFile::ExeOther);
        // CopyMe replaces the installed program and keeps the old one under BackupName.
        QVERIFY(rig.Updater.CopyMe(source, rig.Installed));
        QCOMPARE(Read(rig.Installed), Program);
        QCOMPARE(Read(BackupName(rig.Installed)), OldProgram);
        QCOMPARE(QFile::permissions(rig.Installed) & (QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther),
                 QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        // One pause of 1000 ms for a copy that succeeded at once.
        QCOMPARE(rig.Pauses, QList<int>{1000});
        // No temporary files remain in the installed folder, only the program and its backup.
        QCOMPARE(FilesUnder(rig.Dir.filePath(u"inst"_s)), (QStringList{u"quorble"_s, u"quorble_previous"_s}));

        // A second update replaces the older backup.
        Write(source, "third program");
        // A second update: the previous new program becomes the backup, and the first backup is
        // overwritten.
        QVERIFY(rig.Updater.CopyMe(source, rig.Installed));
        QCOMPARE(Read(rig.Installed), QByteArray("third program"));
        QCOMPARE(Read(BackupName(rig.Installed)), Program);
    }

    // The new program keeps the owner and group of the one it replaces (only root can give a file away).
    void copyMeKeepsTheOwner()
    {
        if (!RunningAsRoot())
            QSKIP("only root can make a file someone else's");
        TRig rig;
        // Ids chosen to differ from root's, so a copy that took on the caller's ownership would
        // fail the comparisons below.
        const uid_t owner = 65534;
        const gid_t group = 65534;
        QVERIFY(::chown(QFile::encodeName(rig.Installed).constData(), owner, group) == 0);
        // The program is copied from a private update folder, as the update leaves it.
        QVERIFY(rig.Updater.CopyMe(PrivateProgram(rig.Installed, Program), rig.Installed));
        struct stat now
        {};
        QVERIFY(::stat(QFile::encodeName(rig.Installed).constData(), &now) == 0);
        QCOMPARE(now.st_uid, owner);
        QCOMPARE(now.st_gid, group);
        QCOMPARE(Read(rig.Installed), Program);
    }

    // The program is still locked in the first two attempts; the third succeeds.
    void copyMeRetries()
    {
        TRig rig;
        const QString source = rig.Dir.filePath(u"tmp/new/Quorble"_s);
        Write(source, Program);
        // The pause count goes 1, 2, 3. The installed file becomes read-only at pause 1 and
        // writable again at pause 3, just before the third attempt.
        rig.OnPause = [&rig](int pause) {
            if (pause == 1)
                QFile::setPermissions(rig.Installed, QFile::ReadOwner);
            if (pause == 3)
                QFile::setPermissions(rig.Installed, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        };
        QVERIFY(rig.Updater.CopyMe(source, rig.Installed));
        // Three pauses for three attempts, the same one pause per attempt seen in
        // copyMeKeepsABackup.
        QCOMPARE(rig.Pauses.size(), 3);
        QCOMPARE(Read(rig.Installed), Program);
        QCOMPARE(Read(BackupName(rig.Installed)), OldProgram);
    }

    void copyMeFailsWithoutHarm_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<int>("pauses");
        // Four pauses when the program or the write is the obstacle. None when the folder is
        // read-only, so that case is refused before any pause.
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
        // 64 KiB, four times the 16 KiB file size limit used in the third row.
        Write(source, ProgramBytes(64 * 1024));
        const QString folder = QFileInfo(rig.Installed).absolutePath();
        bool result = true;
        if (obstacle == u"read-only program") {
            QFile::setPermissions(rig.Installed, QFile::ReadOwner | QFile::ExeOwner);
            result = rig.Updater.CopyMe(source, rig.Installed);
            // Restores the owner's write bit so the temporary folder can be removed afterwards.
            QFile::setPermissions(rig.Installed, QFile::ReadOwner | QFile::WriteOwner);
        } else if (obstacle == u"read-only folder") {
            if (RunningAsRoot())
                QSKIP("running as a user that can write everywhere");
            // A read-only folder only blocks non-root users, which is why the row skips for root.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
            result = rig.Updater.CopyMe(source, rig.Installed);
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        } else {
            // Writing stops after 16 KiB, as on a full disk: the old program must stay whole.
            struct rlimit old
            {};
            QVERIFY(::getrlimit(RLIMIT_FSIZE, &old) == 0);
            struct rlimit small = old;
            // Lowers only the soft limit to 16 KiB, keeping the hard limit so the old limit can be
            // put back.
            small.rlim_cur = 16 * 1024;
            // SIGXFSZ is ignored so that going over the limit makes write fail instead of killing
            // the test process. The old handler and limit are restored right after CopyMe.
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
        // A backup may or may not have been made before the failure, but no half-written copy may
        // remain.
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
        // The marker path is single-quoted in the script so spaces in the temporary folder's path
        // do not split it.
        Write(script, "#!/bin/sh\necho started > '" + QFile::encodeName(marker) + "'\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(updater.StartMe(script));
        // StartMe really launches the script and records one pause of 500 ms.
        QCOMPARE(pauses, QList<int>{500});
        // The started process runs on its own, so the test polls for up to 10 s until the marker
        // file has content.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(marker).size() > 0, 10000);
        // A path that does not exist cannot be started and returns false.
        QVERIFY(!updater.StartMe(dir.filePath(u"missing"_s)));
    }

    void setupModeCopiesAndStarts()
    {
        TRig rig;
        const QString source = PrivateProgram(rig.Installed, Program);
        // The setup run copies the private program over the installed one and starts the installed
        // path with no arguments.
        QVERIFY(RunSetupMode(rig.Updater, source, rig.Installed));
        QCOMPARE(rig.Started, QStringList{rig.Installed});
        QVERIFY(rig.StartArguments.isEmpty());
        QCOMPARE(Read(rig.Installed), Program);
        QCOMPARE(Read(BackupName(rig.Installed)), OldProgram);
        // The private folder with the archive and the new program's copy is gone.
        QVERIFY(UpdateFolders(rig.Installed).isEmpty());
        QCOMPARE(FilesUnder(rig.Dir.path()), (QStringList{u"inst/quorble"_s, u"inst/quorble_previous"_s}));

        // A target that cannot be replaced is left alone and nothing starts.
        TRig locked;
        const QString lockedSource = PrivateProgram(locked.Installed, Program);
        // With the installed file read-only, RunSetupMode fails and starts nothing.
        QFile::setPermissions(locked.Installed, QFile::ReadOwner);
        QVERIFY(!RunSetupMode(locked.Updater, lockedSource, locked.Installed));
        QVERIFY(locked.Started.isEmpty());
        QFile::setPermissions(locked.Installed, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(Read(locked.Installed), OldProgram);
    }

    // The whole way: the check asks for the setup run by its option, the new program started from its
    // private folder replaces the installed one, and the folder is gone afterwards.
    void updateFromCheckToSetupRun()
    {
        TRig rig;
        rig.ServeUpdate(u"2.0"_s, Archive, Archive);
        rig.ClickUpdateNow();
        qputenv("QUORBLE_SERVER", rig.Server.Base().toUtf8());
        ResetMyApp();
        QStringList messages;
        QCOMPARE(RunUpdateCheck(rig.Updater, [&messages](const QString& text) { messages << text; }), int(UpdateDone));
        QVERIFY(messages.isEmpty());
        // When run through RunUpdateCheck, the new program gets one --update-setup= option naming
        // the installed path, instead of the arguments Check passes.
        QCOMPARE(rig.StartArguments, QStringList{u"--update-setup="_s + rig.Installed});
        // The path of the unpacked new program. The setup run below starts from it, as the new
        // process would.
        const QString program = rig.Updater.GetUnpackedProgram();
        QVERIFY(SetupRunAllowed(program, rig.Installed));

        // A second updater stands in for the new program's process. Only its pause and start are
        // replaced; its pause does nothing, so the test does not wait.
        TSelfUpdater setup;
        QStringList started;
        setup.SetPause([](int) {});
        setup.SetStartProgram([&started](const QString& path, const QStringList&) {
            started << path;
            return true;
        });
        QVERIFY(RunSetupMode(setup, program, rig.Installed));
        QCOMPARE(started, QStringList{rig.Installed});
        QCOMPARE(Read(rig.Installed), Program);
        QVERIFY(QFileInfo(rig.Installed).isExecutable());
        QCOMPARE(Read(BackupName(rig.Installed)), OldProgram);
        QVERIFY(UpdateFolders(rig.Installed).isEmpty());
    }

    // The setup run copies the running program over another file only from the updater's own folder and
    // only onto the installed program.
    void setupRunRefused_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("program outside an update folder") << u"outside"_s;
        QTest::newRow("update folder elsewhere") << u"elsewhere"_s;
        QTest::newRow("folder others can read") << u"open folder"_s;
        QTest::newRow("target of another name") << u"other name"_s;
        QTest::newRow("target missing") << u"missing"_s;
        QTest::newRow("target is a link") << u"link"_s;
        QTest::newRow("target is a folder") << u"folder"_s;
    }
    void setupRunRefused()
    {
        QFETCH(QString, situation);
        TRig rig;
        QString source = PrivateProgram(rig.Installed, Program);
        QString target = rig.Installed;
        if (situation == u"outside") {
            // The program lies directly in the installed folder, not in an update folder.
            source = rig.Dir.filePath(u"inst/Quorble"_s);
            Write(source, Program);
        } else if (situation == u"elsewhere") {
            // The folder has the right name and owner-only mode, but it is not beside the target.
            source = rig.Dir.filePath(u"other/.quorble-update-x/Quorble"_s);
            Write(source, Program);
            QFile::setPermissions(QFileInfo(source).absolutePath(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        } else if (situation == u"open folder") {
            // Adds read and execute for others to the otherwise valid private folder.
            QFile::setPermissions(QFileInfo(source).absolutePath(), QFile::ReadOwner | QFile::WriteOwner |
                                                                        QFile::ExeOwner | QFile::ReadOther |
                                                                        QFile::ExeOther);
        } else if (situation == u"other name") {
            // The target sits in the installed folder but under a different name.
            target = rig.Dir.filePath(u"inst/notes.txt"_s);
            Write(target, OldProgram);
        } else if (situation == u"missing") {
            QFile::remove(rig.Installed);
        } else if (situation == u"link") {
            // The target is a symbolic link to the installed program, with its own private folder
            // beside it, so only the link itself can cause the refusal.
            target = rig.Dir.filePath(u"inst/link/quorble"_s);
            QDir().mkpath(QFileInfo(target).absolutePath());
            QVERIFY(QFile::link(rig.Installed, target));
            source = PrivateProgram(target, Program);
        } else if (situation == u"folder") {
            QFile::remove(rig.Installed);
            QDir().mkpath(rig.Installed);
        }
        QVERIFY(!SetupRunAllowed(source, target));
        QVERIFY(!RunSetupMode(rig.Updater, source, target));
        QVERIFY(rig.Started.isEmpty());
        // No pauses: every refusal happens before any copy attempt.
        QVERIFY(rig.Pauses.isEmpty());
        if (QFileInfo(target).isFile())
            QCOMPARE(Read(target), OldProgram);
        // No backup was made beside the target.
        QVERIFY(!QFileInfo::exists(BackupName(target)));
    }

    // A program under /usr is the package manager's: never offered, never replaced.
    void packageManagedProgramIsNotReplaced()
    {
        TRig rig;
        // The rig's own program is replaceable, so the refusal below comes from the /usr path
        // alone.
        QVERIFY(rig.Updater.CanReplace(rig.Installed));
        if (!QFileInfo(u"/usr/bin/env"_s).isFile())
            QSKIP("no /usr/bin/env here");
        QVERIFY(!rig.Updater.CanReplace(u"/usr/bin/env"_s));
        QVERIFY(!rig.Updater.CopyMe(PrivateProgram(rig.Installed, Program), u"/usr/bin/env"_s));
        // CopyMe refuses before its first pause.
        QVERIFY(rig.Pauses.isEmpty());
    }

    // An old signed archive under a higher label, and records that are not this program's, are refused
    // before any window or download.
    void refusedRecords_data()
    {
        using UpdateFixture::Record;
        using UpdateFixture::RecordFile;
        QTest::addColumn<QByteArray>("versionFile");
        QTest::addColumn<int>("result");
        // The maker's genuine record of the old version 0.9 ...
        TVersionInfo old = Record(u"0.9"_s, u"d"_s, Archive);
        old.Signature = Sign(UpdateRecordText(old));
        QTest::newRow("old record replayed as it is") << RecordFile(old) << int(UpdateNone);
        TVersionInfo relabelled = old;
        // The signature covers the old version text, so the new label no longer matches and the
        // record fails.
        relabelled.Version = u"99.0"_s;
        QTest::newRow("old record under a higher label") << RecordFile(relabelled) << int(UpdateFailed);
        // ... and its archive signed the old way, the signature over the archive alone.
        QTest::newRow("archive signature only") << (u"version=99.0\nsha256="_s + UpdateFixture::Sha256Hex(Archive) +
                                                    u"\nsignature="_s + Sign(Archive) + u'\n')
                                                       .toUtf8()
                                                << int(UpdateFailed);
        QTest::newRow("another key") << RecordFile(Record(u"2.0"_s, u"d"_s, Archive), true) << int(UpdateFailed);
        TVersionInfo expired = Record(u"2.0"_s, u"d"_s, Archive);
        // An expiry in the past is refused.
        expired.Expires = u"2020-01-01T00:00:00Z"_s;
        QTest::newRow("expired") << RecordFile(expired) << int(UpdateFailed);
        TVersionInfo platform = Record(u"2.0"_s, u"d"_s, Archive);
        platform.Platform = u"winnt-x86_64"_s;
        QTest::newRow("another platform") << RecordFile(platform) << int(UpdateFailed);
        TVersionInfo product = Record(u"2.0"_s, u"d"_s, Archive);
        product.Product = u"Quorble Pro"_s;
        QTest::newRow("another product") << RecordFile(product) << int(UpdateFailed);
        TVersionInfo size = Record(u"2.0"_s, u"d"_s, Archive);
        // The signature is made before Size changes, so the record no longer matches its
        // signature.
        size.Signature = Sign(UpdateRecordText(size));
        size.Size = QString::number(Archive.size() + 1000);
        QTest::newRow("tampered size") << RecordFile(size) << int(UpdateFailed);
        TVersionInfo words = Record(u"v2.0"_s, u"d"_s, Archive);
        // Even a correctly signed version is refused when it is not numeric.
        QTest::newRow("signed version that is no number") << RecordFile(words) << int(UpdateFailed);
        TVersionInfo description = Record(u"2.0"_s, u"d"_s, Archive);
        // The signature is made before the description changes, which shows that the description
        // is covered by the signature too.
        description.Signature = Sign(UpdateRecordText(description));
        description.Description = u"Call 555-0100 now"_s;
        QTest::newRow("tampered description") << RecordFile(description) << int(UpdateFailed);
        TVersionInfo noExpiry = Record(u"2.0"_s, u"d"_s, Archive);
        // A record without an expiry is refused, not treated as one that never expires.
        noExpiry.Expires.clear();
        QTest::newRow("no expiry") << RecordFile(noExpiry) << int(UpdateFailed);
    }
    void refusedRecords()
    {
        QFETCH(QByteArray, versionFile);
        QFETCH(int, result);
        TRig rig;
        // An archive is served as well, so a download would be possible if a record were accepted.
        rig.ServeUpdate(u"2.0"_s, Archive, Archive);
        rig.Server.Serve("/quorble.inf", {versionFile});
        rig.ClickUpdateNow();
        QCOMPARE(rig.Check(u"1.0"_s), result);
        QVERIFY(rig.Offers.isEmpty());
        // One request, the version file, proves the archive was never fetched.
        QCOMPARE(rig.Server.Requests.size(), 1);
        QVERIFY(rig.Started.isEmpty());
        QVERIFY(UpdateFolders(rig.Installed).isEmpty());
    }

    // A record is good until its expiry; a frozen server cannot keep it alive after that.
    void recordExpiresByTheClock()
    {
        TRig rig;
        TVersionInfo record = UpdateFixture::Record(u"0.9"_s, u"d"_s, Archive);
        record.Expires = u"2030-06-01T00:00:00Z"_s;
        rig.Server.Serve("/quorble.inf", {UpdateFixture::RecordFile(record)});
        // SetNow replaces the updater's clock. One minute before expiry the 0.9 record is accepted
        // and, being older than 1.0, gives UpdateNone.
        rig.Updater.SetNow([] { return QDateTime(QDate(2030, 5, 31), QTime(23, 59), QTimeZone::utc()); });
        QCOMPARE(rig.Check(u"1.0"_s), int(UpdateNone));
        // At the exact instant of expiry the record is already refused.
        rig.Updater.SetNow([] { return QDateTime(QDate(2030, 6, 1), QTime(0, 0), QTimeZone::utc()); });
        QCOMPARE(rig.Check(u"1.0"_s), int(UpdateFailed));
    }

    // A server that sends a byte now and then holds the check no longer than its one overall limit.
    void slowDripVersionFile()
    {
        TRig rig;
        const QByteArray file = VersionFile(u"2.0"_s, u"d"_s, Archive);
        rig.Server.Serve("/quorble.inf", {file, 200, true, -1, 1, 150});
        // The read timeout is 1000 ms. If it restarted with each byte, the check would last until
        // the drop at 20 s; the 4000 ms bound below shows one overall limit applied.
        rig.Updater.SetReadTimeout(1000);
        QTimer::singleShot(20000, &rig.Server, [&rig] { rig.Server.DropConnections(); });
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(rig.Check(u"1.0"_s), int(UpdateFailed));
        QVERIFY2(clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
    }

    // A download that stops sending fails after the stall limit, without the user's cancel.
    void stalledDownload()
    {
        TRig rig;
        rig.Server.Serve("/quorble.inf", {VersionFile(u"2.0"_s, u"d"_s, Archive)});
        rig.Server.Serve("/quorble.zip", {Archive, 200, true, -1, 512, 0, 2});
        // 500 ms without data ends the download. The drop at 20 s is only a backstop, and the 5000
        // ms bound shows the stall limit acted first.
        rig.Updater.SetStallTimeout(500);
        rig.ClickUpdateNow();
        QTimer::singleShot(20000, &rig.Server, [&rig] { rig.Server.DropConnections(); });
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(rig.Check(u"1.0"_s), int(UpdateFailed));
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(rig.Started.isEmpty());
        QVERIFY(UpdateFolders(rig.Installed).isEmpty());
    }

    // Redirects of the version file go only where a download may: never to plain HTTP outside this machine.
    void versionFileRedirects_data()
    {
        QTest::addColumn<QByteArray>("location");
        QTest::addColumn<int>("result");
        QTest::newRow("to plain HTTP on another host")
            << QByteArray("http://quorble.example.com/quorble.inf") << int(UpdateFailed);
        QTest::newRow("to another scheme") << QByteArray("ftp://quorble.example.com/quorble.inf") << int(UpdateFailed);
        // A relative location resolves on the loopback server. The 0.9 record there gives
        // UpdateNone, showing the redirect was followed and the record accepted.
        QTest::newRow("on this machine") << QByteArray("/moved.inf") << int(UpdateNone);
    }
    void versionFileRedirects()
    {
        QFETCH(QByteArray, location);
        QFETCH(int, result);
        TRig rig;
        // The redirect's body is "moved" with status 302. Location is set per row, and /moved.inf
        // holds a valid 0.9 record.
        TServedFile moved{"moved", 302};
        moved.Location = location;
        rig.Server.Serve("/quorble.inf", moved);
        rig.Server.Serve("/moved.inf", {VersionFile(u"0.9"_s, u"d"_s, Archive)});
        QCOMPARE(rig.Check(u"1.0"_s), result);
    }
};

// Supplies main with a QCoreApplication, with no GUI needed. The .moc include is required because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSelfUpdater)
#include "TestSelfUpdater.moc"
