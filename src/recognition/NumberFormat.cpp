// Quorble - numbers written with a number pattern such as "0.00;-0.00" or ",0.00".
#include "recognition/NumberFormat.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

// One section of a pattern, e.g. "-,0.00": literal text around the digit places.
struct TSection
{
    QStringView Prefix;
    QStringView Suffix;
    int MinIntegerDigits = 0;
    int MinDecimals = 0;
    int MaxDecimals = 0;
    bool Grouping = false;
    bool HasDigits = false;
};

constexpr int MaxFractionDigits = 350;

bool IsPlaceholder(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') || c == QLatin1Char(',');
}

// Splits at ";" outside quotes. Quoted literals keep their quotes in prefix and suffix; AppendLiteral drops them.
int SplitSections(QStringView pattern, std::array<QStringView, 3>& sections)
{
    int count = 0;
    qsizetype start = 0;
    QChar quote;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';') && count < 2) {
            sections[count++] = pattern.mid(start, i - start);
            start = i + 1;
        }
    }
    sections[count++] = pattern.mid(start);
    return count;
}

// Literal text between the digit places is not supported; it is dropped.
TSection ParseSection(QStringView text)
{
    TSection section;
    qsizetype first = -1;
    qsizetype last = -1;
    bool afterPoint = false;
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            continue;
        }
        if (!IsPlaceholder(c))
            continue;
        if (first < 0)
            first = i;
        last = i;
        if (c == QLatin1Char('.')) {
            afterPoint = true;
        } else if (c == QLatin1Char(',')) {
            if (!afterPoint)
                section.Grouping = true;
        } else if (afterPoint) {
            ++section.MaxDecimals;
            if (c == QLatin1Char('0'))
                section.MinDecimals = section.MaxDecimals;
        } else if (c == QLatin1Char('0')) {
            ++section.MinIntegerDigits;
        }
    }
    // Beyond what a double carries in fixed notation, more places add nothing but zeros.
    section.MaxDecimals = std::min(section.MaxDecimals, MaxFractionDigits);
    section.MinDecimals = std::min(section.MinDecimals, MaxFractionDigits);
    if (first < 0) {
        section.Prefix = text;
        return section;
    }
    section.HasDigits = true;
    section.Prefix = text.left(first);
    section.Suffix = text.mid(last + 1);
    return section;
}

// Output text; on the stack unless a pattern asks for hundreds of places.
class TBuffer
{
public:
    void Append(QChar c) { FData.append(c); }
    void AppendLiteral(QStringView text)
    {
        for (const QChar c : text)
            if (c != QLatin1Char('"') && c != QLatin1Char('\''))
                FData.append(c);
    }
    [[nodiscard]] QString ToString() const { return QString(FData.constData(), FData.size()); }

private:
    QVarLengthArray<QChar, 64> FData;
};

} // namespace

// Rounding works on the shortest decimal text that reads back as the same double (std::to_chars), half away
// from zero. So 1.005 and 2.675 round up to 1.01 and 2.68 as a person reading those values expects, instead of
// down as their binary approximations (1.00499999..., 2.67499999...) would.
QString FormatFloat(const QString& pattern, double value, QChar decimalSeparator, QChar thousandSeparator)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");

    std::array<QStringView, 3> sections;
    const int sectionCount = SplitSections(pattern, sections);
    const bool negative = std::signbit(value);
    // An empty section stands for the first one, which writes negative values with a leading minus.
    const bool hasNegativeSection = sectionCount > 1 && !sections[1].isEmpty();
    const bool hasZeroSection = sectionCount > 2 && !sections[2].isEmpty();
    TSection section = ParseSection(sections[negative && hasNegativeSection ? 1 : 0]);

    // Digits of |value| in fixed notation, shortest round trip: at most 309 integer and 330 fraction digits.
    std::array<char, 700> digits; // not cleared: only what to_chars wrote is read
    const auto [end, ec] =
        std::to_chars(digits.data(), digits.data() + digits.size(), std::fabs(value), std::chars_format::fixed);
    if (ec != std::errc())
        return QString();
    const char* begin = digits.data();
    const char* point = begin;
    while (point < end && *point != '.')
        ++point;
    const char* fractionBegin = point < end ? point + 1 : end;

    // Integer digits followed by the kept decimals, rounded half away from zero.
    std::array<char, 700> kept;
    int keptSize = 1; // kept[0] takes a carry
    kept[0] = '0';
    for (const char* p = begin; p < point; ++p)
        kept[keptSize++] = *p;
    const int integerEnd = keptSize;
    for (int i = 0; i < section.MaxDecimals; ++i)
        kept[keptSize++] = fractionBegin + i < end ? fractionBegin[i] : '0';
    if (fractionBegin + section.MaxDecimals < end && fractionBegin[section.MaxDecimals] >= '5') {
        int i = keptSize - 1;
        while (kept[i] == '9')
            kept[i--] = '0';
        ++kept[i];
    }

    bool isZero = true;
    for (int i = 0; i < keptSize; ++i)
        if (kept[i] != '0')
            isZero = false;
    if (isZero) {
        // Nothing left to sign: a value that rounds to zero uses the zero section, else the positive one.
        section = ParseSection(sections[hasZeroSection ? 2 : 0]);
    }
    // The zero section may ask for other places than the digits were rounded to; they are all zeros then.
    const auto digitAt = [&](int index) { return isZero || index < 0 ? '0' : kept[index]; };

    TBuffer out;
    if (negative && !isZero && !hasNegativeSection)
        out.Append(QLatin1Char('-'));
    out.AppendLiteral(section.Prefix);
    if (section.HasDigits) {
        int decimals = section.MaxDecimals;
        while (decimals > section.MinDecimals && digitAt(integerEnd + decimals - 1) == '0')
            --decimals;
        int firstDigit = 0;
        while (firstDigit < integerEnd && digitAt(firstDigit) == '0')
            ++firstDigit;
        int integerDigits = std::max(integerEnd - firstDigit, section.MinIntegerDigits);
        if (integerDigits == 0 && decimals == 0)
            integerDigits = 1;

        const bool group = section.Grouping && !thousandSeparator.isNull();
        for (int i = integerDigits; i > 0; --i) {
            out.Append(QLatin1Char(digitAt(integerEnd - i)));
            if (group && i > 1 && (i - 1) % 3 == 0)
                out.Append(thousandSeparator);
        }
        if (decimals > 0) {
            out.Append(decimalSeparator);
            for (int i = 0; i < decimals; ++i)
                out.Append(QLatin1Char(digitAt(integerEnd + i)));
        }
    }
    out.AppendLiteral(section.Suffix);
    return out.ToString();
}
