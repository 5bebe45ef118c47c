// Quorble - the rows of the review grid: display order and check marks of the loaded transactions.
#pragma once

#include "model/ParsedTransaction.h"

#include <QtGlobal>

#include <vector>

/// One row per loaded transaction, in display order, each with its check mark (only checked rows are
/// converted). A row is a pointer and a flag; its texts are computed when asked (TParsedTransactionView).
class TReviewRows
{
public:
    /// One row per transaction: rows already shown keep their place and check mark, the others follow in list
    /// order, checked; rows whose transaction is not in the list go.
    void Rebuild(const TTransactionRefs& transactions);
    void Clear();

    [[nodiscard]] int Count() const { return static_cast<int>(FRows.size()); }
    [[nodiscard]] TParsedTransaction* Transaction(int row) const { return FRows.at(static_cast<size_t>(row)); }
    [[nodiscard]] bool IsChecked(int row) const { return FChecked.at(static_cast<size_t>(row)) != 0; }
    void SetChecked(int row, bool checked);
    [[nodiscard]] int CheckedCount() const { return FCheckedCount; }

    /// Sorts the rows by `column` of TParsedTransactionView: `direction` +1 ascending, -1 descending, 0 none.
    /// Numeric columns by value; the others by their texts in the locale's order, without regard to case and
    /// with digit runs read as numbers. Rows that compare equal keep their order. Returns, for every row
    /// before the sort, its position after it.
    std::vector<int> Sort(int column, int direction);

    /// The transactions of the checked rows, in display order.
    [[nodiscard]] TTransactionRefs PrepareTransactionList() const;

    /// Bytes this object holds per row (for the benchmark of the grid's memory).
    [[nodiscard]] static constexpr size_t BytesPerRow() { return sizeof(TParsedTransaction*) + sizeof(quint8); }

private:
    std::vector<TParsedTransaction*> FRows;
    std::vector<quint8> FChecked;
    int FCheckedCount = 0;
};
