// Quorble - helpers shared by the tests.
#pragma once

#include <QByteArray>
#include <QString>

namespace TestSupport {

/// Path of a file under tests/data.
[[nodiscard]] QString DataPath(const QString& relative);

/// The bytes of a file; empty when it cannot be read.
[[nodiscard]] QByteArray ReadBytes(const QString& path);

/// Writes bytes to a file, creating folders; false on failure.
bool WriteBytes(const QString& path, const QByteArray& bytes);

/// Resets every process-wide state of the core (accounts, securities, ...), so tests do not see each other.
void ResetCoreState();

} // namespace TestSupport
