// Quorble - reads a text statement file into lines, and re-reads dates once their order is known.
#pragma once

#include "model/ParsedTransaction.h"
#include "readers/TextLines.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

/// The lines of a text file: a byte-order mark selects UTF-8 or UTF-16, otherwise the bytes are
/// Windows-1252; lines end at CR, LF or both. Empty when the file cannot be read.
[[nodiscard]] QStringList LoadTextLines(const QString& fileName);

/// The bytes of a file (empty when it cannot be read), for DecodeTextLines.
[[nodiscard]] QByteArray LoadTextBytes(const QString& fileName);

/// After a load: when a date has proved another day-month order than the preferred one, makes it the
/// preferred order and converts every transaction's raw date again. A raw date that no longer converts
/// leaves its transaction's date alone. Returns whether the dates were re-read.
bool RescanDates(const TTransactionRefs& transactions);
