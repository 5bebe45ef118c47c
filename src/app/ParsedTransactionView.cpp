// Quorble - the review grid's columns: captions, cell texts, alignment and the numeric sort keys.
#include "app/ParsedTransactionView.h"

#include "model/ParsedAccount.h"
#include "output/QIFParser.h"
#include "recognition/Amounts.h"
#include "recognition/NumberFormat.h"

#include <QLocale>

#include <array>

namespace {

// ColFirstSplit is 23, so there are 23 fixed columns. The 8 splits add an amount and a category
// column each, for 23 + 16 = 39 columns.
constexpr int FixedColumns = TParsedTransactionView::ColFirstSplit;
constexpr int AllColumns = FixedColumns + 2 * TParsedTransactionView::SplitColumns;

// Id 0 means the caption has no language id, as CaptionId reports. Numeric columns sort by
// SortValue, and all of them except the date are right-aligned.
struct TColumnInfo
{
    const char16_t* Caption;
    int Id;
    bool Numeric;
};

// The fixed columns in header order; the split columns follow them.
constexpr std::array<TColumnInfo, FixedColumns> FixedColumnInfo{{
    {u"Row #", 10017, true},
    {u"Date", 10019, true},
    {u"Amount", 10022, true},
    {u"Deposit", 10424, true},
    {u"Withdrawal", 10425, true},
    {u"Name (Payee)", 10426, false},
    {u"Category", 10076, false},
    {u"Tags", 0, false},
    {u"Memo", 10073, false},
    {u"Doc/Check #", 10062, false},
    {u"Address", 10075, false},
    {u"Cleared", 10074, false},
    {u"Reimburse", 10077, false},
    {u"Investment Action", 10078, false},
    {u"Security ID", 0, false},
    {u"Security Name", 10079, false},
    {u"Ticker", 0, false},
    {u"Price", 10080, true},
    {u"Quantity of Shares", 10081, true},
    {u"Commission", 10082, true},
    {u"DEBIT/CREDIT", 10064, false},
    {u"Account Name", 10018, false},
    {u"Account Type", 10070, false},
}};

// Right-aligned captions of columns that this header does not have.
constexpr std::array<const char16_t*, 4> OtherRightCaptions{u"Debit", u"Credit", u"Rate", u"Balance"};

// Split columns alternate amount and category from FixedColumns on. Column 25 has offset 2 (even),
// so it is the amount of split index 1; column 26 is that split's category.
bool IsSplitAmountColumn(int column)
{
    return column >= FixedColumns && column < AllColumns && (column - FixedColumns) % 2 == 0;
}

// Both columns of one split give the same index: 25 and 26 give 1. There is no range check here;
// callers test the column first.
int SplitIndex(int column)
{
    return (column - FixedColumns) / 2;
}

// One set of format patterns: a date pattern and number patterns for amounts, prices and
// quantities.
struct TPatterns
{
    QString Date;
    QString Amount;
    QString Price;
    QString Quantity;
};

// All class-level state, reached only through State(). Header, RightColumns and Right are derived
// from Captions and are rebuilt lazily while HeaderBuilt is false. Active is a copy of View or
// Output chosen by OutputActive.
struct TViewState
{
    QStringList Captions;
    QStringList Header;
    QStringList RightColumns;
    std::array<bool, AllColumns> Right{};
    bool HeaderBuilt = false;
    TPatterns View;
    TPatterns Output;
    TPatterns Active;
    bool OutputActive = false;
    QChar DecimalSeparator;
    QChar ThousandSeparator;

    TViewState() { Reset(); }

    // The view patterns group thousands with ",", while the output patterns have no grouping. The
    // view set starts active.
    void Reset()
    {
        Captions.clear();
        for (const TColumnInfo& info : FixedColumnInfo)
            Captions << QString::fromUtf16(info.Caption);
        for (int n = 1; n <= TParsedTransactionView::SplitColumns; ++n)
            Captions << QStringLiteral("Split %1").arg(n) << QStringLiteral("Split Category %1").arg(n);
        HeaderBuilt = false;
        View.Date = QStringLiteral("MM\"/\"DD\"/\"YYYY");
        View.Amount = QStringLiteral(",0.00;-,0.00");
        View.Price = QStringLiteral(",0.000000;-,0.000000");
        View.Quantity = View.Price;
        Output.Date = View.Date;
        Output.Amount = QStringLiteral("0.00;-0.00");
        Output.Price = QStringLiteral("0.000000;-0.000000");
        Output.Quantity = Output.Price;
        Active = View;
        OutputActive = false;
        ReadSeparators();
    }

