// Quorble - the "Table View" of the source: the last file's lines as a table, numbered.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

/// The lines of the last loaded file, one row each: the line's number and its text; for a PDF also the page,
/// with the lines numbered within their page. Holds references to the lists it is given, which must stay
/// alive and unchanged until the next Show or Clear.
class TSourceTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    /// A text file's `lines`, or a PDF's `pages` when they are not empty.
    void Show(const QStringList& lines, const std::vector<QStringList>& pages);
    void Clear();

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role = Qt::DisplayRole) const override;

private:
    struct TRow
    {
        int Page;
        int Line;
    };
    [[nodiscard]] const QString& Text(const TRow& row) const;

    const QStringList* FLines = nullptr;
    const std::vector<QStringList>* FPages = nullptr;
    std::vector<TRow> FRows; // for a PDF: page and line of each row
};
