// Quorble - dates written the many ways statements write them, and the day-month-year order they use.
#include "recognition/DateHelper.h"

#include "recognition/MatchHelper.h"
#include "recognition/TextScan.h"

#include <QLocale>

#include <array>
#include <optional>
#include <vector>

using TextScan::IndexOf;
using TextScan::IsAsciiDigit;
using TextScan::NumberOr;
using TextScan::ReadInt;

namespace {

struct TDateState
{
    bool initialized = false;
    QString preferred;
    QString confirmed;
    int currentYear = 0;
    bool dotIsSeparator = true;
    std::optional<QStringList> separators;
    int defaultYear = 0;
    int defaultMonth = 0;
    QDate today; // invalid: the system clock
    // From the locale, read at start.
    QString systemShortDateFormat;
    QString systemDateSeparator;
    std::array<QString, 12> systemShortMonths; // upper case
    std::array<QString, 12> systemLongMonths;  // upper case
};

TDateState& RawState()
{
    static TDateState state;
    return state;
}

// Outside the state, which Initialize replaces: the count must never repeat.
quint64 generation = 0;

void StateChanged()
{
    ++generation;
}

TDateState& State()
{
    TDateState& state = RawState();
    if (!state.initialized)
        TDateHelper::Initialize();
    return state;
}

const QString& MonthAbbreviations()
{
    static const QString list = QStringLiteral(
        "\"JAN\",\"FEB\",\"MAR\",\"APR\",\"MAY\",\"JUN\",\"JUL\",\"AUG\",\"SEP\",\"OCT\",\"NOV\",\"DEC\"");
    return list;
}

const QString& MonthStarts()
{
    static const QString list = QStringLiteral(
        "\"JAN\",\"FEB\",\"MAR\",\"APR\",\"MAY\",\"JUN\",\"JUL\",\"AUG\",\"SEP\",\"OCT\",\"NOV\",\"DEC\",\"DIC\"");
    return list;
}

constexpr std::array<const char16_t*, 12> EnglishShortMonths = {u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN",
                                                                u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC"};
constexpr std::array<const char16_t*, 12> EnglishLongMonths = {u"JANUARY",   u"FEBRUARY", u"MARCH",    u"APRIL",
                                                               u"MAY",       u"JUNE",     u"JULY",     u"AUGUST",
                                                               u"SEPTEMBER", u"OCTOBER",  u"NOVEMBER", u"DECEMBER"};

// Bit n set: the letter 'A' + n occurs. A phrase can only occur in a text that holds all its letters, which
// spares most searches.
constexpr quint32 AsciiLetterMask(QStringView upper)
{
    quint32 mask = 0;
    for (qsizetype i = 0; i < upper.size(); ++i) {
        const char16_t u = upper[i].unicode();
        if (u >= u'A' && u <= u'Z')
            mask |= 1u << (u - u'A');
    }
    return mask;
}

// An upper-case ASCII phrase with its length and letters known at compile time.
struct TPhrase
{
    QStringView text;
    quint32 mask;

    template<std::size_t N>
    constexpr TPhrase(const char16_t (&s)[N]) : text(s, N - 1), mask(AsciiLetterMask(QStringView(s, N - 1)))
    {}
    [[nodiscard]] constexpr bool MayOccurIn(quint32 textMask) const { return (mask & ~textMask) == 0; }
};

constexpr std::array<TPhrase, 14> Weekdays = {u"MONDAY",   u"MON",      u"TUESDAY", u"TUE",    u"WEDNESDAY",
                                              u"WED",      u"THURSDAY", u"THU",     u"FRIDAY", u"FRI",
                                              u"SATURDAY", u"SAT",      u"SUNDAY",  u"SUN"};

constexpr std::array<TPhrase, 17> TimeZones = {u"AST",  u"EST",  u"EDT", u"CST",  u"CDT",  u"MST",
                                               u"MDT",  u"PST",  u"PDT", u"AKST", u"AKDT", u"HST",
                                               u"HAST", u"HADT", u"SST", u"SDT",  u"CHST"};

// Ordinal suffixes and the Spanish and Portuguese "de" between the parts, removed in this order after "ST".
constexpr std::array<TPhrase, 7> Fillers = {u"DE ", u"ND", u"RD", u"THURSDAY", u"THUR", u"THU", u"TH"};

// Foreign month names and the English ones they become, in the order they are tried. Condition 1 and 2
// skip the German Januar and Februar when the English name is already there (they are its prefixes).
struct TMonthTranslation
{
    const char16_t* from;
    const char16_t* to;
    int condition;
};

constexpr TMonthTranslation MonthTranslations[] = {
    // Afrikaans
    {u"Januarie", u"January", 0},
    {u"Februarie", u"February", 0},
    {u"Maart", u"March", 0},
    {u"Mei", u"May", 0},
    {u"Junie", u"June", 0},
    {u"Julie", u"July", 0},
    {u"Augustus", u"August", 0},
    {u"Desember", u"December", 0},
    // Portuguese
    {u"janeiro", u"January", 0},
    {u"fevereiro", u"February", 0},
    {u"mar\u00e7o", u"March", 0},
    {u"abril", u"April", 0},
    {u"maio", u"May", 0},
    {u"junho", u"June", 0},
    {u"julho", u"July", 0},
    {u"agosto", u"August", 0},
    {u"setembro", u"September", 0},
    {u"outubro", u"October", 0},
    {u"novembro", u"November", 0},
    {u"dezembro", u"December", 0},
    // Spanish
    {u"enero", u"January", 0},
    {u"febrero", u"February", 0},
    {u"marzo", u"March", 0},
    {u"abril", u"April", 0},
    {u"mayo", u"May", 0},
    {u"junio", u"June", 0},
    {u"julio", u"July", 0},
    {u"agosto", u"August", 0},
    {u"septiembre", u"September", 0},
    {u"octubre", u"October", 0},
    {u"noviembre", u"November", 0},
    {u"diciembre", u"December", 0},
    // French
    {u"janvier", u"January", 0},
    {u"f\u00e9vrier", u"February", 0},
    {u"mars", u"March", 0},
    {u"avril", u"April", 0},
    {u"mai", u"May", 0},
    {u"juin", u"June", 0},
    {u"juillet", u"July", 0},
    {u"ao\u00fbt", u"August", 0},
    {u"septembre", u"September", 0},
    {u"octobre", u"October", 0},
    {u"novembre", u"November", 0},
    {u"d\u00e9cembre", u"December", 0},
    // Short forms; the three with Ž/ž are French names whose accented letter came through the wrong code page.
    {u"f\u017dvr", u"Feb", 0},
    {u"f\u00e9v", u"Feb", 0},
    {u"fev", u"Feb", 0},
    {u"avr", u"Apr", 0},
    {u"ao\u00fb", u"Aug", 0},
    {u"ao\u017et", u"Aug", 0},
    {u"aou", u"Aug", 0},
    {u"ago", u"Aug", 0},
    {u"d\u00e9c", u"Dec", 0},
    {u"d\u017dc", u"Dec", 0},
    {u"dic", u"Dec", 0},
    {u"juin", u"Jun", 0},
    {u"juil", u"Jul", 0},
    {u"abr", u"apr", 0},
    {u"marzo", u"mar", 0},
    // German
    {u"Januar", u"January", 1},
    {u"Februar", u"February", 2},
    {u"M\u00e4rz", u"March", 0},
    {u"MYE", u"May", 0},
    {u"Juni", u"June", 0},
    {u"Juli", u"July", 0},
    {u"Oktober", u"October", 0},
    {u"Dezember", u"December", 0},
};

struct TPreparedTranslation
{
    QString upperFrom;
    QString to;
    quint32 mask;
    int condition;
};

const std::vector<TPreparedTranslation>& PreparedTranslations()
{
    static const std::vector<TPreparedTranslation> prepared = [] {
        std::vector<TPreparedTranslation> result;
        for (const TMonthTranslation& t : MonthTranslations) {
            QString upper = TextScan::UpperSameLength(QString::fromUtf16(t.from));
            const quint32 mask = AsciiLetterMask(upper);
            result.push_back({std::move(upper), QString::fromUtf16(t.to), mask, t.condition});
        }
        return result;
    }();
    return prepared;
}

// True when the text holds something that may be a letter; month and weekday phrases need one.
bool MayHoldLetters(QStringView s)
{
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (u >= 0x80 || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))
            return true;
    }
    return false;
}

