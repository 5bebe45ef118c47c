// Quorble - numbers written with a number pattern such as "0.00;-0.00" or ",0.00".
#pragma once

#include <QChar>
#include <QString>

/// Formats `value` with a number pattern: "0" and "#" digit places, "," for thousands grouping, "." for the
/// decimal point, and an optional second section after ";" for negative values. A value that rounds to
/// zero is written without sign.
[[nodiscard]] QString FormatFloat(const QString& pattern, double value, QChar decimalSeparator,
                                  QChar thousandSeparator);
