// Quorble - small text scans shared by the recognisers.
#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <limits>

namespace TextScan {

[[nodiscard]] inline bool IsAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

/// Reads the whole of `v` as a whole number: an optional "-" and decimal digits, nothing else, within the
/// range of a 32-bit integer. False (and `value` 0) otherwise.
[[nodiscard]] inline bool ReadInt(QStringView v, int& value)
{
    value = 0;
    qsizetype i = 0;
    const bool negative = !v.isEmpty() && v.front() == u'-';
    if (negative)
        ++i;
    if (i >= v.size())
        return false;
    qint64 result = 0;
    for (; i < v.size(); ++i) {
        if (!IsAsciiDigit(v[i]))
            return false;
        result = result * 10 + (v[i].unicode() - u'0');
        if (result > std::numeric_limits<int>::max())
            return false;
    }
    value = static_cast<int>(negative ? -result : result);
    return true;
}

/// Index of the first occurrence of `needle` in `text` from `from` on, comparing UTF-16 units exactly; -1 when
/// there is none (an empty needle is found at `from`). The same answer as QString::indexOf with case, without
/// its set-up, which costs more than the search for the short words and short texts the recognisers look at.
[[nodiscard]] inline qsizetype IndexOf(QStringView text, QStringView needle, qsizetype from = 0)
{
    const qsizetype n = text.size();
    const qsizetype m = needle.size();
    if (from < 0 || from > n)
        return -1;
    if (m == 0)
        return from;
    const char16_t* t = text.utf16();
    const char16_t* w = needle.utf16();
    const char16_t first = w[0];
    for (qsizetype i = from; i + m <= n; ++i) {
        if (t[i] != first)
            continue;
        qsizetype k = 1;
        while (k < m && t[i + k] == w[k])
            ++k;
        if (k == m)
            return i;
    }
    return -1;
}

/// The number `v` reads as, or `fallback` when it is not one.
[[nodiscard]] inline int NumberOr(QStringView v, int fallback)
{
    int value = 0;
    return ReadInt(v, value) ? value : fallback;
}

/// Upper case letter by letter, so every position of the result matches the same position of `s`
/// (unlike QString::toUpper, which turns one letter into two in a few cases).
[[nodiscard]] inline QString UpperSameLength(const QString& s)
{
    QString result = s;
    for (QChar& c : result) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            if (u >= u'a' && u <= u'z')
                c = QChar(static_cast<char16_t>(u - 32));
        } else if (!c.isSurrogate()) {
            const QChar upper = c.toUpper();
            if (!upper.isSurrogate())
                c = upper;
        }
    }
    return result;
}

} // namespace TextScan
