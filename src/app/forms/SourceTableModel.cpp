// Quorble - the "Table View" of the source: the last file's lines as a table, numbered.
#include "app/forms/SourceTableModel.h"

#include "i18n/TranslationKeys.h"

namespace {

// The column order of the table: page, line number (within its page for a PDF), then the line's
// text.
enum TColumn
{
    ColPage,
    ColLine,
    ColText
};

} // namespace

void TSourceTableModel::Show(const QStringList& lines, const std::vector<QStringList>& pages)
{
    // With no pages, rows are read straight from `lines`, row i being line i. With pages, FRows
    // gets one (page, line) pair per line in page order; pages of 2 and 3 lines give (0,0), (0,1),
    // (1,0), (1,1), (1,2).
    beginResetModel();
    FRows.clear();
    // After Show exactly one of FLines and FPages is set, and rowCount, Text and data rely on
    // that.
    FLines = pages.empty() ? &lines : nullptr;
    FPages = pages.empty() ? nullptr : &pages;
    if (FPages)
        for (size_t page = 0; page < pages.size(); ++page)
            for (qsizetype line = 0; line < pages[page].size(); ++line)
                FRows.push_back({static_cast<int>(page), static_cast<int>(line)});
    endResetModel();
}

void TSourceTableModel::Clear()
{
    beginResetModel();
    FRows.clear();
    FLines = nullptr;
    FPages = nullptr;
    endResetModel();
}

int TSourceTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // The count is FRows' size for pages, the line count for a text file, and 0 after Clear.
    return FPages ? static_cast<int>(FRows.size()) : FLines ? static_cast<int>(FLines->size()) : 0;
}

int TSourceTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

const QString& TSourceTableModel::Text(const TRow& row) const
{
    return FPages ? (*FPages)[static_cast<size_t>(row.Page)].at(row.Line) : FLines->at(row.Line);
}

QVariant TSourceTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    // For a text file the row is made on the spot as page 0 with the row's index as the line, so
    // Text reads FLines at that index.
    const TRow row = FPages ? FRows[static_cast<size_t>(index.row())] : TRow{0, index.row()};
    if (role == Qt::TextAlignmentRole)
        return index.column() == ColText ? QVariant() : QVariant((Qt::AlignRight | Qt::AlignVCenter).toInt());
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case ColPage:
        // Both numbers count from 1; the page cell stays empty for a text file.
        return FPages ? QVariant(row.Page + 1) : QVariant();
    case ColLine:
        return row.Line + 1;
    case ColText:
        return Text(row);
    default:
        return {};
    }
}

QVariant TSourceTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case ColPage:
        return MainText(MainKey::ColumnSourcePage);
    case ColLine:
        return MainText(MainKey::ColumnSourceLine);
    case ColText:
        return MainText(MainKey::ColumnSourceText);
    default:
        return {};
    }
}
