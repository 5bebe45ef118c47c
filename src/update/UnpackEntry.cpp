// Quorble - takes the new program out of the setup archive.
#include "update/UnpackEntry.h"

#include <QIODevice>

#include <zip.h>

#include <memory>
#include <sys/stat.h>

namespace {

// Deleter for the archive handle: zip_discard closes it without writing anything back, which fits
// an archive opened read-only.
struct TZipCloser
{
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct TZipFileCloser
{
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using TZip = std::unique_ptr<zip_t, TZipCloser>;
using TZipFile = std::unique_ptr<zip_file_t, TZipFileCloser>;

// Opens the zip in memory. The final 0 tells libzip not to free the buffer, so `archive` must
// outlive the returned handle; UnpackEntry's parameter does.
TZip OpenArchive(const QByteArray& archive)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(archive.constData(), static_cast<zip_uint64_t>(archive.size()), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return {};
    }
    // ZIP_CHECKCONS makes libzip check the central directory against the local headers. On success
    // the archive owns `source`.
    zip_t* opened = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!opened)
        zip_source_free(source); // still ours when the open failed
    zip_error_fini(&error);
    return TZip(opened);
}

// Only a plain file name may come out of the archive: no folder, no way up, no drive, no link.
bool IsSafeEntry(zip_t* archive, zip_uint64_t index, const char* rawName)
{
    // "a/b", "..\\x", "C:x" and "" are all refused. Backslash and colon catch Windows separators
    // and drive names. Any "..", even inside a name, refuses the entry.
    const QByteArray name(rawName);
    if (name.isEmpty() || name.contains('/') || name.contains('\\') || name.contains(':') || name.contains(".."))
        return false;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return false;
    // On Unix-made entries the upper 16 bits of the external attributes hold the file mode. Type 0
    // (none recorded) and regular files pass; links, folders and devices fail. Entries made on
    // other systems get no type check.
    if (system == ZIP_OPSYS_UNIX) {
        const zip_uint32_t type = (attributes >> 16) & S_IFMT;
        if (type != 0 && type != S_IFREG)
            return false;
    }
    return true;
}

} // namespace

TUnpackResult UnpackEntry(const QByteArray& archive, const QString& entryName, QIODevice& out, qint64 maxSize)
{
    const TZip zip = OpenArchive(archive);
    if (!zip)
        return TUnpackResult::NotAnArchive;

    const QByteArray wanted = entryName.toUtf8();
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    if (count < 0)
        return TUnpackResult::NotAnArchive;
    zip_int64_t found = -1;
    // Every entry is checked, not only the wanted one, so a single unsafe name refuses the whole
    // archive before any byte is written. Among duplicate names, the first wins.
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        // Raw name bytes are compared byte for byte with the UTF-8 of `entryName`.
        const char* name = zip_get_name(zip.get(), index, ZIP_FL_ENC_RAW);
        if (!name || !IsSafeEntry(zip.get(), index, name))
            return TUnpackResult::UnsafeEntry;
        if (found < 0 && wanted == name)
            found = i;
    }
    if (found < 0)
        return TUnpackResult::NoEntry;

    const auto index = static_cast<zip_uint64_t>(found);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(zip.get(), index, 0, &stat) != 0)
        return TUnpackResult::Damaged;
    if ((stat.valid & ZIP_STAT_COMP_METHOD) == 0 ||
        (stat.comp_method != ZIP_CM_STORE && stat.comp_method != ZIP_CM_DEFLATE))
        return TUnpackResult::Unsupported;
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE)
        return TUnpackResult::Unsupported;
    // This early refusal only applies when the header states a size. The loop below enforces the
    // limit regardless.
    if ((stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > static_cast<zip_uint64_t>(maxSize))
        return TUnpackResult::TooLarge;

    const TZipFile file(zip_fopen_index(zip.get(), index, 0));
    if (!file)
        return TUnpackResult::Damaged;
    // The size in the header is only a claim: count what really comes out.
    qint64 written = 0;
    char buffer[64 * 1024];
    for (;;) {
        const zip_int64_t read = zip_fread(file.get(), buffer, sizeof buffer);
        if (read < 0)
            return TUnpackResult::Damaged;
        if (read == 0)
            break;
        written += read;
        // The limit is checked before each write. For example, with maxSize 100000 and 64 KiB
        // chunks, the first 65536 bytes are written, the second chunk brings the total to 131072,
        // and TooLarge returns before that chunk reaches `out`.
        if (written > maxSize)
            return TUnpackResult::TooLarge;
        if (out.write(buffer, read) != read)
            return TUnpackResult::WriteFailed;
    }
    return TUnpackResult::Ok;
}
