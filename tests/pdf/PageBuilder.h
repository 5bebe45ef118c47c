// Quorble - small statement pages built element by element, for the table and walk tests.
#pragma once

#include "pdf/Page.h"
#include "recognition/Amounts.h"
#include "recognition/DateHelper.h"

#include <QDate>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace PageBuilder {

/// Pins what the classification of a text depends on: 15 June 2018, month-first dates, the year 2018 for dates
/// without one, "." as decimal separator.
inline void PinRecognisers()
{
    TDateHelper::SetTodayForTests(QDate(2018, 6, 15));
    TDateHelper::ResetForTests();
    TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
    SetDefaultYear(2018);
    SetSystemDecimalSeparatorForTests(QLatin1Char('.'));
}

/// Gives the recognisers back the clock and the locale.
inline void UnpinRecognisers()
{
    TDateHelper::SetTodayForTests(QDate());
    TDateHelper::ResetForTests();
    SetSystemDecimalSeparatorForTests(QChar());
}

/// Height of a line of text, in layout units (about 7 points).
constexpr int LineHeight = 30;
/// Width of one character.
constexpr int CharWidth = 16;

/// One cell of a text line: where it starts and what it says; a width of 0 means CharWidth per character.
struct TCell
{
    int Left = 0;
    QString Text;
    int Width = 0;
};

/// Appends the cells of one text line at `top` (they must come after what the page holds in reading order).
inline std::vector<TTextElement*> AddLine(TPage& page, int top, const std::vector<TCell>& cells)
{
    std::vector<TTextElement*> added;
    for (const TCell& cell : cells) {
        const int width = cell.Width > 0 ? cell.Width : CharWidth * int(cell.Text.size());
        added.push_back(page.AddText(std::make_unique<TTextElement>(cell.Text, top, cell.Left, LineHeight, width)));
    }
    return added;
}

/// A new page of the given number (the first page carries the file name).
inline std::unique_ptr<TPage> NewPage(int number)
{
    auto page = std::make_unique<TPage>();
    page->Number = number;
    page->Width = 2550;
    page->Height = 3300;
    if (number == 1)
        page->Filename = QStringLiteral("statement.pdf");
    return page;
}

} // namespace PageBuilder
