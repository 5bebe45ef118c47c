// Quorble - one statement line as the readers fill it and the writer consumes it.
#include "model/ParsedTransaction.h"

#include "model/ParsedAccount.h"
#include "model/Security.h"
#include "recognition/MatchHelper.h"
#include "recognition/PayeeCleanup.h"

#include <algorithm>
#include <cmath>

namespace {

const QString& EmptyText()
{
    // The getters return references, so an absent group needs one lasting empty string to point
    // at.
    static const QString empty;
    return empty;
}

// Bank-generated payees that EnhanceMemo moves into the memo.
const QString& GenericPayeePhrases()
{
    // Kept in one string as quoted, comma-separated phrases, the form handed to
    // TMatchHelper::Match in EnhanceMemo.
    static const QString phrases = QStringLiteral(
        "\"DEBIT PURCHASE\",\"DEBIT CARD PURCHASE\",\"Mobile Purchase Sign Based\",\"DEBIT PIN PURCHASE\","
        "\"POS PURCHASE\",\"BILL PAYMENT\",\"ACH ELECTRONIC CREDIT\",\"OTHER DECREASE\",\"INCOMING WIRE TRANSFER\"");
    return phrases;
}

void CollapseDoubleSpaces(QString& text)
{
    const QString twoSpaces = QStringLiteral("  ");
    // Runs for every payee and memo: a plain look for a doubled blank first, as most have none.
    const auto doubled =
        std::adjacent_find(text.cbegin(), text.cend(), [](QChar a, QChar b) { return a == u' ' && b == u' '; });
    if (doubled == text.cend())
        return;
    // One pass of replacing pairs can leave new pairs, as three blanks become two, so the loop
    // repeats: four blanks become two, then one.
    while (text.contains(twoSpaces))
        text.replace(twoSpaces, QStringLiteral(" "));
}

} // namespace

TParsedTransaction::TParsedTransaction() = default;

TParsedTransaction::~TParsedTransaction() = default;

// A transaction owned by the caller and linked to no account.
std::unique_ptr<TParsedTransaction> TParsedTransaction::Create()
{
    return std::make_unique<TParsedTransaction>();
}

TParsedTransaction* TParsedTransaction::Create(TParsedAccount& account)
{
    // The account takes ownership. The returned pointer lives until the account frees the
    // transaction or hands it on.
    return account.AddTransaction(Create());
}

TParsedTransaction* TParsedTransaction::Create(const QString& accountLabel, const QString& fileName)
{
    // Looked up by exact label, with the first match winning; a missing account is created for
    // fileName. Unlike the account overload, this one marks the transaction touched.
    TParsedAccount* account = ParsedAccounts().FindByLabel(accountLabel);
    if (!account)
        account = TParsedAccount::Create(fileName);
    TParsedTransaction* t = account->AddTransaction(Create());
    t->SetTouched();
    return t;
}

TParsedAccount* TParsedTransaction::AssignAccount(const QString& accountLabel, const QString& fileName)
{
    // Same lookup as the label overload of Create. The transaction is then moved into that
    // account, not copied.
    TParsedAccount* account = ParsedAccounts().FindByLabel(accountLabel);
    if (!account)
        account = TParsedAccount::Create(fileName);
    SwitchAccount(account);
    SetTouched();
    return account;
}

TParsedAccount* TParsedTransaction::SwitchAccount(TParsedAccount* account)
{
    // A null target moves nothing and returns null.
    if (!account)
        return nullptr;
    Q_ASSERT_X(FAccount, "SwitchAccount", "only a transaction owned by an account can move");
    // Moving to the current account does nothing. Otherwise the owner returned by
    // RemoveTransaction goes straight to AddTransaction, which links the transaction and widens
    // the new account's date range, while the old account recomputes its own.
    if (FAccount != account && FAccount)
        account->AddTransaction(FAccount->RemoveTransaction(this));
    return account;
}