    void ReadSeparators()
    {
        DecimalSeparator = SystemDecimalSeparator();
        const QString group = QLocale().groupSeparator();
        // Falls back to "," when the locale reports no group separator, so ThousandSeparator is
        // never left unset.
        ThousandSeparator = group.isEmpty() ? QChar(u',') : group.at(0);
    }

    void BuildHeader()
    {
        // Captions change only through SetCaption and Reset, and both clear HeaderBuilt, so the
        // cached header stays valid until then.
        if (HeaderBuilt)
            return;
        Header = Captions;
        // The captions of this header's right-aligned columns (translated ones too), and the names of
        // right-aligned columns that other headers have.
        RightColumns.clear();
        for (int column = 0; column < AllColumns; ++column) {
            // The date column is numeric for sorting but stays left-aligned. Among the split
            // columns, only the amount ones are right-aligned.
            Right[column] = column < FixedColumns
                                ? FixedColumnInfo[column].Numeric && column != TParsedTransactionView::ColDate
                                : IsSplitAmountColumn(column);
            if (Right[column])
                RightColumns << Captions.at(column);
        }
        // These names are added so that RightColumns also covers right-aligned captions of other
        // headers.
        for (const char16_t* caption : OtherRightCaptions)
            RightColumns << QString::fromUtf16(caption);
        HeaderBuilt = true;
    }

    // Active is a copy, so changing View or Output has no effect until this runs. Each setter
    // calls it, and the copy keeps the set that OutputActive names.
    void Activate() { Active = OutputActive ? Output : View; }

    QString Number(const QString& pattern, double value) const
    {
        return FormatFloat(pattern, value, DecimalSeparator, ThousandSeparator);
    }
};

TViewState& State()
{
    static TViewState state;
    return state;
}

} // namespace

QString TParsedTransactionView::AmountText(double value)
{
    const TViewState& s = State();
    // Uses whichever set was activated last. After Row(t, true) that is the output patterns, until
    // SetFormats(false).
    return s.Number(s.Active.Amount, value);
}

int TParsedTransactionView::ColumnCount()
{
    return AllColumns;
}

const QStringList& TParsedTransactionView::Header()
{
    State().BuildHeader();
    return State().Header;
}

const QStringList& TParsedTransactionView::RightColumns()
{
    State().BuildHeader();
    return State().RightColumns;
}

bool TParsedTransactionView::IsRightAligned(int column)
{
    // The range check comes first because Right is a std::array indexed directly.
    if (column < 0 || column >= AllColumns)
        return false;
    State().BuildHeader();
    return State().Right[column];
}

bool TParsedTransactionView::IsNumericColumn(int column)
{
    // False for every split column, even the right-aligned split amounts.
    return column >= 0 && column < FixedColumns && FixedColumnInfo[column].Numeric;
}

int TParsedTransactionView::CaptionId(int column)
{
    if (column >= 0 && column < FixedColumns)
        return FixedColumnInfo[column].Id;
    // Only the first four split amount columns have ids: column 23 gives 10428, 25 gives 10429, 27
    // gives 10430 and 29 gives 10431. Every other split column gives 0.
    if (IsSplitAmountColumn(column) && SplitIndex(column) < 4)
        return 10428 + SplitIndex(column);
    return 0;
}

void TParsedTransactionView::SetCaption(int column, const QString& caption)
{
    if (column < 0 || column >= AllColumns)
        return;
    // Clearing HeaderBuilt makes the next Header, RightColumns or IsRightAligned call rebuild from
    // the new caption.
    State().Captions[column] = caption;
    State().HeaderBuilt = false;
}

