// Quorble - the window's calls into the desktop, with hooks for tests.
#include "app/forms/DesktopSeam.h"

#include <QDesktopServices>
#include <QDialog>

namespace {

// A function-local static is made on first use, so the hook exists whenever OpenUrl runs. It is
// empty until SetOpenUrlHook is called.
DesktopSeam::TOpenUrlHook& OpenUrlHook()
{
    static DesktopSeam::TOpenUrlHook hook;
    return hook;
}

DesktopSeam::TExecDialogHook& ExecDialogHook()
{
    static DesktopSeam::TExecDialogHook hook;
    return hook;
}

} // namespace

namespace DesktopSeam {

bool OpenUrl(const QUrl& url)
{
    // A set hook replaces the system call entirely, and its answer is returned as it stands.
    if (OpenUrlHook())
        return OpenUrlHook()(url);
    return QDesktopServices::openUrl(url);
}

int ExecDialog(QDialog& dialog)
{
    if (ExecDialogHook())
        return ExecDialogHook()(dialog);
    return dialog.exec();
}

void SetOpenUrlHook(TOpenUrlHook hook)
{
    OpenUrlHook() = std::move(hook);
}

void SetExecDialogHook(TExecDialogHook hook)
{
    ExecDialogHook() = std::move(hook);
}

} // namespace DesktopSeam
