// Quorble - transactions that a later file repeats: the same download loaded twice, overlapping statements.
#pragma once

#include "model/ParsedTransaction.h"

#include <QHash>

/// Why a row repeats an earlier one.
enum class TDuplicateKind : quint8
{
    None,
    SameId,   ///< same account and the same transaction id of the bank: the same transaction
    Possible, ///< same account, day, amount and payee as a row of another file
};

struct TDuplicateMark
{
    TDuplicateKind Kind = TDuplicateKind::None;
    /// The earlier row it repeats; it lives as long as the loaded transactions.
    const TParsedTransaction* Original = nullptr;
};

/// Finds, after each loaded file, the rows of that file that repeat rows of the files loaded before. Rows
/// of one file never repeat each other (two coffees on one day are two coffees), and each earlier row is
/// repeated at most once per file. Rows are compared as filled (mapped account, payee before mapping).
class TDuplicateFinder
{
public:
    struct TFound
    {
        int SameId = 0;
        int Possible = 0;
        /// The rows marked by this call, in list order.
        TTransactionRefs Marked;
    };

    /// Marks the rows of `transactions` from position `first` on that repeat a row before `first`.
    TFound Detect(const TTransactionRefs& transactions, size_t first);
    [[nodiscard]] TDuplicateMark Mark(const TParsedTransaction* t) const { return FMarks.value(t); }
    [[nodiscard]] bool IsEmpty() const { return FMarks.isEmpty(); }
    void Clear() { FMarks.clear(); }

    /// The rows that a conversion without a window writes: all but those with the same transaction id.
    [[nodiscard]] TTransactionRefs WithoutSameId(const TTransactionRefs& transactions) const;

private:
    QHash<const TParsedTransaction*, TDuplicateMark> FMarks;
};
