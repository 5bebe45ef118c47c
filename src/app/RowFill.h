// Quorble - derives a transaction's memo, payee, mapped payee and mapped category from its raw fields.
#pragma once

#include "model/ParsedTransaction.h"
#include "recognition/MappingRules.h"

#include <QHash>
#include <QStringList>

/// What filling a row depends on: the two payee/memo switches and the three rename tables
/// (lines "key=value").
struct TRowFillOptions
{
    bool SwitchPayeeMemo = false;
    bool DuplicatePayeeMemo = true;
    QStringList PayeeMapping;
    QStringList PayeeCategoryMapping;
    QStringList CategoryMapping;
};

/// One pass of filling rows: the three tables are prepared once, and a subject that repeats (the same payee
/// or category on many rows) is matched once, so a pass costs in proportion to its rows plus its distinct
/// subjects, not rows times table size. Rows of the tables that are no rules cost nothing. Build a new pass
/// when the options change.
class TRowFill
{
public:
    explicit TRowFill(const TRowFillOptions& options);

    /// Fills one transaction from its raw fields, as FillTransactionRow does.
    void Fill(TParsedTransaction& t);

private:
    // What the payee tables answer for one payee. The mapped payee depends on the payee alone, so its text
    // is shared by the rows of that payee; the category tables keep their part from another text, so for
    // them the match is kept.
    struct TPayeeAnswer
    {
        QString MappedPayee;
        TMappingRules::TMatch CategoryMatch;
    };
    const TPayeeAnswer& PayeeAnswer(const QString& payee);

    bool FSwitchPayeeMemo;
    bool FDuplicatePayeeMemo;
    TMappingRules FPayeeRules;
    TMappingRules FPayeeCategoryRules;
    TMappingRules FCategoryRules;
    QHash<QString, TPayeeAnswer> FPayees;
    QHash<QString, TMappingRules::TMatch> FCategoryMatches;
};

/// Fills one transaction from its raw fields. Starts again from the raw fields each time, so a refill after
/// an option change gives what a fresh load with that option would. Prepares the tables for this one row:
/// to fill many rows, use one TRowFill.
void FillTransactionRow(TParsedTransaction& t, const TRowFillOptions& options);

/// Numbers the transactions 1, 2, 3 ... in list order and fills each.
void UpdateTransactionsView(const TTransactionRefs& transactions, const TRowFillOptions& options);

/// Fills each transaction again without renumbering (a rule changed; a sorted grid keeps its numbers).
void RefillTransactionRows(const TTransactionRefs& transactions, const TRowFillOptions& options);

/// Gives every date the year `year`, keeping day, month and time. A day that does not exist in that year
/// (29 February) becomes the last day of that month. Returns how many dates were clamped so.
int AdjustYear(const TTransactionRefs& transactions, int year);
