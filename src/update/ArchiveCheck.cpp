// Quorble - proves that a downloaded setup archive is the maker's: its SHA-256 and its Ed25519 signature.
#include "update/ArchiveCheck.h"

#include <sodium.h>

namespace {

bool IsHex(const QString& text)
{
    for (QChar c : text) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

const unsigned char* Bytes(const QByteArray& bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

} // namespace

QByteArray BuiltInUpdatePublicKey()
{
    const QString hex = QStringLiteral(QUORBLE_UPDATE_PUBLIC_KEY);
    if (hex.size() != 2 * UpdatePublicKeySize || !IsHex(hex))
        return {};
    return QByteArray::fromHex(hex.toLatin1());
}

bool VerifyArchive(const QByteArray& archive, const QString& sha256Hex, const QString& signatureBase64,
                   const QByteArray& publicKey)
{
    if (sodium_init() < 0)
        return false;
    if (publicKey.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    if (sha256Hex.size() != 2 * crypto_hash_sha256_BYTES || !IsHex(sha256Hex))
        return false;
    const auto signature =
        QByteArray::fromBase64Encoding(signatureBase64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!signature || signature.decoded.size() != crypto_sign_BYTES)
        return false;

    QByteArray digest(crypto_hash_sha256_BYTES, '\0');
    crypto_hash_sha256(reinterpret_cast<unsigned char*>(digest.data()), Bytes(archive),
                       static_cast<unsigned long long>(archive.size()));
    const QByteArray expected = QByteArray::fromHex(sha256Hex.toLatin1());
    if (sodium_memcmp(digest.constData(), expected.constData(), crypto_hash_sha256_BYTES) != 0)
        return false;

    return crypto_sign_verify_detached(Bytes(signature.decoded), Bytes(archive),
                                       static_cast<unsigned long long>(archive.size()), Bytes(publicKey)) == 0;
}
