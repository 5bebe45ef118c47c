// Quorble - the update check on the user's request, the verified download of a newer program and the
// setup run in which the new program puts itself in place of the installed one.
#pragma once

#include "update/Http.h"
#include "update/VersionFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

/// Results of TSelfUpdater::DoUpdate.
enum TUpdateResult
{
    UpdateNone = 0,    ///< a valid signed record names no newer version
    UpdateDone = 1,    ///< the new program was started; this one is ending
    UpdateFailed = 2,  ///< no answer, no valid signed record, or the download, its check or the unpacking
                       ///< failed, or the user cancelled it: the check could not be made
    UpdateNoAnswer = 3 ///< the user chose "Later"
};

/// How the update window closed.
enum class TModalResult
{
    Cancel,
    Ok,
    Abort
};

/// What the update window shows.
struct TUpdateOffer
{
    QString Version;
    QString Description;
    QString LinkText;
    QString LinkTarget;
    /// False when this program cannot put the new one in its place (a folder the user cannot write, such
    /// as a package-managed install, or a build without the maker's key): the window offers the download
    /// page instead of the update.
    bool CanReplace = false;
};

class TSelfUpdater;

/// Shows the update window for `offer`; "Update Now" runs `updater`.Proceed. Returns how it closed.
using TShowUpdateProc = std::function<TModalResult(const TUpdateOffer& offer, TSelfUpdater& updater)>;
/// Reports a failure to the update window.
using TFailureProc = std::function<void()>;
/// Starts a program detached with arguments; true when it started.
using TStartProc = std::function<bool(const QString& program, const QStringList& arguments)>;

/// The whole fetch of the version file must end within this time.
inline constexpr int VersionReadTimeoutMs = 15000;
/// The name of the installed program's file, the only file a setup run replaces.
#ifdef Q_OS_WIN
inline constexpr char16_t InstalledProgramName[] = u"quorble.exe";
#else
inline constexpr char16_t InstalledProgramName[] = u"quorble";
#endif
/// The private folder beside the installed program into which an update is unpacked: this prefix and six
/// random characters.
inline constexpr char16_t UpdateFolderPrefix[] = u".quorble-update-";
/// Largest version file read.
inline constexpr qint64 MaxVersionFileSize = 64 * 1024;
/// Largest archive downloaded, and largest program unpacked from it.
inline constexpr qint64 MaxSetupSize = 256 * 1024 * 1024;
/// Attempts of the setup run to put the new program in place, and the pause before each.
inline constexpr int CopyAttempts = 4;
inline constexpr int CopyPauseMs = 1000;
/// Pause before the setup run starts the installed program.
inline constexpr int StartPauseMs = 500;

/// One update check: the version file, the update window, the download, its check, unpacking and the start
/// of the new program in setup mode. Lives for one check. The Set methods replace what a test must not
/// touch (the program started, the end of this process, the folders, the key, the pauses).
class TSelfUpdater
{
public:
    TSelfUpdater();

    /// Fetches the version file and checks its signed record (CheckUpdateRecord: this build's key, product
    /// and platform, not expired); when the record is valid and names a newer version than `version`, shows
    /// the update window. Returns a TUpdateResult: UpdateFailed when the check could not be made.
    [[nodiscard]] int DoUpdate(const QString& version, const QString& downloadPage, const QString& setupName,
                               const QStringList& parameters, const QString& setupURL, const QString& versionURL);

    /// Downloads the archive into a private folder beside the installed program (UpdateFolderPrefix), checks
    /// it against the record's length and hash, unpacks the program and starts it with the parameters; then
    /// asks this program to end. `failure` is called last in every case; `cancel` is asked during the
    /// download; `progress` gets percentages. True when the new program was started. A failed or cancelled
    /// update leaves nothing behind.
    bool Proceed(const TFailureProc& failure, const TCancelProc& cancel, const TProgressProc& progress);

    /// Setup run: puts `source` (the running new program) at `destination` (the installed program), keeping
    /// the old one as the backup (BackupName). Fails at once when the folder of `destination` cannot be
    /// written or lies under "/usr" (a package manager's); otherwise up to CopyAttempts attempts, each after a
    /// pause. The new program is written beside the old one with the old one's owner and mode, renamed over
    /// it and the folder synced, so `destination` always holds a whole program.
    [[nodiscard]] bool CopyMe(const QString& source, const QString& destination);
    /// After a short pause, starts the program at `path` when it exists; true when it started.
    [[nodiscard]] bool StartMe(const QString& path);

