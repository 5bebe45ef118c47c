// Quorble - what the checked rows of the review grid add up to, per account.
#include "app/ReviewTotals.h"

#include "i18n/TranslationKeys.h"
#include "model/ParsedAccount.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>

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
        // Split parts are skipped; their parent already carries their amount.
        if (t.GetSplitPart())
            continue;
        const TParsedAccount* account = t.GetAccount();
        // When the last account found does not match, a linear search runs. If it finds nothing,
        // last equals the size before push_back, which is the index of the new zero total.
        if (last >= totals.Accounts.size() || totals.Accounts[last].Account != account) {
            last = 0;
            while (last < totals.Accounts.size() && totals.Accounts[last].Account != account)
                ++last;
            if (last == totals.Accounts.size())
                totals.Accounts.push_back({account, 0, 0, 0});
        }
        TAccountTotal& total = totals.Accounts[last];
        ++total.Rows;
        // The sign picks the side: 12.50 adds 12.50 to In, -7.25 adds 7.25 to Out, and zero counts
        // as In.
        const double amount = t.GetAmount();
        (amount >= 0 ? total.In : total.Out) += amount >= 0 ? amount : -amount;
    }
    std::stable_sort(totals.Accounts.begin(), totals.Accounts.end(),
                     [](const TAccountTotal& a, const TAccountTotal& b) {
                         // A null account sorts first with -1; stable_sort keeps accounts with
                         // equal FOrderID in the order their rows were first met.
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
    // A name of only spaces counts as empty and falls back to the account's label.
    const QString name = account->FinalAccountName().trimmed();
    return name.isEmpty() ? account->AccountLabel() : name;
}

QString BalanceProofText(const TParsedAccount& account)
{
    // The default locale gives money two decimals and the user's separators.
    const QLocale locale;
    const auto money = [&locale](double value) { return locale.toString(value, 'f', 2); };
    QStringList lines;
    for (const TBalanceProof& proof : account.FBalanceProofs) {
        if (!proof.Provable()) {
            lines << MainText(MainKey::ProofNoBalances);
        } else if (proof.Reconciles()) {
            lines << QStringLiteral("\u2713 ") +
                         MainText(MainKey::ProofReconciles,
                                  {money(proof.Opening), locale.toString(proof.Count), money(proof.Closing)});
        } else {
            // The sign of the miss picks the wording, and its size is shown unsigned. Example:
            // reached 100, printed 120 → missing -20 → ProofLess with 20.00.
            const double missing = proof.Reached() - proof.Closing;
            lines << MainText(missing < 0 ? MainKey::ProofLess : MainKey::ProofMore,
                              {money(proof.Reached()), money(std::abs(missing)), money(proof.Closing)});
        }
    }
    // An account without proofs gives an empty string, which hides its label.
    return lines.join(u'\n');
}

bool BalanceProofFails(const TParsedAccount& account)
{
    // Statements without printed balances are not counted as failing.
    return std::any_of(account.FBalanceProofs.begin(), account.FBalanceProofs.end(),
                       [](const TBalanceProof& proof) { return proof.Provable() && !proof.Reconciles(); });
}
