// Quorble - numbers written with a number pattern such as "0.00;-0.00" or ",0.00".
#include "recognition/NumberFormat.h"

QString FormatFloat(const QString&, double value, QChar, QChar)
{
    return QString::number(value, 'f', 2); // TODO(output): implement
}
