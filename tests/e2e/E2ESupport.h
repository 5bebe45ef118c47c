// Quorble - runs the real program in a private settings folder.
#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

/// What one run of the program did.
struct TRunResult
{
    int ExitCode = -1;
    bool Crashed = false;
    QByteArray Out;
    QByteArray Err;
};

/// A private XDG_CONFIG_HOME and working folder for runs of the program.
class TProgramSandbox
{
public:
    TProgramSandbox();
    [[nodiscard]] bool IsValid() const { return FDir.isValid(); }
    /// A path inside the sandbox.
    [[nodiscard]] QString Path(const QString& relative) const;
    /// The settings file of the product ("Quorble.ini" in the maker folder).
    [[nodiscard]] QString SettingsFile() const;
    /// Writes the product's settings file: lines "key=value" under [main].
    void WriteSettings(const QStringList& mainLines, const QString& extraSections = QString()) const;
    /// Runs the program with `arguments`, waiting at most 60 seconds.
    [[nodiscard]] TRunResult Run(const QStringList& arguments) const;

    QProcessEnvironment Environment;

private:
    QTemporaryDir FDir;
};