// Whether `s` (after translation) is one of JAN to DEC as the keyword matcher sees it.
bool IsMonthAbbreviation(const QString& s)
{
    if (!MayHoldLetters(s))
        return false;
    const QString english = TDateHelper::MonthToEnglish(s);
    // The matcher drops punctuation and blanks but keeps letters and digits: an ASCII text can only be an
    // abbreviation with exactly three letters and no digit.
    int letters = 0;
    bool ascii = true;
    for (QChar c : english) {
        const char16_t u = c.unicode();
        if (u >= 0x80) {
            ascii = false;
            break;
        }
        if (IsAsciiDigit(c))
            return false;
        if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))
            ++letters;
    }
    if (ascii && letters != 3)
        return false;
    return TMatchHelper::Match(english, MonthAbbreviations(), true, true);
}

void RemoveFirst(QString& s, QStringView what)
{
    const qsizetype i = IndexOf(s, what);
    if (i >= 0)
        s.remove(i, what.size());
}

// Replaces the first occurrence of `what` by one character.
void ReplaceFirst(QString& s, QStringView what, QChar with)
{
    const qsizetype i = IndexOf(s, what);
    if (i >= 0)
        s.replace(i, what.size(), &with, 1);
}

void ReplaceFirst(QString& s, QChar what, QChar with)
{
    const qsizetype i = s.indexOf(what);
    if (i >= 0)
        s[i] = with;
}

