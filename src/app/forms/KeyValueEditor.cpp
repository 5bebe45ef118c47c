// Quorble - an editor of one rename table: rows of a unique key and a value.
#include "app/forms/KeyValueEditor.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int KeyColumn = 0;
constexpr int ValueColumn = 1;

bool Within(const QWidget* widget, const QWidget* ancestor)
{
    return widget && (widget == ancestor || ancestor->isAncestorOf(widget));
}

// Gives access to the view's own commit of an open cell editor.
class TRowsGrid : public QTableWidget
{
public:
    using QTableWidget::QTableWidget;

    [[nodiscard]] bool Editing() const { return state() == QAbstractItemView::EditingState; }

    void CommitOpenEditor()
    {
        if (state() != QAbstractItemView::EditingState)
            return;
        QWidget* editor = QApplication::focusWidget();
        if (!editor || !viewport()->isAncestorOf(editor))
            return;
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
};

} // namespace

// Refuses a typed key before it reaches the table: the cell keeps its former key.
class TKeyValueEditor::TKeyDelegate : public QStyledItemDelegate
{
public:
    explicit TKeyDelegate(TKeyValueEditor& owner) : QStyledItemDelegate(&owner), FOwner(owner) {}

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (index.column() == KeyColumn) {
            const auto* line = qobject_cast<const QLineEdit*>(editor);
            const QString reason = FOwner.KeyRefusal(index.row(), line ? line->text() : QString());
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

TKeyValueEditor::TKeyValueEditor(const QString& keyTitle, const QString& valueTitle, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    FGrid = new TRowsGrid(0, 2, this);
    FGrid->setObjectName(QStringLiteral("Rows"));
    FGrid->setHorizontalHeaderLabels({keyTitle, valueTitle});
    FGrid->verticalHeader()->hide();
    FGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    FGrid->horizontalHeader()->setStretchLastSection(true);
    FGrid->setColumnWidth(KeyColumn, 220);
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid->setTabKeyNavigation(true);
    FGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    FGrid->setItemDelegate(new TKeyDelegate(*this));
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
    FAddRow = new QPushButton(tr("Add Row"), this);
    FAddRow->setObjectName(QStringLiteral("btAddRow"));
    FDeleteRow = new QPushButton(tr("Delete Row"), this);
    FDeleteRow->setObjectName(QStringLiteral("btDeleteRow"));
    bar->addWidget(FAddRow);
    bar->addWidget(FDeleteRow);
    layout->addLayout(bar);

    connect(FAddRow, &QPushButton::clicked, this, &TKeyValueEditor::AddRow);
    connect(FDeleteRow, &QPushButton::clicked, this, &TKeyValueEditor::DeleteRow);
    connect(FGrid, &QTableWidget::itemChanged, this, &TKeyValueEditor::ItemChanged);
    connect(qApp, &QApplication::focusChanged, this, &TKeyValueEditor::FocusChanged);

    ShowRows({});
}

TKeyValueEditor::~TKeyValueEditor()
{
    // Deleting the children moves the focus; the handlers must not run on a half-destroyed editor.
    if (qApp)
        disconnect(qApp, nullptr, this, nullptr);
    FGrid->removeEventFilter(this);
}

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

void TKeyValueEditor::ShowRows(const QList<TMappingTable::TRow>& rows)
{
    FFilling = true;
    FGrid->setRowCount(0);
    const qsizetype count = std::max<qsizetype>(1, rows.size());
    FGrid->setRowCount(static_cast<int>(count));
    for (int row = 0; row < count; ++row) {
        const bool known = row < rows.size();
        FGrid->setItem(row, KeyColumn, new QTableWidgetItem(known ? rows[row].first : QString()));
        FGrid->setItem(row, ValueColumn, new QTableWidgetItem(known ? rows[row].second : QString()));
    }
    FFilling = false;
}

void TKeyValueEditor::WriteBack()
{
    if (!FTable)
        return;
    QList<TMappingTable::TRow> rows;
    for (int row = 0; row < RowCount(); ++row) {
        const QString key = Key(row);
        const QString value = Value(row);
        // A row still blank is the editor's, not the table's.
        if (!key.isEmpty() || !value.isEmpty())
            rows.append({key, value});
    }
    FTable->SetRows(rows);
}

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

bool TKeyValueEditor::TakeModified()
{
    CommitEdits();
    const bool modified = FModified;
    FModified = false;
    return modified;
}

void TKeyValueEditor::AddRow()
{
    const int row = RowCount();
    FFilling = true;
    FGrid->insertRow(row);
    FGrid->setItem(row, KeyColumn, new QTableWidgetItem);
    FGrid->setItem(row, ValueColumn, new QTableWidgetItem);
    FFilling = false;
    FGrid->setFocus();
    FGrid->setCurrentCell(row, KeyColumn);
    FGrid->editItem(FGrid->item(row, KeyColumn));
}

void TKeyValueEditor::DeleteRow()
{
    const int row = FGrid->currentRow();
    if (row < 0 || row >= RowCount())
        return;
    const bool hadContent = !Key(row).isEmpty() || !Value(row).isEmpty();
    FFilling = true;
    if (RowCount() == 1) {
        FGrid->item(row, KeyColumn)->setText(QString());
        FGrid->item(row, ValueColumn)->setText(QString());
    } else {
        FGrid->removeRow(row);
    }
    FFilling = false;
    if (hadContent) {
        FModified = true;
        WriteBack();
    }
}

int TKeyValueEditor::RowCount() const
{
    return FGrid->rowCount();
}

QString TKeyValueEditor::Key(int row) const
{
    const QTableWidgetItem* item = FGrid->item(row, KeyColumn);
    return item ? item->text() : QString();
}

QString TKeyValueEditor::Value(int row) const
{
    const QTableWidgetItem* item = FGrid->item(row, ValueColumn);
    return item ? item->text() : QString();
}

QString TKeyValueEditor::RefusalReason() const
{
    return FRefused->isHidden() ? QString() : FRefused->text();
}

QString TKeyValueEditor::KeyRefusal(int row, const QString& key) const
{
    // Rows are stored as "key=value": a key with "=" would come back as another rule.
    if (key.contains(u'='))
        return tr("A key cannot contain \"=\".");
    const QString trimmed = key.trimmed();
    if (trimmed.isEmpty())
        return QString();
    for (int other = 0; other < RowCount(); ++other) {
        if (other != row && Key(other).trimmed().compare(trimmed, Qt::CaseInsensitive) == 0)
            return tr("\"%1\" is already a key of this table.").arg(trimmed);
    }
    return QString();
}

void TKeyValueEditor::Refuse(const QString& reason)
{
    FRefused->setText(reason);
    FRefused->show();
    Q_EMIT KeyRefused(reason);
}

void TKeyValueEditor::ItemChanged(QTableWidgetItem* item)
{
    if (FFilling || !item)
        return;
    FRefused->hide();
    FRefused->clear();
    FModified = true;
    WriteBack();
}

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
