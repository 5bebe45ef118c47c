// Quorble - dates written the many ways statements write them, and the day-month-year order they use.
#pragma once

#include "model/DateValue.h"

#include <QDate>
#include <QString>
#include <QStringList>

/// Reads date texts (numeric in any day-month-year order, with month names in several languages, with
/// weekday, ordinal, clock time and time zone, compact) into date values carrying 13:00, and finds dates
/// and date ranges inside longer texts. Holds the process-wide preferred order (tried first) and the
/// confirmed order (proven by the last unambiguous date). Never instantiated; never throws.
class TDateHelper
{
public:
    TDateHelper() = delete;

    /// Start-up state: current year from the clock, default year, dot switch on, empty caches, locale
    /// data read again, preferred order from the locale's short date format (year-first locales start
    /// month-first).
    static void Initialize();
    /// Same as Initialize(); the clock set by SetTodayForTests stays.
    static void ResetForTests();
    /// Pins the clock's date; an invalid date returns to the system clock.
    static void SetTodayForTests(const QDate& today);
    /// The clock's date.
    [[nodiscard]] static QDate Today();

    /// True when `s` is a date; `aDate` receives it at 13:00, or 0 when `s` is not a date (a 29 February
    /// that the year lacks is none). `yearToUse` completes a date without year (0: DefaultYear; negative:
    /// such a text is no date). An empty `aDateFormat` means the preferred order.
    [[nodiscard]] static bool ConvertDate(const QString& s, TDateTime& aDate, const QString& aDateFormat,
                                          int yearToUse);

    /// What reading a text did to the confirmed order: a date with an unambiguous day confirms the order it was
    /// read in, depending on its year and the clock's.
    struct TConfirmation
    {
        /// Entry of GetDefaultDateFormats in which an unambiguous day was read; -1 when none was (nothing is
        /// confirmed then).
        qint8 Order = -1;
        bool HasSeparator = false;
        /// The year as written (a year beyond 9998 is never read).
        qint16 Year = 0;
    };
    /// ConvertDate that also reports what the reading did to the confirmed order.
    [[nodiscard]] static bool ConvertDate(const QString& s, TDateTime& aDate, const QString& aDateFormat, int yearToUse,
                                          TConfirmation& confirmation);
    /// ConvertDate starting at the list entry that matches the preferred order.
    [[nodiscard]] static bool ConvertDate(const QString& s, TDateTime& aDate, int yearToUse);
    /// ConvertDate(s, date, 0); `ignorealphas` has no effect.
    [[nodiscard]] static bool IsDate(const QString& s, bool ignorealphas = false);

    /// IsDate that also reports what the reading did to the confirmed order.
    [[nodiscard]] static bool IsDate(const QString& s, TConfirmation& confirmation);
    /// Does to the confirmed order what the reading reported in `confirmation` did (asking the clock again), so
    /// that a text already read need not be read again.
    static void ConfirmAgain(const TConfirmation& confirmation);
    /// Changes whenever something other than the text may change what IsDate answers or confirms (the preferred
    /// order, the years, the dot switch, the pinned clock, the locale's data). The same text read under the same
    /// count gives the same answer and the same TConfirmation.
    [[nodiscard]] static quint64 Generation();

    /// A date with year that starts at a word of `s`; `d1` is 0 when there is none.
    [[nodiscard]] static bool FindDate(const QString& s, TDateTime& d1);
    /// A range of two dates in `s` ("from ... to ...", "through", "thru", "-", "au"); both 0 when false.
    [[nodiscard]] static bool FindDateRange(const QString& s, TDateTime& d1, TDateTime& d2);
    /// True when `s` is four words holding two day-first dates without year ("12 JAN 13 JAN"); `d1` and
    /// `d2` receive their texts, or are empty when false.
    [[nodiscard]] static bool TwoDatesTogether(const QString& s, QString& d1, QString& d2);

    /// 1-12 for a month name or its first three or more letters (English, the locale's, or a translated
    /// one); 0 otherwise.
    [[nodiscard]] static int LocateMonth(const QString& s);
    [[nodiscard]] static bool HasMonth(const QString& s);
    /// `s` with the first occurrence of each known foreign month name replaced by the English one.
    [[nodiscard]] static QString MonthToEnglish(const QString& s);
    /// An output pattern such as MM/DD'YYYY with every character other than D, M and Y double-quoted.
    [[nodiscard]] static QString NormalizeDateFormat(const QString& s);

    /// "m/d/y", "d/m/y", "y/m/d".
    [[nodiscard]] static const QStringList& GetDefaultDateFormats();
    /// The locale's date separator, then "/", "-", "." (while dots count) and "'".
    [[nodiscard]] static const QStringList& GetDateSeparators();
    /// Entry `i` of `list` (the default list when null); a negative `i` counts as 0; empty past the end.
    [[nodiscard]] static QString GetDateFormatByIndex(int i, const QStringList* list = nullptr);
    /// Index of the default format with the same first letter as `aShortDateFormat` (the preferred format
    /// when empty); -1 when none.
    [[nodiscard]] static int GetDateFormatIndex(const QString& aShortDateFormat);
    /// The default list's entry for the preferred format.
    [[nodiscard]] static QString GetCurrentDateFormat();

    [[nodiscard]] static QString PreferredDateFormat();
    /// Sets the preferred format to the list entry matching `s` (entry 0 when none does; an empty `s` keeps
    /// the current one) and the confirmed format to the same.
    static void SetPreferredDateFormat(const QString& s);
    [[nodiscard]] static QString ConfirmedDateFormat();
    static void SetConfirmedDateFormat(const QString& s);
    static void SetConfirmedAsPreferredDateFormat();
    /// True when a date proved an order other than the preferred one: dates read so far need reading again.
    [[nodiscard]] static bool RescanNeeded();

    /// Reference year for two-digit years.
    [[nodiscard]] static int CurrentYear();
    static void SetCurrentYear(int y);
    /// Sets the current year from the clock.
    static void InitCurrentYear();

    [[nodiscard]] static bool IsDotConsideredAsSeparator();
    static void ConsiderDotAsSeparator(bool value);
};

/// The year given to dates written without one.
[[nodiscard]] int DefaultYear();
void SetDefaultYear(int year);
/// The statement period's month, kept for the PDF reader; 0 when unknown.
[[nodiscard]] int DefaultMonth();
void SetDefaultMonth(int month);