bool IsMoneySign(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'$' || u == u'+' || u == 0x0080 || u == 0x00A3 || u == 0x00A4 || u == 0x00A5;
}

// A date needs a digit 1-9, and a money sign before the first one makes the text an amount.
bool PassesCharacterScreen(QStringView s)
{
    for (const QChar c : s) {
        if (c.unicode() >= u'1' && c.unicode() <= u'9')
            return true;
        if (IsMoneySign(c))
            return false;
    }
    return false;
}

bool IsPartSeparator(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u',' || u == u'-' || u == u'.' || u == u'/';
}

// The first separator of a short date format such as "dd.MM.yy" (outside quoted text); "/" when there is
// none.
QString SeparatorOfFormat(const QString& format)
{
    const qsizetype n = format.size();
    qsizetype i = 0;
    while (i < n && !format.at(i).isLetter())
        ++i;
    while (i < n && format.at(i).isLetter())
        ++i;
    QString run;
    while (i < n && !format.at(i).isLetter() && format.at(i) != u'\'') {
        run += format.at(i);
        ++i;
    }
    run = run.trimmed();
    return run.isEmpty() ? QStringLiteral("/") : run;
}

void ReadLocale(TDateState& state)
{
    const QLocale locale = QLocale::system();
    state.systemShortDateFormat = locale.dateFormat(QLocale::ShortFormat);
    state.systemDateSeparator = SeparatorOfFormat(state.systemShortDateFormat);
    for (int m = 1; m <= 12; ++m) {
        QString shortName = locale.monthName(m, QLocale::ShortFormat).toUpper().trimmed();
        QString longName = locale.monthName(m, QLocale::LongFormat).toUpper().trimmed();
        state.systemShortMonths[m - 1] =
            shortName.isEmpty() ? QString::fromUtf16(EnglishShortMonths[m - 1]) : shortName;
        state.systemLongMonths[m - 1] = longName.isEmpty() ? QString::fromUtf16(EnglishLongMonths[m - 1]) : longName;
    }
}

} // namespace

// ---- State ----

void TDateHelper::Initialize()
{
    TDateState& state = RawState();
    StateChanged();
    const QDate today = state.today;
    state = TDateState();
    state.initialized = true;
    state.today = today;
    ReadLocale(state);
    InitCurrentYear();
    state.defaultYear = state.currentYear;
    state.defaultMonth = 0;
    state.dotIsSeparator = true;
    // Year-first locales start month-first: such statements are rare, a wrong y/m/d start is costly.
    // Under the C or POSIX locale (cron jobs, containers, no LANG at all) the library's pattern starts with
    // the day, but the platform's own C locale writes dates month-first.
    const QString& format = state.systemShortDateFormat;
    if (format.startsWith(u'Y', Qt::CaseInsensitive))
        SetPreferredDateFormat(QStringLiteral("M/D/Y"));
    else if (format.isEmpty() || format == QLocale::c().dateFormat(QLocale::ShortFormat))
        SetPreferredDateFormat(QStringLiteral("M/D/Y"));
    else
        SetPreferredDateFormat(format);
}

void TDateHelper::ResetForTests()
{
    Initialize();
}

void TDateHelper::SetTodayForTests(const QDate& today)
{
    State().today = today;
    StateChanged();
}

QDate TDateHelper::Today()
{
    const QDate& pinned = State().today;
    if (pinned.isValid())
        return pinned;
    // The local date needs the time zone, which costs a file check per call; the dates of a page are
    // read within a minute.
    static QDate cached;
    static qint64 cachedAt = 0;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (!cached.isValid() || now - cachedAt > 60000 || now < cachedAt) {
        cached = QDate::currentDate();
        cachedAt = now;
    }
    return cached;
}

const QStringList& TDateHelper::GetDefaultDateFormats()
{
    static const QStringList formats = QStringLiteral("m/d/y,d/m/y,y/m/d").split(u',');
    return formats;
}

