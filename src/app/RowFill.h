// Quorble - derives a transaction's memo, payee, mapped payee and mapped category from its raw fields.
#pragma once

#include "model/ParsedTransaction.h"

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

/// Fills one transaction from its raw fields. Starts again from the raw fields each time, so a refill after
/// an option change gives what a fresh load with that option would.
void FillTransactionRow(TParsedTransaction& t, const TRowFillOptions& options);

/// Numbers the transactions 1, 2, 3 ... in list order and fills each.
void UpdateTransactionsView(const TTransactionRefs& transactions, const TRowFillOptions& options);

/// Fills each transaction again without renumbering (a rule changed; a sorted grid keeps its numbers).
void RefillTransactionRows(const TTransactionRefs& transactions, const TRowFillOptions& options);

/// Gives every date the year `year`, keeping day, month and time. A day that does not exist in that year
/// (29 February) becomes the last day of that month. Returns how many dates were clamped so.
int AdjustYear(const TTransactionRefs& transactions, int year);
