// Quorble - page extraction through the rectangle engine (Poppler in the program).
#include "pdf/PDFExtractorPoppler.h"

#include "pdf/LayoutUnits.h"
#include "pdf/PdfEngineFactory.h"
#include "recognition/Amounts.h"

#include <QFileInfo>
#include <QVarLengthArray>

#include <algorithm>
#include <iterator>

namespace {

using LayoutUnits::Scale;

// A word's text is collected in a plain buffer and becomes a QString once, when the word is emitted.
using TWordBuffer = QVarLengthArray<char16_t, 64>;

void AppendCode(TWordBuffer& text, char32_t code)
{
    if (code == 0)
        return;
    if (QChar::requiresSurrogates(code)) {
        text.append(QChar::highSurrogate(code));
        text.append(QChar::lowSurrogate(code));
    } else {
        text.append(static_cast<char16_t>(code));
    }
}

bool NeedsSplitting(const QString& text)
{
    return text.contains(QLatin1Char(' ')) || text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// What trimmed() would leave empty, without making the trimmed copy.
bool IsBlank(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

int ExtentOf(double from, double to)
{
    return std::max(LayoutUnits::Clamp(static_cast<long long>(LayoutUnits::Trunc((to - from) * Scale)) + 1), 1);
}

/// Rebuilds `element` from the page's characters, cut where the gap to the next character is wider than the
/// element's height. Empty when the element's first character cannot be found.
std::vector<std::unique_ptr<TTextElement>> SplitWords(IRectEngine& engine, const TTextElement& element)
{
    std::vector<std::unique_ptr<TTextElement>> words;
    const TPdfRect& area = element.OriginalRect;
    const int first = engine.CharacterIndexAtPos(area.Left + 1, area.Bottom + 1, 0, 0);
    if (first < 0)
        return words;

    TWordBuffer word;
    TPdfRect box;
    int length = 0;
    const auto emitWord = [&] {
        const QStringView text(word.constData(), word.size());
        if (text.trimmed().isEmpty())
            return;
        auto piece = std::make_unique<TTextElement>(text.toString(), element.Top, LayoutUnits::Trunc(box.Left * Scale),
                                                    element.Height, ExtentOf(box.Left, box.Right));
        piece->OriginalRect = {box.Left, area.Top, box.Right, area.Bottom};
        words.push_back(std::move(piece));
    };

    const int count = engine.CharacterCount();
    for (int i = first; i < count; ++i) {
        const TPdfRect ch = engine.GetCharacterRectangle(i);
        if (ch.Left > area.Right)
            break;
        // The characters run on into the next line; its text is not part of this element.
        const char32_t code = engine.GetCharacter(i);
        const double middle = (ch.Top + ch.Bottom) / 2;
        if (code == U'\r' || code == U'\n' || middle < area.Bottom || middle > area.Top)
            break;
        if (length >= 2 && LayoutUnits::Trunc((ch.Left - box.Right) * Scale) > element.Height) {
            emitWord();
            length = 0;
        }
        if (length == 0) {
            word.clear();
            box = ch;
        } else {
            box.Right = ch.Right;
        }
        AppendCode(word, code);
        ++length;
    }
    if (length > 0)
        emitWord();
    return words;
}

void SplitElements(IRectEngine& engine, TPage& page)
{
    for (size_t i = 0; i < page.Chars.size();) {
        if (!NeedsSplitting(page.Chars[i]->Value())) {
            ++i;
            continue;
        }
        const TTextElement& element = *page.Chars[i];
        std::vector<std::unique_ptr<TTextElement>> words = SplitWords(engine, element);
        // A phrase that stays whole keeps its element (most do; this saves classifying the text again).
        const bool whole = words.size() == 1 && words[0]->Value() == element.Value() &&
                           words[0]->Left == element.Left && words[0]->Width == element.Width;
        if (words.empty() || whole) {
            ++i;
            continue;
        }
        const auto at = page.Chars.erase(page.Chars.begin() + static_cast<std::ptrdiff_t>(i));
        page.Chars.insert(at, std::make_move_iterator(words.begin()), std::make_move_iterator(words.end()));
        i += words.size();
    }
}

} // namespace

void TPDFExtractorPoppler::Parse(const QString& fileName, TPages& pages)
{
    if (!QFileInfo(fileName).isFile())
        return;
    const std::unique_ptr<IRectEngine> engine = CreateRectEngine();
    if (!engine)
        return;
    try {
        engine->Activate(fileName, QString());
    } catch (const EPdfError& e) {
        // Only a missing password is worth asking for; a damaged file is reported as it is.
        if (!e.PasswordRequired())
            throw;
        // A wrong password asks again, until the user gives up (or a prompt that never learns has had its
        // tries).
        bool active = false;
        for (int tries = 0; !active && tries < MaxPasswordTries; ++tries) {
            QString password;
            const bool confirmed = PasswordPrompt() && PasswordPrompt()(password) && !password.isEmpty();
            if (!confirmed)
                return;
            try {
                engine->Activate(fileName, password);
                active = true;
            } catch (const EPdfError& again) {
                password.fill(QChar(0));
                if (!again.PasswordRequired())
                    throw;
            } catch (...) {
                password.fill(QChar(0));
                throw;
            }
            password.fill(QChar(0));
        }
        if (!active)
            return;
    }

    // Every fragment's text is classified; no events are processed from here on, so the locale stays as it is.
    const TDecimalSeparatorSnapshot separator;
    const int count = engine->PageCount();
    for (int number = 1; number <= count; ++number) {
        engine->SelectPage(number);
        auto page = std::make_unique<TPage>();
        page->Number = number;
        page->Height = LayoutUnits::Round(engine->PageHeight() * Scale);
        page->Width = LayoutUnits::Round(engine->PageWidth() * Scale);
        if (number == 1)
            page->Filename = fileName;

        const int rectangles = engine->RectangleCount();
        page->Chars.reserve(static_cast<size_t>(std::max(rectangles, 0)));
        for (int i = 0; i < rectangles; ++i) {
            const TPdfRect rect = engine->GetRectangle(i);
            QString text = engine->TextInRectangle(rect);
            PlainSpaces(text);
            if (IsBlank(text))
                continue;
            const int top =
                LayoutUnits::Clamp(static_cast<long long>(page->Height) - LayoutUnits::Trunc(rect.Top * Scale));
            auto element =
                std::make_unique<TTextElement>(text, top, LayoutUnits::Trunc(rect.Left * Scale),
                                               ExtentOf(rect.Bottom, rect.Top), ExtentOf(rect.Left, rect.Right));
            element->OriginalRect = rect;
            page->AddChar(std::move(element));
        }
        SortTextElements(page->Chars, TextElementCharComparer);
        SplitElements(*engine, *page);
        pages.push_back(std::move(page));
    }
}
