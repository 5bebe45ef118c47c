// Quorble - one statement line as the readers fill it and the writer consumes it.
#pragma once

#include "model/DateValue.h"
#include "model/SharedText.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TParsedAccount;
class TParsedTransaction;

/// A list that refers to transactions without owning them.
using TTransactionRefs = std::vector<TParsedTransaction*>;

/// One transaction. Owned by its account (TParsedAccount); a transaction without account is owned by
/// whoever created it through Create().
class TParsedTransaction
{
public:
    TParsedTransaction();
    virtual ~TParsedTransaction();
    TParsedTransaction(const TParsedTransaction&) = delete;
    TParsedTransaction& operator=(const TParsedTransaction&) = delete;

    /// An empty transaction without account, owned by the caller.
    [[nodiscard]] static std::unique_ptr<TParsedTransaction> Create();
    /// An empty transaction added to (and owned by) `account`.
    static TParsedTransaction* Create(TParsedAccount& account);
    /// An empty transaction in the account of that label, which is created when there is none.
    static TParsedTransaction* Create(const QString& accountLabel, const QString& fileName);

    /// Moves this transaction (which must belong to an account) to the first account of that label,
    /// creating one with `fileName` when there is none. Returns the account.
    TParsedAccount* AssignAccount(const QString& accountLabel, const QString& fileName);
    /// Moves this transaction (which must belong to an account) to `account`; nothing for a null account.
    TParsedAccount* SwitchAccount(TParsedAccount* account);
    /// Frees a transaction that belongs to an account.
    static void Destroy(TParsedTransaction* transaction);

    // Values
    [[nodiscard]] double GetAmount() const { return FAmountIn - FAmountOut; }
    void SetAmount(double value);
    void SetAmountIn(double value);
    void SetAmountOut(double value);
    [[nodiscard]] double GetOutputAmount() const;
    [[nodiscard]] double GetSplitAmount() const;
    /// The price, or (|amount| - |commission|) / |quantity| rounded to four decimals when no price is set.
    [[nodiscard]] double GetPrice() const;
    [[nodiscard]] QString GetDescription() const;
    [[nodiscard]] QString GetNotes() const;
    [[nodiscard]] QString GetNotesWithoutCategory() const;
    /// The category with its tag: "Groceries /Home", or the category alone.
    [[nodiscard]] QString GetRawCategory() const;
    [[nodiscard]] QString GetClassTag() const;
    [[nodiscard]] QString GetCurrency() const;

    // Account pass-throughs: empty or 0 without account.
    [[nodiscard]] TParsedAccount* GetAccount() const { return FAccount; }
    [[nodiscard]] QString GetAccountName() const;
    [[nodiscard]] QString GetAccountID() const;
    [[nodiscard]] QString GetAccountRawType() const;
    [[nodiscard]] int GetAccountType() const;
    [[nodiscard]] int GetAccountOrderId() const;
    [[nodiscard]] double GetAccountBalance() const;
    [[nodiscard]] QString GetBankID() const;
    [[nodiscard]] QString GetBranchID() const;
    [[nodiscard]] QString GetFileName() const;
    [[nodiscard]] QString GetFinancialOrganization() const;
    [[nodiscard]] QString GetFinancialOrganizationID() const;
    [[nodiscard]] QString GetIntuBID() const;
    [[nodiscard]] QString GetParentAccountID() const;
    [[nodiscard]] QString GetParentAccountName() const;
    [[nodiscard]] QString GetParentAccountType() const;

