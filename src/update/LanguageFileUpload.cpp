// Quorble - sends a language file to the product server.
#include "update/LanguageFileUpload.h"

#include "update/Http.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

QUrl TranslationEndpoint(const QString& productPage)
{
    QString base = productPage;
    if (!base.endsWith(u'/'))
        base += u'/';
    return QUrl(base).resolved(QUrl(QStringLiteral("lib/translate.php")));
}

TLanguageFileUploadResult PostLanguageFile(const QUrl& url, const QString& productName, const QString& version,
                                           const QString& language, const QString& fileName, int timeoutMs)
{
    TLanguageFileUploadResult result;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        result.Error = file.errorString();
        return result;
    }
    THttpFormPart filePart{QStringLiteral("file"), file.readAll(), QFileInfo(fileName).fileName(),
                           QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension).name()};
    file.close();

    const TPostResult answer = PostMultipart(url.toString(),
                                             {{QStringLiteral("type"), productName.toUtf8(), {}, {}},
                                              {QStringLiteral("version"), version.toUtf8(), {}, {}},
                                              {QStringLiteral("language"), language.toUtf8(), {}, {}},
                                              std::move(filePart)},
                                             timeoutMs);
    result.Sent = answer.Ok;
    result.Answer = answer.Answer;
    result.Error = answer.Error;
    return result;
}
