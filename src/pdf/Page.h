// Quorble - one page of a PDF statement as positioned text.
#pragma once

#include "pdf/Line.h"
#include "pdf/TextElement.h"

#include <QString>

#include <memory>
#include <vector>

/// A page in layout units: the engine's raw fragments (Chars), the lines built over them and the merged
/// elements (Texts) that the statement logic reads. Owns all of them.
class TPage
{
public:
    /// 1-based page number.
    int Number = 0;
    int Width = 0;
    int Height = 0;
    /// The PDF file's path on page 1, empty on later pages.
    QString Filename;
    std::vector<std::unique_ptr<TTextElement>> Texts;
    std::vector<std::unique_ptr<TTextElement>> Chars;
    /// Lines over Chars; they refer to the fragments without owning them.
    std::vector<std::unique_ptr<TLine>> Lines;

    /// Appends a new element to Texts and returns it.
    TTextElement* AddText(std::unique_ptr<TTextElement> element);
    /// Appends a new element to Chars and returns it.
    TTextElement* AddChar(std::unique_ptr<TTextElement> element);
    /// Index of `t` in Texts, -1 when it is not there.
    [[nodiscard]] int IndexOfText(const TTextElement* t) const;
};

/// The pages of one document, in order.
using TPages = std::vector<std::unique_ptr<TPage>>;
