// Quorble - the real main window in the user's language: the language it starts in, the "Language" menu and
// the translation editor. Runs under a German locale (see CMakeLists.txt).
#include "app/HintHelper.h"
#include "base/MyApp.h"
#include "app/ParsedTransactionView.h"
#include "base/Storage.h"
#include "app/forms/TransactionModel.h"
#include "app/forms/fmMain.h"
#include "i18n/LanguageFile.h"
#include "i18n/LintavoTranslator.h"
#include "i18n/forms/TranslatePrompts.h"
#include "i18n/forms/fmSelfTranslate.h"
#include "recognition/DateHelper.h"

#include "ScriptedDialogs.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelection>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using View = TParsedTransactionView;

namespace {

QString Example(const QString& name)
{
    return QStringLiteral(QUORBLE_EXAMPLES_DIR "/") + name;
}

// The texts of the main window's section of a built-in language.
QSet<QString> MainTexts(const QString& code)
{
    QStringList lines;
    Translator().GetLanguageFile(code, lines);
    TLanguageFileContent content;
    content.Parse(lines);
    QSet<QString> texts;
    for (const TLanguageFileContent::TSection& section : content.Sections())
        if (section.Name.compare(u"TfmMain"_s, Qt::CaseInsensitive) == 0)
            for (const QString& line : section.Lines)
                texts << ParseLanguageEntry(line).Text;
    return texts;
}

// Every text the window shows: captions, titles, tabs, menus, column titles, list items.
QStringList ShownTexts(const QWidget& window)
{
    QStringList texts;
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    for (const QWidget* w : std::as_const(widgets)) {
        if (const auto* label = qobject_cast<const QLabel*>(w))
            texts << label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            texts << button->text().remove(u'&');
        else if (const auto* group = qobject_cast<const QGroupBox*>(w))
            texts << group->title();
        else if (const auto* tabs = qobject_cast<const QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        else if (const auto* menu = qobject_cast<const QMenu*>(w)) {
            texts << menu->title().remove(u'&');
            for (const QAction* action : menu->actions())
                texts << action->text().remove(u'&');
        } else if (const auto* box = qobject_cast<const QComboBox*>(w); box && !box->isEditable())
            for (int i = 0; i < box->count(); ++i)
                texts << box->itemText(i);
        else if (const auto* view = qobject_cast<const QAbstractItemView*>(w); view && view->model())
            for (int c = 0; c < view->model()->columnCount(); ++c)
                texts << view->model()->headerData(c, Qt::Horizontal).toString();
    }
    return texts;
}

} // namespace

class TestfmMainLanguage : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> FConfig;
    std::unique_ptr<TfmMain> FWindow;
    TScriptedDialogs* FDialogs = nullptr;

    TfmMain& NewWindow()
    {
        FWindow.reset();
        ResetStorages();
        ResetMyApp();
        auto dialogs = std::make_unique<TScriptedDialogs>();
        FDialogs = dialogs.get();
        FWindow = std::make_unique<TfmMain>(std::move(dialogs));
        FWindow->show();
        [&] { QVERIFY(QTest::qWaitForWindowExposed(FWindow.get())); }();
        return *FWindow;
    }

    template<typename T>
    T* Find(const char* name) const
    {
        T* child = FWindow->findChild<T*>(QString::fromLatin1(name));
        if (!child)
            qWarning("no control %s", name);
        return child;
    }

    /// Where the settings files are, and with them the user's language files.
    QString SettingsFolder() const { return FConfig->filePath(u"Varnholt"_s); }
    QString Header(int column) const { return FWindow->Model()->headerData(column, Qt::Horizontal).toString(); }
    QString Cell(int row, int column) const { return FWindow->Model()->index(row, column).data().toString(); }

    /// The "Language" menu as it is when the user opens it.
    QMenu* OpenLanguageMenu() const
    {
        auto* menu = Find<QMenu>("mnLanguage");
        QMetaObject::invokeMethod(menu, "aboutToShow");
        return menu;
    }

    void ChooseLanguage(const QString& code) const
    {
        auto* item = OpenLanguageMenu()->findChild<QAction*>(u"mnLanguage_"_s + code);
        QVERIFY2(item, qPrintable(code));
        item->trigger();
    }

private Q_SLOTS:
    void init()
    {
        FConfig = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", FConfig->path().toLocal8Bit());
        QDir().mkpath(SettingsFolder());
        TDateHelper::SetTodayForTests(QDate(2024, 6, 15));
        View::ResetForTests();
    }
    void cleanup()
    {
        FWindow.reset();
        TestSupport::ResetCoreState();
        TDateHelper::SetTodayForTests(QDate());
        View::ResetForTests();
        ResetTranslatePrompts();
    }

