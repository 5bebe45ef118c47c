// Quorble - an editor of one rename table: rows of a unique key and a value.
#pragma once

#include "app/MappingTable.h"

#include <QString>
#include <QWidget>

class QLabel;
class QModelIndex;
class QPushButton;
class QTableView;

/// A grid with a key column and a value column over one TMappingTable. Every edit is written back into the
/// table at once. The grid is a view on a model of the rows (no item per cell), so a load that brings
/// tens of thousands of payees stays quick. A key that another row already has (compared trimmed and without regard to
/// case) or that holds "=" is refused: the cell keeps its former key and the reason shows under the grid. The editor
/// always shows at least one row.
class TKeyValueEditor : public QWidget
{
    Q_OBJECT
public:
    TKeyValueEditor(const QString& keyTitle, const QString& valueTitle, QWidget* parent = nullptr);
    ~TKeyValueEditor() override;

    /// Shows the rows of `table` and edits it from now on; the table must outlive the editor (nullptr
    /// detaches it).
    void SetTable(TMappingTable* table);
    /// The column titles, and the buttons' texts in the current language.
    void SetTitles(const QString& keyTitle, const QString& valueTitle);
    [[nodiscard]] TMappingTable* Table() const { return FTable; }
    /// Shows the table's rows again, after rows were changed outside the editor.
    void UpdateFromTable();
    /// Removes the rows that are no rules (empty key or value); the only row left is emptied instead.
    void MappingCleanup();
    /// Ends an edit still open in a cell, as leaving the cell would.
    void CommitEdits();
    /// Ends an open edit; true when the rows changed since the editor was last left (or since the last
    /// call), and counts the change as reported.
    bool TakeModified();

    /// Appends an empty row and starts editing its key.
    void AddRow();
    /// Deletes the current row; the only row is emptied instead.
    void DeleteRow();

    [[nodiscard]] int RowCount() const;
    [[nodiscard]] QString Key(int row) const;
    [[nodiscard]] QString Value(int row) const;
    [[nodiscard]] QTableView* Grid() const { return FGrid; }
    /// Makes the cell current (as a click would).
    void SetCurrentCell(int row, int column);
    /// Why the last key was refused; empty once a later edit went through.
    [[nodiscard]] QString RefusalReason() const;

    /// The reason a key cannot be given to row `row`; empty when it can.
    [[nodiscard]] QString KeyRefusal(int row, const QString& key) const;

Q_SIGNALS:
    /// The focus left the editor (to another control of the program) after its rows changed.
    void Exited();
    /// A typed key was refused; `reason` is the text shown under the grid.
    void KeyRefused(const QString& reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class TKeyDelegate;
    friend class TKeyDelegate;
    class TRowsModel;

    void ShowRows(const QList<TMappingTable::TRow>& rows);
    void WriteBack();
    void RowsEdited();
    void FocusChanged(QWidget* old, QWidget* now);
    void Refuse(const QString& reason);

    TRowsModel* FModel = nullptr;
    QTableView* FGrid = nullptr;
    QPushButton* FAddRow = nullptr;
    QPushButton* FDeleteRow = nullptr;
    QLabel* FRefused = nullptr;
    TMappingTable* FTable = nullptr;
    bool FFilling = false;
    bool FModified = false;
};