void TParsedTransaction::Destroy(TParsedTransaction* transaction)
{
    if (!transaction)
        return;
    // In release builds a transaction without an account is left alone here; its owning unique_ptr
    // frees it.
    Q_ASSERT_X(transaction->FAccount, "Destroy", "a transaction without account is owned by its creator");
    if (transaction->FAccount)
        transaction->FAccount->DestroyTransaction(transaction);
}

void TParsedTransaction::SetAmount(double value)
{
    // Both sides are cleared first so an earlier amount never lingers, and the sign picks the
    // side. Example: 12.5 gives in 12.5 and out 0, -7 gives in 0 and out 7, and 0 gives both 0.
    FAmountIn = 0;
    FAmountOut = 0;
    if (value > 0)
        FAmountIn = value;
    else
        FAmountOut = -value;
    FHasAmount = true;
    FTouched = true;
}

void TParsedTransaction::SetAmountIn(double value)
{
    FAmountIn = value;
    FHasAmount = true;
    FTouched = true;
}

void TParsedTransaction::SetAmountOut(double value)
{
    FAmountOut = value;
    FHasAmount = true;
    FTouched = true;
}

double TParsedTransaction::GetOutputAmount() const
{
    // A split part reports its own share; anything else reports its full amount.
    return FSplitPart ? GetSplitAmount() : GetAmount();
}

double TParsedTransaction::GetSplitAmount() const
{
    // Tested before FSplitPart, so a transaction flagged as both parent and part gives 0. Parents
    // give 0, and the parts carry the amounts, as GetSplitAmounts reads them.
    if (FSplitParent)
        return 0;
    if (FSplitPart)
        return FSplitAmount;
    return GetAmount();
}

double TParsedTransaction::GetPrice() const
{
    const double price = GetRawPrice();
    const double quantity = GetQuantity();
    const double amount = GetAmount();
    // A stored price wins. With no quantity or no amount there is nothing to derive from, so the
    // stored price, 0, is returned.
    if (price != 0 || quantity == 0 || amount == 0)
        return price;
    // Example: amount -1005, commission 5 and quantity 10 give (1005 - 5) / 10 = 100. The signs of
    // all three are dropped.
    const double implied = (std::fabs(amount) - std::fabs(GetCommission())) / std::fabs(quantity);
    // Banker's rounding to four decimals (nearbyint rounds half to even in the default mode).
    return std::nearbyint(implied * 10000.0) / 10000.0;
}

QString TParsedTransaction::GetDescription() const
{
    // The payee when present, else the memo, which may be empty too.
    return FPayee.IsEmpty() ? FMemo.Text() : FPayee.Text();
}

QString TParsedTransaction::GetNotes() const
{
    // Trimmed, so a missing memo or reference leaves no stray blank; both empty give an empty
    // text.
    return QString(FMemo.Text() + QLatin1Char(' ') + FReference2.Text()).trimmed();
}

QString TParsedTransaction::GetNotesWithoutCategory() const
{
    // Example: payee "Shop" and memo "Card 12" give "Shop: Card 12". When one is empty the other
    // is returned alone.
    if (FPayee.IsEmpty() || FMemo.IsEmpty())
        return FPayee.Text() + FMemo.Text();
    return FPayee.Text() + QStringLiteral(": ") + FMemo.Text();
}

QString TParsedTransaction::GetRawCategory() const
{
    // A tag made only of blanks counts as none.
    const QString tag = FRawTag.Text().trimmed();
    if (tag.isEmpty())
        return FRawJustCategory.Text();
    // Example: category "Food" and tag "Trip /Work" give "Food /Trip /Work"; SetRawTag stores tags
    // in that slash form.
    return QString(FRawJustCategory.Text() + QStringLiteral(" /") + FRawTag.Text()).trimmed();
}

QString TParsedTransaction::GetClassTag() const
{
    const QString& rawClass = GetRawClass();
    // The class field wins, and the raw tag stands in when no class was read.
    return rawClass.isEmpty() ? FRawTag.Text() : rawClass;
}

