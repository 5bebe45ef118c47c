// Quorble - amounts written in the many ways statements write money.
#pragma once

#include <QChar>
#include <QString>

/// Largest amount accepted from text.
inline constexpr double MaxAmount = 999999999999.99;

/// Reads an amount out of `s`. Strict: the whole text must be an amount; otherwise other characters may
/// surround it. Returns false and sets `value` to 0 when `s` is not an amount.
[[nodiscard]] bool TryParseAmount(const QString& s, double& value, bool strict);

/// The amount in `s`, or 0 when there is none.
[[nodiscard]] double StrToAmount(const QString& s);

/// True when `s` is non-empty and, as a whole, an amount.
[[nodiscard]] bool IsAmount(const QString& s);

/// IsAmount with `separator` taken as the user's decimal separator, for callers that read SystemDecimalSeparator
/// once for many texts.
[[nodiscard]] bool IsAmount(const QString& s, QChar separator);

/// `s` trimmed, upper-cased, with currency marks removed and sign markers turned into "-".
[[nodiscard]] QString NormalizeAmountText(const QString& s);

/// Number pattern for `decimals` decimals (at most 13), as "0.00;-0.00".
[[nodiscard]] QString AmountFormat(quint8 decimals);

/// The decimal separator of the user's locale; tests may pin it.
[[nodiscard]] QChar SystemDecimalSeparator();

/// Pins the separator that SystemDecimalSeparator returns; a null QChar goes back to the locale's.
void SetSystemDecimalSeparatorForTests(QChar separator);

/// While one exists, SystemDecimalSeparator answers from one reading of the locale instead of asking it every
/// time. For a run of work that lets no events through (the locale cannot change then), such as reading a
/// document's pages. A pinned separator still wins.
class TDecimalSeparatorSnapshot
{
public:
    TDecimalSeparatorSnapshot();
    ~TDecimalSeparatorSnapshot();
    TDecimalSeparatorSnapshot(const TDecimalSeparatorSnapshot&) = delete;
    TDecimalSeparatorSnapshot& operator=(const TDecimalSeparatorSnapshot&) = delete;

private:
    QChar FOuter;
};
