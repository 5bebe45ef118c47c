// Quorble - the questions and messages of the translation windows, replaceable so tests never block.
#pragma once

#include <QString>

#include <functional>

class QWidget;

/// What the translation windows ask and tell the user. By default real dialogs; tests put answers in.
struct TTranslatePrompts
{
    /// An information box captioned with the product name.
    std::function<void(QWidget* parent, const QString& text)> Inform;
    /// A question with Yes and No; true for Yes.
    std::function<bool(QWidget* parent, const QString& text)> AskYesNo;
    /// A save dialog that asks before overwriting; the chosen file, or empty when cancelled.
    std::function<QString(QWidget* parent, const QString& title, const QString& proposed)> AskSaveFileName;
};

/// The prompts in use.
TTranslatePrompts& TranslatePrompts();
/// Back to the real dialogs (tests).
void ResetTranslatePrompts();
