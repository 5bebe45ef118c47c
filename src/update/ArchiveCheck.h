// Quorble - proves that a downloaded setup archive is the maker's: its SHA-256 and its Ed25519 signature.
#pragma once

#include <QByteArray>
#include <QString>

/// Size of an Ed25519 public key in bytes.
inline constexpr int UpdatePublicKeySize = 32;

/// The maker's public key this build checks downloads with; empty when the build has none.
[[nodiscard]] QByteArray BuiltInUpdatePublicKey();

/// True when `archive` has the SHA-256 `sha256Hex` (64 hexadecimal digits, any case) and `signatureBase64`
/// (Base64 of 64 bytes) is an Ed25519 signature of the archive's bytes made with the key whose public half
/// is `publicKey` (32 bytes). False for anything missing or malformed.
[[nodiscard]] bool VerifyArchive(const QByteArray& archive, const QString& sha256Hex, const QString& signatureBase64,
                                 const QByteArray& publicKey);
