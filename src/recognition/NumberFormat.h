// Quorble - numbers written with a number pattern such as "0.00;-0.00" or ",0.00".
#pragma once

#include <QChar>
#include <QString>

/// Formats `value` with a number pattern: "0" and "#" digit places, "," for thousands grouping, "." for the
/// decimal point, an optional second section after ";" for negative values and a third for zero. Rounds
/// half away from zero on the shortest decimal text of the value (1.005 gives "1.01" with two places); a
/// value that rounds to zero is written without sign; no decimal separator without decimal places. NaN and
/// infinities give "NAN", "INF" and "-INF".
[[nodiscard]] QString FormatFloat(const QString& pattern, double value, QChar decimalSeparator,
                                  QChar thousandSeparator);
