// Quorble - payee and memo clean-up and the user's rename rules.
#pragma once

#include <QString>
#include <QStringList>

/// Middle dots and bullets become "-", the left single quotation mark becomes "'".
[[nodiscard]] QString NormalizeQuotes(const QString& text);

/// Removes payment-channel phrases, "^", "#", and a leading or trailing date.
[[nodiscard]] QString StripBankPhrases(const QString& text);

/// Reduces a bank description to a payee name; the input itself when nothing would be left.
[[nodiscard]] QString CleanPayee(const QString& text);

/// Applies the first matching rule of `rules` (lines "key=value"; keys may start and/or end with "*") to
/// `text`; `defaultValue` when no rule applies. Kept parts are taken from `defaultValue`.
[[nodiscard]] QString ApplyMappingRules(const QString& text, const QStringList& rules, const QString& defaultValue);

/// `text` without digits and number punctuation.
[[nodiscard]] QString StripDigits(const QString& text);

/// `text` without marker characters.
[[nodiscard]] QString StripMarkers(const QString& text);

/// The number after CHECK, CHEQUE, CHQ or CHK in `text`; empty when there is none.
[[nodiscard]] QString ExtractCheckNumber(const QString& text);