    /// True when this program can put a new one at `installedPath`: the build holds the maker's key, the
    /// user can write the program's folder and the program is not a package manager's (under "/usr").
    [[nodiscard]] bool CanReplace(const QString& installedPath) const;

    void SetShowUpdate(TShowUpdateProc proc) { FShowUpdate = std::move(proc); }
    void SetStartProgram(TStartProc proc) { FStartProgram = std::move(proc); }
    /// What "ask this program to end" does; QCoreApplication::exit(0) by default, so the window's closing
    /// steps do not run.
    void SetQuit(std::function<void()> proc) { FQuit = std::move(proc); }
    /// Sleeps on the main thread by default.
    void SetPause(std::function<void(int ms)> proc) { FPause = std::move(proc); }
    /// The clock that decides whether a record expired; the system's UTC time by default.
    void SetNow(std::function<QDateTime()> proc) { FNow = std::move(proc); }
    void SetPublicKey(const QByteArray& key) { FPublicKey = key; }
    void SetMaxSize(qint64 bytes) { FMaxSize = bytes; }
    void SetReadTimeout(int ms) { FReadTimeoutMs = ms; }
    void SetStallTimeout(int ms) { FStallTimeoutMs = ms; }
    /// The program the update replaces; the running program by default.
    void SetInstalledPath(const QString& path) { FInstalledPath = path; }
    [[nodiscard]] QString GetInstalledPath() const { return FInstalledPath; }
    /// Where the last successful Proceed unpacked the new program.
    [[nodiscard]] QString GetUnpackedProgram() const { return FUnpackedProgram; }

private:
    QString FSetupName;
    QString FSetupURL;
    QStringList FParameters;
    TVersionInfo FRecord;
    TFailureProc FFailureProc;
    TCancelProc FCancelProc;
    TProgressProc FProgressProc;

    TShowUpdateProc FShowUpdate;
    TStartProc FStartProgram;
    std::function<void()> FQuit;
    std::function<void(int)> FPause;
    std::function<QDateTime()> FNow;
    QByteArray FPublicKey;
    qint64 FMaxSize = MaxSetupSize;
    int FReadTimeoutMs = VersionReadTimeoutMs;
    int FStallTimeoutMs = DownloadStallTimeoutMs;
    QString FInstalledPath;
    QString FUnpackedProgram;
};

/// Name of the program inside the setup archive: the archive's name without ".zip", with ".exe" on Windows.
[[nodiscard]] QString ProgramEntryName(const QString& setupName);
/// The backup of the installed program: "_previous" added before ".exe", or at the end without it.
[[nodiscard]] QString BackupName(const QString& installedPath);

/// Shows a message; the window uses an information box captioned with the product name.
using TShowMessageProc = std::function<void(const QString& text)>;

/// "The application is up to date"
[[nodiscard]] QString UpToDateText();
/// "Updates are not available at this moment"
[[nodiscard]] QString UpdatesNotAvailableText();

/// The "Check For Updates..." action: runs `updater`.DoUpdate with the program's identity (MyApp) and shows
/// the message for the result (none for UpdateDone and UpdateNoAnswer). Returns the TUpdateResult.
int RunUpdateCheck(TSelfUpdater& updater, const TShowMessageProc& showMessage);

/// True when the program at `selfPath` may run the setup run for `installedPath`: it sits directly in a
/// private update folder (UpdateFolderPrefix, not readable by others) beside `installedPath`, and
/// `installedPath` is an existing regular file named InstalledProgramName outside "/usr".
[[nodiscard]] bool SetupRunAllowed(const QString& selfPath, const QString& installedPath);

/// The setup run (SetupOption): when SetupRunAllowed, the running program puts itself at `installedPath`,
/// starts it there and removes its private update folder. False when that did not happen; the caller then
/// runs as an ordinary program. Needs a QCoreApplication.
[[nodiscard]] bool RunSetupMode(const QString& installedPath);
/// The same with the program's file and an updater given (tests).
[[nodiscard]] bool RunSetupMode(TSelfUpdater& updater, const QString& selfPath, const QString& installedPath);
