// Quorble - the update check on the user's request, the verified download of a newer program and the
// setup run in which the new program puts itself in place of the installed one.
#include "update/SelfUpdater.h"

#include "base/MyApp.h"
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
#include <fcntl.h>
#include <sys/stat.h>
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

// A program under /usr belongs to a package manager, which alone may replace it.
bool PackageManaged(const QString& file)
{
#ifdef Q_OS_UNIX
    QString path = QFileInfo(file).canonicalFilePath();
    if (path.isEmpty())
        path = QFileInfo(file).absoluteFilePath();
    return path.startsWith(QLatin1String("/usr/"));
#else
    Q_UNUSED(file);
    return false;
#endif
}

// Makes the renames in `folder` durable before the old program's backup is trusted to be gone or kept.
bool SyncFolder(const QString& folder)
{
#ifdef Q_OS_UNIX
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return false;
    const bool synced = ::fsync(handle) == 0;
    ::close(handle);
    return synced;
#else
    Q_UNUSED(folder);
    return true;
#endif
}

// Gives the new file the owner of the file it replaces; a user who cannot do that (someone else's program)
// must not replace it.
bool KeepOwner(const QFile& file, const QString& replaced)
{
#ifdef Q_OS_UNIX
    struct stat old
    {};
    if (::stat(QFile::encodeName(replaced).constData(), &old) != 0)
        return true;
    struct stat now
    {};
    if (::fstat(file.handle(), &now) != 0)
        return false;
    if (now.st_uid == old.st_uid && now.st_gid == old.st_gid)
        return true;
    return ::fchown(file.handle(), old.st_uid, old.st_gid) == 0;
#else
    Q_UNUSED(file);
    Q_UNUSED(replaced);
    return true;
#endif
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
    if (!KeepOwner(out, destination))
        return false;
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
    return SyncFolder(target.absolutePath());
}

bool StartDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

} // namespace

TSelfUpdater::TSelfUpdater()
    : FStartProgram(StartDetached), FQuit([] { QCoreApplication::exit(0); }),
      FPause([](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }),
      FNow([] { return QDateTime::currentDateTimeUtc(); }), FPublicKey(BuiltInUpdatePublicKey())
{
    if (QCoreApplication::instance())
        FInstalledPath = QCoreApplication::applicationFilePath();
}

bool TSelfUpdater::CanReplace(const QString& installedPath) const
{
    return FPublicKey.size() == UpdatePublicKeySize && QFileInfo(installedPath).isFile() &&
           FolderWritable(installedPath) && !ReadOnly(installedPath) && !PackageManaged(installedPath);
}

int TSelfUpdater::DoUpdate(const QString& version, const QString& downloadPage, const QString& setupName,
                           const QStringList& parameters, const QString& setupURL, const QString& versionURL)
{
    FSetupName = setupName;
    FSetupURL = setupURL;
    FParameters = parameters;

    FRecord = {};
    // Whatever goes wrong, the user hears that the check could not be made; "up to date" needs a valid
    // signed record, so a server that stops sending versions cannot keep anyone on an old one unnoticed.
    const THttpAnswer answer = HttpGetText(versionURL, FReadTimeoutMs, MaxVersionFileSize);
    if (!answer.Ok)
        return UpdateFailed;
    const TVersionInfo info = ParseVersionFile(answer.Body);
    if (CheckUpdateRecord(info, FPublicKey, MyApp().Name, UpdatePlatform(), FNow()) != TRecordCheck::Valid)
        return UpdateFailed;
    // An old signed archive under its own, older record is a replay: never newer.
    if (!IsNewerVersion(info.Version, version))
        return UpdateNone;
    if (!FShowUpdate)
        return UpdateNoAnswer;
    FRecord = info;

    const TUpdateOffer offer{info.Version.left(MaxVersionTextLength), info.Description.left(MaxDescriptionLength),
                             downloadPage, downloadPage, CanReplace(FInstalledPath)};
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
    // A folder of our own beside the installed program: nobody else can put or swap files in it, it lies
    // where programs may run (the system's temporary folder may forbid that), and the setup run removes it.
    const bool plainName = !FSetupName.isEmpty() && QFileInfo(FSetupName).fileName() == FSetupName;
    // Only a record this updater checked in DoUpdate names what may be downloaded.
    const qint64 size = RecordArchiveSize(FRecord);
    std::unique_ptr<QTemporaryDir> privateFolder;
    if (plainName && size > 0 && size <= FMaxSize && CanReplace(FInstalledPath))
        privateFolder =
            std::make_unique<QTemporaryDir>(QFileInfo(FInstalledPath).absolutePath() + u'/' +
                                            QString::fromUtf16(UpdateFolderPrefix) + QStringLiteral("XXXXXX"));
    if (privateFolder && privateFolder->isValid()) {
        QTemporaryDir& folder = *privateFolder;
        const QString archivePath = folder.filePath(FSetupName);
        QFile archiveFile(archivePath);
        TDownloadResult download = TDownloadResult::Failed;
        if (archiveFile.open(QIODevice::WriteOnly))
            download = HttpGetFile(FSetupURL, archiveFile, FProgressProc, FCancelProc, size, FStallTimeoutMs);
        archiveFile.close();

        QByteArray archive;
        if (download == TDownloadResult::Done && archiveFile.open(QIODevice::ReadOnly))
            archive = archiveFile.readAll();
        archiveFile.close();
        // Nothing comes out of an archive before it is proven to be the one the signed record names.
        const bool genuine = download == TDownloadResult::Done && ArchiveMatchesRecord(archive, FRecord);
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
    if (!FolderWritable(destination) || PackageManaged(destination))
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
    const QStringList parameters{QString::fromUtf16(UpdateSetupOption) + updater.GetInstalledPath()};
    const int result = updater.DoUpdate(app.Version, app.DownloadWebURL, app.SetupFileName, parameters, app.DownloadURL,
                                        app.VersionURL);
    if (result == UpdateNone && showMessage)
        showMessage(UpToDateText());
    else if (result == UpdateFailed && showMessage)
        showMessage(UpdatesNotAvailableText());
    return result;
}

bool SetupRunAllowed(const QString& selfPath, const QString& installedPath)
{
    const QFileInfo self(selfPath);
    const QFileInfo folder(self.absolutePath());
    const QFileInfo installed(installedPath);
    if (!self.isFile() || !installed.isFile() || installed.isSymLink() || PackageManaged(installedPath))
        return false;
    if (installed.fileName() != QString::fromUtf16(InstalledProgramName))
        return false;
    if (!folder.fileName().startsWith(QString::fromUtf16(UpdateFolderPrefix)) || folder.isSymLink())
        return false;
    // The private folder lies directly beside the installed program and only its owner can look into it.
    if ((folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther)) != 0)
        return false;
    const QString parent = QFileInfo(folder.absolutePath()).canonicalFilePath();
    return !parent.isEmpty() && parent == QFileInfo(installed.absolutePath()).canonicalFilePath();
}

bool RunSetupMode(TSelfUpdater& updater, const QString& selfPath, const QString& installedPath)
{
    if (!SetupRunAllowed(selfPath, installedPath))
        return false;
    if (!updater.CopyMe(selfPath, installedPath) || !updater.StartMe(installedPath))
        return false;
    // The installed program runs; the private folder with the archive and this copy has served.
    QDir(QFileInfo(selfPath).absolutePath()).removeRecursively();
    return true;
}

bool RunSetupMode(const QString& installedPath)
{
    TSelfUpdater updater;
    return RunSetupMode(updater, QCoreApplication::applicationFilePath(), installedPath);
}
