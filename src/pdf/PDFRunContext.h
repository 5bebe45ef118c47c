// Quorble - what one read of a PDF statement keeps while it walks the pages and makes the transactions.
#pragma once

#include "pdf/CompleteTable.h"
#include "pdf/StatementBank.h"
#include "pdf/StatementPeriod.h"
#include "pdf/TextElement.h"
#include "recognition/Amounts.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <memory>
#include <vector>

/// The values one statement read keeps: the bank, the kind of statement and the walk's switches, reset at the
/// start of every read so that a statement reads the same whether or not another was read before it. Also
/// owns the elements the table logic makes up (cells that never sit on a page), for as long as the reader
/// lives, so that rows and headers can refer to them until the transactions are made.
class TPDFRunContext
{
public:
    TPDFRunContext();
    ~TPDFRunContext();
    TPDFRunContext(const TPDFRunContext&) = delete;
    TPDFRunContext& operator=(const TPDFRunContext&) = delete;

    /// The statement's bank.
    [[nodiscard]] TBank Bank() const { return FBank->Bank; }
    void SetBank(TBank bank) { FBank = &BankProfile(bank); }
    /// The statement's bank reads its statements this way.
    [[nodiscard]] bool Quirk(TBankQuirk quirk) const { return FBank->Quirks.Has(quirk); }
    TStatementType StatementType = TStatementType::Unknown;
    /// The year a date without one takes: the year given for the run (the year box, or the clock's year) until
    /// the statement names its own.
    int Year = 0;
    /// The month the statement's period starts in, when a period over a year end said it; else 0.
    int Month = 0;
    /// The statement year was taken from a period or a year text.
    bool YearFound = false;
    /// The period (or the statement date) the file prints; dates without a year take the year that puts them
    /// inside it. Invalid when the file prints none.
    TStatementPeriod Period;
    /// The texts the period was read from: they open no row.
    QSet<const TTextElement*> PeriodTexts;
    /// A year a statement may be of: after 2000 and not after the clock's year. Numbers beyond are amounts,
    /// account numbers or dates of another kind (a card's expiry).
    [[nodiscard]] static bool PlausibleYear(int year);
    /// The date `e` holds, a date without a year taking the statement's year; 0 when it holds none.
    [[nodiscard]] TDateTime DateOf(const TTextElement& e) const;
    /// Tables started at section titles keep the current header.
    bool KeepSectionHeader = true;
    /// Headers are searched inside check tables only.
    bool CheckHeadersOnly = false;

    /// Start of a read: the values above as for a new statement (the year the one given for the run), dots
    /// separate date parts again, and the decimal separator is read from the locale once for the whole read.
    void Reset();
    /// End of a read: the decimal separator is asked of the locale again.
    void Finish();

    /// A new element owned by the context.
    TTextElement* MakeElement(const QString& text, int top, int left, int height, int width);

    /// What a header text says about its column, remembered per text: a header is asked about for every row.
    struct THeaderTitle
    {
        /// TCompleteTable::HeaderTextMap
        TColumnKinds Kind;
        bool DateColumn = false;
        bool AmountColumn = false;
    };
    const THeaderTitle& HeaderTitle(const QString& s);

private:
    const TBankProfile* FBank = &BankProfile(TBank::Unknown);
    std::vector<std::unique_ptr<TTextElement>> FMadeUp;
    std::unique_ptr<TDecimalSeparatorSnapshot> FSeparator;
    QHash<QString, THeaderTitle> FHeaderTitles;
};
