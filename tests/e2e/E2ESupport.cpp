// Quorble - runs the real program in a private settings folder.
#include "E2ESupport.h"

#include "TestSupport.h"

#include <QDir>
#include <QProcess>

TProgramSandbox::TProgramSandbox()
{
    // Starts from the caller's environment and overrides only the variables below, so the program
    // still finds PATH and the like.
    Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("config")));
    Environment.insert(QStringLiteral("HOME"), Path(QStringLiteral("home")));
    // A fixed locale keeps the program's messages and formats the same on every machine.
    Environment.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    Environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    // A first run sends the installation notice: to a closed port on this machine, never outside.
    Environment.insert(QStringLiteral("QUORBLE_SERVER"), QStringLiteral("http://127.0.0.1:9"));
    Environment.remove(QStringLiteral("DISPLAY"));
    Environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QDir().mkpath(Path(QStringLiteral("config")));
    QDir().mkpath(Path(QStringLiteral("home")));
}

QString TProgramSandbox::Path(const QString& relative) const
{
    return FDir.filePath(relative);
}

QString TProgramSandbox::SettingsFile() const
{
    return Path(QStringLiteral("config/Varnholt/Quorble.ini"));
}

void TProgramSandbox::WriteSettings(const QStringList& mainLines, const QString& extraSections) const
{
    // For example, {"a=1","b=2"} with no extra sections gives "[main]\na=1\nb=2\n".
    QString text = QStringLiteral("[main]\n") + mainLines.join(QLatin1Char('\n')) + QLatin1Char('\n') + extraSections;
    TestSupport::WriteBytes(SettingsFile(), text.toUtf8());
}

TRunResult TProgramSandbox::Run(const QStringList& arguments) const
{
    QProcess process;
    process.setProcessEnvironment(Environment);
    // Relative arguments and output names resolve inside the sandbox folder.
    process.setWorkingDirectory(FDir.path());
    process.start(QStringLiteral(QUORBLE_BINARY), arguments);
    TRunResult result;
    // On a 60000 ms timeout the process is killed and awaited again so its status and output can
    // still be read, and the run counts as crashed.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        result.Crashed = true;
    }
    // The OR keeps a timeout's crash flag; a nonzero exit code alone is not a crash.
    result.Crashed = result.Crashed || process.exitStatus() != QProcess::NormalExit;
    result.ExitCode = process.exitCode();
    result.Out = process.readAllStandardOutput();
    result.Err = process.readAllStandardError();
    return result;
}