    // Flags
    [[nodiscard]] bool HasAmount() const { return FHasAmount; }
    [[nodiscard]] bool HasCategory() const { return FHasCategory; }
    [[nodiscard]] bool HasMemo() const { return FHasMemo; }
    [[nodiscard]] bool HasCategoryOrMemo() const { return FHasCategory || FHasMemo; }
    [[nodiscard]] bool GetisTouched() const { return FTouched; }
    void SetTouched() { FTouched = true; }
    void SetNotTouched() { FTouched = false; }
    /// True when the file gave no readable date and the reader put in a stand-in (today): the grid marks
    /// the row and the command line counts such rows.
    [[nodiscard]] bool GetDateUnread() const { return FDateUnread; }
    void SetDateUnread(bool value) { FDateUnread = value; }
    /// True when the statement prints a running balance on this row that the rows before it do not reach:
    /// the grid marks the row.
    [[nodiscard]] bool GetBalanceStepWrong() const { return FBalanceStepWrong; }
    void SetBalanceStepWrong(bool value) { FBalanceStepWrong = value; }

    // Field access
    [[nodiscard]] int GetRow() const { return FRow; }
    void SetRow(int value);
    [[nodiscard]] quint32 GetId() const { return FId; }
    void SetId(quint32 value);
    [[nodiscard]] const QString& GetRawDate() const { return FRawDate.Text(); }
    void SetRawDate(const QString& value);
    [[nodiscard]] TDateTime GetDate() const { return FDate; }
    /// Stores the date; the initiated date follows when unset; the account's date range widens.
    void SetDate(TDateTime value);
    [[nodiscard]] TDateTime GetSettleDate() const { return FSettleDate; }
    void SetSettleDate(TDateTime value);
    [[nodiscard]] TDateTime GetTradeDate() const { return FTradeDate; }
    void SetTradeDate(TDateTime value);
    [[nodiscard]] TDateTime GetInitiatedDate() const { return FInitiatedDate; }
    void SetInitiatedDate(TDateTime value);
    [[nodiscard]] int GetTransactionType() const { return FTransactionType; }
    void SetTransactionType(int value);
    [[nodiscard]] double GetAmountIn() const { return FAmountIn; }
    [[nodiscard]] double GetAmountOut() const { return FAmountOut; }
    [[nodiscard]] int GetCategory() const { return FCategory; }
    void SetCategory(int value);
    [[nodiscard]] double GetRate() const { return FRate; }
    void SetRate(double value);
    [[nodiscard]] const QString& GetRawClass() const;
    void SetRawClass(const QString& value);
    [[nodiscard]] const QString& GetParentClass() const;
    void SetParentClass(const QString& value);
    [[nodiscard]] const QString& GetIIFType() const;
    void SetIIFType(const QString& value);
    [[nodiscard]] const QString& GetRawJustCategory() const { return FRawJustCategory.Text(); }
    /// Stores the category (without tag) and marks that a category was set.
    void SetRawCategory(const QString& value);
    [[nodiscard]] const QString& GetRawTag() const { return FRawTag.Text(); }
    /// Stores the tag with its separators normalised: "Home, Office" becomes "Home /Office".
    void SetRawTag(const QString& value);
    [[nodiscard]] const QString& GetRawMemo() const { return FRawMemo.Text(); }
    void SetRawMemo(const QString& value);
    [[nodiscard]] const QString& GetMemo() const { return FMemo.Text(); }
    void SetMemo(const QString& value);
    [[nodiscard]] const QString& GetPayee() const { return FPayee.Text(); }
    /// Stores the payee as both the payee and the mapped payee.
    void SetPayee(const QString& value);
    [[nodiscard]] const QString& GetRawName() const { return FRawName.Text(); }
    void SetRawName(const QString& value);
    [[nodiscard]] const QString& GetNameType() const;
    void SetNameType(const QString& value);
    [[nodiscard]] const QString& GetReference() const { return FReference.Text(); }
    void SetReference(const QString& value);
    [[nodiscard]] const QString& GetReference2() const { return FReference2.Text(); }
    void SetReference2(const QString& value);
    [[nodiscard]] const QString& GetCheckNum() const { return FCheckNum.Text(); }
    void SetCheckNum(const QString& value);
    [[nodiscard]] const QString& GetTransType() const { return FTransType.Text(); }
    void SetTransType(const QString& value);
    [[nodiscard]] int GetAlreadyAdded() const { return FAlreadyAdded; }
    void SetAlreadyAdded(int value);
    [[nodiscard]] double GetBalance() const { return FBalance; }
    void SetBalance(double value);
    [[nodiscard]] const QString& GetAddress() const;
    void SetAddress(const QString& value);
    [[nodiscard]] const QString& GetAddress2() const;
    void SetAddress2(const QString& value);
    [[nodiscard]] const QString& GetCleared() const { return FCleared.Text(); }
    void SetCleared(const QString& value);
    [[nodiscard]] const QString& GetReimbursed() const;
    void SetReimbursed(const QString& value);
    [[nodiscard]] const QString& GetInvestmentAction() const;
    void SetInvestmentAction(const QString& value);
    [[nodiscard]] const QString& GetRawInvestmentAction() const;
    /// The only setter that leaves the touched mark alone.
    void SetRawInvestmentAction(const QString& value);
    [[nodiscard]] const QString& GetSecurityName() const;
    void SetSecurityName(const QString& value);
    [[nodiscard]] const QString& GetSecurityID() const;
    void SetSecurityID(const QString& value);
    [[nodiscard]] const QString& GetTicker() const;
    void SetTicker(const QString& value);
    [[nodiscard]] const QString& GetSecurityType() const;
    void SetSecurityType(const QString& value);
    [[nodiscard]] double GetRawPrice() const;
    void SetPrice(double value);
    [[nodiscard]] double GetQuantity() const;
    void SetQuantity(double value);
    [[nodiscard]] double GetCommission() const;
    void SetCommission(double value);
    [[nodiscard]] double GetAmountTransferred() const;
    void SetAmountTransferred(double value);
    [[nodiscard]] double GetFees() const;
    void SetFees(double value);
    [[nodiscard]] double GetMarkup() const;
    void SetMarkup(double value);
    [[nodiscard]] const QString& GetOptionSellType() const;
    void SetOptionSellType(const QString& value);
    [[nodiscard]] const QString& GetOptionBuyType() const;
    void SetOptionBuyType(const QString& value);
    [[nodiscard]] bool GetIsAdjustment() const { return FIsAdjustment; }
    void SetIsAdjustment(bool value);
    [[nodiscard]] const QString& GetEntry() const;
    void SetEntry(const QString& value);
    [[nodiscard]] bool GetBillable() const { return FBillable; }
    void SetBillable(bool value);
    [[nodiscard]] const QString& GetMappedPayee() const { return FMappedPayee.Text(); }
    void SetMappedPayee(const QString& value);
    [[nodiscard]] const QString& GetInvItem() const;
    void SetInvItem(const QString& value);
    [[nodiscard]] const QString& GetTransactionCurrency() const { return FCurrency.Text(); }
    void SetCurrency(const QString& value);
    [[nodiscard]] const QString& GetMappedCategory() const { return FMappedCategory.Text(); }
    void SetMappedCategory(const QString& value);

