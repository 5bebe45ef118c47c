// Quorble - fuzz target for amount recognition: the bytes read as UTF-8 and as UTF-16, with either decimal
// separator.
#include "recognition/Amounts.h"

#include <QByteArray>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void Check(const QString& text)
{
    (void)NormalizeAmountText(text);

    double strictValue = 1;
    const bool strict = TryParseAmount(text, strictValue, true);
    double looseValue = 1;
    const bool loose = TryParseAmount(text, looseValue, false);
    Require(strict || strictValue == 0);
    Require(loose || looseValue == 0);
    Require(std::isfinite(looseValue) && looseValue <= MaxAmount);
    // Whatever is an amount as a whole is also read out of the cell, with the same value.
    if (strict)
        Require(loose && looseValue == strictValue);
    Require(IsAmount(text) == (!text.isEmpty() && strict));
    Require(StrToAmount(text) == looseValue);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto length = static_cast<qsizetype>(size);
    const QString utf8 = QString::fromUtf8(reinterpret_cast<const char*>(data), length);
    // Copied rather than cast: the input need not be aligned for 16-bit units.
    QString utf16(length / 2, Qt::Uninitialized);
    if (length >= 2)
        std::memcpy(utf16.data(), data, static_cast<size_t>(length / 2) * 2);

    for (const QChar separator : {QLatin1Char('.'), QLatin1Char(',')}) {
        SetSystemDecimalSeparatorForTests(separator);
        Check(utf8);
        Check(utf16);
    }
    SetSystemDecimalSeparatorForTests(QChar());
    return 0;
}
