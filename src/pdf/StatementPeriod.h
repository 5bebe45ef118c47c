// Quorble - the period (or the date) a statement says it covers, and the year a date without one takes in it.
#pragma once

#include <QDate>
#include <QString>

/// The days a statement covers. A statement that prints only its date covers that one day here: its rows lie
/// before it.
struct TStatementPeriod
{
    QDate From;
    QDate To;
    /// The period was printed as a range, not as a lone statement date.
    bool Range = false;

    [[nodiscard]] bool IsValid() const { return From.isValid() && To.isValid() && From <= To; }
    /// The year that puts month/day inside the period (or closest before its end); 0 when no period is known.
    /// A December row of a December-January period takes the earlier year.
    [[nodiscard]] int YearOf(int month, int day) const;
};

/// The statement period a text states, in the forms banks print it: "January 1, 2024 through January 31, 2024",
/// "September 1 - 30, 2023", "Dec 22, 2023 - Jan 21, 2024", "01 January 2024 to 31 January 2024",
/// "01/01/24-01/31/24", "Periodo: 01/02/2024 - 29/02/2024", "vom 01.01.2020 bis 02.02.2020",
/// "du 01/03/2024 au 31/03/2024". Numeric dates are read month-first or day-first, whichever gives a period
/// of at most 100 days that does not run backwards (month-first when both do). Invalid when the text states none.
[[nodiscard]] TStatementPeriod FindStatementPeriod(const QString& text);

/// The statement date a text states: a full date after a label ("Statement Date 01/31/2024", "Closing Date
/// 02/15/24", "Statement as of May 31, 2024") or a text that is nothing but a full date with its month in
/// words ("May 31, 2024", "2. Februar 2020"). Invalid when the text states none.
[[nodiscard]] QDate FindStatementDate(const QString& text);
