// Quorble - the help texts that explain the window's controls.
#pragma once

#include <QList>
#include <QString>

/// The answer of a hint look-up: the text and, when the text has a page of its own, its address.
struct THintPackage
{
    QString Hint;
    QString ButtonURL;
};

/// Finds the help text of a control by keywords in the control's name. The texts can be replaced by
/// language id (a loaded language) for the rest of the run.
class THintHelper
{
public:
    /// The text of the first keyword of the table that occurs in `name` (case, blanks and punctuation
    /// ignored); an empty Hint for an empty name or one without a keyword. `product` does not change the
    /// answer.
    [[nodiscard]] static THintPackage GetHint(const QString& name, const QString& product);
    /// The help panel's text when the control under the mouse has none.
    [[nodiscard]] static QString DefaultText();
    /// The language ids of the translatable texts (the table's and the default text's).
    [[nodiscard]] static QList<int> TextIds();
    /// The current text of language id `id`; empty for an unknown id.
    [[nodiscard]] static QString Text(int id);
    /// Replaces the text of language id `id`; false (and nothing changes) for an unknown id or an empty text.
    static bool SetText(int id, const QString& text);
    /// Back to the built-in texts (tests).
    static void ResetTexts();
};
