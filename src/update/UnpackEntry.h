// Quorble - takes the new program out of the setup archive.
#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

/// How unpacking one entry ended.
enum class TUnpackResult
{
    Ok,
    NotAnArchive, ///< not a readable zip archive
    UnsafeEntry,  ///< an entry is named with a folder, "..", a drive or nothing, or is a link
    NoEntry,      ///< no entry of the wanted name
    Unsupported,  ///< the entry is encrypted or compressed other than stored or deflate
    TooLarge,     ///< the entry holds more than the limit
    Damaged,      ///< its data cannot be read or fails its check sum
    WriteFailed   ///< `out` did not take the data
};

/// Writes the entry named exactly `entryName` of the zip archive `archive` to `out`, at most `maxSize`
/// bytes. Any unsafe entry in the archive refuses the whole archive before anything is written. On a
/// failure part of the entry may have reached `out`; the caller drops it.
[[nodiscard]] TUnpackResult UnpackEntry(const QByteArray& archive, const QString& entryName, QIODevice& out,
                                        qint64 maxSize);
