// Quorble - tests of the conversion settings: their defaults, bounds and choices as read and written.
#include "app/ConvertSettings.h"
#include "base/Storage.h"

#include "TestSupport.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Qt Test cases for the conversion setting table and for reading and writing TStorage files. The
// settings file sits in a temporary directory kept for the life of the test object.
class TestConvertSettings : public QObject
{
    Q_OBJECT

    QTemporaryDir FDir;

    // Every test uses the same file name inside FDir.
    [[nodiscard]] QString Path() const { return FDir.filePath(u"Quorble.ini"_s); }

private Q_SLOTS:
    // Runs before each test function and deletes the file, so no key written by one case is read
    // by the next.
    void init() { QFile::remove(Path()); }

    // What a conversion takes from the file: a value in bounds or among the choices as it stands, anything
    // else the default.
    void storedValue_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored"); // null: the file holds no such key
        QTest::addColumn<QString>("expected");
        // Adds one row: key, the value to store (or null for none), and what StoredSettingValue
        // must return.
        const auto row = [](const char* name, const QString& key, const QString& stored, const QString& expected) {
            QTest::newRow(name) << key << stored << expected;
        };
        row("decimals missing", u"qifoutputdecimals"_s, QString(), u"2"_s);
        row("decimals lowest", u"qifoutputdecimals"_s, u"0"_s, u"0"_s);
        row("decimals highest", u"qifoutputdecimals"_s, u"6"_s, u"6"_s);
        // Values outside the bounds, such as 7 or -1, or not numbers at all, fall back to the
        // default: 2 for decimals and 6 for share decimals.
        row("decimals above", u"qifoutputdecimals"_s, u"7"_s, u"2"_s);
        row("decimals below", u"qifoutputdecimals"_s, u"-1"_s, u"2"_s);
        row("decimals in words", u"qifoutputdecimals"_s, u"two"_s, u"2"_s);
        row("share decimals missing", u"qifoutputsharedecimals"_s, QString(), u"6"_s);
        row("share decimals highest", u"qifoutputsharedecimals"_s, u"10"_s, u"10"_s);
        row("share decimals above", u"qifoutputsharedecimals"_s, u"11"_s, u"6"_s);
        row("encoding missing", u"qifoutputencoding"_s, QString(), u"Western"_s);
        row("encoding", u"qifoutputencoding"_s, u"Hebrew"_s, u"Hebrew"_s);
        // The encoding and the input date order read from the file must match a choice exactly,
        // case included. Otherwise the default is used, unlike --set, which normalizes them.
        row("encoding in other case", u"qifoutputencoding"_s, u"hebrew"_s, u"Western"_s);
        row("encoding unknown", u"qifoutputencoding"_s, u"UTF-8"_s, u"Western"_s);
        row("input dates missing", u"inputdateformat"_s, QString(), u"M/D/Y"_s);
        row("input dates", u"inputdateformat"_s, u"Y/M/D"_s, u"Y/M/D"_s);
        row("input dates unknown", u"inputdateformat"_s, u"d/m/y"_s, u"M/D/Y"_s);
        row("target", u"FileTarget"_s, u"YNAB"_s, u"YNAB"_s);
        // A stored target no longer in the table falls back to the first choice of the FileTarget
        // key.
        row("target gone", u"FileTarget"_s, u"No Such Program"_s,
            ConversionSettingKey(u"FileTarget"_s).Choices.first());
        row("engine missing", u"pdflib"_s, QString(), u"MuPDF"_s);
        row("engine", u"pdflib"_s, u"Poppler"_s, u"Poppler"_s);
        // The engine is trimmed and matched in any case. The older names PDFium and Foxit are read
        // as Poppler and MuPDF, and any other name as MuPDF.
        row("engine in other case", u"pdflib"_s, u" poppler "_s, u"Poppler"_s);
        row("engine of earlier versions", u"pdflib"_s, u"PDFium"_s, u"Poppler"_s);
        row("other engine of earlier versions", u"pdflib"_s, u"Foxit"_s, u"MuPDF"_s);
        row("engine unknown", u"pdflib"_s, u"Ghost"_s, u"MuPDF"_s);
        row("date pattern missing", u"DateFormat"_s, QString(), u"MM/DD'YYYY"_s);
        // A blank date pattern falls back to the default pattern.
        row("date pattern blank", u"DateFormat"_s, u"  "_s, u"MM/DD'YYYY"_s);
        row("date pattern", u"DateFormat"_s, u"YYYY-MM-DD"_s, u"YYYY-MM-DD"_s);
        row("cleared missing", u"MarkAllCleared"_s, QString(), u"1"_s);
        row("cleared off", u"MarkAllCleared"_s, u"0"_s, u"0"_s);
        // MarkAllCleared reads any number other than 0 as 1.
        row("cleared any other number", u"MarkAllCleared"_s, u"5"_s, u"1"_s);
        row("comma missing", u"qifoutputdecimalseparator"_s, QString(), u"0"_s);
        row("fill name missing", u"payeememoduplicate"_s, QString(), u"1"_s);
        row("switch missing", u"switchpayeedescription"_s, QString(), u"0"_s);
    }
    void storedValue()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        TStorage storage;
        storage.AssignFile(Path());
        // The key is written only when the row gives a value, so null rows test the missing-key
        // default.
        if (!stored.isNull())
            storage.WriteString(key, stored);
        QCOMPARE(StoredSettingValue(storage, ConversionSettingKey(key)), expected);
    }

    // A default is a value its setting takes, and the options start with the defaults of the table.
    void defaultsAgree()
    {
        for (const TSettingKey& key : ConversionSettingKeys()) {
            QString storedKey;
            QString storedValue;
            QString error;
            // Every default must pass CheckSettingValue unchanged and equal what Get reads from
            // default-constructed options.
            QVERIFY2(CheckSettingValue(key.Name, key.Default, storedKey, storedValue, error), qPrintable(error));
            QCOMPARE(storedValue, key.Default);
            QCOMPARE(key.Get(TConvertOptions(), TRowFillOptions()), key.Default);
        }
        TStorage none;
        TConversion conversion;
        conversion.Options.AmountDecimals = 5;
        conversion.RowOptions.DuplicatePayeeMemo = false;
        // The storage has no file assigned, so every key is missing. Reading must still reset the
        // changed decimals and DuplicatePayeeMemo to their defaults, so every option is set, not
        // only those found.
        ReadConvertSettings(none, conversion);
        for (const TSettingKey& key : ConversionSettingKeys())
            QCOMPARE(key.Get(conversion.Options, conversion.RowOptions), key.Default);
    }

    // What is written reads back the same, and each setting is written once.
    void writeAndReadBack()
    {
        // Every option gets a non-default value, so a key that was not written or not read back
        // would show up as a mismatch.
        TConvertOptions options;
        options.Target = 5;
        options.DateFormat = u"DD.MM.YYYY"_s;
        options.MarkAllCleared = false;
        options.Encoding = u"Japanese"_s;
        options.AmountDecimals = 0;
        options.ShareDecimals = 10;
        options.CommaDecimalSeparator = true;
        options.InputDateFormat = u"D/M/Y"_s;
        options.PdfLibrary = 1;
        TRowFillOptions rowOptions;
        rowOptions.SwitchPayeeMemo = true;
        rowOptions.DuplicatePayeeMemo = false;
        {
            // The writing storage lives only in this block, so it is gone before the file's bytes
            // are read.
            TStorage storage;
            storage.AssignFile(Path());
            WriteConvertSettings(storage, options, rowOptions);
        }
        const QString written = QString::fromUtf8(TestSupport::ReadBytes(Path()));
        for (const TSettingKey& key : ConversionSettingKeys())
            QCOMPARE(written.count(u'\n' + key.Name + u'='), 1);
        // PdfLibrary 1 is written by name as Poppler, and 0 decimals is written as "0" rather than
        // left out.
        QVERIFY2(written.contains(u"\npdflib=Poppler\n"_s), qPrintable(written));
        QVERIFY2(written.contains(u"\nqifoutputdecimals=0\n"_s), qPrintable(written));

        TStorage storage;
        storage.AssignFile(Path());
        TConversion conversion;
        ReadConvertSettings(storage, conversion);
        // A fresh storage reads the file back, and every key's Get must match the options that
        // were written.
        for (const TSettingKey& key : ConversionSettingKeys())
            QCOMPARE(key.Get(conversion.Options, conversion.RowOptions), key.Get(options, rowOptions));
    }
};

// Supplies a main without a GUI application that runs every private slot as a test.
QTEST_GUILESS_MAIN(TestConvertSettings)
#include "TestConvertSettings.moc"
