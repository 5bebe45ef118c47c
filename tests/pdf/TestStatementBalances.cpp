// Quorble - the balances a statement prints, the accounts it names, and the proof of its rows by them.
#include "PageBuilder.h"

#include "model/ParsedAccount.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/StatementBalances.h"

#include <QTest>

using namespace PageBuilder;

namespace {

/// A statement written line by line, each line a little below the one before.
class TStatement
{
public:
    // Every statement starts with page 1 already in place, so Line can be called at once without
    // Page.
    TStatement() { FPages.push_back(NewPage(1)); }
    TStatement& Line(const std::vector<TCell>& cells)
    {
        // Lines always go on the newest page at the current top; the TCell x positions place each
        // text in a column.
        AddLine(*FPages.back(), FTop, cells);
        // Each line moves the next one down by the line height plus 4. The gap is small enough
        // that the lines read as consecutive rows, and no line overlaps the one before.
        FTop += LineHeight + 4;
        return *this;
    }
    TStatement& Page()
    {
        // New pages are numbered one past the count so far, so the pages run 1, 2, 3. The top goes
        // back to 100, the same start the first page gets from FTop's initialiser.
        FPages.push_back(NewPage(int(FPages.size()) + 1));
        FTop = 100;
        return *this;
    }
    // Header at x 100, 400 and 1500. Row puts the date, memo and amount cells at these same
    // positions, so the parser can line them up with this header.
    TStatement& Table()
    {
        return Line(
            {{100, QStringLiteral("Date")}, {400, QStringLiteral("Description")}, {1500, QStringLiteral("Amount")}});
    }
    // Same header plus a Balance column at x 1900. Row writes a running balance there only when it
    // is given one.
    TStatement& BalanceTable()
    {
        return Line({{100, QStringLiteral("Date")},
                     {400, QStringLiteral("Description")},
                     {1500, QStringLiteral("Amount")},
                     {1900, QStringLiteral("Balance")}});
    }
    // With an empty balance the row has three cells, which matches Table. With a balance it has a
    // fourth cell at 1900, which matches BalanceTable.
    TStatement& Row(const QString& date, const QString& memo, const QString& amount, const QString& balance = {})
    {
        std::vector<TCell> cells{{100, date}, {400, memo}, {1500, amount}};
        if (!balance.isEmpty())
            cells.push_back({1900, balance});
        return Line(cells);
    }
    // Moves the pages out, so each TStatement is meant to be read by Read only once.
    TPages Take() { return std::move(FPages); }

private:
    TPages FPages;
    int FTop = 100;
};

// What one parse yields: the transactions in parser order and the distinct accounts they point at.
struct TRead
{
    TTransactionRefs Transactions;
    std::vector<const TParsedAccount*> Accounts;
};

TRead Read(TStatement& statement)
{
    TPages pages = statement.Take();
    // A fresh parser per statement, so nothing from another test's pages takes part.
    TPDFStatementParser parser(0);
    TRead read;
    parser.Run(pages, read.Transactions);
    // Accounts are collected in order of first use by a transaction, with duplicates skipped by a
    // linear search. twoAccounts relies on this order: checking comes first because its rows come
    // first. An account that no transaction references is never listed.
    for (const TParsedTransaction* t : read.Transactions)
        if (std::find(read.Accounts.begin(), read.Accounts.end(), t->GetAccount()) == read.Accounts.end())
            read.Accounts.push_back(t->GetAccount());
    return read;
}

// Lists one account's amounts in transaction order, each with two decimals and no thousands
// separator, so 1000 prints as "1000.00". A row whose running balance step disagrees gets a
// trailing "!", as in "100.00 -30.00!".
QString Amounts(const TRead& read, const TParsedAccount* account)
{
    QStringList amounts;
    for (const TParsedTransaction* t : read.Transactions)
        if (t->GetAccount() == account)
            amounts << QString::number(t->GetAmount(), 'f', 2) +
                           (t->GetBalanceStepWrong() ? QStringLiteral("!") : QString());
    return amounts.join(u' ');
}

} // namespace

