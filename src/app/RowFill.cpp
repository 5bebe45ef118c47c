// Quorble - derives a transaction's memo, payee, mapped payee and mapped category from its raw fields.
#include "app/RowFill.h"

#include "model/DateValue.h"
#include "recognition/PayeeCleanup.h"

namespace {

// The three tables taken apart once for a whole pass over the rows.
struct TRowRules
{
    explicit TRowRules(const TRowFillOptions& options)
        : Payee(options.PayeeMapping), PayeeCategory(options.PayeeCategoryMapping), Category(options.CategoryMapping)
    {}
    TMappingRules Payee;
    TMappingRules PayeeCategory;
    TMappingRules Category;
};

void Fill(TParsedTransaction& t, const TRowFillOptions& options, const TRowRules& rules)
{
    QString memo = t.GetRawMemo();
    QString name = t.GetRawName();
    if (options.SwitchPayeeMemo)
        std::swap(memo, name);
    t.SetMemo(memo);
    if (t.GetMemo().isEmpty() && !t.GetReference2().isEmpty())
        t.SetMemo(QStringLiteral("Reference ") + t.GetReference2());
    if (!name.isEmpty())
        t.SetPayee(name);
    else if (options.DuplicatePayeeMemo)
        t.SetPayee(CleanPayee(t.GetMemo()));
    else
        t.SetPayee(name);
    t.SetMappedPayee(rules.Payee.Apply(t.GetPayee(), t.GetPayee()));
    const QString category = rules.PayeeCategory.Apply(t.GetPayee(), t.GetRawJustCategory());
    t.SetMappedCategory(rules.Category.Apply(t.GetRawJustCategory(), category));
}

} // namespace

void FillTransactionRow(TParsedTransaction& t, const TRowFillOptions& options)
{
    Fill(t, options, TRowRules(options));
}

void UpdateTransactionsView(const TTransactionRefs& transactions, const TRowFillOptions& options)
{
    const TRowRules rules(options);
    int row = 0;
    for (TParsedTransaction* t : transactions) {
        t->SetRow(++row);
        Fill(*t, options, rules);
    }
}

void RefillTransactionRows(const TTransactionRefs& transactions, const TRowFillOptions& options)
{
    const TRowRules rules(options);
    for (TParsedTransaction* t : transactions)
        Fill(*t, options, rules);
}

int AdjustYear(const TTransactionRefs& transactions, int year)
{
    int clamped = 0;
    for (TParsedTransaction* t : transactions) {
        const QDateTime old = DateValue::ToQDateTime(t->GetDate());
        if (!old.isValid())
            continue;
        QDate date(year, old.date().month(), 1);
        const int day = qMin(old.date().day(), date.daysInMonth());
        if (day != old.date().day())
            ++clamped;
        date.setDate(year, old.date().month(), day);
        t->SetDate(DateValue::FromQDateTime(date, old.time()));
    }
    return clamped;
}
