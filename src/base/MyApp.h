// Quorble - identity of the running program, and the well-known folders it uses.
#pragma once

#include <QDate>
#include <QString>

class TStorage;

/// The option of the self-update's setup run, followed by the installed program's path. Never a file name:
/// options stand before "--", and an unknown one is an error.
inline constexpr char16_t UpdateSetupOption[] = u"--update-setup=";

/// Name, version, installation id, program folder and web addresses of the running program.
class TMyApp
{
public:
    /// Identity of this build; the addresses point to QUORBLE_SERVER (scheme and host) when it is set.
    TMyApp();

    /// Uses these storages instead of AppStorage and CompanyStorage.
    void InitStorage(TStorage& appStorage, TStorage& companyStorage);
    /// Reads the installation id ("cin") from the maker-wide file; creates one when there is none.
    void LoadFromStorage();
    /// A new random installation id (32 upper-case hexadecimal digits), stored under "cin" at once.
    void SetMachineID();
    /// Name + " (" + Version + ")".
    [[nodiscard]] QString Caption() const;

    TStorage* FAppStorage = nullptr;
    TStorage* FCompanyStorage = nullptr;
    QString Name;
    QString MachineID;
    QString Version;
    QString Language;
    /// The product's web page; language files are sent to "lib/translate.php" below it.
    QString HomeURL;
    QString ManualURL;
    QString ActivateURL;
    QString VersionURL;
    QString DownloadURL;
    QString DownloadWebURL;
    QString SetupFileName;
    /// Folder of the running program with a trailing separator; empty before the application object exists.
    QString AppPath;

private:
    [[nodiscard]] TStorage& Company() const;
};

/// The program's identity, created on first use.
TMyApp& MyApp();
/// Drops the identity (tests).
void ResetMyApp();

/// The version of this build; when "origin.txt" lies beside the program (or beside `fileName` when
/// given), "-" and its first line (at most 50 characters, trimmed) are appended.
[[nodiscard]] QString GetAppVersion(const QString& fileName = QString());

/// The user's documents folder with a trailing separator.
[[nodiscard]] QString DocumentsFolder();
/// The user's downloads folder with a trailing separator when it exists, otherwise DocumentsFolder.
[[nodiscard]] QString DownloadsFolder();
/// baseFolder (DocumentsFolder when empty) + name + separator; the folder is created when missing.
QString EnsureDataFolder(const QString& name, const QString& baseFolder = QString());

/// Stores today's day number under "installed" when the key is missing; true when it was (the first run)
/// and the marker reached the file, so a run that cannot keep it never counts as the first.
bool EnsureInstalledMarker(TStorage& storage, const QDate& today = QDate::currentDate());
