// Quorble - the options of the command line, read before any file or setting is.
#pragma once

#include "base/MyApp.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

/// Exit code of a command line that cannot be run as given (BSD's EX_USAGE); nothing was read then.
constexpr int UsageExitCode = 64;

/// What the command line asks for. Options may stand anywhere before "--"; every other argument is a file,
/// in its order.
struct TCommandOptions
{
    enum class TAction
    {
        Run,        ///< the window, a conversion or the setup form, decided by Files
        Help,       ///< --help, -h
        Version,    ///< --version
        ListTargets ///< --list-targets
    };

    TAction Action = TAction::Run;
    /// --open: the files are for the window even when the last one ends in ".qif", so opening a QIF file
    /// together with another from a file manager never overwrites it.
    bool OpenInWindow = false;
    /// --strict: a conversion writes nothing when a statement does not reach its printed balance.
    bool Strict = false;
    /// --set KEY=VALUE, checked, with the key's own name and the value as the settings file would hold it;
    /// a key given twice keeps its last value.
    std::vector<std::pair<QString, QString>> Settings;
    QStringList Files;
    /// --update-setup=PATH: the setup run of the self-update, started only by the updater; PATH is the
    /// installed program. An option, so no file name can ask for it; it takes no files.
    QString SetupTarget;
    /// Why the command line cannot be run; empty when it can.
    QString Error;
};

/// Reads `arguments` (without the program name). An unknown option, a --set without KEY=VALUE, an unknown
/// setting or a value the setting cannot hold sets Error. --set serves a conversion and the window alike:
/// the settings file never keeps an override.
[[nodiscard]] TCommandOptions ParseCommandOptions(const QStringList& arguments);

/// The target programs, one a line, in the order of the target list.
[[nodiscard]] QString TargetListText();
