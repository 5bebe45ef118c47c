// Quorble - the review grid's model: one row per loaded transaction, cells computed when the view asks.
#include "app/forms/TransactionModel.h"

#include "app/ParsedTransactionView.h"

#include <QBrush>

#include <algorithm>
#include <vector>

using View = TParsedTransactionView;

namespace {

int Alignment(int column)
{
    return (View::IsRightAligned(column) ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter)
        .toInt();
}

} // namespace

TTransactionModel::TTransactionModel(QObject* parent) : QAbstractTableModel(parent) {}

int TTransactionModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FRows.Count();
}

int TTransactionModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : View::ColumnCount();
}

TParsedTransaction* TTransactionModel::Transaction(int row) const
{
    return row >= 0 && row < FRows.Count() ? FRows.Transaction(row) : nullptr;
}

QVariant TTransactionModel::data(const QModelIndex& index, int role) const
{
    const TParsedTransaction* t = index.isValid() ? Transaction(index.row()) : nullptr;
    if (!t)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return View::ColumnValue(*t, index.column());
    case Qt::CheckStateRole:
        if (index.column() == View::ColRow)
            return static_cast<int>(FRows.IsChecked(index.row()) ? Qt::Checked : Qt::Unchecked);
        return {};
    case Qt::TextAlignmentRole:
        return Alignment(index.column());
    // A date the file did not give (today's stands in) is shown in red with the reason beside it.
    case Qt::ForegroundRole:
        if (index.column() == View::ColDate && t->GetDateUnread())
            return QBrush(Qt::red);
        return {};
    case Qt::ToolTipRole:
        if (index.column() == View::ColDate && t->GetDateUnread())
            return DateUnreadHint();
        return {};
    default:
        return {};
    }
}

QString TTransactionModel::DateUnreadHint()
{
    return QStringLiteral("The file gives no readable date for this transaction; today's date stands in. "
                          "Check it before converting.");
}

QVariant TTransactionModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= View::ColumnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return View::Header().at(section);
    if (role == Qt::TextAlignmentRole)
        return Alignment(section);
    return {};
}

Qt::ItemFlags TTransactionModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == View::ColRow)
        result |= Qt::ItemIsUserCheckable;
    return result;
}

bool TTransactionModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != View::ColRow ||
        index.row() >= FRows.Count())
        return false;
    FRows.SetChecked(index.row(), value.toInt() == Qt::Checked);
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

void TTransactionModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= View::ColumnCount())
        return;
    const QList<QPersistentModelIndex> parents;
    Q_EMIT layoutAboutToBeChanged(parents, QAbstractItemModel::VerticalSortHint);
    const std::vector<int> moved = FRows.Sort(column, order == Qt::AscendingOrder ? 1 : -1);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before)
        after << this->index(moved[static_cast<size_t>(index.row())], index.column());
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged(parents, QAbstractItemModel::VerticalSortHint);
}

void TTransactionModel::Rebuild(const TTransactionRefs& transactions)
{
    beginResetModel();
    FRows.Rebuild(transactions);
    endResetModel();
}

void TTransactionModel::Clear()
{
    beginResetModel();
    FRows.Clear();
    endResetModel();
}

void TTransactionModel::RefreshAll()
{
    if (FRows.Count() > 0)
        RowsChanged(0, FRows.Count() - 1, 0, View::ColumnCount() - 1, {Qt::DisplayRole});
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, View::ColumnCount() - 1);
}

void TTransactionModel::RowsChanged(int top, int bottom, int firstColumn, int lastColumn, const QList<int>& roles)
{
    Q_EMIT dataChanged(index(top, firstColumn), index(bottom, lastColumn), roles);
}

void TTransactionModel::SetChecked(const QItemSelection& selection, bool checked)
{
    for (const QItemSelectionRange& range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            FRows.SetChecked(row, checked);
        RowsChanged(range.top(), range.bottom(), View::ColRow, View::ColRow, {Qt::CheckStateRole});
    }
}

void TTransactionModel::ToggleChecked(const QItemSelection& selection)
{
    bool allChecked = true;
    for (const QItemSelectionRange& range : selection)
        for (int row = range.top(); row <= range.bottom() && allChecked; ++row)
            allChecked = FRows.IsChecked(row);
    SetChecked(selection, !allChecked);
}

void TTransactionModel::ReverseSign(const QItemSelection& selection)
{
    // Ranges of one selection may overlap; each row is reversed once.
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selection)
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (const int row : rows)
        ::ReverseSign(*FRows.Transaction(row));
    if (!rows.empty())
        RowsChanged(rows.front(), rows.back(), 0, View::ColumnCount() - 1, {Qt::DisplayRole});
}
