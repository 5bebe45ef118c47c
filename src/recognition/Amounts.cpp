// Quorble - amounts written in the many ways statements write money.
#include "recognition/Amounts.h"

#include "recognition/TextScan.h"

#include <QLocale>
#include <QStringView>

#include <array>
#include <charconv>

namespace {

QChar pinnedSeparator;
// The locale's separator as read by the innermost TDecimalSeparatorSnapshot; null without one.
QChar snapshotSeparator;

QChar LocaleDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.at(0);
}

constexpr qsizetype MaxAmountTextLength = 120;

// Currency marks and stray characters, removed in this order ("--" before "+" and brackets go, "US$"
// before "$"). The euro sign read in the wrong code page has been upper-cased with the rest of the text.
// clang-format off
constexpr QStringView RemovedMarks[] = {
    u"--", u"+", u"#", u"(", u")", u"US$", u"USD", u"GBP", u"EUR", u"AED", u"\u00C2\u201A\u00AC",
    u"$", u"\u20AC", u"\u00A3", u"\u00A5", u"\u00C2", u"\u00A8", u"\u00A4", u"POS"};
// clang-format on

// The working text is changed in place; single characters go through the cheaper QChar overloads.
void ReplaceAll(QString& s, QStringView before, QStringView after)
{
    if (before.size() == 1 && after.isEmpty())
        s.remove(before.front());
    else if (before.size() == 1 && after.size() == 1)
        s.replace(before.front(), after.front());
    else if (TextScan::IndexOf(s, before) >= 0) // replace() prepares a matcher even when there is nothing to replace
        s.replace(before.data(), before.size(), after.data(), after.size());
}

void RemoveAll(QString& s, QStringView what)
{
    ReplaceAll(s, what, QStringView());
}

void ReplaceFirst(QString& s, QStringView before, QStringView after)
{
    const qsizetype at = TextScan::IndexOf(s, before);
    if (at >= 0)
        s.replace(at, before.size(), after.data(), after.size());
}

bool IsAsciiDigit(QChar ch)
{
    return ch.unicode() >= u'0' && ch.unicode() <= u'9';
}

bool HasAsciiDigit(const QString& s)
{
    for (const QChar ch : s) {
        if (IsAsciiDigit(ch))
            return true;
    }
    return false;
}

// Reads an optional "-", digits and at most one decimal separator, nothing else: no grouping, exponent,
// blanks, "inf" or "nan", so what was not cleaned up before cannot sneak through.
bool ReadPlainNumber(const QString& s, QChar separator, double& value)
{
    std::array<char, 2 * MaxAmountTextLength> buffer{};
    if (s.size() > static_cast<qsizetype>(buffer.size()))
        return false;
    qsizetype length = 0;
    bool hasDigit = false;
    bool hasSeparator = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar ch = s.at(i);
        if (IsAsciiDigit(ch)) {
            hasDigit = true;
            buffer[length++] = static_cast<char>(ch.unicode());
        } else if (ch == separator && !hasSeparator) {
            hasSeparator = true;
            buffer[length++] = '.';
        } else if (ch == u'-' && i == 0) {
            buffer[length++] = '-';
        } else {
            return false;
        }
    }
    if (!hasDigit)
        return false;
    const char* end = buffer.data() + length;
    const auto [ptr, ec] = std::from_chars(buffer.data(), end, value, std::chars_format::fixed);
    return ec == std::errc() && ptr == end;
}

bool Fail(double& value)
{
    value = 0;
    return false;
}

