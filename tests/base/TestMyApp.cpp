// Quorble - tests of the program identity: installation id, version text, addresses, first-run marker
// and the well-known folders.
#include "base/MyApp.h"
#include "base/Storage.h"

#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using TestSupport::ReadBytes;
using TestSupport::WriteBytes;

class TestMyApp : public QObject
{
    Q_OBJECT
private:
    // A new temporary folder for each test function; init points HOME and XDG_CONFIG_HOME into it.
    std::unique_ptr<QTemporaryDir> FDir;
    QString Path(const QString& name) const { return FDir->filePath(name); }

private Q_SLOTS:
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
        // Redirected before every test so the documents, downloads and configuration folders
        // resolve inside the temporary folder.
        qputenv("HOME", QFile::encodeName(FDir->path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(Path(QStringLiteral("config"))));
    }
    // Clears the server variable and resets the app and storage singletons so no test sees
    // another's id, URLs or files.
    void cleanup()
    {
        qunsetenv("QUORBLE_SERVER");
        ResetMyApp();
        ResetStorages();
    }

    void machineId()
    {
        TStorage app;
        TStorage company;
        company.AssignFile(Path(QStringLiteral("varnholt.ini")));
        // Only the company storage has a file, so LoadFromStorage must create an id and write it
        // there.
        MyApp().InitStorage(app, company);
        MyApp().LoadFromStorage();
        const QString id = MyApp().MachineID;
        // The id must be 32 upper-case hexadecimal digits.
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(id).hasMatch(), qPrintable(id));
        // The company file then holds only the main section with that id, in exactly these bytes.
        QCOMPARE(ReadBytes(company.FileName()), QByteArray("[main]\ncin=" + id.toLatin1() + '\n'));

