// Quorble - the version file on the download server, and which version is newer.
#pragma once

#include <QByteArray>
#include <QString>

/// What the version file says: lines "name=value"; names other than these are ignored.
struct TVersionInfo
{
    QString Version;     ///< "version": the newest version
    QString Description; ///< "description": one line for the user
    QString Sha256;      ///< "sha256": hexadecimal SHA-256 of the setup archive
    QString Signature;   ///< "signature": Base64 Ed25519 signature of the setup archive
};

/// Reads the version file (UTF-8). Names are found without regard to case, the first line of a name wins;
/// a missing name leaves its field empty. Never fails.
[[nodiscard]] TVersionInfo ParseVersionFile(const QByteArray& bytes);

/// True when `candidate` is newer than `running`. Dotted numbers compare as numbers (1.10 is newer than 1.9,
/// 2.0 equals 2.0.0); the texts after the numbers (an origin such as "-cd") decide by plain text order only
/// when the numbers are equal. Texts that do not start with a number compare by plain text order. An empty
/// candidate is never newer.
[[nodiscard]] bool IsNewerVersion(const QString& candidate, const QString& running);
