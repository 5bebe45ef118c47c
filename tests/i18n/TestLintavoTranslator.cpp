// Quorble - tests of the translator: where language files are found, the start-up language, the stored
// choice, translation passes over registered windows, and Qt's own texts following the language.
#include "base/Storage.h"
#include "i18n/LintavoTranslator.h"
#include "i18n/TranslationKeys.h"

#include "TranslatorFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QTest>

// The test class for the translator; each slot below checks one part of it and builds its own
// translator and windows through the TLanguageFolders fixture.
class TestLintavoTranslator : public QObject
{
    Q_OBJECT
private:
    // Held through a unique_ptr so that init can build a fresh fixture for every test and cleanup
    // can destroy it. Folders() dereferences it without a check, so it may only be called between
    // init and cleanup.
    std::unique_ptr<TLanguageFolders> FFolders;
    TLanguageFolders& Folders() { return *FFolders; }

private Q_SLOTS:
    // QtTest calls init before each test function and cleanup after it, so language files one test
    // writes into the fixture's folders never reach the next test's translator.
    void init() { FFolders = std::make_unique<TLanguageFolders>(); }
    void cleanup() { FFolders.reset(); }

    // A user file in the settings folder wins over the one beside the program, which wins over the installed
    // one, which wins over the built-in file.
    void fileLookupOrder()
    {
        // Every file below holds the same section and key, so the text the window ends up with
        // shows which folder's file was used.
        const QString main = QStringLiteral("[TfmMain]\n10003=");
        TLanguageFolders::Write(Folders().Settings(), QStringLiteral("fr"), main + QStringLiteral("from settings"));
        TLanguageFolders::Write(Folders().Program(), QStringLiteral("fr"), main + QStringLiteral("from program"));
        TLanguageFolders::Write(Folders().Share(), QStringLiteral("fr"), main + QStringLiteral("from share"));
        TLintavoTranslator& translator = Folders().Start();
        // Three folders are searched: settings, program and share. New files are written to the
        // settings folder, reported with a trailing slash.
        QCOMPARE(translator.PathList().size(), 3);
        QCOMPARE(translator.GetPathToWrite(), Folders().Settings() + u'/');
        translator.SetLanguage(QStringLiteral("fr"));
        TTestWindow window(QStringLiteral("TfmMain"));

        // Each step expects the text of the highest-ranked file still on disk, then deletes that
        // file so the next step falls through to the next folder. Trace: with all three files the
        // window shows "from settings"; once that file is gone it shows "from program", then "from
        // share", and with no file left the built-in French text "Parcourir".
        const struct
        {
            QString Folder;
            QString Expected;
        } steps[] = {{Folders().Settings(), QStringLiteral("from settings")},
                     {Folders().Program(), QStringLiteral("from program")},
                     {Folders().Share(), QStringLiteral("from share")},
                     {QString(), QStringLiteral("Parcourir")}};
        for (const auto& step : steps) {
            // Translate is called again on every step, so the file is looked up anew each time
            // rather than kept from the first pass.
            translator.Translate(window);
            QCOMPARE(window.Texts[10003], step.Expected);
            // The step with an empty folder is the built-in one. There is no file to check or
            // delete, so the loop stops here.
            if (step.Folder.isEmpty()) {
                QCOMPARE(translator.GetTranslationType(QStringLiteral("fr")),
                         TTranlationLanguageFileType::tlftResource);
                // Without any file, the name is the candidate in the last folder.
                QCOMPARE(translator.GetFileName(QStringLiteral("fr")), Folders().Share() + QStringLiteral("/fr.lng"));
                break;
            }
            // With no argument, GetFileName reports the file that serves the current language.
            QCOMPARE(translator.GetFileName(), step.Folder + QStringLiteral("/fr.lng"));
            QCOMPARE(translator.GetTranslationType(QStringLiteral("fr")), TTranlationLanguageFileType::tlftFile);
            QVERIFY(QFile::remove(step.Folder + QStringLiteral("/fr.lng")));
        }
        // With an explicit folder, the name is just folder, code and ".lng" joined, whether or not
        // such a file exists.
        QCOMPARE(translator.GetFileName(QStringLiteral("de"), QStringLiteral("/x")), QStringLiteral("/x/de.lng"));
        // "xx" has neither a file in any folder nor a built-in resource.
        QCOMPARE(translator.GetTranslationType(QStringLiteral("xx")), TTranlationLanguageFileType::tlftNotAvailable);

        // A folder is listed once.
        AddTranslatorFolder(Folders().Program() + u'/');
        // The program folder is passed again with a trailing slash and is still not listed a
        // second time, so the comparison ignores that slash.
        QCOMPARE(translator.PathList().size(), 3);
    }

