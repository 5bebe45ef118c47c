// Quorble - the platform date number and its conversion to and from Qt's date types.
#include "model/DateValue.h"

#include <cmath>

namespace {

const QDate& Epoch()
{
    static const QDate epoch(1899, 12, 30);
    return epoch;
}

constexpr double MSecsPerDay = 86400000.0;

} // namespace

namespace DateValue {

TDateTime FromQDateTime(const QDate& date, const QTime& time)
{
    if (!date.isValid())
        return 0;
    const double days = static_cast<double>(Epoch().daysTo(date));
    const double fraction = time.isValid() ? time.msecsSinceStartOfDay() / MSecsPerDay : 0.0;
    // Before the epoch the fraction still counts forward from midnight, so it is subtracted.
    return days < 0 ? days - fraction : days + fraction;
}

TDateTime FromQDateTime(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return 0;
    return FromQDateTime(dateTime.date(), dateTime.time());
}

QDateTime ToQDateTime(TDateTime value)
{
    if (value == 0 || !std::isfinite(value) || std::fabs(value) > 1e8)
        return {};
    const double whole = std::trunc(value);
    const double fraction = std::fabs(value - whole);
    int msecs = static_cast<int>(std::llround(fraction * MSecsPerDay));
    qint64 days = static_cast<qint64>(whole);
    if (msecs >= 86400000) {
        msecs -= 86400000;
        days += 1;
    }
    const QDate date = Epoch().addDays(days);
    if (!date.isValid())
        return {};
    // UTC: calendar arithmetic only, no time-zone lookups and no daylight-saving gaps.
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(msecs), Qt::UTC);
}

QDate ToQDate(TDateTime value)
{
    return ToQDateTime(value).date();
}

bool TryEncode(int year, int month, int day, TDateTime& value, int hour, int minute, int second, int msec)
{
    value = 0;
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day) || !QTime::isValid(hour, minute, second, msec))
        return false;
    value = FromQDateTime(QDate(year, month, day), QTime(hour, minute, second, msec));
    return true;
}

} // namespace DateValue