QString TParsedTransaction::GetCurrency() const
{
    // The transaction's own currency comes first, then its account's, else an empty text.
    if (!FCurrency.IsEmpty())
        return FCurrency.Text();
    return FAccount ? FAccount->FCurrency : QString();
}

QString TParsedTransaction::GetAccountName() const
{
    // This getter and those below read the owning account's fields and return an empty text or 0
    // for a transaction with no account.
    return FAccount ? FAccount->FAccountName : QString();
}

QString TParsedTransaction::GetAccountID() const
{
    return FAccount ? FAccount->GetAccountID() : QString();
}

QString TParsedTransaction::GetAccountRawType() const
{
    return FAccount ? FAccount->FAccountRawType : QString();
}

int TParsedTransaction::GetAccountType() const
{
    return FAccount ? FAccount->FAccountType : 0;
}

int TParsedTransaction::GetAccountOrderId() const
{
    return FAccount ? FAccount->FOrderID : 0;
}

double TParsedTransaction::GetAccountBalance() const
{
    return FAccount ? FAccount->FBalance : 0;
}

QString TParsedTransaction::GetBankID() const
{
    return FAccount ? FAccount->FBankID : QString();
}

QString TParsedTransaction::GetBranchID() const
{
    return FAccount ? FAccount->FBranchID : QString();
}

QString TParsedTransaction::GetFileName() const
{
    return FAccount ? FAccount->FFileName : QString();
}

QString TParsedTransaction::GetFinancialOrganization() const
{
    return FAccount ? FAccount->FFinancialOrganization : QString();
}

QString TParsedTransaction::GetFinancialOrganizationID() const
{
    return FAccount ? FAccount->FFinancialOrganizationID : QString();
}

QString TParsedTransaction::GetIntuBID() const
{
    return FAccount ? FAccount->FIntuBID : QString();
}

QString TParsedTransaction::GetParentAccountID() const
{
    // Checked twice because a transaction may have no account and an account may have no parent.
    return FAccount && FAccount->FParentAccount ? FAccount->FParentAccount->FAccountID : QString();
}

QString TParsedTransaction::GetParentAccountName() const
{
    return FAccount && FAccount->FParentAccount ? FAccount->FParentAccount->FAccountName : QString();
}

QString TParsedTransaction::GetParentAccountType() const
{
    return FAccount && FAccount->FParentAccount ? FAccount->FParentAccount->FAccountRawType : QString();
}

TParsedTransaction::TExtraFields& TParsedTransaction::Extra()
{
    // Created on first write only. The generated getters below test the pointer instead, so
    // reading never allocates the group.
    if (!FExtra)
        FExtra = std::make_unique<TExtraFields>();
    return *FExtra;
}

TParsedTransaction::TInvestmentFields& TParsedTransaction::Investment()
{
    if (!FInvestment)
        FInvestment = std::make_unique<TInvestmentFields>();
    return *FInvestment;
}

// Plain setters: store and mark touched.
#define QUORBLE_EXTRA_TEXT(Group, Name)                                                                                \
    const QString& TParsedTransaction::Get##Name() const                                                               \
    {                                                                                                                  \
        return F##Group ? F##Group->F##Name : EmptyText();                                                             \
    }                                                                                                                  \
    void TParsedTransaction::Set##Name(const QString& value)                                                           \
    {                                                                                                                  \
        Group().F##Name = value;                                                                                       \
        FTouched = true;                                                                                               \
    }
// Like QUORBLE_EXTRA_TEXT, but the setter stores the value through NormalizeQuotes, as the payee
// and memo setters do.
#define QUORBLE_EXTRA_NORMALIZED_TEXT(Group, Name)                                                                     \
    const QString& TParsedTransaction::Get##Name() const                                                               \
    {                                                                                                                  \
        return F##Group ? F##Group->F##Name : EmptyText();                                                             \
    }                                                                                                                  \
    void TParsedTransaction::Set##Name(const QString& value)                                                           \
    {                                                                                                                  \
        Group().F##Name = NormalizeQuotes(value);                                                                      \
        FTouched = true;                                                                                               \
    }
