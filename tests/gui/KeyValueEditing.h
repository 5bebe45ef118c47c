// Quorble - typing into a key/value editor as a user does, for the GUI tests.
#pragma once

#include "app/forms/KeyValueEditor.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace KeyValueEditing {

/// The line edit of the cell being edited, or nullptr.
inline QLineEdit* OpenCellEditor(const TKeyValueEditor& editor)
{
    auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return line && editor.Grid()->viewport()->isAncestorOf(line) ? line : nullptr;
}

/// Makes the cell current, starts editing it with F2, replaces its text with `text` and, unless `finish`
/// is 0, ends with that key (Return commits, Tab commits and edits the next cell). Returns false when no
/// cell editor opened.
inline bool TypeIntoCell(TKeyValueEditor& editor, int row, int column, const QString& text,
                         Qt::Key finish = Qt::Key_Return)
{
    QTableView* grid = editor.Grid();
    grid->setFocus();
    editor.SetCurrentCell(row, column);
    QTest::keyClick(grid, Qt::Key_F2);
    QLineEdit* line = OpenCellEditor(editor);
    if (!line)
        return false;
    line->selectAll();
    QTest::keyClicks(line, text);
    if (finish != 0)
        QTest::keyClick(line, finish);
    // Return commits through a queued call.
    QCoreApplication::processEvents();
    return true;
}

} // namespace KeyValueEditing
