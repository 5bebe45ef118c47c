// Quorble - program entry: decides between the window and a conversion without one before any window
// toolkit starts, so a conversion needs no display.
#include "app/CommandLine.h"
#include "app/CommandOptions.h"
#include "base/Storage.h"
#include "pdf/engines/PdfEngines.h"
#include "recognition/DateHelper.h"
#include "update/InstallNotice.h"
#include "update/SelfUpdater.h"

#include <QCoreApplication>
#include <QDate>

#include <cstdio>
#include <vector>

#ifdef QUORBLE_HAVE_GUI
#include "app/forms/WindowEntry.h"
#endif

namespace {

QStringList Arguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int Print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Options first: a wrong command line ends here, before any file or setting is read.
    const TCommandOptions options = ParseCommandOptions(Arguments(argc, argv));
    if (!options.Error.isEmpty()) {
        Print(stderr, QStringLiteral("quorble: %1\nquorble --help shows the forms and settings\n").arg(options.Error));
        return UsageExitCode;
    }
    switch (options.Action) {
    case TCommandOptions::TAction::Help:
        return Print(stdout, UsageText());
    case TCommandOptions::TAction::Version: {
        QCoreApplication app(argc, argv);
        return Print(stdout, QStringLiteral("Quorble " QUORBLE_VERSION_TEXT "\n"));
    }
    case TCommandOptions::TAction::ListTargets:
        return Print(stdout, TargetListText());
    case TCommandOptions::TAction::Run:
        break;
    }
    const QStringList& arguments = options.Files;

    RegisterPdfEngines();

#ifdef QUORBLE_TEST_CLOCK
    // A fixed day (YYYY-MM-DD) in test builds: the kept outputs of the test suite hold dates that files
    // leave out, and they must be the same on every day they are made.
    const QDate pinnedToday = QDate::fromString(qEnvironmentVariable("QUORBLE_TODAY"), Qt::ISODate);
    if (pinnedToday.isValid())
        TDateHelper::SetTodayForTests(pinnedToday);
#endif

    if (!options.SetupTarget.isEmpty()) {
        QCoreApplication app(argc, argv);
        if (RunSetupMode(options.SetupTarget))
            return 0;
        // Refused or failed: run as an ordinary program from where we are, with no files.
        SetSetupFlag(true);
    }

    // For this run only, in a conversion and in the window: the settings file never takes them.
    for (const auto& [key, value] : options.Settings)
        AppStorage().SetOverride(key, value);

    if (!options.OpenInWindow && isCommandLineQuiet(arguments, SetupFlag())) {
        QCoreApplication app(argc, argv);
        InstallNoticeAtStart();
        return RunQuietConversion(arguments, stderr, options.Strict);
    }

#ifdef QUORBLE_HAVE_GUI
    // The window sees the statement files alone; after a failed setup form there are none.
    return RunMainWindow(argc, argv, SetupFlag() ? QStringList() : arguments);
#else
    return Print(stderr, QStringLiteral("quorble: this build has no window; convert with: quorble IN... OUT.qif\n"));
#endif
}