// The getter's name is passed separately because it can differ from the field's: the price is read
// as GetRawPrice, and GetPrice derives from it.
#define QUORBLE_EXTRA_NUMBER(Group, Getter, Name)                                                                      \
    double TParsedTransaction::Getter() const                                                                          \
    {                                                                                                                  \
        return F##Group ? F##Group->F##Name : 0.0;                                                                     \
    }                                                                                                                  \
    void TParsedTransaction::Set##Name(double value)                                                                   \
    {                                                                                                                  \
        Group().F##Name = value;                                                                                       \
        FTouched = true;                                                                                               \
    }

// Each line defines one getter and one setter. The group named first decides whether the field
// lives in the extra or the investment block.
QUORBLE_EXTRA_TEXT(Extra, RawClass)
QUORBLE_EXTRA_TEXT(Extra, ParentClass)
QUORBLE_EXTRA_TEXT(Extra, IIFType)
QUORBLE_EXTRA_NORMALIZED_TEXT(Extra, NameType)
QUORBLE_EXTRA_NORMALIZED_TEXT(Extra, Address)
QUORBLE_EXTRA_NORMALIZED_TEXT(Extra, Address2)
QUORBLE_EXTRA_TEXT(Extra, Reimbursed)
QUORBLE_EXTRA_TEXT(Investment, InvestmentAction)
QUORBLE_EXTRA_TEXT(Investment, SecurityName)
QUORBLE_EXTRA_TEXT(Investment, SecurityID)
QUORBLE_EXTRA_TEXT(Investment, Ticker)
QUORBLE_EXTRA_TEXT(Investment, SecurityType)
QUORBLE_EXTRA_TEXT(Investment, OptionSellType)
QUORBLE_EXTRA_TEXT(Investment, OptionBuyType)
QUORBLE_EXTRA_TEXT(Extra, Entry)
QUORBLE_EXTRA_TEXT(Investment, InvItem)
QUORBLE_EXTRA_NUMBER(Investment, GetRawPrice, Price)
QUORBLE_EXTRA_NUMBER(Investment, GetQuantity, Quantity)
QUORBLE_EXTRA_NUMBER(Investment, GetCommission, Commission)
QUORBLE_EXTRA_NUMBER(Investment, GetAmountTransferred, AmountTransferred)
QUORBLE_EXTRA_NUMBER(Investment, GetFees, Fees)
QUORBLE_EXTRA_NUMBER(Investment, GetMarkup, Markup)

#undef QUORBLE_EXTRA_TEXT
#undef QUORBLE_EXTRA_NORMALIZED_TEXT
#undef QUORBLE_EXTRA_NUMBER

const QString& TParsedTransaction::GetRawInvestmentAction() const
{
    return FInvestment ? FInvestment->FRawInvestmentAction : EmptyText();
}

// Unlike the generated setters, this one stores the value without marking the transaction touched.
void TParsedTransaction::SetRawInvestmentAction(const QString& value)
{
    Investment().FRawInvestmentAction = value;
}

void TParsedTransaction::SetRow(int value)
{
    FRow = value;
    FTouched = true;
}

void TParsedTransaction::SetId(quint32 value)
{
    FId = value;
    FTouched = true;
}

void TParsedTransaction::SetRawDate(const QString& value)
{
    FRawDate.Assign(value);
    FTouched = true;
}

// The initiated date follows the first date set while it is still 0. The account's range only
// widens here, so an earlier date stays in it after the date changes, until RefreshMinMaxDate
// runs.
void TParsedTransaction::SetDate(TDateTime value)
{
    FDate = value;
    if (FInitiatedDate == 0)
        FInitiatedDate = value;
    if (FAccount)
        FAccount->UpdateMinMaxDateForTransaction(value);
    FTouched = true;
}

