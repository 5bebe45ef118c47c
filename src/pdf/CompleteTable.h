// Quorble - one transaction table of a statement: its column header and its rows.
#pragma once

#include "model/DateValue.h"
#include "pdf/Line.h"

#include <QFlags>
#include <QHash>
#include <QString>

#include <memory>
#include <vector>

class TPage;
class TPDFRunContext;
class TTextElement;

/// What a header cell's title says its column holds. A signed amount column is both money kinds; a description
/// title may stand for the date as well.
enum class TColumnKind : unsigned
{
    Balance = 1,
    Debit = 2,
    Credit = 4,
    Description = 8,
    Date = 16,
};
Q_DECLARE_FLAGS(TColumnKinds, TColumnKind)
Q_DECLARE_OPERATORS_FOR_FLAGS(TColumnKinds)

namespace ColumnKinds {
/// A signed amount column.
constexpr TColumnKinds Amount = TColumnKinds(TColumnKind::Debit) | TColumnKind::Credit;
/// A description title that also stands for the date.
constexpr TColumnKinds DescriptionAndDate = TColumnKinds(TColumnKind::Description) | TColumnKind::Date;
/// A header with every kind of column.
constexpr TColumnKinds All = Amount | TColumnKind::Balance | TColumnKind::Description | TColumnKind::Date;
} // namespace ColumnKinds

/// Which way the money of a table's rows goes, as its section title or the marks of its amounts say. Money out
/// and money in may both be set: a section without transactions is both, and a table whose amounts carry both
/// marks (CR and DR) becomes both.
struct TTableDirection
{
    /// The rows are money going out.
    bool Debits = false;
    /// The rows are money coming in.
    bool Credits = false;
    /// The rows are checks.
    bool Checks = false;

    [[nodiscard]] static constexpr TTableDirection Out() { return {true, false, false}; }
    [[nodiscard]] static constexpr TTableDirection In() { return {false, true, false}; }
    [[nodiscard]] static constexpr TTableDirection ChecksOut() { return {true, false, true}; }
    /// Neither out nor in; a check table stays one.
    void ClearMoney()
    {
        Debits = false;
        Credits = false;
    }
};

/// A statement table: a header line of column titles and rows that may span several text lines. Knows how to
/// gather a row from a page, how to assign a row's cells to header columns, and how to make a header from a
/// row when the table has none. Rows belong to the table; their elements belong to the pages, or to the run
/// context when made up.
class TCompleteTable
{
public:
    explicit TCompleteTable(TPDFRunContext& context);
    TCompleteTable(const TCompleteTable&) = delete;
    TCompleteTable& operator=(const TCompleteTable&) = delete;

    /// Amounts of the signed amount column are negated when transactions are made.
    bool reversed = false;
    /// Which way the money of the rows goes.
    TTableDirection Direction;
    /// The table's rows are not turned into transactions.
    bool skip = false;
    /// The table lists all transactions with a running balance.
    bool alltransactions = false;
    /// Text of the last date met in the first column; given to rows that carry none.
    QString LastDate;
    /// The header was made from a data row.
    bool IsHeaderArtificial = false;
    /// Statement period, set only when it spans a year end.
    TDateTime fromdate = 0;
    TDateTime todate = 0;
    /// Title of the section the table belongs to.
    QString HeaderText;
    /// The header cells, in column order.
    TLine Header;
    /// Money-out and money-in cells remembered from a header that was not complete.
    TTextElement* DebitColumn = nullptr;
    TTextElement* CreditColumn = nullptr;
    /// The signed amount column holds negative / positive values.
    bool HasNegatives = false;
    bool HasPositives = false;

    /// The rows, in page order.
    [[nodiscard]] const std::vector<std::unique_ptr<TLine>>& Lines() const { return FLines; }
    /// Appends a row; returns it.
    TLine* AddLine(std::unique_ptr<TLine> line);
    /// Sorts a row already added into column order and assigns its cells to the header's columns.
    void AdjustAddedLine(TLine& line);

    /// Kind of a header text: exact match first, then starts-with, then contains.
    [[nodiscard]] static TColumnKinds HeaderTextMap(const QString& s);
    /// Kind of a header text in one matching mode: exact with `fullmatch`, else starts-with with `start`,
    /// else contains.
    [[nodiscard]] static TColumnKinds HeaderTextMapPrecise(const QString& s, bool fullmatch, bool start);
    /// The kinds of all header cells together.
    [[nodiscard]] TColumnKinds HeaderMap() const;
    /// More than two header cells.
    [[nodiscard]] bool HeaderFound() const;
    /// A date, a description and a money column are all present (a balance alone does not count).
    [[nodiscard]] bool HeaderComplete() const;
    [[nodiscard]] static bool IsDateColumn(const QString& s);
    [[nodiscard]] static bool IsAmountColumn(const QString& s);
    /// The first header cell starting with a description title; null when none.
    [[nodiscard]] TTextElement* MemoColumn() const;
    [[nodiscard]] TTextElement* BalanceColumn() const;
    [[nodiscard]] TTextElement* CheckColumn() const;
    /// The element is a header cell or belongs to a row.
    [[nodiscard]] bool InLines(const TTextElement* element) const;

    /// Whether `first` (at `ifirst` in the page's Texts) opens a row.
    [[nodiscard]] bool FirstInLine(TPage& page, TTextElement* first, int ifirst) const;
    /// Gathers the row that starts at `first` (at `ifirst` in the page's Texts), splitting, joining and removing
    /// page elements on the way. `ifirst` becomes the index of the last element examined: the walk goes on
    /// there.
    [[nodiscard]] std::unique_ptr<TLine> FindLine(TPage& page, TTextElement* first, int& ifirst);
    void AddDateToHeader(TLine& line);
    void AddAmountToHeader(TLine& line);
    /// Assigns every cell of the row to a header column, drops what fits none, fills columns without a cell
    /// with empty cells and joins cells that fall into one column.
    void AdjustLineToHeader(TLine& line);
    /// Makes a header from a data row when the table has none.
    void ArtificialHeader(TLine& line);

private:
    void Index(const TLine& line, int delta);
    TColumnKinds Kind(const TTextElement* cell) const;
    bool AmountBeforeDetails() const;

    TPDFRunContext& FContext;
    std::vector<std::unique_ptr<TLine>> FLines;
    /// How many rows each element belongs to: membership without looking through every row.
    QHash<const TTextElement*, int> FMembers;
};
