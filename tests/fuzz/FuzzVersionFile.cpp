// Quorble - fuzz target: any version file must neither crash nor hang, and the version order must hold.
#include "update/VersionFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const TVersionInfo info = ParseVersionFile(bytes);
    // Lines never leak into a value.
    if (info.Version.contains(u'\n') || info.Description.contains(u'\r'))
        __builtin_trap();
    // Newer is a strict order: never both ways, never against itself.
    const QString other = info.Description.left(40);
    if (IsNewerVersion(info.Version, info.Version))
        __builtin_trap();
    if (IsNewerVersion(info.Version, other) && IsNewerVersion(other, info.Version))
        __builtin_trap();
    // Only a plain number can be newer.
    if (IsNewerVersion(other, info.Version) && !IsVersionNumber(other))
        __builtin_trap();
    // The signed text never takes a line from a value: every field is one line of it.
    if (UpdateRecordText(info).count('\n') != 8)
        __builtin_trap();
    return 0;
}