// Sign and currency marks, in the order in which they must be looked for.
void ReplaceMarks(QString& t)
{
    if (t.contains(u'(') && t.contains(u')')) {
        t.remove(t.indexOf(u')'), 1);
        t.remove(t.indexOf(u'('), 1);
        t.prepend(u'-');
    }

    // Minus signs that arrive as other characters, among them a dash read in the wrong code page.
    ReplaceAll(t, u"\u00AF$", u"-");
    ReplaceAll(t, u"_$", u"-");
    ReplaceAll(t, u"\u0096", u"-");

    for (const QStringView what : RemovedMarks)
        RemoveAll(t, what);

    if (t.endsWith(u" DR"))
        ReplaceAll(t, u" DR", u"-");
    if (t.endsWith(u"OD"))
        ReplaceAll(t, u"OD", u"-");
    if (t.endsWith(u" D"))
        ReplaceAll(t, u" D", u"-");
    if (t.endsWith(u'D')) {
        t.chop(1);
        t.prepend(u'-');
    }
    if (t.endsWith(u'C')) // a credit mark: the amount keeps its sign
        t.chop(1);
    ReplaceFirst(t, u" CR", u"-");
    ReplaceFirst(t, u"CR ", u"-");
    if (t.endsWith(u"CR"))
        ReplaceFirst(t, u"CR", u"-");
    if (t.endsWith(u"DB"))
        ReplaceFirst(t, u"DB", u"-");

    RemoveAll(t, u"R");
    RemoveAll(t, u"KT");
    RemoveAll(t, u"\u00A0");
    RemoveAll(t, u"'");
}

// Digits, blanks, dots, commas and minus signs: of all the marks only "--" can occur in such a text.
bool IsPlainNumber(const QString& t)
{
    for (const QChar ch : t) {
        if (!IsAsciiDigit(ch) && ch != u' ' && ch != u'.' && ch != u',' && ch != u'-')
            return false;
    }
    return true;
}

} // namespace

QString NormalizeAmountText(const QString& s)
{
    QString t = s.trimmed().toUpper();
    if (IsPlainNumber(t))
        RemoveAll(t, u"--");
    else
        ReplaceMarks(t);

    // A comma before the last two digits is a decimal comma: the dots group thousands (1.234,56).
    const qsizetype comma = t.size() - 3;
    if (comma >= 0 && t.at(comma) == u',') {
        t[comma] = u'.';
        qsizetype out = 0;
        for (qsizetype in = 0; in < t.size(); ++in) {
            if (t.at(in) != u'.' || in == comma)
                t[out++] = t.at(in);
        }
        t.truncate(out);
    }
    return t;
}

namespace {

// Cleaning never makes digits, so a text without any cannot become a number; most text elements of a page
// leave here.
bool MayBeAmount(const QString& s)
{
    return s.size() <= MaxAmountTextLength && HasAsciiDigit(s);
}

// "-354.08" or "1500": an optional minus, digits, and a dot followed by digits. The clean-up below leaves
// such a text as it is (whatever the separator, unless that is a digit or the minus), and most amounts of a
// download are written so; false when the text is not of this form.
bool ReadSimpleAmount(const QString& s, double& value)
{
    std::array<char, MaxAmountTextLength> buffer{};
    const qsizetype n = s.size();
    if (n == 0 || n > static_cast<qsizetype>(buffer.size()))
        return false;
    qsizetype i = s.front() == u'-' ? 1 : 0;
    qsizetype digits = 0;
    qsizetype dot = -1;
    for (qsizetype k = i; k < n; ++k) {
        const QChar ch = s.at(k);
        if (IsAsciiDigit(ch))
            ++digits;
        else if (ch == u'.' && dot < 0 && digits > 0)
            dot = k;
        else
            return false;
    }
    if (digits == 0 || dot == n - 1)
        return false;
    for (i = 0; i < n; ++i)
        buffer[i] = static_cast<char>(s.at(i).unicode());
    const char* end = buffer.data() + n;
    const auto [ptr, ec] = std::from_chars(buffer.data(), end, value, std::chars_format::fixed);
    return ec == std::errc() && ptr == end;
}

// Whether the strict reading below can accept `s` as far as its ASCII characters tell. Clean-up removes only
// blanks, the signs and brackets, quotes and the letters of the currency and debit/credit marks, and turns no
// character into a letter; strictly, anything else left over fails. Words fail here without the clean-up.
bool MayBeStrictAmount(const QString& s, QChar separator)
{
    for (const QChar ch : s) {
        const char16_t u = ch.unicode();
        if (u >= 0x80 || IsAsciiDigit(ch) || ch == separator)
            continue;
        switch (u) {
        case u' ':
        case u'\t':
        case u'\n':
        case u'\v':
        case u'\f':
        case u'\r':
        case u'.':
        case u',':
        case u'-':
        case u'+':
        case u'#':
        case u'(':
        case u')':
        case u'$':
        case u'\'':
        case u'_':
            continue;
        default:
            break;
        }
        // The letters of USD, GBP, EUR, AED, POS, DR, OD, D, C, CR, DB, R and KT, either case.
        switch (u & ~0x20) {
        case u'A':
        case u'B':
        case u'C':
        case u'D':
        case u'E':
        case u'G':
        case u'K':
        case u'O':
        case u'P':
        case u'R':
        case u'S':
        case u'T':
        case u'U':
            if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))
                continue;
            return false;
        default:
            return false;
        }
    }
    return true;
}

