// Quorble - an editor of one rename table: rows of a unique key and a value.
#include "app/forms/KeyValueEditor.h"

#include "i18n/TranslationKeys.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The model's two columns: a row's `first` is shown in the key column and its `second` in the
// value column.
constexpr int KeyColumn = 0;
constexpr int ValueColumn = 1;

// True when `widget` is `ancestor` itself or lies anywhere inside it; a null `widget` is never
// within, so focus arriving from no widget counts as coming from outside.
bool Within(const QWidget* widget, const QWidget* ancestor)
{
    return widget && (widget == ancestor || ancestor->isAncestorOf(widget));
}

// Gives access to the view's own commit of an open cell editor.
class TRowsGrid : public QTableView
{
public:
    using QTableView::QTableView;

    // eventFilter reads this so that Insert and Ctrl+Delete reach an open line editor instead of
    // adding or deleting rows.
    [[nodiscard]] bool Editing() const { return state() == QAbstractItemView::EditingState; }

    // Treats the focus widget as the open editor only when it lies in the viewport; otherwise
    // nothing is committed and the editor stays open. commitData runs the delegate's setModelData,
    // so a refused key is dropped here as well, and NoHint closes the editor without moving to
    // another cell.
    void CommitOpenEditor()
    {
        if (!Editing())
            return;
        QWidget* editor = QApplication::focusWidget();
        if (!editor || !viewport()->isAncestorOf(editor))
            return;
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
};

} // namespace

// The editor's rows, blank ones included; the table gets the others.
class TKeyValueEditor::TRowsModel : public QAbstractTableModel
{
public:
    TRowsModel(const QString& keyTitle, const QString& valueTitle, QObject* parent)
        : QAbstractTableModel(parent), FTitles{keyTitle, valueTitle}
    {}

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(FRows.size());
    }
    [[nodiscard]] int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : 2;
    }
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override
    {
        // Display and edit return the same text, so an opened editor starts from the stored text.
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return Cell(index.row(), index.column());
    }
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 2)
            return FTitles[section];
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::NoItemFlags;
    }
    // An unchanged text returns true without emitting dataChanged, so committing "Shop" over
    // "Shop" does not reach RowsEdited and does not mark the editor modified.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        TMappingTable::TRow& row = FRows[index.row()];
        QString& cell = index.column() == KeyColumn ? row.first : row.second;
        const QString text = value.toString();
        if (cell == text)
            return true;
        cell = text;
        Q_EMIT dataChanged(index, index);
        return true;
    }

    // Out-of-range rows read as empty, so Key(-1) or Key(RowCount()) give a blank key.
    [[nodiscard]] QString Cell(int row, int column) const
    {
        if (row < 0 || row >= FRows.size())
            return QString();
        return column == KeyColumn ? FRows[row].first : FRows[row].second;
    }
    [[nodiscard]] const QList<TMappingTable::TRow>& Rows() const { return FRows; }

    // An empty list becomes one blank row, so the grid always has a cell to type into; the reset
    // replaces every row at once.
    void SetRows(const QList<TMappingTable::TRow>& rows)
    {
        beginResetModel();
        FRows = rows;
        if (FRows.isEmpty())
            FRows.append(TMappingTable::TRow());
        endResetModel();
    }
    // Announced as an insertion, not a data change, so the new blank row alone does not count as
    // an edit.
    void AppendRow()
    {
        const int at = static_cast<int>(FRows.size());
        beginInsertRows(QModelIndex(), at, at);
        FRows.append(TMappingTable::TRow());
        endInsertRows();
    }
    void RemoveRow(int at)
    {
        beginRemoveRows(QModelIndex(), at, at);
        FRows.removeAt(at);
        endRemoveRows();
    }
    // Blanks the only row instead of removing it, keeping at least one row; the dataChanged it
    // emits spans both cells, which is why DeleteRow wraps it in FFilling.
    void EmptyRow(int at)
    {
        FRows[at] = TMappingTable::TRow();
        Q_EMIT dataChanged(index(at, KeyColumn), index(at, ValueColumn));
    }

private:
    QList<TMappingTable::TRow> FRows;
    QString FTitles[2];

public:
    // headerDataChanged over sections 0 and 1 makes the header repaint with the new titles.
    void SetTitles(const QString& keyTitle, const QString& valueTitle)
    {
        FTitles[0] = keyTitle;
        FTitles[1] = valueTitle;
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, 1);
    }
};

// Refuses a typed key before it reaches the rows: the cell keeps its former key.
class TKeyValueEditor::TKeyDelegate : public QStyledItemDelegate
{
public:
    explicit TKeyDelegate(TKeyValueEditor& owner) : QStyledItemDelegate(&owner), FOwner(owner) {}

