// Quorble - the review grid's model: one row per loaded transaction, cells computed when the view asks.
#pragma once

#include "app/GridEdits.h"
#include "app/ReviewRows.h"
#include "app/RowSearch.h"

#include <QAbstractTableModel>
#include <QItemSelection>
#include <QSet>

class TDuplicateFinder;

/// What a command does to the selected rows of the review grid.
enum class TSelectionCommand
{
    Check,
    Uncheck,
    ToggleCheck, ///< uncheck when all are checked, else check all
    ChangeSign   ///< reverse the sign of the amount and its split parts
};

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
    /// Runs `command` on the rows in `selection`.
    void Apply(TSelectionCommand command, const QItemSelection& selection);

    /// Checks or unchecks the rows of `transactions` as loaded state (not a step to undo).
    void SetLoadedChecks(const TTransactionRefs& transactions, bool checked);
    /// Shows only the rows whose texts contain `text` (TRowSearch); blank shows every row. Checks stay.
    void SetFilter(const QString& text);
    [[nodiscard]] const QString& Filter() const { return FFilter; }
    /// Makes the texts the search looks at for at most `count` more rows, before the first key is typed;
    /// true when every row's texts are made.
    bool PrepareSearch(int count) { return FSearch.PrepareSome(FRows, count); }
    [[nodiscard]] bool SearchPrepared() const { return FSearch.Prepared(); }
    /// Rows that repeat an earlier file's rows are shown as such.
    void SetDuplicates(const TDuplicateFinder* duplicates) { FDuplicates = duplicates; }

    /// Checks, unchecks and sign changes are steps of this history; the window adds its own (rules).
    [[nodiscard]] const TEditHistory& History() const { return FHistory; }
    /// Records a step made outside the model (a rule set from the grid).
    void PushStep(TEditHistory::TStep step);
    void Undo();
    void Redo();
    /// True when the user changed the row's check (from how it was loaded) or reversed its sign.
    [[nodiscard]] bool ChangedByUser(int row) const;

    // The rows' hints; the translator replaces them. %1 is the number of the earlier row.
    QString DuplicateText = QStringLiteral("Duplicate of row %1: the same transaction id of the same account, from "
                                           "another file. Check it to convert it anyway.");
    QString PossibleDuplicateText = QStringLiteral("Possible duplicate of row %1: the same account, date, amount and "
                                                   "payee in another file. Check it to convert it anyway.");
    QString ChangedText = QStringLiteral("Changed by you; Undo (Ctrl+Z) takes it back.");

    /// Every row, also those the filter hides.
    [[nodiscard]] const TReviewRows& Rows() const { return FRows; }
    [[nodiscard]] TParsedTransaction* Transaction(int row) const;
    /// The tool tip of a date cell whose date the file did not give.
    [[nodiscard]] static QString DateUnreadHint();

Q_SIGNALS:
    /// A step was added to the history, undone or made again.
    void HistoryChanged();

private:
    void RowsChanged(int top, int bottom, int firstColumn, int lastColumn, const QList<int>& roles);
    /// The row of FRows shown at `row`.
    [[nodiscard]] int Base(int row) const { return FFiltered ? FVisible[static_cast<size_t>(row)] : row; }
    [[nodiscard]] std::vector<int> SelectedBaseRows(const QItemSelection& selection) const;
    void ApplyChecks(const QList<QPair<const TParsedTransaction*, bool>>& checks);
    void ApplySigns(const QList<const TParsedTransaction*>& transactions);
    void Refilter();

    TReviewRows FRows;
    TRowSearch FSearch;
    QString FFilter;
    bool FFiltered = false;
    std::vector<int> FVisible;
    const TDuplicateFinder* FDuplicates = nullptr;
    QSet<const TParsedTransaction*> FReversed; // signs reversed an odd number of times
    TEditHistory FHistory;
};