class TestStatementBalances : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The parsed accounts are global state. Clearing them before and after each test keeps
        // accounts from one test out of the next test's Read.
        PinRecognisers();
        ParsedAccounts().Clear();
    }
    void cleanup()
    {
        ParsedAccounts().Clear();
        // Undone in the reverse order of init.
        UnpinRecognisers();
    }

    // bank is the amount as the bank's balance reads it and owed is the same amount as a debt.
    // CR/DR, H and S marks give the two views opposite signs. A minus sign or parentheses make
    // both views negative.
    void printedAmounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        QTest::addColumn<double>("bank");
        QTest::addColumn<double>("owed");
        // An unmarked amount is positive in both views.
        QTest::newRow("plain") << QStringLiteral("4,991.88") << true << 4991.88 << 4991.88;
        QTest::newRow("after a date in words")
            << QStringLiteral("on January 1, 2024 $4,991.88") << true << 4991.88 << 4991.88;
        // The date in front is skipped and the amount after it is found. The H mark makes the owed
        // view negative: 1000 becomes -1000.
        QTest::newRow("after a numeric date")
            << QStringLiteral("vom 31.12.2019 1.000,00 H") << true << 1000.0 << -1000.0;
        QTest::newRow("credit mark") << QStringLiteral("$1,234.56 CR") << true << 1234.56 << -1234.56;
        QTest::newRow("debit mark") << QStringLiteral("12.00 DR") << true << -12.0 << 12.0;
        QTest::newRow("Soll") << QStringLiteral("1.234,56 S") << true << -1234.56 << 1234.56;
        QTest::newRow("trailing minus") << QStringLiteral("580,06-") << true << -580.06 << -580.06;
        QTest::newRow("detached minus") << QStringLiteral("- 580,06") << true << -580.06 << -580.06;
        QTest::newRow("parentheses") << QStringLiteral("(12.00)") << true << -12.0 << -12.0;
        QTest::newRow("space thousands") << QStringLiteral("1 234,56 EUR") << true << 1234.56 << 1234.56;
        // A date, a bare day and month, or a year alone is not taken as an amount. Found is false,
        // and the balances are then not compared.
        QTest::newRow("a date is none") << QStringLiteral("01/31/2024") << false << 0.0 << 0.0;
        QTest::newRow("a day and month is none") << QStringLiteral("19.01.") << false << 0.0 << 0.0;
        QTest::newRow("a year is none") << QStringLiteral("2024") << false << 0.0 << 0.0;
        // The S that begins "Savings" is part of a word, so it is not taken as the Soll mark: both
        // views stay positive.
        QTest::newRow("a word before Savings is no mark")
            << QStringLiteral("4,991.88 Savings") << true << 4991.88 << 4991.88;
    }
    void printedAmounts()
    {
        QFETCH(QString, text);
        const TPrintedAmount amount = FindPrintedAmount(text);
        QTEST(amount.Found, "found");
        // BankBalance and OwedBalance are only checked when an amount was found. The 0.0 values in
        // the rows that find nothing are never compared.
        if (amount.Found) {
            QTEST(amount.BankBalance(), "bank");
            QTEST(amount.OwedBalance(), "owed");
        }
    }

    // labels lists each match in order, O for an opening label and C for a closing one. An empty
    // string means no balance label was found on the line.
    void balanceLabels_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("labels");
        QTest::newRow("beginning") << QStringLiteral("Beginning Balance 4,991.88") << QStringLiteral("O");
        // A summary header with no amounts still gives both labels. The Deposits and Withdrawals
        // titles between them add nothing.
        QTest::newRow("summary titles") << QStringLiteral("Beginning Balance Deposits Withdrawals Ending Balance")
                                        << QStringLiteral("OC");
        QTest::newRow("dated carry-over row")
            << QStringLiteral("01/01 Balance brought forward 100.00") << QStringLiteral("O");
        QTest::newRow("carried forward") << QStringLiteral("Balance carried forward 100.00") << QStringLiteral("C");
        QTest::newRow("opening, closing")
            << QStringLiteral("Opening Balance 1.00 Closing Balance 2.00") << QStringLiteral("OC");
        QTest::newRow("card") << QStringLiteral("Previous Balance 500.00 New Balance 620.00") << QStringLiteral("OC");
        QTest::newRow("German") << QStringLiteral("Alter Kontostand vom 31.12.2019 1.000,00 H") << QStringLiteral("O");
        QTest::newRow("German closing") << QStringLiteral("Neuer Kontostand vom 31.01.2020 1.100,00 H")
                                        << QStringLiteral("C");
        QTest::newRow("Spanish") << QStringLiteral("Saldo anterior 100,00 Saldo final 90,00") << QStringLiteral("OC");
        QTest::newRow("French") << QStringLiteral("Solde précédent 100,00") << QStringLiteral("O");
        QTest::newRow("French closing") << QStringLiteral("Nouveau solde au 31/03/2024 90,00") << QStringLiteral("C");
        QTest::newRow("Italian") << QStringLiteral("Saldo iniziale 10,00") << QStringLiteral("O");
        QTest::newRow("Russian") << QStringLiteral("Входящий остаток 10,00 Исходящий остаток 12,00")
                                 << QStringLiteral("OC");
        QTest::newRow("with a word in front") << QStringLiteral("Your New Balance 12.00") << QStringLiteral("C");
        // "NEW BALANCE" inside a dated row's text is not a label. In contrast, one word in front,
        // as in "Your New Balance", still matches.
        QTest::newRow("inside a row's text")
            << QStringLiteral("01/15 PAYMENT THANK YOU FROM ACCOUNT NEW BALANCE 12.00") << QString();
        // "balance" with another qualifier is neither an opening nor a closing balance.
        QTest::newRow("average balance") << QStringLiteral("Average daily balance 1,000.00") << QString();
    }
    void balanceLabels()
    {
        QFETCH(QString, line);
        QString labels;
        for (const TBalanceLabelMatch& m : FindBalanceLabels(line))
            labels += m.Label == TBalanceLabel::Opening ? u'O' : u'C';
        QTEST(labels, "labels");
    }

    // number is the account number with separators removed, or an empty string when the line names
    // none.
    void accountNumbers_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("number");
        QTest::newRow("number with dashes")
            << QStringLiteral("Account Number: 1234-5678-90") << QStringLiteral("1234567890");
        QTest::newRow("savings") << QStringLiteral("Savings Account 000987654321") << QStringLiteral("000987654321");
        QTest::newRow("German") << QStringLiteral("Kontonummer 1234567") << QStringLiteral("1234567");
        // Blanks in the IBAN are removed and its country letters are kept.
        QTest::newRow("IBAN") << QStringLiteral("IBAN DE12 5001 0517 0648 4898 90")
                              << QStringLiteral("DE12500105170648489890");
        QTest::newRow("ending in") << QStringLiteral("Account ending in 4821") << QStringLiteral("4821");
        // The masking X's are kept, so the label shows the masked form.
        QTest::newRow("masked card") << QStringLiteral("Card Number XXXX XXXX XXXX 4821")
                                     << QStringLiteral("XXXXXXXXXXXX4821");
        // A transfer's target account, in a dated row or in wrapped text, is not taken as the
        // statement's own account.
        QTest::newRow("a row's transfer") << QStringLiteral("01/05 Transfer to account number 5555") << QString();
        QTest::newRow("a wrapped transfer text") << QStringLiteral("Transfer to account 55556666") << QString();
        QTest::newRow("a title") << QStringLiteral("Account Summary") << QString();
        // Two digits are too few to count as an account number.
        QTest::newRow("too short") << QStringLiteral("Account No. 12") << QString();
    }
    void accountNumbers()
    {
        QFETCH(QString, line);
        QTEST(FindAccountNumber(line), "number");
    }

    // The transactions reach the printed closing balance: the account is named by its number and proven.
    void statementReconciles()
    {
        TStatement s;
        // Trace: opening 1000.00, +100 gives 1100.00, -30 gives 1070.00, which equals the printed
        // closing balance. Both running balances match their steps too, so StepsWrong is 0.
        s.Line({{100, QStringLiteral("Account Number: 1234-5678-90")}})
            .Line({{100, QStringLiteral("Beginning Balance")}, {1500, QStringLiteral("1,000.00")}})
            .Line({{100, QStringLiteral("Ending Balance")}, {1500, QStringLiteral("1,070.00")}})
            .BalanceTable()
            .Row(QStringLiteral("03/02"), QStringLiteral("PAYROLL"), QStringLiteral("100.00"),
                 QStringLiteral("1,100.00"))
            .Row(QStringLiteral("03/05"), QStringLiteral("GROCER"), QStringLiteral("-30.00"),
                 QStringLiteral("1,070.00"));
        const TRead read = Read(s);
        QCOMPARE(read.Accounts.size(), size_t(1));
        const TParsedAccount& account = *read.Accounts.front();
        // The label is the number from the header line with its dashes removed.
        QCOMPARE(account.AccountLabel(), QStringLiteral("1234567890"));
        QCOMPARE(account.FAccountType, quint8(AccountTypeBank));
        QCOMPARE(account.FBalanceProofs.size(), size_t(1));
        const TBalanceProof& proof = account.FBalanceProofs.front();
        QVERIFY(proof.Reconciles());
        QCOMPARE(proof.Opening, 1000.0);
        QCOMPARE(proof.Closing, 1070.0);
        QCOMPARE(proof.Count, 2);
        QCOMPARE(proof.StepsWrong, 0);
        // The proof carries the file name found on the statement's pages.
        QCOMPARE(proof.FileName, QStringLiteral("statement.pdf"));
    }

    // The printed closing balance is 12.00 more than the rows reach; a running balance marks the row.
    void statementMisses()
    {
        TStatement s;
        // Trace: 1000 + 100 - 30 reaches 1070, but 1082 is printed. The second row's balance steps
        // from 1100 to 1082, which is -18 and not the -30 on the row. That row is therefore marked
        // wrong, while the first step of +100 is right. The ending balance here comes after the
        // table.
        s.Line({{100, QStringLiteral("Beginning Balance")}, {1500, QStringLiteral("1,000.00")}})
            .BalanceTable()
            .Row(QStringLiteral("03/02"), QStringLiteral("PAYROLL"), QStringLiteral("100.00"),
                 QStringLiteral("1,100.00"))
            .Row(QStringLiteral("03/05"), QStringLiteral("GROCER"), QStringLiteral("-30.00"),
                 QStringLiteral("1,082.00"))
            .Line({{100, QStringLiteral("Ending Balance")}, {1500, QStringLiteral("1,082.00")}});
        const TRead read = Read(s);
        QCOMPARE(read.Accounts.size(), size_t(1));
        const TParsedAccount& account = *read.Accounts.front();
        // No number is printed, so the account gets the "Default" label.
        QCOMPARE(account.AccountLabel(), QStringLiteral("Default"));
        const TBalanceProof& proof = account.FBalanceProofs.front();
        // Both balances are printed, so the proof can be checked, and it fails by 12.00.
        QVERIFY(proof.Provable());
        QVERIFY(!proof.Reconciles());
        QCOMPARE(proof.Reached(), 1070.0);
        QCOMPARE(proof.StepsWrong, 1);
        QCOMPARE(Amounts(read, &account), QStringLiteral("100.00 -30.00!"));
    }

    // Debits printed plain, credits marked only by the balance going up: each row takes its step's sign.
    void signFromBalanceStep()
    {
        TStatement s;
        // Trace: 500 to 460 is -40 and 460 to 1460 is +1000. Then 1460 to 860 is -600, which ends
        // on the printed closing balance of 860.
        s.Line({{100, QStringLiteral("Opening Balance")}, {1500, QStringLiteral("500.00")}})
            .BalanceTable()
            .Row(QStringLiteral("03/02"), QStringLiteral("FUEL"), QStringLiteral("40.00"), QStringLiteral("460.00"))
            .Row(QStringLiteral("03/03"), QStringLiteral("SALARY"), QStringLiteral("1,000.00"),
                 QStringLiteral("1,460.00"))
            .Row(QStringLiteral("03/04"), QStringLiteral("RENT"), QStringLiteral("600.00"), QStringLiteral("860.00"))
            .Line({{100, QStringLiteral("Closing Balance")}, {1500, QStringLiteral("860.00")}});
        const TRead read = Read(s);
        QCOMPARE(read.Accounts.size(), size_t(1));
        // The plain "40.00" and "600.00" take the minus sign from their balance step. Only SALARY
        // stays positive.
        QCOMPARE(Amounts(read, read.Accounts.front()), QStringLiteral("-40.00 1000.00 -600.00"));
        QVERIFY(read.Accounts.front()->FBalanceProofs.front().Reconciles());
    }

    // Checking and savings in one statement, each with its number and balances: two accounts, each proven.
    void twoAccounts()
    {
        TStatement s;
        // Checking: 200 - 4.50 - 100 gives 95.50. Savings: 1000 + 100 + 0.42 gives 1100.42. Each
        // block's number line comes before its balances and table, and the tables have no balance
        // column.
        s.Line({{100, QStringLiteral("Checking Account Number 1111-2222")}})
            .Line({{100, QStringLiteral("Beginning Balance")}, {1500, QStringLiteral("200.00")}})
            .Table()
            .Row(QStringLiteral("03/02"), QStringLiteral("COFFEE"), QStringLiteral("-4.50"))
            .Row(QStringLiteral("03/03"), QStringLiteral("TRANSFER TO SAVINGS"), QStringLiteral("-100.00"))
            .Line({{100, QStringLiteral("Ending Balance")}, {1500, QStringLiteral("95.50")}})
            .Line({{100, QStringLiteral("Savings Account Number 3333-4444")}})
            .Line({{100, QStringLiteral("Beginning Balance")}, {1500, QStringLiteral("1,000.00")}})
            .Table()
            .Row(QStringLiteral("03/03"), QStringLiteral("TRANSFER FROM CHECKING"), QStringLiteral("100.00"))
            .Row(QStringLiteral("03/31"), QStringLiteral("INTEREST"), QStringLiteral("0.42"))
            .Line({{100, QStringLiteral("Ending Balance")}, {1500, QStringLiteral("1,100.42")}});
        const TRead read = Read(s);
        QCOMPARE(read.Accounts.size(), size_t(2));
        QCOMPARE(read.Accounts[0]->AccountLabel(), QStringLiteral("11112222"));
        QCOMPARE(read.Accounts[1]->AccountLabel(), QStringLiteral("33334444"));
        QCOMPARE(Amounts(read, read.Accounts[0]), QStringLiteral("-4.50 -100.00"));
        QCOMPARE(Amounts(read, read.Accounts[1]), QStringLiteral("100.00 0.42"));
        // The account label goes into the failure message to show which account failed.
        for (const TParsedAccount* account : read.Accounts)
            QVERIFY2(account->FBalanceProofs.front().Reconciles(), qPrintable(account->AccountLabel()));
    }

    // Two accounts that print no number: each part opened by its own opening balance is proven on its own.
    void twoPartsWithoutNumbers()
    {
        TStatement s;
        // Trace: the first part is 200 - 4.50 = 195.50, and the second part is 1000 + 0.42 =
        // 1000.42. With no number anywhere, both parts fall to one account, and the second opening
        // balance starts a second proof.
        s.Line({{100, QStringLiteral("Beginning Balance")}, {1500, QStringLiteral("200.00")}})
            .Table()
            .Row(QStringLiteral("03/02"), QStringLiteral("COFFEE"), QStringLiteral("-4.50"))
            .Line({{100, QStringLiteral("Ending Balance")}, {1500, QStringLiteral("195.50")}})
            .Line({{100, QStringLiteral("Beginning Balance")}, {1500, QStringLiteral("1,000.00")}})
            .Table()
            .Row(QStringLiteral("03/31"), QStringLiteral("INTEREST"), QStringLiteral("0.42"))
            .Line({{100, QStringLiteral("Ending Balance")}, {1500, QStringLiteral("1,000.42")}});
        const TRead read = Read(s);
        QCOMPARE(read.Accounts.size(), size_t(1));
        const auto& proofs = read.Accounts.front()->FBalanceProofs;
        QCOMPARE(proofs.size(), size_t(2));
        QVERIFY(proofs[0].Reconciles());
        QVERIFY(proofs[1].Reconciles());
    }

    // A header naming the account twice (its number and its IBAN) is one account, named by the first.
    void numberAndIban()
    {
        TStatement s;
        // The number line comes first, then the IBAN. The German balance lines carry their amounts
        // in the 1500 column and come before the table: 100.00 - 4.50 gives 95.50.
        s.Line({{100, QStringLiteral("Girokonto 1234567890")}})
            .Line({{100, QStringLiteral("IBAN DE12 3456 7890 1234 5678 90")}})
            .Line({{100, QStringLiteral("Alter Kontostand vom 31.12.2017")}, {1500, QStringLiteral("100.00")}})
            .Line({{100, QStringLiteral("Neuer Kontostand vom 31.03.2018")}, {1500, QStringLiteral("95.50")}})
            .Table()
            .Row(QStringLiteral("03/02"), QStringLiteral("BAECKEREI"), QStringLiteral("-4.50"));
        const TRead read = Read(s);
        QCOMPARE(read.Accounts.size(), size_t(1));
        // The IBAN, given second, does not become a second account or change the label.
        QCOMPARE(read.Accounts.front()->AccountLabel(), QStringLiteral("1234567890"));
        QVERIFY(read.Accounts.front()->FBalanceProofs.front().Reconciles());
    }

    // A card's balances are what is owed: purchases raise it, a payment lowers it; the account is a card's.
    void cardStatement()
    {
        TStatement s;
        // Trace as owed: 500 + 150 - 100 + 70 gives 620, the printed New Balance. The header line
        // is built by hand here with the same cells as Table.
        s.Line({{100, QStringLiteral("VISA CARD STATEMENT")}})
            .Line({{100, QStringLiteral("Card Number XXXX XXXX XXXX 4821")}})
            .Line({{100, QStringLiteral("Previous Balance")}, {1500, QStringLiteral("500.00")}})
            .Line({{100, QStringLiteral("New Balance")}, {1500, QStringLiteral("620.00")}})
            .Line(
                {{100, QStringLiteral("Date")}, {400, QStringLiteral("Description")}, {1500, QStringLiteral("Amount")}})
            .Row(QStringLiteral("03/02"), QStringLiteral("BOOKSHOP"), QStringLiteral("150.00"))
            .Row(QStringLiteral("03/09"), QStringLiteral("PAYMENT THANK YOU"), QStringLiteral("-100.00"))
            .Row(QStringLiteral("03/12"), QStringLiteral("RESTAURANT"), QStringLiteral("70.00"));
        const TRead read = Read(s);
        QCOMPARE(read.Accounts.size(), size_t(1));
        const TParsedAccount& account = *read.Accounts.front();
        QCOMPARE(account.FAccountType, quint8(AccountTypeCreditCard));
        QCOMPARE(account.AccountLabel(), QStringLiteral("XXXXXXXXXXXX4821"));
        // The amounts come out in the bank's sign: purchases that raise the debt are negative, and
        // the payment is positive.
        QCOMPARE(Amounts(read, &account), QStringLiteral("-150.00 100.00 -70.00"));
        QVERIFY(account.FBalanceProofs.front().Reconciles());
    }

    // Two coffees of the same day, amount and text: printed twice in one place they are one row, but a running
    // balance that moves on says the bank booked both.
    void identicalRows_data()
    {
        // balances picks between the two table layouts. The running balances 995.50 and 991.00
        // step by -4.50 each time.
        QTest::addColumn<bool>("balances");
        QTest::addColumn<QString>("amounts");
        QTest::newRow("balance moves on") << true << QStringLiteral("-4.50 -4.50");
        // One under the other they are two purchases even without a balance to say so.
        QTest::newRow("no balance column") << false << QStringLiteral("-4.50 -4.50");
    }
    void identicalRows()
    {
        QFETCH(bool, balances);
        TStatement s;
        // Without balances the header has no Balance column, so the rows can match it.
        if (balances)
            s.BalanceTable();
        else
            s.Table();
        s.Row(QStringLiteral("03/02"), QStringLiteral("COFFEE"), QStringLiteral("-4.50"),
              balances ? QStringLiteral("995.50") : QString())
            .Row(QStringLiteral("03/02"), QStringLiteral("COFFEE"), QStringLiteral("-4.50"),
                 balances ? QStringLiteral("991.00") : QString());
        // In both layouts both identical rows are kept.
        const TRead read = Read(s);
        QCOMPARE(read.Accounts.size(), size_t(1));
        QTEST(Amounts(read, read.Accounts.front()), "amounts");
    }

    // No balances printed: nothing to prove, and nothing called wrong.
    void noBalances()
    {
        TStatement s;
        // One row with no balance lines and no running balance.
        s.Table().Row(QStringLiteral("03/02"), QStringLiteral("COFFEE"), QStringLiteral("-4.50"));
        const TRead read = Read(s);
        QCOMPARE(read.Accounts.size(), size_t(1));
        QCOMPARE(read.Accounts.front()->AccountLabel(), QStringLiteral("Default"));
        // A proof exists even with no balances printed. The test depends on front() having one to
        // read.
        const TBalanceProof& proof = read.Accounts.front()->FBalanceProofs.front();
        QVERIFY(!proof.Provable());
        QVERIFY(!proof.Reconciles());
        QCOMPARE(proof.StepsWrong, 0);
    }
};

QTEST_GUILESS_MAIN(TestStatementBalances)
#include "TestStatementBalances.moc"
