// Quorble - tests of the "Language" menu's items and of the translation editor's language lists.
#include "base/Storage.h"
#include "i18n/LanguageMenu.h"

#include "TranslatorFixture.h"

#include <QTest>

#include <algorithm>

namespace {

// Codes in the order of the items.
QStringList Codes(const std::vector<TLanguageItem>& items)
{
    QStringList codes;
    for (const TLanguageItem& item : items)
        codes << item.Language;
    return codes;
}

// Returns a pointer into items, or nullptr when no item has the code.
const TLanguageItem* Find(const std::vector<TLanguageItem>& items, const QString& code)
{
    const auto found = std::find_if(items.cbegin(), items.cend(),
                                    [&code](const TLanguageItem& item) { return item.Language == code; });
    return found == items.cend() ? nullptr : &*found;
}

// The comparison ignores case, and equal neighbours pass, because std::is_sorted only rejects a
// caption that sorts before the one ahead of it.
bool SortedByCaption(const std::vector<TLanguageItem>& items)
{
    return std::is_sorted(items.cbegin(), items.cend(), [](const TLanguageItem& a, const TLanguageItem& b) {
        return a.Caption.compare(b.Caption, Qt::CaseInsensitive) < 0;
    });
}

} // namespace

class TestLanguageMenu : public QObject
{
    Q_OBJECT
private:
    // Made in init and dropped in cleanup, so each test function gets its own TLanguageFolders.
    std::unique_ptr<TLanguageFolders> FFolders;
    TLanguageFolders& Folders() { return *FFolders; }

private Q_SLOTS:
    void init() { FFolders = std::make_unique<TLanguageFolders>(); }
    void cleanup() { FFolders.reset(); }

    // Each available language once, sorted by caption; English and English (Canada) are two items.
    void menuItems()
    {
        // With an en_CA locale the language is en-ca, so that is the one item checked below.
        TLintavoTranslator& translator = Folders().Start(QLocale(QStringLiteral("en_CA")));
        const TLanguageMenuData data = BuildLanguageMenu(translator);
        QStringList codes = Codes(data.Items);
        QVERIFY(SortedByCaption(data.Items));
        // Sorting the codes first makes the comparison independent of caption order. Each of the
        // ten built-in codes must appear exactly once.
        codes.sort();
        QCOMPARE(codes,
                 (QStringList{QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("en-ca"), QStringLiteral("es"),
                              QStringLiteral("fr"), QStringLiteral("it"), QStringLiteral("pl"), QStringLiteral("pt-br"),
                              QStringLiteral("ru"), QStringLiteral("uk")}));
        // A caption joins an English name and a native name with " - " and adds a region in " ( …
        // )". That is how en and en-ca get different captions.
        QCOMPARE(Find(data.Items, QStringLiteral("en"))->Caption, QStringLiteral("English - English"));
        QCOMPARE(Find(data.Items, QStringLiteral("en-ca"))->Caption,
                 QStringLiteral("English - Canadian English ( Canada )"));
        QCOMPARE(Find(data.Items, QStringLiteral("de"))->Caption, QStringLiteral("German - Deutsch"));
        QCOMPARE(Find(data.Items, QStringLiteral("pt-br"))->Caption,
                 QStringLiteral("Portuguese - português ( Brasil )"));
        const auto checked = std::count_if(data.Items.cbegin(), data.Items.cend(),
                                           [](const TLanguageItem& item) { return item.Checked; });
        QCOMPARE(checked, 1);
        QVERIFY(Find(data.Items, QStringLiteral("en-ca"))->Checked);
        QVERIFY(!data.SubmitEnabled); // a built-in language cannot be submitted
    }

