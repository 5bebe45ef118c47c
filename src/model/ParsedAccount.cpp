// Quorble - an account of a statement, its transactions, and the process-wide account list.
#include "model/ParsedAccount.h"

#include "model/Security.h"

#include <QElapsedTimer>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// Milliseconds since the first call. The timer is a function-local static that the lambda starts
// once, when it is first reached, so the first caller gets about 0 and later callers a growing
// count.
qint64 TickCount()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

// A balance text read with the user's number format, as the text readers store it.
bool TryReadBalance(const QString& text, double& value)
{
    // An empty or all-blank text returns false before any parse and leaves `value` as it was. A
    // failed parse also returns false, and ApplyBalance then keeps its old balance.
    bool ok = false;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    QLocale locale = QLocale::system();
    // With group separators rejected, a text such as "1,234.50" in an English locale fails instead
    // of reading as 1234.5, while "1234.50" reads as 1234.5.
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    value = locale.toDouble(trimmed, &ok);
    return ok;
}

// Whether GetAccountLabel of the account's name, id and raw type is `label`.
bool HasLabel(const TParsedAccount& account, QStringView label)
{
    // Mirrors GetAccountLabel branch by branch, so the two must change together. The name:id case
    // checks length, prefix, colon and suffix without building the joined string: name "Visa" and
    // id "12" match only "Visa:12", whose length is 4 + 1 + 2 = 7.
    const QString& name = account.FAccountName;
    const QString& id = account.FAccountID;
    if (!name.isEmpty() && !id.isEmpty())
        return label.size() == name.size() + 1 + id.size() && label.startsWith(name) && label.at(name.size()) == u':' &&
               label.endsWith(id);
    if (!id.isEmpty())
        return label == id;
    if (!name.isEmpty())
        return label == name;
    if (!account.FAccountRawType.isEmpty())
        return label == account.FAccountRawType;
    return label == u"Default";
}

} // namespace

bool TBalanceProof::Reconciles() const
{
    // Printed balances carry cents: anything under half a cent is the sum's floating-point noise.
    return Provable() && std::abs(Reached() - Closing) < 0.005;
}

TParsedAccount::TParsedAccount(const QString& fileName) : FFileName(fileName) {}

TParsedAccount::~TParsedAccount()
{
    // After the list's Destroy or Clear this finds the vector already empty, since both empty it
    // before the account is freed.
    DestroyAllTransactions();
}

void TParsedAccount::DestroyAllTransactions()
{
    // Last first, as the readers expect.
    while (!FTransactions.empty()) {
        // The link is cleared while the transaction is still alive, so it is never freed still
        // pointing at this account. pop_back then frees it.
        FTransactions.back()->SetAccountLink(nullptr);
        FTransactions.pop_back();
    }
}

TParsedAccount* TParsedAccount::Create(const QString& fileName)
{
    TParsedAccountList& list = ParsedAccounts();
    // The constructor is private, so the object is built with new inside this member rather than
    // by make_unique. The list takes it before the id is set, so Count already includes it.
    TParsedAccount* account = list.Add(std::unique_ptr<TParsedAccount>(new TParsedAccount(fileName)));
    // Example: the third account in the list, created 1500 ms after the first tick, gets
    // "A3-1500". Count can repeat after Destroy shrinks the list, so the count part alone is not
    // unique.
    account->FListID =
        QLatin1Char('A') + QString::number(list.Count()) + QLatin1Char('-') + QString::number(TickCount());
    return account;
}

TParsedTransaction* TParsedAccount::AddTransaction(std::unique_ptr<TParsedTransaction> t)
{
    // A null argument adds nothing and returns null.
    if (!t)
        return nullptr;
    TParsedTransaction* raw = t.get();
    if (raw->FAccount == this) {
        (void)t.release(); // already ours: the list keeps the one owner
        return raw;
    }
    // Q_ASSERT_X is checked only in debug builds.
    Q_ASSERT_X(!raw->FAccount, "AddTransaction", "a transaction belongs to at most one account");
    // The transaction is linked before it is stored, and the range is widened from the date it
    // already carries. SetDate widens only when a link exists, so without this a transaction dated
    // before being added would not count.
    raw->SetAccountLink(this);
    FTransactions.push_back(std::move(t));
    UpdateMinMaxDateForTransaction(raw->GetDate());
    return raw;
}

