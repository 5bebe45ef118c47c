// Quorble - one transaction table of a statement: its column header and its rows.
#include "pdf/CompleteTable.h"

#include "pdf/LayoutUnits.h"
#include "pdf/PDFRunContext.h"
#include "pdf/Page.h"
#include "pdf/StatementKeywords.h"
#include "pdf/StatementMatch.h"
#include "pdf/TextElement.h"
#include "pdf/WalkStep.h"
#include "recognition/DateHelper.h"

#include <algorithm>
#include <cstdlib>

using namespace StatementKeywords;
using namespace StatementMatch;

namespace {

bool IsNumber(const TTextElement* e)
{
    return e != nullptr && e->ElementType == TTextElementType::tenumber;
}

// Width of the first `part` characters of an element `width` wide holding `whole` characters; 1 when either is
// empty.
int PartWidth(int width, qsizetype part, qsizetype whole)
{
    // Returns 1 rather than 0 when either count is empty, so a split never produces a zero-width
    // element. Otherwise the width is shared out by character count, worked in 64 bits before
    // clamping: width 120, part 5, whole 12 gives 50.
    if (part <= 0 || whole <= 0)
        return 1;
    return LayoutUnits::Clamp(qint64(width) * part / whole);
}

// "n is on q's Top or starts inside q".
bool OnOrInside(const TTextElement& q, const TTextElement& n)
{
    // Used by the cell repairs to decide whether two pieces belong together. The test passes when
    // n is on the same Top as q, or when n's left edge lies strictly between q's left and right
    // edges.
    return n.Top == q.Top || (q.Left < n.Left && n.Left < q.Right());
}

} // namespace

// Only a reference to the run context is kept, so the context must outlive the table.
TCompleteTable::TCompleteTable(TPDFRunContext& context) : FContext(context) {}

TLine* TCompleteTable::AddLine(std::unique_ptr<TLine> line)
{
    // The elements are counted in FMembers before ownership moves into FLines. The returned
    // pointer stays valid while the table keeps the line.
    Index(*line, 1);
    FLines.push_back(std::move(line));
    return FLines.back().get();
}

void TCompleteTable::AdjustAddedLine(TLine& line)
{
    // The line's elements are taken out of the count first, because AdjustLineToHeader may erase
    // some of them and insert empty cells. Counting them again afterwards makes FMembers match the
    // line's final texts.
    Index(line, -1);
    SortTextElements(line.Texts, TextElementColumnComparer);
    AdjustLineToHeader(line);
    Index(line, 1);
}

void TCompleteTable::Index(const TLine& line, int delta)
{
    // FMembers is a reference count, so an element held by two lines counts 2. operator[] inserts
    // a missing element at 0, so removing an element that was never counted goes to -1. Any count
    // of zero or less drops the entry, which means contains() is true only for elements in at
    // least one line.
    for (const TTextElement* e : line.Texts) {
        int& count = FMembers[e];
        count += delta;
        if (count <= 0)
            FMembers.remove(e);
    }
}

TColumnKinds TCompleteTable::HeaderTextMap(const QString& s)
{
    // Three passes run from strictest to loosest: exact match, then prefix, then substring. The
    // first pass that yields a non-empty kind wins.
    if (const TColumnKinds kind = HeaderTextMapPrecise(s, true, true))
        return kind;
    if (const TColumnKinds kind = HeaderTextMapPrecise(s, false, true))
        return kind;
    return HeaderTextMapPrecise(s, false, false);
}

TColumnKinds TCompleteTable::HeaderTextMapPrecise(const QString& s, bool fullmatch, bool start)
{
    const auto matches = [&](const QString& list) {
        // With fullmatch the title must equal a listed word. Otherwise start selects a prefix
        // match, and with neither flag a substring match is used.
        return TMatchHelper::Match(s, list, fullmatch, !fullmatch && start);
    };
    // An exact details title with no date word in it stands for a combined description-and-date
    // column.
    if (fullmatch && Exact(s, DetailsKeyWords) && !Contains(s, DateColumnWords))
        return ColumnKinds::DescriptionAndDate;
    if ((fullmatch && Exact(s, DateHeaderWords)) || (start && !fullmatch && StartsWith(s, ShortDateHeaderWords)) ||
        (!fullmatch && !start && Contains(s, DateColumnWords)))
        return TColumnKind::Date;
    // The lists are tried in this order, so a title that matches several of them takes the first
    // kind: debit, then credit, amount, balance and memo.
    if (matches(DebitHeaderWords))
        return TColumnKind::Debit;
    if (matches(CreditHeaderWords))
        return TColumnKind::Credit;
    if (matches(AmountHeaderWords))
        return ColumnKinds::Amount;
    if (matches(BalanceHeaderWords))
        return TColumnKind::Balance;
    if (matches(MemoColumnWords))
        return TColumnKind::Description;
    return {};
}

TColumnKinds TCompleteTable::Kind(const TTextElement* cell) const
{
    // A cell's kind comes from the run context's title lookup on its text, not from HeaderTextMap.
    return FContext.HeaderTitle(cell->Value()).Kind;
}

TColumnKinds TCompleteTable::HeaderMap() const
{
    // This is the union of the kinds of all header cells. An empty header gives no flags.
    TColumnKinds map;
    for (const TTextElement* cell : Header.Texts)
        map |= Kind(cell);
    return map;
}

bool TCompleteTable::HeaderFound() const
{
    // A header of one or two cells counts as not found. Several callers here only trust the header
    // from three cells on.
    return Header.Texts.size() > 2;
}

