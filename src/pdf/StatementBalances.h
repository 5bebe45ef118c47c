// Quorble - the balances a statement prints for each of its accounts, and the proof of its rows by them.
#pragma once

#include "pdf/Page.h"
#include "pdf/StatementBank.h"

#include <QHash>
#include <QPair>
#include <QString>

#include <vector>

class TLine;
class TParsedAccount;
class TParsedTransaction;
class TTextElement;

/// An amount as a statement prints a balance: "4,991.88", "$1,234.56 CR", "1.234,56 H", "(12.00)", "580,06-".
struct TPrintedAmount
{
    bool Found = false;
    /// Without its sign.
    double Value = 0;
    /// A minus sign or parentheses.
    bool Minus = false;
    /// "CR" or "H" (Haben) after it.
    bool CreditMark = false;
    /// "DR" or "S" (Soll) after it.
    bool DebitMark = false;

    /// The balance of a bank account: negative when overdrawn.
    [[nodiscard]] double BankBalance() const { return Minus || DebitMark ? -Value : Value; }
    /// The balance of a card: what is owed, negative when the bank owes.
    [[nodiscard]] double OwedBalance() const { return Minus || CreditMark ? -Value : Value; }
};

/// The first amount in `text` (dates and whole numbers are not amounts); not Found when there is none.
[[nodiscard]] TPrintedAmount FindPrintedAmount(const QString& text);

enum class TBalanceLabel
{
    None,
    Opening,
    Closing
};

/// A balance label and where it sits in a text.
struct TBalanceLabelMatch
{
    TBalanceLabel Label = TBalanceLabel::None;
    qsizetype Start = 0;
    qsizetype End = 0;
};

/// The balance labels in a line's text: "Beginning Balance", "Opening Balance", "Previous Balance", "Balance
/// brought forward", "Alter Kontostand", "Saldo anterior", "Solde précédent", ... and their closing partners.
/// A label counts at the start of the line (after a date, or a word or two such as "Your") or after another
/// label of the line, as summary boxes print them side by side.
[[nodiscard]] std::vector<TBalanceLabelMatch> FindBalanceLabels(const QString& line);

/// The account number a line names ("Account Number: 1234-5678", "Kontonummer 1234567", "IBAN DE12 ...",
/// "Account ending in 1234"), without spaces and dashes; empty when it names none.
[[nodiscard]] QString FindAccountNumber(const QString& line);

/// The accounts one statement prints (each with its number, when printed, and its opening and closing balance)
/// and the rows read under each. Read before the walk changes the pages; asked for each row's account while
/// the transactions are made; proves each account afterwards.
class TStatementBalances
{
public:
    /// Reads the numbers and balances of every page.
    void Read(const TPages& pages);
    /// After the walk: where each element of the pages sits, so that a row finds its account.
    void Locate(const TPages& pages);
    /// The account `row` belongs to, created (or found by its label) on first use: named by its number, or
    /// "Default" when the statement prints none.
    TParsedAccount* AccountOf(const TLine& row, const QString& fileName, TStatementType type);
    /// A transaction made of the row last given to AccountOf, with the running balance the row prints (empty
    /// when none).
    void Add(TParsedTransaction* t, const QString& balance);
    /// Checks each account's rows against its balances: a row's sign follows its balance step where the two
    /// disagree only in sign, rows the balances do not reach are marked, and the account keeps the result.
    void Prove(TStatementType type, const QString& fileName);

private:
    struct TRow
    {
        TParsedTransaction* Transaction = nullptr;
        TPrintedAmount Balance;
    };
    struct TSection
    {
        QString Number;
        int Page = 0;
        int Top = 0;
        TPrintedAmount Opening;
        TPrintedAmount Closing;
        TParsedAccount* Account = nullptr;
        std::vector<TRow> Rows;
    };
    void Note(TBalanceLabel label, const TPrintedAmount& amount, int page, int top);

    std::vector<TSection> FSections;
    QHash<const TTextElement*, QPair<int, int>> FPlaces;
    int FRowSection = -1;
    QPair<int, int> FLastPlace{0, 0};
};
