// Quorble - elements that sit side by side on a PDF page.
#pragma once

#include <QString>

#include <vector>

class TTextElement;

/// A line of elements with its union box in layout units. Refers to its elements without owning them.
class TLine
{
public:
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
    int Middle = 0;
    /// Height of the element added last.
    int LastLineHeight = 0;
    /// Kept for the layout code that reads it; never maintained.
    int AverageElementHeight = 0;
    int LineNumber = 0;
    std::vector<TTextElement*> Texts;
    /// First date element added.
    TTextElement* DateText = nullptr;
    /// First number element added that is not a whole number.
    TTextElement* AmountText = nullptr;

    /// Bottom - Top, at least 1.
    [[nodiscard]] int GetHeight() const;
    /// Appends `t`, widens the box and moves Middle to the new element's half height above Bottom.
    void AddText(TTextElement* t);
    /// Forgets the elements and the box; DateText and AmountText are kept.
    void Clear();
    /// True when one of the comma-separated items of `s` (taken literally, case ignored) occurs in the text of
    /// an element with index 0 ... `checkuntil` (-1: every element).
    [[nodiscard]] bool HasText(const QString& s, int checkuntil = -1) const;
};
