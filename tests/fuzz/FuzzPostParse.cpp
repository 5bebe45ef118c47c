// Quorble - fuzz target: a page of made-up fragments through post-processing, splitting and sorting.
#include "pdf/PDFExtractor.h"

#include <QString>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Characters that statements are made of, plus the ones the post-processing rewrites.
const char16_t Alphabet[] = u"0123456789 ./,-$()ABCDEFGHIJKLMNOPQRSTUVWXYZ#*^\u00a0\u2013\u2014'éae";
constexpr size_t AlphabetSize = sizeof(Alphabet) / sizeof(Alphabet[0]) - 1;

class TReader
{
public:
    TReader(const uint8_t* data, size_t size) : FData(data), FSize(size) {}
    [[nodiscard]] bool AtEnd() const { return FPos >= FSize; }
    uint8_t Byte() { return FPos < FSize ? FData[FPos++] : 0; }
    int Word() { return (Byte() << 8) | Byte(); }

private:
    const uint8_t* FData;
    size_t FSize;
    size_t FPos = 0;
};

// Mostly page-sized coordinates; now and then one at the limits of int to probe the arithmetic.
int Coordinate(TReader& in, uint8_t selector)
{
    switch (selector % 16) {
    case 0:
        return INT_MAX - in.Byte();
    case 1:
        return INT_MIN + in.Byte();
    case 2:
        return -in.Word();
    default:
        return in.Word() % 3400;
    }
}

std::unique_ptr<TTextElement> Fragment(TReader& in)
{
    const uint8_t length = in.Byte() % 32;
    QString text;
    for (uint8_t i = 0; i < length; ++i)
        text += QChar(Alphabet[in.Byte() % AlphabetSize]);
    const uint8_t extremes = in.Byte();
    const int top = Coordinate(in, extremes);
    const int left = Coordinate(in, extremes >> 4);
    const int height = extremes == 0xFF ? INT_MAX : in.Byte() % 120 - 4;
    const int width = extremes == 0xFE ? INT_MIN : in.Word() % 1200 - 4;
    return std::make_unique<TTextElement>(text, top, left, height, width);
}

template<class List>
void CheckOrdered(const List& list, TTextElementComparer comparer)
{
    for (size_t i = 1; i < list.size(); ++i)
        if (comparer(list[i].get(), list[i - 1].get()) < 0)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TReader in(data, size);
    TPage page;
    while (!in.AtEnd() && page.Chars.size() < 200)
        page.AddChar(Fragment(in));
    const uint8_t operations = in.Byte();

    TPDFExtractor::PostParse(page);
    CheckOrdered(page.Chars, TextElementCharComparer);
    for (const auto& line : page.Lines)
        for (const TTextElement* e : line->Texts)
            if (e->LineNumber != line->LineNumber)
                std::abort();

    // Look-ahead and splitting change the page while it is walked, as the table logic does.
    for (size_t i = 0; i < page.Texts.size() && i < 400; ++i) {
        TTextElement* t = page.Texts[i].get();
        const int index = static_cast<int>(i);
        switch ((operations + i) % 5) {
        case 0:
            TTextElement::BreakIt(t, index, page);
            break;
        case 1:
            TTextElement::BreakHeader(t, index, page);
            break;
        case 2:
            (void)TTextElement::AmountOnLine(*t, index, page);
            break;
        case 3:
            (void)TTextElement::DateOnLine(*t, index, page);
            break;
        default:
            (void)TTextElement::TextOnlyOnLine(*t, index, page);
            QString date;
            QString memo;
            (void)t->ExtractDate(date, memo);
            (void)t->ExtractAmount(date, memo);
            (void)t->isWholeNumber();
            (void)t->AmountValue();
            (void)t->DateValue();
            break;
        }
    }

    // Column sorting as the table logic does it: cells of one header sort by row, the rest by column.
    for (size_t i = 0; i < page.Texts.size(); ++i)
        if ((operations >> 3) & 1 && i % 3 != 0)
            page.Texts[i]->HeaderElement = page.Texts[i % 3].get();
    SortTextElements(page.Texts, TextElementColumnComparer);
    SortTextElements(page.Texts, TextElementStrictLeftComparer);
    CheckOrdered(page.Texts, TextElementStrictLeftComparer);
    SortTextElements(page.Texts, TextElementCharComparer);
    CheckOrdered(page.Texts, TextElementCharComparer);

    for (const auto& line : page.Lines)
        (void)line->HasText(QStringLiteral("A,,PAY,$ 1").left(operations % 9), operations % 4 - 1);
    return 0;
}
