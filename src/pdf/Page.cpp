// Quorble - one page of a PDF statement as positioned text.
#include "pdf/Page.h"

TTextElement* TPage::AddText(std::unique_ptr<TTextElement> element)
{
    Texts.push_back(std::move(element));
    return Texts.back().get();
}

TTextElement* TPage::AddChar(std::unique_ptr<TTextElement> element)
{
    Chars.push_back(std::move(element));
    return Chars.back().get();
}

int TPage::IndexOfText(const TTextElement* t) const
{
    for (size_t i = 0; i < Texts.size(); ++i)
        if (Texts[i].get() == t)
            return static_cast<int>(i);
    return -1;
}