bool TCompleteTable::HeaderComplete() const
{
    const TColumnKinds map = HeaderMap();
    // Needs a date, a description and at least one of the amount kinds, since the & test accepts
    // any bit of ColumnKinds::Amount.
    return map.testFlag(TColumnKind::Date) && map.testFlag(TColumnKind::Description) && (map & ColumnKinds::Amount);
}

bool TCompleteTable::IsDateColumn(const QString& s)
{
    // Any reference or details word vetoes the title, even when a date word is present.
    return (Exact(s, DateHeaderWords) || StartsWith(s, ShortDateHeaderWords) || Contains(s, DateColumnWords)) &&
           !Contains(s, ReferenceHeaderWords) && !Contains(s, DetailsHeaderWords);
}

bool TCompleteTable::IsAmountColumn(const QString& s)
{
    // A title that also passes IsDateColumn is never an amount column.
    return Contains(s, MoneyColumnWords) && !Contains(s, DetailsHeaderWords) && !Contains(s, ReferenceHeaderWords) &&
           !IsDateColumn(s);
}

TTextElement* TCompleteTable::MemoColumn() const
{
    // Returns the first header cell whose text starts with a details word, or null when none does.
    // BalanceColumn and CheckColumn below work the same way with their own word lists.
    for (TTextElement* cell : Header.Texts)
        if (StartsWith(cell->Value(), DetailsHeaderWords))
            return cell;
    return nullptr;
}

TTextElement* TCompleteTable::BalanceColumn() const
{
    for (TTextElement* cell : Header.Texts)
        if (StartsWith(cell->Value(), BalanceHeaderWords))
            return cell;
    return nullptr;
}

TTextElement* TCompleteTable::CheckColumn() const
{
    for (TTextElement* cell : Header.Texts)
        if (StartsWith(cell->Value(), CheckHeaderWords))
            return cell;
    return nullptr;
}

bool TCompleteTable::InLines(const TTextElement* element) const
{
    // The header is searched first, because its cells are not counted in FMembers.
    if (std::find(Header.Texts.begin(), Header.Texts.end(), element) != Header.Texts.end())
        return true;
    return FMembers.contains(element);
}

bool TCompleteTable::FirstInLine(TPage& page, TTextElement* first, int ifirst) const
{
    // Decides whether `first` starts a row of its own, using a throw-away line that owns nothing.
    TLine line;
    line.AddText(first);
    TTextElement* prev = page.TextAt(qint64(ifirst) - 1);
    // A number just before `first` is stepped over when at least two elements precede it, so the
    // test looks at what comes before that number.
    if (IsNumber(prev) && ifirst >= 2)
        prev = page.TextAt(qint64(ifirst) - 2);
    // Texts that follow are gathered only when nothing is before `first`, or the element before
    // sits above it or lies wholly to its right. When the earlier element is on the same line to
    // the left, the line keeps only `first` and the result is false.
    if (prev == nullptr || prev->Middle() < first->Top || first->Right() < prev->Left) {
        for (qint64 k = qint64(ifirst) + 1; k < qint64(page.Texts.size()); ++k) {
            TTextElement* e = page.Texts[size_t(k)].get();
            if (e->Middle() > line.Bottom)
                break;
            line.AddText(e);
        }
    }
    SortTextElements(line.Texts, TextElementColumnComparer);
    const size_t count = line.Texts.size();
    // `first` must sort leftmost, and the line needs more than two elements, or exactly two when
    // `first` is a date.
    return (count > 2 || (count == 2 && first->isDate())) && line.Texts.front() == first;
}

bool TCompleteTable::AmountBeforeDetails() const
{
    const auto& cells = Header.Texts;
    // Only the first cell that is exactly an amount title counts. The search for a details title
    // starts at that same cell, and with no amount title the answer is false.
    for (size_t k = 0; k < cells.size(); ++k) {
        if (!Exact(cells[k]->Value(), AmountHeaderWords))
            continue;
        for (size_t j = k; j < cells.size(); ++j)
            if (Exact(cells[j]->Value(), DetailsKeyWords))
                return true;
        return false;
    }
    return false;
}

namespace {

// One row being gathered from a page.
struct TRowScan
{
    // Scan state shared by the rules for one FindLine call. The references point at the page,
    // table and row being built.
    TPage& Page;
    TCompleteTable& Table;
    TPDFRunContext& Context;
    TLine& Row;
    TTextElement* First;
    /// The element looked at, and the one after it.
    qint64 I = 0;
    TTextElement* Q = nullptr;
    TTextElement* N = nullptr;
    /// Where the row's text starts: a text starting there again begins a new row (one bank).
    int LineLeft = 0;
    bool AmountBeforeDetails = false;
    /// The header's last cell, and what it says: the header does not change while the row is read.
    TTextElement* LastCell = nullptr;
    bool LastCellBalance = false;
    bool LastCellAmountOrBalance = false;
    bool LastCellColumnTitle = false;
    /// Dates and amounts met: a second of either means more follows on the row's line.
    bool SeenDate = false;
    bool SecondDate = false;
    bool SeenAmount = false;
    bool TwoAmounts = false;

