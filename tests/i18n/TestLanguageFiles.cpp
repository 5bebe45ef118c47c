// Quorble - tests of the built-in language files: each parses, carries every key of the English file and
// keeps its placeholders; the English file carries every key the windows read.
#include "app/HintHelper.h"
#include "i18n/LanguageFile.h"
#include "i18n/LintavoTranslator.h"
#include "i18n/TranslationKeys.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTest>

namespace {

using TSections = QMap<QString, QMap<int, QString>>; // section name (lower case) -> key -> text

// Reads a built-in file from the Qt resources under ":/lng/" into a map of lower-cased section
// name, then key, then text. A file that cannot be opened gives an empty map. Lines that are no
// entry go in under key 0, and a repeated key replaces the earlier text through QMap::insert.
TSections ReadBuiltIn(const QString& code)
{
    QFile file(QStringLiteral(":/lng/") + TLintavoTranslator::GetResourceLanguageFileName(code));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = DecodeLanguageFile(file.readAll());
    TLanguageFileContent content;
    content.Parse(lines);
    TSections sections;
    for (const TLanguageFileContent::TSection& section : content.Sections()) {
        const QString name = section.Name.toLower();
        if (sections.contains(name))
            continue; // the first section of a name is the one used
        QMap<int, QString>& entries = sections[name];
        for (const QString& line : section.Lines) {
            const TLanguageEntry entry = ParseLanguageEntry(line);
            entries.insert(entry.Key, entry.Text);
        }
    }
    return sections;
}

// Returns every "%s" and "%d" in order of appearance, so two texts match only with the same
// placeholders in the same order. "New version %s is available!" gives ["%s"].
QStringList Placeholders(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("%[sd]"));
    QStringList found;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
        found << match.captured();
    return found;
}

} // namespace

class TestLanguageFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void englishHasEveryKey()
    {
        const TSections english = ReadBuiltIn(QStringLiteral("en"));
        const struct
        {
            const char16_t* Section;
            std::span<const int> Keys;
        } windows[] = {{TranslationSection::Main, MainKeys()},
                       {TranslationSection::SelfUpdate, SelfUpdateKeys()},
                       {TranslationSection::SelfTranslate, SelfTranslateKeys()}};
        // Section names are lower-cased to match ReadBuiltIn's keys. Every key a window reads must
        // have a non-empty English text in that window's section.
        for (const auto& window : windows) {
            const QString section = QString::fromUtf16(window.Section).toLower();
            QVERIFY2(english.contains(section), qPrintable(section));
            for (const int key : window.Keys)
                QVERIFY2(!english[section].value(key).isEmpty(), qPrintable(section + u' ' + QString::number(key)));
        }
        QCOMPARE(english[QStringLiteral("tfmselfupdate")].value(31002), QStringLiteral("New version %s is available!"));
        QVERIFY(english.contains(QStringLiteral("credits")));
    }

    // The English the program is built with is the English file's: hints and the texts with keys of our own.
    void englishEqualsBuiltIn()
    {
        THintHelper::ResetTexts();
        ResetMainTexts();
        const QMap<int, QString> english = ReadBuiltIn(QStringLiteral("en")).value(QStringLiteral("tfmmain"));
        // ResetTexts and ResetMainTexts run first, so texts set by earlier translation do not
        // enter the comparison. Each hint id's English text must equal THintHelper's own.
        for (const int id : THintHelper::TextIds())
            QCOMPARE(english.value(id), THintHelper::Text(id));
        int own = 0;
        // Keys without a built-in text are skipped. The rest must lie in 33000–33899 or
        // 35200–35399 and match the English file, and more than 40 must exist, so the loop cannot
        // pass by skipping everything.
        for (const int key : MainKeys()) {
            if (BuiltInMainText(key).isEmpty())
                continue;
            ++own;
            QVERIFY2((key >= 33000 && key <= 33899) || (key >= 35200 && key <= 35399),
                     qPrintable(QString::number(key)));
            QCOMPARE(english.value(key), BuiltInMainText(key));
        }
        QVERIFY(own > 40);
    }

    void builtIn_data()
    {
        QTest::addColumn<QString>("code");
        for (const char* code : {"de", "en", "en-ca", "es", "fr", "it", "pl", "pt-br", "ru", "uk"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }
    void builtIn()
    {
        QFETCH(QString, code);
        const TSections english = ReadBuiltIn(QStringLiteral("en"));
        const TSections language = ReadBuiltIn(code);
        // An empty map means the resource could not be opened or held no section.
        QVERIFY(!language.isEmpty());
        QVERIFY2(!language.contains(QString::fromUtf16(DefaultSectionName)), "entries before the first header");
        for (auto section = english.cbegin(); section != english.cend(); ++section) {
            QVERIFY2(language.contains(section.key()), qPrintable(section.key()));
            const QMap<int, QString>& entries = language[section.key()];
            // Key 0 means a line that parsed without a valid key, such as a key with a letter in
            // it or a line with no "=".
            QVERIFY2(!entries.contains(0), qPrintable(section.key() + QStringLiteral(": a line that is no entry")));
            for (auto entry = section->cbegin(); entry != section->cend(); ++entry) {
                const QString where = section.key() + u' ' + QString::number(entry.key());
                const QString text = entries.value(entry.key());
                QVERIFY2(!text.isEmpty(), qPrintable(where + QStringLiteral(" missing")));
                // Placeholders compare as ordered lists, so "%s … %d" against "%d … %s" fails.
                QVERIFY2(Placeholders(text) == Placeholders(entry.value()),
                         qPrintable(where + QStringLiteral(" placeholders: ") + text));
            }
            // A key the English section lacks also fails, so each section of each language has
            // exactly the English key set.
            for (const int key : entries.keys())
                QVERIFY2(section->contains(key),
                         qPrintable(section.key() + QStringLiteral(" extra key ") + QString::number(key)));
        }
    }
};

QTEST_GUILESS_MAIN(TestLanguageFiles)
#include "TestLanguageFiles.moc"
