// Quorble - tests of the version file and of which version is newer.
#include "update/VersionFile.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestVersionFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("sha256");
        // Only this row fills every field; parse() checks the extra fields and the signed text for
        // it alone, picked by its data tag.
        QTest::newRow("the whole record")
            << QByteArray("product=Quorble\nplatform=linux-x86_64\nversion=2.0\nsha256=ab\nsize=12\n"
                          "expires=2099-01-01T00:00:00Z\ndescription=d\nsignature=c2ln\n")
            << u"2.0"_s << u"d"_s << u"ab"_s;
        // Lines with unknown names, or with no name at all like "[update]", are skipped without
        // spoiling the fields around them.
        QTest::newRow("CR LF, other lines ignored")
            << QByteArray("[update]\r\nversion=2.1.0.5\r\nurl=x\r\ndescription=Faster PDF reading\r\nsha256=ab12\r\n")
            << u"2.1.0.5"_s << u"Faster PDF reading"_s << u"ab12"_s;
        // Names match in any case, blanks around name and value are trimmed, and only the first
        // '=' splits the line, so "a = b" stays whole.
        QTest::newRow("LF, any case, blanks")
            << QByteArray("Version = 3.0 \nDESCRIPTION= a = b\n") << u"3.0"_s << u"a = b"_s << QString();
        // A repeated name keeps its first value; later lines with that name are ignored.
        QTest::newRow("first line of a name wins")
            << QByteArray("version=1.0\nversion=9.9\n") << u"1.0"_s << QString() << QString();
        QTest::newRow("no version") << QByteArray("description=x\n") << QString() << u"x"_s << QString();
        // The byte-order mark is dropped before the first name, a lone CR ends a line, the last
        // line needs no line end, and values are decoded as UTF-8.
        QTest::newRow("byte-order mark, UTF-8") << QByteArray("\xEF\xBB\xBFversion=1.2\rdescription=Gr\xC3\xBC\xC3\x9F"
                                                              "e")
                                                << u"1.2"_s << u"Grüße"_s << QString();
        QTest::newRow("empty") << QByteArray() << QString() << QString() << QString();
        // A line without '=' gives no field at all.
        QTest::newRow("no equals sign") << QByteArray("version 2.0\n") << QString() << QString() << QString();
    }
    void parse()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, version);
        QFETCH(QString, description);
        QFETCH(QString, sha256);
        const TVersionInfo info = ParseVersionFile(file);
        QCOMPARE(info.Version, version);
        QCOMPARE(info.Description, description);
        QCOMPARE(info.Sha256, sha256);
        if (QTest::currentDataTag() == QByteArrayView("the whole record")) {
            QCOMPARE(info.Product, u"Quorble"_s);
            QCOMPARE(info.Platform, u"linux-x86_64"_s);
            QCOMPARE(info.Size, u"12"_s);
            QCOMPARE(info.Expires, u"2099-01-01T00:00:00Z"_s);
            QCOMPARE(info.Signature, u"c2ln"_s);
            // UpdateRecordText gives the text that is signed: a fixed first line, then the fields
            // in a fixed order with LF line ends and without the signature; RecordFile in the
            // fixture signs exactly this text.
            QCOMPARE(UpdateRecordText(info), QByteArray("quorble-update-record-1\nproduct=Quorble\n"
                                                        "platform=linux-x86_64\nversion=2.0\nsha256=ab\nsize=12\n"
                                                        "expires=2099-01-01T00:00:00Z\ndescription=d\n"));
        }
    }

    void newer_data()
    {
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<QString>("running");
        QTest::addColumn<bool>("newer");
        // Parts are compared as numbers from the left; here only the fourth part differs, 5
        // against 4.
        QTest::newRow("last part higher") << u"2.1.0.5"_s << u"2.1.0.4"_s << true;
        QTest::newRow("same") << u"2.1.0.4"_s << u"2.1.0.4"_s << false;
        QTest::newRow("older") << u"2.1.0.3"_s << u"2.1.0.4"_s << false;
        // Text order would put 1.10 before 1.9 and never offer it.
        QTest::newRow("1.10 after 1.9") << u"1.10"_s << u"1.9"_s << true;
        QTest::newRow("1.9 before 1.10") << u"1.9"_s << u"1.10"_s << false;
        // Missing parts count as zero, so 2.0.0 equals 2.0 and is not newer.
        QTest::newRow("trailing zeros equal") << u"2.0.0"_s << u"2.0"_s << false;
        // Unlike a candidate, the running version may carry a dash suffix; only its numbers are
        // compared, so 0.2 beats 0.1.0.0.
        QTest::newRow("origin of the running build") << u"0.2"_s << u"0.1.0.0-cd"_s << true;
        QTest::newRow("same numbers, running has an origin") << u"0.1.0.0"_s << u"0.1.0.0-cd"_s << false;
        QTest::newRow("empty candidate") << QString() << u"1.0"_s << false;
        // Only numbers can be newer: a word, a "v" or a suffix never is, whatever its text order.
        QTest::newRow("nothing to compare with") << u"1.0"_s << QString() << false;
        QTest::newRow("word") << u"beta"_s << u"alpha"_s << false;
        QTest::newRow("word against a number") << u"beta"_s << u"1.0"_s << false;
        QTest::newRow("v before the number") << u"v9.0"_s << u"1.0"_s << false;
        QTest::newRow("suffix after the number") << u"9.0-rc1"_s << u"1.0"_s << false;
        QTest::newRow("blank inside") << u"9. 0"_s << u"1.0"_s << false;
        QTest::newRow("empty part") << u"9..0"_s << u"1.0"_s << false;
        QTest::newRow("trailing dot") << u"9."_s << u"1.0"_s << false;
        QTest::newRow("markup after the number") << u"9.9<img src=x>"_s << u"1.0"_s << false;
        // One part may hold at most nine digits: this ten-digit part is refused while the
        // nine-digit row below is accepted.
        QTest::newRow("too many digits") << u"1234567890"_s << u"1.0"_s << false;
        QTest::newRow("nine digits") << u"123456789"_s << u"1.0"_s << true;
        // Nine parts are too many, while the rows above show that four are accepted.
        QTest::newRow("too many parts") << u"1.2.3.4.5.6.7.8.9"_s << u"1.0"_s << false;
        // Only ASCII digits count; a digit from another script is refused even though it is a
        // number.
        QTest::newRow("Arabic-Indic digits") << u"\u0669.0"_s << u"1.0"_s << false;
    }
    void newer()
    {
        QFETCH(QString, candidate);
        QFETCH(QString, running);
        QFETCH(bool, newer);
        // The comparison is strict: an equal version is never newer.
        QCOMPARE(IsNewerVersion(candidate, running), newer);
    }
};

QTEST_GUILESS_MAIN(TestVersionFile)
#include "TestVersionFile.moc"
