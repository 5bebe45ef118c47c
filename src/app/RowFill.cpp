// Quorble - derives a transaction's memo, payee, mapped payee and mapped category from its raw fields.
#include "app/RowFill.h"

#include "model/DateValue.h"
#include "recognition/PayeeCleanup.h"

void FillTransactionRow(TParsedTransaction& t, const TRowFillOptions& options)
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
    t.SetMappedPayee(ApplyMappingRules(t.GetPayee(), options.PayeeMapping, t.GetPayee()));
    const QString category = ApplyMappingRules(t.GetPayee(), options.PayeeCategoryMapping, t.GetRawJustCategory());
    t.SetMappedCategory(ApplyMappingRules(t.GetRawJustCategory(), options.CategoryMapping, category));
}

void UpdateTransactionsView(const TTransactionRefs& transactions, const TRowFillOptions& options)
{
    int row = 0;
    for (TParsedTransaction* t : transactions) {
        t->SetRow(++row);
        FillTransactionRow(*t, options);
    }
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
