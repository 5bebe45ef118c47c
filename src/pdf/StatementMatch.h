// Quorble - the three ways the PDF reader tests a text against a phrase list.
#pragma once

#include "recognition/MatchHelper.h"

#include <QString>

namespace StatementMatch {

/// The text equals a phrase of the list (case, blanks, dots and punctuation ignored).
[[nodiscard]] inline bool Exact(const QString& s, const QString& list)
{
    return TMatchHelper::Match(s, list, true, false);
}

/// The text starts with a phrase of the list.
[[nodiscard]] inline bool StartsWith(const QString& s, const QString& list)
{
    return TMatchHelper::Match(s, list, false, true);
}

/// A phrase of the list occurs in the text.
[[nodiscard]] inline bool Contains(const QString& s, const QString& list)
{
    return TMatchHelper::Match(s, list, false, false);
}

/// A text that reads as a whole number above 0 (blanks around it allowed); `value` receives it.
[[nodiscard]] inline bool PositiveInteger(const QString& s, int& value)
{
    bool ok = false;
    value = s.toInt(&ok, 10);
    return ok && value > 0;
}

} // namespace StatementMatch