const QStringList& TDateHelper::GetDateSeparators()
{
    TDateState& state = State();
    if (!state.separators) {
        QStringList list;
        list << state.systemDateSeparator;
        const auto add = [&list](const QString& s) {
            if (!list.contains(s))
                list << s;
        };
        add(QStringLiteral("/"));
        add(QStringLiteral("-"));
        if (state.dotIsSeparator)
            add(QStringLiteral("."));
        add(QStringLiteral("'"));
        state.separators = list;
    }
    return *state.separators;
}

QString TDateHelper::GetDateFormatByIndex(int i, const QStringList* list)
{
    const QStringList& formats = list ? *list : GetDefaultDateFormats();
    if (i < 0)
        i = 0;
    return i < formats.size() ? formats.at(i) : QString();
}

int TDateHelper::GetDateFormatIndex(const QString& aShortDateFormat)
{
    const QStringView source =
        aShortDateFormat.isEmpty() ? QStringView(State().preferred).trimmed() : QStringView(aShortDateFormat);
    if (source.isEmpty())
        return -1;
    const QChar letter = source.at(0).toLower();
    const QStringList& formats = GetDefaultDateFormats();
    for (int i = 0; i < formats.size(); ++i) {
        if (formats.at(i).at(0) == letter)
            return i;
    }
    return -1;
}

QString TDateHelper::GetCurrentDateFormat()
{
    return GetDateFormatByIndex(GetDateFormatIndex(QString()));
}

QString TDateHelper::PreferredDateFormat()
{
    return State().preferred;
}

void TDateHelper::SetPreferredDateFormat(const QString& s)
{
    TDateState& state = State();
    state.preferred = GetDateFormatByIndex(GetDateFormatIndex(s));
    state.confirmed = state.preferred;
    StateChanged();
}

QString TDateHelper::ConfirmedDateFormat()
{
    return State().confirmed;
}

void TDateHelper::SetConfirmedDateFormat(const QString& s)
{
    State().confirmed = s;
}

void TDateHelper::SetConfirmedAsPreferredDateFormat()
{
    TDateState& state = State();
    state.preferred = state.confirmed;
    StateChanged();
}

bool TDateHelper::RescanNeeded()
{
    const TDateState& state = State();
    return GetDateFormatIndex(state.preferred) != GetDateFormatIndex(state.confirmed);
}

int TDateHelper::CurrentYear()
{
    return State().currentYear;
}

void TDateHelper::SetCurrentYear(int y)
{
    State().currentYear = y;
    StateChanged();
}

void TDateHelper::InitCurrentYear()
{
    State().currentYear = Today().year();
    StateChanged();
}

bool TDateHelper::IsDotConsideredAsSeparator()
{
    return State().dotIsSeparator;
}

void TDateHelper::ConsiderDotAsSeparator(bool value)
{
    // Every date with "/" on a page switches dots off again: only a change is worth rebuilding the separators.
    TDateState& state = State();
    if (state.dotIsSeparator == value)
        return;
    state.dotIsSeparator = value;
    state.separators.reset();
    StateChanged();
}

quint64 TDateHelper::Generation()
{
    (void)State();
    return generation;
}

int DefaultYear()
{
    return State().defaultYear;
}

void SetDefaultYear(int year)
{
    State().defaultYear = year;
    StateChanged();
}

int DefaultMonth()
{
    return State().defaultMonth;
}

void SetDefaultMonth(int month)
{
    State().defaultMonth = month;
}

// ---- Month names ----

QString TDateHelper::MonthToEnglish(const QString& s)
{
    if (!MayHoldLetters(s))
        return s;
    QString result = s;
    QString upper = TextScan::UpperSameLength(s);
    quint32 mask = AsciiLetterMask(upper);
    for (const TPreparedTranslation& t : PreparedTranslations()) {
        if ((t.mask & mask) != t.mask)
            continue;
        const qsizetype i = IndexOf(upper, t.upperFrom);
        if (i < 0)
            continue;
        if (t.condition == 1 && IndexOf(upper, u"JANUARY") >= 0)
            continue;
        if (t.condition == 2 && IndexOf(upper, u"FEBRUARY") >= 0)
            continue;
        result.replace(i, t.upperFrom.size(), t.to);
        upper.replace(i, t.upperFrom.size(), t.to.toUpper());
        mask |= AsciiLetterMask(upper.mid(i, t.to.size()));
    }
    return result;
}

int TDateHelper::LocateMonth(const QString& s)
{
    const QString text = MonthToEnglish(s).toUpper().trimmed();
    if (text.size() < 3)
        return 0;
    const TDateState& state = State();
    for (int m = 0; m < 12; ++m) {
        if (QStringView(EnglishShortMonths[m]).startsWith(text) || QStringView(EnglishLongMonths[m]).startsWith(text) ||
            state.systemShortMonths[m].startsWith(text) || state.systemLongMonths[m].startsWith(text))
            return m + 1;
    }
    return 0;
}