QString TParsedTransactionView::ColumnValue(const TParsedTransaction& t, int column)
{
    const TViewState& s = State();
    switch (column) {
    case ColRow:
        return QString::number(t.GetRow());
    case ColDate:
        // A transaction without a date shows none rather than the first day of the calendar.
        return t.GetDate() == 0 ? QString() : TQIFParser::FormatDate(t.GetDate(), s.Active.Date);
    case ColAmount:
        return s.Number(s.Active.Amount, t.GetAmount());
    case ColDeposit:
        // A zero deposit or withdrawal shows an empty cell, whereas the Amount column always shows
        // a number.
        return t.GetAmountIn() == 0 ? QString() : s.Number(s.Active.Amount, t.GetAmountIn());
    case ColWithdrawal:
        return t.GetAmountOut() == 0 ? QString() : s.Number(s.Active.Amount, t.GetAmountOut());
    case ColName:
        return t.GetMappedPayee();
    case ColCategory:
        return t.GetMappedCategory();
    case ColTags:
        return t.GetRawTag();
    case ColMemo:
        return t.GetMemo();
    case ColCheckNum:
        return t.GetCheckNum();
    case ColAddress:
        return t.GetAddress();
    case ColCleared:
        return t.GetCleared();
    case ColReimburse:
        return t.GetReimbursed();
    case ColInvestmentAction:
        return t.GetInvestmentAction();
    case ColSecurityID:
        return t.GetSecurityID();
    case ColSecurityName:
        return t.GetSecurityName();
    case ColTicker:
        return t.GetTicker();
    case ColPrice:
        return s.Number(s.Active.Price, t.GetPrice());
    case ColQuantity:
        return s.Number(s.Active.Quantity, t.GetQuantity());
    case ColCommission:
        return s.Number(s.Active.Amount, t.GetCommission());
    case ColTransType:
        return t.GetTransType();
    case ColAccountName:
        // Downloads often name no account (an OFX account type clears the name): the name chosen for the
        // output tells the rows of several accounts apart.
        if (!t.GetAccount())
            return QString();
        // An empty account name is replaced by FinalAccountName.
        return t.GetAccount()->FAccountName.isEmpty() ? t.GetAccount()->FinalAccountName()
                                                      : t.GetAccount()->FAccountName;
    case ColAccountType:
        return t.GetAccount() ? t.GetAccount()->FAccountRawType : QString();
    default:
        break;
    }
    // Reached for split columns and for out-of-range columns, which give an empty text.
    if (column < FixedColumns || column >= AllColumns)
        return QString();
    if (IsSplitAmountColumn(column))
        return s.Number(s.Active.Amount, t.GetSplitAmounts(SplitIndex(column)));
    // An odd offset from FixedColumns is the split's category column.
    return t.GetSplitCategory(SplitIndex(column));
}

std::vector<int> TParsedTransactionView::LongestTextRows(const TTransactionRefs& rows)
{
    // Starts at -1 and is returned unchanged for empty `rows`. A split category column also stays
    // -1 when no row has split parts.
    std::vector<int> longest(static_cast<size_t>(AllColumns), -1);
    if (rows.empty())
        return longest;
    // A number's text grows with its size and its sign: the greatest and the least value give the longest
    // texts of either sign. Text columns compare lengths (their texts are shared, not copied).
    const auto numeric = [](int column) { return IsNumericColumn(column) || IsSplitAmountColumn(column); };
    const auto value = [](const TParsedTransaction& t, int column) {
        return IsSplitAmountColumn(column) ? t.GetSplitAmounts(SplitIndex(column)) : SortValue(t, column);
    };
    std::vector<int> least(static_cast<size_t>(AllColumns), 0);
    std::vector<int> greatest(static_cast<size_t>(AllColumns), 0);
    std::vector<double> leastValue(static_cast<size_t>(AllColumns));
    std::vector<double> greatestValue(static_cast<size_t>(AllColumns));
    // Seeding from the first row, with least and greatest both at row 0, means a column whose
    // values are all equal picks row 0.
    for (int column = 0; column < AllColumns; ++column)
        if (numeric(column))
            leastValue[static_cast<size_t>(column)] = greatestValue[static_cast<size_t>(column)] =
                value(*rows.front(), column);
    std::vector<qsizetype> length(static_cast<size_t>(AllColumns), -1);
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const TParsedTransaction& t = *rows[static_cast<size_t>(row)];
        // Most rows have no split parts: their split cells are zero and empty, as the first row's may be.
        const int columns = t.SplitCount() > 0 ? AllColumns : FixedColumns;
        for (int column = 0; column < columns; ++column) {
            const auto c = static_cast<size_t>(column);
            if (numeric(column)) {
                const double v = value(t, column);
                if (v < leastValue[c]) {
                    leastValue[c] = v;
                    least[c] = row;
                }
                if (v > greatestValue[c]) {
                    greatestValue[c] = v;
                    greatest[c] = row;
                }
            } else if (const qsizetype size = ColumnValue(t, column).size(); size > length[c]) {
                length[c] = size;
                longest[c] = row;
            }
        }
    }
    for (int column = 0; column < AllColumns; ++column) {
        const auto c = static_cast<size_t>(column);
        if (!numeric(column))
            continue;
        const QString low = ColumnValue(*rows[static_cast<size_t>(least[c])], column);
        const QString high = ColumnValue(*rows[static_cast<size_t>(greatest[c])], column);
        // Only the two extreme values are formatted. If the least value's text is "-1,234.50" (9
        // characters) and the greatest's is "99.00" (5), the least row is chosen. Equal lengths
        // choose the greatest row.
        longest[c] = low.size() > high.size() ? least[c] : greatest[c];
    }
    return longest;
}

