// Quorble - tests of the language file reader: line ends, byte-order mark, sections, entries and keys.
#include "i18n/LanguageFile.h"

#include <QTest>

class TestLanguageFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The first three rows (LF, CR LF, BOM) and "no final line end" all expect the same two lines.
    // Line ends and a leading byte-order mark never reach the text, and a last line without a line
    // end is still read.
    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        const QStringList two{QStringLiteral("[a]"), QStringLiteral("1=x")};
        QTest::newRow("LF") << QByteArray("[a]\n1=x\n") << two;
        QTest::newRow("CR LF") << QByteArray("[a]\r\n1=x\r\n") << two;
        QTest::newRow("BOM") << QByteArray("\xEF\xBB\xBF[a]\r\n1=x") << two;
        QTest::newRow("no final line end") << QByteArray("[a]\n1=x") << two;
        // An empty line in the middle is kept as an empty string. The trailing "\n" of row "LF"
        // adds no third, empty line, so only line ends between lines count.
        QTest::newRow("empty lines kept")
            << QByteArray("[a]\n\n1=x\n") << QStringList{QStringLiteral("[a]"), QString(), QStringLiteral("1=x")};
        QTest::newRow("UTF-8") << QByteArray("1=Gr\xC3\xBC\xC3\x9F"
                                             "e\n")
                               << QStringList{QStringLiteral("1=Grüße")};
        // Empty input and a lone byte-order mark both give an empty list, not a list holding one
        // empty string.
        QTest::newRow("empty") << QByteArray() << QStringList();
        QTest::newRow("BOM only") << QByteArray("\xEF\xBB\xBF") << QStringList();
        // Only the first byte-order mark is removed. A second one stays as U+FEFF at the start of
        // the first line's text.
        QTest::newRow("second BOM is text") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                                                          "1=x\n")
                                            << QStringList{QString(QChar(0xFEFF)) + QStringLiteral("1=x")};
    }
    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(DecodeLanguageFile(bytes), lines);
    }

    void encodeRoundTrip()
    {
        const QStringList lines{QStringLiteral("[TfmMain]"), QStringLiteral("10003=Durchsuchen"),
                                QStringLiteral("10015=Обзор")};
        // EncodeLanguageFile writes a byte-order mark and ends every line, the last too, with CR
        // LF. Decoding the result gives back the same list, Cyrillic text included.
        const QByteArray bytes = EncodeLanguageFile(lines);
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF[TfmMain]\r\n10003=Durchsuchen\r\n"));
        QVERIFY(bytes.endsWith("\r\n"));
        QCOMPARE(DecodeLanguageFile(bytes), lines);
    }

    void entry_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "10003=Browse" << 10003 << "Browse";
        // Blanks and tabs around the key and around the text are trimmed on both sides of "=".
        QTest::newRow("spaces around =") << "  10003 =  Browse  " << 10003 << "Browse";
        QTest::newRow("tab") << "10003\t=\tBrowse" << 10003 << "Browse";
        // Only the first "=" splits the line; later ones belong to the text. "%s" and backslash
        // sequences stay as written, with no escape decoding.
        QTest::newRow("rest after first =") << "1=a=b" << 1 << "a=b";
        QTest::newRow("placeholder kept") << "31002=Neue Version %s!" << 31002 << "Neue Version %s!";
        QTest::newRow("no escapes") << "1=a\\nb" << 1 << "a\\nb";
        QTest::newRow("empty text") << "10003=" << 10003 << "";
        // A key that is no decimal number gives Key 0 but keeps the text after "=". A line without
        // "=" gives key 0 and empty text, so 0 means "no usable key", the same as a real "0=x".
        QTest::newRow("word key") << "Browse=Durchsuchen" << 0 << "Durchsuchen";
        QTest::newRow("no =") << "10003 Browse" << 0 << "";
        QTest::newRow("number alone") << "10003" << 0 << "";
        QTest::newRow("zero") << "0=x" << 0 << "x";
        // Keys run from 0 to 65535. 65536 and the overflowing 99999999999 become 0 instead of
        // wrapping, and so do signs, a hex prefix and non-ASCII digits. Leading zeros are read in
        // base ten, so 00042 gives 42.
        QTest::newRow("largest") << "65535=x" << 65535 << "x";
        QTest::newRow("too large") << "65536=x" << 0 << "x";
        QTest::newRow("much too large") << "99999999999=x" << 0 << "x";
        QTest::newRow("negative") << "-5=x" << 0 << "x";
        QTest::newRow("sign") << "+5=x" << 0 << "x";
        QTest::newRow("hex") << "0x10=x" << 0 << "x";
        QTest::newRow("leading zeros") << "00042=x" << 42 << "x";
        QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("\xD9\xA1=x") << 0 << "x";
    }
    void entry()
    {
        QFETCH(QString, line);
        QFETCH(int, key);
        QFETCH(QString, text);
        const TLanguageEntry entry = ParseLanguageEntry(line);
        QCOMPARE(entry.Key, key);
        QCOMPARE(entry.Text, text);
    }

    void header_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("header");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "[TfmMain]" << true << "TfmMain";
        // Any "[" makes a header, even with no "]" or with text around it. The name runs from the
        // first "[" to the next "]" or the line end. Because of this, the entry "10003=Browse [x]"
        // is taken for a header named x.
        QTest::newRow("no closing bracket") << "[TfmMain" << true << "TfmMain";
        QTest::newRow("text around") << "x [TfmMain] y" << true << "TfmMain";
        QTest::newRow("first pair") << "[a][b]" << true << "a";
        QTest::newRow("entry with bracket") << "10003=Browse [x]" << true << "x";
        QTest::newRow("empty name") << "[]" << true << "";
        QTest::newRow("entry") << "10003=Browse" << false << "";
    }
    void header()
    {
        QFETCH(QString, line);
        QFETCH(bool, header);
        QFETCH(QString, name);
        QString found;
        QCOMPARE(IsSectionHeader(line, &found), header);
        // found is compared only for headers; what IsSectionHeader leaves in it otherwise is not
        // checked.
        if (header)
            QCOMPARE(found, name);
    }

    // The section rules together: default section, case, first section wins, empty sections.
    void sections()
    {
        TLanguageFileContent content;
        content.Parse({QStringLiteral("1=before any header"), QString(), QStringLiteral("[Empty]"),
                       QStringLiteral("[TfmMain]"), QStringLiteral("10003=first"), QStringLiteral("   "),
                       QStringLiteral("[Empty]"), QStringLiteral("5=later empty"), QStringLiteral("[tfmmain]"),
                       QStringLiteral("10003=second")});
        // The four sections are the default one, TfmMain, the second [Empty] and tfmmain. The
        // first [Empty] has no entry and counts for nothing, and the lower-case [tfmmain] stays a
        // section of its own instead of merging.
        QCOMPARE(content.Sections().size(), size_t(4));

        const QStringList* main = content.Section(QStringLiteral("TFMMAIN"));
        QVERIFY(main);
        // Lookup ignores case and takes the first matching section, so "TFMMAIN" gets
        // "10003=first", not "second". The whitespace-only line is not among its lines.
        QCOMPARE(*main, QStringList{QStringLiteral("10003=first")});

        // A header with no entry makes no section, so the later one of that name is found.
        const QStringList* empty = content.Section(QStringLiteral("Empty"));
        QVERIFY(empty);
        QCOMPARE(*empty, QStringList{QStringLiteral("5=later empty")});

        // When the name is absent, SectionOrDefault falls back to the lines before any header,
        // while Section gives nullptr.
        QCOMPARE(*content.SectionOrDefault(QStringLiteral("TfmSelfUpdate")),
                 QStringList{QStringLiteral("1=before any header")});
        QCOMPARE(content.Section(QStringLiteral("TfmSelfUpdate")), nullptr);

        // Each Parse replaces the earlier content. Here nothing comes before the first header, so
        // there is no default section to fall back on and the result is nullptr; parsing an empty
        // list leaves no sections.
        content.Parse({QStringLiteral("[TfmMain]"), QStringLiteral("1=x")});
        QCOMPARE(content.SectionOrDefault(QStringLiteral("TfmSelfUpdate")), nullptr);
        content.Parse({});
        QVERIFY(content.Sections().empty());
    }
};

QTEST_GUILESS_MAIN(TestLanguageFile)
#include "TestLanguageFile.moc"
