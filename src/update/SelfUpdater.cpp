// Quorble - the update check on the user's request, the verified download of a newer program and the
// setup run in which the new program puts itself in place of the installed one.
#include "update/SelfUpdater.h"

#include "app/MyApp.h"
#include "update/ArchiveCheck.h"
#include "update/UnpackEntry.h"
#include "update/VersionFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>

#include <filesystem>
#include <memory>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// WriteUser is left out: Qt fills it from what the running user may do, which for root is everything.
constexpr QFile::Permissions AnyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;

std::filesystem::path NativePath(const QString& path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

bool FolderWritable(const QString& file)
{
    const QFileInfo folder(QFileInfo(file).absolutePath());
    return folder.isDir() && folder.isWritable();
}

// A file that nobody may write is read-only, even for a user whom the system would let write it.
bool ReadOnly(const QString& file)
{
    const QFileInfo info(file);
    return info.exists() && (!info.isWritable() || (info.permissions() & AnyWrite) == 0);
}

// Writes a copy of `source` beside `destination` and renames it over `destination`: whoever opens
// `destination` meanwhile finds the old file or the new one, never a part of one.
bool WriteBesideAndRename(const QString& source, const QString& destination)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QFileInfo target(destination);
    QTemporaryFile out(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!out.open())
        return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 read = in.read(buffer, sizeof buffer);
        if (read < 0)
            return false;
        if (read == 0)
            break;
        if (out.write(buffer, read) != read)
            return false;
    }
    if (!out.flush())
        return false;
#ifdef Q_OS_UNIX
    if (::fsync(out.handle()) != 0)
        return false;
#endif
    QFile::Permissions permissions = target.exists() ? target.permissions() : in.permissions();
    permissions |= QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    if (!out.setPermissions(permissions))
        return false;
    out.close();
    std::error_code error;
    std::filesystem::rename(NativePath(out.fileName()), NativePath(destination), error);
    if (error)
        return false;
    out.setAutoRemove(false);
    return true;
}

bool StartDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

} // namespace

TSelfUpdater::TSelfUpdater()
    : FStartProgram(StartDetached), FQuit([] { QCoreApplication::exit(0); }),
      FPause([](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }), FPublicKey(BuiltInUpdatePublicKey())
{
    if (QCoreApplication::instance())
        FInstalledPath = QCoreApplication::applicationFilePath();
}

bool TSelfUpdater::CanReplace(const QString& installedPath) const
{
    return FPublicKey.size() == UpdatePublicKeySize && QFileInfo(installedPath).isFile() &&
           FolderWritable(installedPath) && !ReadOnly(installedPath);
}

int TSelfUpdater::DoUpdate(const QString& version, const QString& downloadPage, const QString& setupName,
                           const QStringList& parameters, const QString& setupURL, const QString& versionURL)
{
    FSetupName = setupName;
    FSetupURL = setupURL;
    FParameters = parameters;

    const THttpAnswer answer = HttpGetText(versionURL, FReadTimeoutMs, MaxVersionFileSize);
    if (!answer.Ok)
        return UpdateNoAnswer;
    const TVersionInfo info = ParseVersionFile(answer.Body);
    FSetupSha256 = info.Sha256;
    FSetupSignature = info.Signature;
    if (!IsNewerVersion(info.Version, version))
        return UpdateNone;
    if (!FShowUpdate)
        return UpdateNoAnswer;

    const TUpdateOffer offer{info.Version, info.Description, downloadPage, downloadPage, CanReplace(FInstalledPath)};
    switch (FShowUpdate(offer, *this)) {
    case TModalResult::Ok:
        return UpdateDone;
    case TModalResult::Abort:
        return UpdateFailed;
    case TModalResult::Cancel:
        break;
    }
    return UpdateNoAnswer;
}