// Split amounts are not handled here and return 0. LongestTextRows reads them through
// GetSplitAmounts instead.
double TParsedTransactionView::SortValue(const TParsedTransaction& t, int column)
{
    switch (column) {
    case ColRow:
        return t.GetRow();
    case ColDate:
        return t.GetDate();
    case ColAmount:
        return t.GetAmount();
    case ColDeposit:
        return t.GetAmountIn();
    case ColWithdrawal:
        return t.GetAmountOut();
    case ColPrice:
        return t.GetPrice();
    case ColQuantity:
        return t.GetQuantity();
    case ColCommission:
        return t.GetCommission();
    default:
        return 0;
    }
}

void TParsedTransactionView::Row(const TParsedTransaction& t, bool output, QStringList& strings)
{
    strings.clear();
    // The chosen set stays active after Row returns. SetFormats also reads the locale's separators
    // again.
    SetFormats(output);
    for (int column = 0; column < AllColumns; ++column)
        strings << ColumnValue(t, column);
}

void TParsedTransactionView::SetFormats(bool output)
{
    TViewState& s = State();
    s.OutputActive = output;
    s.Activate();
    // Reads the separators again so that a locale change since the last call shows in the numbers
    // formatted next.
    s.ReadSeparators();
}

void TParsedTransactionView::SetViewDateFormat(const QString& pattern)
{
    State().View.Date = pattern;
    // Activate makes the new pattern take effect at once if the view set is active. If the output
    // set is active, Active stays the output copy.
    State().Activate();
}

void TParsedTransactionView::SetViewAmountFormat(const QString& pattern)
{
    State().View.Amount = pattern;
    State().Activate();
}

void TParsedTransactionView::SetViewPriceFormat(const QString& pattern)
{
    State().View.Price = pattern;
    State().Activate();
}

void TParsedTransactionView::SetViewQuantityFormat(const QString& pattern)
{
    State().View.Quantity = pattern;
    State().Activate();
}

void TParsedTransactionView::SetOutputDateFormat(const QString& pattern)
{
    State().Output.Date = pattern;
    State().Activate();
}

void TParsedTransactionView::SetOutputAmountFormat(const QString& pattern)
{
    State().Output.Amount = pattern;
    State().Activate();
}

void TParsedTransactionView::SetOutputPriceFormat(const QString& pattern)
{
    State().Output.Price = pattern;
    State().Activate();
}

void TParsedTransactionView::SetOutputQuantityFormat(const QString& pattern)
{
    State().Output.Quantity = pattern;
    State().Activate();
}

QString TParsedTransactionView::ViewDateFormat()
{
    return State().View.Date;
}

void TParsedTransactionView::ResetForTests()
{
    // Also restores the default captions and makes the header be rebuilt.
    State().Reset();
}

void ReverseSign(TParsedTransaction& t)
{
    t.SetAmount(-t.GetAmount());
    // Each split part is negated as well, so parts that summed to the amount still sum to the new
    // amount.
    if (t.SplitCount() == 0)
        return;
    for (TParsedTransaction* part : t.GetSplit())
        part->SetSplitAmount(-part->GetSplitAmount());
}
