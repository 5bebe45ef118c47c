// Quorble - tests of the signed update record, of the archive check against it, and of the maker's signing
// script.
#include "update/ArchiveCheck.h"
#include "update/VersionFile.h"

#include "UpdateFixture.h"

#include <QDateTime>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using namespace Qt::Literals::StringLiterals;
using UpdateFixture::Sha256Hex;
using UpdateFixture::Sign;
using UpdateFixture::TestPublicKey;

namespace {

// The one archive all tests share: a zip with one entry named Quorble holding 3000 program bytes.
// Its hash and size are what every record is built from.
const QByteArray Archive = UpdateFixture::MakeZip({{u"Quorble"_s, UpdateFixture::ProgramBytes(3000)}});

QByteArray Tampered()
{
    QByteArray bytes = Archive;
    // Flips the lowest bit of the middle byte. The size stays the same, so only the hash can tell
    // the two archives apart.
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 1);
    return bytes;
}

// Takes the record by value, so a caller can pass a fresh Record(...) and get back a copy signed
// over UpdateRecordText with the test key.
TVersionInfo Signed(TVersionInfo info)
{
    info.Signature = Sign(UpdateRecordText(info));
    return info;
}

} // namespace

// Registers the record type so a QTest data column can hold it.
Q_DECLARE_METATYPE(TVersionInfo)