void TParsedTransaction::SetSettleDate(TDateTime value)
{
    FSettleDate = value;
    FTouched = true;
}

void TParsedTransaction::SetTradeDate(TDateTime value)
{
    FTradeDate = value;
    FTouched = true;
}

void TParsedTransaction::SetInitiatedDate(TDateTime value)
{
    FInitiatedDate = value;
    FTouched = true;
}

void TParsedTransaction::SetTransactionType(int value)
{
    FTransactionType = value;
    FTouched = true;
}

void TParsedTransaction::SetCategory(int value)
{
    FCategory = value;
    FTouched = true;
}

void TParsedTransaction::SetRate(double value)
{
    FRate = value;
    FTouched = true;
}

void TParsedTransaction::SetRawCategory(const QString& value)
{
    // Marks that a category was given, even an empty one.
    FRawJustCategory.Assign(NormalizeQuotes(value));
    FHasCategory = true;
    FTouched = true;
}

void TParsedTransaction::SetRawTag(const QString& value)
{
    // Blanks around commas are removed, then every comma becomes " /". Example: "Trip , Work, Home
    // ,Car" becomes "Trip /Work /Home /Car".
    QString tag = NormalizeQuotes(value);
    tag.replace(QStringLiteral(" , "), QStringLiteral(","));
    tag.replace(QStringLiteral(", "), QStringLiteral(","));
    tag.replace(QStringLiteral(" ,"), QStringLiteral(","));
    tag.replace(QStringLiteral(","), QStringLiteral(" /"));
    FRawTag.Assign(tag);
    FTouched = true;
}

void TParsedTransaction::SetRawMemo(const QString& value)
{
    FRawMemo.Assign(NormalizeQuotes(value));
    FTouched = true;
}

void TParsedTransaction::SetMemo(const QString& value)
{
    FMemo.Assign(NormalizeQuotes(value));
    FHasMemo = true;
    FTouched = true;
}

void TParsedTransaction::SetPayee(const QString& value)
{
    FPayee.Assign(NormalizeQuotes(value));
    // The mapped payee starts equal to the payee until SetMappedPayee replaces it.
    FMappedPayee = FPayee;
    FTouched = true;
}

void TParsedTransaction::SetRawName(const QString& value)
{
    FRawName.Assign(NormalizeQuotes(value));
    FTouched = true;
}

void TParsedTransaction::SetReference(const QString& value)
{
    FReference.AssignUnique(NormalizeQuotes(value));
    FTouched = true;
}

void TParsedTransaction::SetReference2(const QString& value)
{
    FReference2.AssignUnique(NormalizeQuotes(value));
    FTouched = true;
}

void TParsedTransaction::SetCheckNum(const QString& value)
{
    FCheckNum.AssignUnique(NormalizeQuotes(value));
    FTouched = true;
}

void TParsedTransaction::SetTransType(const QString& value)
{
    FTransType.Assign(value);
    FTouched = true;
}

void TParsedTransaction::SetAlreadyAdded(int value)
{
    FAlreadyAdded = value;
    FTouched = true;
}

void TParsedTransaction::SetBalance(double value)
{
    FBalance = value;
    FTouched = true;
}

void TParsedTransaction::SetCleared(const QString& value)
{
    FCleared.Assign(value);
    FTouched = true;
}

void TParsedTransaction::SetIsAdjustment(bool value)
{
    FIsAdjustment = value;
    FTouched = true;
}

void TParsedTransaction::SetBillable(bool value)
{
    FBillable = value;
    FTouched = true;
}

void TParsedTransaction::SetMappedPayee(const QString& value)
{
    FMappedPayee.Assign(NormalizeQuotes(value));
    FTouched = true;
}

