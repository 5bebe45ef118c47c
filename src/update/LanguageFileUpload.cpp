// Quorble - sends a language file to the product server.
#include "update/LanguageFileUpload.h"

#include "i18n/LintavoTranslator.h"
#include "update/Http.h"

#include <QFile>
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
    // The server sees the code and a name made from it, never the file's own name, which could hold quotes
    // or line breaks that add headers to the request.
    if (!TLintavoTranslator::IsLanguageCode(language)) {
        result.Error = QStringLiteral("not a language code");
        return result;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        result.Error = file.errorString();
        return result;
    }
    // The size is checked before reading, so a large file is refused without being loaded.
    if (file.size() > MaxLanguageFileUploadSize) {
        result.Error = QStringLiteral("the language file is too large");
        return result;
    }
    // The code is lower-cased for the sent name, so "DE" is sent as "de.lng".
    const QString sentName = language.toLower() + QStringLiteral(".lng");
    // The read is capped as well, in case the file grew after the size check.
    THttpFormPart filePart{QStringLiteral("file"), file.read(MaxLanguageFileUploadSize), sentName,
                           QMimeDatabase().mimeTypeForFile(sentName, QMimeDatabase::MatchExtension).name()};
    file.close();

    // The text parts carry an empty file name and content type, so they are sent as plain fields
    // ahead of the file.
    const TPostResult answer = PostMultipart(url.toString(),
                                             {{QStringLiteral("type"), productName.toUtf8(), {}, {}},
                                              {QStringLiteral("version"), version.toUtf8(), {}, {}},
                                              {QStringLiteral("language"), language.toLower().toUtf8(), {}, {}},
                                              std::move(filePart)},
                                             timeoutMs);
    // The result copies PostMultipart's outcome as it is, including its error text.
    result.Sent = answer.Ok;
    result.Answer = answer.Answer;
    result.Error = answer.Error;
    return result;
}
