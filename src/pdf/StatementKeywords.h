// Quorble - the phrase lists the PDF statement reader recognises titles, totals and sections by.
#pragma once

#include <QString>

/// Phrase lists for TMatchHelper: each is one text of comma-separated, double-quoted phrases. Lists keep
/// their phrases in order, repeats and fragments included, since matching only looks at letters and digits.
/// Composite lists are the concatenation of the lists they are built from. Defined at static
/// initialisation: do not read them from other static initialisers.
namespace StatementKeywords {

/// Date column titles; matched exactly for a first-pass date column and at the start of a text to notice a date header.
extern const QString DateHeaderWords;
/// Words that complete a date title written on two lines or in two cells.
extern const QString DateHeaderSecondWords;
/// Short date titles, matched at the start of a cell.
extern const QString ShortDateHeaderWords;
/// Date titles found anywhere in a cell.
extern const QString DateColumnWords;
/// Titles of money-out columns.
extern const QString DebitHeaderWords;
/// Titles of money-in columns.
extern const QString CreditHeaderWords;
/// Titles of signed amount columns.
extern const QString AmountHeaderWords;
/// Titles of check-number columns.
extern const QString CheckHeaderWords;
/// Titles of description columns.
extern const QString DetailsHeaderWords;
/// Description titles used inside HeaderWords.
extern const QString ShortDetailsHeaderWords;
/// Titles of transaction-type columns.
extern const QString TypeHeaderWords;
/// Titles of running-balance columns.
extern const QString BalanceHeaderWords;
/// Titles of reference columns.
extern const QString ReferenceHeaderWords;
/// Titles of currency columns.
extern const QString CurrencyHeaderWords;
/// Words that are column titles only when another title follows.
extern const QString InstrumentHeaderWords;
/// Core description titles.
extern const QString DetailsKeyWords;
/// Texts that are never column titles.
extern const QString ExcludedHeaderWords;
/// Starts of total rows.
extern const QString TotalPhrases;
/// Titles of sections that hold no transactions.
extern const QString NonTransactionSections;
/// Titles of sections that list transactions.
extern const QString ActivitySections;
/// Titles of check sections.
extern const QString CheckSections;
/// Titles of deposit (money-in) sections.
extern const QString DepositSections;
/// Titles of withdrawal (money-out) sections.
extern const QString WithdrawalSections;
/// Texts of balance and total rows.
/// How balance and carry-over lines start, in the languages of the language files: such a line is never a
/// transaction, dated or not.
extern const QString CarryOverPhrases;
extern const QString BalanceLinePhrases;

/// Every word that can be part of a column title.
extern const QString AllHeaderWords;
/// The main column-title vocabulary.
extern const QString HeaderWords;
/// HeaderWords and check-number titles.
extern const QString HeaderWordsWithCheck;
/// Short date titles and check-number titles.
extern const QString ShortDateAndCheckWords;
/// Date, money, reference and balance titles.
extern const QString ColumnTitleWords;
/// Titles of columns that hold dates, amounts or types.
extern const QString ValueColumnWords;
/// Titles of money columns, after an empty phrase that never matches.
extern const QString MoneyColumnWords;
/// Money-out and money-in titles.
extern const QString DebitCreditWords;
/// Amount and balance titles.
extern const QString AmountBalanceWords;
/// Titles of columns that belong to the description.
extern const QString MemoColumnWords;
/// Texts that end a table at a page break.
extern const QString PageBreakPhrases;
/// Texts at which a table ends.
extern const QString SectionStops;
/// SectionStops and balance rows.
extern const QString SectionStopsAndBalances;
/// Balance rows and page breaks.
extern const QString BalancesAndBreaks;
/// Titles of sections that list transactions.
extern const QString SectionTitles;
/// Check sections, then deposit sections.
extern const QString CheckAndDepositSections;
/// Deposit sections, then check sections.
extern const QString DepositAndCheckSections;
/// Withdrawal sections, then check sections.
extern const QString WithdrawalAndCheckSections;
/// Texts after which no table row follows.
extern const QString TableStopPhrases;
/// Card details that look like titles.
extern const QString CardInfoWords;
/// Starts of texts that are never a row of column titles.
extern const QString NotTitleOpeners;
/// English three-letter month names.
extern const QString MonthAbbreviations;
/// English month names, short then long.
extern const QString MonthNames;
/// The ten digits, to test whether a text holds any.
extern const QString Digits;

} // namespace StatementKeywords
