// Quorble - sends a language file to the product server.
#pragma once

#include <QString>
#include <QUrl>

/// How long sending a language file may take in all, connecting included, before it is given up.
inline constexpr int LanguageFileUploadTimeoutMs = 20000;

/// Largest language file sent; the built-in ones are a few dozen kilobytes.
inline constexpr qint64 MaxLanguageFileUploadSize = 1024 * 1024;

/// The server's answer, or why there is none.
struct TLanguageFileUploadResult
{
    bool Sent = false; // the server answered with a success status
    QString Answer;    // the answer's body, read as UTF-8
    QString Error;     // what went wrong, when not sent
};

/// The address that receives language files: "lib/translate.php" below the product's web page.
[[nodiscard]] QUrl TranslationEndpoint(const QString& productPage);

/// Posts the file as multipart form data with the parts "type" (product name), "version", "language" (the
/// code in lower case) and "file" (the file under the name code + ".lng", whatever its own name, and the
/// content type of that extension). A `language` that is no language code or a file larger than
/// MaxLanguageFileUploadSize is not sent; an answer longer than MaxPostAnswerSize counts as no answer. Waits for the
/// answer at most `timeoutMs`, processing the application's events meanwhile except user input, so windows repaint but
/// take no clicks. A file that cannot be read, no answer in time, a network error or an error status of
/// the server give `Sent` false.
[[nodiscard]] TLanguageFileUploadResult PostLanguageFile(const QUrl& url, const QString& productName,
                                                         const QString& version, const QString& language,
                                                         const QString& fileName,
                                                         int timeoutMs = LanguageFileUploadTimeoutMs);
