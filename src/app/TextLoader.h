// Quorble - reads a text statement file into lines.
#pragma once

#include <QString>
#include <QStringList>

/// The lines of a text file: a byte-order mark selects UTF-8 or UTF-16, otherwise the bytes are
/// Windows-1252; lines end at CR, LF or both. Empty when the file cannot be read.
[[nodiscard]] QStringList LoadTextLines(const QString& fileName);