    [[nodiscard]] qint64 Count() const { return qint64(Page.Texts.size()); }
};

// A month abbreviation with its day in the next element (JAN 15) becomes one date text.
void JoinMonthAndDay(TPage& page, TTextElement* t, qint64 index)
{
    // Requires a text that is exactly a month abbreviation, followed on the same Top by a positive
    // integer. "JAN" and "15" become "JAN 15", and the day element is removed, so index + 1 then
    // holds what came after it.
    TTextElement* next = page.TextAt(index + 1);
    int day = 0;
    if (t->isText() && next != nullptr && PositiveInteger(next->Value(), day) && next->Top == t->Top &&
        Exact(t->Value(), MonthAbbreviations)) {
        t->SetValue(t->Value() + QLatin1Char(' ') + next->Value());
        page.RemoveText(int(index + 1));
    }
}

// Opening the row at its first element.
void OpenRow(TRowScan& s)
{
    TPage& page = s.Page;
    TLine& header = s.Table.Header;
    TTextElement* first = s.First;
    TLine& row = s.Row;
    const qint64 i = s.I;
    QString d;
    QString m;
    // Numbered rows: the row number opens the row. A date glued to the text after it is split off
    // into its own element, one unit wide.
    if (IsNumber(first) && s.Context.Quirk(TBankQuirk::NumberedRows)) {
        row.AddText(first);
        TTextElement* n = page.TextAt(i + 1);
        // The i + 2 < Count test also guarantees that n, at i + 1, exists.
        if (i + 2 < s.Count() && n->isText() && n->ExtractDate(d, m)) {
            row.AddText(s.Context.MakeElement(d, n->Top, n->Left, n->Height, 1));
            // w is the part of n taken by the date and its space. For "12/03 COFFEE" (12
            // characters, width 120) the part is 6 characters, so w is 60. With nothing after the
            // date, all but one unit of the width goes.
            const int w = m.isEmpty() ? n->Width - 1 : PartWidth(n->Width, d.size() + 1, n->Value().size());
            n->SetValue(m);
            // When the header's second cell is a date column, the rest of the text moves under the
            // third header cell. Otherwise it moves right by w and narrows by the same amount.
            if (header.Texts.size() > 2 && Contains(header.Texts[1]->Value(), DateColumnWords)) {
                n->Left = header.Texts[2]->Left;
                n->Width = header.Texts[2]->Width;
            } else {
                n->Left = LayoutUnits::Clamp(qint64(n->Left) + w);
                n->Width = LayoutUnits::Clamp(qint64(n->Width) - w);
            }
            n->SetYear(s.Context.Year);
        }
    } else if (first->isText() && first->ExtractDate(d, m)) {
        const int w = PartWidth(first->Width, d.size(), first->Value().size());
        // A date glued to the start of `first`: the rest becomes a new element right after it. For
        // "12/03 COFFEE" (width 120), w is 50, so the rest starts 50 units right and is 69 wide,
        // never less than 1. `first` keeps only the date.
        page.InsertText(int(i + 1), std::make_unique<TTextElement>(
                                        m, first->Top, LayoutUnits::Clamp(qint64(first->Left) + w), first->Height,
                                        std::max(LayoutUnits::Clamp(qint64(first->Width) - w - 1), 1)));
        first->SetValue(d);
        first->Width = w;
        row.AddText(first);
    } else {
        // The last date is carried only when the header's first cell is a short date title,
        // `first` starts right of that cell, and no date appears on `first`'s line.
        if (!first->isDate() && header.Texts.size() >= 2 && first->Left > header.Texts[0]->Right() &&
            StartsWith(header.Texts[0]->Value(), ShortDateHeaderWords) &&
            !TTextElement::DateOnLine(*first, int(i), page)) {
            // The row carries no date of its own: it takes the last one of the table.
            TTextElement* date =
                s.Context.MakeElement(s.Table.LastDate, first->Top, header.Left, first->Height, header.Texts[0]->Width);
            date->SetIsArtificial(true);
            date->SetYear(s.Context.Year);
            row.AddText(date);
        } else if (first->isDate() && header.Texts.size() >= 2 && Exact(header.Texts[0]->Value(), DetailsKeyWords)) {
            // A description title over a column of dates: the dates get a column of their own.
            TTextElement* old = header.Texts[0];
            // The header is changed here, before FindLine reads its last cell. The old description
            // title moves right past the new DATE cell and is renamed MEMO.
            header.Texts.insert(header.Texts.begin(), s.Context.MakeElement(QStringLiteral("DATE"), old->Top, old->Left,
                                                                            first->Height, first->Width));
            old->Left = LayoutUnits::Clamp(qint64(old->Left) + first->Width + 1);
            old->SetValue(QStringLiteral("MEMO"));
        }
        row.AddText(first);
    }
    // Every opening sets the year on `first`, including the carried and split cases.
    first->SetYear(s.Context.Year);

    // A month and its day written apart.
    JoinMonthAndDay(page, first, i);
}

// A balance row below ends a row that has its amount.
TWalkStep BalanceRowEndsRow(TRowScan& s)
{
    const TTextElement* q = s.Q;
    const TLine& row = s.Row;
    // Stops only once the row has its amount. That happens when q is at or below the row's bottom
    // and either the row starts with a balance phrase, or q lies at least three of its own heights
    // below and holds one: Top 130, Bottom 100, Height 10 gives 3. The Height >= 1 test keeps the
    // division safe.
    if (q->Top >= row.Bottom &&
        (StartsWith(row.Texts.front()->Value(), BalanceLinePhrases) ||
         (q->Height >= 1 && (qint64(q->Top) - row.Bottom) / q->Height >= 3 &&
          Contains(q->Value(), BalanceLinePhrases))) &&
        row.AmountText != nullptr)
        return TWalkStep::Stop;
    return TWalkStep::Continue;
}

// Texts are read word by word; CASHBACK takes the amount printed after it.
TWalkStep ReadWords(TRowScan& s)
{
    TTextElement* q = s.Q;
    if (!q->isText())
        return TWalkStep::Continue;
    // A single header word written with dots has them turned into spaces.
    if (Contains(q->Value(), HeaderWords) && !q->Value().contains(QLatin1Char(' ')))
        q->SetValue(QString(q->Value()).replace(QLatin1Char('.'), QLatin1Char(' ')));
    TTextElement::BreakIt(q, int(s.I), s.Page);
    const auto& texts = s.Page.Texts;
    // "CASHBACK" followed by two amounts takes the first of them into its text. The second amount
    // then sits right after it.
    if (s.I + 2 < s.Count() && StartsWith(q->Value(), QStringLiteral("\"CASHBACK\"")) &&
        texts[size_t(s.I + 1)]->isAmount() && texts[size_t(s.I + 2)]->isAmount()) {
        q->SetValue(q->Value() + texts[size_t(s.I + 1)]->Value());
        s.Page.RemoveText(int(s.I + 1));
    }
    return TWalkStep::Continue;
}

// Where the next row, a balance or a section begins.
TWalkStep NextRowBegins(TRowScan& s)
{
    const TLine& row = s.Row;
    const TTextElement* lastCell = s.LastCell;
    // These stops need a row that already has elements and a header that has a last cell.
    if (row.Texts.empty() || lastCell == nullptr)
        return TWalkStep::Continue;
    const TTextElement* q = s.Q;
    const TTextElement* r = row.Texts.back();
    // A date lower than the row's last number, where the header ends in a balance column that
    // starts left of that number's right edge, begins the next row.
    if (q->isDate() && IsNumber(r) && r->Top < q->Top && s.LastCellBalance && lastCell->Left < r->Right())
        return TWalkStep::Stop;
    if (StartsWith(q->Value(), BalancesAndBreaks) && r->Top < q->Top)
        return TWalkStep::Stop;
    // A section stop at or left of the row's first element, and lower than it, ends the row.
    if (StartsWith(q->Value(), SectionStops) && row.Texts.front()->Left >= q->Left && row.Texts.front()->Top < q->Top)
        return TWalkStep::Stop;
    // Once the row has its amount, cells past the last amount or balance column are skipped rather
    // than ending the row.
    if (q->Left > lastCell->Right() && s.LastCellAmountOrBalance && row.AmountText != nullptr)
        return TWalkStep::Next;
    return TWalkStep::Continue;
}

TWalkStep CountDatesAndAmounts(TRowScan& s)
{
    TTextElement* q = s.Q;
    // A second date sets SecondDate.
    if (q->isDate()) {
        if (s.SeenDate)
            s.SecondDate = true;
        s.SeenDate = true;
    }
    if (q->isAmount()) {
        // SeenAmount is set only for an amount met before any second date. TwoAmounts needs a
        // later amount after both a date and an amount: date, amount, amount sets it, while date,
        // date, amount never does.
        if (!s.SecondDate && !s.SeenAmount)
            s.SeenAmount = true;
        else if (s.SeenAmount && s.SeenDate)
            s.TwoAmounts = true;
    }
    q->SetYear(s.Context.Year);
    // N is null until here, so rules before this one must not use it. RepairCells relies on it
    // being set.
    s.N = s.Page.TextAt(s.I + 1);
    return TWalkStep::Continue;
}

// Cells far right of the header.
TWalkStep FarRightCell(TRowScan& s)
{
    const TTextElement* q = s.Q;
    const TLine& header = s.Table.Header;
    // Skipped: cells more than the last cell's width past the header's right (header right 500
    // with a 60-wide last cell means Left > 560), or any cell past it under the far-right quirk.
    // This applies only when the last header cell is a column title, the row has its amount, and
    // amounts do not come before details.
    if (s.LastCellColumnTitle && s.Row.AmountText != nullptr &&
        (qint64(q->Left) > qint64(header.Right) + s.LastCell->Width ||
         (q->Left > header.Right && s.Context.Quirk(TBankQuirk::FarRightCellsDropped))) &&
        !s.AmountBeforeDetails)
        return TWalkStep::Next;
    // While the row holds only its opening date, the first text after it sets LineLeft.
    // NextRowAfterAmount compares later texts against it.
    if (q->isText() && s.Row.Texts.size() == 1 && s.First->isDate())
        s.LineLeft = q->Left;
    return TWalkStep::Continue;
}

// Signs, decimals and dates the PDF put in cells of their own, and texts glued to a date or an amount.
TWalkStep RepairCells(TRowScan& s)
{
    TPage& page = s.Page;
    const qint64 i = s.I;
    TTextElement* q = s.Q;
    TTextElement* n = s.N;

    // A sign written in a cell of its own.
    if (IsNumber(q) && n != nullptr &&
        (n->Value() == QLatin1String("-") || Exact(n->Value(), QStringLiteral("\"CR\",\"DB\""))) &&
        OnOrInside(*q, *n)) {
        q->SetValue(QLatin1Char('-') + q->Value());
        page.RemoveText(int(i + 1));
        n = page.TextAt(i + 1);
    }

    // Decimals in a cell of their own.
    if (IsNumber(q) && IsNumber(n) && n->Value().startsWith(QLatin1Char('.')) &&
        !q->Value().contains(QLatin1Char('.')) && OnOrInside(*q, *n)) {
        q->SetValue(q->Value() + n->Value());
        q->Width = LayoutUnits::Clamp(qint64(n->Right()) - q->Left);
        page.RemoveText(int(i + 1));
        n = page.TextAt(i + 1);
    }

    // A zero printed under a number.
    if (q->Value() == QLatin1String("0") && IsNumber(n) && std::abs(qint64(q->Top) - n->Top) < 3 && q->Left < n->Left &&
        n->Left < q->Right()) {
        page.RemoveText(int(i));
        q = n;
        n = page.TextAt(i + 1);
    }

    // A minus sign in front of an amount.
    if (q->Value() == QLatin1String("-") && n != nullptr && n->isAmount() && n->Top == q->Top) {
        q->SetValue(QLatin1Char('-') + n->Value());
        q->Width = LayoutUnits::Clamp(qint64(q->Width) + n->Width);
        page.RemoveText(int(i + 1));
        n = page.TextAt(i + 1);
    }

    QString d;
    QString m;
    // A date glued to the text after it.
    if (q->isText() && s.Row.DateText == nullptr && q->ExtractDate(d, m)) {
        const int w = PartWidth(q->Width, d.size(), q->Value().size());
        TTextElement* date = page.InsertText(int(i), std::make_unique<TTextElement>(d, q->Top, q->Left, q->Height, w));
        q->SetValue(m);
        q->Left = LayoutUnits::Clamp(qint64(q->Left) + w);
        n = q;
        q = date;
    }

    // An amount glued to the text after it.
    if (q->isText() && q->ExtractAmount(d, m)) {
        const int w = PartWidth(q->Width, d.size(), q->Value().size());
        TTextElement* amount =
            page.InsertText(int(i), std::make_unique<TTextElement>(d, q->Top, q->Left, q->Height, w));
        q->SetValue(m);
        q->Left = LayoutUnits::Clamp(qint64(q->Left) + w);
        n = q;
        q = amount;
    }

    JoinMonthAndDay(page, q, i);
    // Writes back, so that the later rules see the repaired elements.
    s.Q = q;
    s.N = n;
    return TWalkStep::Continue;
}

// Stops on a lower line.
TWalkStep LowerLineEndsRow(TRowScan& s)
{
    const TTextElement* q = s.Q;
    const TLine& row = s.Row;
    const TLine& header = s.Table.Header;
    // Both stops here apply only to elements at or below the row's bottom.
    if (q->Top >= row.Bottom) {
        // A date left of the first header cell's right edge begins the next row.
        if (q->isDate() && header.Texts.size() >= 2 && q->Left < header.Texts[0]->Right())
            return TWalkStep::Stop;
        if (row.AmountText != nullptr && !s.AmountBeforeDetails && q->FitsElementVertically(*row.AmountText) &&
            !q->FitsMemoColumn(s.Table))
            return TWalkStep::Stop;
    }

    // An element more than one line height below the row ends it: Bottom 200 with a last line
    // height of 12 means Top > 212. Under amounts-before-details, elements at or right of the last
    // header cell are exempt.
    if (qint64(q->Top) > qint64(row.Bottom) + row.LastLineHeight &&
        !(s.AmountBeforeDetails && s.LastCell != nullptr && q->Left >= s.LastCell->Left))
        return TWalkStep::Stop;

    // Under this quirk, any element met after the amount ends the row, unless amounts come before
    // details.
    if (s.Context.Quirk(TBankQuirk::RowEndsAtAmount) && row.AmountText != nullptr && !s.AmountBeforeDetails)
        return TWalkStep::Stop;

    if (q->Top > row.Middle) {
        if (StartsWith(q->Value(), SectionStopsAndBalances))
            return TWalkStep::Stop;
        // Below the row's middle, an element left of the row's first element ends the row, unless
        // that first element is text.
        if (q->Left < row.Texts.front()->Left && !row.Texts.front()->isText())
            return TWalkStep::Stop;
    }
    return TWalkStep::Continue;
}

// The row has its amount: what starts the next one.
TWalkStep NextRowAfterAmount(TRowScan& s)
{
    const TTextElement* q = s.Q;
    const TLine& row = s.Row;
    const TLine& header = s.Table.Header;
    const bool hasAmount = row.AmountText != nullptr;
    const bool moreAfter = s.SecondDate || s.TwoAmounts;
    // The rules below apply only once the row has its amount. q must then be below the amount's
    // middle, or below the row's middle when no second date or second amount was seen.
    if (!((q->Top > row.Middle && hasAmount && !moreAfter) || (hasAmount && q->Top > row.AmountText->Middle())))
        return TWalkStep::Continue;
    // A date, or text starting with one, at the row's left edge opens the next row.
    if ((q->isDate() || q->StartsWithDate()) && q->Left == row.Left)
        return TWalkStep::Stop;
    if (StartsWith(q->Value(), QStringLiteral("\"TOTAL\"")))
        return TWalkStep::Stop;
    if (std::abs(qint64(q->Left) - s.LineLeft) < 2 && s.Context.Quirk(TBankQuirk::RowEndsAtFirstColumn))
        return TWalkStep::Stop;
    // An amount on q's line means q starts another row. Under amounts-before-details this does not
    // apply when q lies at or right of the row's last element or of the last header cell.
    if (TTextElement::AmountOnLine(*q, int(s.I), s.Page) &&
        !(s.AmountBeforeDetails &&
          (q->Left >= row.Texts.back()->Left || (s.LastCell != nullptr && q->Left >= s.LastCell->Left))))
        return TWalkStep::Stop;
    if (s.Context.Quirk(TBankQuirk::RowEndsAtTransactionCode) && hasAmount &&
        (Exact(q->Value(), QStringLiteral("\"VIS\",\"DD\",\"BP\",\"CR\",\"ATM\",\"TFR\",\"SO\",\"DR\"")) ||
         q->Value() == QLatin1String(")))")))
        return TWalkStep::Stop;
    if (s.Context.Quirk(TBankQuirk::RowEndsBelowAmount) && hasAmount && q->Top > row.Middle)
        return TWalkStep::Stop;
    // A text right of the row's start ends the row when an amount follows on its line left of the
    // header's right edge, or anywhere when there is no header. The scan stops at the first
    // element below q's middle.
    if (q->isText() && q->Left > row.Left) {
        for (qint64 k = s.I + 1; k < s.Count(); ++k) {
            const TTextElement* e = s.Page.Texts[size_t(k)].get();
            if (e->Top > q->Middle())
                break;
            if (e->isAmount() && (header.Texts.empty() || e->Left < header.Right))
                return TWalkStep::Stop;
        }
    }
    return TWalkStep::Continue;
}

// Left of the table.
TWalkStep LeftOfTable(TRowScan& s)
{
    const TTextElement* q = s.Q;
    const TLine& header = s.Table.Header;
    // Elements wholly left of the first header cell, and of the row's first element, are skipped.
    if (!header.Texts.empty() && q->Right() < header.Texts[0]->Left &&
        (s.Row.Texts.empty() || q->Right() < s.Row.Texts.front()->Left))
        return TWalkStep::Next;
    return TWalkStep::Continue;
}

TWalkStep TakeCell(TRowScan& s)
{
    TTextElement* q = s.Q;
    const TLine& header = s.Table.Header;
    // Always moves on, so it must stay the last rule. An element is kept only when no header was
    // found, when amounts come before details, when it fits the header line vertically, or when it
    // lies past the header's right; any other element is dropped from the row.
    if (!s.Table.HeaderFound() || s.AmountBeforeDetails || q->FitsLineVertically(header) || q->Left > header.Right)
        s.Row.AddText(q);
    return TWalkStep::Next;
}

} // namespace

