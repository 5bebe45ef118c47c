// Quorble - identity of the running program, and the well-known folders it uses.
#include "base/MyApp.h"

#include "base/Storage.h"
#include "model/DateValue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>
#include <memory>

namespace {

// Key in the maker-wide settings file under which the installation id is kept.
const QString MachineIDKey = QStringLiteral("cin");

// Scheme and host of the maker's servers. Only a test build lets the environment point them elsewhere:
// in a user's build that would hand updates to whoever sets the variable.
QString ServerBase()
{
    QString base;
#ifdef QUORBLE_SERVER_OVERRIDE
    base = qEnvironmentVariable("QUORBLE_SERVER");
#endif
    while (base.endsWith(u'/'))
        base.chop(1);
    return base.isEmpty() ? QStringLiteral("https://quorble.example.com") : base;
}

// A random GUID as the notice sends it; anything else in the shared file is replaced.
bool IsMachineID(const QString& text)
{
    // QUuid::Id128 text is 32 hexadecimal digits without braces or dashes, so a braced or dashed
    // id fails this length check and is replaced.
    if (text.size() != 32)
        return false;
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
    });
}

QString WithSeparator(const QString& folder)
{
    // An empty folder stays empty rather than becoming "/", which would name the root folder.
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder;
    return folder + u'/';
}

std::unique_ptr<TMyApp>& MyAppInstance()
{
    // Built on the first MyApp call; ResetMyApp empties it, so the next call builds a fresh
    // identity.
    static std::unique_ptr<TMyApp> instance;
    return instance;
}

} // namespace

TMyApp::TMyApp()
    : Name(QStringLiteral("Quorble")), Version(GetAppVersion()), SetupFileName(QStringLiteral("Quorble.zip"))
{
    const QString server = ServerBase();
    HomeURL = server + u'/';
    ManualURL = server + QStringLiteral("/guide/");
    ActivateURL = server + QStringLiteral("/activate");
    VersionURL = server + QStringLiteral("/quorble.inf");
    DownloadURL = server + QStringLiteral("/quorble.zip");
    DownloadWebURL = server + QStringLiteral("/download/");
    // Without the application object there is no program folder to ask for, so AppPath stays
    // empty.
    if (QCoreApplication::instance())
        AppPath = WithSeparator(QCoreApplication::applicationDirPath());
}

void TMyApp::InitStorage(TStorage& appStorage, TStorage& companyStorage)
{
    FAppStorage = &appStorage;
    FCompanyStorage = &companyStorage;
}

TStorage& TMyApp::Company() const
{
    // The process-wide CompanyStorage is used until InitStorage supplies another storage.
    return FCompanyStorage ? *FCompanyStorage : CompanyStorage();
}

void TMyApp::LoadFromStorage()
{
    // Trimming and upper-casing come before the check, so a hand-edited id in lower case or with
    // blanks around it is kept rather than replaced.
    MachineID = Company().ReadString(MachineIDKey, QString()).trimmed().toUpper();
    if (!IsMachineID(MachineID))
        SetMachineID();
}

void TMyApp::SetMachineID()
{
    MachineID = QUuid::createUuid().toString(QUuid::Id128).toUpper();
    // WriteString writes to disk straight away; the Flush retries a write that could not be made
    // then.
    Company().WriteString(MachineIDKey, MachineID);
    Company().Flush();
}

QString TMyApp::Caption() const
{
    return Name + QStringLiteral(" (") + Version + u')';
}

TMyApp& MyApp()
{
    auto& instance = MyAppInstance();
    // The constructor reads origin.txt and the environment, so none of that happens before the
    // first call.
    if (!instance)
        instance = std::make_unique<TMyApp>();
    return *instance;
}

void ResetMyApp()
{
    MyAppInstance().reset();
}

QString GetAppVersion(const QString& fileName)
{
    QString version = QStringLiteral(QUORBLE_VERSION_TEXT);
    QString folder;
    if (!fileName.isEmpty())
        folder = QFileInfo(fileName).absolutePath();
    else if (QCoreApplication::instance())
        folder = QCoreApplication::applicationDirPath();
    if (folder.isEmpty())
        return version;
    QFile origin(folder + QStringLiteral("/origin.txt"));
    if (!origin.open(QIODevice::ReadOnly))
        return version;
    // Only the first 4096 bytes are read, since only the first line is used.
    QString line = QString::fromUtf8(origin.read(4096));
    if (line.startsWith(QChar(0xFEFF)))
        line.remove(0, 1);
    qsizetype end = 0;
    while (end < line.size() && line[end] != u'\r' && line[end] != u'\n')
        ++end;
    // The line is cut at 50 characters and then trimmed; for example, "  beta\r\nmore" gives
    // "beta", which is appended as "-beta".
    line = line.left(std::min<qsizetype>(end, 50)).trimmed();
    // An empty file would only leave a dangling "-".
    if (!line.isEmpty())
        version += u'-' + line;
    return version;
}

QString DocumentsFolder()
{
    return WithSeparator(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

QString DownloadsFolder()
{
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // Documents is used when the platform names no downloads folder or that folder does not exist.
    if (!downloads.isEmpty() && QFileInfo(downloads).isDir())
        return WithSeparator(downloads);
    return DocumentsFolder();
}

QString EnsureDataFolder(const QString& name, const QString& baseFolder)
{
    const QString folder = WithSeparator(baseFolder.isEmpty() ? DocumentsFolder() : baseFolder) + name + u'/';
    QDir().mkpath(folder);
    return folder;
}

bool EnsureInstalledMarker(TStorage& storage, const QDate& today)
{
    const QString key = QStringLiteral("installed");
    // Any stored value, even an empty one, counts as installed, so the marker is written only
    // once.
    if (storage.ValueStored(key))
        return false;
    storage.WriteString(key, QString::number(static_cast<qint64>(DateValue::FromQDateTime(today))));
    storage.Flush();
    // Saved is false when the storage has no file, the file is unreadable or the write did not
    // reach disk, so such a run never reports itself as the first.
    return storage.Saved();
}
