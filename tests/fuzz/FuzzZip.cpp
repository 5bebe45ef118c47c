// Quorble - fuzz target: any bytes read as a setup archive must neither crash, leak nor hang, and never
// give more than the limit.
#include "update/UnpackEntry.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr qint64 Limit = 1 << 20;
    const QByteArray archive(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    const TUnpackResult result = UnpackEntry(archive, QStringLiteral("Quorble"), out, Limit);
    if (bytes.size() > Limit || (result == TUnpackResult::UnsafeEntry && !bytes.isEmpty()))
        __builtin_trap();
    return 0;
}
