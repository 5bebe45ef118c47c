// Quorble - which of the review grid's columns a load shows by default, and where.
#include "app/GridColumns.h"

#include "app/ParsedTransactionView.h"

#include <algorithm>

using View = TParsedTransactionView;

// One pass over the rows sets each flag as soon as any row has a value for it. With no rows, no
// flag is set, so every investment column and every split column is hidden and AccountNameFirst
// stays false.
TColumnDefaults DefaultColumns(const TTransactionRefs& transactions)
{
    // Read from the fields, not the cell texts: formatting 200,000 rows of numbers would take a while.
    bool action = false, securityId = false, securityName = false, ticker = false, price = false, quantity = false,
         commission = false;
    int parts = 0;
    const void* firstAccount = nullptr;
    bool severalAccounts = false;
    for (size_t i = 0; i < transactions.size(); ++i) {
        TParsedTransaction& t = *transactions[i];
        action = action || !t.GetInvestmentAction().isEmpty();
        securityId = securityId || !t.GetSecurityID().isEmpty();
        securityName = securityName || !t.GetSecurityName().isEmpty();
        ticker = ticker || !t.GetTicker().isEmpty();
        // Price counts as used when a raw price is set, or when a quantity and a price are both
        // nonzero.
        price = price || t.GetRawPrice() != 0 || (t.GetQuantity() != 0 && t.GetPrice() != 0);
        quantity = quantity || t.GetQuantity() != 0;
        commission = commission || t.GetCommission() != 0;
        if (t.GetSplitParent())
            parts = std::max(parts, static_cast<int>(t.GetSplit().size()));
        if (i == 0)
            firstAccount = t.GetAccount();
        else if (t.GetAccount() != firstAccount)
            severalAccounts = true;
    }

    TColumnDefaults defaults;
    defaults.AccountNameFirst = severalAccounts;
    const std::pair<int, bool> investment[] = {
        {View::ColInvestmentAction, action}, {View::ColSecurityID, securityId}, {View::ColSecurityName, securityName},
        {View::ColTicker, ticker},           {View::ColPrice, price},           {View::ColQuantity, quantity},
        {View::ColCommission, commission}};
    for (const auto& [column, used] : investment)
        if (!used)
            defaults.Hidden << column;
    // Each split part takes two adjacent columns. For example, with parts 2 and SplitColumns 4,
    // ColFirstSplit+4 through ColFirstSplit+7 are hidden.
    for (int part = parts; part < View::SplitColumns; ++part)
        defaults.Hidden << View::ColFirstSplit + 2 * part << View::ColFirstSplit + 2 * part + 1;
    return defaults;
}
