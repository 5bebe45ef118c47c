// Quorble - starts the main window.
#pragma once

#include <QIcon>
#include <QStringList>

/// The program's icon: the one the icon theme holds under the application id (an installed program), or
/// the copy built into the program.
[[nodiscard]] QIcon ProgramIcon();

/// Ties the running application to its desktop entry (the taskbar's link to the entry and its icon, the
/// Wayland application id) and gives every window the program's icon. Needs a QGuiApplication.
void SetDesktopIdentity();

/// Runs the main window until it closes, with `files` loaded into it at start; returns the exit code.
int RunMainWindow(int argc, char** argv, const QStringList& files);
