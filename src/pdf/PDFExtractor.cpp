// Quorble - turns a PDF file into pages of positioned text.
#include "pdf/PDFExtractor.h"

#include "recognition/Amounts.h"
#include "recognition/MatchHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Gap unit of a line: a fifth of the typical height, rounded half to even, at least 3.
qint64 GapUnit(double height)
{
    const double unit = std::nearbyint(height * 20 / 100);
    return unit > 3 ? static_cast<qint64>(std::min<double>(unit, std::numeric_limits<int>::max())) : 3;
}

bool StartsNewLine(const TLine* line, const TTextElement& e)
{
    if (line == nullptr || e.Top > line->Middle)
        return true;
    // A much taller or smaller element starting lower belongs to a line of its own (a superscript, a logo).
    const double h = line->GetHeight();
    const double eh = e.Height;
    return e.Top > line->Top && ((eh > 0 && h / eh > 1.5) || eh / h > 1.5);
}

bool NeedsNormalizing(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() == 0x00A0 || c.unicode() == 0x2013 || c.unicode() == 0x2014)
            return true;
    return false;
}

QString NormalizeDashesAndSpaces(QString text)
{
    text.replace(QChar(0x00A0), QLatin1Char(' '));
    text.replace(QChar(0x2013), QLatin1Char('-'));
    text.replace(QChar(0x2014), QLatin1Char('-'));
    return text;
}

// Both orders used here are strict weak orders, for which a stable sort of a list already in order changes
// nothing; fragments mostly come in order.
template<class List>
void SortUnlessSorted(List& list, TTextElementComparer comparer)
{
    const auto before = [comparer](const auto& a, const auto& b) { return comparer(&*a, &*b) < 0; };
    if (!std::is_sorted(list.begin(), list.end(), before))
        SortTextElements(list, comparer);
}

// Merges the fragments of one line, left to right, into the page's Texts: text touching text (a word cut by
// the engine) joins directly, text a little further away joins with one space; numbers and dates stay apart.
void MergeLine(TPage& page, TLine& line)
{
    SortUnlessSorted(line.Texts, TextElementStrictLeftComparer);
    qint64 unit = GapUnit(line.GetHeight());
    TTextElement* r = nullptr;
    // The gap unit follows the average height of what is being built; every new element restarts it.
    double heightSum = 0;
    qint64 heightCount = 0;
    for (TTextElement* fragment : line.Texts) {
        // The text is classified again, which finds what it found before unless something changed since.
        fragment->SetValue(NeedsNormalizing(fragment->Value()) ? NormalizeDashesAndSpaces(fragment->Value())
                                                               : fragment->Value());
        bool startNew = r == nullptr;
        if (r != nullptr) {
            const qint64 gap = qint64(fragment->Left) - r->Right();
            const bool bothText = fragment->isText() && r->isText();
            if (bothText && gap >= 0 && gap < 2 * unit)
                r->SetValue(r->Value() + fragment->Value());
            else if (bothText && gap >= 0 && gap < 4 * unit)
                r->SetValue(r->Value().trimmed() + QLatin1Char(' ') + fragment->Value());
            else
                startNew = true;
            if (!startNew)
                r->Width = static_cast<int>(std::clamp<qint64>(qint64(fragment->Right()) - r->Left + 1,
                                                               std::numeric_limits<int>::min(),
                                                               std::numeric_limits<int>::max()));
        }
        if (startNew) {
            r = page.AddText(TTextElement::CopyOf(*fragment));
            heightSum = 0;
            heightCount = 0;
        }
        // Text drawn twice at the same spot (a bold effect) is kept once.
        const size_t count = page.Texts.size();
        if (count > 2) {
            const TTextElement& last = *page.Texts[count - 1];
            const TTextElement& before = *page.Texts[count - 2];
            if (last.Top == before.Top && last.Left == before.Left &&
                TMatchHelper::Match(last.Value(), before.Value(), true)) {
                page.Texts.pop_back();
                r = page.Texts.back().get();
            }
        }
        heightSum += page.Texts.size() > 2 ? page.Texts.back()->Height : fragment->Height;
        ++heightCount;
        unit = GapUnit(heightSum / double(heightCount));
    }
}

} // namespace

TPDFExtractor::TPDFExtractor(TPasswordPrompt passwordPrompt) : FPasswordPrompt(std::move(passwordPrompt)) {}

TPDFExtractor::~TPDFExtractor() = default;

void TPDFExtractor::Process(const QString& fileName, TPages& pages)
{
    TPages parsed;
    Parse(fileName, parsed);
    PostParse(parsed);
    for (auto& page : parsed)
        pages.push_back(std::move(page));
}

void TPDFExtractor::Parse(const QString&, TPages&) {}

void TPDFExtractor::PlainSpaces(QString& text)
{
    // Most texts hold none: one look instead of two replacements.
    for (const QChar c : std::as_const(text)) {
        if (c.unicode() == 0x00A0 || c.unicode() == 0xC2A0) {
            text.replace(QChar(0x00A0), QLatin1Char(' '));
            text.replace(QChar(0xC2A0), QLatin1Char(' '));
            return;
        }
    }
}

void TPDFExtractor::PostParse(TPages& pages)
{
    for (auto& page : pages)
        PostParse(*page);
}

void TPDFExtractor::PostParse(TPage& page)
{
    // Every fragment's text is classified; no events are processed meanwhile, so the locale stays as it is.
    const TDecimalSeparatorSnapshot separator;
    SortUnlessSorted(page.Chars, TextElementCharComparer);

    page.Texts.reserve(page.Texts.size() + page.Chars.size());
    const size_t firstLine = page.Lines.size();
    TLine* line = nullptr;
    int lineNumber = 0;
    for (auto& fragment : page.Chars) {
        if (StartsNewLine(line, *fragment)) {
            page.Lines.push_back(std::make_unique<TLine>());
            line = page.Lines.back().get();
            // Room for a statement row at once instead of growing element by element.
            line->Texts.reserve(4);
            line->LineNumber = ++lineNumber;
        }
        line->AddText(fragment.get());
        fragment->LineNumber = line->LineNumber;
    }

    for (size_t i = firstLine; i < page.Lines.size(); ++i)
        MergeLine(page, *page.Lines[i]);
}
