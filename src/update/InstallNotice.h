// Quorble - the one installation notice of a first start: product, version and the anonymous installation
// id, sent to the maker's server once per settings file.
#pragma once

#include "update/Http.h"

#include <QString>

class TMyApp;
class TStorage;

/// How long the notice may hold the start; it is dropped after that.
inline constexpr int InstallNoticeTimeoutMs = 5000;

/// The value of "os" in the notice for this platform ("linux" here).
[[nodiscard]] QString InstallNoticeOs();

/// The fields of the notice in their order: app, version, cin (trimmed, upper case), installed=1, os.
[[nodiscard]] TFormFields InstallNoticeFields(const QString& name, const QString& version, const QString& cin);

/// Posts the notice to `address`; the answer is not used and failures stay silent. Waits at most
/// `timeoutMs`. True when the server took it.
bool SendInstallNotice(const QString& address, const QString& name, const QString& version, const QString& cin,
                       int timeoutMs = InstallNoticeTimeoutMs);

/// False when the settings turn the notice off ("installnotice=0" in the product's file).
[[nodiscard]] bool InstallNoticeEnabled(const TStorage& appStorage);

/// Sends the notice of a first run (`firstRun`, as EnsureInstalledMarker answered) when the settings allow
/// it, with `app`'s ActivateURL, Name, Version and MachineID. True when something was sent.
bool SendInstallNoticeOnFirstRun(bool firstRun, const TStorage& appStorage, const TMyApp& app,
                                 int timeoutMs = InstallNoticeTimeoutMs);

/// The start-up step of a run without the window: opens the settings files, makes sure the installation id
/// and the "installed" marker exist (the marker is written before the request, so a failed request is never
/// repeated) and sends the notice on a first run. Returns whether this was the first run.
bool InstallNoticeAtStart(int timeoutMs = InstallNoticeTimeoutMs);
