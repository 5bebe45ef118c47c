// Quorble - the user's rename rules prepared once for many subjects.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <climits>
#include <vector>

/// Splits a table line "key=value" at its first "=" that is not escaped. In the key, "\\=" stands for "=" and
/// "\\\\" for a backslash, so payees holding "=" survive as keys; any other backslash stands for itself. Without
/// an "=" the whole line is the key and `value` is empty. Answers whether the line had an "=".
bool SplitMappingLine(QStringView line, QString& key, QString& value);
/// The line SplitMappingLine reads back as `key` and `value`.
[[nodiscard]] QString MappingLine(const QString& key, const QString& value);

/// A rename table ("key=value" lines) prepared for many subjects: only the rows that are rules are kept,
/// their keys upper-cased once, and one pass over a subject finds the first matching row, however many
/// rules there are. Answers exactly what ApplyMappingRules answers for the same lines.
class TMappingRules
{
public:
    /// The first rule that matches a subject: its position among the rules (-1: none) and where its key
    /// starts in the subject.
    struct TMatch
    {
        int Rule = -1;
        qsizetype At = 0;
    };

    TMappingRules() = default;
    explicit TMappingRules(const QStringList& lines);

    /// True when no line is a rule: every subject keeps its fallback.
    [[nodiscard]] bool IsEmpty() const { return FRules.empty(); }
    /// The first rule whose key occurs in `subject` (compared upper-cased), or a key of stars only.
    [[nodiscard]] TMatch Match(QStringView subject) const;
    /// The answer for a match of `subject`: `defaultValue` when nothing matched.
    [[nodiscard]] QString Result(const TMatch& match, const QString& subject, const QString& defaultValue) const;
    [[nodiscard]] QString Apply(const QString& subject, const QString& defaultValue) const
    {
        return Result(Match(subject), subject, defaultValue);
    }

private:
    struct TRule
    {
        QString Key; // upper-cased, trimmed, without its stars
        QString Value;
        bool LeadingStar = false;
        bool TrailingStar = false;
    };
    // A node of the automaton over the keys (Aho-Corasick): its edges, its fall-back node, and the rule of
    // lowest position among the keys that end here, its own and those of its suffixes.
    struct TNode
    {
        int FirstEdge = 0;
        int EdgeCount = 0;
        int Fail = 0;
        int Rule = INT_MAX;
        int KeyLength = 0;
    };
    struct TEdge
    {
        char16_t Letter = 0;
        int Target = 0;
    };

    void Build();
    [[nodiscard]] int Step(int node, char16_t letter) const;
    [[nodiscard]] int Child(int node, char16_t letter) const;

    std::vector<TRule> FRules; // in table order, ending at the first key of stars only
    bool FEndsWithCatchAll = false;
    std::vector<TNode> FNodes;
    std::vector<TEdge> FEdges; // grouped by node, sorted by letter within a node
};
