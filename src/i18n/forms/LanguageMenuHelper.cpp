// Quorble - fills the main window's "Language" menu and runs its translation commands.
#include "i18n/forms/LanguageMenuHelper.h"

#include "base/MyApp.h"
#include "base/Storage.h"
#include "i18n/LanguageMenu.h"
#include "i18n/LintavoTranslator.h"
#include "i18n/forms/fmSelfTranslate.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {

// Marks the items the helper made, so the fixed items stay.
const char* const LanguageCodeProperty = "quorbleLanguageCode";

} // namespace

// Parenting the helper to the menu means the menu destroys it, so the raw menu pointer the helper
// keeps is valid for the helper's whole life.
TLanguageMenuHelper::TLanguageMenuHelper(QMenu* menu, QAction* submitAction, TStorage& storage, QWidget* window)
    : QObject(menu), FMenu(menu), FSubmit(submitAction), FStorage(storage), FWindow(window)
{
    // Rebuilding on every aboutToShow keeps the items in step with the translator's languages and
    // current choice, so nothing else has to refresh the menu after a language file is added.
    connect(FMenu, &QMenu::aboutToShow, this, &TLanguageMenuHelper::Rebuild);
}

void TLanguageMenuHelper::Rebuild()
{
    // Only actions tagged with the language-code property are deleted, so the fixed items stay.
    // actions() returns a copy of the list, so deleting inside the loop does not disturb the
    // iteration.
    for (QAction* action : FMenu->actions())
        if (action->property(LanguageCodeProperty).isValid())
            delete action;
    // The previous group is found by its object name among direct children only. Deleting it stops
    // empty groups from piling up each time the menu opens.
    if (auto* group = FMenu->findChild<QActionGroup*>(QStringLiteral("languageGroup"), Qt::FindDirectChildrenOnly))
        delete group;

    const TLanguageMenuData data = BuildLanguageMenu(Translator());
    // The group makes the checkable items exclusive, so checking one language unchecks the others.
    auto* group = new QActionGroup(FMenu);
    group->setObjectName(QStringLiteral("languageGroup"));
    for (const TLanguageItem& item : data.Items) {
        auto* action = new QAction(item.Caption, group);
        action->setObjectName(QStringLiteral("mnLanguage_") + item.Language);
        action->setProperty(LanguageCodeProperty, item.Language);
        action->setCheckable(true);
        action->setChecked(item.Checked);
        const QString code = item.Language;
        // The code is captured by value because the item it comes from is destroyed with data when
        // Rebuild returns.
        connect(action, &QAction::triggered, this, [this, code] { Choose(code); });
        FMenu->addAction(action);
    }
    // The submit item may be null. In that case only the language items are rebuilt.
    if (FSubmit)
        FSubmit->setEnabled(data.SubmitEnabled);
}

void TLanguageMenuHelper::Choose(const QString& code)
{
    // When ChooseLanguage returns false, nothing changes and no signal is emitted.
    if (!ChooseLanguage(Translator(), code, FStorage))
        return;
    // The app records the language the translator actually reports after the switch, not the
    // requested code.
    MyApp().Language = Translator().GetLanguage();
    Q_EMIT LanguageChanged(MyApp().Language);
}

void TLanguageMenuHelper::AddEditTranslation()
{
    TLintavoTranslator& translator = Translator();
    // A cancelled dialog returns the current language, so this path still sets and announces that
    // language. Only an empty code, from a dialog with no list selection, stops here. The new
    // language is not written to storage.
    const QString code = TfmSelfTranslate::ShowSelfTranslate(FWindow, translator.GetLanguage(), MyApp().Name,
                                                             MyApp().Version, MyApp().HomeURL);
    if (code.isEmpty())
        return;
    translator.SetLanguage(code);
    MyApp().Language = translator.GetLanguage();
    Q_EMIT LanguageChanged(MyApp().Language);
}

bool TLanguageMenuHelper::SubmitSelectedTranslation()
{
    const TLintavoTranslator& translator = Translator();
    // Returns true only when the server answered. SendLanguageFile has already told the user about
    // a failure.
    return TfmSelfTranslate::SendLanguageFile(FWindow, translator.GetLanguage(), translator.GetFileName(), MyApp().Name,
                                              MyApp().HomeURL, MyApp().Version);
}
