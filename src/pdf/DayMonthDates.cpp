// Quorble - day-month dates ("19.01.", "03.03", "19.01.20") printed in a statement's date columns.
#include "pdf/DayMonthDates.h"

#include "recognition/DateHelper.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>

#include <array>
#include <utility>
#include <vector>

namespace {

// Upper case without accents, blanks squeezed, a closing dot or colon dropped.
QString TitleKey(const QString& text)
{
    // Decomposing to NFD splits an accented letter into its base letter and combining marks, and
    // the marks are dropped, so "Opération" gives "OPERATION". Leading blanks never add a space
    // because the key is still empty, and a run of blanks adds one. Example: "  Date  de valeur :"
    // builds "DATE DE VALEUR :", and the loop below chops ':' and then ' ' to give "DATE DE
    // VALEUR".
    QString key;
    key.reserve(text.size());
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.isMark())
            continue;
        if (c.isSpace()) {
            if (!key.isEmpty() && !key.endsWith(QLatin1Char(' ')))
                key += QLatin1Char(' ');
            continue;
        }
        key += c.toUpper();
    }
    // Chopping repeats, so several closing marks go together: "Datum.:" becomes "DATUM".
    while (key.endsWith(QLatin1Char(' ')) || key.endsWith(QLatin1Char('.')) || key.endsWith(QLatin1Char(':')))
        key.chop(1);
    return key;
}

const QSet<QString>& DateTitles()
{
    // The set is only ever searched with TitleKey results, so each entry must be upper case,
    // without accents and without a closing dot to be found.
    static const QSet<QString> titles{QStringLiteral("BUCHUNG"),
                                      QStringLiteral("BUCHUNGSTAG"),
                                      QStringLiteral("BUCHUNGSDATUM"),
                                      QStringLiteral("BU-TAG"),
                                      QStringLiteral("WERT"),
                                      QStringLiteral("WERTSTELLUNG"),
                                      QStringLiteral("VALUTA"),
                                      QStringLiteral("VALUTADATUM"),
                                      QStringLiteral("DATUM"),
                                      QStringLiteral("DATE"),
                                      QStringLiteral("DATE VALEUR"),
                                      QStringLiteral("DATE DE VALEUR"),
                                      QStringLiteral("DATE OPERATION"),
                                      QStringLiteral("DATE D'OPERATION"),
                                      QStringLiteral("DATE DE L'OPERATION"),
                                      QStringLiteral("VALEUR"),
                                      QStringLiteral("OPERATION"),
                                      QStringLiteral("FECHA"),
                                      QStringLiteral("FECHA VALOR"),
                                      QStringLiteral("FECHA OPERACION"),
                                      QStringLiteral("F. VALOR"),
                                      QStringLiteral("F. OPERACION"),
                                      QStringLiteral("DATA"),
                                      QStringLiteral("DATA VALUTA"),
                                      QStringLiteral("DATA OPERAZIONE"),
                                      QStringLiteral("DATA CONTABILE"),
                                      QStringLiteral("DATUM VALUTA")};
    return titles;
}

// Title texts are short words; most texts of a page are not worth a look.
bool MayBeTitle(const QString& text)
{
    // The length and letter tests apply to the raw text before TitleKey trims it, so a text that
    // begins with a blank is never taken as a title.
    return text.size() >= 3 && text.size() <= 24 && text.front().isLetter();
}

struct TColumnSpan
{
    int Left = 0;
    int Right = 0;
    int Below = 0;
};

} // namespace

bool IsDateColumnTitle(const QString& text)
{
    return MayBeTitle(text) && DateTitles().contains(TitleKey(text));
}

QString DayMonthDate(const QString& text)
{
    // The shortest accepted form, "1.1", has 3 characters and the longest, "19.01.2020", has 10.
    if (text.size() < 3 || text.size() > 10 || !text.front().isDigit())
        return {};
    // Day and month take one or two digits. The optional tail is a dot followed by an optional
    // year of exactly two or four digits, so "19.01.202" and "19.0120" do not match.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})(?:\\.(\\d{2}|\\d{4})?)?$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return {};
    const int day = m.capturedView(1).toInt();
    const int month = m.capturedView(2).toInt();
    const QStringView yearText = m.capturedView(3);
    int year = yearText.isEmpty() ? 2000 : yearText.toInt(); // 2000 is a leap year: 29.02. stays a date
    // A two-digit year is read as 20xx: "19.01.20" gives 2020.
    if (yearText.size() == 2)
        year += 2000;
    // Rejects dates that do not exist, such as "31.04." or "12.13".
    if (!QDate::isValid(year, month, day))
        return {};
    static const std::array<const char*, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The validity check above keeps the month in 1 ... 12, so month - 1 indexes the table. The
    // day is not padded: "03.03" gives "3 Mar".
    QString date = QString::number(day) + QLatin1Char(' ') + QLatin1String(months[size_t(month - 1)]);
    if (!yearText.isEmpty())
        date += QLatin1Char(' ') + QString::number(year);
    return date;
}

int ReadDayMonthDates(TPages& pages)
{
    int rewritten = 0;
    // Kept across pages, so a later page without titles reuses the spans found on the last titled
    // page.
    std::vector<TColumnSpan> columns;
    for (const auto& page : pages) {
        std::vector<TColumnSpan> titled;
        for (const auto& e : page->Texts)
            if (IsDateColumnTitle(e->Value()))
                titled.push_back({e->Left, e->Right(), e->Top + e->Height / 2});
        if (!titled.empty())
            columns = std::move(titled);
        else
            for (TColumnSpan& span : columns)
                span.Below = 0; // a page without titles goes on with the columns of the page before
        if (columns.empty())
            continue;
        for (const auto& e : page->Texts) {
            if (e->Value().isEmpty() || !e->Value().front().isDigit())
                continue;
            for (const TColumnSpan& span : columns) {
                // Texts count when they overlap the span horizontally: for a span from 100 to 200,
                // a text from 190 to 260 counts.
                if (e->Top <= span.Below || e->Left > span.Right || e->Right() < span.Left)
                    continue;
                const QString date = DayMonthDate(e->Value());
                if (!date.isEmpty()) {
                    e->SetValue(date);
                    ++rewritten;
                }
                // Stops at the first overlapping column even when the text is not a date, so each
                // text is tried against one column at most.
                break;
            }
        }
    }
    // When nothing was rewritten, the dot switch is left as it was.
    if (rewritten == 0)
        return 0;
    // The column's own cells may have switched dots off as they were read ("03.03" looks like an amount):
    // every text with a dot is read again as if they had been dates from the start.
    TDateHelper::ConsiderDotAsSeparator(true);
    // Setting a text to its own value makes it classified again under the dot switch just set.
    for (const auto& page : pages)
        for (const auto& e : page->Texts)
            if (e->Value().contains(QLatin1Char('.')))
                e->SetValue(QString(e->Value()));
    TDateHelper::ConsiderDotAsSeparator(true);
    return rewritten;
}
