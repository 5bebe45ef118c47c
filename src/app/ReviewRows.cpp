// Quorble - the rows of the review grid: display order and check marks of the loaded transactions.
#include "app/ReviewRows.h"

#include "app/ParsedTransactionView.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QHash>

#include <algorithm>
#include <numeric>

void TReviewRows::Rebuild(const TTransactionRefs& transactions)
{
    // On the first fill the rows take the list's order and every row starts checked, so the
    // checked count equals the row count.
    if (FRows.empty()) {
        FRows = transactions;
        FChecked.assign(FRows.size(), 1);
        FCheckedCount = Count();
        return;
    }
    // The user's review survives an option click or a further file: rows still loaded keep their place and
    // check mark, new transactions follow them checked, rows no longer loaded go.
    QHash<const TParsedTransaction*, bool> loaded;
    // Each loaded transaction maps to whether it already has a row in the new order; every entry
    // starts false.
    loaded.reserve(static_cast<qsizetype>(transactions.size()));
    for (const TParsedTransaction* t : transactions)
        loaded.insert(t, false);
    std::vector<TParsedTransaction*> rows;
    std::vector<quint8> checked;
    rows.reserve(transactions.size());
    checked.reserve(transactions.size());
    for (size_t i = 0; i < FRows.size(); ++i) {
        auto it = loaded.find(FRows[i]);
        // A row whose transaction is no longer loaded is dropped. A pointer already placed (value
        // true) is skipped, so a transaction listed twice in FRows keeps only its first row and
        // mark.
        if (it == loaded.end() || it.value())
            continue;
        it.value() = true;
        rows.push_back(FRows[i]);
        checked.push_back(FChecked[i]);
    }
    // Entries still false were not among the old rows, so they are new and go at the end in list
    // order, checked.
    for (TParsedTransaction* t : transactions)
        if (!loaded.value(t)) {
            rows.push_back(t);
            checked.push_back(1);
        }
    FRows = std::move(rows);
    FChecked = std::move(checked);
    // The count is worked out again because kept rows bring their old marks. Example: old marks
    // 1,0,1; the third row's transaction is gone and two new ones come → marks 1,0,1,1 → count 3.
    FCheckedCount = static_cast<int>(std::count(FChecked.begin(), FChecked.end(), quint8(1)));
}

void TReviewRows::Clear()
{
    FRows.clear();
    FChecked.clear();
    FCheckedCount = 0;
}

void TReviewRows::SetChecked(int row, bool checked)
{
    // at() throws std::out_of_range for a row outside the grid.
    quint8& flag = FChecked.at(static_cast<size_t>(row));
    // A mark that does not change returns early, so the count moves only on a real change.
    if ((flag != 0) == checked)
        return;
    flag = checked ? 1 : 0;
    FCheckedCount += checked ? 1 : -1;
}

std::vector<int> TReviewRows::Sort(int column, int direction)
{
    const size_t count = FRows.size();
    std::vector<int> order(count);
    // order starts as the identity; with direction 0 or fewer than two rows it stays so and the
    // rows keep their places.
    std::iota(order.begin(), order.end(), 0);
    if (direction != 0 && count > 1) {
        // Keys are worked out once per row, not once per comparison.
        if (TParsedTransactionView::IsNumericColumn(column)) {
            std::vector<double> keys(count);
            for (size_t i = 0; i < count; ++i)
                keys[i] = TParsedTransactionView::SortValue(*FRows[i], column) * direction;
            std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys[a] < keys[b]; });
        } else {
            QCollator collator;
            collator.setCaseSensitivity(Qt::CaseInsensitive);
            collator.setNumericMode(true);
            std::vector<QCollatorSortKey> keys;
            keys.reserve(count);
            for (size_t i = 0; i < count; ++i)
                keys.push_back(collator.sortKey(TParsedTransactionView::ColumnValue(*FRows[i], column)));
            std::stable_sort(order.begin(), order.end(),
                             [&keys, direction](int a, int b) { return keys[a].compare(keys[b]) * direction < 0; });
        }
    }

    std::vector<TParsedTransaction*> rows(count);
    std::vector<quint8> checked(count);
    std::vector<int> newPosition(count);
    for (size_t i = 0; i < count; ++i) {
        rows[i] = FRows[order[i]];
        checked[i] = FChecked[order[i]];
        // newPosition is the inverse of order. Example: order [2,0,1] → old row 2 goes to 0, row 0
        // to 1, row 1 to 2 → newPosition [1,2,0].
        newPosition[order[i]] = static_cast<int>(i);
    }
    FRows.swap(rows);
    FChecked.swap(checked);
    return newPosition;
}

TTransactionRefs TReviewRows::PrepareTransactionList() const
{
    TTransactionRefs list;
    // Reserves the number of checked rows, which is the list's final size.
    list.reserve(static_cast<size_t>(FCheckedCount));
    for (size_t i = 0; i < FRows.size(); ++i)
        if (FChecked[i])
            list.push_back(FRows[i]);
    return list;
}