bool TDateHelper::HasMonth(const QString& s)
{
    const int month = LocateMonth(s);
    return month >= 1 && month <= 12;
}

QString TDateHelper::NormalizeDateFormat(const QString& s)
{
    QString result;
    result.reserve(s.size() * 3);
    for (QChar c : s) {
        if (c == u'"')
            continue;
        const char16_t u = c.toUpper().unicode();
        if (u == u'D' || u == u'M' || u == u'Y') {
            result += c;
        } else {
            result += u'"';
            result += c;
            result += u'"';
        }
    }
    return result;
}

// ---- Reading a date ----

bool TDateHelper::ConvertDate(const QString& s, TDateTime& aDate, int yearToUse)
{
    return ConvertDate(s, aDate, GetCurrentDateFormat(), yearToUse);
}

bool TDateHelper::ConvertDate(const QString& s, TDateTime& aDate, const QString& aDateFormat, int yearToUse)
{
    TConfirmation confirmation;
    return ConvertDate(s, aDate, aDateFormat, yearToUse, confirmation);
}

bool TDateHelper::ConvertDate(const QString& s, TDateTime& aDate, const QString& aDateFormat, int yearToUse,
                              TConfirmation& confirmation)
{
    aDate = 0;
    confirmation = TConfirmation();
    TDateState& state = State();

    // Most texts of a page are words or amounts. No later step adds a digit or removes a money sign, so
    // a text without digit 1-9, or with a money sign before the first, fails the character screen below
    // whatever happens in between.
    if (!PassesCharacterScreen(s))
        return false;
    // Once dots no longer separate dates, the second dot test below turns down a text that still holds a dot.
    // Before it only steps that need a letter (a month or day name, a zone, a filler) or a clock time take a dot
    // away, and none answers true; so a text with a dot but neither letters nor ":" is no date. Most amounts of
    // a statement leave here.
    if (!state.dotIsSeparator && s.contains(u'.') && !s.contains(u':') && !MayHoldLetters(s))
        return false;

    QString t = s.toUpper();
    const bool letters = MayHoldLetters(t);
    // The phrases searched below are upper-case ASCII, and the steps up to the month names only take letters
    // away: a phrase whose letters the text lacks now cannot occur there later.
    const quint32 mask = AsciiLetterMask(t);
    static constexpr TPhrase balance(u"BALANCE");
    if (balance.MayOccurIn(mask) && IndexOf(t, balance.text) >= 0)
        return false;
    if (yearToUse == 0)
        yearToUse = state.defaultYear;
    const QString& format = aDateFormat.isEmpty() ? state.preferred : aDateFormat;

    // A clock time after a blank or the T of an ISO date ends the date.
    {
        qsizetype lastBreak = -1;
        qsizetype colon = -1;
        for (qsizetype i = 0; i < t.size(); ++i) {
            const QChar c = t.at(i);
            if (c == u':') {
                colon = i;
                break;
            }
            if (c == u' ' || c == u'T')
                lastBreak = i;
        }
        if (colon >= 0 && colon - lastBreak <= 3) {
            if (lastBreak < 0)
                t.clear();
            else
                t.truncate(lastBreak);
        }
    }

    // A zone name in brackets after the date: "5/1/2018 (UTC+01:00)".
    static constexpr TPhrase utcPhrase(u"UTC");
    if (utcPhrase.MayOccurIn(mask)) {
        const qsizetype blank = t.indexOf(u' ');
        const qsizetype bracket = t.indexOf(u'(');
        const qsizetype utc = IndexOf(t, utcPhrase.text);
        if (blank >= 0 && bracket > blank && utc > bracket)
            t.truncate(blank);
    }
    const auto removeFirst = [&t, mask](const TPhrase& phrase) {
        if (phrase.MayOccurIn(mask))
            RemoveFirst(t, phrase.text);
    };
    for (const TPhrase& day : Weekdays)
        removeFirst(day);

    t = std::move(t).trimmed();

    // A clock time hh:mm:ss anywhere in the text.
    {
        const qsizetype g = t.indexOf(u':');
        if (g >= 2 && g + 5 < t.size() && t.at(g + 3) == u':') {
            const auto nonNegative = [](QStringView v) {
                int value = 0;
                return ReadInt(v, value) && value >= 0;
            };
            const QStringView view(t);
            if (nonNegative(view.mid(g - 2, 2)) && nonNegative(view.mid(g + 1, 2)) && nonNegative(view.mid(g + 4, 2)))
                t.replace(g - 2, 8, QStringLiteral(" "));
        }
    }

    for (const TPhrase& zone : TimeZones) {
        if (zone.MayOccurIn(mask))
            ReplaceFirst(t, zone.text, u' ');
    }

    // Punctuation and ordinal suffixes.
    t.remove(u'#');
    ReplaceFirst(t, u" - ", u'/');
    ReplaceFirst(t, u'-', u'/');
    ReplaceFirst(t, u"/ ", u'/');
    static constexpr TPhrase ordinalSt(u"ST");
    static constexpr TPhrase spacedDec(u"DE C");
    removeFirst(ordinalSt);
    if (spacedDec.MayOccurIn(mask) && IndexOf(t, spacedDec.text) >= 0)
        t.replace(QStringLiteral("DE C"), QStringLiteral("DEC"));
    for (const TPhrase& filler : Fillers)
        removeFirst(filler);
    ReplaceFirst(t, u"' ", u'/');
    ReplaceFirst(t, u'\'', u'/');
    ReplaceFirst(t, u'\'', u'/');
    if (letters)
        t.remove(QChar(0x00C2));
    t.remove(QChar(0x00A0));
    t.remove(u'*');
    if (IndexOf(t, u", ") >= 0)
        t.replace(QStringLiteral(", "), QStringLiteral(","));

    // Dots between the parts: "JAN.5.2018", "5.1.2018", "1.5".
    {
        const qsizetype h = t.indexOf(u'.');
        if (h > 0 && !t.contains(u'/') && !t.contains(u',')) {
            const QString p = t.left(h);
            int number = 0;
            if ((state.dotIsSeparator && ReadInt(p, number) && number <= 12) || IsMonthAbbreviation(p)) {
                if (NumberOr(QStringView(t).mid(h + 2).trimmed(), 0) < 32)
                    t.replace(u'.', u'/');
            }
        }
    }

    // Blanks between the parts: "5 1 2018", "JAN 5 2018", "5 JAN 2018", "5 JAN".
    {
        const qsizetype l = t.indexOf(u' ');
        if (l > 0 && !t.contains(u'/') && !t.contains(u',')) {
            const QString r = t.mid(l + 1);
            if (NumberOr(r, 99) < 13 || IsMonthAbbreviation(r)) {
                if (r.indexOf(u' ', 1) >= 1 || NumberOr(QStringView(t).left(l), 99) < 32)
                    t.replace(u' ', u'/');
            }
        }
    }
    {
        const qsizetype m = t.indexOf(u' ');
        if (m > 0) {
            const QString w = t.left(m);
            const QString r = t.mid(m + 1);
            const qsizetype rBlank = r.indexOf(u' ');
            if (rBlank >= 0 && NumberOr(QStringView(r).mid(rBlank + 1), 0) > 0 &&
                (NumberOr(w, 99) < 13 || IsMonthAbbreviation(w)))
                t.replace(u' ', u'/');
        }
    }
    {
        const qsizetype o = t.indexOf(u' ');
        if (o > 0) {
            const QString w = t.left(o);
            const QString r = t.mid(o + 1);
            const int wNumber = NumberOr(w, 99);
            const int rNumber = NumberOr(r, 99);
            if ((rNumber < 32 && (wNumber < 13 || IsMonthAbbreviation(w))) ||
                (wNumber < 32 && (rNumber < 13 || IsMonthAbbreviation(r))))
                t.replace(u' ', u'/');
        }
    }
    t.remove(u' ');

    // A range inside one month: "JAN5/JAN10" is read as its first date.
    if (letters) {
        const qsizetype slash = t.indexOf(u'/');
        if (slash >= 4 && slash <= 6 && slash + 3 < t.size() &&
            QStringView(t).left(3) == QStringView(t).mid(slash + 1, 3) && IsMonthAbbreviation(t.left(3)))
            t.truncate(slash);
    }

    // Character screen: amounts and texts without a non-zero digit are no dates.
    if (!PassesCharacterScreen(t))
        return false;

    if (letters)
        t = MonthToEnglish(t);

    // Letters and digits apart: "5JAN2018" -> "5/JAN/2018".
    {
        enum class TKind
        {
            Digit,
            Separator,
            Other
        };
        const auto kind = [](QChar c) {
            if (IsAsciiDigit(c))
                return TKind::Digit;
            return IsPartSeparator(c) ? TKind::Separator : TKind::Other;
        };
        bool needed = false;
        for (qsizetype i = 1; i < t.size() && !needed; ++i) {
            const TKind a = kind(t.at(i - 1));
            const TKind b = kind(t.at(i));
            needed = (a == TKind::Digit && b == TKind::Other) || (a == TKind::Other && b == TKind::Digit);
        }
        if (needed) {
            QString apart;
            apart.reserve(t.size() * 2);
            for (qsizetype i = 0; i < t.size(); ++i) {
                if (i > 0) {
                    const TKind a = kind(t.at(i - 1));
                    const TKind b = kind(t.at(i));
                    if ((a == TKind::Digit && b == TKind::Other) || (a == TKind::Other && b == TKind::Digit))
                        apart += u'/';
                }
                apart += t.at(i);
            }
            t = apart;
        }
    }

    // Dots, second test.
    if (t.contains(u'.')) {
        if (!state.dotIsSeparator)
            return false;
        const qsizetype first = t.indexOf(u'.');
        if (LocateMonth(t.left(first)) > 0)
            t[first] = u'/';
        if (t.indexOf(u'.') == 2)
            t.replace(u'.', u'/');
    }

    t.replace(u',', u'/');
    for (const QString& separator : GetDateSeparators()) {
        if (separator.size() == 1)
            t.replace(separator.at(0), u'/');
        else if (IndexOf(t, separator) >= 0)
            t.replace(separator, QStringLiteral("/"));
    }

    // The parts refer into `t`, which no longer changes, or into `appendedYear`.
    std::array<QStringView, 3> parts;
    qsizetype partCount = 0;
    QString appendedYear;
    const QStringView view(t);
    const auto splitFixed = [&parts, &partCount, view](qsizetype a, qsizetype b) {
        parts = {view.left(a), view.mid(a, b), view.mid(a + b)};
        partCount = 3;
    };
    int number = 0;
    if (!t.contains(u'/') && t.size() == 8 && ReadInt(view.left(4), number) && number > 1900) {
        splitFixed(4, 2);
    } else {
        partCount = t.count(u'/') + 1;
        if (partCount <= 3) {
            qsizetype from = 0;
            for (qsizetype i = 0; i < partCount; ++i) {
                const qsizetype slash = t.indexOf(u'/', from);
                const qsizetype end = slash < 0 ? t.size() : slash;
                parts[static_cast<std::size_t>(i)] = view.mid(from, end - from);
                from = end + 1;
            }
        }
    }
    if (partCount == 2) {
        if (yearToUse < 1)
            return false;
        appendedYear = QString::number(yearToUse);
        parts[2] = appendedYear;
        partCount = 3;
    }
    if (partCount != 3) {
        if (t.size() == 6)
            splitFixed(2, 2);
        else if (t.size() == 8)
            format.startsWith(u'Y') ? splitFixed(4, 2) : splitFixed(2, 2);
        else
            return false;
    }

    const QStringList& formats = GetDefaultDateFormats();
    int start = 0;
    for (int i = 0; i < formats.size(); ++i) {
        if (formats.at(i).compare(format, Qt::CaseInsensitive) == 0) {
            start = i;
            break;
        }
    }
    for (int k = 0; k < formats.size(); ++k) {
        const QString& candidate = formats.at((start + k) % formats.size());
        QStringView dayPart;
        QStringView monthPart;
        QStringView yearPart;
        for (int i = 0; i < 3; ++i) {
            const QChar role = candidate.at(i * 2);
            const QStringView part = parts[static_cast<std::size_t>(i)];
            if (role == u'd')
                dayPart = part;
            else if (role == u'm')
                monthPart = part;
            else
                yearPart = part;
        }

        const QStringView dayText = dayPart.trimmed();
        const int day = dayText.size() <= 2 ? NumberOr(dayText, 0) : -1;
        if (day < 1)
            continue;

        const QStringView yearText = yearPart.trimmed();
        const int rawYear = !yearText.isEmpty() && yearPart.size() < 5 ? NumberOr(yearText, -1) : -1;
        if (rawYear >= 9999 || rawYear < 0)
            continue;
        // Two-digit years are read within a window around the current year. Three-digit years are no
        // years of a statement.
        bool yearAccepted = false;
        if (rawYear > 1901)
            yearAccepted = true;
        else if (rawYear < 70)
            yearAccepted = 2000 + rawYear < state.currentYear + 30;
        else if (rawYear < 100)
            yearAccepted = 1900 + rawYear < state.currentYear + 30;
        if (!yearAccepted)
            continue;
        int year = rawYear;
        if (year < 50)
            year += 2000;
        else if (year < 100)
            year += 1900;

        const QStringView monthText = monthPart.trimmed();
        if (monthText.isEmpty())
            continue;
        int month = 0;
        bool namedMonth = false;
        if (!ReadInt(monthText, month)) {
            month = LocateMonth(monthText.toString());
            namedMonth = month > 0;
        }
        if (month < 1)
            continue;

        TDateTime value = 0;
        if (!DateValue::TryEncode(year, month, day, value, 13)) {
            // A 29 February the year lacks is a date that does not exist: no date, in this order or another,
            // and no proof of the order either.
            if (day == 29 && month == 2)
                return false;
            continue;
        }
        aDate = value;

        // An unambiguous day proves the order, unless the text could also be a number.
        int plainNumber = 0;
        if (day >= 13 && day <= 31 && !namedMonth && !ReadInt(t, plainNumber)) {
            confirmation.Order = static_cast<qint8>((start + k) % formats.size());
            confirmation.HasSeparator = s.contains(u'/') || s.contains(u'.') || s.contains(u'-');
            confirmation.Year = static_cast<qint16>(rawYear);
            ConfirmAgain(confirmation);
        }
        return true;
    }
    return false;
}