// ifirst is the index of `first` on entry. On return it holds the index where the walk ended: the
// element that stopped the row, or the page's last element.
std::unique_ptr<TLine> TCompleteTable::FindLine(TPage& page, TTextElement* first, int& ifirst)
{
    auto row = std::make_unique<TLine>();
    TRowScan s{page, *this, FContext, *row, first};
    s.I = ifirst;
    s.LineLeft = first->Left;
    // OpenRow runs before the header-derived fields are read, because it may insert a DATE cell at
    // the front of the header.
    OpenRow(s);

    s.AmountBeforeDetails = AmountBeforeDetails();
    s.LastCell = Header.Texts.empty() ? nullptr : Header.Texts.back();
    s.LastCellBalance = s.LastCell != nullptr && Exact(s.LastCell->Value(), BalanceHeaderWords);
    s.LastCellAmountOrBalance = s.LastCell != nullptr && Contains(s.LastCell->Value(), AmountBalanceWords);
    s.LastCellColumnTitle = s.LastCell != nullptr && Contains(s.LastCell->Value(), ColumnTitleWords);

    // The elements that follow, each through the rules in turn.
    using Rule = TWalkStep (*)(TRowScan&);
    // Continue passes q to the next rule, Next moves on to the next element, and Stop ends the
    // walk with q not taken. The order matters: CountDatesAndAmounts sets N for RepairCells, and
    // TakeCell closes every element.
    static constexpr Rule rules[] = {
        BalanceRowEndsRow, ReadWords,        NextRowBegins,      CountDatesAndAmounts, FarRightCell,
        RepairCells,       LowerLineEndsRow, NextRowAfterAmount, LeftOfTable,          TakeCell,
    };
    bool stopped = false;
    // Count is read on each pass because the rules insert and remove page texts.
    while (!stopped && s.I < s.Count() - 1) {
        ++s.I;
        s.Q = page.Texts[size_t(s.I)].get();
        s.N = nullptr;
        for (const Rule rule : rules) {
            const TWalkStep step = rule(s);
            if (step == TWalkStep::Stop)
                stopped = true;
            if (step != TWalkStep::Continue)
                break;
        }
    }

    // Finishing.
    SortTextElements(row->Texts, TextElementColumnComparer);
    // A header of at least two cells that lacks a date or amount column gets one made from this
    // row before the row is fitted to it.
    if (Header.Texts.size() > 1 && !HeaderMap().testFlag(TColumnKind::Date))
        AddDateToHeader(*row);
    if (Header.Texts.size() > 1 && !(HeaderMap() & ColumnKinds::Amount))
        AddAmountToHeader(*row);
    if (Header.Texts.size() > 2)
        AdjustLineToHeader(*row);
    if (row->AmountText != nullptr) {
        const QString amount = row->AmountText->Value().toUpper();
        // CR is tested before DR, so an amount holding both marks the table as having credits
        // only.
        if (amount.contains(QLatin1String("CR")))
            Direction.Credits = true;
        else if (amount.contains(QLatin1String("DR")))
            Direction.Debits = true;
    }
    ifirst = int(s.I);
    return row;
}

