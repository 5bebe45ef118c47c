// Quorble - the review grid's model: one row per loaded transaction, cells computed when the view asks.
#include "app/forms/TransactionModel.h"

#include "app/Duplicates.h"
#include "app/ParsedTransactionView.h"
#include "i18n/TranslationKeys.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHash>

#include <algorithm>
#include <vector>

using View = TParsedTransactionView;

namespace {

// The same alignment serves both cells and headers, so each header lines up with its column.
int Alignment(int column)
{
    return (View::IsRightAligned(column) ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter)
        .toInt();
}

} // namespace

TTransactionModel::TTransactionModel(QObject* parent) : QAbstractTableModel(parent) {}

int TTransactionModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // While a filter is on, the grid shows only FVisible's rows, each holding the index of a row
    // in FRows.
    return FFiltered ? static_cast<int>(FVisible.size()) : FRows.Count();
}

int TTransactionModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : View::ColumnCount();
}

TParsedTransaction* TTransactionModel::Transaction(int row) const
{
    // Rows out of range, negative ones included, give nullptr, which data and ChangedByUser treat
    // as an empty cell.
    return row >= 0 && row < rowCount() ? FRows.Transaction(Base(row)) : nullptr;
}

bool TTransactionModel::ChangedByUser(int row) const
{
    const TParsedTransaction* t = Transaction(row);
    if (!t)
        return false;
    // Without duplicate marks every row counts as checked at load; with them, only unmarked rows
    // do. A row counts as changed when its check differs from that, or while it is in FReversed.
    // For example, a same-id duplicate that the user checked shows in italics.
    const bool loadedChecked = !FDuplicates || FDuplicates->Mark(t).Kind == TDuplicateKind::None;
    return FRows.IsChecked(Base(row)) != loadedChecked || FReversed.contains(t);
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
            return static_cast<int>(FRows.IsChecked(Base(index.row())) ? Qt::Checked : Qt::Unchecked);
        return {};
    case Qt::TextAlignmentRole:
        return Alignment(index.column());
    // A date the file did not give (today's stands in) is shown in red with the reason beside it.
    case Qt::ForegroundRole:
        if (index.column() == View::ColDate && t->GetDateUnread())
            return QBrush(Qt::red);
        // A row the statement's running balance does not reach: its amount is in question.
        if (t->GetBalanceStepWrong() && (index.column() == View::ColAmount || index.column() == View::ColDeposit ||
                                         index.column() == View::ColWithdrawal))
            return QBrush(Qt::red);
        return {};
    case Qt::ToolTipRole: {
        QStringList hints;
        if (index.column() == View::ColDate && t->GetDateUnread())
            hints << DateUnreadHint();
        if (t->GetBalanceStepWrong())
            hints << MainText(MainKey::HintBalanceStep);
        const TDuplicateMark mark = FDuplicates ? FDuplicates->Mark(t) : TDuplicateMark();
        if (mark.Kind != TDuplicateKind::None)
            hints << (mark.Kind == TDuplicateKind::SameId ? DuplicateText : PossibleDuplicateText)
                         .arg(mark.Original ? mark.Original->GetRow() : 0);
        if (ChangedByUser(index.row()))
            hints << ChangedText;
        return hints.isEmpty() ? QVariant() : QVariant(hints.join(u'\n'));
    }
    case Qt::BackgroundRole:
        // Same-id duplicates and possible duplicates get two different backgrounds; unmarked rows
        // keep the view's default.
        if (FDuplicates) {
            const TDuplicateKind kind = FDuplicates->Mark(t).Kind;
            if (kind == TDuplicateKind::SameId)
                return QBrush(QColor(255, 221, 204));
            if (kind == TDuplicateKind::Possible)
                return QBrush(QColor(255, 243, 191));
        }
        return {};
    case Qt::FontRole:
        if (ChangedByUser(index.row())) {
            QFont font;
            font.setItalic(true);
            return font;
        }
        return {};
    default:
        return {};
    }
}

QString TTransactionModel::DateUnreadHint()
{
    return MainText(MainKey::DateUnread);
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
    // Only check-state edits on ColRow are taken; a click goes through SetChecked, so it can be
    // undone just like a menu command.
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != View::ColRow || index.row() >= rowCount())
        return false;
    SetChecked(QItemSelection(index, index), value.toInt() == Qt::Checked);
    return true;
}

void TTransactionModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= View::ColumnCount())
        return;
    const QList<QPersistentModelIndex> parents;
    Q_EMIT layoutAboutToBeChanged(parents, QAbstractItemModel::VerticalSortHint);
    // The old visible list is copied before sorting because the persistent indexes below are
    // mapped from old visible rows; `moved` gives each old row of FRows its new position.
    const std::vector<int> oldVisible = FVisible;
    const std::vector<int> moved = FRows.Sort(column, order == Qt::AscendingOrder ? 1 : -1);
    // A filtered grid shows the same rows in their new order.
    std::vector<int> shownAt;
    if (FFiltered) {
        // The new positions of the rows that were visible are marked, then FVisible is rebuilt in
        // the sorted order; shownAt maps a new position to its visible row, or to -1 when hidden.
        // For example, visible rows {2,5}, moved to 0 and 3, give FVisible {0,3}, with
        // shownAt[0]=0 and shownAt[3]=1.
        std::vector<quint8> shown(static_cast<size_t>(FRows.Count()), 0);
        for (const int base : oldVisible)
            shown[static_cast<size_t>(moved[static_cast<size_t>(base)])] = 1;
        FVisible.clear();
        shownAt.assign(shown.size(), -1);
        for (size_t i = 0; i < shown.size(); ++i)
            if (shown[i]) {
                shownAt[i] = static_cast<int>(FVisible.size());
                FVisible.push_back(static_cast<int>(i));
            }
    }
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    // Each persistent index, such as the current cell or the selection, moves to the row its
    // transaction now occupies.
    for (const QModelIndex& index : before) {
        const int oldBase = FFiltered ? oldVisible[static_cast<size_t>(index.row())] : index.row();
        const int newBase = moved[static_cast<size_t>(oldBase)];
        after << this->index(FFiltered ? shownAt[static_cast<size_t>(newBase)] : newBase, index.column());
    }
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged(parents, QAbstractItemModel::VerticalSortHint);
}

void TTransactionModel::Rebuild(const TTransactionRefs& transactions)
{
    beginResetModel();
    // The search's cached texts belong to the old rows, so they are dropped; the current filter is
    // then applied again to the new rows.
    FRows.Rebuild(transactions);
    FSearch.Clear();
    Refilter();
    endResetModel();
}

void TTransactionModel::Clear()
{
    beginResetModel();
    FRows.Clear();
    FSearch.Clear();
    FVisible.clear();
    FReversed.clear();
    // The undo steps hold pointers to the old transactions, so the history is emptied together
    // with the rows.
    FHistory.Clear();
    endResetModel();
    Q_EMIT HistoryChanged();
}

void TTransactionModel::RefreshAll()
{
    // The texts the search looks at may read differently now.
    FSearch.Clear();
    // With a filter on, the matching rows may now differ, so the model is reset; without one, only
    // the displayed texts change and the row count stays.
    if (FFiltered) {
        beginResetModel();
        Refilter();
        endResetModel();
    } else if (FRows.Count() > 0) {
        RowsChanged(0, FRows.Count() - 1, 0, View::ColumnCount() - 1, {Qt::DisplayRole});
    }
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, View::ColumnCount() - 1);
}

void TTransactionModel::RowsChanged(int top, int bottom, int firstColumn, int lastColumn, const QList<int>& roles)
{
    Q_EMIT dataChanged(index(top, firstColumn), index(bottom, lastColumn), roles);
}

std::vector<int> TTransactionModel::SelectedBaseRows(const QItemSelection& selection) const
{
    // Ranges of one selection may overlap; each row counts once.
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selection)
        for (int row = range.top(); row <= range.bottom(); ++row)
            if (row >= 0 && row < rowCount())
                rows.push_back(Base(row));
    // Sorting and removing repeats counts each row once; ranges 1..3 and 2..4 give 1, 2, 3, 4.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void TTransactionModel::ApplyChecks(const QList<QPair<const TParsedTransaction*, bool>>& checks)
{
    // Checks are matched by transaction pointer, not by row number, so an undo still finds its
    // rows after a sort or filter has moved them; transactions no longer among the rows are
    // skipped. For a repeated pointer the last entry wins.
    QHash<const TParsedTransaction*, bool> wanted;
    wanted.reserve(checks.size());
    for (const auto& check : checks)
        wanted.insert(check.first, check.second);
    for (int row = 0; row < FRows.Count(); ++row) {
        const auto it = wanted.constFind(FRows.Transaction(row));
        if (it != wanted.constEnd())
            FRows.SetChecked(row, *it);
    }
    // Any row may have changed, so every shown row is repainted.
    if (rowCount() > 0)
        RowsChanged(0, rowCount() - 1, 0, View::ColumnCount() - 1, {Qt::CheckStateRole, Qt::FontRole});
}