bool TDateHelper::IsDate(const QString& s, [[maybe_unused]] bool ignorealphas)
{
    TDateTime value = 0;
    return ConvertDate(s, value, 0);
}

bool TDateHelper::IsDate(const QString& s, TConfirmation& confirmation)
{
    TDateTime value = 0;
    return ConvertDate(s, value, GetCurrentDateFormat(), 0, confirmation);
}

void TDateHelper::ConfirmAgain(const TConfirmation& confirmation)
{
    if (confirmation.Order < 0)
        return;
    // Unless a year is doubtful: one far from the clock's year may be a number that only looks like a date.
    const int rawYear = confirmation.Year;
    const int thisYear = Today().year();
    const int shortYear = thisYear % 100;
    if ((confirmation.HasSeparator || (rawYear > 2000 && rawYear < thisYear + 100)) &&
        (rawYear > 2000 || (shortYear - 5 < rawYear && rawYear <= shortYear)))
        SetConfirmedDateFormat(GetDefaultDateFormats().at(confirmation.Order));
}

bool TDateHelper::FindDate(const QString& s, TDateTime& d1)
{
    d1 = 0;
    // Skip words up to the first that starts like a date: a digit or a month name.
    qsizetype start = 0;
    for (;;) {
        const qsizetype blank = s.indexOf(u' ', start);
        if (blank < 0)
            break;
        const QStringView word = QStringView(s).mid(start, blank - start);
        if (!word.isEmpty() && IsAsciiDigit(word.front()))
            break;
        if (MayHoldLetters(word) && TMatchHelper::Match(word.toString(), MonthStarts(), false, true))
            break;
        start = blank + 1;
    }
    return ConvertDate(s.mid(start), d1, -1);
}

