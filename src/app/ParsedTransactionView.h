// Quorble - the review grid's columns: captions, cell texts, alignment and the numeric sort keys.
#pragma once

#include "model/ParsedTransaction.h"

#include <QString>
#include <QStringList>

#include <vector>

/// Turns a transaction into the texts of the review grid's columns. Class-level state only: the captions
/// (which a translation may replace) and the number patterns of dates, amounts, prices and quantities, in a
/// view set (what the grid shows) and an output set.
class TParsedTransactionView
{
public:
    TParsedTransactionView() = delete;

    /// Column indexes in header order.
    enum TColumn : int
    {
        ColRow = 0,
        ColDate,
        ColAmount,
        ColDeposit,
        ColWithdrawal,
        ColName,
        ColCategory,
        ColTags,
        ColMemo,
        ColCheckNum,
        ColAddress,
        ColCleared,
        ColReimburse,
        ColInvestmentAction,
        ColSecurityID,
        ColSecurityName,
        ColTicker,
        ColPrice,
        ColQuantity,
        ColCommission,
        ColTransType,
        ColAccountName,
        ColAccountType,
        /// "Split 1", "Split Category 1", "Split 2", ... "Split Category 8".
        ColFirstSplit,
    };
    static constexpr int SplitColumns = 8;

    /// Number of header columns (39).
    [[nodiscard]] static int ColumnCount();
    /// Captions in header order.
    [[nodiscard]] static const QStringList& Header();
    /// The captions that are right-aligned (compared without regard to case).
    [[nodiscard]] static const QStringList& RightColumns();
    [[nodiscard]] static bool IsRightAligned(int column);
    /// True for the columns sorted by value rather than by text.
    [[nodiscard]] static bool IsNumericColumn(int column);
    /// The language id of a column's caption; 0 when it has none.
    [[nodiscard]] static int CaptionId(int column);
    /// Replaces a caption (a translation); Header and RightColumns follow.
    static void SetCaption(int column, const QString& caption);

    /// The text of `column` for `t`; empty for an unknown column.
    [[nodiscard]] static QString ColumnValue(const TParsedTransaction& t, int column);
    /// For each column, the index in `rows` of a row whose text in that column is the longest (in characters);
    /// -1 for every column when `rows` is empty. One pass: a numeric column's longest text is that of its
    /// greatest or its least value, so only those two are formatted.
    [[nodiscard]] static std::vector<int> LongestTextRows(const TTransactionRefs& rows);
    /// `value` as the "Amount" column shows amounts.
    [[nodiscard]] static QString AmountText(double value);
    /// The value a numeric column sorts by; 0 for other columns.
    [[nodiscard]] static double SortValue(const TParsedTransaction& t, int column);
    /// Replaces `strings` with the texts of every column, with the output patterns when `output` is true and
    /// the view patterns otherwise.
    static void Row(const TParsedTransaction& t, bool output, QStringList& strings);

    /// Makes the output patterns (true) or the view patterns (false) the active ones.
    static void SetFormats(bool output);
    static void SetViewDateFormat(const QString& pattern);
    static void SetViewAmountFormat(const QString& pattern);
    static void SetViewPriceFormat(const QString& pattern);
    static void SetViewQuantityFormat(const QString& pattern);
    static void SetOutputDateFormat(const QString& pattern);
    static void SetOutputAmountFormat(const QString& pattern);
    static void SetOutputPriceFormat(const QString& pattern);
    static void SetOutputQuantityFormat(const QString& pattern);
    [[nodiscard]] static QString ViewDateFormat();

    /// Default captions and patterns, the view set active, the locale's separators read again (tests).
    static void ResetForTests();
};

/// Reverses the sign of a transaction's amount and of each of its split parts.
void ReverseSign(TParsedTransaction& t);