    void builtInLanguages()
    {
        // A resource name is the code in upper case with '-' turned into '_', and its file name
        // adds the "LNG_" prefix, e.g. "en-ca" -> "EN_CA" -> "LNG_EN_CA".
        QCOMPARE(TLintavoTranslator::GetResourceLanguageName(QStringLiteral("en-ca")), QStringLiteral("EN_CA"));
        QCOMPARE(TLintavoTranslator::GetResourceLanguageFileName(QStringLiteral("en-ca")), QStringLiteral("LNG_EN_CA"));
        // These ten codes are the built-in languages. The same count of ten language items appears
        // in the menu test of the other file.
        for (const char* code : {"de", "en", "en-ca", "es", "fr", "it", "pl", "pt-br", "ru", "uk"})
            QVERIFY2(TLintavoTranslator::IsResourceLanguageFileAvailable(QString::fromLatin1(code)), code);
        // Refused are the empty code, "default", unknown codes, a regional code with no built-in
        // file, and a path-like string, so no other resource name can be reached.
        for (const char* code : {"", "default", "xx", "en-us", "../lng/LNG_DE"})
            QVERIFY2(!TLintavoTranslator::IsResourceLanguageFileAvailable(QString::fromLatin1(code)), code);

        TLintavoTranslator& translator = Folders().Start();
        // The list is filled beforehand to show that a failed lookup leaves the caller's output
        // untouched.
        QStringList lines{QStringLiteral("unchanged")};
        QVERIFY(!translator.GetLanguageFile(QStringLiteral("xx"), lines));
        QCOMPARE(lines, QStringList{QStringLiteral("unchanged")});
        // With no user file, German comes from the built-in resource.
        QVERIFY(translator.GetLanguageFile(QStringLiteral("de"), lines));
        QVERIFY(lines.contains(QStringLiteral("10003=Durchsuchen")));
        // A user file for the same code in the settings folder then takes over from the built-in
        // one. Its CR LF lines arrive without '\r' and without a trailing empty line.
        TLanguageFolders::Write(Folders().Settings(), QStringLiteral("de"),
                                QStringLiteral("[TfmMain]\r\n10003=Mine\r\n"));
        QVERIFY(translator.GetLanguageFile(QStringLiteral("de"), lines));
        QCOMPARE(lines, (QStringList{QStringLiteral("[TfmMain]"), QStringLiteral("10003=Mine")}));
    }

