// Quorble - the questions and messages of the translation windows, replaceable so tests never block.
#include "i18n/forms/TranslatePrompts.h"

#include "base/MyApp.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

// Each lambda opens a modal Qt dialog captioned with the application's name, so each call blocks
// until the user answers.
TTranslatePrompts RealPrompts()
{
    TTranslatePrompts prompts;
    prompts.Inform = [](QWidget* parent, const QString& text) { QMessageBox::information(parent, MyApp().Name, text); };
    prompts.AskYesNo = [](QWidget* parent, const QString& text) {
        return QMessageBox::question(parent, MyApp().Name, text, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    };
    // The filter offers the proposed file's extension plus all files. For a proposed name.txt it
    // is "(*.txt);;(*)". A name without an extension gets no filter.
    prompts.AskSaveFileName = [](QWidget* parent, const QString& title, const QString& proposed) {
        const QString suffix = QFileInfo(proposed).suffix();
        const QString filter =
            suffix.isEmpty() ? QString() : QStringLiteral("(*.%1)").arg(suffix) + QStringLiteral(";;(*)");
        // QFileDialog asks before overwriting by default.
        return QFileDialog::getSaveFileName(parent, title, proposed, filter);
    };
    return prompts;
}

TTranslatePrompts& Instance()
{
    // Built once, on first use. Tests overwrite its members in place.
    static TTranslatePrompts prompts = RealPrompts();
    return prompts;
}

} // namespace

TTranslatePrompts& TranslatePrompts()
{
    return Instance();
}

void ResetTranslatePrompts()
{
    // The whole struct is assigned, so every prompt a test replaced goes back to its real dialog.
    Instance() = RealPrompts();
}
