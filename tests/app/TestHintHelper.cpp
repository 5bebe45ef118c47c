// Quorble - tests of the help texts found by a control's name.
#include "app/HintHelper.h"

#include <QTest>

namespace {

// The exact target hint the test expects. Rows whose keyword is Target compare against it, so any
// change to that wording in the hint table must be copied here.
const QString TargetText = QStringLiteral(
    "Accounting software has different expectations for the same format. Choose correct application before "
    "converting.");
// One text serves both the output and the input date-format controls. languageReplacesTextsById
// also expects ResetTexts to bring it back after a translation.
const QString DateFormatText =
    QStringLiteral("Quicken expects date format as MM/DD'YYYY, regardless of your system settings, and other "
                   "software may expect your system date format.");
// The engine hint in its untranslated form. It must stay unchanged while other ids are translated,
// and change only when its own id is set.
const QString PdfText =
    QStringLiteral("Try a different library if your PDF file is not parsed correctly by the selected library.");

} // namespace

class TestHintHelper : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // SetText changes state that lives beyond a single call. Resetting after each test keeps a
    // translation from leaking into later rows and test functions.
    void cleanup() { THintHelper::ResetTexts(); }

    // Each row pairs a control name with the keyword whose own lookup must give the same hint. An
    // empty keyword means the name must give no hint at all.
    void hintByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("keyword");
        QTest::newRow("target list") << "cbTarget"
                                     << "Target";
        QTest::newRow("target group") << "paTarget"
                                      << "Target";
        QTest::newRow("cleared") << "ckMarkAllCleared"
                                 << "Cleared";
        QTest::newRow("encoding") << "QIFOutputEncoding"
                                  << "Encoding";
        QTest::newRow("output dates") << "edQIFDateFormat"
                                      << "DateFormat";
        QTest::newRow("input dates") << "cbInputDateFormat"
                                     << "DateFormat";
        QTest::newRow("open after save") << "ckOpenAfterSave"
                                         << "OpenAfter";
        QTest::newRow("duplicate") << "DuplicatePayeeMemo"
                                   << "Duplicate";
        QTest::newRow("duplicate group") << "paDuplicatePayeeMemo"
                                         << "Duplicate";
        // The keyword is written in upper case but must find the same text, so keyword lookup is
        // expected to ignore case.
        QTest::newRow("pdf engine, other case") << "PDFLibrary"
                                                << "PDFLIBRARY";
        // The dash and the dot are expected to be skipped, so "date-format.box" still contains the
        // DateFormat keyword.
        QTest::newRow("punctuation ignored") << "date-format.box"
                                             << "DateFormat";
        // The first keyword of the table decides, not the first in the name.
        QTest::newRow("two keywords") << "TargetDateFormat"
                                      << "DateFormat";
        // These names contain no keyword. "SwitchPayeeMemo" shares "PayeeMemo" with the duplicate
        // rows but must still give nothing, because it lacks "Duplicate".
        QTest::newRow("grid") << "lvImport" << QString();
        QTest::newRow("year box") << "edYear" << QString();
        QTest::newRow("switch payee and memo") << "SwitchPayeeMemo" << QString();
        QTest::newRow("account name field") << "cbAccountName0" << QString();
        // A null name is expected to give an empty hint rather than fail.
        QTest::newRow("no name") << QString() << QString();
    }
    void hintByName()
    {
        QFETCH(QString, name);
        QFETCH(QString, keyword);
        // Whatever the name, the package is expected to carry no button URL, so only the hint text
        // varies between rows.
        const THintPackage package = THintHelper::GetHint(name, QStringLiteral("Quorble"));
        QVERIFY(package.ButtonURL.isEmpty());
        if (keyword.isEmpty()) {
            QVERIFY(package.Hint.isEmpty());
            return;
        }
        // The bare keyword, looked up with an empty second argument, is the reference. This ties
        // each control to its keyword's entry, and only the Target and DateFormat rows also pin
        // the exact wording.
        QCOMPARE(package.Hint, THintHelper::GetHint(keyword, QString()).Hint);
        // This check keeps the comparison above from passing when both lookups return an empty
        // text.
        QVERIFY(!package.Hint.isEmpty());
        if (keyword == QLatin1String("Target"))
            QCOMPARE(package.Hint, TargetText);
        if (keyword == QLatin1String("DateFormat"))
            QCOMPARE(package.Hint, DateFormatText);
    }

    // The checks below show that id 10449 carries the date-format hint, shared by both date
    // controls, and id 10461 carries the default text. Translating by id changes every control
    // that uses that id.
    void languageReplacesTextsById()
    {
        QVERIFY(THintHelper::TextIds().contains(10449));
        QVERIFY(THintHelper::TextIds().contains(10461));
        // SetText returns true when it accepts the new text.
        QVERIFY(THintHelper::SetText(10449, QStringLiteral("Datumsformat")));
        QVERIFY(THintHelper::SetText(10461, QStringLiteral("Standard")));
        QCOMPARE(THintHelper::GetHint(QStringLiteral("edQIFDateFormat"), QString()).Hint,
                 QStringLiteral("Datumsformat"));
        QCOMPARE(THintHelper::GetHint(QStringLiteral("cbInputDateFormat"), QString()).Hint,
                 QStringLiteral("Datumsformat"));
        QCOMPARE(THintHelper::DefaultText(), QStringLiteral("Standard"));
        // The engine text has a key of its own, so it is translated too.
        QCOMPARE(THintHelper::GetHint(QStringLiteral("PDFLibrary"), QString()).Hint, PdfText);
        QVERIFY(THintHelper::SetText(33052, QStringLiteral("Andere Bibliothek")));
        QCOMPARE(THintHelper::GetHint(QStringLiteral("PDFLibrary"), QString()).Hint,
                 QStringLiteral("Andere Bibliothek"));
        // SetText returns false for 12345 and for an empty text at 10460. The unchanged target
        // hint afterwards shows that these refused calls did not disturb other texts.
        QVERIFY(!THintHelper::SetText(12345, QStringLiteral("x")));
        QVERIFY(!THintHelper::SetText(10460, QString()));
        QCOMPARE(THintHelper::GetHint(QStringLiteral("cbTarget"), QString()).Hint, TargetText);

        // ResetTexts is expected to restore the English text for every id, the default text
        // included.
        THintHelper::ResetTexts();
        QCOMPARE(THintHelper::GetHint(QStringLiteral("edQIFDateFormat"), QString()).Hint, DateFormatText);
        QVERIFY(THintHelper::DefaultText().startsWith(QStringLiteral("Hover your mouse over things")));
    }
};

QTEST_GUILESS_MAIN(TestHintHelper)
#include "TestHintHelper.moc"