    // A German user sees German captions, column titles, hints, dialog titles and messages from the first start.
    void germanUser()
    {
        NewWindow();
        QCOMPARE(Translator().GetLanguage(), u"de"_s);
        QCOMPARE(MyApp().Language, u"de"_s);
        QCOMPARE(Find<QPushButton>("btReadFile")->text(), u"Durchsuchen"_s);
        QCOMPARE(Find<QTabWidget>("pcMain")->tabText(0), u"Buchungen"_s);
        QCOMPARE(Find<QMenu>("mnFile")->title(), u"&Datei"_s);
        QCOMPARE(Find<QLineEdit>("edFileName")->placeholderText(),
                 u"Dateinamen eingeben oder durchsuchen und laden..."_s);
        QCOMPARE(Header(View::ColRow), u"Zeile"_s);
        QCOMPARE(Header(View::ColMemo), u"Notiz"_s);
        QCOMPARE(Header(View::ColTags), u"Tags"_s); // no key: English in every language
        QVERIFY(Find<QLabel>("laHelpHint")->text().startsWith(u"Bewegen Sie die Maus"_s));
        QVERIFY(THintHelper::GetHint(u"cbTarget"_s, QString()).Hint.startsWith(u"Buchhaltungsprogramme"_s));
        // The longer German captions fit into their columns, which scroll only down.
        for (const char* name : {"paLeftContainer", "paOutputBox"}) {
            const auto* column = Find<QScrollArea>(name);
            QVERIFY2(column->widget()->width() <= column->viewport()->width(), name);
        }

        FDialogs->OpenAnswers << QStringList{Example(u"checking.ofx"_s)};
        QTest::mouseClick(Find<QPushButton>("btReadFile"), Qt::LeftButton);
        QCOMPARE(FDialogs->LastOpenTitle, u"Umsatzdateien auswählen"_s);
        QVERIFY(FDialogs->LastOpenFilter.endsWith(u";;Alle Dateien (*)"_s));
        QCOMPARE(Find<QTabWidget>("pcMain")->tabText(0), u"Buchungen (8)"_s);
        FDialogs->SaveAnswers << FConfig->filePath(u"missing/folder/out.qif"_s);
        QTest::mouseClick(Find<QPushButton>("btSave"), Qt::LeftButton);
        QCOMPARE(FDialogs->LastSaveTitle, u"Daten speichern unter..."_s);
        QCOMPARE(FDialogs->Messages.size(), 1);
        QVERIFY(FDialogs->Messages.first().startsWith(u"In diese Datei kann nicht gespeichert werden\n"_s));
    }

