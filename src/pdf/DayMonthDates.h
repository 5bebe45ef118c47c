// Quorble - day-month dates ("19.01.", "03.03", "19.01.20") printed in a statement's date columns.
#pragma once

#include "pdf/Page.h"

#include <QString>

/// True for a column title that heads dates: "Buchung", "Buchungstag", "Wert", "Valuta", "Datum", "Date",
/// "Fecha", "Data", "Valeur", "Opération" and their composites ("Fecha valor", "Date de valeur").
[[nodiscard]] bool IsDateColumnTitle(const QString& text);

/// A day and month with a dot between them, a dot after them and a year optional: "19.01.", "03.03",
/// "19.01.20", "19.01.2020". Returns the same date written "19 Jan" or "19 Jan 2020", a form every reading
/// takes day first; empty when `text` has no such form or names no day of the year.
[[nodiscard]] QString DayMonthDate(const QString& text);

/// Texts of a day-month form under a date title (on the title's page, or on later pages without a title of
/// their own) are dates: they are written again as DayMonthDate says. Such a column proves dots separate date
/// parts, so when any was found every text with a dot is classified again from the dot switch on. Returns
/// how many texts were written again.
int ReadDayMonthDates(TPages& pages);
