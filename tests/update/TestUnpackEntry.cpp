// Quorble - tests of taking the program out of the setup archive, and of the archives it refuses.
#include "update/UnpackEntry.h"

#include "UpdateFixture.h"

#include <QBuffer>
#include <QTest>
#include <QtEndian>

using namespace Qt::Literals::StringLiterals;
using UpdateFixture::MakeZip;
using UpdateFixture::ProgramBytes;
using UpdateFixture::TZipEntry;

// Lets QTest keep TUnpackResult values in its data table, which addColumn and QFETCH need for the
// result column.
Q_DECLARE_METATYPE(TUnpackResult)

namespace {

// 5000 bytes of text, used both to build every archive below and as the exact content a good
// unpack must write.
const QByteArray Program = ProgramBytes(5000);

// Offset of the first entry's data: after the local header, its name and its extra field.
qsizetype FirstDataOffset(const QByteArray& zip)
{
    const auto* header = reinterpret_cast<const uchar*>(zip.constData());
    // The fixed part of a zip local header is 30 bytes; the name length sits at byte 26 and the
    // extra-field length at byte 28, both little-endian.
    return 30 + qFromLittleEndian<quint16>(header + 26) + qFromLittleEndian<quint16>(header + 28);
}

// The compression method of the first entry, in its local header and in the central directory.
QByteArray WithMethod(QByteArray zip, quint16 method)
{
    // Byte 8 of the local header and byte 10 of the central directory header both hold the method,
    // so both are changed and the two records still agree.
    qToLittleEndian<quint16>(method, reinterpret_cast<uchar*>(zip.data()) + 8);
    // The first central directory header belongs to the first entry; the program bytes are plain
    // text, so this signature cannot be matched inside the data.
    const qsizetype central = zip.indexOf("PK\x01\x02");
    qToLittleEndian<quint16>(method, reinterpret_cast<uchar*>(zip.data()) + central + 10);
    return zip;
}

QByteArray WithFlippedDataByte(QByteArray zip)
{
    // One bit changes 100 bytes into the entry's data while sizes and headers stay the same, so
    // only a check of the data's contents can notice it.
    zip[FirstDataOffset(zip) + 100] = static_cast<char>(zip[FirstDataOffset(zip) + 100] ^ 0x20);
    return zip;
}

} // namespace

class TestUnpackEntry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void unpack_data()
    {
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<TUnpackResult>("result");
        // 1 << 20 is 1048576 bytes, far above the 5000-byte program, so rows using it never reach
        // the limit.
        const qint64 big = 1 << 20;
        const QByteArray stored = MakeZip({{u"Quorble"_s, Program, false}});
        QTest::newRow("stored") << stored << big << TUnpackResult::Ok;
        QTest::newRow("deflate") << MakeZip({{u"Quorble"_s, Program, true}}) << big << TUnpackResult::Ok;
        // The program is the second entry here, so it must be found by name and not by position.
        QTest::newRow("beside other files")
            << MakeZip({{u"readme.txt"_s, "hello"}, {u"Quorble"_s, Program}}) << big << TUnpackResult::Ok;
        // Together with "over the limit" below, a limit equal to the size passes and one byte less
        // fails, so the limit is inclusive.
        QTest::newRow("exactly the limit") << stored << qint64(Program.size()) << TUnpackResult::Ok;

        QTest::newRow("way up only") << MakeZip({{u"../Quorble"_s, Program}}) << big << TUnpackResult::UnsafeEntry;
        // The program entry itself is fine, yet one bad name elsewhere makes the whole archive
        // refused.
        QTest::newRow("way up beside the program")
            << MakeZip({{u"Quorble"_s, Program}, {u"../evil"_s, "x"}}) << big << TUnpackResult::UnsafeEntry;
        // A harmless subfolder still counts as unsafe rather than missing: the wanted entry's name
        // must carry no path at all.
        QTest::newRow("folder") << MakeZip({{u"bin/Quorble"_s, Program}}) << big << TUnpackResult::UnsafeEntry;
        QTest::newRow("absolute") << MakeZip({{u"/tmp/Quorble"_s, Program}}) << big << TUnpackResult::UnsafeEntry;
        QTest::newRow("backslash") << MakeZip({{u"Quorble"_s, Program}, {u"..\\evil"_s, "x"}}) << big
                                   << TUnpackResult::UnsafeEntry;
        QTest::newRow("drive") << MakeZip({{u"C:Quorble"_s, Program}}) << big << TUnpackResult::UnsafeEntry;
        // MakeZip marks this entry as a symbolic link in its Unix attributes, with the link target
        // as its data.
        QTest::newRow("link") << MakeZip({{u"Quorble"_s, "/etc/passwd", false, true}}) << big
                              << TUnpackResult::UnsafeEntry;

        // Only the case differs from the wanted name, and that is enough for NoEntry.
        QTest::newRow("missing") << MakeZip({{u"quorble"_s, Program}}) << big << TUnpackResult::NoEntry;
        QTest::newRow("over the limit") << stored << qint64(Program.size() - 1) << TUnpackResult::TooLarge;
        QTest::newRow("unsupported method") << WithMethod(stored, 12) << big << TUnpackResult::Unsupported;
        QTest::newRow("damaged data") << WithFlippedDataByte(stored) << big << TUnpackResult::Damaged;
        QTest::newRow("not a zip") << QByteArray("MZ this is no archive") << big << TUnpackResult::NotAnArchive;
        // libzip takes no bytes at all for an archive without entries.
        QTest::newRow("empty") << QByteArray() << big << TUnpackResult::NoEntry;
        // Dropping the last 30 bytes removes the end-of-central-directory record, which is at
        // least 22 bytes, so the archive cannot be opened.
        QTest::newRow("cut short") << stored.left(stored.size() - 30) << big << TUnpackResult::NotAnArchive;
    }
    void unpack()
    {
        QFETCH(QByteArray, archive);
        QFETCH(qint64, limit);
        QFETCH(TUnpackResult, result);
        QByteArray bytes;
        QBuffer out(&bytes);
        // The buffer collects whatever UnpackEntry writes, so the test can compare it with Program
        // or check that it stayed empty.
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(UnpackEntry(archive, u"Quorble"_s, out, limit), result);
        if (result == TUnpackResult::Ok)
            QCOMPARE(bytes, Program);
        // A refused archive writes nothing, except data found bad only while it is read.
        if (result == TUnpackResult::UnsafeEntry || result == TUnpackResult::NoEntry ||
            result == TUnpackResult::Unsupported || result == TUnpackResult::NotAnArchive)
            QVERIFY(bytes.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestUnpackEntry)
#include "TestUnpackEntry.moc"