    // A user file adds its language; a file for the current language enables "Submit selected translation".
    void userFiles()
    {
        // The settings-folder file adds fr-ca, giving 11 items. The program-folder file for de
        // adds no item, since de is built in, but later lets de be submitted.
        TLanguageFolders::Write(Folders().Settings(), QStringLiteral("fr-ca"), QStringLiteral("[TfmMain]\n10003=x\n"));
        TLanguageFolders::Write(Folders().Program(), QStringLiteral("de"), QStringLiteral("[TfmMain]\n10003=y\n"));
        TLintavoTranslator& translator = Folders().Start();
        // The code is kept in lower case: "FR-CA" is read back as "fr-ca".
        translator.SetLanguage(QStringLiteral("FR-CA"));
        TLanguageMenuData data = BuildLanguageMenu(translator);
        QCOMPARE(data.Items.size(), size_t(11));
        QCOMPARE(translator.GetLanguage(), QStringLiteral("fr-ca"));
        QVERIFY(Find(data.Items, QStringLiteral("fr-ca"))->Checked);
        QVERIFY(data.SubmitEnabled);
        translator.SetLanguage(QStringLiteral("de"));
        QVERIFY(BuildLanguageMenu(translator).SubmitEnabled);
        translator.SetLanguage(QStringLiteral("it"));
        // it has only its built-in file, so Submit stays off.
        QVERIFY(!BuildLanguageMenu(translator).SubmitEnabled);
        // "default" matches no item, so nothing is checked.
        translator.SetLanguage(QStringLiteral("default"));
        data = BuildLanguageMenu(translator);
        QVERIFY(std::none_of(data.Items.cbegin(), data.Items.cend(), [](const TLanguageItem& i) { return i.Checked; }));
    }

    void chooseStoresTheLanguage()
    {
        TStorage storage;
        storage.AssignFile(Folders().Settings() + QStringLiteral("/Quorble.ini"));
        TLintavoTranslator& translator = Folders().Start(QLocale(QStringLiteral("de_DE")));
        TTestWindow window(QStringLiteral("TfmMain"));
        translator.Translate(window);
        // Choosing the current language, even written "DE", returns false and stores nothing. A
        // different language returns true, retranslates the window translated before (its key
        // 10003 changes) and stores the code.
        QVERIFY(!ChooseLanguage(translator, QStringLiteral("DE"), storage));
        QVERIFY(!storage.ValueStored(QStringLiteral("language")));
        QVERIFY(ChooseLanguage(translator, QStringLiteral("pl"), storage));
        QCOMPARE(window.Texts[10003], QStringLiteral("Przeglądaj"));
        QCOMPARE(storage.ReadString(QStringLiteral("language"), QString()), QStringLiteral("pl"));
    }

    // The editor's lists: the languages that have a translation, and every language to create.
    void editorLists()
    {
        TLintavoTranslator& translator = Folders().Start(QLocale(QStringLiteral("fr_CA")));
        translator.SetLanguage(QStringLiteral("it"));
        const std::vector<TLanguageItem> existing = ExistingLanguageItems(translator);
        // The ten built-in languages have translations. In this list the checked item is the
        // current language it, not the locale's.
        QCOMPARE(existing.size(), size_t(10));
        QVERIFY(SortedByCaption(existing));
        QVERIFY(Find(existing, QStringLiteral("it"))->Checked);

        // This list holds over 300 languages and checks the user's locale fr-ca, not the current
        // it. No two captions may be equal, so every item in the editor's list can be told apart.
        const std::vector<TLanguageItem> all = NewLanguageItems(translator);
        QVERIFY(all.size() > 300);
        QVERIFY(SortedByCaption(all));
        QVERIFY(Find(all, QStringLiteral("fr-ca"))->Checked); // the user's own language
        QVERIFY(Find(all, QStringLiteral("ja")));
        QVERIFY(Find(all, QStringLiteral("en-ca")));
        QStringList captions;
        for (const TLanguageItem& item : all)
            captions << item.Caption;
        QCOMPARE(captions.removeDuplicates(), 0);
    }
};

QTEST_GUILESS_MAIN(TestLanguageMenu)
#include "TestLanguageMenu.moc"