void TParsedTransaction::SetCurrency(const QString& value)
{
    FCurrency.Assign(NormalizeQuotes(value));
    FTouched = true;
}

void TParsedTransaction::SetMappedCategory(const QString& value)
{
    FMappedCategory.Assign(value);
    FTouched = true;
}

TTransactionRefs& TParsedTransaction::GetSplit()
{
    // Created on first use, like the extra groups.
    if (!FSplit)
        FSplit = std::make_unique<TTransactionRefs>();
    return *FSplit;
}

int TParsedTransaction::AddSplitTransaction(TParsedTransaction* part)
{
    // Null adds nothing and returns -1. Otherwise both sides are flagged, the part's pointer is
    // stored without taking ownership, and its index in the split list is returned, so the first
    // part gets 0.
    if (!part)
        return -1;
    SetSplitParent(true);
    part->SetSplitPart(true);
    TTransactionRefs& split = GetSplit();
    split.push_back(part);
    return static_cast<int>(split.size()) - 1;
}

void TParsedTransaction::SetSplitPart(bool value)
{
    FSplitPart = value;
    FTouched = true;
}

void TParsedTransaction::SetSplitParent(bool value)
{
    FSplitParent = value;
    FTouched = true;
}

void TParsedTransaction::SetSplitAmount(double value)
{
    FSplitAmount = value;
    FTouched = true;
}

double TParsedTransaction::GetSplitAmounts(int index) const
{
    // No split list, or an index outside it, gives 0 rather than failing.
    if (!FSplit || index < 0 || index >= static_cast<int>(FSplit->size()))
        return 0;
    return (*FSplit)[index]->GetSplitAmount();
}

QString TParsedTransaction::GetSplitCategory(int index) const
{
    // Same bounds rule, giving an empty text.
    if (!FSplit || index < 0 || index >= static_cast<int>(FSplit->size()))
        return QString();
    return (*FSplit)[index]->GetRawCategory();
}

void TParsedTransaction::RegisterSecurityByName()
{
    // The key is the upper-cased, trimmed name, so "Acme Corp " and "ACME CORP" share one
    // security.
    const QString key = GetSecurityName().toUpper().trimmed();
    if (key.isEmpty())
        return;
    // Unlike the populate methods, this creates the security list when it does not exist yet.
    TSecurityList& list = SecurityList();
    TSecurity* security = list.Find(key);
    if (!security) {
        auto created = std::make_unique<TSecurity>();
        // New securities are numbered by list size: the first gets ID "1", with type "INTERNAL"
        // and the transaction's own name and ticker.
        created->ID = QString::number(list.Count() + 1);
        created->TypeID = QStringLiteral("INTERNAL");
        created->Name = GetSecurityName();
        created->Ticker = GetTicker();
        security = list.Add(key, std::move(created));
    } else if (!GetTicker().isEmpty()) {
        security->Ticker = GetTicker();
    } else {
        SetTicker(security->Ticker);
    }
    // Every path that reaches here gives the transaction the security's ID and type.
    SetSecurityID(security->ID);
    SetSecurityType(security->TypeID);
}

void TParsedTransaction::PopulateSecurityByName()
{
    TSecurityList* list = SecurityListIfCreated();
    if (!list)
        return;
    const QString key = GetSecurityName().toUpper().trimmed();
    // With no name, the security ID and type are emptied, without creating the investment block
    // when it is absent.
    if (key.isEmpty()) {
        if (FInvestment) {
            FInvestment->FSecurityID.clear();
            FInvestment->FSecurityType.clear();
        }
        return;
    }
    // An unknown name leaves the transaction as it is.
    if (const TSecurity* security = list->Find(key)) {
        SetSecurityID(security->ID);
        SetSecurityType(security->TypeID);
        SetTicker(security->Ticker);
    }
}

