// Quorble - starts the main window.
#pragma once

#include <QStringList>

/// Runs the main window until it closes, with `files` loaded into it at start; returns the exit code.
int RunMainWindow(int argc, char** argv, const QStringList& files);
