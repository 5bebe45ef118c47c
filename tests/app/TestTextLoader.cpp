// Quorble - tests of reading text statement files into lines and of the date re-scan after a load.
#include "app/TextLoader.h"

#include "TestSupport.h"
#include "model/ParsedAccount.h"
#include "output/QIFFile.h"
#include "recognition/DateHelper.h"
#include "readers/TextStatement.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestTextLoader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { TestSupport::ResetCoreState(); }

    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        // Builds expected lists from UTF-16 literals so non-ASCII expectations are written as
        // text.
        const auto texts = [](std::initializer_list<const char16_t*> items) {
            QStringList list;
            for (const char16_t* item : items)
                list << QString::fromUtf16(item);
            return list;
        };
        QTest::newRow("empty") << QByteArray() << QStringList();
        // CR LF, a lone CR and a lone LF each end a line, and a CR LF pair counts as one break.
        QTest::newRow("CR LF, CR and LF") << QByteArray("a\r\nb\rc\nd") << texts({u"a", u"b", u"c", u"d"});
        // Two returns in a row give an empty line between b and c.
        QTest::newRow("returns only") << QByteArray("a\rb\r\rc") << texts({u"a", u"b", u"", u"c"});
        // Mixed break kinds in one file are all honoured, whichever kind comes first.
        QTest::newRow("feed after returns, return after feeds")
            << QByteArray("a\rb\nc\nd\re\r\nf") << texts({u"a", u"b", u"c", u"d", u"e", u"f"});
        // Old Mac files: many lines and no feed at all, split without looking for a feed on every line.
        QTest::newRow("many lines ended by returns")
            << QByteArray("x\r").repeated(100000) << QStringList(100000, QStringLiteral("x"));
        // A break at the very end closes the last line without opening an empty one.
        QTest::newRow("final break opens no line") << QByteArray("a\r\n") << texts({u"a"});
        // The last two feeds close x and then an empty line; nothing follows, so no further line
        // is added.
        QTest::newRow("empty lines kept") << QByteArray("\r\n\r\nx\n\n") << texts({u"", u"", u"x", u""});
        // LF followed by CR is not a pair: each is a break, with an empty line between a and b.
        QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << texts({u"a", u"", u"b"});
        // Without a byte order mark, bytes that are not valid UTF-8 decode as ANSI.
        QTest::newRow("ANSI") << QByteArray("caf\xE9 \x80 5") << texts({u"café € 5"});
        QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF"
                                                  "caf\xC3\xA9\r\nx")
                                    << texts({u"café", u"x"});
        // The UTF-16 marks choose the byte order and are dropped; CR LF in UTF-16 splits the same
        // way as in single-byte text.
        QTest::newRow("UTF-16 LE mark") << QByteArray("\xFF\xFE"
                                                      "a\0\xE9\0\r\0\n\0b\0",
                                                      12)
                                        << texts({u"aé", u"b"});
        QTest::newRow("UTF-16 BE mark") << QByteArray("\xFE\xFF\0a\0\xE9\0\n\0b\x20\xAC", 12) << texts({u"aé", u"b€"});
        // An odd byte left over after the UTF-16 mark is dropped: five bytes give the mark plus
        // one character.
        QTest::newRow("UTF-16 with a stray byte") << QByteArray("\xFF\xFE"
                                                                "a\0b",
                                                                5)
                                                  << texts({u"a"});
        // A mark followed by bytes that are no UTF-8: the whole file is ANSI, the mark included.
        QTest::newRow("lying UTF-8 mark") << QByteArray("\xEF\xBB\xBF"
                                                        "caf\xE9")
                                          << texts({u"ï»¿café"});
        // NUL is ordinary text, ending neither the line nor the string.
        QTest::newRow("NUL bytes") << QByteArray("a\0b", 3) << QStringList({QString(QChar(u'a')) + QChar(0) + u'b'});
    }
    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(DecodeTextLines(bytes), lines);
        // Kept as bytes, each line decoded when read: the same lines.
        const TTextLines kept(bytes);
        QStringList read;
        QString buffer;
        for (qsizetype i = 0; i < kept.size(); ++i)
            read << kept.Line(i, buffer).toString();
        QCOMPARE(read, lines);
        QCOMPARE(kept.ToStringList(), lines);
    }

    // The readers give the same records from a file's bytes as from its decoded lines, for every reader file.
    void readersReadBytesAsLines()
    {
        const QDir folder(TestSupport::DataPath(QStringLiteral("readers")));
        const QStringList names = folder.entryList(QDir::Files, QDir::Name);
        // Guards against an empty or wrong data folder letting the loop pass without checking
        // anything.
        QVERIFY(names.size() > 10);
        for (const QString& name : names) {
            const QString path = folder.filePath(name);
            // Both inputs go through the same parse and QIF writing. The core state is reset after
            // each so the second read starts from the same state as the first.
            const auto read = [&path](const auto& lines) {
                TTransactionRefs found;
                TTextStatementRequest request;
                request.FileName = path;
                request.ViewCallback = [&found](TParsedTransaction* t) { found.push_back(t); };
                ParseTextStatement(lines, request);
                const QStringList written = TQIFFile::Lines(found, TQIFFileOptions());
                TestSupport::ResetCoreState();
                return written;
            };
            const QStringList fromLines = read(LoadTextLines(path));
            // The generic lambda hands ParseTextStatement either a decoded list or TTextLines
            // built from the raw bytes.
            const QStringList fromBytes = read(TTextLines(LoadTextBytes(path)));
            QCOMPARE(fromBytes, fromLines);
        }
    }

    // The lines of a file share one decoded block: each stays valid and null-terminated without the list,
    // and a changed line leaves the others alone.
    void linesOutliveTheirList()
    {
        QString kept;
        {
            const QStringList lines = DecodeTextLines(QByteArray("first\r\nsecond\nthird"));
            // kept shares the decoded block with lines and must stay readable after the list is
            // destroyed at the closing brace.
            kept = lines.at(1);
        }
        QCOMPARE(kept, QStringLiteral("second"));
        // utf16() must give null-terminated data, so a line cut out of the shared block still
        // needs a NUL after its last character.
        QCOMPARE(kept.utf16()[kept.size()], u'\0');

        QStringList lines = DecodeTextLines(QByteArray("ab\ncd"));
        // Appending to one line must leave the other line unchanged.
        lines[0].append(QLatin1Char('x'));
        QCOMPARE(lines, QStringList({QStringLiteral("abx"), QStringLiteral("cd")}));
        QString last = lines.at(1);
        lines.clear();
        // The last line outlives its list and grows; its NUL must follow the new end.
        last.append(QStringLiteral("efgh"));
        QCOMPARE(last, QStringLiteral("cdefgh"));
        QCOMPARE(last.utf16()[last.size()], u'\0');
    }

    void loadFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("in.qif"));
        QVERIFY(TestSupport::WriteBytes(path, QByteArray("!Type:Bank\r\nT1\r\n^\r\n")));
        QCOMPARE(LoadTextLines(path),
                 QStringList({QStringLiteral("!Type:Bank"), QStringLiteral("T1"), QStringLiteral("^")}));
        // A missing file and a folder both give an empty list instead of an error.
        QCOMPARE(LoadTextLines(dir.filePath(QStringLiteral("missing.qif"))), QStringList());
        QCOMPARE(LoadTextLines(dir.path()), QStringList());
    }

    // Dates read month-first until 15/01/2024 proves the file day-first; the re-scan reads them again.
    void rescanAfterDayFirstFile()
    {
        // Month-first is preferred, so dates read before the file proves itself day-first are
        // taken month-first.
        TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
        TTransactionRefs loaded;
        const QStringList lines = LoadTextLines(TestSupport::DataPath(QStringLiteral("readers/DayFirst.qif")));
        TTextStatementRequest request;
        request.FileName = QStringLiteral("DayFirst.qif");
        request.ViewCallback = [&loaded](TParsedTransaction* t) { loaded.push_back(t); };
        // The data file holds three transactions, and each reaches the view callback.
        QCOMPARE(ParseTextStatement(lines, request), 3);
        const auto dates = [&loaded] {
            QStringList list;
            for (const TParsedTransaction* t : loaded)
                list << DateValue::ToQDate(t->GetDate()).toString(Qt::ISODate);
            return list;
        };
        QCOMPARE(dates(), QStringList({QStringLiteral("2024-03-01"), QStringLiteral("2024-01-15"),
                                       QStringLiteral("2024-05-02")}));
        QVERIFY(RescanDates(loaded));
        QCOMPARE(dates(), QStringList({QStringLiteral("2024-01-03"), QStringLiteral("2024-01-15"),
                                       QStringLiteral("2024-02-05")}));
        QCOMPARE(loaded[0]->GetRawDate(), QStringLiteral("03/01/2024"));
        // Settled: a second load of the same file needs no re-scan.
        QVERIFY(!RescanDates(loaded));
    }
};

QTEST_GUILESS_MAIN(TestTextLoader)
#include "TestTextLoader.moc"