class TestArchiveCheck : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row gives a record, the key the program would have built in, and the expected
    // TRecordCheck, stored as an int. Every row except the first changes one thing, then re-signs
    // the record or leaves it unsigned.
    void record_data()
    {
        QTest::addColumn<TVersionInfo>("record");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<int>("check");
        const TVersionInfo genuine = Signed(UpdateFixture::Record(u"2.0"_s, u"d"_s, Archive));
        QTest::newRow("genuine") << genuine << TestPublicKey() << int(TRecordCheck::Valid);
        TVersionInfo upper = UpdateFixture::Record(u"2.0"_s, u"d"_s, Archive);
        // The hash in upper case is re-signed and still checks as Valid, so the hex digits are
        // compared without regard to case.
        upper.Sha256 = upper.Sha256.toUpper();
        QTest::newRow("hash in upper case") << Signed(upper) << TestPublicKey() << int(TRecordCheck::Valid);
        TVersionInfo other = genuine;
        // Signs the same text with the fixture's other key (the true argument), so only the key
        // fails to match.
        other.Signature = Sign(UpdateRecordText(genuine), true);
        QTest::newRow("signed with another key") << other << TestPublicKey() << int(TRecordCheck::BadSignature);
        QTest::newRow("no key built in") << genuine << QByteArray() << int(TRecordCheck::BadSignature);
        TVersionInfo none = genuine;
        none.Signature.clear();
        QTest::newRow("no signature") << none << TestPublicKey() << int(TRecordCheck::BadSignature);
        TVersionInfo garbled = genuine;
        // Putting "!" in place of the first character keeps the length but makes the signature no
        // longer Base64.
        garbled.Signature = u"!"_s + genuine.Signature.mid(1);
        QTest::newRow("signature not Base64") << garbled << TestPublicKey() << int(TRecordCheck::BadSignature);
        TVersionInfo shortened = genuine;
        // Forty characters are kept, too few to be a whole signature.
        shortened.Signature = genuine.Signature.left(40);
        QTest::newRow("signature cut short") << shortened << TestPublicKey() << int(TRecordCheck::BadSignature);
        // Every field is signed: changing one after signing breaks the signature.
        TVersionInfo label = genuine;
        label.Version = u"99.0"_s;
        QTest::newRow("version changed") << label << TestPublicKey() << int(TRecordCheck::BadSignature);
        TVersionInfo hash = genuine;
        hash.Sha256 = Sha256Hex(Tampered());
        QTest::newRow("hash changed") << hash << TestPublicKey() << int(TRecordCheck::BadSignature);
        TVersionInfo product = UpdateFixture::Record(u"2.0"_s, u"d"_s, Archive);
        product.Product = u"quorble"_s;
        QTest::newRow("another product") << Signed(product) << TestPublicKey() << int(TRecordCheck::OtherProduct);
        TVersionInfo platform = UpdateFixture::Record(u"2.0"_s, u"d"_s, Archive);
        // Picks whichever of the two Linux platforms this build does not report, so the row
        // differs from UpdatePlatform() on either machine.
        platform.Platform = u"linux-arm64"_s == UpdatePlatform() ? u"linux-x86_64"_s : u"linux-arm64"_s;
        QTest::newRow("another platform") << Signed(platform) << TestPublicKey() << int(TRecordCheck::OtherPlatform);
        TVersionInfo expired = UpdateFixture::Record(u"2.0"_s, u"d"_s, Archive);
        // This expiry lies before the fixed clock in record(), 2026-12-14 03:00 UTC, so the
        // otherwise valid record is Expired.
        expired.Expires = u"2026-01-01T00:00:00Z"_s;
        QTest::newRow("expired") << Signed(expired) << TestPublicKey() << int(TRecordCheck::Expired);
        // Applies one change to a fresh record and signs the result. The signature is then good,
        // so only the form of the changed field can make the check Incomplete.
        const auto incomplete = [](void (*change)(TVersionInfo&)) {
            TVersionInfo info = UpdateFixture::Record(u"2.0"_s, u"d"_s, Archive);
            change(info);
            return Signed(info);
        };
        const QByteArray key = TestPublicKey();
        const int bad = int(TRecordCheck::Incomplete);
        QTest::newRow("version a word") << incomplete([](TVersionInfo& i) { i.Version = u"beta"_s; }) << key << bad;
        QTest::newRow("version with v") << incomplete([](TVersionInfo& i) { i.Version = u"v2.0"_s; }) << key << bad;
        QTest::newRow("no hash") << incomplete([](TVersionInfo& i) { i.Sha256.clear(); }) << key << bad;
        QTest::newRow("hash not hexadecimal")
            << incomplete([](TVersionInfo& i) { i.Sha256.replace(0, 1, u"g"_s); }) << key << bad;
        QTest::newRow("size not a number") << incomplete([](TVersionInfo& i) { i.Size = u"12k"_s; }) << key << bad;
        QTest::newRow("size zero") << incomplete([](TVersionInfo& i) { i.Size = u"0"_s; }) << key << bad;
        // The expiry must be a UTC time ending in Z: an offset or a bare date is refused, even
        // though both lie in the future.
        QTest::newRow("expiry with an offset")
            << incomplete([](TVersionInfo& i) { i.Expires = u"2099-01-01T00:00:00+02:00"_s; }) << key << bad;
        QTest::newRow("expiry a date only")
            << incomplete([](TVersionInfo& i) { i.Expires = u"2099-01-01"_s; }) << key << bad;
    }
    void record()
    {
        QFETCH(TVersionInfo, record);
        QFETCH(QByteArray, key);
        QFETCH(int, check);
        // A fixed clock keeps the expired row stable over time, and the 2099 expiries valid.
        const QDateTime now(QDate(2026, 12, 14), QTime(3, 0), QTimeZone::utc());
        QCOMPARE(int(CheckUpdateRecord(record, key, u"Quorble"_s, UpdatePlatform(), now)), check);
    }

    void archiveMatchesRecord()
    {
        const TVersionInfo record = UpdateFixture::Record(u"2.0"_s, u"d"_s, Archive);
        // The archive must match both the hash and the size in the record. The rows cover one
        // flipped bit, one byte more or less, no bytes at all, and a record with no size.
        QVERIFY(ArchiveMatchesRecord(Archive, record));
        QVERIFY(!ArchiveMatchesRecord(Tampered(), record));
        QVERIFY(!ArchiveMatchesRecord(Archive + "x", record));
        QVERIFY(!ArchiveMatchesRecord(Archive.chopped(1), record));
        QVERIFY(!ArchiveMatchesRecord(QByteArray(), record));
        TVersionInfo noSize = record;
        noSize.Size.clear();
        // A record without a size fails even though its hash matches the archive.
        QVERIFY(!ArchiveMatchesRecord(Archive, noSize));
    }

    // The script the maker signs releases with must give lines the program accepts.
    void signingScript()
    {
        // Skips rather than fails on machines without openssl on the path.
        if (QStandardPaths::findExecutable(u"openssl"_s).isEmpty())
            QSKIP("openssl is not installed");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString key = dir.filePath(u"key.pem"_s);
        const QString archive = dir.filePath(u"Quorble.zip"_s);
        QFile file(archive);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(Archive);
        file.close();

        bool ok = true;
        // Runs the signing script and returns its standard output. Not finishing within 30 s, or a
        // non-zero exit, clears ok, and ok stays false until it is set again by hand.
        const auto run = [&ok](const QStringList& arguments) {
            QProcess process;
            process.start(QStringLiteral(QUORBLE_SIGN_SCRIPT), arguments);
            ok = ok && process.waitForFinished(30000) && process.exitCode() == 0;
            return process.readAllStandardOutput();
        };
        run({u"--new-key"_s, key});
        const QByteArray publicHex = run({u"--public-key"_s, key}).trimmed();
        // The public key comes back as hex: 64 digits make 32 bytes.
        QCOMPARE(publicHex.size(), 64);
        // The arguments are, in order: the key file, the archive, the version, the platform, the
        // expiry and the description. The description's comma and percent sign must come back
        // unchanged.
        const QByteArray versionFile = run({key, archive, u"2.1.0.5"_s, UpdatePlatform(), u"2099-01-31T00:00:00Z"_s,
                                            u"Reads more banks, 100% faster"_s});
        QVERIFY(ok);
        const TVersionInfo info = ParseVersionFile(versionFile);
        QCOMPARE(info.Version, u"2.1.0.5"_s);
        QCOMPARE(info.Sha256, Sha256Hex(Archive));
        QCOMPARE(info.Size, QString::number(Archive.size()));
        QCOMPARE(info.Description, u"Reads more banks, 100% faster"_s);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const QByteArray publicKey = QByteArray::fromHex(publicHex);
        QCOMPARE(CheckUpdateRecord(info, publicKey, u"Quorble"_s, UpdatePlatform(), now), TRecordCheck::Valid);
        QVERIFY(ArchiveMatchesRecord(Archive, info));
        QVERIFY(!ArchiveMatchesRecord(Tampered(), info));
        // The record checks out only with the key that signed it, not with the test key.
        QCOMPARE(CheckUpdateRecord(info, TestPublicKey(), u"Quorble"_s, UpdatePlatform(), now),
                 TRecordCheck::BadSignature);
        // The script refuses what the program would refuse.
        run({key, archive, u"v2.0"_s, UpdatePlatform(), u"2099-01-31T00:00:00Z"_s});
        QVERIFY(!ok);
        // Resets ok, so the second refusal is judged on its own.
        ok = true;
        run({key, archive, u"2.0"_s, UpdatePlatform(), u"2099-01-31"_s});
        QVERIFY(!ok);
    }
};

QTEST_GUILESS_MAIN(TestArchiveCheck)
#include "TestArchiveCheck.moc"