    // For the key column, an unchanged key writes nothing, and a refused key reports its reason
    // and writes nothing, so the cell keeps its former key. Values and accepted keys go through
    // the base delegate, which calls setData. An editor that is not a QLineEdit is read as an
    // empty key.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (index.column() == KeyColumn) {
            const auto* line = qobject_cast<const QLineEdit*>(editor);
            const QString key = line ? line->text() : QString();
            if (key == FOwner.Key(index.row()))
                return;
            const QString reason = FOwner.KeyRefusal(index.row(), key);
            if (!reason.isEmpty()) {
                FOwner.Refuse(reason);
                return;
            }
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    TKeyValueEditor& FOwner;
};

TKeyValueEditor::TKeyValueEditor(const QString& keyTitle, const QString& valueTitle, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    FModel = new TRowsModel(keyTitle, valueTitle, this);
    FGrid = new TRowsGrid(this);
    FGrid->setObjectName(QStringLiteral("Rows"));
    FGrid->setModel(FModel);
    FGrid->verticalHeader()->hide();
    FGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    FGrid->horizontalHeader()->setStretchLastSection(true);
    FGrid->setColumnWidth(KeyColumn, 220);
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid->setTabKeyNavigation(true);
    FGrid->setWordWrap(false);
    FGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // The delegate's parent is the editor, so it is deleted along with it.
    FGrid->setItemDelegate(new TKeyDelegate(*this));
    // Lets eventFilter take Insert and Ctrl+Delete before the view treats them as keys that start
    // editing.
    FGrid->installEventFilter(this);
    layout->addWidget(FGrid, 1);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(0, 0, 0, 0);
    FRefused = new QLabel(this);
    FRefused->setObjectName(QStringLiteral("laKeyRefused"));
    FRefused->setWordWrap(true);
    QPalette palette = FRefused->palette();
    palette.setColor(QPalette::WindowText, QColor(0xb0, 0x00, 0x20));
    FRefused->setPalette(palette);
    FRefused->hide();
    bar->addWidget(FRefused, 1);
    bar->addStretch();
    FAddRow = new QPushButton(MainText(MainKey::AddRow), this);
    FAddRow->setObjectName(QStringLiteral("btAddRow"));
    FDeleteRow = new QPushButton(MainText(MainKey::DeleteRow), this);
    FDeleteRow->setObjectName(QStringLiteral("btDeleteRow"));
    bar->addWidget(FAddRow);
    bar->addWidget(FDeleteRow);
    layout->addLayout(bar);

    connect(FAddRow, &QPushButton::clicked, this, &TKeyValueEditor::AddRow);
    connect(FDeleteRow, &QPushButton::clicked, this, &TKeyValueEditor::DeleteRow);
    // Every accepted cell change is written to the table at once through RowsEdited.
    connect(FModel, &QAbstractItemModel::dataChanged, this, &TKeyValueEditor::RowsEdited);
    // Watched application-wide, so that the focus leaving by any path can raise Exited.
    connect(qApp, &QApplication::focusChanged, this, &TKeyValueEditor::FocusChanged);

    // Starts with one blank row before any table is set.
    ShowRows({});
}

TKeyValueEditor::~TKeyValueEditor()
{
    // Deleting the children moves the focus; the handlers must not run on a half-destroyed editor.
    if (qApp)
        disconnect(qApp, nullptr, this, nullptr);
    FGrid->removeEventFilter(this);
}

// A null table shows one blank row and makes WriteBack do nothing. Clearing FModified keeps edits
// made for the previous table from raising Exited.
void TKeyValueEditor::SetTable(TMappingTable* table)
{
    FTable = table;
    FModified = false;
    UpdateFromTable();
}

void TKeyValueEditor::UpdateFromTable()
{
    ShowRows(FTable ? FTable->Rows() : QList<TMappingTable::TRow>());
}

// FFilling makes RowsEdited ignore data changes while the rows are replaced, so showing the table
// is not counted as an edit or written back.
void TKeyValueEditor::ShowRows(const QList<TMappingTable::TRow>& rows)
{
    FFilling = true;
    FModel->SetRows(rows);
    FFilling = false;
}

// Copies the grid's rows in order, skipping fully blank ones; a row with only a key or only a
// value is kept. Rows ("a","1"), ("",""), ("","x") write ("a","1"), ("","x").
void TKeyValueEditor::WriteBack()
{
    if (!FTable)
        return;
    QList<TMappingTable::TRow> rows;
    rows.reserve(FModel->Rows().size());
    // A row still blank is the editor's, not the table's.
    for (const TMappingTable::TRow& row : FModel->Rows())
        if (!row.first.isEmpty() || !row.second.isEmpty())
            rows.append(row);
    FTable->SetRows(rows);
}

