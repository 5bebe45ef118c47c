// Quorble - helpers shared by the tests.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace TestSupport {

/// Path of a file under tests/data.
[[nodiscard]] QString DataPath(const QString& relative);

/// The bytes of a file; empty when it cannot be read.
[[nodiscard]] QByteArray ReadBytes(const QString& path);

/// Writes bytes to a file, creating folders; false on failure.
bool WriteBytes(const QString& path, const QByteArray& bytes);

/// The arguments a launcher builds from the Exec line of our desktop entry for `files`, program name first:
/// the line holds no quoting, so each word is one argument and %F becomes one argument per file, blanks and
/// all (no shell is involved). Empty when the line holds quotes, which this reading does not follow.
[[nodiscard]] QStringList DesktopExecArguments(const QStringList& files);

/// Resets every process-wide state of the core (accounts, securities, ...), so tests do not see each other.
void ResetCoreState();

} // namespace TestSupport