    // Each row gives a system locale, an optional user file written beside the program, and the
    // language the translator must start with. The rows show that a built-in language-country
    // match is taken first (en_CA -> en-ca), then the language alone (de_AT -> de), and that a
    // user file for the full code beats that fallback. With nothing matching, the result is
    // "default".
    void startLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("userFile"); // a language file beside the program
        QTest::addColumn<QString>("expected");
        QTest::newRow("Canada, English") << "en_CA"
                                         << ""
                                         << "en-ca";
        QTest::newRow("United States") << "en_US"
                                       << ""
                                       << "en";
        QTest::newRow("United Kingdom") << "en_GB"
                                        << ""
                                        << "en";
        QTest::newRow("Germany") << "de_DE"
                                 << ""
                                 << "de";
        QTest::newRow("Austria") << "de_AT"
                                 << ""
                                 << "de";
        QTest::newRow("Austria with its own file") << "de_AT"
                                                   << "de-at"
                                                   << "de-at";
        QTest::newRow("Canada, French") << "fr_CA"
                                        << ""
                                        << "fr";
        QTest::newRow("Brazil") << "pt_BR"
                                << ""
                                << "pt-br";
        // The one Portuguese file is Brazilian; its menu item says so.
        QTest::newRow("Portugal") << "pt_PT"
                                  << ""
                                  << "pt-br";
        QTest::newRow("Ukraine") << "uk_UA"
                                 << ""
                                 << "uk";
        QTest::newRow("Japan") << "ja_JP"
                               << ""
                               << "default";
        QTest::newRow("Japan with a user file") << "ja_JP"
                                                << "ja"
                                                << "ja";
        QTest::newRow("C locale") << "C"
                                  << ""
                                  << "default";
    }
    // Starts the translator with the row's locale and checks the chosen language, and that the
    // locale it was started with is reported back unchanged.
    void startLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, userFile);
        QFETCH(QString, expected);
        // The user file must exist before Start, because the start-up language is chosen when the
        // translator is created.
        if (!userFile.isEmpty())
            TLanguageFolders::Write(Folders().Program(), userFile, QStringLiteral("[TfmMain]\n10003=x\n"));
        const TLintavoTranslator& translator = Folders().Start(QLocale(locale), false);
        QCOMPARE(translator.GetLanguage(), expected);
        QCOMPARE(translator.GetInstallerLocale(), QLocale(locale));
    }

    void defaultLanguageAndCountry()
    {
        // The default language keeps the country part, in lower case with a hyphen, and the
        // default country is that part alone.
        const TLintavoTranslator& translator = Folders().Start(QLocale(QStringLiteral("de_AT")));
        QCOMPARE(translator.GetDefaultLanguage(), QStringLiteral("de-at"));
        QCOMPARE(translator.GetDefaultCountry(), QStringLiteral("at"));
    }

    // The stored choice wins over whatever the locale would give.
    void storedLanguage_data()
    {
        // The rows cover a built-in language, a built-in language-country pair, and a locale whose
        // language has no built-in file.
        QTest::addColumn<QString>("locale");
        QTest::newRow("German user") << "de_DE";
        QTest::newRow("Canadian user") << "en_CA";
        QTest::newRow("user without a built-in language") << "ja_JP";
    }
    void storedLanguage()
    {
        QFETCH(QString, locale);
        // The storage points at an ini file in the settings folder, where ApplyLanguageSetting
        // reads the "language" key.
        TStorage storage;
        storage.AssignFile(Folders().Settings() + QStringLiteral("/Quorble.ini"));
        TLintavoTranslator& translator = Folders().Start(QLocale(locale));
        const QString startLanguage = translator.GetLanguage();
        TTestWindow window(QStringLiteral("TfmMain"));
        // Translating once registers the window, so the language switch below updates it without
        // another Translate call.
        translator.Translate(window);

        ApplyLanguageSetting(storage);
        QCOMPARE(translator.GetLanguage(), startLanguage); // nothing stored: nothing changes

        storage.WriteString(QStringLiteral("language"), QStringLiteral("it"));
        ApplyLanguageSetting(storage);
        QCOMPARE(translator.GetLanguage(), QStringLiteral("it"));
        // "Sfoglia" is the built-in Italian text for key 10003, so the switch both changed the
        // language and ran a pass over the registered window.
        QCOMPARE(window.Texts[10003], QStringLiteral("Sfoglia"));
    }

    // The setting is a file name's part: only a language code is taken, so "../" cannot read (and "Submit"
    // then send) a ".lng" file from anywhere.
    void storedLanguageMustBeACode_data()
    {
        // Each row is a stored value that must be refused: a relative path, an absolute path,
        // separators of both kinds, a part of ten letters, and a single letter.
        QTest::addColumn<QString>("stored");
        QTest::newRow("up the tree") << "../../../tmp/evil";
        QTest::newRow("absolute") << "/tmp/evil";
        QTest::newRow("separator") << "de/x";
        QTest::newRow("backslash") << "..\\evil";
        QTest::newRow("too long a part") << "de-abcdefghij";
        QTest::newRow("one letter") << "d";
    }
    void storedLanguageMustBeACode()
    {
        QFETCH(QString, stored);
        // A language file with a marker text is placed in a folder beside the settings folder,
        // outside every searched folder. The test then checks that the marker never reaches the
        // window.
        const QString outside = Folders().Settings() + QStringLiteral("/../evil");
        QDir().mkpath(outside);
        TLanguageFolders::Write(outside, QStringLiteral("x"), QStringLiteral("[TfmMain]\n10003=Evil\n"));
        TStorage storage;
        storage.AssignFile(Folders().Settings() + QStringLiteral("/Quorble.ini"));
        TLintavoTranslator& translator = Folders().Start(QLocale(QStringLiteral("de_DE")));
        const QString startLanguage = translator.GetLanguage();
        TTestWindow window(QStringLiteral("TfmMain"));
        translator.Translate(window);
        storage.WriteString(QStringLiteral("language"), stored);
        ApplyLanguageSetting(storage);
        // A refused value changes nothing: the language stays, GetFileName gives an empty name,
        // and no translation counts as available.
        QCOMPARE(translator.GetLanguage(), startLanguage);
        QVERIFY(window.Texts[10003] != QStringLiteral("Evil"));
        QVERIFY(translator.GetFileName(stored).isEmpty());
        QVERIFY(!translator.IsTranslationAvailable(stored));
        QVERIFY(!TLintavoTranslator::IsLanguageCode(stored));
        // Codes of every form the menus make are taken.
        for (const QString& code : {QStringLiteral("de"), QStringLiteral("DE-at"), QStringLiteral("zh-hans-cn"),
                                    QStringLiteral("default"), QStringLiteral("fil")})
            QVERIFY2(TLintavoTranslator::IsLanguageCode(code), qPrintable(code));
    }

    // A pass sets only what the file holds: a text missing from the new language stays as the old one left it.
    void missingKeyKeepsPreviousText()
    {
        // The "xx" file holds only key 10015, so it cannot overwrite 10003.
        TLanguageFolders::Write(Folders().Settings(), QStringLiteral("xx"),
                                QStringLiteral("[TfmMain]\n10015=Umsätze (xx)\n"));
        TLintavoTranslator& translator = Folders().Start();
        translator.SetLanguage(QStringLiteral("de"));
        TTestWindow window(QStringLiteral("TfmMain"));
        translator.Translate(window);
        // "Durchsuchen" is the built-in German text for 10003, set before switching to "xx".
        QCOMPARE(window.Texts[10003], QStringLiteral("Durchsuchen"));

        // SetLanguage alone retranslates the already registered window; no Translate call is
        // needed.
        translator.SetLanguage(QStringLiteral("xx"));
        QCOMPARE(window.Texts[10003], QStringLiteral("Durchsuchen"));
        QCOMPARE(window.Texts[10015], QStringLiteral("Umsätze (xx)"));

        // "default" translates nothing: the window keeps what it shows.
        translator.SetLanguage(QStringLiteral("default"));
        QCOMPARE(window.Texts[10003], QStringLiteral("Durchsuchen"));
    }

    void entryForms_data()
    {
        // Each row gives a file's content and the text key 10003 must show afterwards. "Browse" is
        // the window's own untranslated text, left in place when no entry applies.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("browse");
        // Together the rows show the parsing rules. Spaces around '=' are trimmed, the UTF-8
        // byte-order mark and CR LF are handled, and section names match in any case. A
        // non-numeric key and the numeric key in the out-of-range row are ignored. Within a
        // section the later line wins, among sections of the same name the first wins, and another
        // window's section is not used.
        QTest::newRow("no spaces") << "[TfmMain]\n10003=Alpha\n"
                                   << "Alpha";
        QTest::newRow("spaces around =") << "[TfmMain]\n  10003   =   Alpha  \n"
                                         << "Alpha";
        QTest::newRow("CR LF and BOM") << "\xEF\xBB\xBF[TfmMain]\r\n10003 = Alpha\r\n"
                                       << "Alpha";
        QTest::newRow("section name in other case") << "[TFMMAIN]\n10003=Alpha\n"
                                                    << "Alpha";
        QTest::newRow("word key changes nothing") << "[TfmMain]\nBrowse=Alpha\n"
                                                  << "Browse";
        QTest::newRow("key out of range") << "[TfmMain]\n75539=Alpha\n"
                                          << "Browse";
        QTest::newRow("later line wins") << "[TfmMain]\n10003=Alpha\n10003=Beta\n"
                                         << "Beta";
        QTest::newRow("first section of a name wins") << "[TfmMain]\n10003=Alpha\n[TfmMain]\n10003=Beta\n"
                                                      << "Alpha";
        QTest::newRow("other window's section") << "[TfmSelfUpdate]\n10003=Alpha\n"
                                                << "Browse";
    }
    // Each row writes its own "xx" file and translates a fresh window, so no row sees another
    // row's text.
    void entryForms()
    {
        QFETCH(QString, file);
        QFETCH(QString, browse);
        TLanguageFolders::Write(Folders().Settings(), QStringLiteral("xx"), file);
        TLintavoTranslator& translator = Folders().Start();
        translator.SetLanguage(QStringLiteral("xx"));
        TTestWindow window(QStringLiteral("TfmMain"));
        translator.Translate(window);
        QCOMPARE(window.Texts[10003], browse);
    }

    // Entries before the first header serve every window whose own section is missing.
    void defaultSection()
    {
        // The file starts with two entries before any header, then has a section for TfmSelfUpdate
        // only.
        TLanguageFolders::Write(Folders().Settings(), QStringLiteral("xx"),
                                QStringLiteral("10003=Alpha\n31005=Beta\n[TfmSelfUpdate]\n31001=Gamma\n"));
        TLintavoTranslator& translator = Folders().Start();
        translator.SetLanguage(QStringLiteral("xx"));
        TTestWindow main(QStringLiteral("TfmMain"));
        TTestWindow update(QStringLiteral("TfmSelfUpdate"));
        TTestWindow editor(QStringLiteral("TfmSelfTranslate"));
        // TfmMain and TfmSelfTranslate have no section of their own and take the header-less
        // entries. TfmSelfUpdate has a section and uses only that one.
        for (TTestWindow* window : {&main, &update, &editor})
            translator.Translate(*window);
        QCOMPARE(main.Texts[10003], QStringLiteral("Alpha"));
        QCOMPARE(editor.Texts[31005], QStringLiteral("Beta"));
        QCOMPARE(update.Texts[31001], QStringLiteral("Gamma"));
        QCOMPARE(update.Texts[31005], QStringLiteral("Later")); // its own section has no 31005
    }

    // SetLanguage translates every registered window in registration order, each entry then PostTranslate;
    // a destroyed window is forgotten, also when a pass destroys it.
    void passesOverRegisteredWindows()
    {
        // Each of the sections A, B and C names one window. The log shows "window:key" for every
        // entry set and "window:post" for each PostTranslate call.
        TLanguageFolders::Write(Folders().Settings(), QStringLiteral("xx"),
                                QStringLiteral("[A]\n1=a\n2=b\n[B]\n3=c\n[C]\n4=d\n"));
        TLintavoTranslator& translator = Folders().Start();
        QStringList log;
        TTestWindow a(QStringLiteral("A"), &log);
        auto b = std::make_unique<TTestWindow>(QStringLiteral("B"), &log);
        auto c = std::make_unique<TTestWindow>(QStringLiteral("C"), &log);
        // The registration order is C, A, B, which differs from creation order, to show that
        // passes follow registration.
        translator.Translate(*c);
        translator.Translate(a);
        translator.Translate(*b);
        // A second Translate call on the same window runs the pass again (PostCount 2) but does
        // not add a second registration.
        translator.Translate(a); // registered once
        QCOMPARE(a.PostCount, 2);
        log.clear();

        translator.SetLanguage(QStringLiteral("xx"));
        QCOMPARE(log, (QStringList{QStringLiteral("C:4"), QStringLiteral("C:post"), QStringLiteral("A:1"),
                                   QStringLiteral("A:2"), QStringLiteral("A:post"), QStringLiteral("B:3"),
                                   QStringLiteral("B:post")}));

        // The pointer is kept only to ask the translator about it after the object is gone; it is
        // never dereferenced.
        const ITranslatable* gone = c.get();
        c.reset();
        QVERIFY(!translator.IsRegistered(gone));
        // During the next pass, A's PostTranslate destroys B. The log shows that the pass stops
        // visiting B and completes without touching it, while A stays registered. C is already
        // gone and is skipped too.
        a.OnPostTranslate = [&b] { b.reset(); };
        log.clear();
        translator.SetLanguage(QStringLiteral("xx"));
        QCOMPARE(log, (QStringList{QStringLiteral("A:1"), QStringLiteral("A:2"), QStringLiteral("A:post")}));
        QVERIFY(translator.IsRegistered(&a));
    }

    // The file is read again for every pass, so an edit on disk shows at the next one.
    void fileReadOnEveryPass()
    {
        // The same path is written twice with different text, to show that nothing read earlier is
        // kept.
        TLanguageFolders::Write(Folders().Settings(), QStringLiteral("xx"), QStringLiteral("[TfmMain]\n10003=one\n"));
        TLintavoTranslator& translator = Folders().Start();
        translator.SetLanguage(QStringLiteral("xx"));
        TTestWindow window(QStringLiteral("TfmMain"));
        translator.Translate(window);
        QCOMPARE(window.Texts[10003], QStringLiteral("one"));
        TLanguageFolders::Write(Folders().Settings(), QStringLiteral("xx"), QStringLiteral("[TfmMain]\n10003=two\n"));
        translator.Translate(window);
        QCOMPARE(window.Texts[10003], QStringLiteral("two"));
        // TranslatedText reads one key of one section from the current file and returns the given
        // fallback when the key is missing, as 10015 is here.
        QCOMPARE(translator.TranslatedText(QStringLiteral("TfmMain"), 10003, QStringLiteral("x")),
                 QStringLiteral("two"));
        QCOMPARE(translator.TranslatedText(QStringLiteral("TfmMain"), 10015, QStringLiteral("x")), QStringLiteral("x"));
    }

    void localeInfo_data()
    {
        // Each row gives a locale, whether to keep its country, and the expected code and menu
        // caption. The caption is built as "English name - native name", with " ( native country
        // )" added when the country is kept.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("withCountry");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("caption");
        QTest::newRow("German with country") << "de_AT" << true << "de-at"
                                             << "German - Österreichisches Deutsch ( Österreich )";
        QTest::newRow("German") << "de_AT" << false << "de"
                                << "German - Deutsch";
        QTest::newRow("English of Canada") << "en_CA" << true << "en-ca"
                                           << "English - Canadian English ( Canada )";
        // Without country the language's own name, not that of the locale's country variant.
        QTest::newRow("English") << "en_US" << false << "en"
                                 << "English - English";
        QTest::newRow("Spanish") << "es_ES" << false << "es"
                                 << "Spanish - español";
        QTest::newRow("Ukrainian") << "uk_UA" << true << "uk-ua"
                                   << "Ukrainian - українська ( Україна )";
        // The C locale yields neither a code nor a caption.
        QTest::newRow("C") << "C" << true << ""
                           << "";
    }
    void localeInfo()
    {
        QFETCH(QString, locale);
        QFETCH(bool, withCountry);
        QFETCH(QString, code);
        QFETCH(QString, caption);
        // GetMyLocaleInfo and GetLanguageForLocale must agree on the code for the same input.
        const TMyLocaleInfo info = TLintavoTranslator::GetMyLocaleInfo(QLocale(locale), withCountry);
        QCOMPARE(info.CountryLanguage, code);
        QCOMPARE(info.Caption, caption);
        QCOMPARE(TLintavoTranslator::GetLanguageForLocale(QLocale(locale), withCountry), code);
    }

    // Qt's own texts (the buttons of message boxes) follow the chosen language where Qt has a translation.
    void qtStandardTexts()
    {
        // Asks Qt's translation system each time it is called for the standard Yes text, so every
        // call sees the translators installed by the latest SetLanguage.
        const auto yes = [] { return QCoreApplication::translate("QPlatformTheme", "&Yes"); };
        TLintavoTranslator& translator = Folders().Start();
        translator.SetLanguage(QStringLiteral("de"));
        QCOMPARE(yes(), QStringLiteral("&Ja"));
        translator.SetLanguage(QStringLiteral("fr"));
        QCOMPARE(yes(), QStringLiteral("&Oui"));
        translator.SetLanguage(QStringLiteral("en-ca"));
        // Canadian English has no Qt translation of its own, so Qt's untranslated English text
        // shows.
        QCOMPARE(yes(), QStringLiteral("&Yes"));
        translator.SetLanguage(QStringLiteral("pt-br"));
        QCOMPARE(yes(), QStringLiteral("&Sim"));
        // "pt" stored by an earlier version takes the Brazilian file.
        translator.SetLanguage(QStringLiteral("pt"));
        // Stored "pt" is mapped to "pt-br", and that mapped code becomes the current language.
        QCOMPARE(translator.GetLanguage(), QStringLiteral("pt-br"));
        translator.SetLanguage(QStringLiteral("default"));
        QCOMPARE(yes(), QStringLiteral("&Yes"));
    }
};

// Runs the tests with a QCoreApplication, since nothing here needs widgets.
QTEST_GUILESS_MAIN(TestLintavoTranslator)
#include "TestLintavoTranslator.moc"
