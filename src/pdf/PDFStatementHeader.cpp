// Quorble - which bank and kind of statement a PDF is, and where its column headers are.
#include "pdf/PDFStatementParser.h"

#include "pdf/LayoutUnits.h"
#include "pdf/StatementKeywords.h"
#include "pdf/StatementMatch.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace StatementKeywords;
using namespace StatementMatch;

namespace {

// Built once, on the first call. The markers are written as quoted, comma-separated texts, the
// same form as the literal lists this file passes to Contains.
const QString& CreditCardMarkers()
{
    static const QString markers = QStringLiteral(
        R"("Platinum Card","Total Credit Limit","Credit Card","MINIMUM PAYMENT","PAYMENT INFORMATION",)"
        R"("PAYMENT DUE DATE","CARD SERVICES","CREDIT LIMIT","VISA","SPARKBUSINESS","SPARK REWARDS","MASTERCARD",)"
        R"("AMERICAN EXPRESS","SKYMILES","EMERALD","CARDHOLDER","PLATEBNÍCH KARET","Límite de crédito",)"
        R"("Estado de Cuenta Platinum","VISA Business Platinum Avion","ESSO VISA CLASSIC","RBC REWARDS VISA",)"
        R"("RBC BUISNESS CASH BACK MASTERCARD","RBC Rewards","VISA PLATINUM",)"
        R"("your statements for interest charge information")");
    return markers;
}

// Texts that veto the credit card markers in DetermineType. A text holding one of these is then
// tested against the bank account markers instead.
const QString& NotCreditCardMarkers()
{
    static const QString markers = QStringLiteral(R"("TERMINAL","NEW","CREDITCARDPAYMENT","DEBIT")");
    return markers;
}

const QString& BankAccountMarkers()
{
    static const QString markers = QStringLiteral(
        R"("CHECKING","CHEQUING","Convenience Plus","CCD DEPOSIT","ELECTRONIC DEPOSITS","Cheque Acc",)"
        R"("Gold Business Account","Bank Charges","SAVINGSACCOUNT","DOCUMENTO","PLATIMUN BUSINESS CHECKING")");
    return markers;
}

// Takes its argument by value, so the caller's string is left alone. Only plain spaces (U+0020)
// are removed, so "FROM YOUR" and "FROMYOUR" compare equal.
QString NoSpaces(QString s)
{
    return s.remove(QLatin1Char(' '));
}

// Exact, case-sensitive comparison against each literal. The callers upper-case their text first,
// so the literals are upper-case too.
bool OneOf(const QString& s, std::initializer_list<const char*> texts)
{
    return std::any_of(texts.begin(), texts.end(), [&s](const char* t) { return s == QLatin1String(t); });
}

// Only '0' to '9' count. A dotted title such as TRANS.DATE has none, while a date or amount like
// 01.02 does and keeps its dots.
bool HasAsciiDigit(const QString& s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// A title with dots between its words (TRANS.DATE) gets spaces instead.
void DotsToSpaces(TTextElement* e)
{
    // Works on a copy of the value, then stores the result back through SetValue.
    e->SetValue(QString(e->Value()).replace(QLatin1Char('.'), QLatin1Char(' ')));
}

// Pairs of title parts that the PDF put in two elements, as the header walk joins them (upper-case texts).
bool JoinsWhileWalking(const QString& cur, const QString& nxt, const TTextElement& item, const TTextElement& next)
{
    // The texts arrive upper-cased. The NS forms let a pair joined earlier in the walk be tested
    // again. For example, FROM + YOUR becomes "FROM YOUR", whose curNS FROMYOUR then joins a
    // following ACCOUNT.
    const QString curNS = NoSpaces(cur);
    const QString nxtNS = NoSpaces(nxt);
    const QString both = curNS + nxtNS;
    const QString joined = cur + nxt;
    // Any title followed by a lone AND is joined, whatever the title is. CHECK joins NUM or NO
    // only when both elements share the same Top.
    return (OneOf(cur, {"FROM", "TO"}) && nxt == QLatin1String("YOUR")) ||
           (OneOf(curNS, {"FROMYOUR", "TOYOUR"}) && nxt.startsWith(QLatin1String("ACCOUNT"))) ||
           (cur == QLatin1String("CHECK") && Contains(nxt, QStringLiteral(R"("NUM","NO")")) && next.Top == item.Top) ||
           (cur == QLatin1String("PAYMENT") && nxtNS == QLatin1String("TYPEANDDETAILS")) ||
           (cur == QLatin1String("CHECK") && nxt == QLatin1String("TRANSACTIONS")) ||
           (cur == QLatin1String("DATE") && nxt == QLatin1String("PROCESSED")) ||
           (cur == QLatin1String("TRAN") && nxt == QLatin1String("DATE")) ||
           (cur == QLatin1String("CHECKING") && nxt == QLatin1String("ACCOUNT")) ||
           (curNS == QLatin1String("CHECKINGACCOUNT") && nxt == QLatin1String("TRANSACTIONS")) ||
           (both.endsWith(QLatin1String("OFTRANSACTION")) && !Exact(curNS, InstrumentHeaderWords)) ||
           OneOf(both, {"DATEOFTRANSACTION", "REFNUMBER", "REFERENCENUMBER"}) ||
           (cur == QLatin1String("TRANSACTION") && OneOf(nxt, {"DESCRIPTION", "DETAIL"})) ||
           (curNS == QLatin1String("MERCHANTNAMEOR") && nxtNS == QLatin1String("TRANSACTIONDESCRIPTION")) ||
           (cur == QLatin1String("BALANCE") && OneOf(nxt, {"BROUGHT", "FORWARD"})) ||
           (cur == QLatin1String("MONEY") && OneOf(nxt, {"OUT", "IN"})) ||
           (OneOf(cur, {"DEBIT", "CREDIT"}) && nxt == QLatin1String("AMOUNT")) ||
           (cur == QLatin1String("SERIAL") && nxt == QLatin1String("#")) ||
           (cur == QLatin1String("ESKRIV") && nxt == QLatin1String("NING")) ||
           (cur == QLatin1String("AMOUNT") && nxt == QLatin1String("IN")) ||
           (curNS == QLatin1String("AMOUNTIN") && nxt == QLatin1String("GBP")) ||
           (cur == QLatin1String("BOOKED") && nxt == QLatin1String("BALANCE")) ||
           (cur == QLatin1String("TRANSACTIONTYPE") && nxt == QLatin1String("ITEM")) ||
           (cur == QLatin1String("FOREIGN") && nxt == QLatin1String("SPEND")) || nxt == QLatin1String("AND") ||
           (curNS == QLatin1String("BOOKEDBALANCE") && nxt == QLatin1String("IN")) ||
           joined.startsWith(QLatin1String("PAYMENTTYPEANDDETAILS")) || joined == QLatin1String("PAYMENTSANDCREDITS");
}

// The same for two cells of a header already collected.
bool JoinsCells(const QString& cur, const QString& nxt, const TTextElement& q, const TTextElement& r)
{
    // Unlike JoinsWhileWalking, there is no catch-all for a following AND. It adds DATEOF +
    // TRANSACTION, DATE + POST..., BOOKED + AND and DETAILSANDREFERENCE + NUMBER.
    const QString curNS = NoSpaces(cur);
    const QString nxtNS = NoSpaces(nxt);
    return (OneOf(cur, {"FROM", "TO"}) && nxt == QLatin1String("YOUR")) ||
           (OneOf(curNS, {"FROMYOUR", "TOYOUR"}) && nxt.startsWith(QLatin1String("ACCOUNT"))) ||
           (cur == QLatin1String("CHECK") && Contains(nxt, QStringLiteral(R"("NUM","NO")")) && r.Top == q.Top) ||
           (curNS == QLatin1String("PAYMENT") && nxtNS.startsWith(QLatin1String("TYPE"))) ||
           (curNS.startsWith(QLatin1String("PAYMENTTYPE")) &&
            (nxtNS.startsWith(QLatin1String("AND")) || nxt.startsWith(QLatin1String("DETAILS")))) ||
           (cur == QLatin1String("CHECK") && nxt == QLatin1String("TRANSACTIONS")) ||
           (cur == QLatin1String("CHECKING") && nxt == QLatin1String("ACCOUNT")) ||
           (curNS == QLatin1String("CHECKINGACCOUNT") && nxt == QLatin1String("TRANSACTIONS")) ||
           (cur == QLatin1String("TRANSACTION") && nxt == QLatin1String("DESCRIPTION")) ||
           (curNS == QLatin1String("DATEOF") && nxt == QLatin1String("TRANSACTION")) ||
           (cur == QLatin1String("DATE") && nxt.startsWith(QLatin1String("POST"))) ||
           (curNS == QLatin1String("MERCHANTNAMEOR") && nxtNS == QLatin1String("TRANSACTIONDESCRIPTION")) ||
           (cur == QLatin1String("BALANCE") && OneOf(nxt, {"BROUGHT", "FORWARD"})) ||
           (cur == QLatin1String("MONEY") && OneOf(nxt, {"OUT", "IN"})) ||
           (OneOf(cur, {"DEBIT", "CREDIT"}) && nxt == QLatin1String("AMOUNT")) ||
           (cur == QLatin1String("SERIAL") && nxt == QLatin1String("#")) ||
           (cur == QLatin1String("ESKRIV") && nxt == QLatin1String("NING")) ||
           (cur == QLatin1String("AMOUNT") && nxt == QLatin1String("IN")) ||
           (curNS == QLatin1String("AMOUNTIN") && nxt == QLatin1String("GBP")) ||
           (cur == QLatin1String("BOOKED") && OneOf(nxt, {"BALANCE", "AND"})) ||
           (cur == QLatin1String("TRANSACTIONTYPE") && nxt == QLatin1String("ITEM")) ||
           (curNS == QLatin1String("DETAILSANDREFERENCE") && nxt == QLatin1String("NUMBER")) ||
           (curNS == QLatin1String("BOOKEDBALANCE") && nxt == QLatin1String("IN"));
}

bool IsAmountTitle(const QString& upper, const QString& value)
{
    // `upper` is tested for the words, while `value` (original case) is tested against
    // DebitCreditWords. "AMOUNT (USD)" qualifies, but "TAX AMOUNT" and "AMOUNT #" do not.
    return upper.contains(QLatin1String("AMOUNT")) && !upper.contains(QLatin1String("TAX")) &&
           !upper.contains(QLatin1Char('#')) && !Contains(value, DebitCreditWords);
}

} // namespace

TBank TPDFStatementParser::DetermineBank(const QString& s, TBank current)
{
    // The global qualifier calls the free function of the same name. An unqualified call would
    // find this member and call itself.
    return ::DetermineBank(s, current);
}

TStatementType TPDFStatementParser::DetermineType(const QString& s, TStatementType currentType)
{
    // Once a type is known, every later text answers Unknown. Only while the type is still Unknown
    // can a text report one.
    if (currentType != TStatementType::Unknown)
        return TStatementType::Unknown;
    // Credit card is tested first. A text with both kinds of marker counts as a credit card,
    // unless it also holds a not-credit-card marker; then the bank account markers decide.
    if (Contains(s, CreditCardMarkers()) && !Contains(s, NotCreditCardMarkers()))
        return TStatementType::CreditCard;
    if (Contains(s, BankAccountMarkers()))
        return TStatementType::BankAccount;
    return TStatementType::Unknown;
}

bool TPDFStatementParser::HeaderMatch(const QString& s)
{
    // Three tests: fewer than 46 characters, some header word inside, and not exactly one of the
    // excluded words. HeaderMatchSure is stricter, at 30 characters.
    return s.size() < 46 && Contains(s, AllHeaderWords) && !Exact(s, ExcludedHeaderWords);
}

bool TPDFStatementParser::HeaderMatchSure(const TTextElement* t, const TTextElement* tnext, const QString& lastheader,
                                          TBank bank)
{
    // `tnext` may be null (the last element); then only the single-title tests can succeed.
    if (t == nullptr)
        return false;
    const QString& v = t->Value();
    if (v.size() > 30 || StartsWith(v, ExcludedHeaderWords))
        return false;
    // In every branch, a title whose next element is a date is rejected.
    const bool nextIsDate = tnext != nullptr && tnext->isDate();
    bool title = StartsWith(v, HeaderWords);
    // A check header word counts as a title only inside a check, deposit or activity section. The
    // section is judged by the last header text seen.
    if (!title && Exact(v, CheckHeaderWords) &&
        (StartsWith(lastheader, CheckAndDepositSections) || StartsWith(lastheader, ActivitySections)))
        title = true;
    if (!title && Exact(v, BalanceHeaderWords) && BankProfile(bank).Quirks.Has(TBankQuirk::BalanceTitleIsColumn))
        title = true;
    // A title that also starts with a section stop falls through to the pair tests below rather
    // than being accepted here.
    if (title && !StartsWith(v, SectionStops))
        return !nextIsDate;
    if (tnext == nullptr)
        return false;
    const QString& n = tnext->Value();
    // Pairs accepted without a title of their own: an instrument word before a header word, or
    // debit and credit words in either order.
    const bool pair = (Exact(v, InstrumentHeaderWords) && StartsWith(n, HeaderWords)) ||
                      (Exact(v, DebitHeaderWords) && Exact(n, CreditHeaderWords)) ||
                      (Exact(v, CreditHeaderWords) && Exact(n, DebitHeaderWords));
    return pair && !nextIsDate;
}

namespace {

// One pass over the elements that may form a header line.
struct THeaderScan
{
    TPage& Page;
    TCompleteTable& Table;
    const TPDFRunContext& Context;
    // The element the header search started at. It is always a title candidate in TakeTitle.
    TTextElement* First;
    /// The element looked at and the one after it.
    qint64 A = 0;
    TTextElement* Item = nullptr;
    TTextElement* Next = nullptr;
    /// The index after the last title taken.
    qint64 Last = 0;
    /// Cells from here to the right are no columns; 0 for no limit.
    int Limit = 0;
    /// The text of the last title made of two: it is not repaired again.
    QString LastJoined;
};

// `height` is true for pairs that may sit on two lines, so the joined title grows down to the
// lower part's bottom (at least 1). Same-line joins keep their height.
void JoinTitle(THeaderScan& s, bool height)
{
    TTextElement* item = s.Item;
    const TTextElement* next = s.Next;
    item->SetValue(item->Value() + QLatin1Char(' ') + next->Value());
    // The joined element spans both parts. With item Left 100 and next Right() 165, Width becomes
    // 65.
    item->Width = LayoutUnits::Clamp(qint64(next->Right()) - item->Left);
    if (height)
        item->Height = std::max(LayoutUnits::Clamp(qint64(next->Bottom()) - item->Top), 1);
    // The absorbed element leaves the page's Texts, so the index A + 1 now holds the element after
    // it. The callers return Again so the walk looks at that pair.
    s.Page.RemoveText(int(s.A + 1));
    // RepairTitle skips an element whose value equals this text, so BreakHeader does not split a
    // freshly joined title apart again.
    s.LastJoined = item->Value();
}

// A section title ends the header area.
TWalkStep SectionTitleEndsHeader(const THeaderScan& s)
{
    const TTextElement* item = s.Item;
    const TTextElement* next = s.Next;
    // The first element of the page is never treated as a section title, since it needs an element
    // before it to compare with.
    if (s.A == 0 || !StartsWith(item->Value(), SectionStops))
        return TWalkStep::Continue;
    const TTextElement* before = s.Page.Texts[size_t(s.A - 1)].get();
    // The section title must start a new line (the element before ends above it), or be exactly a
    // stop word that is not a debit or credit title.
    if (before->Bottom() < item->Top ||
        (Exact(item->Value(), SectionStops) && !StartsWith(item->Value(), DebitHeaderWords) &&
         !StartsWith(item->Value(), CreditHeaderWords))) {
        // TextAt may give null past the page's end; the null test guards the CONTINUED case.
        const TTextElement* afterNext = s.Page.TextAt(s.A + 2);
        // The header ends when the section title stands alone on its line. A CONTINUED beside it
        // is looked past to the element after.
        if (item->Bottom() < next->Top || (Contains(next->Value(), QStringLiteral("\"CONTINUED\"")) &&
                                           afterNext != nullptr && item->Bottom() < afterNext->Top))
            return TWalkStep::Stop;
    }
    return TWalkStep::Continue;
}

// Dots between words, titles glued together, and a stray sign glued to the title's right.
TWalkStep RepairTitle(THeaderScan& s)
{
    if (s.Item->Value() != s.LastJoined) {
        // Only text without ASCII digits has its dots replaced, so a date such as 01.02 among the
        // titles keeps its form.
        if (s.Item->isText() && s.Item->Value().contains(QLatin1Char('.')) && !HasAsciiDigit(s.Item->Value()))
            DotsToSpaces(s.Item);
        // BreakHeader may split the element into several in Texts. That is why Next is read again
        // from A + 1 afterwards.
        TTextElement::BreakHeader(s.Item, int(s.A), s.Page);
        s.Next = s.Page.Texts[size_t(s.A + 1)].get();
    }
    // A next element whose first character code is above 200 and that reaches further right is
    // absorbed into the title's width. Its text is dropped.
    if (!s.Next->Value().isEmpty() && s.Next->Value().front().unicode() > 200 && s.Next->Right() > s.Item->Right()) {
        s.Item->Width = LayoutUnits::Clamp(qint64(s.Next->Right()) - s.Item->Left + 1);
        s.Page.RemoveText(int(s.A + 1));
        // Absorbing the last element leaves no Next, and CollectHeaderLine needs one; the walk
        // ends.
        if (s.A + 1 >= qint64(s.Page.Texts.size()))
            return TWalkStep::Stop;
        s.Next = s.Page.Texts[size_t(s.A + 1)].get();
    }
    return TWalkStep::Continue;
}

// A title the PDF put in two elements.
TWalkStep JoinSplitTitle(THeaderScan& s)
{
    // The two parts are compared upper-cased; the stored text keeps its case.
    const QString cur = s.Item->Value().toUpper();
    const QString nxt = s.Next->Value().toUpper();
    if (JoinsWhileWalking(cur, nxt, *s.Item, *s.Next)) {
        JoinTitle(s, true);
        return TWalkStep::Again;
    }
    // The test glues the parts without a space, but JoinTitle stores them with one. The tops may
    // differ by at most 1.
    if (Exact(QString(cur + nxt), HeaderWords) && std::abs(qint64(s.Item->Top) - s.Next->Top) < 2) {
        JoinTitle(s, false);
        return TWalkStep::Again;
    }
    return TWalkStep::Continue;
}

TWalkStep SkipPointColumn(const THeaderScan& s)
{
    // Next skips the element without making it a column; TakeTitle does not see it.
    if (s.Context.Quirk(TBankQuirk::PointColumnsIgnored) && Contains(s.Item->Value(), QStringLiteral("\"point\"")))
        return TWalkStep::Next;
    return TWalkStep::Continue;
}

// Titles that say what their column holds in other words.
TWalkStep RenameTitle(THeaderScan& s)
{
    TTextElement* item = s.Item;
    const QString cur = item->Value().toUpper();
    const QString nxt = s.Next->Value().toUpper();
    // With this bank quirk, ACTIVITY + DESCRIPTION become one title. ACTIVITY before an amount
    // title is renamed DESCRIPTION, because the amount column has its own title.
    if (s.Context.Quirk(TBankQuirk::ActivityTitles) && cur == QLatin1String("ACTIVITY")) {
        if (nxt == QLatin1String("DESCRIPTION")) {
            JoinTitle(s, true);
            return TWalkStep::Again;
        }
        if (nxt.contains(QLatin1String("AMOUNT")))
            item->SetValue(QStringLiteral("DESCRIPTION"));
    }
    // When the header already holds DATE, VALEUR becomes POSTED. Otherwise it becomes DATE POSTED.
    if (cur == QLatin1String("VALEUR"))
        item->SetValue(s.Table.Header.HasText(QStringLiteral("DATE")) ? QStringLiteral("POSTED")
                                                                      : QStringLiteral("DATE POSTED"));
    const QString curNS = NoSpaces(item->Value().toUpper());
    // Read again after the renames above, so a title renamed there is tested in its new form.
    if (OneOf(curNS, {"TRANSACTIONDETAIL", "TRANSACTIONTYPEITEM"}))
        item->SetValue(QStringLiteral("DESCRIPTION"));
    else if (curNS == QLatin1String("DEBITCREDIT"))
        item->SetValue(QStringLiteral("Amount"));
    return TWalkStep::Continue;
}

// Is it a column title, or the end of the header?
TWalkStep TakeTitle(THeaderScan& s)
{
    TTextElement* item = s.Item;
    const TTextElement* next = s.Next;
    TLine& header = s.Table.Header;
    // Only text elements qualify. Currency and INTEREST words, and debit or credit titles, count
    // only when they are not the first element.
    const bool candidate =
        item->isText() &&
        (item == s.First || (!header.Texts.empty() && item->FitsLineHorizontally(header)) ||
         TPDFStatementParser::HeaderMatchSure(item, next, s.Table.HeaderText, s.Context.Bank()) ||
         (item != s.First && Exact(item->Value(), QStringLiteral(R"("INTEREST","GBP","USD","CAD","EUR")"))) ||
         (item != s.First &&
          (StartsWith(item->Value(), DebitHeaderWords) || StartsWith(item->Value(), CreditHeaderWords))));
    if (!candidate) {
        // The header line's Bottom is compared with the item's Top. Anything below it is outside
        // the header line.
        const bool below = item->Top > header.Bottom;
        // A non-candidate ends the header when it is below the line (or is not text) and neither
        // it nor the next element starts a title. A date below the line always ends it. Otherwise
        // the item is skipped.
        if (((below || !item->isText()) && !StartsWith(item->Value(), HeaderWords) &&
             !StartsWith(next->Value(), HeaderWords)) ||
            (below && item->isDate()))
            return TWalkStep::Stop;
        return TWalkStep::Next;
    }
    if (s.Context.Quirk(TBankQuirk::HeaderRightLimit)) {
        // Each amount title moves the limit to its own right edge, so cells up to the last amount
        // title seen still count.
        if (StartsWith(item->Value(), AmountHeaderWords))
            s.Limit = item->Right();
        // The first non-matching candidate seen before any amount title sets the limit at its left
        // edge, so titles from there rightwards are not taken.
        if (s.Limit == 0 && !TPDFStatementParser::HeaderMatch(item->Value()))
            s.Limit = item->Left;
    }
    if (TPDFStatementParser::HeaderMatch(item->Value()) && (s.Limit == 0 || item->Left < s.Limit)) {
        if (IsAmountTitle(item->Value().toUpper(), item->Value()))
            item->SetValue(QStringLiteral("AMOUNT"));
        // A title with the same text whose left edge lies within this item's span is already in
        // the header; it is not added twice.
        const bool repeated = std::any_of(header.Texts.begin(), header.Texts.end(), [item](const TTextElement* c) {
            return c->Value() == item->Value() && c->Left >= item->Left && c->Left <= item->Right();
        });
        if (!repeated)
            header.AddText(item);
        // Set even for a repeated title, so FindHeader resumes after every element taken as a
        // title.
        s.Last = s.A + 1;
    }
    const TCompleteTable& table = s.Table;
    // With every column kind mapped, a balance title (or any title, for the quirk's banks) ends
    // the header. The exception is a following short-date title, which still belongs to the
    // header.
    if (table.HeaderMap() == ColumnKinds::All &&
        (s.Context.Quirk(TBankQuirk::EarlyHeaderEnd) || Exact(item->Value(), BalanceHeaderWords)) &&
        !StartsWith(next->Value(), ShortDateHeaderWords))
        return TWalkStep::Stop;
    return TWalkStep::Next;
}

// The header line from `s.A` on, joined where the PDF split titles.
void CollectHeaderLine(THeaderScan& s)
{
    using Rule = TWalkStep (*)(THeaderScan&);
    // Applied in order to each element. The lambdas adapt the rules taking a const scan to the
    // common pointer type.
    static constexpr Rule rules[] = {
        [](THeaderScan& scan) { return SectionTitleEndsHeader(scan); }, RepairTitle, JoinSplitTitle,
        [](THeaderScan& scan) { return SkipPointColumn(scan); },        RenameTitle, TakeTitle,
    };
    // The walk stops one short of the end, so every step has a Next element.
    while (s.A < qint64(s.Page.Texts.size()) - 1) {
        s.Item = s.Page.Texts[size_t(s.A)].get();
        s.Next = s.Page.Texts[size_t(s.A + 1)].get();
        TWalkStep step = TWalkStep::Continue;
        // Continue passes to the next rule. Any other step ends the rules for this element;
        // TakeTitle never answers Continue.
        for (const Rule rule : rules) {
            step = rule(s);
            if (step != TWalkStep::Continue)
                break;
        }
        if (step == TWalkStep::Stop)
            break;
        // Again repeats the same index because the elements after it changed. Next and Continue
        // move on.
        if (step != TWalkStep::Again)
            ++s.A;
    }
}

// Title words on the line above (POSTING over DATE). Returns the last element looked at above the header.
const TTextElement* AddTitleWordsAbove(TPage& page, TLine& header, int ifirst)
{
    // Stays null when ifirst is 0 and there is nothing above.
    const TTextElement* examined = nullptr;
    for (qint64 k = qint64(ifirst) - 1; k >= 0; --k) {
        TTextElement* e = page.Texts[size_t(k)].get();
        examined = e;
        // The walk stops at an element reaching the header's top, at one whose gap to the header
        // is at least its own height, or at a section stop. That element is still returned as
        // examined.
        if (e->Bottom() >= header.Top || qint64(header.Top) - e->Bottom() >= e->Height ||
            StartsWith(e->Value(), SectionStops))
            break;
        // Other texts above the header are passed over, not joined.
        if (!Exact(e->Value(), DateHeaderSecondWords))
            continue;
        // The word is prefixed to the first header cell that FitsElementVertically accepts.
        // Without one, it becomes a cell of its own.
        const auto cell = std::find_if(header.Texts.begin(), header.Texts.end(),
                                       [e](const TTextElement* c) { return e->FitsElementVertically(*c); });
        if (cell != header.Texts.end())
            (*cell)->SetValue(e->Value() + QLatin1Char(' ') + (*cell)->Value());
        else
            header.AddText(e);
    }
    return examined;
}

// Not complete: the money columns are remembered for a header made up later.
void RememberMoneyColumns(TCompleteTable& table)
{
    const auto& cells = table.Header.Texts;
    // Only cells before the last one are checked. The loop ends once both a credit and a debit
    // column are known.
    for (size_t k = 0; k + 1 < cells.size(); ++k) {
        if (table.DebitColumn != nullptr && table.CreditColumn != nullptr)
            break;
        TTextElement* cell = cells[k];
        if (Exact(cell->Value(), CreditHeaderWords))
            table.CreditColumn = cell;
        else if (Exact(cell->Value(), DebitHeaderWords))
            table.DebitColumn = cell;
    }
}

// Grows q to cover `other`, never shrinking it. The width grows only when asked for: side-by-side
// joins widen, stacked ones do not.
void GrowTo(TTextElement* q, const TTextElement* other, bool width)
{
    if (width)
        q->Width = std::max(q->Width, LayoutUnits::Clamp(qint64(other->Right()) - q->Left + 1));
    q->Height = std::max(q->Height, LayoutUnits::Clamp(qint64(other->Bottom()) - q->Top + 1));
}

// Two cells of one title, side by side.
TWalkStep JoinCellPair(std::vector<TTextElement*>& cells, size_t k)
{
    TTextElement* q = cells[k];
    const TTextElement* r = cells[k + 1];
    // The cells are compared upper-cased, as JoinsCells expects.
    if (!JoinsCells(q->Value().toUpper(), r->Value().toUpper(), *q, *r))
        return TWalkStep::Continue;
    q->SetValue(q->Value() + QLatin1Char(' ') + r->Value());
    GrowTo(q, r, true);
    // The absorbed cell leaves only the header's cell list; the page still holds it.
    cells.erase(cells.begin() + qint64(k) + 1);
    if (OneOf(NoSpaces(q->Value().toUpper()), {"TRANSACTIONDETAIL", "TRANSACTIONTYPEITEM"}))
        q->SetValue(QStringLiteral("DESCRIPTION"));
    return TWalkStep::Again;
}

void Rename(TTextElement* a, const QString& aText, TTextElement* b, const QString& bText)
{
    a->SetValue(aText);
    b->SetValue(bText);
}

// A pair of cells renamed to the titles the columns are mapped by.
TWalkStep RenameCellPair(std::vector<TTextElement*>& cells, size_t k)
{
    TTextElement* q = cells[k];
    TTextElement* r = cells[k + 1];
    const TTextElement* p = k > 0 ? cells[k - 1] : nullptr;
    QString cur = q->Value().toUpper();
    QString nxt = r->Value().toUpper();
    // TRANSACTION (or a payment type title) between a short-date title and another column title is
    // the description column.
    if (p != nullptr && StartsWith(p->Value(), ShortDateHeaderWords) &&
        (NoSpaces(cur) == QLatin1String("TRANSACTION") || cur == QLatin1String("TRANSACTION DETAILS") ||
         NoSpaces(cur).startsWith(QLatin1String("PAYMENTTYPE"))) &&
        StartsWith(r->Value(), ColumnTitleWords))
        q->SetValue(QStringLiteral("DESCRIPTION"));

    // Each rename below reads the values again, because the one before may have renamed q or r.
    cur = q->Value().toUpper();
    nxt = r->Value().toUpper();
    if (OneOf(cur, {"PAYMENTS", "DEBITS"}) && OneOf(nxt, {"RECEIPTS", "CREDITS"}))
        Rename(q, QStringLiteral("MONEY OUT"), r, QStringLiteral("MONEY IN"));
    cur = q->Value().toUpper();
    if (cur.contains(QLatin1String("DESCRIPTION")) && !cur.contains(QLatin1Char('#')))
        q->SetValue(QStringLiteral("DESCRIPTION"));
    if (IsAmountTitle(q->Value().toUpper(), q->Value()))
        q->SetValue(QStringLiteral("AMOUNT"));
    const QString curNS = NoSpaces(q->Value().toUpper());
    const QString nxtNS = NoSpaces(r->Value().toUpper());
    // Compared without spaces, so CHEQUES DEBITS and CHEQUESDEBITS match alike.
    const auto isDebits = [](const QString& t) {
        return OneOf(t, {"CHEQUESDEBITS", "CHECKSDEBITS", "FROMYOURACCOUNT", "DEBITS"});
    };
    const auto isCredits = [](const QString& t) { return OneOf(t, {"DEPOSITSCREDITS", "TOYOURACCOUNT", "CREDITS"}); };
    if (isDebits(curNS) && isCredits(nxtNS))
        Rename(q, QStringLiteral("MONEY OUT"), r, QStringLiteral("MONEY IN"));
    else if (isCredits(curNS) && isDebits(nxtNS))
        Rename(q, QStringLiteral("MONEY IN"), r, QStringLiteral("MONEY OUT"));
    cur = q->Value().toUpper();
    nxt = r->Value().toUpper();
    // A broader catch after the exact pairs: any debit title beside any credit title becomes the
    // money-out and money-in pair.
    if (cur.contains(QLatin1String("DEBIT")) && nxt.contains(QLatin1String("CREDIT")))
        Rename(q, QStringLiteral("MONEY OUT"), r, QStringLiteral("MONEY IN"));
    else if (cur.contains(QLatin1String("CREDIT")) && nxt.contains(QLatin1String("DEBIT")))
        Rename(q, QStringLiteral("MONEY IN"), r, QStringLiteral("MONEY OUT"));
    cur = q->Value().toUpper();
    nxt = r->Value().toUpper();
    // Always Continue, so StackCellPair still looks at the pair afterwards.
    if (cur.contains(QLatin1String("CHARGE")) && nxt.contains(QLatin1String("DEBIT")))
        q->SetValue(QStringLiteral("FEE"));
    return TWalkStep::Continue;
}

// Titles written over two lines, or split in two cells.
TWalkStep StackCellPair(std::vector<TTextElement*>& cells, size_t k)
{
    TTextElement* q = cells[k];
    TTextElement* r = cells[k + 1];
    // The midpoints of the two cells. With Left 100 and Width 40, qm is 120.
    const qint64 qm = qint64(q->Left) + q->Width / 2;
    const qint64 rm = qint64(r->Left) + r->Width / 2;
    const bool overlapping = (r->Left < qm && qm < r->Right()) || (q->Left < rm && rm < q->Right()) ||
                             q->Left == r->Left || q->Right() == r->Right();
    // Stacked means the spans overlap and the tops differ by more than half of q's height. With q
    // Top 500, Height 10 and r Top 512, 12 > 5, so the pair is stacked.
    const bool stacked = overlapping && std::abs(qint64(q->Top) - r->Top) > q->Height / 2;
    // Two detail titles side by side, neither holding a value word, form one column even though
    // they do not overlap.
    const bool splitDetails = !stacked && StartsWith(q->Value(), DetailsHeaderWords) &&
                              StartsWith(r->Value(), DetailsHeaderWords) && !Contains(q->Value(), ValueColumnWords) &&
                              !Contains(r->Value(), ValueColumnWords) && q->Right() < r->Left;
    if (!stacked && !splitDetails)
        return TWalkStep::Next;
    // Only the height grows, so a side-by-side detail pair keeps q's width.
    q->SetValue(q->Value() + QLatin1Char(' ') + r->Value());
    GrowTo(q, r, false);
    // The absorbed cell's text is emptied as well as removed from the list.
    r->SetValue(QString());
    cells.erase(cells.begin() + qint64(k) + 1);
    return TWalkStep::Again;
}

// Cells joined, renamed and stacked, pair by pair.
void TidyCells(std::vector<TTextElement*>& cells)
{
    // Cells are sorted into column order first, so pairs are left-right neighbours.
    SortTextElements(cells, TextElementColumnComparer);
    for (size_t k = 0; k + 1 < cells.size();) {
        TWalkStep step = JoinCellPair(cells, k);
        if (step == TWalkStep::Continue)
            step = RenameCellPair(cells, k);
        if (step == TWalkStep::Continue)
            step = StackCellPair(cells, k);
        // Again keeps k after a cell was erased, so the new neighbour is tested. The loop ends
        // because every Again removes a cell.
        if (step == TWalkStep::Next)
            ++k;
    }
}

// Signed amount, money in and money out titles as the columns are mapped by.
void NameMoneyColumns(std::vector<TTextElement*>& cells)
{
    TTextElement* c = nullptr;
    TTextElement* d = nullptr;
    TTextElement* m = nullptr;
    for (size_t k = 0; k < cells.size(); ++k) {
        TTextElement* s = cells[k];
        TTextElement* s2 = k + 1 < cells.size() ? cells[k + 1] : nullptr;
        const QString sNS = NoSpaces(s->Value().toUpper());
        // A single cell titled for both directions holds signed amounts.
        if (OneOf(sNS, {"MONEYINMONEYOUT", "MONEYOUTMONEYIN"}))
            s->SetValue(QStringLiteral("AMOUNT"));
        if (OneOf(sNS, {"CHEQUESDEBITS", "CHECKSDEBITS"}) && s2 != nullptr &&
            NoSpaces(s2->Value().toUpper()) == QLatin1String("DEPOSITSCREDITS")) {
            s->SetValue(QStringLiteral("MONEY OUT"));
            s2->SetValue(QStringLiteral("MONEY IN"));
        }
        // Each of c, d and m takes the first cell of its kind. The else chain lets a cell count
        // for one kind only.
        if (c == nullptr && Exact(s->Value(), CreditHeaderWords))
            c = s;
        else if (d == nullptr && Exact(s->Value(), DebitHeaderWords))
            d = s;
        else if (m == nullptr && Exact(s->Value(), AmountHeaderWords))
            m = s;
        // A date title that also holds detail words is made unique by its left edge. For example,
        // with Left 312 it becomes "DATE #312".
        if (StartsWith(s->Value(), DateColumnWords) && Contains(s->Value(), DetailsHeaderWords))
            s->SetValue(QStringLiteral("DATE #") + QString::number(s->Left));
    }
    // A money-in title beside a signed amount column is noise.
    if (c != nullptr && m != nullptr && d == nullptr)
        c->SetValue(QStringLiteral("NOISE"));
}

// Repeated titles are numbered by position.
void NumberRepeatedTitles(TLine& header)
{
    auto& cells = header.Texts;
    // Walks from the last cell down. When header.HasText finds the same text before it, the later
    // copy gets " #k": with AMOUNT at 2 and 4, the one at 4 becomes AMOUNT #4.
    for (qint64 k = qint64(cells.size()) - 1; k >= 1; --k)
        if (header.HasText(cells[size_t(k)]->Value(), int(k - 1)))
            cells[size_t(k)]->SetValue(cells[size_t(k)]->Value() + QStringLiteral(" #") + QString::number(k));
}

} // namespace

// On success, `ifirst` moves past the last title taken. On failure it is left as given, and the
// header is cleared.
bool TPDFStatementParser::FindHeader(TPage& page, TCompleteTable& table, int& ifirst, TTextElement* first)
{
    TLine& header = table.Header;
    // Clears the header line's cells; the page's elements themselves are not touched.
    header.Clear();
    if (Contains(first->Value(), HeaderWords))
        DotsToSpaces(first);
    TTextElement::BreakHeader(first, ifirst, page);

    // Last starts at ifirst, and Limit at 0, meaning no right limit.
    THeaderScan scan{page, table, FContext, first, ifirst, nullptr, nullptr, ifirst, 0, QString()};
    CollectHeaderLine(scan);
    if (header.Texts.empty())
        return false;
    // Runs after the walk, so the words above are joined to the cells already collected.
    const TTextElement* examined = AddTitleWordsAbove(page, header, ifirst);

    // Complete?
    bool result = table.HeaderComplete();
    // Money both ways and a description, but neither date nor balance: the header ends above a date.
    if (!result && table.HeaderMap() == (ColumnKinds::Amount | TColumnKind::Description) && examined != nullptr &&
        examined->isDate()) {
        // The made-up cell stands on the header's line (the last cell's Top) at the date's
        // position and size, and FContext owns it.
        header.AddText(FContext.MakeElement(QStringLiteral("DETAILS"), header.Texts.back()->Top, examined->Left,
                                            examined->Height, examined->Width));
        result = table.HeaderComplete();
    }
    // The table's skip flag accepts an incomplete header.
    if (!result && table.skip)
        result = true;
    if (!result) {
        // Runs before the header is cleared, while the cells still exist.
        RememberMoneyColumns(table);
        header.Clear();
        return false;
    }

    auto& cells = header.Texts;
    TidyCells(cells);

    // A header without a description column gets one after its first cell.
    if (!table.HeaderMap().testFlag(TColumnKind::Description) && cells.size() > 1) {
        const TTextElement* front = cells.front();
        // The new cell starts just right of the first cell and has its width. The sort then puts
        // it in its column order.
        cells.insert(cells.begin() + 1,
                     FContext.MakeElement(QStringLiteral("Description"), front->Top,
                                          LayoutUnits::Clamp(qint64(front->Right()) + 1), front->Height, front->Width));
        SortTextElements(cells, TextElementColumnComparer);
    }

    NameMoneyColumns(cells);
    NumberRepeatedTitles(header);

    // Index after the last title taken; the caller's walk continues from there.
    ifirst = int(scan.Last);
    // Titles split and joined again lose their blanks (DueDate): matching ignores them.
    if (std::any_of(cells.begin(), cells.end(),
                    [](const TTextElement* cell) { return Contains(cell->Value(), QStringLiteral("\"DUE DATE\"")); }))
        table.skip = true;
    return result;
}
