// Quorble - changes made from the review grid: rules added to the rename tables, and their undo history.
#pragma once

#include "app/MappingTable.h"

#include <QString>

#include <functional>
#include <vector>

/// One rule set from the grid: what the table held for the key before, so that it can be put back.
struct TRuleChange
{
    TMappingTable* Table = nullptr;
    QString Key;
    QString Value;
    /// The row of that key before, when there was one; an added row is removed again on undo.
    bool Existed = false;
    QString OldValue;
};

/// Why a key cannot be a rule: it is blank, or holds "=" (it would become another rule when stored).
/// Empty when it can.
[[nodiscard]] QString RuleKeyProblem(const QString& key);

/// Makes `value` the value of the row whose key is `key` (found without regard to case), as typing it next
/// to that key on the mapping page does; appends the row when the table has none. Rules above it still match
/// first.
TRuleChange SetRule(TMappingTable& table, const QString& key, const QString& value);
/// Puts the table back as it was before `change`.
void UndoRule(const TRuleChange& change);
/// Makes `change` again after UndoRule.
void RedoRule(const TRuleChange& change);

/// The undo history of the grid: each step knows how to take itself back and how to make itself again.
class TEditHistory
{
public:
    struct TStep
    {
        std::function<void()> Undo;
        std::function<void()> Redo;
    };

    /// Records a step that has just been made; the steps undone before it can no longer be made again.
    void Push(TStep step);
    [[nodiscard]] bool CanUndo() const { return FDone > 0; }
    [[nodiscard]] bool CanRedo() const { return FDone < FSteps.size(); }
    void Undo();
    void Redo();
    void Clear();

private:
    std::vector<TStep> FSteps;
    size_t FDone = 0;
};