std::unique_ptr<TParsedTransaction> TParsedAccount::RemoveTransaction(TParsedTransaction* t)
{
    // A linear search by address. A pointer not held here returns null and changes nothing.
    const auto it = std::find_if(FTransactions.begin(), FTransactions.end(),
                                 [t](const std::unique_ptr<TParsedTransaction>& item) { return item.get() == t; });
    if (it == FTransactions.end())
        return nullptr;
    std::unique_ptr<TParsedTransaction> removed = std::move(*it);
    FTransactions.erase(it);
    removed->SetAccountLink(nullptr);
    if (!FTransactions.empty())
        RefreshMinMaxDate();
    return removed;
}

void TParsedAccount::DestroyTransaction(TParsedTransaction* t)
{
    // The returned owner goes out of scope at the end of this method, which frees the transaction.
    // For a transaction of another account it is null and nothing is freed.
    std::unique_ptr<TParsedTransaction> removed = RemoveTransaction(t);
    Q_ASSERT_X(removed, "DestroyTransaction", "transaction of another account");
}

void TParsedAccount::DestroyTransactions(const QSet<const TParsedTransaction*>& doomed)
{
    if (doomed.isEmpty())
        return;
    // stable_partition keeps the survivors at the front in their original order and gathers the
    // doomed ones at the back, where one erase frees them all. Set lookups keep the pass linear in
    // the transaction count.
    const auto first = std::stable_partition(
        FTransactions.begin(), FTransactions.end(),
        [&doomed](const std::unique_ptr<TParsedTransaction>& t) { return !doomed.contains(t.get()); });
    // No transaction was in the set: nothing changes, not even the date range.
    if (first == FTransactions.end())
        return;
    for (auto it = first; it != FTransactions.end(); ++it)
        (*it)->SetAccountLink(nullptr);
    FTransactions.erase(first, FTransactions.end());
    if (!FTransactions.empty())
        RefreshMinMaxDate();
}

void TParsedAccount::MoveTransactionsTo(TParsedAccount& target, const QSet<const TParsedTransaction*>& moving)
{
    if (&target == this || moving.isEmpty())
        return;
    // The moved transactions keep their relative order and are appended in that order after the
    // target's own transactions.
    const auto first = std::stable_partition(
        FTransactions.begin(), FTransactions.end(),
        [&moving](const std::unique_ptr<TParsedTransaction>& t) { return !moving.contains(t.get()); });
    if (first == FTransactions.end())
        return;
    for (auto it = first; it != FTransactions.end(); ++it) {
        (*it)->SetAccountLink(nullptr);
        target.AddTransaction(std::move(*it));
    }
    // The back range now holds only moved-from null pointers, so erasing them frees nothing.
    FTransactions.erase(first, FTransactions.end());
    if (!FTransactions.empty())
        RefreshMinMaxDate();
}

// Example: name "Visa" and id "1234" give "Visa:1234", id alone gives "1234", and with all three
// texts empty the result is "Default".
QString TParsedAccount::GetAccountLabel(const QString& name, const QString& id, const QString& rawType)
{
    if (!name.isEmpty() && !id.isEmpty())
        return name + QLatin1Char(':') + id;
    if (!id.isEmpty())
        return id;
    if (!name.isEmpty())
        return name;
    if (!rawType.isEmpty())
        return rawType;
    return QStringLiteral("Default");
}

QString TParsedAccount::AccountLabel() const
{
    return GetAccountLabel(FAccountName, FAccountID, FAccountRawType);
}

// Example: "123" with sub-account "01" gives "123-01", and equal numbers give "123" once. With no
// account number the sub-account number is returned, possibly empty.
QString TParsedAccount::GetAccountID() const
{
    if (FAccountID.isEmpty())
        return FSubAccountID;
    if (!FSubAccountID.isEmpty() && FSubAccountID != FAccountID)
        return FAccountID + QLatin1Char('-') + FSubAccountID;
    return FAccountID;
}

