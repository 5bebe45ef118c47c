// Quorble - fills the main window's "Language" menu and runs its translation commands.
#pragma once

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QWidget;
class TStorage;

/// Keeps the "Language" menu's generated items up to date: each time the menu opens, its language items
/// (after the fixed items) are made anew from the available languages and the state of "Submit selected
/// translation" is set. A chosen language becomes current and is stored under "language".
class TLanguageMenuHelper : public QObject
{
    Q_OBJECT
public:
    /// `submitAction` is the menu's fixed "Submit selected translation" item; `window` is the parent of the
    /// dialogs. The helper is owned by the menu.
    TLanguageMenuHelper(QMenu* menu, QAction* submitAction, TStorage& storage, QWidget* window);

    /// Removes the generated items and appends the current ones, sorted by caption.
    void Rebuild();
    /// "Add/Edit translation...": the translation editor; the language it returns becomes current (not stored).
    void AddEditTranslation();
    /// "Submit selected translation": sends the current language's file.
    bool SubmitSelectedTranslation();

Q_SIGNALS:
    /// The translator switched to a language from the menu or from the editor.
    void LanguageChanged(const QString& code);

private:
    void Choose(const QString& code);

    QMenu* FMenu;       // owner
    QAction* FSubmit;   // the menu's item
    TStorage& FStorage; // not owned
    QWidget* FWindow;   // not owned
};