bool ParseAmount(const QString& s, double& value, bool strict, QChar separator)
{
    double simple = 0;
    if (separator != u'-' && !IsAsciiDigit(separator) && ReadSimpleAmount(s, simple)) {
        if (simple > MaxAmount)
            return Fail(value);
        value = simple;
        return true;
    }
    if (strict && !MayBeStrictAmount(s, separator))
        return Fail(value);

    QString t = NormalizeAmountText(s);

    // 1.234.56: two decimal points
    const qsizetype last = t.size() - 3;
    if (last >= 0 && t.at(last) == u'.' && t.indexOf(u'.') < last && t.indexOf(u',') < last)
        return Fail(value);

    if (t.size() >= 1 && t.size() < MaxAmountTextLength && t.endsWith(u'-')) {
        t.chop(1);
        t.prepend(u'-');
    }

    if (!strict) {
        qsizetype first = 0;
        while (first < t.size()) {
            const QChar ch = t.at(first);
            if (IsAsciiDigit(ch) || ch == u'+' || ch == u',' || ch == u'-' || ch == u'.')
                break;
            ++first;
        }
        t.remove(0, first);
    }

    t = std::move(t).trimmed();

    const qsizetype dot = t.indexOf(u'.');
    const qsizetype comma = t.indexOf(u',');
    const qsizetype blank = t.indexOf(u' ');
    if (dot >= 0 && comma >= 0 && comma < dot) {
        t.remove(u',');
    } else if (dot >= 0 && comma >= 0 && dot < comma) {
        t.remove(u'.');
        t.replace(u',', u'.');
    } else if (blank >= 0 && comma >= 0 && blank < comma) {
        t.remove(u' ');
        t.replace(u',', u'.');
    } else if (comma >= 0 && dot < 0) {
        // 1,5 / 1,50 / 1,2345 carry decimals; 1,234 groups thousands.
        const qsizetype after = t.size() - comma - 1;
        if (after == 1 || after == 2 || after == 4)
            t.replace(u',', u'.');
    }

    if (separator != u' ')
        t.remove(u' ');
    if (separator != u',')
        t.remove(u',');
    if (separator != u'.') {
        const qsizetype at = t.indexOf(u'.');
        if (at >= 0)
            t[at] = separator;
    }

    if (!strict) {
        while (!t.isEmpty()) {
            const QChar ch = t.back();
            if (IsAsciiDigit(ch) || ch == u'-' || ch == u'E' || ch == u'e' || ch == separator)
                break;
            t.chop(1);
        }
    }

    if (t.isEmpty() || (t.size() == 1 && t.front() == separator) || t.contains(u'E') || t.contains(u'e'))
        return Fail(value);

    double read = 0;
    if (!ReadPlainNumber(t, separator, read) || read > MaxAmount)
        return Fail(value);
    value = read;
    return true;
}

} // namespace

bool TryParseAmount(const QString& s, double& value, bool strict)
{
    if (!MayBeAmount(s))
        return Fail(value);
    return ParseAmount(s, value, strict, SystemDecimalSeparator());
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

bool IsAmount(const QString& s, QChar separator)
{
    double value = 0;
    return MayBeAmount(s) && ParseAmount(s, value, true, separator);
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
    if (!snapshotSeparator.isNull())
        return snapshotSeparator;
    return LocaleDecimalSeparator();
}

void SetSystemDecimalSeparatorForTests(QChar separator)
{
    pinnedSeparator = separator;
}

TDecimalSeparatorSnapshot::TDecimalSeparatorSnapshot() : FOuter(snapshotSeparator)
{
    if (snapshotSeparator.isNull())
        snapshotSeparator = LocaleDecimalSeparator();
}

TDecimalSeparatorSnapshot::~TDecimalSeparatorSnapshot()
{
    snapshotSeparator = FOuter;
}
