// Quorble - the period (or the date) a statement says it covers, and the year a date without one takes in it.
#include "pdf/StatementPeriod.h"

#include "recognition/DateHelper.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace {

// A period longer than this is no statement's (a year's summary, or two dates that only sit side by side).
constexpr qint64 LongestPeriodDays = 100;
// Rows may be posted a few days after the period's last day.
constexpr qint64 LateDays = 7;

int FullYear(int y, qsizetype digits)
{
    if (digits > 2)
        return y;
    return y < 50 ? 2000 + y : 1900 + y;
}

// A date found in a text: where it is, and its parts as printed (a numeric date keeps both orders open).
struct TFound
{
    qsizetype Start = 0;
    qsizetype End = 0;
    int First = 0;  // day or month as printed first
    int Second = 0; // the other
    int Month = 0;  // the month in words; 0 for a numeric date
    int Year = 0;
    bool Dots = false;
};

QDate DateOf(const TFound& f, bool dayFirst)
{
    if (f.Month > 0)
        return QDate(f.Year, f.Month, f.First);
    return dayFirst ? QDate(f.Year, f.Second, f.First) : QDate(f.Year, f.First, f.Second);
}

int MonthOfWord(const QString& word)
{
    // A month name is three letters at least; "Periodo" or "Statement" are none.
    return word.size() >= 3 ? TDateHelper::LocateMonth(word) : 0;
}

// Every full date of the text (with its year), in order.
std::vector<TFound> FullDates(const QString& text)
{
    static const QRegularExpression numeric(QStringLiteral(R"((?<!\d)(\d{1,2})([./-])(\d{1,2})\2(\d{4}|\d{2})(?!\d))"));
    static const QRegularExpression dayMonth(
        QStringLiteral(
            R"((?<!\d)(\d{1,2})(?:st|nd|rd|th|er)?\.?\s+(?:de\s+)?(\p{L}{3,})\.?,?\s+(?:de\s+)?(\d{4})(?!\d))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression monthDay(
        QStringLiteral(R"((\p{L}{3,})\.?\s+(\d{1,2})(?:st|nd|rd|th)?,?\s+(\d{4})(?!\d))"),
        QRegularExpression::CaseInsensitiveOption);
    std::vector<TFound> found;
    const auto overlaps = [&found](qsizetype start, qsizetype end) {
        for (const TFound& f : found)
            if (start < f.End && f.Start < end)
                return true;
        return false;
    };
    for (auto it = numeric.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        TFound f;
        f.Start = m.capturedStart();
        f.End = m.capturedEnd();
        f.First = m.captured(1).toInt();
        f.Second = m.captured(3).toInt();
        f.Year = FullYear(m.captured(4).toInt(), m.captured(4).size());
        f.Dots = m.captured(2) == QLatin1String(".");
        found.push_back(f);
    }
    for (const QRegularExpression* re : {&dayMonth, &monthDay}) {
        const bool dayFirst = re == &dayMonth;
        for (auto it = re->globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            if (overlaps(m.capturedStart(), m.capturedEnd()))
                continue;
            const int month = MonthOfWord(m.captured(dayFirst ? 2 : 1));
            if (month == 0)
                continue;
            TFound f;
            f.Start = m.capturedStart();
            f.End = m.capturedEnd();
            f.First = m.captured(dayFirst ? 1 : 2).toInt();
            f.Month = month;
            f.Year = m.captured(3).toInt();
            found.push_back(f);
        }
    }
    std::sort(found.begin(), found.end(), [](const TFound& a, const TFound& b) { return a.Start < b.Start; });
    return found;
}

// The words that join the two dates of a period.
bool IsConnector(QString between)
{
    between = between.trimmed().toLower();
    static const QStringList words{QStringLiteral("-"),       QStringLiteral("\u2013"),  QStringLiteral("\u2014"),
                                   QStringLiteral("to"),      QStringLiteral("through"), QStringLiteral("thru"),
                                   QStringLiteral("until"),   QStringLiteral("till"),    QStringLiteral("bis"),
                                   QStringLiteral("au"),      QStringLiteral("al"),      QStringLiteral("a"),
                                   QStringLiteral("hasta"),   QStringLiteral("tot"),     QStringLiteral("t/m"),
                                   QStringLiteral("bis zum"), QStringLiteral("jusqu'au")};
    return words.contains(between);
}

bool Plausible(const QDate& from, const QDate& to)
{
    return from.isValid() && to.isValid() && from <= to && from.daysTo(to) <= LongestPeriodDays;
}

TStatementPeriod RangeOf(const TFound& a, const TFound& b)
{
    // Numeric dates: the order that gives a period; dots are day-first, else the order dates are read in.
    const bool numeric = a.Month == 0 || b.Month == 0;
    bool dayFirst =
        a.Dots || b.Dots || TDateHelper::PreferredDateFormat().startsWith(QLatin1Char('d'), Qt::CaseInsensitive);
    for (int attempt = 0; attempt < (numeric ? 2 : 1); ++attempt, dayFirst = !dayFirst) {
        const QDate from = DateOf(a, dayFirst);
        const QDate to = DateOf(b, dayFirst);
        if (Plausible(from, to))
            return {from, to, true};
    }
    return {};
}

} // namespace

