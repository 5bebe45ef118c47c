// Quorble - one page of a PDF statement as positioned text.
#pragma once

#include "pdf/Line.h"
#include "pdf/TextElement.h"

#include <QString>

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

/// The merged elements of a page in reading order; owns them. The statement walk splits, joins and removes
/// elements near the place it reads, so the list keeps a cursor there: inserting or removing costs the distance
/// from the last change, not the length of the page. Reading by index costs the same as in a vector.
class TTextElementList
{
public:
    using value_type = std::unique_ptr<TTextElement>;

    template<bool Const>
    class TIterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::unique_ptr<TTextElement>;
        using difference_type = std::ptrdiff_t;
        using List = std::conditional_t<Const, const TTextElementList, TTextElementList>;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;

        TIterator() = default;
        TIterator(List* list, size_t index) : FList(list), FIndex(index) {}
        reference operator*() const { return (*FList)[FIndex]; }
        pointer operator->() const { return &(*FList)[FIndex]; }
        TIterator& operator++()
        {
            ++FIndex;
            return *this;
        }
        TIterator operator++(int)
        {
            TIterator before = *this;
            ++FIndex;
            return before;
        }
        bool operator==(const TIterator& other) const { return FIndex == other.FIndex; }
        bool operator!=(const TIterator& other) const { return FIndex != other.FIndex; }

    private:
        List* FList = nullptr;
        size_t FIndex = 0;
    };
    using iterator = TIterator<false>;
    using const_iterator = TIterator<true>;

    [[nodiscard]] size_t size() const { return FFront.size() + FBack.size(); }
    [[nodiscard]] bool empty() const { return FFront.empty() && FBack.empty(); }
    value_type& operator[](size_t index)
    {
        return index < FFront.size() ? FFront[index] : FBack[FBack.size() - 1 - (index - FFront.size())];
    }
    const value_type& operator[](size_t index) const
    {
        return index < FFront.size() ? FFront[index] : FBack[FBack.size() - 1 - (index - FFront.size())];
    }
    value_type& front() { return (*this)[0]; }
    value_type& back() { return (*this)[size() - 1]; }
    const value_type& front() const { return (*this)[0]; }
    const value_type& back() const { return (*this)[size() - 1]; }

    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, size()); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

    void push_back(value_type element);
    void pop_back();
    void reserve(size_t count);
    void clear();
    /// Puts `element` at `index` (at most size()); the elements from there on move up by one.
    void insert(size_t index, value_type element);
    /// Takes the element at `index` out of the list and hands it to the caller.
    [[nodiscard]] value_type take(size_t index);
    /// All elements in order in one vector, for sorting in place.
    std::vector<value_type>& Contiguous();

private:
    void MoveCursor(size_t index);

    /// The elements before the cursor, in order.
    std::vector<value_type> FFront;
    /// The elements from the cursor on, the last first.
    std::vector<value_type> FBack;
};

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
    TTextElementList Texts;
    std::vector<std::unique_ptr<TTextElement>> Chars;
    /// Lines over Chars; they refer to the fragments without owning them.
    std::vector<std::unique_ptr<TLine>> Lines;
    /// Elements the statement walk took off Texts. Rows and headers may still refer to them, so they live as
    /// long as the page.
    std::vector<std::unique_ptr<TTextElement>> Discarded;

    /// Appends a new element to Texts and returns it.
    TTextElement* AddText(std::unique_ptr<TTextElement> element);
    /// Puts a new element at `index` of Texts and returns it.
    TTextElement* InsertText(int index, std::unique_ptr<TTextElement> element);
    /// Takes the element at `index` off Texts into Discarded and returns it; null for an index out of range.
    TTextElement* RemoveText(int index);
    /// Appends a new element to Chars and returns it.
    TTextElement* AddChar(std::unique_ptr<TTextElement> element);
    /// Index of `t` in Texts, -1 when it is not there.
    [[nodiscard]] int IndexOfText(const TTextElement* t) const;
    /// The element at `index` of Texts; null when the index lies outside the page (the walk looks ahead and back).
    [[nodiscard]] TTextElement* TextAt(qint64 index)
    {
        return index >= 0 && index < qint64(Texts.size()) ? Texts[size_t(index)].get() : nullptr;
    }
};

/// The pages of one document, in order.
using TPages = std::vector<std::unique_ptr<TPage>>;

/// Stable merge sort of a page's elements (see SortTextElements of vectors).
void SortTextElements(TTextElementList& list, TTextElementComparer comparer);
