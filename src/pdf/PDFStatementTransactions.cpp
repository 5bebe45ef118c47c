// Quorble - the transactions of a statement's tables.
#include "pdf/PDFStatementParser.h"

#include "model/ParsedAccount.h"
#include "pdf/StatementKeywords.h"
#include "pdf/StatementMatch.h"
#include "recognition/Amounts.h"
#include "recognition/DateHelper.h"
#include "recognition/MatchHelper.h"
#include "recognition/PayeeCleanup.h"

#include <QHash>
#include <QRegularExpression>
#include <QPair>

#include <algorithm>
#include <cmath>

using namespace StatementKeywords;
using namespace StatementMatch;

namespace {

/// Positions of the columns in a table's header; -1 when absent.
struct TColumns
{
    int Date = -1;
    int Credit = -1;
    int Debit = -1;
    int Amount = -1;
    int Check = -1;
    int Description = -1;
    int Type = -1;
    int Balance = -1;
    int Reference = -1;
    int Currency = -1;
    // A table that repeats its columns side by side.
    int Date2 = -1;
    // The second repeat group. MakeTransactions reads it only when Date2 and Amount2 sit past
    // index 2 together with one of Check2, Description2, Type2 or Reference2. It reads the third
    // group on the same terms past index 5.
    int Check2 = -1;
    int Reference2 = -1;
    int Description2 = -1;
    int Type2 = -1;
    int Amount2 = -1;
    int Balance2 = -1;
    int Date3 = -1;
    int Check3 = -1;
    int Description3 = -1;
    int Type3 = -1;
    int Amount3 = -1;
    int Reference3 = -1;
};

// Maps header cells to column indexes in three passes that loosen the match: exact words, then
// words the header starts with, then neither. A field keeps the first index it gets. Every match
// is recorded in `taken`, so one header cell never serves two fields, and the empty loop that
// swallows card-info headers ends only because of that record.
TColumns MapColumns(const TCompleteTable& table)
{
    QStringList headers;
    for (const TTextElement* cell : table.Header.Texts)
        headers << cell->Value();
    QStringList taken;
    TColumns c;
    bool postingSettled = false;
    for (int pass = 0; pass < 3; ++pass) {
        const bool exact = pass == 0;
        const bool start = pass == 1;
        const auto take = [&](const QString& list, const QString& extra = QString()) {
            return TMatchHelper::MatchList(headers, list, exact, start, extra, &taken, QString(), false, false);
        };
        const auto find = [&](int& column, const QString& list) {
            if (column < 0)
                column = take(list);
        };
        while (take(CardInfoWords) >= 0) {
        }
        // Each pass uses its own date word list. A date found in an earlier pass stays, because
        // find only fills fields still at -1.
        const QString& dates = pass == 0 ? DateHeaderWords : (pass == 1 ? ShortDateHeaderWords : DateColumnWords);
        find(c.Date, dates);

        // A posting date next to the transaction date: the transaction date counts.
        if (!postingSettled && c.Date >= 0) {
            // When the first date found is a posting or effective date, a second date column
            // replaces it. Otherwise a posting column at or left of the one after the date settles
            // the question, and that lookup also marks the posting column taken so Date2 and Date3
            // cannot claim it. Example: TRANS DATE, POST DATE, AMOUNT gives Date 0, posting 1,
            // settled.
            if (StartsWith(headers.at(c.Date), QStringLiteral(R"("POST","EFF DATE")"))) {
                const int other = take(dates);
                if (other >= 0) {
                    c.Date = other;
                    postingSettled = true;
                }
            } else {
                const int posting = TMatchHelper::MatchList(headers, QStringLiteral(R"("POST","EFF DATE")"), false,
                                                            true, QString(), &taken, QString(), false, false);
                postingSettled = posting >= 0 && posting <= c.Date + 1;
            }
        }

        find(c.Credit, CreditHeaderWords);
        find(c.Debit, DebitHeaderWords);
        // A single Amount column is sought only while neither Credit nor Debit has been found, so
        // a split table never gets one.
        if (c.Credit < 0 && c.Debit < 0)
            find(c.Amount, AmountHeaderWords);
        find(c.Check, CheckHeaderWords);
        if (c.Check < 0 && table.Direction.Checks)
            c.Check = take(QString(), QStringLiteral("ROW"));
        find(c.Description, DetailsHeaderWords);
        find(c.Type, TypeHeaderWords);
        find(c.Balance, BalanceHeaderWords);
        find(c.Reference, ReferenceHeaderWords);
        find(c.Currency, CurrencyHeaderWords);
        // Repeated columns are sought only once a first group is plausible: a date plus some
        // column that describes or values the row.
        if (c.Date >= 0 && (c.Description >= 0 || c.Type >= 0 || c.Check >= 0 || c.Amount >= 0 || c.Reference >= 0)) {
            find(c.Date2, dates);
            find(c.Check2, CheckHeaderWords);
            find(c.Reference2, ReferenceHeaderWords);
            find(c.Description2, DetailsHeaderWords);
            find(c.Type2, TypeHeaderWords);
            find(c.Amount2, AmountHeaderWords);
            find(c.Balance2, BalanceHeaderWords);
            find(c.Date3, dates);
            find(c.Check3, CheckHeaderWords);
            find(c.Description3, DetailsHeaderWords);
            find(c.Type3, TypeHeaderWords);
            find(c.Amount3, AmountHeaderWords);
            find(c.Reference3, ReferenceHeaderWords);
        }
    }
    return c;
}

// The debit or credit mark printed before or after an amount: Dr, D and S (Soll) take money out, Cr, C and H
// (Haben) put it in; -1, 1, or 0 without a mark.
int MarkedSign(const QString& text)
{
    // The trailing mark needs a digit before it and is tried first. A leading mark needs a digit
    // or an opening parenthesis after it. Example: "125.00 CR" gives 1, "DR (40.00)" gives -1,
    // "12.50d." gives -1.
    static const QRegularExpression after(QStringLiteral("\\d\\s*(DR|CR|D|C|S|H)\\.?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression before(QStringLiteral("^(DR|CR|D|C|S|H)\\.?\\s*[-+]?\\s*[\\d(]"),
                                           QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch m = after.match(text);
    if (!m.hasMatch())
        m = before.match(text);
    if (!m.hasMatch())
        return 0;
    const QChar mark = m.capturedView(1).front().toUpper();
    return mark == QLatin1Char('D') || mark == QLatin1Char('S') ? -1 : 1;
}

// The sign rules apply in this order. An undirected, unreversed bank table takes its sign from a
// Dr/Cr mark. A card table with a direction is negative for debits unless the text contains CR,
// and positive for credits. A reversed table negates the value, a debits table without CR is
// negative, and a credits table turns a negative positive. Example: in a card debits table,
// "40.00" gives -40 and "40.00 CR" gives 40.
double SignedAmount(const TCompleteTable& table, TStatementType statementType, const QString& text)
{
    const double v = StrToAmount(text);
    // A bank statement's marked amount has the sign its mark says.
    if (statementType != TStatementType::CreditCard && !table.reversed && !table.Direction.Debits &&
        !table.Direction.Credits)
        if (const int sign = MarkedSign(text); sign != 0)
            return sign * std::fabs(v);
    // The CR test looks anywhere in the upper-cased text, not only at a mark.
    const bool cr = text.toUpper().contains(QLatin1String("CR"));
    if (statementType == TStatementType::CreditCard && (table.Direction.Debits || table.Direction.Credits)) {
        if (table.Direction.Debits)
            return cr ? std::fabs(v) : -std::fabs(v);
        return std::fabs(v);
    }
    // MakeTransactions has already set card tables to reversed, so an undirected card amount of
    // 40.00 becomes -40.
    if (table.reversed)
        return -v;
    if (table.Direction.Debits && !cr)
        return -std::fabs(v);
    if (table.Direction.Credits && v < 0)
        return std::fabs(v);
    return v;
}

// The same month and day in `year`; a 29 February the year lacks becomes the 28th.
TDateTime MoveToYear(TDateTime value, int year)
{
    // Keeps the fraction of the day. Example: 29 February 2024 moved to 2023 becomes 28 February
    // 2023, since February 2023 has 28 days. An invalid date comes back unchanged.
    const QDate date = DateValue::ToQDate(value);
    if (!date.isValid() || date.year() == year)
        return value;
    const int day = std::min(date.day(), QDate(year, date.month(), 1).daysInMonth());
    const double time = value - std::floor(value);
    return DateValue::FromQDateTime(QDate(year, date.month(), day)) + time;
}

void AddToMemo(TParsedTransaction& t, const QString& text)
{
    // Joins with one space, with none before the first text.
    t.SetRawMemo(t.GetRawMemo().isEmpty() ? text : t.GetRawMemo() + QLatin1Char(' ') + text);
}

// The type text joins the memo, and a memo-less check says which check it is.
void FinishMemo(TParsedTransaction& t)
{
    // The type text is appended and then cleared, so afterwards only the memo carries it. Because
    // it goes in first, a check with a type text keeps that text rather than getting "Check #".
    // With no memo and no type, check 1042 gives "Check #1042".
    QString memo = t.GetRawMemo();
    if (!t.GetTransType().isEmpty()) {
        memo = QString(memo + QLatin1Char(' ') + t.GetTransType()).trimmed();
        t.SetTransType(QString());
    }
    if (memo.isEmpty() && !t.GetCheckNum().isEmpty())
        memo = QStringLiteral("Check #") + t.GetCheckNum();
    t.SetRawMemo(memo);
}

/// The transactions made so far, found by date and amount: the duplicate test asks about each new one.
class TSimilarIndex
{
public:
    // Buckets by exact date and absolute amount, so a debit and a credit of equal size share a
    // bucket. HasSimilar leaves the finer comparison to HasSimilarTransaction over that bucket.
    void Add(TParsedTransaction* t) { FBuckets[Key(*t)].push_back(t); }
    [[nodiscard]] bool HasSimilar(const TParsedTransaction& t) const
    {
        const auto found = FBuckets.constFind(Key(t));
        return found != FBuckets.constEnd() && HasSimilarTransaction(*found, t);
    }
    /// Some transaction of the same date and amount holds the running balance `balance`.
    [[nodiscard]] bool HasBalance(const TParsedTransaction& t, double balance) const
    {
        const auto found = FBuckets.constFind(Key(t));
        return found != FBuckets.constEnd() && std::any_of(found->begin(), found->end(), [balance](const auto* c) {
                   // Balances within half a cent of each other count as equal.
                   return std::abs(c->GetBalance() - balance) < 0.005;
               });
    }

private:
    static QPair<double, double> Key(const TParsedTransaction& t) { return {t.GetDate(), std::fabs(t.GetAmount())}; }
    QHash<QPair<double, double>, TTransactionRefs> FBuckets;
};

// The account takes ownership. The list and the index keep the raw pointer it returns, which is
// why the index is fed only after AddTransaction.
TParsedTransaction* Append(std::unique_ptr<TParsedTransaction> t, TParsedAccount* account,
                           TTransactionRefs& transactions, TSimilarIndex& index)
{
    t->SetTouched();
    TParsedTransaction* added = account->AddTransaction(std::move(t));
    transactions.push_back(added);
    index.Add(added);
    return added;
}

} // namespace

// Reads each unskipped complete table row by row into transactions. Each one is appended to the
// account FBalances picks for its row. Duplicates are tested against everything already in
// `transactions` plus what this call adds.
void TPDFStatementParser::MakeTransactions(TTransactionRefs& transactions)
{
    // The preferred date format must be settled before any date cell below is converted.
    if (TDateHelper::RescanNeeded())
        TDateHelper::SetConfirmedAsPreferredDateFormat();

    // Seeding with the existing transactions lets rows that repeat them be dropped; null entries
    // are skipped.
    TSimilarIndex index;
    for (TParsedTransaction* t : transactions)
        if (t != nullptr)
            index.Add(t);

    const TStatementType statementType = FContext.StatementType;
    // Lives across tables: a row without a date of its own takes the last date read, even one from
    // an earlier table.
    TDateTime lastRowDate = 0;
    QString lastRowDateText;
    QHash<QString, TColumns> columnsByTitles;
    // The last transaction kept from any table. A row similar to it counts as the next line of the
    // same list, not a repeat.
    TParsedTransaction* lastMade = nullptr;
    for (const auto& owned : FCompleteTables) {
        TCompleteTable& table = *owned;
        if (table.skip)
            continue;
        if (FContext.Quirk(TBankQuirk::AmountsReversed) && statementType == TStatementType::BankAccount)
            table.reversed = true;
        if (FContext.Quirk(TBankQuirk::CardTablesLoseCredits) && statementType == TStatementType::CreditCard)
            table.Direction.Credits = false;

        // Tables of one statement mostly share their titles (every row of a list without header makes a table
        // of its own): the columns are mapped once for each set of titles.
        QString titles = QString::number(int(table.Direction.Checks));
        // The key holds the Checks flag as well as every header text, because MapColumns reads
        // both; tables with equal keys get equal maps.
        for (const TTextElement* cell : table.Header.Texts)
            titles += QLatin1Char('\n') + cell->Value();
        auto mapped = columnsByTitles.constFind(titles);
        if (mapped == columnsByTitles.constEnd())
            mapped = columnsByTitles.insert(titles, MapColumns(table));
        // A copy, since the check column may be dropped for this table alone without touching the
        // cache.
        TColumns c = *mapped;

        // Signs of the table.
        if (c.Amount >= 0) {
            // Only cells in the Amount column that are amounts count, and rows too short to reach
            // it are skipped. A table with both signs prints its own signs, so its direction flags
            // are cleared.
            for (const auto& row : table.Lines()) {
                if (size_t(c.Amount) >= row->Texts.size() || !row->Texts[size_t(c.Amount)]->isAmount())
                    continue;
                const double v = row->Texts[size_t(c.Amount)]->AmountValue();
                if (v < 0)
                    table.HasNegatives = true;
                else if (v > 0)
                    table.HasPositives = true;
            }
        }
        if (table.HasNegatives && table.HasPositives) {
            table.Direction.ClearMoney();
        }
        // Set after the sign scan and before any row is read, so both SignedAmount and the balance
        // column negate card values.
        if (statementType == TStatementType::CreditCard)
            table.reversed = true;
        // A check column turns the table into outgoing checks. The exception is a credits table,
        // where the check column is ignored for this table.
        if (c.Check >= 0) {
            if (!table.Direction.Credits) {
                table.Direction = TTableDirection::ChecksOut();
            } else {
                c.Check = -1;
            }
        }

        // Example: DATE, CHECK, AMOUNT, DATE, CHECK, AMOUNT maps Date2 to 3, Check2 to 4 and
        // Amount2 to 5, so each row can yield two checks.
        const bool group2 =
            c.Date2 > 2 && c.Amount2 > 2 && (c.Check2 > 2 || c.Description2 > 2 || c.Type2 > 2 || c.Reference2 > 2);
        const bool group3 =
            c.Date3 > 5 && c.Amount3 > 5 && (c.Check3 > 5 || c.Description3 > 5 || c.Type3 > 5 || c.Reference3 > 5);
        const bool moneyColumn = c.Amount >= 0 || c.Debit >= 0 || c.Credit >= 0;
        const QString& title = table.HeaderText;
        // Rows equal to earlier transactions are dropped only in untitled tables, and in
        // non-transaction sections whose title names neither rates nor transit.
        const bool duplicatesDropped = title.isEmpty() || (StartsWith(title, NonTransactionSections) &&
                                                           !Contains(title, QStringLiteral(R"("RATES","TRANSIT")")));

        TParsedTransaction* previous = nullptr;
        for (const auto& row : table.Lines()) {
            auto t = TParsedTransaction::Create();
            std::unique_ptr<TParsedTransaction> second;
            std::unique_ptr<TParsedTransaction> third;
            // True when this row's date was not read from the row itself, being borrowed from an
            // earlier row or taken from an artificial cell.
            bool carried = false;
            QString balanceText;
            QString dateText;

            // The same columns repeated further right make more transactions of the row.
            const auto repeated = [&](std::unique_ptr<TParsedTransaction>& r, int k, const TTextElement& cell, int date,
                                      int amount, int check, int description, int reference, int type) {
                // A cell outside this group's columns is ignored, so the extra transaction exists
                // only when the row has a cell in one of them. A date that fails to convert leaves
                // the date at 0, and such a transaction is dropped after the row.
                if (k != date && k != amount && k != check && k != description && k != reference && k != type)
                    return;
                if (!r)
                    r = TParsedTransaction::Create();
                const QString& text = cell.Value();
                if (k == date) {
                    TDateTime d = 0;
                    if (TDateHelper::ConvertDate(text, d, FContext.Year) && d > 0)
                        r->SetDate(d);
                } else if (k == amount) {
                    const double v = StrToAmount(text);
                    // In a debits table the amount is made negative; otherwise the printed sign
                    // stands.
                    r->SetAmount(table.Direction.Debits ? -std::fabs(v) : v);
                } else if (k == check) {
                    r->SetCheckNum(StripMarkers(text));
                } else if (k == description) {
                    r->SetRawMemo(text);
                    if (r->GetCheckNum().isEmpty())
                        r->SetCheckNum(ExtractCheckNumber(text));
                } else if (k == reference) {
                    r->SetReference2(text);
                } else {
                    r->SetTransType(text);
                }
            };

            for (size_t pos = 0; pos < row->Texts.size(); ++pos) {
                const int k = int(pos);
                const TTextElement& cell = *row->Texts[pos];
                const QString& text = cell.Value();
                if (k == c.Date) {
                    const TDateTime d = FContext.DateOf(cell);
                    // An empty or unreadable date borrows the last row's date only if none was set
                    // yet, and marks the row carried either way.
                    if (d <= 0) {
                        if (t->GetDate() == 0) {
                            t->SetDate(lastRowDate);
                            dateText = lastRowDateText;
                        }
                        carried = true;
                    } else {
                        t->SetDate(d);
                        lastRowDate = d;
                        dateText = text;
                        lastRowDateText = text;
                        carried = cell.IsArtificial();
                    }
                } else if (k == c.Debit) {
                    // Debit and credit cells give magnitudes; a cell that is not an amount leaves
                    // that side unset.
                    if (cell.isAmount())
                        t->SetAmountOut(std::fabs(cell.AmountValue()));
                } else if (k == c.Credit) {
                    if (cell.isAmount())
                        t->SetAmountIn(std::fabs(cell.AmountValue()));
                } else if (k == c.Amount) {
                    if (cell.isAmount())
                        t->SetAmount(SignedAmount(table, statementType, text));
                } else if (k == c.Check) {
                    // The check cell may hold a marker followed by memo text. With both markers
                    // present, the split falls at '*' only when it comes after '^', and a '*'
                    // alone splits nothing. Example: "1042^RENT" gives memo RENT and the check
                    // number from StripMarkers of "1042".
                    qsizetype b = text.indexOf(QLatin1Char('^'));
                    const qsizetype s = text.indexOf(QLatin1Char('*'));
                    if (b >= 0 && s >= 0 && b < s)
                        b = s;
                    if (b < 0) {
                        t->SetCheckNum(StripMarkers(text));
                    } else {
                        AddToMemo(*t, text.mid(b + 1).trimmed());
                        t->SetCheckNum(StripMarkers(text.left(b)));
                    }
                } else if (k == c.Description) {
                    // Bank phrases are stripped before the text joins the memo. A check number is
                    // taken from the memo when no check column has set one.
                    AddToMemo(*t, StripBankPhrases(text));
                    if (t->GetCheckNum().isEmpty())
                        t->SetCheckNum(ExtractCheckNumber(t->GetRawMemo()));
                } else if (k == c.Reference) {
                    t->SetReference2(text);
                    // The check number is sought in the memo, which holds only what cells to the
                    // left of this one added.
                    if (t->GetCheckNum().isEmpty())
                        t->SetCheckNum(ExtractCheckNumber(t->GetRawMemo()));
                } else if (k == c.Type) {
                    if (!text.isEmpty()) {
                        // A type word sets transaction type 1 (debit) or 2 (credit), which forces
                        // the amount's sign once the row is kept. The text itself stays as the
                        // type either way, and FinishMemo later moves it into the memo.
                        if (Exact(text, QStringLiteral(R"("DIRECT DEBIT","DEBIT","DR","DB","D","0","AF","DŽBITO",)"
                                                       R"("D_BITO","DBITO","DÉBITO")")))
                            t->SetTransactionType(1);
                        else if (Exact(text, QStringLiteral(R"("CREDIT","CR","KREDIT","C","1","BIJ","CRŽDITO",)"
                                                            R"("CR_DITO","CRDITO","CRÉDITO")")))
                            t->SetTransactionType(2);
                        t->SetTransType(text);
                    }
                } else if (k == c.Balance) {
                    const double v = cell.AmountValue();
                    // Negated on reversed tables like the amounts. The raw text feeds FBalances
                    // and the moved-on test.
                    t->SetBalance(table.reversed ? -v : v);
                    balanceText = text;
                }
                // Each cell is also offered to the repeated groups, which ignore cells outside
                // their columns.
                if (group2)
                    repeated(second, k, cell, c.Date2, c.Amount2, c.Check2, c.Description2, c.Reference2, c.Type2);
                if (group3)
                    repeated(third, k, cell, c.Date3, c.Amount3, c.Check3, c.Description3, c.Reference3, c.Type3);
            }

            // The phrase and keyword tests below read the memo and check number joined together.
            const QString text = t->GetRawMemo() + t->GetCheckNum();
            const bool carryOver = StartsWith(t->GetRawMemo(), CarryOverPhrases);
            const bool balanceRow =
                carryOver || (Contains(text, BalanceLinePhrases) &&
                              !Contains(text, QStringLiteral(R"("CREDIT BALANCE","DEBIT BALANCE","SERVICE")")));
            // A running balance that moved on says the bank booked the row twice.
            const bool balanceMovedOn = FindPrintedAmount(balanceText).Found && !index.HasBalance(*t, t->GetBalance());
            // A row equal to the one made right before it is the next line of the same list (two coffees on one
            // day); one equal to a row made elsewhere repeats it (a summary box over the table).
            const bool repeat = duplicatesDropped && index.HasSimilar(*t) &&
                                !(lastMade != nullptr && HasSimilarTransaction({lastMade}, *t)) && !balanceMovedOn;

            // A row that only goes on with the description of the row above: no amount, no date of its own. A
            // dated row without amount (an ending balance) and a balance line are no part of that description.
            if (previous != nullptr && t->GetAmount() == 0 && t->GetDate() != 0 && !t->GetRawMemo().isEmpty() &&
                carried && !balanceRow)
                previous->SetRawMemo(previous->GetRawMemo() + QLatin1Char(' ') + t->GetRawMemo());
            // A kept row needs an amount and a date. It must not be any of these: a carried
            // balance row in a table with money columns, a NIL or TOTAL line, a carried row with
            // no text, a repeat, a carry-over, or a balance row with both money in and money out
            // set.
            const bool keep = t->GetAmount() != 0 && !(balanceRow && carried && moneyColumn) &&
                              !Exact(text, QStringLiteral(R"("NIL","TOTAL","LESSTHAN")")) &&
                              !(carried && text.isEmpty()) && !repeat && !carryOver && t->GetDate() != 0 &&
                              !(balanceRow && t->GetAmountIn() != 0 && t->GetAmountOut() != 0);
            if (keep) {
                // The type column's verdict overrides whatever sign the amount column gave.
                if (t->GetTransactionType() == 1)
                    t->SetAmount(-std::fabs(t->GetAmount()));
                else if (t->GetTransactionType() == 2)
                    t->SetAmount(std::fabs(t->GetAmount()));
                // The table's own period sets the year. A month at or after the start month takes
                // the start year, then a month at or before the end month takes the end year.
                // Example: for a table from 15 Dec 2023 to 14 Jan 2024, a 20 December row stays in
                // 2023 and a 5 January row moves to 2024.
                if (table.fromdate > 0 && table.todate > 0) {
                    const int month = DateValue::ToQDate(t->GetDate()).month();
                    if (month >= DateValue::ToQDate(table.fromdate).month())
                        t->SetDate(MoveToYear(t->GetDate(), DateValue::ToQDate(table.fromdate).year()));
                    if (DateValue::ToQDate(table.todate).month() >= month)
                        t->SetDate(MoveToYear(t->GetDate(), DateValue::ToQDate(table.todate).year()));
                }
                // A date printed without its year takes the year that puts it inside the period the file prints.
                TDateTime withYear = 0;
                if (FContext.Period.IsValid() && !dateText.isEmpty() &&
                    !TDateHelper::ConvertDate(dateText, withYear, -1)) {
                    const QDate date = DateValue::ToQDate(t->GetDate());
                    if (const int year = FContext.Period.YearOf(date.month(), date.day()); year > 0)
                        t->SetDate(MoveToYear(t->GetDate(), year));
                } else if (!FContext.Period.IsValid() && !FContext.YearFound && !dateText.isEmpty() &&
                           !TDateHelper::ConvertDate(dateText, withYear, -1)) {
                    // With no period and no year found in the file, yearless rows are counted
                    // instead of moved.
                    ++FYearlessRows;
                }
                // The memo is finished before the transaction is handed to Append.
                FinishMemo(*t);
                // Only kept rows become `previous`, so a continuation line joins the last kept row
                // of this table; `previous` starts null for each table.
                previous =
                    Append(std::move(t), FBalances.AccountOf(*row, FFileName, statementType), transactions, index);
                FBalances.Add(previous, balanceText);
                lastMade = previous;
            }
            // Repeated-group transactions need only an amount and a date: they skip the repeat,
            // balance-row and year tests. They also carry no balance text and never become
            // `previous` or `lastMade`.
            for (auto* more : {&second, &third}) {
                if (*more && (*more)->GetAmount() != 0 && (*more)->GetDate() != 0) {
                    FinishMemo(**more);
                    FBalances.Add(Append(std::move(*more), FBalances.AccountOf(*row, FFileName, statementType),
                                         transactions, index),
                                  QString());
                }
            }
        }
    }
}
