// Quorble - keyword lists: does a text meet one of the phrases of a list.
#pragma once

#include <QString>
#include <QStringList>

/// Matches texts against keyword lists written as one text of comma-separated, double-quoted phrases.
/// Case, blanks, dots and common punctuation are ignored. Holds no state.
class TMatchHelper
{
public:
    /// True when the cleaned `sValue` contains (or, with `hasToBeExact`, equals; with `hastoStartWith`,
    /// starts with) one of the phrases of `matchesAsString` or the extra phrase.
    [[nodiscard]] static bool Match(const QString& sValue, const QString& matchesAsString, bool hasToBeExact = false,
                                    bool hastoStartWith = false, const QString& extraValue = QString());

    /// Index of the first line of `list` that matches, or -1. Lines already in `excludeList` and lines that
    /// match `negativeMatch` are skipped; a line "TEXT#n" is matched by TEXT. Unless `dry`, the matched
    /// line is added to `excludeList` (when one is given).
    [[nodiscard]] static int MatchList(const QStringList& list, const QString& matchesAsString, bool hasToBeExact,
                                       bool hastoStartWith, const QString& extraValue, QStringList* excludeList,
                                       const QString& negativeMatch, bool negativeMatchStart, bool dry);
};
