// Quorble - changes made from the review grid: rules added to the rename tables, and their undo history.
#include "app/GridEdits.h"

namespace {

// Returns the first row whose key matches `key` after trimming both and ignoring case, or -1 when
// there is none.
qsizetype RowOf(const TMappingTable& table, const QString& key)
{
    const QList<TMappingTable::TRow>& rows = table.Rows();
    const QString wanted = key.trimmed();
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows[i].first.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Updates an existing row in place, keeping its position, or removes it when keepRow is false. A
// missing key is appended only when keepRow is true, and otherwise the table is left as it was.
// The whole row list is then set back on the table.
void SetValue(TMappingTable& table, const QString& key, const QString& value, bool keepRow)
{
    QList<TMappingTable::TRow> rows = table.Rows();
    const qsizetype at = RowOf(table, key);
    if (at >= 0 && keepRow)
        rows[at].second = value;
    else if (at >= 0)
        rows.removeAt(at);
    else if (keepRow)
        rows.append({key, value});
    table.SetRows(rows);
}

} // namespace

QString RuleKeyProblem(const QString& key)
{
    if (key.trimmed().isEmpty())
        return QStringLiteral("The payee is empty.");
    if (key.contains(u'='))
        return QStringLiteral("A payee with \"=\" cannot be a rule.");
    return QString();
}

// The old value and whether the row existed are recorded before the write. UndoRule can then
// restore the old value or remove a row that the change added.
TRuleChange SetRule(TMappingTable& table, const QString& key, const QString& value)
{
    TRuleChange change;
    change.Table = &table;
    change.Key = key.trimmed();
    change.Value = value.trimmed();
    const qsizetype at = RowOf(table, change.Key);
    change.Existed = at >= 0;
    if (change.Existed)
        change.OldValue = table.Rows().at(at).second;
    SetValue(table, change.Key, change.Value, true);
    return change;
}

void UndoRule(const TRuleChange& change)
{
    if (change.Table)
        SetValue(*change.Table, change.Key, change.OldValue, change.Existed);
}

void RedoRule(const TRuleChange& change)
{
    if (change.Table)
        SetValue(*change.Table, change.Key, change.Value, true);
}

void TEditHistory::Push(TStep step)
{
    // Drops any undone steps after FDone, so a new step ends the redo history. FDone counts the
    // steps currently applied.
    FSteps.resize(FDone);
    FSteps.push_back(std::move(step));
    FDone = FSteps.size();
}

void TEditHistory::Undo()
{
    if (!CanUndo())
        return;
    // FDone is decremented before the call so that it indexes the last applied step. Redo calls
    // first and then increments, which keeps the two symmetric.
    --FDone;
    if (FSteps[FDone].Undo)
        FSteps[FDone].Undo();
}

void TEditHistory::Redo()
{
    if (!CanRedo())
        return;
    if (FSteps[FDone].Redo)
        FSteps[FDone].Redo();
    ++FDone;
}

void TEditHistory::Clear()
{
    FSteps.clear();
    FDone = 0;
}
