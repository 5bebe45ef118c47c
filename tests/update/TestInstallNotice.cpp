// Quorble - tests of the installation notice: its exact body, once per settings file, never holding the
// start, and off when the settings say so. The server runs inside the test process on 127.0.0.1.
#include "update/InstallNotice.h"

#include "base/MyApp.h"
#include "base/Storage.h"

#include "UpdateFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkProxy>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::Literals::StringLiterals;

class TestInstallNotice : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> FDir;
    [[nodiscard]] QString ProductFile() const { return FDir->filePath(u"config/Varnholt/Quorble.ini"_s); }
    [[nodiscard]] QString MakerFile() const { return FDir->filePath(u"config/Varnholt/varnholt.ini"_s); }
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A new start of the program: the identity and the settings are read again.
    static void Restart()
    {
        ResetMyApp();
        ResetStorages();
    }

private Q_SLOTS:
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
        qputenv("HOME", QFile::encodeName(FDir->path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(FDir->filePath(u"config"_s)));
        Restart();
    }
    void cleanup()
    {
        qputenv("QUORBLE_SERVER", "http://127.0.0.1:9");
        Restart();
    }

    // Five fields in order, each followed by "&"; the values as they are.
    void body()
    {
        TLoopbackServer server;
        server.Serve("/activate", {"ok"});
        QVERIFY(SendInstallNotice(server.Url(u"/activate"_s), u"Quorble"_s, u"1.2 beta+x"_s,
                                  u" 0123456789abcdef0123456789ABCDEF "_s));
        QCOMPARE(server.Requests.size(), 1);
        QCOMPARE(server.Requests.first().Method, QByteArray("POST"));
        QCOMPARE(server.Requests.first().Path, QByteArray("/activate"));
        QCOMPARE(
            server.Requests.first().Body,
            QByteArray("app=Quorble&version=1.2 beta+x&cin=0123456789ABCDEF0123456789ABCDEF&installed=1&os=linux&"));
    }

    void onceAtFirstStart()
    {
        TLoopbackServer server;
        server.Serve("/activate", {"ok"});
        QByteArray productFileAtRequest;
        server.OnRequest = [&](const TReceivedRequest&) { productFileAtRequest = Read(ProductFile()); };
        Write(MakerFile(), "[main]\ncin=00112233445566778899aabbccddeeff\n");
        qputenv("QUORBLE_SERVER", server.Base().toUtf8());
        Restart();

        QVERIFY(InstallNoticeAtStart());
        QCOMPARE(server.Requests.size(), 1);
        QCOMPARE(server.Requests.first().Body, "app=Quorble&version=" + MyApp().Version.toUtf8() +
                                                   "&cin=00112233445566778899AABBCCDDEEFF&installed=1&os=linux&");
        // The marker was on disk before the request went out, so a lost request is never repeated.
        QVERIFY2(productFileAtRequest.contains("installed="), productFileAtRequest.constData());

        Restart();
        QVERIFY(!InstallNoticeAtStart());
        QCOMPARE(server.Requests.size(), 1);
    }

    // The shared file is anyone's to edit: an id that is not 32 hexadecimal digits is replaced, never sent,
    // and the notice tells nothing of the user's languages.
    void foreignInstallationId_data()
    {
        QTest::addColumn<QByteArray>("cin");
        QTest::newRow("extra fields") << QByteArray("00112233445566778899AABBCCDDEEFF&os=win&evil=1");
        QTest::newRow("too short") << QByteArray("1234");
        QTest::newRow("not hexadecimal") << QByteArray("0011223344556677889900112233445Z");
        QTest::newRow("empty") << QByteArray();
    }
    void foreignInstallationId()
    {
        QFETCH(QByteArray, cin);
        TLoopbackServer server;
        server.Serve("/activate", {"ok"});
        Write(MakerFile(), "[main]\ncin=" + cin + "\n");
        qputenv("QUORBLE_SERVER", server.Base().toUtf8());
        Restart();
        QVERIFY(InstallNoticeAtStart());
        QCOMPARE(server.Requests.size(), 1);
        const TReceivedRequest& request = server.Requests.first();
        static const QRegularExpression form(u"^app=Quorble&version=[^&]+&cin=[0-9A-F]{32}&installed=1&os=linux&$"_s);
        QVERIFY2(form.match(QString::fromUtf8(request.Body)).hasMatch(), request.Body.constData());
        QVERIFY(MyApp().MachineID.toLatin1() != cin.toUpper());
        QCOMPARE(CompanyStorage().ReadString(u"cin"_s, QString()), MyApp().MachineID);
        QCOMPARE(request.Headers.value("accept-language"), QByteArray("*"));
    }

    // With the network down the start goes on silently, and the next start does not try again.
    void networkDown()
    {
        qputenv("QUORBLE_SERVER", "http://127.0.0.1:9");
        Restart();
        QVERIFY(InstallNoticeAtStart());
        QVERIFY(Read(ProductFile()).contains("installed="));

        TLoopbackServer server;
        server.Serve("/activate", {"ok"});
        qputenv("QUORBLE_SERVER", server.Base().toUtf8());
        Restart();
        QVERIFY(!InstallNoticeAtStart());
        QVERIFY(server.Requests.isEmpty());
    }

    void turnedOff()
    {
        TLoopbackServer server;
        server.Serve("/activate", {"ok"});
        Write(ProductFile(), "[main]\ninstallnotice=0\n");
        qputenv("QUORBLE_SERVER", server.Base().toUtf8());
        Restart();
        QVERIFY(InstallNoticeAtStart());
        QVERIFY(server.Requests.isEmpty());
        QVERIFY(Read(ProductFile()).contains("installed="));
    }

    // A server that takes the request and never answers holds the start only until the time-out.
    void silentServer()
    {
        TLoopbackServer server;
        TServedFile silent;
        silent.Silent = true;
        server.Serve("/activate", silent);
        qputenv("QUORBLE_SERVER", server.Base().toUtf8());
        Restart();
        // Should the time-out not work, the test fails instead of waiting for ever.
        QTimer::singleShot(8000, &server, [&server] { server.DropConnections(); });
        QElapsedTimer clock;
        clock.start();
        QVERIFY(InstallNoticeAtStart(500));
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(server.Requests.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestInstallNotice)
#include "TestInstallNotice.moc"
