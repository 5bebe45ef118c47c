// Quorble - what one read of a PDF statement keeps while it walks the pages and makes the transactions.
#include "pdf/PDFRunContext.h"

#include "pdf/CompleteTable.h"
#include "recognition/DateHelper.h"

TPDFRunContext::TPDFRunContext() = default;

TPDFRunContext::~TPDFRunContext() = default;

void TPDFRunContext::Reset()
{
    SetBank(TBank::Unknown);
    StatementType = TStatementType::Unknown;
    Year = DefaultYear();
    Month = 0;
    YearFound = false;
    Period = {};
    PeriodTexts.clear();
    KeepSectionHeader = true;
    CheckHeadersOnly = false;
    TDateHelper::ConsiderDotAsSeparator(true);
    FSeparator.reset();
    FSeparator = std::make_unique<TDecimalSeparatorSnapshot>();
}

void TPDFRunContext::Finish()
{
    FSeparator.reset();
}

bool TPDFRunContext::PlausibleYear(int year)
{
    return year > 2000 && year <= TDateHelper::Today().year();
}

TDateTime TPDFRunContext::DateOf(const TTextElement& e) const
{
    if (e.Year() != 0)
        return e.DateValue();
    TDateTime date = 0;
    return TDateHelper::ConvertDate(e.Value(), date, Year) ? date : 0;
}

TTextElement* TPDFRunContext::MakeElement(const QString& text, int top, int left, int height, int width)
{
    FMadeUp.push_back(std::make_unique<TTextElement>(text, top, left, height, width));
    return FMadeUp.back().get();
}

const TPDFRunContext::THeaderTitle& TPDFRunContext::HeaderTitle(const QString& s)
{
    auto found = FHeaderTitles.constFind(s);
    if (found != FHeaderTitles.constEnd())
        return *found;
    // Header texts are few; a document made of nothing but different titles must not grow this without end.
    if (FHeaderTitles.size() >= 4096)
        FHeaderTitles.clear();
    THeaderTitle title;
    title.Kind = TCompleteTable::HeaderTextMap(s);
    title.DateColumn = TCompleteTable::IsDateColumn(s);
    title.AmountColumn = TCompleteTable::IsAmountColumn(s);
    return *FHeaderTitles.insert(s, title);
}
