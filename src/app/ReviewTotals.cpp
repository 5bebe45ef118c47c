// Quorble - what the checked rows of the review grid add up to, per account.
#include "app/ReviewTotals.h"

#include "model/ParsedAccount.h"

#include <algorithm>

TReviewTotals ComputeTotals(const TReviewRows& rows)
{
    TReviewTotals totals;
    totals.Rows = rows.Count();
    totals.Checked = rows.CheckedCount();
    // Few accounts, long runs of rows of one account: the last one found is tried first.
    size_t last = 0;
    for (int row = 0; row < rows.Count(); ++row) {
        if (!rows.IsChecked(row))
            continue;
        const TParsedTransaction& t = *rows.Transaction(row);
        if (t.GetSplitPart())
            continue;
        const TParsedAccount* account = t.GetAccount();
        if (last >= totals.Accounts.size() || totals.Accounts[last].Account != account) {
            last = 0;
            while (last < totals.Accounts.size() && totals.Accounts[last].Account != account)
                ++last;
            if (last == totals.Accounts.size())
                totals.Accounts.push_back({account, 0, 0, 0});
        }
        TAccountTotal& total = totals.Accounts[last];
        ++total.Rows;
        const double amount = t.GetAmount();
        (amount >= 0 ? total.In : total.Out) += amount >= 0 ? amount : -amount;
    }
    std::stable_sort(totals.Accounts.begin(), totals.Accounts.end(),
                     [](const TAccountTotal& a, const TAccountTotal& b) {
                         const int orderA = a.Account ? a.Account->FOrderID : -1;
                         const int orderB = b.Account ? b.Account->FOrderID : -1;
                         return orderA < orderB;
                     });
    return totals;
}

QString TotalsAccountName(const TParsedAccount* account)
{
    if (!account)
        return QString();
    const QString name = account->FinalAccountName().trimmed();
    return name.isEmpty() ? account->AccountLabel() : name;
}