void TParsedTransaction::PopulateSecurityById()
{
    TSecurityList* list = SecurityListIfCreated();
    if (!list || GetSecurityID().isEmpty())
        return;
    // The key is type, colon, ID: type "INTERNAL" and ID "3" give "INTERNAL:3". A miss changes
    // nothing.
    if (const TSecurity* security = list->Find(GetSecurityType() + QLatin1Char(':') + GetSecurityID())) {
        SetSecurityName(security->Name);
        SetTicker(security->Ticker);
    }
}

void TParsedTransaction::EnhanceMemo()
{
    const QString& phrases = GenericPayeePhrases();
    QString payee = FPayee.Text();
    QString memo = FMemo.Text();
    // At most one of three rewrites applies, tested in this order. The first drops the payee for
    // the memo and keeps the memo. The second swaps in the memo as payee and appends the old payee
    // to the memo, so payee P and memo M become M and "M P". The third keeps the payee and puts it
    // in front of the memo.
    if (TMatchHelper::Match(payee, phrases, true, false)) {
        payee = memo;
    } else if (TMatchHelper::Match(payee, phrases, false, true) && !memo.isEmpty() && payee != memo) {
        const QString oldPayee = payee;
        payee = memo;
        memo = memo + QLatin1Char(' ') + oldPayee;
    } else if (payee != memo && TMatchHelper::Match(memo, phrases, false, true)) {
        memo = payee + QLatin1Char(' ') + memo;
    }
    // Blanks are collapsed whichever case applied, and then both texts are stored.
    CollapseDoubleSpaces(payee);
    CollapseDoubleSpaces(memo);
    FPayee.Assign(payee);
    FMemo.Assign(memo);
}

int CompareByAccount(const TParsedTransaction* a, const TParsedTransaction* b)
{
    const TParsedAccount* accountA = a->GetAccount();
    const TParsedAccount* accountB = b->GetAccount();
    // A transaction without an account sorts before one with an account, and two without accounts
    // compare equal.
    if (!accountA || !accountB) {
        if (!accountA && !accountB)
            return 0;
        return accountA ? 1 : -1;
    }
    // Then come account order id, account name compared case-sensitively, date and row, each only
    // when all before it tie; equal rows return 0.
    if (accountA->FOrderID != accountB->FOrderID)
        return accountA->FOrderID < accountB->FOrderID ? -1 : 1;
    const int byName = QString::compare(accountA->FAccountName, accountB->FAccountName, Qt::CaseSensitive);
    if (byName != 0)
        return byName;
    if (a->GetDate() != b->GetDate())
        return a->GetDate() < b->GetDate() ? -1 : 1;
    if (a->GetRow() != b->GetRow())
        return a->GetRow() < b->GetRow() ? -1 : 1;
    return 0;
}

std::function<int(const TParsedTransaction*, const TParsedTransaction*)> ParsedTransactionByAccount()
{
    // The free function wrapped in a std::function, for callers that take a comparator object.
    return CompareByAccount;
}

bool HasSimilarTransaction(const TTransactionRefs& list, const TParsedTransaction& t)
{
    // An empty prefix never matches, so two transactions with empty raw memos are never similar.
    const auto isPrefix = [](const QString& prefix, const QString& text) {
        return !prefix.isEmpty() && text.startsWith(prefix);
    };
    for (const TParsedTransaction* c : list) {
        if (!c)
            continue;
        // Example: amounts 50 and -50 on the same date, with equal check numbers and references
        // and memos "AMAZON" and "AMAZON MKTP", are similar. Two empty check numbers or references
        // count as equal. Amounts and dates are compared exactly.
        if (std::fabs(c->GetAmount()) == std::fabs(t.GetAmount()) && c->GetDate() == t.GetDate() &&
            c->GetCheckNum() == t.GetCheckNum() && c->GetReference() == t.GetReference() &&
            (isPrefix(c->GetRawMemo(), t.GetRawMemo()) || isPrefix(t.GetRawMemo(), c->GetRawMemo())))
            return true;
    }
    return false;
}
