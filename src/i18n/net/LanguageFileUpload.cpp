// Quorble - sends a language file to the product server.
#include "i18n/net/LanguageFileUpload.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>

namespace {

// Builds one form field with a name and a UTF-8 body.
QHttpPart TextPart(const QString& name, const QString& value)
{
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(name));
    part.setBody(value.toUtf8());
    return part;
}

} // namespace

QUrl TranslationEndpoint(const QString& productPage)
{
    QString base = productPage;
    // The slash makes the path resolve below the product page instead of replacing its last
    // segment. For example, ".../product" gives ".../product/lib/translate.php" rather than
    // ".../lib/translate.php".
    if (!base.endsWith(u'/'))
        base += u'/';
    return QUrl(base).resolved(QUrl(QStringLiteral("lib/translate.php")));
}

TLanguageFileUploadResult PostLanguageFile(const QUrl& url, const QString& productName, const QString& version,
                                           const QString& language, const QString& fileName, int timeoutMs)
{
    TLanguageFileUploadResult result;
    QFile file(fileName);
    // If the file cannot be read, the result keeps Sent false and carries the file error. Nothing
    // is posted.
    if (!file.open(QIODevice::ReadOnly)) {
        result.Error = file.errorString();
        return result;
    }
    const QByteArray content = file.readAll();
    file.close();

    // The form carries the fields type, version and language, plus the file. The file's content
    // type is guessed from its extension only.
    auto multiPart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    multiPart->append(TextPart(QStringLiteral("type"), productName));
    multiPart->append(TextPart(QStringLiteral("version"), version));
    multiPart->append(TextPart(QStringLiteral("language"), language));
    QHttpPart filePart;
    filePart.setHeader(QNetworkRequest::ContentTypeHeader,
                       QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension).name());
    filePart.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"file\"; filename=\"%1\"").arg(QFileInfo(fileName).fileName()));
    filePart.setBody(content);
    multiPart->append(filePart);

    // Everything the request needs is declared before the reply. Objects are destroyed in reverse
    // order, so the reply goes first, while the body and manager still exist.
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // The multipart body is built in memory, so its length is known and sent with it.
    std::unique_ptr<QNetworkReply> reply(manager.post(request, multiPart.get()));
    // A local event loop blocks this call until the reply finishes. User input is excluded, so the
    // window cannot be used meanwhile.
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer deadline;
    deadline.setSingleShot(true);
    bool timedOut = false;
    // On timeout the reply is aborted. That emits finished and ends the loop.
    QObject::connect(&deadline, &QTimer::timeout, reply.get(), [&timedOut, &reply] {
        timedOut = true;
        reply->abort();
    });
    deadline.start(timeoutMs);
    // A reply that already finished would never emit finished again, so the loop is skipped.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();

    // The timeout is checked before the reply error, because abort also sets an error. Seconds are
    // whole, so 1500 ms reads as 1.
    if (timedOut) {
        result.Error = QStringLiteral("no answer within %1 seconds").arg(timeoutMs / 1000);
        return result;
    }
    // Network and HTTP errors leave Sent false and carry Qt's description.
    if (reply->error() != QNetworkReply::NoError) {
        result.Error = reply->errorString();
        return result;
    }
    result.Sent = true;
    // The server's answer is read as UTF-8 and shown to the user by the caller.
    result.Answer = QString::fromUtf8(reply->readAll());
    return result;
}
