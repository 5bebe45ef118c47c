// Quorble - which of the review grid's columns a load shows by default, and where.
#pragma once

#include "model/ParsedTransaction.h"

#include <QList>

/// The default column layout for the loaded rows.
struct TColumnDefaults
{
    /// Split and investment columns that are empty for every row.
    QList<int> Hidden;
    /// More than one account is loaded: the account's name belongs near the front.
    bool AccountNameFirst = false;
};

[[nodiscard]] TColumnDefaults DefaultColumns(const TTransactionRefs& transactions);

/// The place (0 = first) that "Account Name" takes when more than one account is loaded: after "Date".
inline constexpr int AccountNamePlace = 2;
