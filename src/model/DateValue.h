// Quorble - the platform date number and its conversion to and from Qt's date types.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

/// A date and time as days since 30 December 1899, the fraction being the time of day; 0 is "no date".
using TDateTime = double;

namespace DateValue {

/// The date number of a date and time; 0 for an invalid date.
[[nodiscard]] TDateTime FromQDateTime(const QDate& date, const QTime& time = QTime(0, 0));
[[nodiscard]] TDateTime FromQDateTime(const QDateTime& dateTime);

/// The date and time of a date number, in UTC (the number carries no zone); an invalid QDateTime for 0 or a
/// number outside the calendar.
[[nodiscard]] QDateTime ToQDateTime(TDateTime value);
[[nodiscard]] QDate ToQDate(TDateTime value);

/// The date number of a calendar day at the given time; false (and 0) when the day does not exist.
[[nodiscard]] bool TryEncode(int year, int month, int day, TDateTime& value, int hour = 0, int minute = 0,
                             int second = 0, int msec = 0);

} // namespace DateValue
