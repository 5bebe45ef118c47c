// Quorble - the version file on the download server, the signed update record it carries, and which
// version is newer.
#pragma once

#include <QByteArray>
#include <QString>

/// What the version file says: lines "name=value"; names other than these are ignored.
struct TVersionInfo
{
    QString Product;     ///< "product": the product the archive is for
    QString Platform;    ///< "platform": the system and processor it is for (UpdatePlatform)
    QString Version;     ///< "version": the newest version, dotted numbers
    QString Sha256;      ///< "sha256": hexadecimal SHA-256 of the setup archive
    QString Size;        ///< "size": the archive's length in bytes, decimal
    QString Expires;     ///< "expires": UTC time after which the record is stale, ISO 8601 ("2027-06-30T00:00:00Z")
    QString Description; ///< "description": one line for the user
    QString Signature;   ///< "signature": Base64 Ed25519 signature of UpdateRecordText
};

/// Longest version and description shown to the user; longer texts are cut.
inline constexpr qsizetype MaxVersionTextLength = 40;
inline constexpr qsizetype MaxDescriptionLength = 2000;

/// Reads the version file (UTF-8). Names are found without regard to case, the first line of a name wins;
/// a missing name leaves its field empty. Never fails.
[[nodiscard]] TVersionInfo ParseVersionFile(const QByteArray& bytes);

/// The bytes the signature covers: a first line "quorble-update-record-1", then the lines "product=",
/// "platform=", "version=", "sha256=", "size=", "expires=" and "description=" with the values as read, in
/// this order, each ended by a line feed, as UTF-8. scripts/sign-update.sh writes the same text.
[[nodiscard]] QByteArray UpdateRecordText(const TVersionInfo& info);

/// The platform an update record must name to be taken by this build: the kernel type and the processor
/// the build is for, as in "linux-x86_64".
[[nodiscard]] QString UpdatePlatform();

/// True when `text` is a version this program accepts: one to eight numbers of at most nine digits,
/// separated by dots ("2.1.0.5"). "v0.1", "beta", "1.0-rc" are not.
[[nodiscard]] bool IsVersionNumber(const QString& text);

/// True when `candidate` is newer than `running`. Only a candidate made of dotted numbers can be newer; it
/// is compared as numbers (1.10 is newer than 1.9, 2.0 equals 2.0.0) with the numbers `running` starts with
/// (an origin such as "-cd" after them does not count). A running version without a number has nothing to
/// compare with, so nothing is newer than it.
[[nodiscard]] bool IsNewerVersion(const QString& candidate, const QString& running);