bool TDateHelper::FindDateRange(const QString& s, TDateTime& d1, TDateTime& d2)
{
    d1 = 0;
    d2 = 0;
    QString text = s.toUpper();
    const qsizetype from = text.indexOf(u"FROM");
    if (from >= 0)
        text = text.mid(from + 4).trimmed();

    struct TSplit
    {
        const char16_t* word;
        qsizetype skip; // characters skipped after the word's start
        bool eitherIsEnough;
    };
    static constexpr TSplit splits[] = {
        {u"TO", 3, true}, {u"THROUGH", 8, false}, {u"THRU", 5, false}, {u"-", 1, false}, {u"AU", 3, true},
    };
    for (const TSplit& split : splits) {
        const qsizetype at = text.indexOf(split.word);
        if (at < 1)
            continue;
        TDateTime first = 0;
        TDateTime second = 0;
        const bool hasFirst = FindDate(text.left(at), first);
        const bool hasSecond = FindDate(text.mid(at + split.skip), second);
        if (split.eitherIsEnough ? (hasFirst || hasSecond) : (hasFirst && hasSecond)) {
            d1 = hasFirst ? first : second;
            d2 = hasSecond ? second : first;
            return true;
        }
    }
    return false;
}

bool TDateHelper::TwoDatesTogether(const QString& s, QString& d1, QString& d2)
{
    d1.clear();
    d2.clear();
    // The words are looked at in place: most texts asked about are descriptions that fail the first tests.
    std::array<QStringView, 4> words;
    qsizetype count = 0;
    for (const QStringView word : QStringView(s).tokenize(u' ', Qt::SkipEmptyParts)) {
        if (count == qsizetype(words.size()))
            return false;
        words[std::size_t(count++)] = word;
    }
    if (count != 4)
        return false;
    int number = 0;
    if (!ReadInt(words[0], number) || number <= 0 || !ReadInt(words[2], number) || number <= 0)
        return false;
    const QString first = words[0] + u' ' + words[1];
    const QString second = words[2] + u' ' + words[3];
    if (!IsDate(first) || !IsDate(second))
        return false;
    d1 = first;
    d2 = second;
    return true;
}