int TStatementPeriod::YearOf(int month, int day) const
{
    if (!IsValid() || month < 1 || month > 12 || day < 1 || day > 31)
        return 0;
    const QDate latest = To.addDays(LateDays);
    for (int y = To.year(); y >= From.year() - 1; --y) {
        // 29 February of a year without one compares as the 28th.
        QDate d(y, month, day);
        if (!d.isValid())
            d = QDate(y, month, QDate(y, month, 1).daysInMonth());
        if (d <= latest)
            return y;
    }
    return From.year();
}

TStatementPeriod FindStatementPeriod(const QString& text)
{
    if (text.size() < 8)
        return {};
    const std::vector<TFound> dates = FullDates(text);
    for (size_t k = 0; k + 1 < dates.size(); ++k) {
        const TFound& a = dates[k];
        const TFound& b = dates[k + 1];
        if (!IsConnector(text.mid(a.End, b.Start - a.End)))
            continue;
        const TStatementPeriod period = RangeOf(a, b);
        if (period.IsValid())
            return period;
    }
    // One month printed once: "September 1 - 30, 2023".
    static const QRegularExpression sameMonth(
        QStringLiteral(R"((\p{L}{3,})\.?\s+(\d{1,2})\s*(?:-|\x{2013}|to|through)\s*(\d{1,2}),?\s+(\d{4})(?!\d))"),
        QRegularExpression::CaseInsensitiveOption);
    for (auto it = sameMonth.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const int month = MonthOfWord(m.captured(1));
        if (month == 0)
            continue;
        const int year = m.captured(4).toInt();
        const QDate from(year, month, m.captured(2).toInt());
        const QDate to(year, month, m.captured(3).toInt());
        if (Plausible(from, to))
            return {from, to, true};
    }
    return {};
}

QDate FindStatementDate(const QString& text)
{
    if (text.size() < 6 || text.size() > 80)
        return {};
    const std::vector<TFound> dates = FullDates(text);
    if (dates.size() != 1)
        return {};
    const TFound& f = dates.front();
    const QString before = text.left(f.Start).trimmed();
    const QString after = text.mid(f.End).trimmed();
    static const QRegularExpression label(
        QStringLiteral(R"((statement|closing|as of|as at|ending|issued?|stichtag|erstellt|date)\s*(date)?\s*:?$)"),
        QRegularExpression::CaseInsensitiveOption);
    const bool labelled = label.match(before).hasMatch();
    // Without a label only a date with its month in words counts: a numeric date alone is a row's.
    if (!after.isEmpty() || (!labelled && (!before.isEmpty() || f.Month == 0)))
        return {};
    if (f.Month > 0)
        return DateOf(f, true);
    const bool dayFirst =
        f.Dots || TDateHelper::PreferredDateFormat().startsWith(QLatin1Char('d'), Qt::CaseInsensitive);
    QDate d = DateOf(f, dayFirst);
    if (!d.isValid())
        d = DateOf(f, !dayFirst);
    return d;
}
