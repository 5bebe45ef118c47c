// Quorble - derives a transaction's memo, payee, mapped payee and mapped category from its raw fields.
#include "app/RowFill.h"

#include "model/DateValue.h"
#include "recognition/PayeeCleanup.h"

TRowFill::TRowFill(const TRowFillOptions& options)
    : FSwitchPayeeMemo(options.SwitchPayeeMemo), FDuplicatePayeeMemo(options.DuplicatePayeeMemo),
      FPayeeRules(options.PayeeMapping), FPayeeCategoryRules(options.PayeeCategoryMapping),
      FCategoryRules(options.CategoryMapping)
{}

TMappingRules::TMatch TRowFill::Matched(const TMappingRules& rules, QHash<QString, TMappingRules::TMatch>& seen,
                                        const QString& subject)
{
    const auto it = seen.constFind(subject);
    if (it != seen.cend())
        return *it;
    const TMappingRules::TMatch match = rules.Match(subject);
    seen.insert(subject, match);
    return match;
}

void TRowFill::Fill(TParsedTransaction& t)
{
    QString memo = t.GetRawMemo();
    QString name = t.GetRawName();
    if (FSwitchPayeeMemo)
        std::swap(memo, name);
    t.SetMemo(memo);
    if (t.GetMemo().isEmpty() && !t.GetReference2().isEmpty())
        t.SetMemo(QStringLiteral("Reference ") + t.GetReference2());
    if (!name.isEmpty())
        t.SetPayee(name);
    else if (FDuplicatePayeeMemo)
        t.SetPayee(CleanPayee(t.GetMemo()));
    else
        t.SetPayee(name);

    const QString& payee = t.GetPayee();
    if (!FPayeeRules.IsEmpty()) {
        auto it = FMappedPayees.constFind(payee);
        if (it == FMappedPayees.cend())
            it = FMappedPayees.insert(payee, FPayeeRules.Apply(payee, payee));
        t.SetMappedPayee(*it);
    }
    QString category = t.GetRawJustCategory();
    if (!FPayeeCategoryRules.IsEmpty())
        category = FPayeeCategoryRules.Result(Matched(FPayeeCategoryRules, FPayeeCategoryMatches, payee), payee,
                                              t.GetRawJustCategory());
    if (!FCategoryRules.IsEmpty()) {
        const QString& raw = t.GetRawJustCategory();
        category = FCategoryRules.Result(Matched(FCategoryRules, FCategoryMatches, raw), raw, category);
    }
    t.SetMappedCategory(category);
}

void FillTransactionRow(TParsedTransaction& t, const TRowFillOptions& options)
{
    TRowFill(options).Fill(t);
}

void UpdateTransactionsView(const TTransactionRefs& transactions, const TRowFillOptions& options)
{
    TRowFill fill(options);
    int row = 0;
    for (TParsedTransaction* t : transactions) {
        t->SetRow(++row);
        fill.Fill(*t);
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
