// Quorble - the version file on the download server, the signed update record it carries, and which
// version is newer.
#include "update/VersionFile.h"

#include <QStringView>
#include <QSysInfo>
#include <QVersionNumber>

namespace {

// The value of the first line "name=value" whose name matches; the name may be surrounded by blanks.
void Take(QStringView line, const QString& name, QString& field, bool& found)
{
    // Once a field is found, later lines with the same name are ignored.
    if (found)
        return;
    const qsizetype equals = line.indexOf(u'=');
    // Lines without '=' are skipped. The name is trimmed and compared without case. The value is
    // everything after the first '=', trimmed, so "  Version = 2.1 " gives "2.1".
    if (equals < 0 || line.first(equals).trimmed().compare(name, Qt::CaseInsensitive) != 0)
        return;
    field = line.sliced(equals + 1).trimmed().toString();
    found = true;
}

constexpr qsizetype MaxVersionParts = 8;
constexpr qsizetype MaxVersionPartDigits = 9;

} // namespace

TVersionInfo ParseVersionFile(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    // The byte order mark is dropped so the first line's name still matches.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    TVersionInfo info;
    struct TField
    {
        QString Name;
        QString* Value;
        bool Found = false;
    };
    // Each entry points into `info` and keeps its own Found flag.
    TField fields[] = {
        {QStringLiteral("product"), &info.Product},
        {QStringLiteral("platform"), &info.Platform},
        {QStringLiteral("version"), &info.Version},
        {QStringLiteral("sha256"), &info.Sha256},
        {QStringLiteral("size"), &info.Size},
        {QStringLiteral("expires"), &info.Expires},
        {QStringLiteral("description"), &info.Description},
        {QStringLiteral("signature"), &info.Signature},
    };
    const QStringView all(text);
    qsizetype pos = 0;
    // Lines end at CR or LF. A CRLF pair leaves an empty line between them, which Take ignores.
    while (pos < all.size()) {
        qsizetype end = pos;
        while (end < all.size() && all[end] != u'\r' && all[end] != u'\n')
            ++end;
        const QStringView line = all.sliced(pos, end - pos);
        for (TField& field : fields)
            Take(line, field.Name, *field.Value, field.Found);
        pos = end + 1;
    }
    return info;
}

QByteArray UpdateRecordText(const TVersionInfo& info)
{
    // The signed text is rebuilt from the parsed, trimmed values. Padding in the file therefore
    // does not change the signed bytes. The signature line itself is left out.
    const QString text = QStringLiteral("quorble-update-record-1\nproduct=") + info.Product +
                         QStringLiteral("\nplatform=") + info.Platform + QStringLiteral("\nversion=") + info.Version +
                         QStringLiteral("\nsha256=") + info.Sha256 + QStringLiteral("\nsize=") + info.Size +
                         QStringLiteral("\nexpires=") + info.Expires + QStringLiteral("\ndescription=") +
                         info.Description + u'\n';
    return text.toUtf8();
}

QString UpdatePlatform()
{
    return QSysInfo::kernelType() + u'-' + QSysInfo::buildCpuArchitecture();
}

bool IsVersionNumber(const QString& text)
{
    qsizetype parts = 1;
    qsizetype digits = 0;
    for (const QChar c : text) {
        if (c == u'.') {
            if (digits == 0 || ++parts > MaxVersionParts)
                return false;
            digits = 0;
        } else if (c >= u'0' && c <= u'9') {
            if (++digits > MaxVersionPartDigits)
                return false;
        } else {
            return false;
        }
    }
    return digits > 0;
}

bool IsNewerVersion(const QString& candidate, const QString& running)
{
    if (!IsVersionNumber(candidate))
        return false;
    // The running version may carry an origin ("0.1.0.0-cd"); only its leading numbers count.
    qsizetype runningEnd = 0;
    const QVersionNumber runningNumber = QVersionNumber::fromString(running, &runningEnd);
    if (runningEnd == 0 || runningNumber.isNull())
        return false;
    // normalized() drops trailing zeros, so 2.0 and 2.0.0 compare equal and neither is newer.
    return QVersionNumber::compare(QVersionNumber::fromString(candidate).normalized(), runningNumber.normalized()) > 0;
}
