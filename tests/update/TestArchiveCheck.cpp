// Quorble - tests of the proof that a setup archive is the maker's, and of the maker's signing script.
#include "update/ArchiveCheck.h"
#include "update/VersionFile.h"

#include "UpdateFixture.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using UpdateFixture::Sha256Hex;
using UpdateFixture::Sign;
using UpdateFixture::TestPublicKey;

namespace {

const QByteArray Archive = UpdateFixture::MakeZip({{u"Quorble"_s, UpdateFixture::ProgramBytes(3000)}});

QByteArray Tampered()
{
    QByteArray bytes = Archive;
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 1);
    return bytes;
}

} // namespace

class TestArchiveCheck : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void verify_data()
    {
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<QString>("sha256");
        QTest::addColumn<QString>("signature");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<bool>("genuine");
        const QString hash = Sha256Hex(Archive);
        const QString signature = Sign(Archive);
        QTest::newRow("genuine") << Archive << hash << signature << TestPublicKey() << true;
        QTest::newRow("hash in upper case") << Archive << hash.toUpper() << signature << TestPublicKey() << true;
        QTest::newRow("tampered archive") << Tampered() << hash << signature << TestPublicKey() << false;
        // A changed archive with a hash to match still lacks the maker's signature.
        QTest::newRow("tampered archive, matching hash")
            << Tampered() << Sha256Hex(Tampered()) << signature << TestPublicKey() << false;
        QTest::newRow("signed with another key") << Archive << hash << Sign(Archive, true) << TestPublicKey() << false;
        QTest::newRow("no signature") << Archive << hash << QString() << TestPublicKey() << false;
        QTest::newRow("no hash") << Archive << QString() << signature << TestPublicKey() << false;
        QTest::newRow("hash not hexadecimal")
            << Archive << QString(hash).replace(0, 1, u"g"_s) << signature << TestPublicKey() << false;
        QTest::newRow("signature not Base64")
            << Archive << hash << u"!"_s + signature.mid(1) << TestPublicKey() << false;
        QTest::newRow("signature cut short") << Archive << hash << signature.left(40) << TestPublicKey() << false;
        QTest::newRow("no key built in") << Archive << hash << signature << QByteArray() << false;
    }
    void verify()
    {
        QFETCH(QByteArray, archive);
        QFETCH(QString, sha256);
        QFETCH(QString, signature);
        QFETCH(QByteArray, key);
        QFETCH(bool, genuine);
        QCOMPARE(VerifyArchive(archive, sha256, signature, key), genuine);
    }

    // The script the maker signs releases with must give lines the program accepts.
    void signingScript()
    {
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
        const auto run = [&ok](const QStringList& arguments) {
            QProcess process;
            process.start(QStringLiteral(QUORBLE_SIGN_SCRIPT), arguments);
            ok = ok && process.waitForFinished(30000) && process.exitCode() == 0;
            return process.readAllStandardOutput();
        };
        run({u"--new-key"_s, key});
        const QByteArray publicHex = run({u"--public-key"_s, key}).trimmed();
        QCOMPARE(publicHex.size(), 64);
        const TVersionInfo info = ParseVersionFile(u"version=9\n"_s.toUtf8() + run({key, archive}));
        QVERIFY(ok);
        QCOMPARE(info.Sha256, Sha256Hex(Archive));
        QVERIFY(VerifyArchive(Archive, info.Sha256, info.Signature, QByteArray::fromHex(publicHex)));
        QVERIFY(!VerifyArchive(Tampered(), info.Sha256, info.Signature, QByteArray::fromHex(publicHex)));
    }
};

QTEST_GUILESS_MAIN(TestArchiveCheck)
#include "TestArchiveCheck.moc"
