// Quorble - proves that an update record is the maker's (its Ed25519 signature) and that a downloaded
// setup archive is the one it names (length and SHA-256).
#include "update/ArchiveCheck.h"

#include <QRegularExpression>

#include <sodium.h>

namespace {

bool IsHex(const QString& text)
{
    // An empty text passes, so callers check the length first.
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

bool Sha256Matches(const QByteArray& data, const QString& sha256Hex)
{
    // The length and hex checks come first because fromHex skips characters it cannot read, and
    // expected must hold exactly the digest's byte count for the comparison.
    if (sha256Hex.size() != 2 * crypto_hash_sha256_BYTES || !IsHex(sha256Hex))
        return false;
    QByteArray digest(crypto_hash_sha256_BYTES, '\0');
    crypto_hash_sha256(reinterpret_cast<unsigned char*>(digest.data()), Bytes(data),
                       static_cast<unsigned long long>(data.size()));
    const QByteArray expected = QByteArray::fromHex(sha256Hex.toLatin1());
    // sodium_memcmp takes the same time whichever byte differs.
    return sodium_memcmp(digest.constData(), expected.constData(), crypto_hash_sha256_BYTES) == 0;
}

bool SignatureMatches(const QByteArray& data, const QString& signatureBase64, const QByteArray& publicKey)
{
    if (publicKey.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    // With AbortOnBase64DecodingErrors a malformed text gives a false result instead of partly
    // decoded bytes.
    const auto signature =
        QByteArray::fromBase64Encoding(signatureBase64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!signature || signature.decoded.size() != crypto_sign_BYTES)
        return false;
    // libsodium returns 0 only when the signature is valid for these exact bytes under this key.
    return crypto_sign_verify_detached(Bytes(signature.decoded), Bytes(data),
                                       static_cast<unsigned long long>(data.size()), Bytes(publicKey)) == 0;
}

// Only the one exact form the signing script writes: no offsets, no local times.
QDateTime ExpiryTime(const QString& text)
{
    // The pattern fixes the shape only; the parse below still rejects values such as month 13.
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}Z$"));
    if (!form.match(text).hasMatch())
        return {};
    QDateTime time = QDateTime::fromString(text, Qt::ISODate);
    return time.isValid() ? time.toUTC() : QDateTime();
}

QByteArray& TestKey()
{
    // Empty by default, which means the built-in key is used.
    static QByteArray key;
    return key;
}

} // namespace

void SetBuiltInUpdatePublicKeyForTests(const QByteArray& key)
{
    TestKey() = key;
}

QByteArray BuiltInUpdatePublicKey()
{
    if (!TestKey().isEmpty())
        return TestKey();
    // A key of the wrong length or with non-hex characters gives an empty key, which
    // SignatureMatches rejects.
    const QString hex = QStringLiteral(QUORBLE_UPDATE_PUBLIC_KEY);
    if (hex.size() != 2 * UpdatePublicKeySize || !IsHex(hex))
        return {};
    return QByteArray::fromHex(hex.toLatin1());
}

qint64 RecordArchiveSize(const TVersionInfo& info)
{
    // At most 15 digits, so toLongLong cannot overflow; "0" passes here and is turned away by the
    // size checks of the callers.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,15}$"));
    if (!digits.match(info.Size).hasMatch())
        return -1;
    return info.Size.toLongLong();
}

TRecordCheck CheckUpdateRecord(const TVersionInfo& info, const QByteArray& publicKey, const QString& product,
                               const QString& platform, const QDateTime& now)
{
    // libsodium must be set up before any of its calls; a failure there counts as an unproven
    // signature.
    if (sodium_init() < 0)
        return TRecordCheck::BadSignature;
    const QDateTime expires = ExpiryTime(info.Expires);
    if (!IsVersionNumber(info.Version) || info.Sha256.size() != 2 * crypto_hash_sha256_BYTES || !IsHex(info.Sha256) ||
        RecordArchiveSize(info) <= 0 || !expires.isValid())
        return TRecordCheck::Incomplete;
    // The signature is checked before product, platform and expiry, so those answers are given
    // only for signed records.
    if (!SignatureMatches(UpdateRecordText(info), info.Signature, publicKey))
        return TRecordCheck::BadSignature;
    if (info.Product != product)
        return TRecordCheck::OtherProduct;
    if (info.Platform != platform)
        return TRecordCheck::OtherPlatform;
    // Expiry is exclusive: a record whose time equals now counts as expired.
    if (!(now.toUTC() < expires))
        return TRecordCheck::Expired;
    return TRecordCheck::Valid;
}

bool ArchiveMatchesRecord(const QByteArray& archive, const TVersionInfo& info)
{
    if (sodium_init() < 0)
        return false;
    // The size is compared first, so the digest is only computed for an archive of the stated
    // length; -1 from a bad size never equals a real size.
    return archive.size() == RecordArchiveSize(info) && Sha256Matches(archive, info.Sha256);
}
