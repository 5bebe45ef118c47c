// Quorble - the few HTTP requests of the update check and the installation notice, each waited for on the
// main thread in an event loop of its own.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class QIODevice;

/// An answer body; Ok is false for no network, a refused connection, an HTTP error status or a time-out.
struct THttpAnswer
{
    bool Ok = false;
    QByteArray Body;
};

/// GET of a small text from an address IsSafeDownloadAddress allows (redirects too). The request is dropped
/// when it has not finished within `timeoutMs` in all, however slowly bytes keep coming, or the body grows
/// beyond `maxBytes`. User input waits meanwhile, so the window cannot start a second request.
[[nodiscard]] THttpAnswer HttpGetText(const QString& address, int timeoutMs, qint64 maxBytes);

/// A download that receives nothing for this long fails.
inline constexpr int DownloadStallTimeoutMs = 30000;
/// Largest answer to a POST that is read; a longer one fails.
inline constexpr qint64 MaxPostAnswerSize = 64 * 1024;

/// How a file download ended.
enum class TDownloadResult
{
    Done,
    Failed,
    Cancelled
};

/// Called with the percentage after every chunk.
using TProgressProc = std::function<void(int percent)>;
/// Returns true when the user cancelled.
using TCancelProc = std::function<bool()>;

/// GET into `out`. After every chunk `progress` gets round(received * 100 / announced length), or 100 when no
/// length is announced or more than announced arrived; `cancel` is asked after every chunk and a few times a
/// second while nothing arrives, and true drops the connection. More than `maxBytes` fails. A redirect is
/// followed only to an address that IsSafeDownloadAddress allows. Nothing received for `stallTimeoutMs`
/// fails. The window stays usable meanwhile.
[[nodiscard]] TDownloadResult HttpGetFile(const QString& address, QIODevice& out, const TProgressProc& progress,
                                          const TCancelProc& cancel, qint64 maxBytes,
                                          int stallTimeoutMs = DownloadStallTimeoutMs);

/// True for an HTTPS address, and for a plain HTTP one only on the loopback host (a server on this machine).
[[nodiscard]] bool IsSafeDownloadAddress(const QString& address);

/// Form fields in the order they are sent.
using TFormFields = QList<QPair<QString, QString>>;

/// The form body: name, "=", value and "&" for every field, values as they are (not percent-encoded), UTF-8.
[[nodiscard]] QByteArray FormBody(const TFormFields& fields);

/// The answer of PostForm and PostMultipart.
struct TPostResult
{
    bool Ok = false;
    QString Answer; ///< the answer body as UTF-8 text; empty on failure
    QString Error;  ///< why there is no answer; empty on success
};

/// POST of `fields` as a URL-encoded form. `timeoutMs` > 0 drops the request when it has not finished by
/// then; an answer longer than MaxPostAnswerSize fails. Never shows anything; user input waits meanwhile.
[[nodiscard]] TPostResult PostForm(const QString& address, const TFormFields& fields, int timeoutMs);

/// One part of a multipart form: a text field, or a file when FileName is set.
struct THttpFormPart
{
    QString Name;
    QByteArray Body;
    QString FileName;    ///< the name the server sees; empty for a text field
    QString ContentType; ///< sent for a file part
};

/// POST of `parts` as multipart form data, in order; the body is built in memory, so its length is stated.
/// `timeoutMs` > 0 drops the request when it has not finished by then. An error status of the server fails
/// like no network. A part whose name or file name holds anything but ASCII letters, digits, ".", "_" and
/// "-" is not sent at all (it would add headers); an answer longer than MaxPostAnswerSize fails. Never
/// shows anything; user input waits meanwhile.
[[nodiscard]] TPostResult PostMultipart(const QString& address, const QList<THttpFormPart>& parts, int timeoutMs);