    // Splits
    /// The split parts (created on first use); the list does not own them.
    TTransactionRefs& GetSplit();
    [[nodiscard]] int SplitCount() const { return FSplit ? static_cast<int>(FSplit->size()) : 0; }
    /// Appends `part` as a split part of this transaction; -1 for a null part, else its index.
    int AddSplitTransaction(TParsedTransaction* part);
    [[nodiscard]] bool GetSplitPart() const { return FSplitPart; }
    void SetSplitPart(bool value);
    [[nodiscard]] bool GetSplitParent() const { return FSplitParent; }
    void SetSplitParent(bool value);
    [[nodiscard]] double GetRawSplitAmount() const { return FSplitAmount; }
    void SetSplitAmount(double value);
    /// The split amount of part `index`; 0 when out of range.
    [[nodiscard]] double GetSplitAmounts(int index) const;
    /// The category of part `index`; empty when out of range.
    [[nodiscard]] QString GetSplitCategory(int index) const;

    // Securities
    void RegisterSecurityByName();
    void PopulateSecurityByName();
    void PopulateSecurityById();

    /// Moves a bank-generated payee such as "DEBIT PURCHASE" into the memo and the real name forward.
    void EnhanceMemo();

private:
    friend class TParsedAccount;

    /// Rarely used fields, allocated on first write so that a plain bank line stays small.
    struct TExtraFields
    {
        QString FRawClass;
        QString FParentClass;
        QString FIIFType;
        QString FNameType;
        QString FAddress;
        QString FAddress2;
        QString FReimbursed;
        QString FEntry;
    };
    /// Investment fields, allocated on first write apart from the others: a register with addresses
    /// needs none of them.
    struct TInvestmentFields
    {
        QString FInvestmentAction;
        QString FRawInvestmentAction;
        QString FSecurityName;
        QString FSecurityID;
        QString FTicker;
        QString FSecurityType;
        double FPrice = 0;
        double FQuantity = 0;
        double FCommission = 0;
        double FAmountTransferred = 0;
        double FFees = 0;
        double FMarkup = 0;
        QString FOptionSellType;
        QString FOptionBuyType;
        QString FInvItem;
    };
    TExtraFields& Extra();
    TInvestmentFields& Investment();
    void SetAccountLink(TParsedAccount* account) { FAccount = account; }

