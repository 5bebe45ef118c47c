// Quorble - an account of a statement, its transactions, and the process-wide account list.
#pragma once

#include "model/DateValue.h"
#include "model/ParsedTransaction.h"

#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

/// Account type codes.
enum TAccountTypeCode : quint8
{
    AccountTypeUnknown = 0,
    AccountTypeBank = 1,
    AccountTypeCreditCard = 2,
    AccountTypeCash = 3,
    AccountTypeInvestment = 4,
    AccountTypeAsset = 5,
    AccountTypeLiability = 6,
    AccountTypeCreditLine = 7,
    AccountTypeSaving = 8,
};

/// What one statement's printed balances say about the transactions read from it into an account.
struct TBalanceProof
{
    QString FileName;
    bool HasOpening = false;
    bool HasClosing = false;
    double Opening = 0;
    double Closing = 0;
    /// What the transactions move the printed balance by: their sum, or minus their sum where the balance is
    /// what is owed (a card).
    double Change = 0;
    int Count = 0;
    /// Rows whose printed running balance the rows before them do not reach.
    int StepsWrong = 0;

    /// Opening and closing balance are both printed, so the statement can be proven.
    [[nodiscard]] bool Provable() const { return HasOpening && HasClosing; }
    /// Opening + change = closing, to the cent.
    [[nodiscard]] bool Reconciles() const;
    /// Opening + change.
    [[nodiscard]] double Reached() const { return Opening + Change; }
};

/// An account. Owns its transactions (in the order they were attached) and is itself owned by the
/// process-wide ParsedAccounts list.
class TParsedAccount
{
public:
    using TNotifyEvent = std::function<void(TParsedAccount* sender)>;

    virtual ~TParsedAccount();
    TParsedAccount(const TParsedAccount&) = delete;
    TParsedAccount& operator=(const TParsedAccount&) = delete;

    /// A new account for `fileName`, appended to (and owned by) ParsedAccounts.
    static TParsedAccount* Create(const QString& fileName);

    /// Takes ownership of `t` (ignored when it already belongs here); returns it.
    TParsedTransaction* AddTransaction(std::unique_ptr<TParsedTransaction> t);
    /// Hands `t` back to the caller; the date range is recomputed unless no transaction remains.
    [[nodiscard]] std::unique_ptr<TParsedTransaction> RemoveTransaction(TParsedTransaction* t);
    /// Frees `t`, which must belong to this account.
    void DestroyTransaction(TParsedTransaction* t);
    /// Frees every transaction of this account that is in `doomed`, in one pass (clearing a large load one
    /// transaction at a time would be quadratic).
    void DestroyTransactions(const QSet<const TParsedTransaction*>& doomed);
    /// Moves every transaction of this account that is in `moving` to `target`, keeping their order.
    void MoveTransactionsTo(TParsedAccount& target, const QSet<const TParsedTransaction*>& moving);

    [[nodiscard]] bool HasTransactions() const { return !FTransactions.empty(); }
    [[nodiscard]] int TransactionCount() const { return static_cast<int>(FTransactions.size()); }
    [[nodiscard]] TParsedTransaction* Transaction(int index) const { return FTransactions.at(index).get(); }
    [[nodiscard]] TDateTime GetMinDate() const { return FMinDate; }
    [[nodiscard]] TDateTime GetMaxDate() const { return FMaxDate; }

    /// Name:ID, ID, Name, raw type, or "Default", the first that applies.
    [[nodiscard]] static QString GetAccountLabel(const QString& name, const QString& id, const QString& rawType);
    [[nodiscard]] QString AccountLabel() const;
    /// The account number, the sub-account number, or both joined by "-" when they differ.
    [[nodiscard]] QString GetAccountID() const;
    /// The type code that a type text names; 0 when none.
    [[nodiscard]] static int GetAccountType(const QString& rawType);
    /// The raw type text of a type code ("UNKNOWN" for codes outside the table).
    [[nodiscard]] static QString GetAccountRawType(int code);

    [[nodiscard]] QString FinalAccountName() const;
    [[nodiscard]] QString FinalAccountID() const;
    [[nodiscard]] QString FinalAccountRawType() const;
    [[nodiscard]] int FinalAccountType() const;

    /// Settles the balance from the raw balance text and gives every transaction its running balance.
    void ApplyBalance(bool fromBeginning, bool backwards);
    void PopulateSecurities();
    /// Makes the account of that label (created when missing) the parent of this one.
    void AssignParentAccount(const QString& accountLabel, const QString& fileName);
    void AddViewNotify(TNotifyEvent event);

    /// Widens the date range for a transaction's date.
    void UpdateMinMaxDateForTransaction(TDateTime date);
    void RefreshMinMaxDate();

    // Fields
    QString FAccountName;
    QString FBankID;
    QString FBranchID;
    QString FAccountID;
    QString FSubAccountID;
    QString FAccountRawType;
    quint8 FAccountType = AccountTypeUnknown;
    QString FCurrency;
    QString FRawBalance;
    double FBalance = 0;
    QString FFileName;
    QString FIntuBID;
    QString FFinancialOrganization;
    QString FFinancialOrganizationID;
    QString FTargetAccountName;
    QString FTargetAccountID;
    QString FTargetAccountRawType;
    int FOrderID = 0;
    /// Set through AssignParentAccount, so that destroying an account knows whether any link may point to it.
    TParsedAccount* FParentAccount = nullptr;
    /// One for each statement read into this account that was checked against its own balances.
    std::vector<TBalanceProof> FBalanceProofs;

    [[nodiscard]] const QString& ListID() const { return FListID; }

private:
    friend class TParsedAccountList;
    explicit TParsedAccount(const QString& fileName);
    void DestroyAllTransactions();

    TDateTime FMinDate = 0;
    TDateTime FMaxDate = 0;
    std::vector<std::unique_ptr<TParsedTransaction>> FTransactions;
    std::vector<TNotifyEvent> FNotifiers;
    QString FListID;
};

/// Every account created while the program runs, in creation order. Owns them.
class TParsedAccountList
{
public:
    TParsedAccountList() = default;
    ~TParsedAccountList();
    TParsedAccountList(const TParsedAccountList&) = delete;
    TParsedAccountList& operator=(const TParsedAccountList&) = delete;

    [[nodiscard]] int Count() const { return static_cast<int>(FItems.size()); }
    [[nodiscard]] TParsedAccount* Item(int index) const { return FItems.at(index).get(); }
    [[nodiscard]] int IndexOf(const TParsedAccount* account) const;
    /// The first account whose label equals `label` exactly; null when none.
    [[nodiscard]] TParsedAccount* FindByLabel(const QString& label) const;
    /// Destroys `account`: its transactions (last first), its place in the list, then its notifiers run.
    void Destroy(TParsedAccount* account);
    /// Destroys every account (program end, tests).
    void Clear();

private:
    friend class TParsedAccount;
    TParsedAccount* Add(std::unique_ptr<TParsedAccount> account);
    std::vector<std::unique_ptr<TParsedAccount>> FItems;
    bool FHasParentLinks = false; // some account was given a parent: Destroy must look for links
};

/// The process-wide account list.
TParsedAccountList& ParsedAccounts();