bool TSelfUpdater::Proceed(const TFailureProc& failure, const TCancelProc& cancel, const TProgressProc& progress)
{
    FFailureProc = failure;
    FCancelProc = cancel;
    FProgressProc = progress;
    FUnpackedProgram.clear();

    bool started = false;
    // A folder of our own for this update, so nobody else can put or swap files in it.
    const QString base = FTemporaryBase.isEmpty() ? QDir::tempPath() : FTemporaryBase;
    QTemporaryDir folder(base + QStringLiteral("/quorble-update-XXXXXX"));
    const bool plainName = !FSetupName.isEmpty() && QFileInfo(FSetupName).fileName() == FSetupName;
    if (folder.isValid() && plainName) {
        const QString archivePath = folder.filePath(FSetupName);
        QFile archiveFile(archivePath);
        TDownloadResult download = TDownloadResult::Failed;
        if (archiveFile.open(QIODevice::WriteOnly))
            download = HttpGetFile(FSetupURL, archiveFile, FProgressProc, FCancelProc, FMaxSize);
        archiveFile.close();

        QByteArray archive;
        if (download == TDownloadResult::Done && archiveFile.open(QIODevice::ReadOnly))
            archive = archiveFile.readAll();
        archiveFile.close();
        // Nothing comes out of an archive before it is proven to be the maker's.
        const bool genuine = download == TDownloadResult::Done && !archive.isEmpty() &&
                             VerifyArchive(archive, FSetupSha256, FSetupSignature, FPublicKey);
        if (!genuine)
            archiveFile.remove();

        const QString programPath = folder.filePath(ProgramEntryName(FSetupName));
        if (genuine) {
            QFile program(programPath);
            bool unpacked = false;
            if (program.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                unpacked = UnpackEntry(archive, ProgramEntryName(FSetupName), program, FMaxSize) == TUnpackResult::Ok;
                unpacked = program.flush() && unpacked;
                program.close();
            }
            if (!unpacked)
                program.remove();
            else
                program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }

        if (QFileInfo(programPath).isFile() && FStartProgram(programPath, FParameters)) {
            // The new program runs from this folder and copies itself from there.
            folder.setAutoRemove(false);
            FUnpackedProgram = programPath;
            started = true;
            FQuit();
        }
    }
    if (FFailureProc)
        FFailureProc();
    return started;
}

bool TSelfUpdater::CopyMe(const QString& source, const QString& destination)
{
    // Without the right to write the program's folder no attempt can succeed.
    if (!FolderWritable(destination))
        return false;
    const QString backup = BackupName(destination);
    for (int attempt = 0; attempt < CopyAttempts; ++attempt) {
        FPause(CopyPauseMs);
        if (ReadOnly(destination))
            continue;
        // The backup must exist before the installed program is replaced.
        if (QFileInfo(destination).isFile() && !WriteBesideAndRename(destination, backup))
            continue;
        if (WriteBesideAndRename(source, destination))
            return true;
    }
    return false;
}

bool TSelfUpdater::StartMe(const QString& path)
{
    FPause(StartPauseMs);
    return QFileInfo(path).isFile() && FStartProgram(path, {});
}

QString ProgramEntryName(const QString& setupName)
{
    QString name = setupName;
    if (name.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive))
        name.chop(4);
#ifdef Q_OS_WIN
    name += QStringLiteral(".exe");
#endif
    return name;
}

QString BackupName(const QString& installedPath)
{
    const QString suffix = QStringLiteral("_previous");
    if (installedPath.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        return installedPath.chopped(4) + suffix + installedPath.right(4);
    return installedPath + suffix;
}

QString UpToDateText()
{
    return QStringLiteral("The application is up to date");
}

QString UpdatesNotAvailableText()
{
    return QStringLiteral("Updates are not available at this moment");
}

int RunUpdateCheck(TSelfUpdater& updater, const TShowMessageProc& showMessage)
{
    const TMyApp& app = MyApp();
    const QStringList parameters{QStringLiteral("setup"), updater.GetInstalledPath()};
    const int result = updater.DoUpdate(app.Version, app.DownloadWebURL, app.SetupFileName, parameters, app.DownloadURL,
                                        app.VersionURL);
    if (result == UpdateNone && showMessage)
        showMessage(UpToDateText());
    else if (result == UpdateFailed && showMessage)
        showMessage(UpdatesNotAvailableText());
    return result;
}

bool RunSetupMode(TSelfUpdater& updater, const QString& selfPath, const QString& installedPath)
{
    return updater.CopyMe(selfPath, installedPath) && updater.StartMe(installedPath);
}

bool RunSetupMode(const QString& installedPath)
{
    TSelfUpdater updater;
    return RunSetupMode(updater, QCoreApplication::applicationFilePath(), installedPath);
}
