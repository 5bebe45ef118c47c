// Quorble - what the checked rows of the review grid add up to, per account.
#pragma once

#include "app/ReviewRows.h"

#include <QString>

#include <vector>

class TParsedAccount;

/// The checked rows of one account: money in, money out (as a positive sum) and the net.
struct TAccountTotal
{
    const TParsedAccount* Account = nullptr;
    int Rows = 0;
    double In = 0;
    double Out = 0;
    [[nodiscard]] double Net() const { return In - Out; }
};

struct TReviewTotals
{
    int Rows = 0;
    int Checked = 0;
    /// Accounts with at least one checked row, in the order of the account boxes.
    std::vector<TAccountTotal> Accounts;
};

/// Adds up the checked rows. Split parts are left out: their parent carries the amount.
[[nodiscard]] TReviewTotals ComputeTotals(const TReviewRows& rows);

/// The name an account goes by under the grid: the name chosen for the output, else its label.
[[nodiscard]] QString TotalsAccountName(const TParsedAccount* account);

/// What the statements read into `account` say about it, one line per statement checked against its printed
/// balances: "Opening 4,991.88 + 48 transactions = 5,390.10, as printed" with a check mark, how far the
/// transactions miss the printed closing balance, or "no balances printed". Empty when no statement of the
/// account was checked (a download). The proof is about the file: checking and unchecking rows leave it alone.
[[nodiscard]] QString BalanceProofText(const TParsedAccount& account);
/// Some statement read into `account` prints balances its transactions do not reach.
[[nodiscard]] bool BalanceProofFails(const TParsedAccount& account);
