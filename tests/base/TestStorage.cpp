// Quorble - tests of the INI settings storage: exact round trips, hand-written files, damaged values,
// string lists and where the two settings files are found.
#include "base/Storage.h"

#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <memory>

using TestSupport::ReadBytes;
using TestSupport::WriteBytes;

namespace {

// Byte literals that may hold NUL bytes.
template<size_t N>
QByteArray Bytes(const char (&text)[N])
{
    // N counts the literal's terminating NUL, so N - 1 keeps every byte including inner NULs,
    // which a plain char pointer constructor would stop at.
    return QByteArray(text, N - 1);
}

} // namespace

class TestStorage : public QObject
{
    Q_OBJECT
private:
    // A new temporary folder for each test function; Path names the test.ini file inside it.
    std::unique_ptr<QTemporaryDir> FDir;
    QString Path() const { return FDir->filePath(QStringLiteral("test.ini")); }

private Q_SLOTS:
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
    }
    // Resets the global app and company storages so settings from one test do not reach the next.
    void cleanup() { ResetStorages(); }

    void stringsRoundTrip_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        // Rows made by this helper expect the value to come back unchanged.
        const auto same = [](const char* name, const QString& v) { QTest::newRow(name) << v << v; };
        same("plain", QStringLiteral("hello world"));
        // Equal signs after the first belong to the value.
        same("equals", QStringLiteral("AMAZON MKTPLACE=Amazon=x"));
        same("double quotes", QStringLiteral("\"Joe's\" \"Diner\""));
        // Values enclosed in quotes must come back with their quotes, although the enclosing
        // quotes of a hand-written value are dropped on reading, as handWrittenFile shows.
        same("enclosed in quotes", QStringLiteral("\"quoted\""));
        same("enclosed in single quotes", QStringLiteral("'single'"));
        // A lone quote and a pair of quotes are edge cases of the same rule: they must not be
        // taken as enclosing quotes.
        same("lone quote", QStringLiteral("\""));
        same("two quotes", QStringLiteral("\"\""));
        same("commas", QStringLiteral("\"a\",\"b\",c"));
        // Blanks around a written value are kept, while those around a hand-written value are
        // trimmed.
        same("blanks around", QStringLiteral("  padded\t "));
        same("backslashes", QStringLiteral("C:\\Users\\me\\statement.pdf"));
        same("non-ASCII", QStringLiteral("Caf\u00e9 M\u00fcller \u20ac \u65e5\u672c"));
        // Section brackets and a semicolon inside a value must not be read as a section header or
        // a comment.
        same("brackets and semicolon", QStringLiteral("[main];x"));
        // An empty value must read back as empty, not as the default passed to ReadString.
        same("empty", QString());
        // A value holds one line only: CR LF, LF and CR each become a single blank.
        QTest::newRow("line breaks") << QStringLiteral("a\r\nb\nc\rd") << QStringLiteral("a b c d");
    }
    void stringsRoundTrip()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        {
            TStorage storage;
            storage.AssignFile(Path());
            storage.WriteString(QStringLiteral("payee"), value);
            // A key written after the value must still read back, so the value cannot run into the
            // next line.
            storage.WriteString(QStringLiteral("next"), QStringLiteral("kept"));
        }
        TStorage storage;
        storage.AssignFile(Path());
        // Keys ignore case: PAYEE finds payee.
        QCOMPARE(storage.ReadString(QStringLiteral("PAYEE"), QStringLiteral("default")), expected);
        QCOMPARE(storage.ReadString(QStringLiteral("next"), QString()), QStringLiteral("kept"));
    }

    void typedRoundTrip()
    {
        TStorage storage;
        storage.AssignFile(Path());
        // The extremes of int must survive text and back.
        storage.WriteInteger(QStringLiteral("min"), INT_MIN);
        storage.WriteInteger(QStringLiteral("max"), INT_MAX);
        storage.WriteBoolean(QStringLiteral("yes"), true);
        storage.WriteBoolean(QStringLiteral("no"), false);
        storage.WriteFloat(QStringLiteral("float"), 1234567.125);
        // 0.1 must read back exactly, so floats are written with enough digits for an exact round
        // trip.
        storage.WriteFloat(QStringLiteral("tenth"), 0.1);
        TDateTime date = 0;
        QVERIFY(DateValue::TryEncode(2031, 2, 3, date, 13));
        storage.WriteDate(QStringLiteral("date"), date);

        const QByteArray text = ReadBytes(Path());
        QVERIFY(text.contains("\nyes=1\n"));
        QVERIFY(text.contains("\nno=0\n"));
        QVERIFY(text.contains("\nfloat=1234567.125\n"));
        QVERIFY(text.contains("\ndate=2/3/2031\n")); // locale format, four-digit year

        // Reload drops what is in memory, so the reads below come from the file.
        storage.Reload();
        QCOMPARE(storage.ReadInteger(QStringLiteral("min"), 0), INT_MIN);
        QCOMPARE(storage.ReadInteger(QStringLiteral("max"), 0), INT_MAX);
        QCOMPARE(storage.ReadBoolean(QStringLiteral("yes"), false), true);
        QCOMPARE(storage.ReadBoolean(QStringLiteral("no"), true), false);
        QCOMPARE(storage.ReadBoolean(QStringLiteral("max"), false), true); // any non-zero integer
        QCOMPARE(storage.ReadFloat(QStringLiteral("float"), 0), 1234567.125);
        QCOMPARE(storage.ReadFloat(QStringLiteral("tenth"), 0), 0.1);
        // ReadDate returns only the whole part of the stored value, as std::trunc on the written
        // value shows.
        QCOMPARE(storage.ReadDate(QStringLiteral("date"), 0), std::trunc(date));
    }

    // What a user or an older version wrote by hand reads back exactly; reading never rewrites the file,
    // and a write keeps every other line as it was.
    void handWrittenFile()
    {
        // A hand-written file: byte order mark, comment line, CR LF, mixed case in section and key
        // names, blanks around the equals sign and a value in single quotes.
        const QByteArray original = "\xEF\xBB\xBF; settings\r\n"
                                    "[Main]\r\n"
                                    "Language = Deutsch \r\n"
                                    "payeemapping=2\r\n"
                                    "loadpath='/tmp/a b.pdf'\r\n"
                                    "qifoutputdecimals=3\r\n"
                                    "\r\n"
                                    "[MAIN_PAYEEMAPPING]\r\n"
                                    "0=SHELL OIL 123=Shell\r\n"
                                    "1=M\xC3\xBCller=M\xC3\xBCller GmbH\r\n"
                                    "[other]\r\n"
                                    "language=ignored\r\n";
        QVERIFY(WriteBytes(Path(), original));
        TStorage storage;
        storage.AssignFile(Path());
        // Blanks around key and value are trimmed, and section and key names match whatever their
        // case.
        QCOMPARE(storage.ReadString(QStringLiteral("language"), QString()), QStringLiteral("Deutsch"));
        // Enclosing single quotes are removed on reading.
        QCOMPARE(storage.ReadString(QStringLiteral("loadpath"), QString()), QStringLiteral("/tmp/a b.pdf"));
        QCOMPARE(storage.ReadInteger(QStringLiteral("QifOutputDecimals"), 2), 3);
        QStringList list;
        // A list is a count under its key plus items 0 to count minus 1 in a section named after
        // the main section and the key. The language key in the other section is never read.
        storage.ReadStringList(QStringLiteral("payeemapping"), list);
        QCOMPARE(list,
                 QStringList({QStringLiteral("SHELL OIL 123=Shell"), QStringLiteral("M\u00fcller=M\u00fcller GmbH")}));
        QVERIFY(storage.ValueStored(QStringLiteral("LANGUAGE")));
        QVERIFY(!storage.ValueStored(QStringLiteral("savepath")));
        // Flushing, reloading, deleting an absent key and writing an unchanged value must all
        // leave the bytes untouched, byte order mark and CR LF included.
        storage.Flush();
        storage.Reload();
        storage.DeleteValue(QStringLiteral("missing"));
        storage.WriteString(QStringLiteral("language"), QStringLiteral("Deutsch")); // unchanged
        QCOMPARE(ReadBytes(Path()), original);

        // A real change rewrites the file: the byte order mark is dropped, CR LF becomes LF and a
        // new key is added at the end of its section before the blank line, while every other line
        // keeps its text.
        storage.WriteInteger(QStringLiteral("qifoutputdecimals"), 4);
        storage.WriteString(QStringLiteral("savepath"), QStringLiteral("out.qif"));
        QCOMPARE(ReadBytes(Path()), QByteArray("; settings\n"
                                               "[Main]\n"
                                               "Language = Deutsch \n"
                                               "payeemapping=2\n"
                                               "loadpath='/tmp/a b.pdf'\n"
                                               "qifoutputdecimals=4\n"
                                               "savepath=out.qif\n"
                                               "\n"
                                               "[MAIN_PAYEEMAPPING]\n"
                                               "0=SHELL OIL 123=Shell\n"
                                               "1=M\xC3\xBCller=M\xC3\xBCller GmbH\n"
                                               "[other]\n"
                                               "language=ignored\n"));
    }

    void unreadableValuesGiveDefaults()
    {
        const QByteArray original = Bytes("[main]\n"
                                          "letters=abc\n"
                                          "trailing=12abc\n"
                                          "huge=99999999999\n"
                                          "empty=\n"
                                          "flag=yes\n"
                                          "notanumber=nan\n"
                                          "infinite=1e999\n"
                                          "date=31/31/2020\n"
                                          "list=abc\n"
                                          "orphan=3\n"
                                          "damaged=2147483647\n"
                                          "[main_list]\n0=x\n"
                                          "[main_damaged]\n1=b\n0=a\n0=dup\n01=no\n"
                                          "\x80\x00\xff=\xfe\n");
        QVERIFY(WriteBytes(Path(), original));
        TStorage storage;
        storage.AssignFile(Path());
        // None of these is a whole number within int: letters, a number with letters after it, a
        // value beyond int, an empty value, a word and a missing key all give the default for
        // integer and boolean reads.
        for (const char* key : {"letters", "trailing", "huge", "empty", "flag", "missing"}) {
            QCOMPARE(storage.ReadInteger(QLatin1String(key), 7), 7);
            QCOMPARE(storage.ReadBoolean(QLatin1String(key), true), true);
        }
        // NaN, infinity and an empty value are rejected by ReadFloat as well as letters.
        for (const char* key : {"letters", "notanumber", "infinite", "empty"})
            QCOMPARE(storage.ReadFloat(QLatin1String(key), 2.5), 2.5);
        // A day and month out of range give the default date.
        QCOMPARE(storage.ReadDate(QStringLiteral("date"), 9.0), 9.0);
        // Unlike the numeric reads, an empty string value is returned as empty rather than as the
        // default.
        QCOMPARE(storage.ReadString(QStringLiteral("empty"), QStringLiteral("default")), QString());

        QStringList list{QStringLiteral("old")};
        // A count that is no number empties the list instead of keeping the caller's old items.
        storage.ReadStringList(QStringLiteral("list"), list);
        QVERIFY(list.isEmpty());
        list = QStringList{QStringLiteral("old")};
        // orphan has a count but no list section, which also gives an empty list.
        storage.ReadStringList(QStringLiteral("orphan"), list);
        QVERIFY(list.isEmpty());
        // damaged claims INT_MAX items, but only indices present in its section count. The first
        // of two 0 keys wins, 01 is not taken as 1, and items come out in index order though 1 is
        // listed first.
        storage.ReadStringList(QStringLiteral("damaged"), list);
        QCOMPARE(list, QStringList({QStringLiteral("a"), QStringLiteral("b")}));

        storage.Reload();
        // Reading never rewrites the file, not even one holding bytes that are no valid text.
        QCOMPARE(ReadBytes(Path()), original);
    }

    void textThatIsNotUtf8()
    {
        QVERIFY(WriteBytes(Path(), "[main]\npayee=Caf\xe9 \x80\n"));
        TStorage storage;
        storage.AssignFile(Path());
        // A value that is not valid UTF-8 is read as ANSI.
        QCOMPARE(storage.ReadString(QStringLiteral("payee"), QString()), QStringLiteral("Caf\u00e9 \u20ac"));
        storage.WriteString(QStringLiteral("other"), QStringLiteral("x"));
        // Any write saves the whole file in UTF-8, the value read as ANSI included.
        QCOMPARE(ReadBytes(Path()), QByteArray("[main]\npayee=Caf\xC3\xA9 \xE2\x82\xAC\nother=x\n"));
    }

    // One stray ANSI byte must not turn a file we wrote in UTF-8 into ANSI: the next save would garble every
    // other non-ASCII rule.
    void mostlyUtf8StaysUtf8()
    {
        QVERIFY(WriteBytes(Path(),
                           "[main]\nnote=Caf\xe9\npayeemapping=2\n[main_payeemapping]\n0=M\xC3\xBCller=M\xC3\xBCller "
                           "GmbH\n1=\xE5\x8C\x97\xE4\xBA\xAC=Beijing\n"));
        TStorage storage;
        storage.AssignFile(Path());
        // The note with its stray byte decodes as ANSI while the valid UTF-8 rules decode as
        // UTF-8, so one bad line does not decide the encoding of the rest.
        QCOMPARE(storage.ReadString(QStringLiteral("note"), QString()), QStringLiteral("Caf\u00e9"));
        QStringList rules;
        storage.ReadStringList(QStringLiteral("payeemapping"), rules);
        QCOMPARE(rules,
                 (QStringList{QStringLiteral("M\u00fcller=M\u00fcller GmbH"), QStringLiteral("\u5317\u4eac=Beijing")}));
        storage.WriteString(QStringLiteral("other"), QStringLiteral("x"));
        // The save writes every line in UTF-8 and adds the new key at the end of the main section,
        // before the list section.
        QCOMPARE(ReadBytes(Path()),
                 QByteArray("[main]\nnote=Caf\xC3\xA9\npayeemapping=2\nother=x\n[main_payeemapping]\n0=M\xC3\xBCller="
                            "M\xC3\xBCller GmbH\n1=\xE5\x8C\x97\xE4\xBA\xAC=Beijing\n"));
    }

    // The files hold the user's rules and paths: only the user may read them or look into the folder made
    // for them.
    void privateFilesAndFolder()
    {
        const QString data = FDir->filePath(QStringLiteral("config"));
        // The configuration folder is redirected into the temporary folder before InitStorages
        // looks it up.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(data));
        QVERIFY(InitStorages(QStringLiteral("Quorble")));
        AppStorage().WriteString(QStringLiteral("loadpath"), QStringLiteral("/home/x/statement.pdf"));
        CompanyStorage().WriteString(QStringLiteral("cin"), QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
        const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                          QFile::WriteOther | QFile::ExeOther;
        // The maker folder made for the files may be entered, read and written by the owner only.
        QCOMPARE(QFile::permissions(data + QStringLiteral("/Varnholt")) & (owner | others), owner);
        // Both settings files may be read and written by the owner only.
        for (const QString& file : {AppStorage().FileName(), CompanyStorage().FileName()})
            QCOMPARE(QFile::permissions(file) & (owner | others), QFile::ReadOwner | QFile::WriteOwner);
        // A file that others could read is made private at the next save.
        QFile::setPermissions(AppStorage().FileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        // Saving restores owner-only permissions on a file others could read.
        AppStorage().WriteString(QStringLiteral("savepath"), QStringLiteral("/home/x/out.qif"));
        QCOMPARE(QFile::permissions(AppStorage().FileName()) & (owner | others), QFile::ReadOwner | QFile::WriteOwner);
    }

    void stringLists()
    {
        TStorage storage;
        storage.AssignFile(Path());
        storage.WriteString(QStringLiteral("before"), QStringLiteral("1"));
        // The list holds an empty item between two others.
        const QStringList items{QStringLiteral("a=b"), QString(), QStringLiteral("\u00c5land, \"x\"")};
        storage.WriteStringList(QStringLiteral("payeemapping"), items);
        // The count written is 3, the empty item included.
        QCOMPARE(storage.ReadInteger(QStringLiteral("payeemapping"), 0), 3);
        QStringList read;
        storage.Reload();
        storage.ReadStringList(QStringLiteral("PayeeMapping"), read);
        // After Reload the empty item does not come back; only the two others are read.
        QCOMPARE(read, QStringList({items[0], items[2]}));

        // A shorter list leaves no items of the longer one behind.
        storage.WriteStringList(QStringLiteral("payeemapping"), {QStringLiteral("only")});
        storage.ReadStringList(QStringLiteral("payeemapping"), read);
        QCOMPARE(read, QStringList{QStringLiteral("only")});
        // A blank line separates the main section from the list section.
        QCOMPARE(ReadBytes(Path()), QByteArray("[main]\nbefore=1\npayeemapping=1\n\n[main_payeemapping]\n0=only\n"));

        // An empty list removes both the count and the whole list section.
        storage.WriteStringList(QStringLiteral("payeemapping"), {});
        QVERIFY(!storage.ValueStored(QStringLiteral("payeemapping")));
        QCOMPARE(ReadBytes(Path()), QByteArray("[main]\nbefore=1\n"));
    }

    void withoutFile()
    {
        TStorage storage;
        // Without a file, writes are dropped and reads give the defaults.
        storage.WriteString(QStringLiteral("key"), QStringLiteral("value"));
        storage.WriteStringList(QStringLiteral("list"), {QStringLiteral("x")});
        QCOMPARE(storage.ReadString(QStringLiteral("key"), QStringLiteral("default")), QStringLiteral("default"));
        QStringList list{QStringLiteral("untouched")};
        // Reading a list without a file leaves the caller's list untouched, unlike a damaged
        // count, which empties it.
        storage.ReadStringList(QStringLiteral("list"), list);
        QCOMPARE(list, QStringList{QStringLiteral("untouched")});
        // StorageFolder stays empty while no file is assigned.
        QVERIFY(storage.StorageFolder().isEmpty());

        // A file is created by the first write only, together with its folder.
        const QString path = FDir->filePath(QStringLiteral("sub/new.ini"));
        storage.AssignFile(path);
        // StorageFolder is the assigned file's folder with a trailing slash, even before that
        // folder exists.
        QCOMPARE(storage.StorageFolder(), FDir->filePath(QStringLiteral("sub/")));
        // Deleting a key and flushing with nothing to save creates neither the file nor its
        // folder.
        storage.DeleteValue(QStringLiteral("key"));
        storage.Flush();
        QVERIFY(!QFileInfo::exists(path));
        storage.WriteBoolean(QStringLiteral("key"), true);
        QCOMPARE(ReadBytes(path), QByteArray("[main]\nkey=1\n"));
    }

    void unreadableFileIsNotReplaced()
    {
        const QByteArray original("[main]\nkey=theirs\n");
        QVERIFY(WriteBytes(Path(), original));
        // The file is made write-only so it cannot be read; a user for whom it still opens skips
        // the test.
        QVERIFY(QFile::setPermissions(Path(), QFileDevice::WriteOwner));
        if (QFile(Path()).open(QIODevice::ReadOnly))
            QSKIP("file permissions do not apply to this user");
        TStorage storage;
        storage.AssignFile(Path());
        // A file that cannot be read gives the defaults.
        QCOMPARE(storage.ReadString(QStringLiteral("key"), QStringLiteral("default")), QStringLiteral("default"));
        // A write must not replace a file that could not be read, since that would lose its
        // contents.
        storage.WriteString(QStringLiteral("key"), QStringLiteral("ours"));
        // Read permission is given back so the test can check the untouched bytes.
        QVERIFY(QFile::setPermissions(Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(ReadBytes(Path()), original);
    }

    // The maker-wide file is shared with other programs: what they wrote after we opened it survives.
    void keepsKeysWrittenMeanwhile()
    {
        TStorage ours;
        ours.AssignFile(Path());
        ours.WriteString(QStringLiteral("cin"), QStringLiteral("ABC"));
        TStorage theirs;
        // theirs opens the same file after ours has written cin.
        theirs.AssignFile(Path());
        theirs.WriteString(QStringLiteral("theirs"), QStringLiteral("1"));
        ours.WriteString(QStringLiteral("ours"), QStringLiteral("2"));
        // Each save merges with the file's current contents: the key theirs wrote stays, and the
        // key ours adds comes after it.
        QCOMPARE(ReadBytes(Path()), QByteArray("[main]\ncin=ABC\ntheirs=1\nours=2\n"));
    }

    // Overrides are what a run reads, whatever the file holds, and never reach the file: a write of an
    // overridden key (the window writes every setting back on closing) leaves the file's value alone.
    void overridesAreReadNotWritten()
    {
        TStorage storage;
        // An override is read even when the storage has no file.
        storage.SetOverride(QStringLiteral("FileTarget"), QStringLiteral("YNAB"));
        QCOMPARE(storage.ReadString(QStringLiteral("filetarget"), QString()), QStringLiteral("YNAB"));

        QVERIFY(WriteBytes(Path(), "[main]\nFileTarget=Reckon\nqifoutputdecimals=3\n[main_FileTarget]\n0=x\n"));
        storage.AssignFile(Path());
        // Keys ignore case here too, so the second override replaces the first.
        storage.SetOverride(QStringLiteral("QIFOUTPUTDECIMALS"), QStringLiteral("5"));
        storage.SetOverride(QStringLiteral("qifoutputdecimals"), QStringLiteral("4"));
        QCOMPARE(storage.ReadString(QStringLiteral("FileTarget"), QString()), QStringLiteral("YNAB"));
        QCOMPARE(storage.ReadInteger(QStringLiteral("qifoutputdecimals"), 2), 4);
        // An overridden key counts as stored.
        QVERIFY(storage.ValueStored(QStringLiteral("FILETARGET")));

        // The write to the overridden key changes neither memory nor file, while the write to
        // other reaches the file.
        storage.WriteString(QStringLiteral("FileTarget"), QStringLiteral("MYOB"));
        storage.WriteString(QStringLiteral("other"), QStringLiteral("1"));
        QCOMPARE(storage.ReadString(QStringLiteral("FileTarget"), QString()), QStringLiteral("YNAB"));
        QCOMPARE(ReadBytes(Path()),
                 QByteArray("[main]\nFileTarget=Reckon\nqifoutputdecimals=3\nother=1\n[main_FileTarget]\n0=x\n"));
        // Deleting, writing a list and writing an integer under overridden keys all leave the file
        // as it was, list section included.
        storage.DeleteValue(QStringLiteral("filetarget"));
        storage.WriteStringList(QStringLiteral("FileTarget"), {QStringLiteral("y")});
        storage.WriteInteger(QStringLiteral("QifOutputDecimals"), 6);
        QCOMPARE(ReadBytes(Path()),
                 QByteArray("[main]\nFileTarget=Reckon\nqifoutputdecimals=3\nother=1\n[main_FileTarget]\n0=x\n"));
    }

    // Without a usable configuration folder the storages keep no file: defaults are read, nothing is written.
    void unusableConfigurationFolder_data()
    {
        QTest::addColumn<bool>("homeOnly");
        QTest::newRow("XDG_CONFIG_HOME below a file") << false;
        QTest::newRow("HOME below a file") << true;
    }
    void unusableConfigurationFolder()
    {
        QFETCH(bool, homeOnly);
        // A plain file where a folder is needed means no folder can be made below it.
        QVERIFY(WriteBytes(FDir->filePath(QStringLiteral("file")), "plain"));
        const QString below = FDir->filePath(QStringLiteral("file/below"));
        // The environment is saved and put back before any check, so a failing QVERIFY, which
        // returns at once, cannot leave it changed for later tests.
        const QByteArray home = qgetenv("HOME");
        const QByteArray config = qgetenv("XDG_CONFIG_HOME");
        if (homeOnly) {
            qunsetenv("XDG_CONFIG_HOME");
            qputenv("HOME", QFile::encodeName(below));
        } else {
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(below));
        }
        QString unusable;
        const bool ok = InitStorages(QStringLiteral("Quorble"), &unusable);
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", config);
        QVERIFY(!ok);
        // unusable reports the maker folder that could not be made: directly under
        // XDG_CONFIG_HOME, or under .config in HOME when that variable is unset.
        QCOMPARE(unusable, below + (homeOnly ? QStringLiteral("/.config/Varnholt") : QStringLiteral("/Varnholt")));
        QVERIFY(AppStorage().FileName().isEmpty());
        QVERIFY(CompanyStorage().FileName().isEmpty());
        // With no file, the write is dropped and the blocking file keeps its bytes.
        AppStorage().WriteString(QStringLiteral("installed"), QStringLiteral("1"));
        QVERIFY(!AppStorage().ValueStored(QStringLiteral("installed")));
        QCOMPARE(ReadBytes(FDir->filePath(QStringLiteral("file"))), QByteArray("plain"));
    }

    void storageFiles_data()
    {
        QTest::addColumn<bool>("productFileDirect");
        QTest::addColumn<bool>("makerFileDirect");
        QTest::newRow("new installation") << false << false;
        QTest::newRow("product file in the data folder") << true << false;
        QTest::newRow("both in the data folder") << true << true;
    }
    void storageFiles()
    {
        QFETCH(bool, productFileDirect);
        QFETCH(bool, makerFileDirect);
        const QString data = FDir->filePath(QStringLiteral("config"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(data));
        // A product file put directly in the configuration folder is found and used where it lies.
        if (productFileDirect)
            QVERIFY(WriteBytes(data + QStringLiteral("/Quorble.ini"), "[main]\nlanguage=Dansk\n"));
        if (makerFileDirect)
            QVERIFY(WriteBytes(data + QStringLiteral("/varnholt.ini"), "[main]\ncin=1234\n"));

        QVERIFY(InitStorages(QStringLiteral("Quorble")));
        const QString maker = data + QStringLiteral("/Varnholt/");
        // Each file is used where it is found directly in the configuration folder, and otherwise
        // sits in the maker subfolder.
        QCOMPARE(AppStorage().FileName(), (productFileDirect ? data + u'/' : maker) + QStringLiteral("Quorble.ini"));
        QCOMPARE(CompanyStorage().FileName(), (makerFileDirect ? data + u'/' : maker) + QStringLiteral("varnholt.ini"));
        // The maker subfolder is created only when at least one of the files has to live there.
        QCOMPARE(QFileInfo(maker).isDir(), !(productFileDirect && makerFileDirect));
        // The files found in place keep their contents, so values written there are read back.
        QCOMPARE(AppStorage().ReadString(QStringLiteral("language"), QString()),
                 productFileDirect ? QStringLiteral("Dansk") : QString());
        QCOMPARE(CompanyStorage().ReadString(QStringLiteral("cin"), QString()),
                 makerFileDirect ? QStringLiteral("1234") : QString());
    }
};

QTEST_GUILESS_MAIN(TestStorage)
#include "TestStorage.moc"
