// Quorble - what a translatable window offers the translator.
#pragma once

#include <QString>

/// A window whose texts come from the language files. The translator calls Translate once per entry of the
/// window's section, in file order, then PostTranslate once. Destroying the window forgets it in the
/// translator, so a language change never reaches a window that is gone.
class ITranslatable
{
public:
    ITranslatable() = default;
    ITranslatable(const ITranslatable&) = delete;
    ITranslatable& operator=(const ITranslatable&) = delete;
    virtual ~ITranslatable();

    /// Puts the text of one entry where it belongs; unknown keys (and key 0) are ignored.
    virtual void Translate(int key, const QString& text) = 0;
    /// The window's section name, e.g. "TfmMain".
    [[nodiscard]] virtual QString GetTranslateSectionName() const = 0;
    /// Called once after all entries of a pass.
    virtual void PostTranslate() = 0;
};
