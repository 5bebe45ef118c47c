// Quorble - the few HTTP requests of the update check and the installation notice, each waited for on the
// main thread in an event loop of its own.
#include "update/Http.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QHttpMultiPart>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// How often a download that receives nothing asks whether the user cancelled.
constexpr int CancelPollMs = 100;

using TReplyPtr = std::unique_ptr<QNetworkReply>;

// Waits for the reply in a loop of its own. With `excludeInput` clicks and keys wait for later.
void Wait(QNetworkReply& reply, bool excludeInput)
{
    // A reply that has already finished never emits finished again, so entering the loop then
    // would wait forever.
    if (reply.isFinished())
        return;
    QEventLoop loop;
    // Every way a request ends comes through here: an abort by a deadline, a size limit or a
    // refused redirect also ends in finished.
    QObject::connect(&reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Text GETs and POSTs pass true, so the window takes no clicks. Downloads pass false, so the
    // cancel button can still be pressed.
    loop.exec(excludeInput ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
}

bool Succeeded(const QNetworkReply& reply)
{
    if (reply.error() != QNetworkReply::NoError)
        return false;
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A reply without a status attribute counts as success if it has no network error. With a
    // status, 200 and 299 pass, while 300 and 404 fail.
    return !status.isValid() || (status.toInt() >= 200 && status.toInt() < 300);
}

bool IsLoopbackHost(const QString& host)
{
    // "localhost" is compared as text in any letter case, because QHostAddress parses only literal
    // addresses.
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// No request tells the servers the user's languages; Qt adds the system's unless one is set.
QNetworkRequest Request(const QString& address)
{
    QNetworkRequest request{QUrl(address)};
    request.setRawHeader(QByteArrayLiteral("Accept-Language"), QByteArrayLiteral("*"));
    return request;
}

// Follows a redirect only to an address the download rule allows.
void CheckRedirects(QNetworkReply& reply, bool& refused)
{
    // Under UserVerifiedRedirectPolicy Qt follows a hop only after redirectAllowed. Aborting ends
    // the reply with an error, and `refused` lets the caller tell this failure apart.
    QObject::connect(&reply, &QNetworkReply::redirected, &reply, [&reply, &refused](const QUrl& target) {
        if (IsSafeDownloadAddress(target.toString())) {
            Q_EMIT reply.redirectAllowed();
        } else {
            refused = true;
            reply.abort();
        }
    });
}

bool IsPlainPartName(const QString& name)
{
    // An empty name passes because all_of over nothing is true. Text parts rely on this, since
    // their FileName is empty. No quote or line break can pass into a header.
    return std::all_of(name.cbegin(), name.cend(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' ||
               c == u'_' || c == u'-';
    });
}

// Waits for a POST at most `timeoutMs` (none when 0) and reads its answer, at most MaxPostAnswerSize.
TPostResult PostAnswer(QNetworkReply& reply, int timeoutMs)
{
    QByteArray body;
    bool tooLarge = false;
    // Reading each chunk as it arrives lets the limit stop a long answer early instead of after it
    // has all been buffered.
    QObject::connect(&reply, &QNetworkReply::readyRead, &reply, [&] {
        body += reply.readAll();
        if (body.size() > MaxPostAnswerSize) {
            tooLarge = true;
            reply.abort();
        }
    });
    QTimer deadline;
    bool timedOut = false;
    if (timeoutMs > 0) {
        deadline.setSingleShot(true);
        // The flag lets the message below name the time-out, instead of the generic error text of
        // an aborted reply.
        QObject::connect(&deadline, &QTimer::timeout, &reply, [&] {
            timedOut = true;
            reply.abort();
        });
        deadline.start(timeoutMs);
    }
    Wait(reply, true);
    TPostResult result;
    // Bytes still buffered when finished fires are read here. After an abort for size they are
    // skipped.
    if (!tooLarge)
        body += reply.readAll();
    // The size is checked again because the final read alone can cross the limit.
    if (tooLarge || body.size() > MaxPostAnswerSize) {
        result.Error = QStringLiteral("the answer is too long");
    } else if (Succeeded(reply)) {
        result.Ok = true;
        result.Answer = QString::fromUtf8(body);
    } else if (timedOut) {
        // Rounds up to whole seconds: 5000 ms gives 5, and 1500 ms gives 2.
        result.Error = QStringLiteral("no answer within %1 seconds").arg((timeoutMs + 999) / 1000);
    } else {
        result.Error = reply.errorString();
    }
    return result;
}

} // namespace

THttpAnswer HttpGetText(const QString& address, int timeoutMs, qint64 maxBytes)
{
    THttpAnswer answer;
    // A refused address returns Ok false with an empty body, and no request is made.
    if (!IsSafeDownloadAddress(address))
        return answer;
    QNetworkAccessManager manager;
    QNetworkRequest request = Request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    const TReplyPtr reply(manager.get(request));
    bool tooLarge = false;
    bool refused = false;
    CheckRedirects(*reply, refused);
    // One limit for the whole request: a transfer time-out alone restarts with every byte, and a server
    // that drips a byte now and then would hold the window for hours.
    QTimer deadline;
    deadline.setSingleShot(true);
    // A single-shot deadline for the whole request.
    QObject::connect(&deadline, &QTimer::timeout, reply.get(), [&reply] { reply->abort(); });
    // With timeoutMs of 0 or less the timer never starts. Then only maxBytes or the server ends
    // the request.
    if (timeoutMs > 0)
        deadline.start(timeoutMs);
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), [&] {
        answer.Body += reply->readAll();
        // The running total decides the limit. With maxBytes 4096 and chunks of 3000, the second
        // chunk makes 6000 and aborts.
        if (answer.Body.size() > maxBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    Wait(*reply, true);
    deadline.stop();
    // A refused redirect or an oversized body fails even when the status looks fine. Any failure
    // clears Body, so callers never see partial text.
    answer.Ok = !tooLarge && !refused && Succeeded(*reply);
    if (answer.Ok)
        answer.Body += reply->readAll();
    if (!answer.Ok)
        answer.Body.clear();
    return answer;
}

bool IsSafeDownloadAddress(const QString& address)
{
    // StrictMode rejects an address with invalid characters instead of repairing it.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    return url.scheme() == QLatin1String("http") && IsLoopbackHost(url.host());
}

TDownloadResult HttpGetFile(const QString& address, QIODevice& out, const TProgressProc& progress,
                            const TCancelProc& cancel, qint64 maxBytes, int stallTimeoutMs)
{
    if (!IsSafeDownloadAddress(address))
        return TDownloadResult::Failed;
    QNetworkAccessManager manager;
    QNetworkRequest request = Request(address);
    // The transfer time-out restarts with every byte received, so it catches only stalls. The
    // total size is bounded by maxBytes and the cancel check.
    request.setTransferTimeout(stallTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    const TReplyPtr reply(manager.get(request));

    bool failed = false;
    bool cancelled = false;
    qint64 received = 0;
    bool inChunk = false; // a callback that lets events through must not take the next chunk inside this one
    // The reason is recorded before abort, because the outcome is read from these flags after Wait
    // returns.
    const auto stop = [&](bool byUser) {
        (byUser ? cancelled : failed) = true;
        reply->abort();
    };
    QObject::connect(reply.get(), &QNetworkReply::redirected, reply.get(), [&](const QUrl& target) {
        if (IsSafeDownloadAddress(target.toString()))
            Q_EMIT reply->redirectAllowed();
        else
            stop(false);
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), [&] {
        // Data skipped here stays in the reply's buffer. It is read by the next chunk or by the
        // final readAll. After a stop, nothing more reaches `out`.
        if (inChunk || failed || cancelled)
            return;
        inChunk = true;
        const QByteArray chunk = reply->readAll();
        received += chunk.size();
        // The total is counted before writing, so a chunk that crosses maxBytes is never written.
        // A short write also fails.
        if (received > maxBytes || out.write(chunk) != chunk.size()) {
            stop(false);
            inChunk = false;
            return;
        }
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        const qint64 expected = length.isValid() ? length.toLongLong() : -1;
        // With 3 MB received of an announced 12 MB, the percentage is 25. It is 100 when no
        // positive length is announced or more than announced has arrived.
        const int percent =
            expected > 0 && expected >= received
                ? static_cast<int>(std::lround(static_cast<double>(received) * 100.0 / static_cast<double>(expected)))
                : 100;
        if (progress)
            progress(percent);
        // A reply that has already finished is left to complete and is not reported as cancelled.
        if (cancel && cancel() && !reply->isFinished())
            stop(true);
        inChunk = false;
    });
    // A server that stalls sends no chunk: ask about the cancel button on a timer too.
    QTimer poll;
    poll.setInterval(CancelPollMs);
    QObject::connect(&poll, &QTimer::timeout, reply.get(), [&] {
        // While a chunk is being handled, its own callback asks about cancelling, so the timer
        // leaves it alone.
        if (!inChunk && cancel && !reply->isFinished() && cancel())
            stop(true);
    });
    poll.start();
    Wait(*reply, false);
    poll.stop();

    // Cancelled is checked first. The user's abort also sets a network error, which would
    // otherwise read as Failed.
    if (cancelled)
        return TDownloadResult::Cancelled;
    if (failed || !Succeeded(*reply))
        return TDownloadResult::Failed;
    // The last bytes may still be buffered after finished. They are counted and written under the
    // same limit.
    const QByteArray rest = reply->readAll();
    received += rest.size();
    if (received > maxBytes || out.write(rest) != rest.size())
        return TDownloadResult::Failed;
    return TDownloadResult::Done;
}

QByteArray FormBody(const TFormFields& fields)
{
    QString body;
    for (const auto& [name, value] : fields)
        body += name + u'=' + value + u'&';
    return body.toUtf8();
}

TPostResult PostForm(const QString& address, const TFormFields& fields, int timeoutMs)
{
    QNetworkAccessManager manager;
    QNetworkRequest request = Request(address);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded; charset=UTF-8"));
    request.setRawHeader(QByteArrayLiteral("Accept-Charset"), QByteArrayLiteral("UTF-8"));
    // The manager is declared before the reply, so it outlives it.
    const TReplyPtr reply(manager.post(request, FormBody(fields)));
    return PostAnswer(*reply, timeoutMs);
}

TPostResult PostMultipart(const QString& address, const QList<THttpFormPart>& parts, int timeoutMs)
{
    // All names are checked before anything is built, so one bad part means nothing is sent.
    for (const THttpFormPart& part : parts) {
        if (!IsPlainPartName(part.Name) || !IsPlainPartName(part.FileName))
            return {false, {}, QStringLiteral("a part name holds characters that cannot be sent")};
    }
    QHttpMultiPart multiPart(QHttpMultiPart::FormDataType);
    for (const THttpFormPart& part : parts) {
        QHttpPart httpPart;
        QString disposition = QStringLiteral("form-data; name=\"%1\"").arg(part.Name);
        // Only a file part gets a Content-Type and a filename. A text part sends its name and body
        // alone.
        if (!part.FileName.isEmpty()) {
            httpPart.setHeader(QNetworkRequest::ContentTypeHeader, part.ContentType);
            disposition += QStringLiteral("; filename=\"%1\"").arg(part.FileName);
        }
        httpPart.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
        httpPart.setBody(part.Body);
        multiPart.append(httpPart);
    }
    QNetworkAccessManager manager;
    // The reply is deleted before the multipart body it reads from.
    const TReplyPtr reply(manager.post(Request(address), &multiPart));
    return PostAnswer(*reply, timeoutMs);
}
