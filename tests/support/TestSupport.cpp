// Quorble - helpers shared by the tests.
#include "TestSupport.h"

#include "app/HintHelper.h"
#include "base/MyApp.h"
#include "base/Storage.h"
#include "i18n/LintavoTranslator.h"
#include "i18n/TranslationKeys.h"
#include "model/ParsedAccount.h"
#include "model/Security.h"
#include "readers/QIFReader.h"
#include "recognition/DateHelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace TestSupport {

// Uses the QUORBLE_TEST_DATA environment variable when it is set and non-empty, and otherwise the
// tests/data folder of the source tree fixed at build time. The relative part is appended after
// one slash and is not normalised.
QString DataPath(const QString& relative)
{
    const QByteArray root = qgetenv("QUORBLE_TEST_DATA");
    const QString base =
        root.isEmpty() ? QStringLiteral(QUORBLE_SOURCE_DIR "/tests/data") : QString::fromLocal8Bit(root);
    return base + QLatin1Char('/') + relative;
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    // Creates the parent folder first, so a write into a new folder can still open. If mkpath
    // fails, that shows up as the open failing below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write counts as failure, so a caller never mistakes a partial file for a written
    // one.
    return file.write(bytes) == bytes.size();
}

QStringList DesktopExecArguments(const QStringList& files)
{
    const QString entry =
        QString::fromUtf8(ReadBytes(QStringLiteral(QUORBLE_SOURCE_DIR "/data/linux/com.example.quorble.desktop")));
    QString exec;
    // When the entry holds several Exec= lines, the last one wins. With no Exec= line, exec stays
    // empty and the result is an empty list.
    for (const QString& line : entry.split(u'\n'))
        if (line.startsWith(QLatin1String("Exec=")))
            exec = line.sliced(5);
    if (exec.contains(u'"') || exec.contains(u'\''))
        return {};
    QStringList arguments;
    // Splits on single spaces only. For Exec=quorble %F and files {"a b.csv"} the result is
    // {"quorble", "a b.csv"}: the blank stays inside the one argument.
    for (const QString& word : exec.split(u' ', Qt::SkipEmptyParts)) {
        if (word == QLatin1String("%F"))
            arguments << files;
        else
            arguments << word;
    }
    return arguments;
}

void ResetCoreState()
{
    // Each call returns one piece of process-wide state to its start value, so the order of the
    // tests in a run does not matter.
    ParsedAccounts().Clear();
    TDateHelper::ResetForTests();
    ResetSecurityList();
    TQIFReader::SetSkipNonRecords(false);
    ResetMyApp();
    ResetStorages();
    ResetTranslator();
    // The translator puts the current language's hint texts there.
    THintHelper::ResetTexts();
    ResetMainTexts();
}

} // namespace TestSupport