    int FRow = 0;
    quint32 FId = 0;
    int FTransactionType = 0;
    int FCategory = 0;
    int FAlreadyAdded = 0;
    bool FTouched = false;
    bool FSplitPart = false;
    bool FSplitParent = false;
    bool FIsAdjustment = false;
    bool FBillable = false;
    bool FHasCategory = false;
    bool FHasMemo = false;
    bool FHasAmount = false;
    bool FDateUnread = false;
    bool FBalanceStepWrong = false;
    TDateTime FDate = 0;
    TDateTime FInitiatedDate = 0;
    // The OFX reader sets both for every line, so they live here rather than among the extra fields.
    TDateTime FSettleDate = 0;
    TDateTime FTradeDate = 0;
    double FAmountIn = 0;
    double FAmountOut = 0;
    double FRate = 1.0;
    double FBalance = 0;
    double FSplitAmount = 0;
    TSharedText FRawDate;
    TSharedText FRawJustCategory;
    TSharedText FRawTag;
    TSharedText FRawMemo;
    TSharedText FMemo;
    TSharedText FPayee;
    TSharedText FRawName;
    TSharedText FReference;
    TSharedText FReference2;
    TSharedText FCheckNum;
    TSharedText FTransType;
    TSharedText FCleared;
    TSharedText FMappedPayee;
    TSharedText FCurrency;
    TSharedText FMappedCategory;
    TParsedAccount* FAccount = nullptr;
    std::unique_ptr<TTransactionRefs> FSplit;
    std::unique_ptr<TExtraFields> FExtra;
    std::unique_ptr<TInvestmentFields> FInvestment;
};

/// Orders transactions for output: by the accounts' order id, account name, date, then row. Returns a
/// negative number when `a` comes first, 0 when equal, positive otherwise. Transactions without account first.
[[nodiscard]] int CompareByAccount(const TParsedTransaction* a, const TParsedTransaction* b);

/// The comparer used to sort transactions for output (CompareByAccount).
[[nodiscard]] std::function<int(const TParsedTransaction*, const TParsedTransaction*)> ParsedTransactionByAccount();

/// True when `list` holds a transaction with the same absolute amount, date, check number and reference as
/// `t` whose raw memo is a prefix of t's (or the other way round); empty memos are never prefixes.
[[nodiscard]] bool HasSimilarTransaction(const TTransactionRefs& list, const TParsedTransaction& t);
