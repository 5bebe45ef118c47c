// Quorble - one page of a PDF statement as positioned text.
#include "pdf/Page.h"

#include <algorithm>

// Shifts elements one at a time between FFront and FBack until FFront holds `index` of them, so
// the cost is the distance moved; an index past the end is clamped. Example: with ten elements and
// the cursor at 7, MoveCursor(3) moves four.
void TTextElementList::MoveCursor(size_t index)
{
    index = std::min(index, size());
    while (FFront.size() > index) {
        FBack.push_back(std::move(FFront.back()));
        FFront.pop_back();
    }
    while (FFront.size() < index) {
        FFront.push_back(std::move(FBack.back()));
        FBack.pop_back();
    }
}

void TTextElementList::push_back(value_type element)
{
    // Appending first brings the cursor to the end, so it costs the distance from the last change.
    MoveCursor(size());
    FFront.push_back(std::move(element));
}

void TTextElementList::pop_back()
{
    if (empty())
        return;
    MoveCursor(size());
    FFront.pop_back();
}

void TTextElementList::reserve(size_t count)
{
    // Only FFront is reserved, since appends and Contiguous gather everything there.
    FFront.reserve(count);
}

void TTextElementList::clear()
{
    FFront.clear();
    FBack.clear();
}

void TTextElementList::insert(size_t index, value_type element)
{
    // With the cursor at `index`, the new element ends FFront and so lands at that position.
    MoveCursor(index);
    FFront.push_back(std::move(element));
}

TTextElementList::value_type TTextElementList::take(size_t index)
{
    if (index >= size())
        return nullptr;
    // The cursor goes just past the element, making it FFront's last so it can be popped.
    MoveCursor(index + 1);
    value_type element = std::move(FFront.back());
    FFront.pop_back();
    return element;
}

std::vector<TTextElementList::value_type>& TTextElementList::Contiguous()
{
    // Moves everything into FFront and leaves FBack empty, so the returned vector holds all
    // elements in order. A later insert or take may move some elements back.
    MoveCursor(size());
    return FFront;
}

TTextElement* TPage::AddText(std::unique_ptr<TTextElement> element)
{
    Texts.push_back(std::move(element));
    return Texts.back().get();
}

TTextElement* TPage::InsertText(int index, std::unique_ptr<TTextElement> element)
{
    TTextElement* raw = element.get();
    Texts.insert(static_cast<size_t>(std::clamp<qint64>(index, 0, qint64(Texts.size()))), std::move(element));
    return raw;
}

TTextElement* TPage::RemoveText(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= Texts.size())
        return nullptr;
    // Kept in Discarded rather than destroyed, so rows and headers that point at it stay valid.
    Discarded.push_back(Texts.take(static_cast<size_t>(index)));
    return Discarded.back().get();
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

void SortTextElements(TTextElementList& list, TTextElementComparer comparer)
{
    SortTextElements(list.Contiguous(), comparer);
}