void TCompleteTable::AddDateToHeader(TLine& line)
{
    // Needs a row of at least two elements that starts with a date, and a header with at least one
    // cell. The former first header cell then starts where the row's second element does.
    if (line.Texts.size() < 2 || !line.Texts.front()->isDate() || Header.Texts.empty())
        return;
    Header.Texts.insert(Header.Texts.begin(),
                        FContext.MakeElement(QStringLiteral("Date"), Header.Top, Header.Left,
                                             Header.Texts.front()->Height, line.Texts.front()->Width));
    Header.Texts[1]->Left = line.Texts[1]->Left;
}

void TCompleteTable::AddAmountToHeader(TLine& line)
{
    // Needs at least two elements with an amount last. The new Amount cell takes that amount's
    // left edge and width.
    if (line.Texts.size() < 2 || !line.Texts.back()->isAmount() || Header.Texts.empty())
        return;
    const TTextElement* last = line.Texts.back();
    Header.AddText(FContext.MakeElement(QStringLiteral("Amount"), Header.Top, last->Left, Header.Texts.front()->Height,
                                        last->Width));
}

void TCompleteTable::AdjustLineToHeader(TLine& line)
{
    auto& cells = Header.Texts;
    auto& row = line.Texts;
    // The assignments of this row are made here; an element keeps none from a row it was in before.
    for (TTextElement* e : row)
        e->HeaderElement = nullptr;

    // s is the first row index not yet given to a column; elements a column passes over are seen
    // again by the next column. maxH is the tallest element seen, used as the height of empty
    // cells.
    size_t s = 0;
    int maxH = 0;
    bool inserted = false;
    bool several = false;
    for (size_t k = 0; k < cells.size(); ++k) {
        TTextElement* h = cells[k];
        TTextElement* prev = k > 0 ? cells[k - 1] : nullptr;
        TTextElement* next = k + 1 < cells.size() ? cells[k + 1] : nullptr;
        const auto title = [this](const TTextElement* cell) { return FContext.HeaderTitle(cell->Value()); };
        const bool prevAmount = prev != nullptr && title(prev).AmountColumn;
        const bool prevDate = prev != nullptr && title(prev).DateColumn;
        const bool hAmount = title(h).AmountColumn;
        const bool nextAmount = next != nullptr && title(next).AmountColumn;
        const bool hDate = title(h).DateColumn;
        int assigned = 0;
        size_t j = s;
        while (j < row.size()) {
            TTextElement* e = row[j];
            const TTextElement* en = j + 1 < row.size() ? row[j + 1] : nullptr;
            maxH = std::max(maxH, e->Height);
            // An element at or right of the next column's left edge belongs to a later column.
            if (next != nullptr && e->Left >= next->Left)
                break;
            // Only amounts go into an amount column.
            if (hAmount && !e->isAmount() && !prevAmount) {
                if (prev != nullptr && !prevAmount && !prevDate) {
                    e->HeaderElement = prev;
                    ++j;
                } else {
                    row.erase(row.begin() + qint64(j));
                }
                continue;
            }
            // May the cell fall into a later column?
            bool taken = true;
            if (next != nullptr) {
                const bool overlaps = e->FitsElementVertically(*h);
                const bool mayFallOutside =
                    (!overlaps || e->HMiddle() >= next->Left) &&
                    (h->Right() >= e->Left || e->Left >= next->Right() || e->Right() >= next->Left || hAmount);
                // The element is left for a later column only when all three conditions hold. A
                // date under a date column that it overlaps is always kept, and so is any element
                // starting exactly at the column's left edge.
                if (mayFallOutside && !(overlaps && hDate && e->isDate())) {
                    const bool c1 = h->Right() >= e->Left || e->HMiddle() >= next->Left || hAmount ||
                                    (e->isAmount() && nextAmount) || hDate || e->isDate();
                    const bool c2 = h->Right() >= e->Left || en == nullptr || hAmount ||
                                    (e->isAmount() && e->Right() >= next->Left) || !en->isAmount() || !nextAmount ||
                                    hDate;
                    const bool c3 = (e->Left >= h->Left || hAmount) &&
                                    (!hAmount || !e->isAmount() || h->Left >= e->HMiddle() ||
                                     e->HMiddle() >= h->Right() || assigned > 0) &&
                                    (h->Right() >= e->Left || e->Right() >= next->Left || !hAmount || !e->isAmount() ||
                                     !nextAmount) &&
                                    e->Left != h->Left;
                    if (c1 && c2 && c3)
                        taken = false;
                }
                // A date column takes only dates or empty texts; anything else waits for a later
                // column.
                if (taken && hDate && !e->Value().isEmpty() && !e->isDate())
                    taken = false;
            }
            if (taken) {
                s = j + 1;
                ++assigned;
                e->HeaderElement = h;
                if (assigned > 1)
                    several = true;
                // Date and amount cells are raised to the line's top when they sit lower.
                if ((hDate || hAmount) && e->Top > line.Top)
                    e->Top = line.Top;
                // A "0" printed before the number of the same column does not end the column.
                const bool zeroBeforeNumber = e->Value() == QLatin1String("0") && IsNumber(en);
                // Date and amount columns take a single element, except that a "0" just before a
                // number does not end the column.
                if (next != nullptr && (hAmount || hDate || (!nextAmount && next->Left < e->Left)) && !zeroBeforeNumber)
                    break;
            }
            ++j;
        }
        // A column without a cell gets an empty one.
        if (assigned == 0) {
            TTextElement* empty = FContext.MakeElement(QString(), line.Top, h->Left, maxH, 1);
            empty->HeaderElement = h;
            // The empty cell goes in at the cursor, or at the end when the cursor is past the row,
            // and the cursor moves past it.
            row.insert(row.begin() + qint64(std::min(s, row.size())), empty);
            ++s;
            inserted = true;
        }
    }

    // Elements that no column took leave the row here.
    row.erase(std::remove_if(row.begin(), row.end(), [](const TTextElement* e) { return e->HeaderElement == nullptr; }),
              row.end());
    if (inserted || several)
        SortTextElements(row, TextElementColumnComparer);

    // Cells of one column become one. The joined text is classified once, when the column's cells are all
    // in it, rather than after each cell: a description of many words is not read again for every word.
    if (several) {
        for (size_t p = 1; p < row.size(); ++p) {
            TTextElement* earlier = row[p - 1];
            if (row[p]->HeaderElement != earlier->HeaderElement)
                continue;
            // Text is appended only when it differs from everything joined so far: "SHOP" then
            // "SHOP" stays "SHOP", and "SHOP" then "LONDON" gives "SHOP LONDON". The earlier cell
            // also grows down to the lowest later cell, and the line's bottom follows.
            QString text = earlier->Value();
            while (p < row.size() && row[p]->HeaderElement == earlier->HeaderElement) {
                TTextElement* later = row[p];
                if (later->Value() != text)
                    text += QLatin1Char(' ') + later->Value();
                if (later->Bottom() > earlier->Bottom()) {
                    earlier->Height = LayoutUnits::Clamp(qint64(later->Bottom()) - earlier->Top + 1);
                    line.Bottom = std::max(line.Bottom, earlier->Bottom());
                }
                later->SetValue(QString());
                row.erase(row.begin() + qint64(p));
            }
            if (text != earlier->Value())
                earlier->SetValue(text);
        }
    }

    // Every column has its cell.
    while (row.size() < cells.size()) {
        TTextElement* cell = cells[row.size()];
        TTextElement* empty = FContext.MakeElement(QString(), line.Top, cell->Left, maxH, 1);
        empty->HeaderElement = cell;
        row.push_back(empty);
    }
}

