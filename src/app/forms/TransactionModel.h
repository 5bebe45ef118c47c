// Quorble - the review grid's model: one row per loaded transaction, cells computed when the view asks.
#pragma once

#include "app/ReviewRows.h"

#include <QAbstractTableModel>
#include <QItemSelection>

/// Table model over the loaded transactions. Holds a pointer and a check mark per row (TReviewRows); every
/// cell text is worked out by TParsedTransactionView when the view paints it, so no text is kept.
class TTransactionModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TTransactionModel(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role = Qt::DisplayRole) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    /// Sorts by a column; the check marks and the selection move with their rows.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    /// One row per transaction; rows already shown keep their place and check mark, new ones follow checked.
    void Rebuild(const TTransactionRefs& transactions);
    void Clear();
    /// Tells the views that every cell may read differently (options, patterns, captions changed).
    void RefreshAll();
    /// Checks or unchecks the rows in `selection`.
    void SetChecked(const QItemSelection& selection, bool checked);
    /// Unchecks the rows in `selection` when all are checked, checks them all otherwise.
    void ToggleChecked(const QItemSelection& selection);
    /// Reverses the sign of the rows in `selection` (amount and split parts).
    void ReverseSign(const QItemSelection& selection);

    [[nodiscard]] const TReviewRows& Rows() const { return FRows; }
    [[nodiscard]] TParsedTransaction* Transaction(int row) const;

private:
    void RowsChanged(int top, int bottom, int firstColumn, int lastColumn, const QList<int>& roles);

    TReviewRows FRows;
};