// The order matters: the open cell is committed and written back first, so the table's own cleanup
// sees the last edit, and the grid is then refilled with what the cleanup left.
void TKeyValueEditor::MappingCleanup()
{
    CommitEdits();
    WriteBack();
    if (FTable)
        FTable->MappingCleanup();
    UpdateFromTable();
}

void TKeyValueEditor::CommitEdits()
{
    static_cast<TRowsGrid*>(FGrid)->CommitOpenEditor();
}

// Commits an open cell first so a typed but uncommitted change counts; a second call returns false
// until the next edit.
bool TKeyValueEditor::TakeModified()
{
    CommitEdits();
    const bool modified = FModified;
    FModified = false;
    return modified;
}

void TKeyValueEditor::SetCurrentCell(int row, int column)
{
    FGrid->setCurrentIndex(FModel->index(row, column));
}

// The new row is blank, so it is not marked as modified and WriteBack would skip it; focus and an
// open editor on its key cell let the user type at once.
void TKeyValueEditor::AddRow()
{
    FFilling = true;
    FModel->AppendRow();
    FFilling = false;
    const QModelIndex key = FModel->index(RowCount() - 1, KeyColumn);
    FGrid->setFocus();
    FGrid->setCurrentIndex(key);
    FGrid->edit(key);
}

// Without a current row nothing happens. The last remaining row is emptied rather than removed.
// Only a row that had a key or value marks the editor modified and is written back; deleting a
// blank row leaves the table as it was.
void TKeyValueEditor::DeleteRow()
{
    const int row = FGrid->currentIndex().row();
    if (row < 0 || row >= RowCount())
        return;
    const bool hadContent = !Key(row).isEmpty() || !Value(row).isEmpty();
    FFilling = true;
    if (RowCount() == 1)
        FModel->EmptyRow(row);
    else
        FModel->RemoveRow(row);
    FFilling = false;
    if (hadContent) {
        FModified = true;
        WriteBack();
    }
}

int TKeyValueEditor::RowCount() const
{
    return FModel->rowCount();
}

QString TKeyValueEditor::Key(int row) const
{
    return FModel->Cell(row, KeyColumn);
}

QString TKeyValueEditor::Value(int row) const
{
    return FModel->Cell(row, ValueColumn);
}

void TKeyValueEditor::SetTitles(const QString& keyTitle, const QString& valueTitle)
{
    FModel->SetTitles(keyTitle, valueTitle);
    FAddRow->setText(MainText(MainKey::AddRow));
    FDeleteRow->setText(MainText(MainKey::DeleteRow));
}

// Empty while the refusal label is hidden; RowsEdited hides it after the next accepted edit.
QString TKeyValueEditor::RefusalReason() const
{
    return FRefused->isHidden() ? QString() : FRefused->text();
}

// The "=" check runs on the untrimmed key. A blank or whitespace-only key is never refused, so
// several blank rows may exist. Duplicates are compared trimmed and ignoring case, skipping the
// row itself: typing " shop " in row 2 while row 0 holds "Shop" is refused with "shop".
QString TKeyValueEditor::KeyRefusal(int row, const QString& key) const
{
    // Rows are stored as "key=value": a key with "=" would come back as another rule.
    if (key.contains(u'='))
        return MainText(MainKey::KeyWithEquals);
    const QString trimmed = key.trimmed();
    if (trimmed.isEmpty())
        return QString();
    for (int other = 0; other < RowCount(); ++other) {
        if (other != row && Key(other).trimmed().compare(trimmed, Qt::CaseInsensitive) == 0)
            return MainText(MainKey::KeyTwice, {trimmed});
    }
    return QString();
}

// The rows stay untouched, so a refusal does not set FModified.
void TKeyValueEditor::Refuse(const QString& reason)
{
    FRefused->setText(reason);
    FRefused->show();
    Q_EMIT KeyRefused(reason);
}

// Any accepted change clears an earlier refusal, marks the editor modified and writes every row
// back.
void TKeyValueEditor::RowsEdited()
{
    if (FFilling)
        return;
    FRefused->hide();
    FRefused->clear();
    FModified = true;
    WriteBack();
}

// Moving between the grid and the buttons stays inside and raises nothing. The flag is cleared, so
// one batch of edits raises Exited once.
void TKeyValueEditor::FocusChanged(QWidget* old, QWidget* now)
{
    // Losing the focus to no widget (another application became active) is no leaving.
    if (!now || !Within(old, this) || Within(now, this))
        return;
    if (FModified) {
        FModified = false;
        Q_EMIT Exited();
    }
}

// Only while no cell editor is open: Insert with no modifier adds a row and Ctrl+Delete deletes
// one. Other keys go on to the view, where AnyKeyPressed starts editing.
bool TKeyValueEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FGrid && event->type() == QEvent::KeyPress && !static_cast<TRowsGrid*>(FGrid)->Editing()) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
            AddRow();
            return true;
        }
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
            DeleteRow();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