void TCompleteTable::ArtificialHeader(TLine& line)
{
    // A header of more than two cells is kept as it is.
    if (HeaderFound())
        return;
    // With no header cells, the made-up header sits two units above the row; otherwise it keeps
    // the old header's top.
    const int top = Header.Texts.empty() ? LayoutUnits::Clamp(qint64(line.Top) - 2) : Header.Top;
    Header.Clear();
    const auto add = [&](const QString& text, int left, int width) {
        Header.AddText(FContext.MakeElement(text, top, left, 1, width));
    };
    const bool debitAndCredit = DebitColumn != nullptr && CreditColumn != nullptr;
    if (debitAndCredit) {
        add(QStringLiteral("Debit"), DebitColumn->Left, DebitColumn->Width);
        add(QStringLiteral("Credit"), CreditColumn->Left, CreditColumn->Width);
    }
    const auto& row = line.Texts;
    int amounts = 0;
    int dates = 0;
    bool memo = false;
    for (size_t k = 0; k < row.size(); ++k) {
        const TTextElement* e = row[k];
        const TTextElement* n = k + 1 < row.size() ? row[k + 1] : nullptr;
        const TTextElement* afterN = k + 2 < row.size() ? row[k + 2] : nullptr;
        if (e->Value() == QLatin1String("^") || e->Value() == QLatin1String("*"))
            continue;
        if (!Header.Texts.empty() && e->FitsLineVertically(Header))
            continue;
        int w = e->Width;
        // An element that runs into the next one on its line is narrowed to end just before it:
        // left 10, width 50, next left 40 gives 29. Every width is capped at 100.
        if (n != nullptr && e->Right() >= n->Left && n->Top < e->Bottom() && qint64(n->Left) - e->Left > 2)
            w = LayoutUnits::Clamp(qint64(n->Left) - e->Left - 1);
        w = std::min(w, 100);
        const bool whole = e->isWholeNumber();
        // Cells are named in this order: Check, then "Row #" for a short whole number in first
        // place, then amounts (only without debit and credit columns), then one Memo for all
        // non-dates, then dates. Amounts and dates are numbered from their second: "Amount",
        // "Amount 2".
        if (whole && e->Value().size() < 7 && !FContext.Quirk(TBankQuirk::NoCheckColumnInMadeUpHeader) &&
            FContext.StatementType != TStatementType::CreditCard &&
            (StartsWith(HeaderText, CheckSections) ||
             (n != nullptr && n->isDate() && afterN != nullptr && afterN->isAmount()))) {
            add(QStringLiteral("Check"), e->Left, w);
        } else if (k == 0 && whole && e->Value().size() < 5) {
            add(QStringLiteral("Row #"), e->Left, w);
        } else if (e->isAmount() && !debitAndCredit) {
            ++amounts;
            add(amounts == 1 ? QStringLiteral("Amount") : QStringLiteral("Amount %1").arg(amounts), e->Left, w);
        } else if (!e->isDate() || (FContext.Quirk(TBankQuirk::SecondDateIsMemo) && dates > 0)) {
            if (!memo)
                add(QStringLiteral("Memo"), e->Left, w);
            memo = true;
        } else {
            ++dates;
            add(dates == 1 ? QStringLiteral("Date") : QStringLiteral("Date %1").arg(dates), e->Left, w);
        }
    }
    // The cells are sorted into column order, and IsHeaderArtificial records that the header was
    // made up.
    SortTextElements(Header.Texts, TextElementColumnComparer);
    IsHeaderArtificial = true;
}
