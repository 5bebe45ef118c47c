// Quorble - proves that an update record is the maker's (its Ed25519 signature) and that a downloaded
// setup archive is the one it names (length and SHA-256).
#pragma once

#include "update/VersionFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

/// Size of an Ed25519 public key in bytes.
inline constexpr int UpdatePublicKeySize = 32;

/// The maker's public key this build checks update records with; empty when the build has none (such a
/// build takes no record, so its update check says that updates are not available).
[[nodiscard]] QByteArray BuiltInUpdatePublicKey();
/// Tests of whole windows: the key BuiltInUpdatePublicKey answers from now on; an empty key restores the
/// built-in one.
void SetBuiltInUpdatePublicKeyForTests(const QByteArray& key);

/// Why an update record was refused, or Valid.
enum class TRecordCheck
{
    Valid,
    Incomplete,    ///< a field is missing or malformed (version not a number, hash, size, expiry)
    BadSignature,  ///< no key in this build, or not signed with it
    OtherProduct,  ///< signed for another product
    OtherPlatform, ///< signed for another platform
    Expired        ///< the record's time is over
};

/// Checks the signed record of `info`: complete and well formed, signed with `publicKey` over
/// UpdateRecordText, for `product` and `platform`, and not expired at `now` (UTC). Whether its version is
/// newer is the caller's question.
[[nodiscard]] TRecordCheck CheckUpdateRecord(const TVersionInfo& info, const QByteArray& publicKey,
                                             const QString& product, const QString& platform, const QDateTime& now);

/// The archive length a valid record names; -1 when the text is no length.
[[nodiscard]] qint64 RecordArchiveSize(const TVersionInfo& info);

/// True when `archive` has exactly the length and the SHA-256 that the record `info` names.
[[nodiscard]] bool ArchiveMatchesRecord(const QByteArray& archive, const TVersionInfo& info);
