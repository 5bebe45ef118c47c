// Quorble - derives a transaction's memo, payee, mapped payee and mapped category from its raw fields.
#include "app/RowFill.h"

#include "model/DateValue.h"
#include "recognition/PayeeCleanup.h"

// The three tables are prepared once here from their text lines; the caches start empty.
TRowFill::TRowFill(const TRowFillOptions& options)
    : FSwitchPayeeMemo(options.SwitchPayeeMemo), FDuplicatePayeeMemo(options.DuplicatePayeeMemo),
      FPayeeRules(options.PayeeMapping), FPayeeCategoryRules(options.PayeeCategoryMapping),
      FCategoryRules(options.CategoryMapping)
{}

const TRowFill::TPayeeAnswer& TRowFill::PayeeAnswer(const QString& payee)
{
    auto it = FPayees.find(payee);
    // The first row of a payee applies both payee tables; every later row of that payee reuses
    // this answer.
    if (it == FPayees.end())
        it = FPayees.insert(payee, {FPayeeRules.Apply(payee, payee), FPayeeCategoryRules.Match(payee)});
    return *it;
}

void TRowFill::Fill(TParsedTransaction& t)
{
    QString memo = t.GetRawMemo();
    QString name = t.GetRawName();
    // The swap happens before either text is used, so every step below sees the switched fields.
    if (FSwitchPayeeMemo)
        std::swap(memo, name);
    t.SetMemo(memo);
    // An empty memo is filled from Reference2, and this text can then become the payee below.
    if (t.GetMemo().isEmpty() && !t.GetReference2().isEmpty())
        t.SetMemo(QStringLiteral("Reference ") + t.GetReference2());
    // The payee comes from the name. With an empty name it comes from the cleaned memo when
    // duplication is on, otherwise it stays empty.
    if (!name.isEmpty())
        t.SetPayee(name);
    else if (FDuplicatePayeeMemo)
        t.SetPayee(CleanPayee(t.GetMemo()));
    else
        t.SetPayee(name);

    const QString& payee = t.GetPayee();
    const QString& raw = t.GetRawJustCategory();
    QString category = raw;
    // With both payee tables empty, SetMappedPayee is not called and the category starts as the
    // raw category.
    if (!FPayeeRules.IsEmpty() || !FPayeeCategoryRules.IsEmpty()) {
        const TPayeeAnswer& answer = PayeeAnswer(payee);
        t.SetMappedPayee(answer.MappedPayee);
        // The payee-category rule decides from the cached match, the payee and the raw category.
        category = FPayeeCategoryRules.Result(answer.CategoryMatch, payee, raw);
    }
    if (!FCategoryRules.IsEmpty()) {
        // The category table is cached by raw category. Its result builds on the category the
        // payee stage gave.
        auto it = FCategoryMatches.constFind(raw);
        if (it == FCategoryMatches.cend())
            it = FCategoryMatches.insert(raw, FCategoryRules.Match(raw));
        category = FCategoryRules.Result(*it, raw, category);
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
        // Pre-increment numbers the rows from 1.
        t->SetRow(++row);
        fill.Fill(*t);
    }
}

int AdjustYear(const TTransactionRefs& transactions, int year)
{
    int clamped = 0;
    for (TParsedTransaction* t : transactions) {
        const QDateTime old = DateValue::ToQDateTime(t->GetDate());
        // A date that does not convert is left alone and is not counted.
        if (!old.isValid())
            continue;
        // Day 1 exists in every month, so daysInMonth gives the target month's length. Example: 29
        // February into 2023 → 28 days → day 28 and one clamp counted.
        QDate date(year, old.date().month(), 1);
        const int day = qMin(old.date().day(), date.daysInMonth());
        if (day != old.date().day())
            ++clamped;
        date.setDate(year, old.date().month(), day);
        t->SetDate(DateValue::FromQDateTime(date, old.time()));
    }
    return clamped;
}

void RefillTransactionRows(const TTransactionRefs& transactions, const TRowFillOptions& options)
{
    // One pass is shared by all rows, so each table is prepared once and repeated subjects are
    // matched once.
    TRowFill fill(options);
    for (TParsedTransaction* t : transactions)
        fill.Fill(*t);
}
