// Quorble - elements that sit side by side on a PDF page.
#include "pdf/Line.h"

#include "pdf/TextElement.h"

#include <QStringList>

#include <algorithm>
#include <limits>

int TLine::GetHeight() const
{
    // Computed in 64 bits so that Bottom - Top cannot overflow. An element with Top and Bottom
    // both at 100 still gives 1.
    return static_cast<int>(std::clamp<qint64>(qint64(Bottom) - Top, 1, std::numeric_limits<int>::max()));
}

void TLine::AddText(TTextElement* t)
{
    // A null element changes neither Texts nor the box.
    if (t == nullptr)
        return;
    // Each pointer keeps the first qualifying element, and later ones never replace it.
    if (t->isDate() && DateText == nullptr)
        DateText = t;
    if (AmountText == nullptr && t->ElementType == TTextElementType::tenumber && !t->isWholeNumber())
        AmountText = t;
    const bool first = Texts.empty();
    Texts.push_back(t);
    // The first element sets the box outright rather than joining it with the zeros left by
    // construction or Clear. Otherwise a line starting at Left 300 would keep Left 0.
    if (first) {
        Left = t->Left;
        Right = t->Right();
        Top = t->Top;
        Bottom = t->Bottom();
    } else {
        Left = std::min(Left, t->Left);
        Right = std::max(Right, t->Right());
        Top = std::min(Top, t->Top);
        Bottom = std::max(Bottom, t->Bottom());
    }
    // Uses the new element's height, not the line's: with Bottom 140 and a new element of Height
    // 40, Middle becomes 120 even if an earlier element was taller.
    Middle = static_cast<int>(std::clamp<qint64>(qint64(Bottom) - t->Height / 2, std::numeric_limits<int>::min(),
                                                 std::numeric_limits<int>::max()));
    LastLineHeight = t->Height;
}

void TLine::Clear()
{
    // Because Texts is empty afterwards, the next AddText sets the box anew.
    Texts.clear();
    Left = 0;
    Right = 0;
    Top = 0;
    Bottom = 0;
}

bool TLine::HasText(const QString& s, int checkuntil) const
{
    const QStringList items = s.toUpper().split(QLatin1Char(','));
    // A checkuntil past the end is cut to the last element. Any negative value other than -1, or
    // an empty line, checks nothing and returns false.
    const qint64 last =
        checkuntil == -1 ? qint64(Texts.size()) - 1 : std::min<qint64>(checkuntil, qint64(Texts.size()) - 1);
    for (qint64 i = 0; i <= last; ++i) {
        const QString value = Texts[i]->Value().toUpper();
        // An empty item (two commas in a row) is no text to look for.
        for (const QString& item : items)
            if (!item.isEmpty() && value.contains(item))
                return true;
    }
    return false;
}
