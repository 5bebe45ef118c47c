// Quorble - the command line: which form was given, and the conversion without a window.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>

/// True when the arguments (without the program name) ask for a conversion without a window: not after a
/// setup run, at least two arguments, and the last one ends in ".qif" (any case). A file named "setup" is a
/// file like any other.
[[nodiscard]] bool isCommandLineQuiet(const QStringList& arguments, bool setupFlag = false);

/// Set by the entry when the setup run was asked for but the program goes on as an ordinary run: it then
/// loads no files.
void SetSetupFlag(bool setupFlag);
[[nodiscard]] bool SetupFlag();

/// Exit codes of a conversion without a window.
enum TQuietExitCode
{
    QuietExitOk = 0,
    QuietExitFailed = 1,         ///< the output could not be written or an input could not be read
    QuietExitNoTransactions = 2, ///< the output was written but holds no transaction
    QuietExitUnproven = 3        ///< --strict: a statement's transactions do not reach its printed balance
};

/// Loads every input, converts into the last argument and reports on `err`; returns the exit code.
/// Needs a QCoreApplication; reads the options from the settings files. A statement whose transactions do not
/// reach its printed closing balance is reported; with `strict` nothing is written then.
int RunQuietConversion(const QStringList& arguments, std::FILE* err = stderr, bool strict = false);

/// The text of --help.
[[nodiscard]] QString UsageText();