int TParsedAccount::GetAccountType(const QString& rawType)
{
    // The text is upper-cased once, so the tests below are case-insensitive substring tests. Their
    // order decides overlaps: "SAVINGS BANK" is Bank because the first group is tried before
    // SAVING, and "INVESTMENT CASH" is Cash.
    const QString s = rawType.toUpper();
    const auto containsAny = [&s](std::initializer_list<const char*> words) {
        return std::any_of(words.begin(), words.end(), [&s](const char* w) { return s.contains(QLatin1String(w)); });
    };
    if (containsAny({"DEBIT", "BANK", "CREDITUNION"}))
        return AccountTypeBank;
    if (containsAny({"CHECKING", "CHEQUING"}))
        return AccountTypeBank;
    if (containsAny({"CASH"}))
        return AccountTypeCash;
    if (containsAny({"CREDITLINE"}))
        return AccountTypeCreditLine;
    if (containsAny({"SAVING"}))
        return AccountTypeSaving;
    if (containsAny({"INVESTMENT", "INVST"}))
        return AccountTypeInvestment;
    // "MASTERCARD" matches through MASTER. A text matching nothing, such as "ASSET", gives
    // AccountTypeUnknown.
    if (containsAny({"VISA", "MASTER", "AMERICAN EXPRESS", "CREDITCARD", "CREDIT CARD", "CCARD"}))
        return AccountTypeCreditCard;
    return AccountTypeUnknown;
}

QString TParsedAccount::GetAccountRawType(int code)
{
    // Indexed by type code, so index 1 is the Bank text "CHEQUING". GetAccountType reads each
    // entry back to its own code except ASSET and LIABILITY, which it does not look for.
    static const char* const names[] = {"UNKNOWN", "CHEQUING",  "CREDITCARD", "CASH",  "INVESTMENT",
                                        "ASSET",   "LIABILITY", "CREDITLINE", "SAVING"};
    if (code < 0 || code >= static_cast<int>(std::size(names)))
        return QStringLiteral("UNKNOWN");
    return QString::fromLatin1(names[code]);
}

QString TParsedAccount::FinalAccountName() const
{
    return FTargetAccountName.isEmpty() ? FAccountName : FTargetAccountName;
}

QString TParsedAccount::FinalAccountID() const
{
    return FTargetAccountID.isEmpty() ? FAccountID : FTargetAccountID;
}

QString TParsedAccount::FinalAccountRawType() const
{
    return FTargetAccountRawType.isEmpty() ? FAccountRawType : FTargetAccountRawType;
}

int TParsedAccount::FinalAccountType() const
{
    // A target type text is derived again through GetAccountType; without one, the stored code is
    // used.
    return FTargetAccountRawType.isEmpty() ? FAccountType : GetAccountType(FTargetAccountRawType);
}

void TParsedAccount::ApplyBalance(bool fromBeginning, bool backwards)
{
    // An empty or unreadable raw balance keeps FBalance as it was.
    double v = 0;
    if (TryReadBalance(FRawBalance, v))
        FBalance = v;
    v = FBalance;
    // Forward walk: each transaction gets the balance before its own change, which is its amount
    // times its rate. Example with FBalance 100 and amounts 20 then -5 at rate 1: the balances are
    // 100 and 120, or 100 and 80 when backwards.
    if (fromBeginning) {
        for (const auto& t : FTransactions) {
            t->SetBalance(v);
            const double change = t->GetAmount() * t->GetRate();
            v = backwards ? v - change : v + change;
        }
    } else {
        // Backward walk from the last transaction, which receives FBalance itself; each earlier
        // one gets the balance that undoes the later movements. The rate is not used here.
        // Example: FBalance 100 and a last transaction of 30 in give 100, then 70 for the one
        // before it, or 130 when backwards.
        for (auto it = FTransactions.rbegin(); it != FTransactions.rend(); ++it) {
            TParsedTransaction* t = it->get();
            t->SetBalance(v);
            if (backwards)
                v = v + t->GetAmountIn() - t->GetAmountOut();
            else
                v = v - t->GetAmountIn() + t->GetAmountOut();
        }
    }
}

void TParsedAccount::PopulateSecurities()
{
    // No security list was ever made, so there is nothing to look up, and this call does not
    // create one.
    if (!SecurityListIfCreated())
        return;
    for (const auto& t : FTransactions)
        t->PopulateSecurityById();
}

