// Quorble - program entry: decides between the window and a conversion without one before any window
// toolkit starts, so a conversion needs no display.
#include "app/CommandLine.h"
#include "pdf/engines/PdfEngines.h"

#include <QCoreApplication>

#include <cstdio>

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
    const QStringList arguments = Arguments(argc, argv);
    if (arguments == QStringList{QStringLiteral("--help")} || arguments == QStringList{QStringLiteral("-h")})
        return Print(stdout, UsageText());
    if (arguments == QStringList{QStringLiteral("--version")}) {
        QCoreApplication app(argc, argv);
        return Print(stdout, QStringLiteral("Quorble " QUORBLE_VERSION_TEXT "\n"));
    }

    RegisterPdfEngines();

    bool setupFlag = false;
    if (IsSetupForm(arguments)) {
        if (RunSetup(arguments.at(1)))
            return 0;
        setupFlag = true;
    }

    if (isCommandLineQuiet(arguments, setupFlag)) {
        QCoreApplication app(argc, argv);
        return RunQuietConversion(arguments);
    }

#ifdef QUORBLE_HAVE_GUI
    // After a failed setup form the arguments are no statement files.
    return RunMainWindow(argc, argv, setupFlag ? QStringList() : arguments);
#else
    return Print(stderr, QStringLiteral("quorble: this build has no window; convert with: quorble IN... OUT.qif\n"));
#endif
}