void TTransactionModel::ApplySigns(const QList<const TParsedTransaction*>& transactions)
{
    FSearch.Clear();
    for (const TParsedTransaction* t : transactions) {
        // The model holds the rows for change; the pointers are the same objects.
        ::ReverseSign(*const_cast<TParsedTransaction*>(t));
        // Membership toggles: reversing a transaction twice removes it again, so its row no longer
        // counts as changed.
        if (!FReversed.remove(t))
            FReversed.insert(t);
    }
    if (rowCount() > 0)
        RowsChanged(0, rowCount() - 1, 0, View::ColumnCount() - 1, {Qt::DisplayRole, Qt::FontRole});
}

void TTransactionModel::SetChecked(const QItemSelection& selection, bool checked)
{
    QList<QPair<const TParsedTransaction*, bool>> before;
    QList<QPair<const TParsedTransaction*, bool>> after;
    // Only rows whose check really changes are recorded, with the opposite state in `before`, so
    // undoing restores exactly those rows.
    for (const int base : SelectedBaseRows(selection)) {
        if (FRows.IsChecked(base) == checked)
            continue;
        before.append({FRows.Transaction(base), !checked});
        after.append({FRows.Transaction(base), checked});
        FRows.SetChecked(base, checked);
    }
    // Every selected range is repainted, even when no check changed.
    for (const QItemSelectionRange& range : selection)
        RowsChanged(range.top(), range.bottom(), 0, View::ColumnCount() - 1, {Qt::CheckStateRole, Qt::FontRole});
    // A command that changed nothing adds no history step.
    if (before.isEmpty())
        return;
    FHistory.Push({[this, before] { ApplyChecks(before); }, [this, after] { ApplyChecks(after); }});
    Q_EMIT HistoryChanged();
}

void TTransactionModel::SetLoadedChecks(const TTransactionRefs& transactions, bool checked)
{
    QList<QPair<const TParsedTransaction*, bool>> checks;
    checks.reserve(static_cast<qsizetype>(transactions.size()));
    for (const TParsedTransaction* t : transactions)
        checks.append({t, checked});
    // Checks set this way are not added to the history, so they cannot be undone.
    if (!checks.isEmpty())
        ApplyChecks(checks);
}

void TTransactionModel::Apply(TSelectionCommand command, const QItemSelection& selection)
{
    switch (command) {
    case TSelectionCommand::Check:
        SetChecked(selection, true);
        break;
    case TSelectionCommand::Uncheck:
        SetChecked(selection, false);
        break;
    case TSelectionCommand::ToggleCheck:
        ToggleChecked(selection);
        break;
    case TSelectionCommand::ChangeSign:
        ReverseSign(selection);
        break;
    }
}

void TTransactionModel::ToggleChecked(const QItemSelection& selection)
{
    // When every selected row is checked, all are unchecked; otherwise all are checked. Three rows
    // with one unchecked become three checked. An empty selection leaves allChecked true and
    // changes nothing.
    bool allChecked = true;
    for (const int base : SelectedBaseRows(selection))
        if (!FRows.IsChecked(base)) {
            allChecked = false;
            break;
        }
    SetChecked(selection, !allChecked);
}

void TTransactionModel::ReverseSign(const QItemSelection& selection)
{
    QList<const TParsedTransaction*> reversed;
    for (const int base : SelectedBaseRows(selection))
        reversed.append(FRows.Transaction(base));
    // An empty selection reverses nothing and pushes no step.
    if (reversed.isEmpty())
        return;
    ApplySigns(reversed);
    // Reversing again is its own undo.
    FHistory.Push({[this, reversed] { ApplySigns(reversed); }, [this, reversed] { ApplySigns(reversed); }});
    Q_EMIT HistoryChanged();
}

void TTransactionModel::PushStep(TEditHistory::TStep step)
{
    FHistory.Push(std::move(step));
    Q_EMIT HistoryChanged();
}

void TTransactionModel::Undo()
{
    FHistory.Undo();
    Q_EMIT HistoryChanged();
}

void TTransactionModel::Redo()
{
    FHistory.Redo();
    Q_EMIT HistoryChanged();
}

void TTransactionModel::SetFilter(const QString& text)
{
    // Setting the same text again skips the reset, so the selection and scroll position stay.
    if (text == FFilter)
        return;
    beginResetModel();
    FFilter = text;
    Refilter();
    endResetModel();
}

void TTransactionModel::Refilter()
{
    // The filter is on only when the folded text is not empty; a filter that folds to empty shows
    // all rows.
    FFiltered = !TRowSearch::Fold(FFilter).isEmpty();
    if (FFiltered)
        FVisible = FSearch.Filter(FRows, FFilter);
    else
        FVisible.clear();
}