void TParsedAccount::AssignParentAccount(const QString& accountLabel, const QString& fileName)
{
    // The first account with that label is reused. Otherwise a new one for fileName is made and
    // added to the list.
    TParsedAccount* parent = ParsedAccounts().FindByLabel(accountLabel);
    if (!parent)
        parent = Create(fileName);
    FParentAccount = parent;
    // Set on every call and reset only by Clear, so from then on Destroy scans for links.
    ParsedAccounts().FHasParentLinks = true;
}

void TParsedAccount::AddViewNotify(TNotifyEvent event)
{
    // Stored notifiers run once, when the account is destroyed through the list.
    FNotifiers.push_back(std::move(event));
}

void TParsedAccount::UpdateMinMaxDateForTransaction(TDateTime date)
{
    // 0 means no date, so a 0 minimum is always replaced. Example: dates 45010 then 45000 leave
    // min 45000 and max 45010.
    if (FMinDate == 0 || FMinDate > date)
        FMinDate = date;
    if (date > FMaxDate)
        FMaxDate = date;
}

void TParsedAccount::RefreshMinMaxDate()
{
    // Both are reset first so that dates of removed transactions drop out. With no transactions
    // both stay 0.
    FMinDate = 0;
    FMaxDate = 0;
    for (const auto& t : FTransactions)
        UpdateMinMaxDateForTransaction(t->GetDate());
}

TParsedAccountList::~TParsedAccountList()
{
    Clear();
}

int TParsedAccountList::IndexOf(const TParsedAccount* account) const
{
    // From the back: the readers drop the account they created last.
    for (int i = Count() - 1; i >= 0; --i)
        if (FItems[i].get() == account)
            return i;
    return -1;
}

TParsedAccount* TParsedAccountList::FindByLabel(const QString& label) const
{
    // Readers may look an account up for every transaction, while a run can hold thousands of accounts:
    // the labels are compared without being built.
    for (const auto& account : FItems)
        if (HasLabel(*account, label))
            return account.get();
    return nullptr;
}

void TParsedAccountList::Destroy(TParsedAccount* account)
{
    // An account that is not in this list is ignored.
    const int index = IndexOf(account);
    if (index < 0)
        return;
    // `owned` keeps the account alive to the end of this method. The notifiers below therefore get
    // a valid pointer to an account that is already out of the list and has no transactions.
    std::unique_ptr<TParsedAccount> owned = std::move(FItems[index]);
    FItems.erase(FItems.begin() + index);
    // Parents outlive nothing: forget references to the account before it goes. Without any parent link
    // (the usual case) the search is skipped, so destroying many accounts stays linear.
    if (FHasParentLinks)
        for (const auto& other : FItems)
            if (other->FParentAccount == account)
                other->FParentAccount = nullptr;
    // The notifiers are moved to a local vector before any of them runs, so the account holds none
    // while they execute.
    std::vector<TParsedAccount::TNotifyEvent> notifiers = std::move(owned->FNotifiers);
    owned->FNotifiers.clear();
    owned->DestroyAllTransactions();
    for (const auto& notify : notifiers)
        if (notify)
            notify(owned.get());
}

void TParsedAccountList::Clear()
{
    // Everything goes, so no account needs its parent link cleared one by one (which would make clearing
    // many accounts quadratic); the rest is Destroy's order: last first, notifiers after the transactions.
    for (const auto& account : FItems)
        account->FParentAccount = nullptr;
    FHasParentLinks = false;
    // Popping from the back destroys accounts in reverse creation order, and each is out of the
    // list before its notifiers run.
    while (!FItems.empty()) {
        std::unique_ptr<TParsedAccount> owned = std::move(FItems.back());
        FItems.pop_back();
        std::vector<TParsedAccount::TNotifyEvent> notifiers = std::move(owned->FNotifiers);
        owned->FNotifiers.clear();
        owned->DestroyAllTransactions();
        for (const auto& notify : notifiers)
            if (notify)
                notify(owned.get());
    }
}

TParsedAccount* TParsedAccountList::Add(std::unique_ptr<TParsedAccount> account)
{
    // The accounts sit behind unique_ptr, so the returned pointer stays valid when the vector
    // grows, until Destroy or Clear.
    FItems.push_back(std::move(account));
    return FItems.back().get();
}

TParsedAccountList& ParsedAccounts()
{
    // Built on the first call and destroyed at program exit, when its destructor clears every
    // account.
    static TParsedAccountList list;
    return list;
}
