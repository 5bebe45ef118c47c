// Quorble - the options of the command line, read before any file or setting is.
#include "app/CommandOptions.h"

#include "app/ConvertSettings.h"
#include "output/QIFParser.h"

namespace {

const QString SetOption = QStringLiteral("--set");
// The setup option is a prefix taken from UpdateSetupOption, and the path follows it directly.
const QString SetupOption = QString::fromUtf16(UpdateSetupOption);

// Takes "KEY=VALUE" of a --set; false with the reason in options.Error.
bool TakeSetting(const QString& assignment, TCommandOptions& options)
{
    // -1 means there is no '=', and 0 means an empty key as in "=x". "KEY=" with an empty value
    // goes on to CheckSettingValue.
    const qsizetype equals = assignment.indexOf(u'=');
    if (equals <= 0) {
        options.Error = QStringLiteral("--set needs KEY=VALUE, not \"%1\"").arg(assignment);
        return false;
    }
    QString key;
    QString value;
    QString error;
    // CheckSettingValue returns the key under its own name, so keys given in different cases end
    // up in one entry below.
    if (!CheckSettingValue(assignment.first(equals), assignment.sliced(equals + 1), key, value, error)) {
        options.Error = QStringLiteral("--set %1: %2").arg(assignment, error);
        return false;
    }
    // A repeated key keeps its first position and takes the last value given.
    for (auto& setting : options.Settings) {
        if (setting.first == key) {
            setting.second = value;
            return true;
        }
    }
    options.Settings.emplace_back(key, value);
    return true;
}

} // namespace

TCommandOptions ParseCommandOptions(const QStringList& arguments)
{
    TCommandOptions options;
    bool filesOnly = false;
    // Parsing stops at the first error and leaves the remaining arguments unread.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // A lone "-" and other single-dash words stay file names, as they always were.
        if (filesOnly || !argument.startsWith(QLatin1String("--")) || argument == QLatin1String("-")) {
            if (!filesOnly && argument == QLatin1String("-h"))
                options.Action = TCommandOptions::TAction::Help;
            else
                options.Files << argument;
            continue;
        }
        if (argument == QLatin1String("--")) {
            filesOnly = true;
        } else if (argument == QLatin1String("--help")) {
            // Help replaces any earlier action. Version and ListTargets apply only while the
            // action is still Run, so "--list-targets --version" lists the targets and "--version
            // --help" shows help.
            options.Action = TCommandOptions::TAction::Help;
        } else if (argument == QLatin1String("--version")) {
            if (options.Action == TCommandOptions::TAction::Run)
                options.Action = TCommandOptions::TAction::Version;
        } else if (argument == QLatin1String("--list-targets")) {
            if (options.Action == TCommandOptions::TAction::Run)
                options.Action = TCommandOptions::TAction::ListTargets;
        } else if (argument == QLatin1String("--open")) {
            options.OpenInWindow = true;
        } else if (argument == QLatin1String("--strict")) {
            options.Strict = true;
        } else if (argument == SetOption) {
            // "--set" as the last argument has no value to take.
            if (i + 1 >= arguments.size()) {
                options.Error = QStringLiteral("--set needs KEY=VALUE");
                return options;
            }
            // Advancing i consumes the value, so it is read neither as a file nor as an option.
            if (!TakeSetting(arguments.at(++i), options))
                return options;
        } else if (argument.startsWith(SetOption + u'=')) {
            // For "--set=KEY=VALUE", cutting off "--set=" leaves "KEY=VALUE".
            if (!TakeSetting(argument.sliced(SetOption.size() + 1), options))
                return options;
        } else if (argument.startsWith(SetupOption) && argument.size() > SetupOption.size()) {
            // The prefix alone, with no path after it, falls through to the unknown-option error.
            options.SetupTarget = argument.sliced(SetupOption.size());
        } else {
            options.Error = QStringLiteral("unknown option \"%1\"").arg(argument);
            return options;
        }
    }
    // This is checked after the loop, so files before or after the setup option are both refused.
    // An earlier error has already returned before this check.
    if (!options.SetupTarget.isEmpty() && !options.Files.isEmpty())
        options.Error = QStringLiteral("the setup run takes no files");
    return options;
}

QString TargetListText()
{
    QStringList targets;
    TQIFParser::FillQIFTargets(targets);
    // Each target ends with a newline, including the last one.
    return targets.join(u'\n') + u'\n';
}
