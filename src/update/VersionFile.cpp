// Quorble - the version file on the download server, and which version is newer.
#include "update/VersionFile.h"

#include <QStringView>
#include <QVersionNumber>

namespace {

// The value of the first line "name=value" whose name matches; the name may be surrounded by blanks.
void Take(QStringView line, const QString& name, QString& field, bool& found)
{
    if (found)
        return;
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0 || line.first(equals).trimmed().compare(name, Qt::CaseInsensitive) != 0)
        return;
    field = line.sliced(equals + 1).trimmed().toString();
    found = true;
}

} // namespace

TVersionInfo ParseVersionFile(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    TVersionInfo info;
    bool version = false;
    bool description = false;
    bool sha256 = false;
    bool signature = false;
    const QStringView all(text);
    qsizetype pos = 0;
    while (pos < all.size()) {
        qsizetype end = pos;
        while (end < all.size() && all[end] != u'\r' && all[end] != u'\n')
            ++end;
        const QStringView line = all.sliced(pos, end - pos);
        Take(line, QStringLiteral("version"), info.Version, version);
        Take(line, QStringLiteral("description"), info.Description, description);
        Take(line, QStringLiteral("sha256"), info.Sha256, sha256);
        Take(line, QStringLiteral("signature"), info.Signature, signature);
        pos = end + 1;
    }
    return info;
}

bool IsNewerVersion(const QString& candidate, const QString& running)
{
    if (candidate.isEmpty())
        return false;
    qsizetype candidateEnd = 0;
    qsizetype runningEnd = 0;
    const QVersionNumber candidateNumber = QVersionNumber::fromString(candidate, &candidateEnd).normalized();
    const QVersionNumber runningNumber = QVersionNumber::fromString(running, &runningEnd).normalized();
    if (candidateEnd > 0 && runningEnd > 0) {
        const int order = QVersionNumber::compare(candidateNumber, runningNumber);
        if (order != 0)
            return order > 0;
        // Same numbers: "2.0.0" is not newer than "2.0", whatever text follows them decides.
        return QStringView(candidate).sliced(candidateEnd).compare(QStringView(running).sliced(runningEnd)) > 0;
    }
    return candidate.compare(running, Qt::CaseSensitive) > 0;
}
