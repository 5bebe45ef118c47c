// Quorble - starts the main window.
#pragma once

/// Runs the main window until it closes; returns the process exit code.
int RunMainWindow(int argc, char** argv);
