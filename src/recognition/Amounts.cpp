// Quorble - amounts written in the many ways statements write money.
#include "recognition/Amounts.h"

#include <QLocale>

namespace {
QChar pinnedSeparator;
} // namespace

bool TryParseAmount(const QString&, double& value, bool)
{
    value = 0; // TODO(recognition): implement
    return false;
}

double StrToAmount(const QString& s)
{
    double value = 0;
    (void)TryParseAmount(s, value, false);
    return value;
}

bool IsAmount(const QString& s)
{
    double value = 0;
    return !s.isEmpty() && TryParseAmount(s, value, true);
}

QString NormalizeAmountText(const QString& s)
{
    return s.trimmed().toUpper(); // TODO(recognition): implement
}

QString AmountFormat(quint8 decimals)
{
    const QString part = QStringLiteral("0.") + QString(qMin<int>(decimals, 13), QLatin1Char('0'));
    return part + QStringLiteral(";-") + part;
}

QChar SystemDecimalSeparator()
{
    if (!pinnedSeparator.isNull())
        return pinnedSeparator;
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.at(0);
}

void SetSystemDecimalSeparatorForTests(QChar separator)
{
    pinnedSeparator = separator;
}
