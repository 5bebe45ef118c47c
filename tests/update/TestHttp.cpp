// Quorble - tests of the HTTP requests against a server inside the test process on 127.0.0.1.
#include "update/Http.h"

#include "UpdateFixture.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QNetworkProxy>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;
using UpdateFixture::ProgramBytes;

Q_DECLARE_METATYPE(TServedFile)

namespace {

// The outcome of one download: the result, the bytes written, and each percentage the progress
// callback received, in the order they came.
struct TDownload
{
    TDownloadResult Result = TDownloadResult::Failed;
    QByteArray Bytes;
    QList<int> Progress;
};

// Downloads into an in-memory buffer. The cancel callback is handed the download so far, so a test
// can decide based on progress already reported. The default cap is 1 << 24 bytes, which is 16
// MiB.
TDownload Download(const QString& address, const std::function<bool(const TDownload&)>& cancel = {},
                   qint64 maxBytes = 1 << 24)
{
    TDownload download;
    QBuffer out(&download.Bytes);
    out.open(QIODevice::WriteOnly);
    download.Result = HttpGetFile(
        address, out, [&download](int percent) { download.Progress.append(percent); },
        [&download, &cancel] { return cancel && cancel(download); }, maxBytes);
    return download;
}

} // namespace

class TestHttp : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Turns off any proxy for the whole application, so a proxy set for the system cannot take the
    // loopback requests.
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }

    void safeDownloadAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("safe");
        QTest::newRow("https") << u"https://quorble.example.com/quorble.zip"_s << true;
        QTest::newRow("plain http") << u"http://quorble.example.com/quorble.zip"_s << false;
        QTest::newRow("http on 127.0.0.1") << u"http://127.0.0.1:8080/quorble.zip"_s << true;
        QTest::newRow("http on 127.1.2.3") << u"http://127.1.2.3/quorble.zip"_s << true;
        QTest::newRow("http on ::1") << u"http://[::1]:8080/quorble.zip"_s << true;
        QTest::newRow("http on localhost") << u"http://localhost/quorble.zip"_s << true;
        QTest::newRow("http on a private address") << u"http://192.168.1.1/quorble.zip"_s << false;
        QTest::newRow("host that only starts like loopback") << u"http://127.0.0.1.example.com/x"_s << false;
        QTest::newRow("ftp") << u"ftp://quorble.example.com/quorble.zip"_s << false;
        QTest::newRow("file") << u"file:///tmp/quorble.zip"_s << false;
        QTest::newRow("empty") << QString() << false;
    }
    void safeDownloadAddress()
    {
        QFETCH(QString, address);
        QFETCH(bool, safe);
        QCOMPARE(IsSafeDownloadAddress(address), safe);
    }

    void progressWithLength()
    {
        TLoopbackServer server;
        QVERIFY(server.IsListening());
        const QByteArray body = ProgramBytes(4000);
        server.Serve("/a.zip", {body, 200, true, -1, 1000, 20});
        const TDownload download = Download(server.Url(u"/a.zip"_s));
        QCOMPARE(download.Result, TDownloadResult::Done);
        QCOMPARE(download.Bytes, body);
        QVERIFY(!download.Progress.isEmpty());
        // With the length known, the percentages start below 100, never go down, and end at 100.
        QCOMPARE(download.Progress.last(), 100);
        QVERIFY(download.Progress.first() < 100);
        QVERIFY(std::is_sorted(download.Progress.cbegin(), download.Progress.cend()));
    }

    // Without a length every chunk reports 100 %.
    void progressWithoutLength()
    {
        TLoopbackServer server;
        const QByteArray body = ProgramBytes(4000);
        server.Serve("/a.zip", {body, 200, false, -1, 1000, 20});
        const TDownload download = Download(server.Url(u"/a.zip"_s));
        QCOMPARE(download.Result, TDownloadResult::Done);
        QCOMPARE(download.Bytes, body);
        // At least two reports, each of 100, show that the body came in more than one chunk.
        QVERIFY(download.Progress.size() >= 2);
        for (int percent : download.Progress)
            QCOMPARE(percent, 100);
    }

    void failures_data()
    {
        QTest::addColumn<TServedFile>("served");
        QTest::addColumn<qint64>("maxBytes");
        const QByteArray body = ProgramBytes(4000);
        // Each row must end as Failed: an error status, a connection closed before the whole body
        // came, or a body larger than maxBytes (4000 bytes against a cap of 2500).
        QTest::newRow("not found") << TServedFile{"gone", 404} << qint64(1 << 20);
        QTest::newRow("server error") << TServedFile{"oops", 500} << qint64(1 << 20);
        QTest::newRow("connection closed early") << TServedFile{body, 200, true, 8000} << qint64(1 << 20);
        QTest::newRow("larger than allowed") << TServedFile{body, 200, false, -1, 1000} << qint64(2500);
    }
    void failures()
    {
        QFETCH(TServedFile, served);
        QFETCH(qint64, maxBytes);
        TLoopbackServer server;
        server.Serve("/a.zip", served);
        QCOMPARE(Download(server.Url(u"/a.zip"_s), {}, maxBytes).Result, TDownloadResult::Failed);
    }

    // Uses port 9 on loopback, where the test expects nothing to be listening.
    void noServerFails() { QCOMPARE(Download(u"http://127.0.0.1:9/a.zip"_s).Result, TDownloadResult::Failed); }

    // A server that stops sending still lets the user cancel: no further chunk is needed for it.
    void cancelWhileStalled()
    {
        TLoopbackServer server;
        server.Serve("/a.zip", {ProgramBytes(4000), 200, true, -1, 1000, 0, 1});
        // Should the cancel not be noticed, the test fails instead of waiting for ever.
        QTimer::singleShot(8000, &server, [&server] { server.DropConnections(); });
        QElapsedTimer clock;
        clock.start();
        // Cancels only once one progress report has come and 200 ms have passed, so the cancel
        // must be noticed while no data arrives. Exactly one report shows that no further chunk
        // was needed for it.
        const TDownload download = Download(server.Url(u"/a.zip"_s), [&clock](const TDownload& d) {
            return !d.Progress.isEmpty() && clock.elapsed() > 200;
        });
        QCOMPARE(download.Result, TDownloadResult::Cancelled);
        QCOMPARE(download.Progress.size(), 1);
    }

    void textAnswer()
    {
        TLoopbackServer server;
        server.Serve("/v.inf", {"version=2.0\n"});
        const THttpAnswer answer = HttpGetText(server.Url(u"/v.inf"_s), 15000, 1000);
        QVERIFY(answer.Ok);
        QCOMPARE(answer.Body, QByteArray("version=2.0\n"));
        // A path the server does not serve gives Ok false.
        QVERIFY(!HttpGetText(server.Url(u"/missing"_s), 15000, 1000).Ok);
        server.Serve("/big.inf", {ProgramBytes(5000), 200, true, -1, 1000, 10});
        // The same call with a 5000-byte answer fails, because the body exceeds the limit of 1000
        // given as the last argument.
        QVERIFY(!HttpGetText(server.Url(u"/big.inf"_s), 15000, 1000).Ok);
    }

    // The read time-out ends a request to a server that never answers.
    void textFromSilentServer()
    {
        TLoopbackServer server;
        TServedFile silent;
        silent.Silent = true;
        server.Serve("/v.inf", silent);
        // Should the time-out not work, the test fails instead of waiting for ever.
        QTimer::singleShot(8000, &server, [&server] { server.DropConnections(); });
        QElapsedTimer clock;
        clock.start();
        // A 300 ms time-out must end the request well under the 5 s bound, and long before the 8 s
        // drop.
        QVERIFY(!HttpGetText(server.Url(u"/v.inf"_s), 300, 1000).Ok);
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        // The server saw exactly one request, so the time-out did not lead to a second attempt.
        QCOMPARE(server.Requests.size(), 1);
    }

    void postForm()
    {
        TLoopbackServer server;
        server.Serve("/activate", {"thanks \xE2\x9C\x93"});
        // The values are sent as they are: the space and the plus stay unencoded, ü goes out as
        // its two UTF-8 bytes, and each pair ends with "&". The answer is decoded from UTF-8.
        const TPostResult result = PostForm(server.Url(u"/activate"_s), {{u"a"_s, u"x y+z"_s}, {u"b"_s, u"ü"_s}}, 5000);
        QVERIFY(result.Ok);
        QCOMPARE(result.Answer, u"thanks ✓"_s);
        QCOMPARE(server.Requests.size(), 1);
        const TReceivedRequest& request = server.Requests.first();
        QCOMPARE(request.Method, QByteArray("POST"));
        QCOMPARE(request.Body, QByteArray("a=x y+z&b=\xC3\xBC&"));
        QCOMPARE(request.Headers.value("content-type"), QByteArray("application/x-www-form-urlencoded; charset=UTF-8"));
        QCOMPARE(request.Headers.value("accept-charset"), QByteArray("UTF-8"));

        // A path the server does not serve, and a port with nothing listening, both give Ok false.
        QVERIFY(!PostForm(server.Url(u"/elsewhere"_s), {}, 5000).Ok);
        QVERIFY(!PostForm(u"http://127.0.0.1:9/activate"_s, {}, 5000).Ok);
    }

    // A byte now and then restarts a transfer time-out, not the overall limit: the text request ends in time.
    void textFromSlowDripServer()
    {
        TLoopbackServer server;
        server.Serve("/v.inf", {QByteArray(200, 'v'), 200, true, -1, 1, 100});
        QTimer::singleShot(20000, &server, [&server] { server.DropConnections(); });
        QElapsedTimer clock;
        clock.start();
        // The 800 ms overall limit must end the request within 4 s, even though each byte that
        // trickles in restarts the transfer time-out.
        QVERIFY(!HttpGetText(server.Url(u"/v.inf"_s), 800, 1000).Ok);
        QVERIFY2(clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
    }

    // A text request follows a redirect only where a download may go: never to plain HTTP on another host.
    void textRedirects_data()
    {
        QTest::addColumn<QByteArray>("location");
        QTest::addColumn<bool>("ok");
        QTest::newRow("plain HTTP elsewhere") << QByteArray("http://quorble.example.com/v.inf") << false;
        QTest::newRow("another scheme") << QByteArray("file:///etc/passwd") << false;
        QTest::newRow("same server") << QByteArray("/moved.inf") << true;
    }
    void textRedirects()
    {
        QFETCH(QByteArray, location);
        QFETCH(bool, ok);
        TLoopbackServer server;
        TServedFile moved{"moved", 302};
        moved.Location = location;
        server.Serve("/v.inf", moved);
        server.Serve("/moved.inf", {"version=2.0\n"});
        // A redirect on the same server is followed and its body returned. A refused redirect
        // leaves the body empty.
        const THttpAnswer answer = HttpGetText(server.Url(u"/v.inf"_s), 5000, 1000);
        QCOMPARE(answer.Ok, ok);
        QCOMPARE(answer.Body, ok ? QByteArray("version=2.0\n") : QByteArray());
        // Asking plain HTTP on another host directly fails as well.
        QVERIFY(!HttpGetText(u"http://quorble.example.com/v.inf"_s, 5000, 1000).Ok);
    }

    // A download that stops sending fails after the stall limit.
    void downloadStall()
    {
        TLoopbackServer server;
        server.Serve("/a.zip", {ProgramBytes(4000), 200, true, -1, 1000, 0, 1});
        QTimer::singleShot(20000, &server, [&server] { server.DropConnections(); });
        QElapsedTimer clock;
        clock.start();
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        // No progress or cancel callback is given, the size cap is 1 << 20, and 400 ms is the
        // stall limit. The stalled transfer must therefore fail well before the 20 s drop.
        QCOMPARE(HttpGetFile(server.Url(u"/a.zip"_s), out, {}, {}, 1 << 20, 400), TDownloadResult::Failed);
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    }

    // A quote or a line break in a part's name or file name would add headers: such a request is not sent.
    void multipartNamesChecked_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("sent");
        QTest::newRow("plain") << u"file"_s << u"de-ch.lng"_s << true;
        QTest::newRow("quote in the file name") << u"file"_s << u"a\".lng"_s << false;
        QTest::newRow("line break in the file name") << u"file"_s << u"a.lng\r\nX-Evil: 1"_s << false;
        QTest::newRow("quote in the name") << u"fi\"le"_s << u"a.lng"_s << false;
        // A path separator in the file name also keeps the request from being sent.
        QTest::newRow("separator") << u"file"_s << u"../a.lng"_s << false;
    }
    void multipartNamesChecked()
    {
        QFETCH(QString, name);
        QFETCH(QString, fileName);
        QFETCH(bool, sent);
        TLoopbackServer server;
        server.Serve("/up", {"ok"});
        const TPostResult result =
            PostMultipart(server.Url(u"/up"_s), {{name, "x", fileName, u"application/octet-stream"_s}}, 5000);
        QCOMPARE(result.Ok, sent);
        // A refused request never reaches the server, so it records nothing.
        QCOMPARE(server.Requests.size(), sent ? 1 : 0);
    }

    // Every request leaves the user's languages out.
    void noAcceptLanguage()
    {
        TLoopbackServer server;
        server.Serve("/v.inf", {"v"});
        server.Serve("/activate", {"ok"});
        QVERIFY(HttpGetText(server.Url(u"/v.inf"_s), 5000, 100).Ok);
        QVERIFY(PostForm(server.Url(u"/activate"_s), {}, 5000).Ok);
        QCOMPARE(server.Requests.size(), 2);
        for (const TReceivedRequest& request : server.Requests)
            QCOMPARE(request.Headers.value("accept-language"), QByteArray("*"));
    }
};

QTEST_GUILESS_MAIN(TestHttp)
#include "TestHttp.moc"