        // A later start keeps the stored id; a new one replaces it.
        ResetMyApp();
        // Reload reads the file again, so this second start has to find the id written by the
        // first.
        company.Reload();
        MyApp().InitStorage(app, company);
        MyApp().LoadFromStorage();
        QCOMPARE(MyApp().MachineID, id);
        MyApp().SetMachineID();
        QVERIFY(MyApp().MachineID != id);
        QCOMPARE(company.ReadString(QStringLiteral("cin"), QString()), MyApp().MachineID);
    }

    void identity()
    {
        // The server variable sets the base of every server URL; each URL is that base plus a
        // fixed path.
        qputenv("QUORBLE_SERVER", "http://127.0.0.1:8080/");
        const TMyApp app;
        QCOMPARE(app.Name, QStringLiteral("Quorble"));
        QCOMPARE(app.SetupFileName, QStringLiteral("Quorble.zip"));
        QCOMPARE(app.Caption(), QStringLiteral("Quorble (") + app.Version + u')');
        QCOMPARE(app.ActivateURL, QStringLiteral("http://127.0.0.1:8080/activate"));
        QCOMPARE(app.VersionURL, QStringLiteral("http://127.0.0.1:8080/quorble.inf"));
        QCOMPARE(app.DownloadURL, QStringLiteral("http://127.0.0.1:8080/quorble.zip"));
        QCOMPARE(app.HomeURL, QStringLiteral("http://127.0.0.1:8080/"));
        // AppPath is the program's folder with a trailing slash.
        QCOMPARE(app.AppPath, QCoreApplication::applicationDirPath() + u'/');
        QVERIFY(TMyApp().ManualURL.startsWith(QStringLiteral("http://127.0.0.1:8080/")));
        qunsetenv("QUORBLE_SERVER");
        // Without the variable the web download address uses https.
        QVERIFY(TMyApp().DownloadWebURL.startsWith(QStringLiteral("https://")));
    }

    void versionSuffix_data()
    {
        QTest::addColumn<QByteArray>("origin"); // empty: no file
        QTest::addColumn<QString>("suffix");
        QTest::newRow("no file") << QByteArray() << QString();
        // A UTF-8 mark and the blanks around the first line are stripped, and that line becomes
        // the suffix after a dash; later lines are ignored.
        QTest::newRow("first line trimmed") << QByteArray("\xEF\xBB\xBF cd \r\nsecond\r\n") << QStringLiteral("-cd");
        // A 60-character first line is cut to 50 characters.
        QTest::newRow("at most 50 characters") << QByteArray(60, 'x') << u'-' + QString(50, u'x');
        // A first line of blanks gives no suffix at all.
        QTest::newRow("blank first line") << QByteArray("  \nsecond") << QString();
    }
    void versionSuffix()
    {
        QFETCH(QByteArray, origin);
        QFETCH(QString, suffix);
        if (!origin.isEmpty())
            QVERIFY(WriteBytes(Path(QStringLiteral("origin.txt")), origin));
        // origin.txt sits beside the path passed in, so the suffix comes from that path's folder.
        QCOMPARE(GetAppVersion(Path(QStringLiteral("quorble"))), QStringLiteral(QUORBLE_VERSION_TEXT) + suffix);
    }

    void installedMarker()
    {
        TStorage storage;
        storage.AssignFile(Path(QStringLiteral("Quorble.ini")));
        // The first call writes the marker and returns true; later calls find it, in memory or
        // after Reload, return false and keep the stored value.
        QVERIFY(EnsureInstalledMarker(storage, QDate(2024, 1, 15)));
        // The marker is stored as a plain number, not as date text.
        QCOMPARE(ReadBytes(storage.FileName()), QByteArray("[main]\ninstalled=45306\n"));
        QVERIFY(!EnsureInstalledMarker(storage, QDate(2024, 2, 1)));
        storage.Reload();
        QVERIFY(!EnsureInstalledMarker(storage, QDate(2024, 2, 1)));
        QCOMPARE(storage.ReadString(QStringLiteral("installed"), QString()), QStringLiteral("45306"));

        // Settings that cannot be kept never make a first run: the notice would go out at every start.
        TStorage noFile;
        // A storage without a file cannot keep the marker, so it never reports a first run.
        QVERIFY(!EnsureInstalledMarker(noFile, QDate(2024, 1, 15)));
        // A folder below a regular file cannot be made, even by root.
        QVERIFY(WriteBytes(Path(QStringLiteral("blocker")), "x"));
        TStorage unwritable;
        unwritable.AssignFile(Path(QStringLiteral("blocker/Quorble.ini")));
        // The storage's folder cannot be created, so the marker cannot be saved and no first run
        // is reported.
        QVERIFY(!EnsureInstalledMarker(unwritable, QDate(2024, 1, 15)));
    }

    void folders()
    {
        const QString documents = Path(QStringLiteral("Documents/"));
        // Folders come back with a trailing slash, and downloads fall back to the documents folder
        // while no Downloads folder exists.
        QCOMPARE(DocumentsFolder(), documents);
        QCOMPARE(DownloadsFolder(), documents);
        QVERIFY(QDir().mkpath(Path(QStringLiteral("Downloads"))));
        QCOMPARE(DownloadsFolder(), Path(QStringLiteral("Downloads/")));

        // EnsureDataFolder creates the subfolder, under the documents folder by default or under
        // the given base, and returns it with a trailing slash.
        QCOMPARE(EnsureDataFolder(QStringLiteral("CSV Mappings")), documents + QStringLiteral("CSV Mappings/"));
        QVERIFY(QFileInfo(documents + QStringLiteral("CSV Mappings")).isDir());
        const QString base = Path(QStringLiteral("config/Varnholt"));
        QCOMPARE(EnsureDataFolder(QStringLiteral("CSV Mappings"), base), base + QStringLiteral("/CSV Mappings/"));
        QVERIFY(QFileInfo(base + QStringLiteral("/CSV Mappings")).isDir());
    }
};

QTEST_GUILESS_MAIN(TestMyApp)
#include "TestMyApp.moc"