    // No text of the window stays English in German, French or Russian: labels, check boxes, lists, the mapping
    // page, the account boxes, menus and column titles; the messages of the window's commands too.
    void noEnglishLeft_data()
    {
        QTest::addColumn<QString>("code");
        for (const char* code : {"de", "fr", "ru"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }
    void noEnglishLeft()
    {
        QFETCH(QString, code);
        QVERIFY(
            TestSupport::WriteBytes(SettingsFolder() + u"/Quorble.ini"_s, "[main]\nlanguage=" + code.toUtf8() + "\n"));
        NewWindow();
        FDialogs->OpenAnswers << QStringList{Example(u"checking.ofx"_s)};
        QTest::mouseClick(Find<QPushButton>("btReadFile"), Qt::LeftButton);
        QVERIFY(FWindow->findChild<QLabel*>(u"AccountMappingLabel"_s));
        QTest::mouseClick(Find<QPushButton>("btSave"), Qt::LeftButton); // cancelled: nothing to say
        FWindow->Model()->SetChecked(QItemSelection(FWindow->Model()->index(0, 0), FWindow->Model()->index(7, 0)),
                                     false);
        QTest::mouseClick(Find<QPushButton>("btSave"), Qt::LeftButton);
        QCOMPARE(FDialogs->Messages.size(), 1);

        // Texts the two files share (names, "OK", "Version %s") are no English left over.
        const QSet<QString> english = MainTexts(u"en"_s) - MainTexts(code);
        QStringList shown = ShownTexts(*FWindow);
        shown << FDialogs->Messages;
        for (const QString& text : std::as_const(shown))
            QVERIFY2(!english.contains(text), qPrintable(code + u": "_s + text));
        for (const char* name : {"laSelected", "laShowDates", "laQIFOutputEncoding", "laQIFDateFormat"})
            QVERIFY2(!Find<QLabel>(name)->text().isEmpty(), name);
    }

    // "language=it" in the settings: Italian whatever the locale.
    void storedLanguage()
    {
        QVERIFY(TestSupport::WriteBytes(SettingsFolder() + u"/Quorble.ini"_s, "[main]\nlanguage=it\n"));
        NewWindow();
        QCOMPARE(Find<QPushButton>("btReadFile")->text(), u"Sfoglia"_s);
        QCOMPARE(Header(View::ColRow), u"N. riga"_s);
    }

    // A language chosen from the menu switches the whole window at once and is remembered; the grid keeps its
    // rows, order and checks under the new column titles.
    void chooseFromMenu()
    {
        NewWindow();
        FDialogs->OpenAnswers << QStringList{Example(u"checking.ofx"_s)};
        QTest::mouseClick(Find<QPushButton>("btReadFile"), Qt::LeftButton);
        TTransactionModel* model = FWindow->Model();
        model->sort(View::ColAmount, Qt::DescendingOrder);
        model->setData(model->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
        const QString firstPayee = Cell(0, View::ColName);

        QMenu* menu = OpenLanguageMenu();
        // English and English (Canada) are two items; the current language is checked.
        auto* english = menu->findChild<QAction*>(u"mnLanguage_en"_s);
        auto* canadian = menu->findChild<QAction*>(u"mnLanguage_en-ca"_s);
        QVERIFY(english && canadian);
        QVERIFY(english->text() != canadian->text());
        QVERIFY(menu->findChild<QAction*>(u"mnLanguage_de"_s)->isChecked());
        QVERIFY(!Find<QAction>("Submitselectedtranslation1")->isEnabled());

        ChooseLanguage(u"it"_s);
        QCOMPARE(Find<QPushButton>("btReadFile")->text(), u"Sfoglia"_s);
        QCOMPARE(Find<QTabWidget>("pcMain")->tabText(0), u"Movimenti (8)"_s);
        QCOMPARE(menu->title(), u"&Lingua"_s);
        QCOMPARE(Find<QAction>("mnAddEditTranslation")->text(), u"Aggiungi/modifica traduzione..."_s);
        QVERIFY(Find<QLabel>("laHelpHint")->text().startsWith(u"Passa il mouse"_s));
        QCOMPARE(Header(View::ColRow), u"N. riga"_s);
        QCOMPARE(model->rowCount(), 8);
        QCOMPARE(Cell(0, View::ColName), firstPayee);
        QCOMPARE(model->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        // Qt's own buttons follow.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Annulla"_s);

        QCOMPARE(AppStorage().ReadString(u"language"_s, QString()), u"it"_s);
        QCOMPARE(MyApp().Language, u"it"_s);
        NewWindow();
        QCOMPARE(Find<QPushButton>("btReadFile")->text(), u"Sfoglia"_s);
    }

    // A user file that lacks the key of "Browse" leaves the caption the German file gave it; what the file has
    // shows, and as a file it can be submitted.
    void userFileWithoutKey()
    {
        NewWindow();
        QVERIFY(
            TestSupport::WriteBytes(SettingsFolder() + u"/fr.lng"_s, "[TfmMain]\n10015=Mes opérations\n10017=Ligne\n"));
        ChooseLanguage(u"fr"_s);
        QCOMPARE(Find<QPushButton>("btReadFile")->text(), u"Durchsuchen"_s);
        QCOMPARE(Find<QTabWidget>("pcMain")->tabText(0), u"Mes opérations"_s);
        QCOMPARE(Header(View::ColRow), u"Ligne"_s);
        QCOMPARE(Header(View::ColDate), u"Datum"_s);
        OpenLanguageMenu();
        QVERIFY(Find<QAction>("Submitselectedtranslation1")->isEnabled());
    }

    // "Add/Edit translation...": a new language saved in the editor goes into the settings folder and the window
    // shows it at once; the choice is not stored.
    void addTranslation()
    {
        NewWindow();
        // Nothing blocks: no message, no save dialog, and "No" to sending the file.
        TTranslatePrompts& prompts = TranslatePrompts();
        QStringList asked;
        prompts.Inform = [&asked](QWidget*, const QString& text) { asked << text; };
        prompts.AskSaveFileName = [](QWidget*, const QString&, const QString&) { return QString(); };
        prompts.AskYesNo = [&asked](QWidget*, const QString& text) {
            asked << text;
            return false;
        };
        bool driven = false;
        QTimer::singleShot(0, this, [&driven] {
            auto* dialog = qobject_cast<TfmSelfTranslate*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), u"Selbst übersetzen! (Vielen Dank im Voraus!)"_s);
            auto* target = dialog->findChild<QComboBox*>(u"cbLanguageLocale"_s);
            auto* base = dialog->findChild<QComboBox*>(u"cbExistingLanguageLocale"_s);
            target->setCurrentIndex(target->findData(u"fr-ca"_s));
            base->setCurrentIndex(base->findData(u"fr"_s));
            driven = true;
            QTest::mouseClick(dialog->findChild<QPushButton*>(u"btSave"_s), Qt::LeftButton);
        });
        Find<QAction>("mnAddEditTranslation")->trigger();
        QVERIFY(driven);
        QCOMPARE(asked.size(), 1); // whether to send the file
        QVERIFY(TestSupport::ReadBytes(SettingsFolder() + u"/fr-ca.lng"_s).contains("\r\n10003=Parcourir\r\n"));
        QCOMPARE(Translator().GetLanguage(), u"fr-ca"_s);
        QCOMPARE(Find<QPushButton>("btReadFile")->text(), u"Parcourir"_s);
        QVERIFY(!AppStorage().ValueStored(u"language"_s));
    }
};

QTEST_MAIN(TestfmMainLanguage)
#include "TestfmMainLanguage.moc"
