// Quorble - the window's calls into the desktop (opening addresses and folders, modal dialogs), with hooks
// so that tests answer them instead of the system.
#pragma once

#include <QUrl>

#include <functional>

class QDialog;

namespace DesktopSeam {

using TOpenUrlHook = std::function<bool(const QUrl& url)>;
using TExecDialogHook = std::function<int(QDialog& dialog)>;

/// Opens `url` with the system's default program (a local file URL opens a folder in the file manager),
/// or hands it to the hook. False when nothing could be opened.
bool OpenUrl(const QUrl& url);
/// Runs `dialog` modally, or hands it to the hook (which may show it, press its buttons and return a
/// result); returns the dialog's result.
int ExecDialog(QDialog& dialog);

/// Answers OpenUrl with `hook`; an empty hook gives the system back.
void SetOpenUrlHook(TOpenUrlHook hook);
/// Answers ExecDialog with `hook`; an empty hook gives the modal loop back.
void SetExecDialogHook(TExecDialogHook hook);

} // namespace DesktopSeam
