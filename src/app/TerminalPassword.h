// Quorble - the PDF password prompt of the quiet command line.
#pragma once

#include "pdf/PdfEngine.h"

/// Asks "PDF Password:" on the terminal without echo when standard input is a terminal; otherwise, and at the end
/// of input, it answers as a cancelled prompt.
[[nodiscard]] TPasswordPrompt TerminalPasswordPrompt();

/// The prompt on given descriptors: reads one line from `input` with echo off, writing the question to `output`.
/// False when `input` is no terminal or ends before a line; the terminal's settings are restored in every case.
[[nodiscard]] bool ReadTerminalPassword(int input, int output, QString& password);
