// Quorble - the one installation notice of a first start: product, version and the anonymous installation
// id, sent to the maker's server once per settings file.
#include "update/InstallNotice.h"

#include "base/MyApp.h"
#include "base/Storage.h"

// The value is chosen when the program is built. A Unix other than Linux or macOS reports "unix".
QString InstallNoticeOs()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("win");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("mac");
#elif defined(Q_OS_LINUX)
    return QStringLiteral("linux");
#else
    return QStringLiteral("unix");
#endif
}

TFormFields InstallNoticeFields(const QString& name, const QString& version, const QString& cin)
{
    return {
        {QStringLiteral("app"), name},
        {QStringLiteral("version"), version},
        {QStringLiteral("cin"), cin.trimmed().toUpper()},
        {QStringLiteral("installed"), QStringLiteral("1")},
        {QStringLiteral("os"), InstallNoticeOs()},
    };
}

bool SendInstallNotice(const QString& address, const QString& name, const QString& version, const QString& cin,
                       int timeoutMs)
{
    // Only Ok is kept. The answer body and the error text are dropped.
    return PostForm(address, InstallNoticeFields(name, version, cin), timeoutMs).Ok;
}

bool InstallNoticeEnabled(const TStorage& appStorage)
{
    // A missing key reads as true, so the notice is sent unless the settings turn it off.
    return appStorage.ReadBoolean(QStringLiteral("installnotice"), true);
}

bool SendInstallNoticeOnFirstRun(bool firstRun, const TStorage& appStorage, const TMyApp& app, int timeoutMs)
{
    if (!firstRun || !InstallNoticeEnabled(appStorage))
        return false;
    // The send's result is ignored, so true means an attempt was made, not that the server took
    // it.
    SendInstallNotice(app.ActivateURL, app.Name, app.Version, app.MachineID, timeoutMs);
    return true;
}

bool InstallNoticeAtStart(int timeoutMs)
{
    // The storages must be opened and the settings loaded before MyApp's fields are read for the
    // notice.
    InitStorages(MyApp().Name);
    MyApp().InitStorage(AppStorage(), CompanyStorage());
    MyApp().LoadFromStorage();
    const bool firstRun = EnsureInstalledMarker(AppStorage());
    SendInstallNoticeOnFirstRun(firstRun, AppStorage(), MyApp(), timeoutMs);
    return firstRun;
}
