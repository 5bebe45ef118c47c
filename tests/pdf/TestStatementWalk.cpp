// Quorble - the statement walk and the transactions it makes, on pages built element by element.
#include "PageBuilder.h"

#include "model/ParsedAccount.h"
#include "pdf/PDFStatementParser.h"
#include "recognition/Amounts.h"
#include "recognition/DateHelper.h"

#include <QTest>

#include <random>

using namespace PageBuilder;

namespace {

/// A statement written line by line; each line goes one line height and a little below the one before.
class TStatement
{
public:
    // Adds page 1 at once, so Line always finds a page in FPages to write on.
    TStatement() { Page(); }
    // Places the cells at FTop on the newest page, then moves FTop down by a line height plus 4,
    // so the next line sits just below with a small gap. It returns *this, which lets a statement
    // be built as one chain of calls.
    TStatement& Line(const std::vector<TCell>& cells)
    {
        AddLine(*FPages.back(), FTop, cells);
        FTop += LineHeight + 4;
        return *this;
    }
    // Moves the next line down by the given units. A negative value moves it up, which
    // randomPagesEnd uses to make lines overlap.
    TStatement& Gap(int units)
    {
        FTop += units;
        return *this;
    }
    // Pages are numbered from 1: the constructor's page is 1 and the next call makes page 2. FTop
    // goes back to 100, the same start as a new statement, so every page begins at the same
    // height.
    TStatement& Page()
    {
        FPages.push_back(NewPage(int(FPages.size()) + 1));
        FTop = 100;
        return *this;
    }
    // Moves the pages out to the caller, so it is the last call made on a statement; Convert makes
    // it.
    TPages Take() { return std::move(FPages); }

private:
    // The pages in order; Line always writes to the last one.
    TPages FPages;
    // The top of the next line, in page units; Line and Gap increase it, and Page sets it back to
    // 100.
    int FTop = 100;
};

// Builds one comparable line per transaction: the ISO date, the amount with two decimals, the raw
// memo, and then " #" and the check number when there is one. A check with memo "Check #1001" and
// number 1001 gives "2018-03-09 -75.00 Check #1001 #1001".
QString Describe(const TParsedTransaction& t)
{
    QString text = DateValue::ToQDate(t.GetDate()).toString(Qt::ISODate) + QLatin1Char(' ') +
                   QString::number(t.GetAmount(), 'f', 2) + QLatin1Char(' ') + t.GetRawMemo();
    if (!t.GetCheckNum().isEmpty())
        text += QStringLiteral(" #") + t.GetCheckNum();
    return text;
}

// Runs a parser over the statement's pages and describes each transaction in the order found. With
// parserOut the caller's parser is used, so its Context() can be read afterwards; otherwise a
// local parser made with 0 is used. The strings are built before the local parser goes out of
// scope.
QStringList Convert(TStatement& statement, TPDFStatementParser* parserOut = nullptr)
{
    TPages pages = statement.Take();
    TPDFStatementParser own(0);
    TPDFStatementParser& parser = parserOut ? *parserOut : own;
    TTransactionRefs transactions;
    parser.Run(pages, transactions);
    QStringList described;
    for (const TParsedTransaction* t : transactions)
        described << Describe(*t);
    return described;
}

// Cells go at fixed x positions: date 100, memo 400, amount 1500 and balance 1800, which match
// where the tests place the header titles. A date cell is added even when its text is empty
// (carryOverLines uses this for undated lines); only an empty balance is left out.
std::vector<TCell> Cells(const QString& date, const QString& memo, const QString& amount,
                         const QString& balance = QString())
{
    std::vector<TCell> cells{{100, date}, {400, memo}, {1500, amount}};
    if (!balance.isEmpty())
        cells.push_back({1800, balance});
    return cells;
}

// A bank statement with a period line, a four-column header and three rows whose amounts carry
// their own sign, followed by a footer 200 units lower.
TStatement SignedAmountStatement()
{
    TStatement s;
    s.Line({{100, QStringLiteral("FIRST FICTIONAL BANK")}})
        .Line({{100, QStringLiteral("Statement period from 01/01/2018 to 01/31/2018")}})
        .Gap(100)
        .Line({{100, QStringLiteral("Date")},
               {400, QStringLiteral("Description")},
               {1500, QStringLiteral("Amount")},
               {1800, QStringLiteral("Balance")}})
        .Line(Cells(QStringLiteral("01/05"), QStringLiteral("GROCERY STORE"), QStringLiteral("-45.20"),
                    QStringLiteral("954.80")))
        .Line(Cells(QStringLiteral("01/09"), QStringLiteral("PAYROLL DEPOSIT"), QStringLiteral("1,500.00"),
                    QStringLiteral("2,454.80")))
        .Line(Cells(QStringLiteral("01/12"), QStringLiteral("ELECTRIC COMPANY"), QStringLiteral("-120.00"),
                    QStringLiteral("2,334.80")))
        .Gap(200)
        .Line({{100, QStringLiteral("Thank you for banking with us")}});
    return s;
}

} // namespace

class TestStatementWalk : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Before each test the recognisers are pinned and the current year is set to 2018, so rows
    // without a year come out in 2018 unless something on the page says otherwise.
    void init()
    {
        PageBuilder::PinRecognisers();
        TDateHelper::SetCurrentYear(2018);
    }
    // Clears the parsed accounts after each test, so the account count checked in
    // signedAmountColumn is not raised by earlier tests.
    void cleanup() { ParsedAccounts().Clear(); }
    // Unpins the recognisers once, after the last test.
    void cleanupTestCase() { PageBuilder::UnpinRecognisers(); }

    void signedAmountColumn()
    {
        TStatement s = SignedAmountStatement();
        // Rows written "01/05" take 2018 from the period line. Signs are kept as printed: "-45.20"
        // gives -45.20 and "1,500.00" gives 1500.00.
        QCOMPARE(Convert(s), (QStringList{QStringLiteral("2018-01-05 -45.20 GROCERY STORE"),
                                          QStringLiteral("2018-01-09 1500.00 PAYROLL DEPOSIT"),
                                          QStringLiteral("2018-01-12 -120.00 ELECTRIC COMPANY")}));
        // The statement is expected to produce exactly one account, labelled "Default".
        QCOMPARE(ParsedAccounts().Count(), 1);
        QCOMPARE(ParsedAccounts().Item(0)->AccountLabel(), QStringLiteral("Default"));
    }

    void withdrawalAndDepositColumns()
    {
        TStatement s;
        // The header has no Amount column, so the column an amount sits under decides its sign:
        // "45.00" under Withdrawals becomes -45.00 and "500.00" under Deposits stays positive. The
        // undated "MAIN STREET BRANCH" line has no amount and is appended to the memo of the row
        // above it.
        s.Line({{100, QStringLiteral("Checking Account Statement")}})
            .Gap(60)
            .Line({{100, QStringLiteral("Date")},
                   {400, QStringLiteral("Description")},
                   {1000, QStringLiteral("Withdrawals"), 200},
                   {1300, QStringLiteral("Deposits"), 150},
                   {1600, QStringLiteral("Balance"), 130}})
            .Line({{100, QStringLiteral("01/05")},
                   {400, QStringLiteral("CARD PURCHASE")},
                   {1110, QStringLiteral("45.00"), 80},
                   {1640, QStringLiteral("955.00"), 96}})
            .Line({{100, QStringLiteral("01/06")},
                   {400, QStringLiteral("PAYROLL")},
                   {1360, QStringLiteral("500.00"), 96},
                   {1624, QStringLiteral("1,455.00"), 112}})
            .Line({{100, QStringLiteral("01/07")},
                   {400, QStringLiteral("ATM WITHDRAWAL")},
                   {1110, QStringLiteral("60.00"), 80},
                   {1624, QStringLiteral("1,395.00"), 112}})
            .Line({{420, QStringLiteral("MAIN STREET BRANCH")}})
            .Gap(100)
            .Line({{2000, QStringLiteral("Page 1 of 1")}});
        QCOMPARE(Convert(s), (QStringList{QStringLiteral("2018-01-05 -45.00 CARD PURCHASE"),
                                          QStringLiteral("2018-01-06 500.00 PAYROLL"),
                                          QStringLiteral("2018-01-07 -60.00 ATM WITHDRAWAL MAIN STREET BRANCH")}));
    }

    // A credit card with a period over the year end and dates without year; the posting date beside the
    // transaction date is not used.
    void creditCardOverTheYearEnd()
    {
        TStatement s;
        // A card statement whose period runs from December 2017 to January 2018, with a Trans Date
        // and a Post Date column.
        s.Line({{100, QStringLiteral("FICTIONAL VISA PLATINUM")}})
            .Line({{100, QStringLiteral("Statement period from 12/16/2017 to 01/15/2018")}})
            .Gap(60)
            .Line({{100, QStringLiteral("Trans Date")},
                   {300, QStringLiteral("Post Date")},
                   {500, QStringLiteral("Description")},
                   {1500, QStringLiteral("Amount")}})
            .Line({{100, QStringLiteral("12/20")},
                   {300, QStringLiteral("12/21")},
                   {500, QStringLiteral("ONLINE BOOKSHOP")},
                   {1500, QStringLiteral("45.00")}})
            .Line({{100, QStringLiteral("01/03")},
                   {300, QStringLiteral("01/04")},
                   {500, QStringLiteral("PAYMENT THANK YOU")},
                   {1500, QStringLiteral("-100.00")}})
            .Line({{100, QStringLiteral("01/05")},
                   {300, QStringLiteral("01/07")},
                   {500, QStringLiteral("COFFEE HOUSE")},
                   {1500, QStringLiteral("4.50")}});
        // A parser of its own is passed in, so its Context() can be checked after the run.
        TPDFStatementParser parser(0);
        // Card amounts are negated: the purchase "45.00" becomes -45.00 and the payment "-100.00"
        // becomes 100.00. The 12/20 row falls in December 2017 and the January rows in 2018, which
        // follows the period rather than the current year of 2018 for every row.
        QCOMPARE(Convert(s, &parser), (QStringList{QStringLiteral("2017-12-20 -45.00 ONLINE BOOKSHOP"),
                                                   QStringLiteral("2018-01-03 100.00 PAYMENT THANK YOU"),
                                                   QStringLiteral("2018-01-05 -4.50 COFFEE HOUSE")}));
        QCOMPARE(parser.Context().StatementType, TStatementType::CreditCard);
        // The parser's context is expected to keep the period's start month, 12.
        QCOMPARE(parser.Context().Month, 12);
    }

    // Deposits, withdrawals and checks in sections of their own; a daily balance section gives nothing.
    void sections()
    {
        TStatement s;
        // Each section has its own header and its own total line. The expected results follow page
        // order: deposits, then withdrawals, then checks.
        s.Line({{100, QStringLiteral("Business Checking")}})
            .Line({{100, QStringLiteral("For the period 03/01/2018 to 03/31/2018")}})
            .Gap(60)
            .Line({{100, QStringLiteral("DEPOSITS AND ADDITIONS")}})
            .Line(
                {{100, QStringLiteral("Date")}, {400, QStringLiteral("Description")}, {1500, QStringLiteral("Amount")}})
            .Line(Cells(QStringLiteral("03/02"), QStringLiteral("CLIENT PAYMENT"), QStringLiteral("1,200.00")))
            .Line(Cells(QStringLiteral("03/15"), QStringLiteral("INTEREST"), QStringLiteral("0.42")))
            .Line({{100, QStringLiteral("Total Deposits and Additions")}, {1500, QStringLiteral("1,200.42")}})
            .Gap(60)
            .Line({{100, QStringLiteral("WITHDRAWALS")}})
            .Line(
                {{100, QStringLiteral("Date")}, {400, QStringLiteral("Description")}, {1500, QStringLiteral("Amount")}})
            .Line(Cells(QStringLiteral("03/05"), QStringLiteral("OFFICE RENT"), QStringLiteral("800.00")))
            .Line({{100, QStringLiteral("Total Withdrawals")}, {1500, QStringLiteral("800.00")}})
            .Gap(60)
            .Line({{100, QStringLiteral("CHECKS PAID")}})
            .Line({{100, QStringLiteral("Check")}, {400, QStringLiteral("Date")}, {1500, QStringLiteral("Amount")}})
            .Line({{100, QStringLiteral("1001")}, {400, QStringLiteral("03/09")}, {1500, QStringLiteral("75.00")}})
            .Line({{100, QStringLiteral("1002")}, {400, QStringLiteral("03/20")}, {1500, QStringLiteral("19.99")}})
            .Gap(60)
            .Line({{100, QStringLiteral("DAILY BALANCE SUMMARY")}})
            .Line({{100, QStringLiteral("Date")}, {1500, QStringLiteral("Balance")}})
            .Line({{100, QStringLiteral("03/02")}, {1500, QStringLiteral("5,200.00")}})
            .Line({{100, QStringLiteral("03/05")}, {1500, QStringLiteral("4,400.00")}});
        // The unsigned "800.00" under WITHDRAWALS and the check amounts become negative, while
        // deposits stay positive; the total lines and the daily balance rows give no transactions.
        QCOMPARE(Convert(s), (QStringList{QStringLiteral("2018-03-02 1200.00 CLIENT PAYMENT"),
                                          QStringLiteral("2018-03-15 0.42 INTEREST"),
                                          QStringLiteral("2018-03-05 -800.00 OFFICE RENT"),
                                          QStringLiteral("2018-03-09 -75.00 Check #1001 #1001"),
                                          QStringLiteral("2018-03-20 -19.99 Check #1002 #1002")}));
    }

    // A summary box with a balance column holds no transactions: it is no full transaction list that would make
    // the purchase section below it a duplicate.
    void skippedSummaryKeepsTheSections()
    {
        TStatement s;
        // The summary box above PURCHASES has a Balance column and a "Previous" row, and it is
        // expected to give nothing. The purchases below it follow the card rule: "42.10" becomes
        // -42.10.
        s.Line({{100, QStringLiteral("FICTIONAL MASTERCARD")}})
            .Gap(60)
            .Line({{100, QStringLiteral("ACCOUNT SUMMARY")}})
            .Line({{100, QStringLiteral("Date")},
                   {400, QStringLiteral("Description")},
                   {1500, QStringLiteral("Amount")},
                   {1800, QStringLiteral("Balance")}})
            .Line(Cells(QStringLiteral("05/01"), QStringLiteral("Previous"), QStringLiteral("10.00"),
                        QStringLiteral("500.00")))
            .Gap(60)
            .Line({{100, QStringLiteral("PURCHASES")}})
            .Line(
                {{100, QStringLiteral("Date")}, {400, QStringLiteral("Description")}, {1500, QStringLiteral("Amount")}})
            .Line(Cells(QStringLiteral("05/03"), QStringLiteral("HARDWARE STORE"), QStringLiteral("42.10")))
            .Line(Cells(QStringLiteral("05/07"), QStringLiteral("BAKERY"), QStringLiteral("6.50")));
        QCOMPARE(Convert(s), (QStringList{QStringLiteral("2018-05-03 -42.10 HARDWARE STORE"),
                                          QStringLiteral("2018-05-07 -6.50 BAKERY")}));
    }

    // A table over two pages with its header repeated; page numbers and totals are no transactions.
    void tableOverTwoPages()
    {
        TStatement s;
        s.Line({{100, QStringLiteral("Savings statement 2018")}}).Gap(60);
        // The same header is used on both pages, so the second copy has to be recognised as a
        // repeat and not read as a row.
        const auto header = std::vector<TCell>{
            {100, QStringLiteral("Date")}, {400, QStringLiteral("Description")}, {1500, QStringLiteral("Amount")}};
        // The Gap(300) lines push the page footers well below the rows, and Page() starts page 2
        // at the top again.
        s.Line(header)
            .Line(Cells(QStringLiteral("02/01"), QStringLiteral("TRANSFER IN"), QStringLiteral("250.00")))
            .Line(Cells(QStringLiteral("02/03"), QStringLiteral("BOOKSHOP"), QStringLiteral("-12.50")))
            .Gap(300)
            .Line({{2000, QStringLiteral("Page 1 of 2")}})
            .Page()
            .Line(header)
            .Line(Cells(QStringLiteral("02/11"), QStringLiteral("GARDEN CENTRE"), QStringLiteral("-30.00")))
            .Line(Cells(QStringLiteral("02/12"), QStringLiteral("TRANSFER IN"), QStringLiteral("250.00")))
            .Gap(300)
            .Line({{2000, QStringLiteral("Page 2 of 2")}});
        // Four rows from two pages; neither "Page 1 of 2" nor the second header appears in the
        // result.
        QCOMPARE(Convert(s), (QStringList{QStringLiteral("2018-02-01 250.00 TRANSFER IN"),
                                          QStringLiteral("2018-02-03 -12.50 BOOKSHOP"),
                                          QStringLiteral("2018-02-11 -30.00 GARDEN CENTRE"),
                                          QStringLiteral("2018-02-12 250.00 TRANSFER IN")}));
    }

    // A line without date or amount continues the description above it; a dated line without amount (the
    // ending balance) and a balance line do not, and neither becomes a transaction.
    void continuationRows()
    {
        TStatement s;
        // The line "MAIN STREET" sits at the memo position with no date and no amount, so it is
        // joined to HARDWARE STORE. "Balance forward" has only a balance, and "05/31 Ending
        // Balance" has a date but no amount; neither is expected to extend REFUND or become a
        // transaction.
        s.Line({{100, QStringLiteral("Everyday account")}})
            .Gap(60)
            .Line({{100, QStringLiteral("Date")},
                   {400, QStringLiteral("Description")},
                   {1500, QStringLiteral("Amount")},
                   {1800, QStringLiteral("Balance")}})
            .Line(Cells(QStringLiteral("05/02"), QStringLiteral("HARDWARE STORE"), QStringLiteral("-19.99"),
                        QStringLiteral("980.01")))
            .Gap(40)
            .Line({{400, QStringLiteral("MAIN STREET")}})
            .Line(Cells(QStringLiteral("05/03"), QStringLiteral("REFUND"), QStringLiteral("5.00"),
                        QStringLiteral("985.01")))
            .Gap(40)
            .Line({{400, QStringLiteral("Balance forward")}, {1800, QStringLiteral("985.01")}})
            .Line({{100, QStringLiteral("05/31")},
                   {400, QStringLiteral("Ending Balance")},
                   {1800, QStringLiteral("985.01")}});
        QCOMPARE(Convert(s), (QStringList{QStringLiteral("2018-05-02 -19.99 HARDWARE STORE MAIN STREET"),
                                          QStringLiteral("2018-05-03 5.00 REFUND")}));
    }

    // Amounts whose dots group thousands (6.340,30) leave dates written with dots readable.
    void dottedDatesBesideGroupedAmounts()
    {
        // Day-first order is set for this test only, since the dates below are written
        // day.month.year.
        TDateHelper::SetPreferredDateFormat(QStringLiteral("d/m/y"));
        TStatement s;
        // "6.340,30" above the table uses the dot to group thousands; the row dates "04.03.2018"
        // and "15.03.2018" still have to read as 4 March and 15 March.
        s.Line({{100, QStringLiteral("Kontostand")}, {1500, QStringLiteral("6.340,30")}})
            .Gap(60)
            .Line({{100, QStringLiteral("Datum")},
                   {400, QStringLiteral("Buchungstext")},
                   {1500, QStringLiteral("Betrag")}})
            .Line(Cells(QStringLiteral("04.03.2018"), QStringLiteral("GELDAUTOMAT"), QStringLiteral("-280,00")))
            .Line(Cells(QStringLiteral("15.03.2018"), QStringLiteral("GEHALT"), QStringLiteral("2.100,00")));
        // The comma is the decimal mark here: "-280,00" gives -280.00 and "2.100,00" gives
        // 2100.00.
        QCOMPARE(Convert(s), (QStringList{QStringLiteral("2018-03-04 -280.00 GELDAUTOMAT"),
                                          QStringLiteral("2018-03-15 2100.00 GEHALT")}));
    }

    // Day-month dates under a date title are dates, day first whatever order the user prefers: "03.03" is no
    // amount, and reading it does not switch dots off for the value dates beside it.
    void dayMonthDates_data()
    {
        // Each row gives a date order, the booking date, the value date, and the expected booking
        // date in ISO form. The value date never appears in the result: with "03.03" booked and
        // "02.03.18" as value, 2018-03-03 is expected.
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("booked");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("trailing dot") << "d/m/y"
                                      << "19.01."
                                      << "19.01."
                                      << "2018-01-19";
        QTest::newRow("no trailing dot") << "d/m/y"
                                         << "03.03"
                                         << "02.03.18"
                                         << "2018-03-03";
        QTest::newRow("two-digit year") << "d/m/y"
                                        << "19.01.18"
                                        << "18.01.18"
                                        << "2018-01-19";
        QTest::newRow("four-digit year") << "d/m/y"
                                         << "19.01.2018"
                                         << "19.01.2018"
                                         << "2018-01-19";
        // Month-first order is preferred here, yet "03.04." is still read day first, as 3 April.
        QTest::newRow("month first preferred") << "m/d/y"
                                               << "03.04."
                                               << "03.04."
                                               << "2018-04-03";
        // Single digits and a missing year still give 3 April; the year 2018 comes from the
        // current year set in init.
        QTest::newRow("single digits") << "d/m/y"
                                       << "3.4"
                                       << "3.4.18"
                                       << "2018-04-03";
    }
    void dayMonthDates()
    {
        QFETCH(QString, order);
        QFETCH(QString, booked);
        QFETCH(QString, value);
        // The order is set before the page is built and parsed, so every row of the table is read
        // with it.
        TDateHelper::SetPreferredDateFormat(order);
        TStatement s;
        s.Line({{100, QStringLiteral("Girokonto 1234567")}})
            .Gap(60)
            .Line({{100, QStringLiteral("Buchung")},
                   {300, QStringLiteral("Wert")},
                   {500, QStringLiteral("Verwendungszweck")},
                   {1500, QStringLiteral("Betrag")}})
            .Line({{100, booked}, {300, value}, {500, QStringLiteral("BAECKEREI")}, {1500, QStringLiteral("-12,50")}})
            .Line({{100, booked}, {300, value}, {500, QStringLiteral("GEHALT")}, {1500, QStringLiteral("1.234,56")}});
        QFETCH(QString, expected);
        QCOMPARE(Convert(s), (QStringList{expected + QStringLiteral(" -12.50 BAECKEREI"),
                                          expected + QStringLiteral(" 1234.56 GEHALT")}));
    }

    // A German Girokonto: booking and value date as day.month., money out under Soll and in under Haben.
    void girokonto()
    {
        // Day-first order is used, and the heading period 01.03.2018 to 31.03.2018 gives the year
        // to dates such as "02.03." that have none.
        TDateHelper::SetPreferredDateFormat(QStringLiteral("d/m/y"));
        TStatement s;
        // Money out is under Soll (x 1300) and money in under Haben (x 1600). The Alter and Neuer
        // Kontostand lines sit under Haben but are expected to give nothing.
        s.Line({{100, QStringLiteral("Kontoauszug 3/2018 vom 01.03.2018 bis 31.03.2018")}})
            .Gap(60)
            .Line({{100, QStringLiteral("Buchung")},
                   {250, QStringLiteral("Wert")},
                   {400, QStringLiteral("Verwendungszweck")},
                   {1300, QStringLiteral("Soll")},
                   {1600, QStringLiteral("Haben")}})
            .Line({{400, QStringLiteral("Alter Kontostand")}, {1600, QStringLiteral("1.000,00")}})
            .Line({{100, QStringLiteral("02.03.")},
                   {250, QStringLiteral("01.03.")},
                   {400, QStringLiteral("VISA KARTENZAHLUNG BAECKEREI")},
                   {1300, QStringLiteral("4,20")}})
            .Line({{100, QStringLiteral("05.03.")},
                   {250, QStringLiteral("05.03.")},
                   {400, QStringLiteral("LOHN GEHALT")},
                   {1600, QStringLiteral("1.500,00")}})
            .Line({{400, QStringLiteral("Neuer Kontostand")}, {1600, QStringLiteral("2.495,80")}});
        // The results are joined with " | ", so a failure shows the whole list as one string:
        // "4,20" under Soll becomes -4.20 and "1.500,00" under Haben becomes 1500.00.
        QCOMPARE(Convert(s).join(QStringLiteral(" | ")),
                 QStringLiteral("2018-03-02 -4.20 VISA KARTENZAHLUNG BAECKEREI | 2018-03-05 1500.00 LOHN GEHALT"));
    }

    // Signs printed apart from the amount, marks before or after it, and brackets: money in is positive on a
    // bank statement, and a card statement's purchases are negative and its credits positive.
    void signsAndMarks_data()
    {
        // Each row gives the statement kind, the printed amount and the expected signed amount. On
        // a bank statement a D, Dr, S, minus or brackets mark makes the amount negative. On a card
        // statement the signs flip: a plain purchase becomes -45.00, and "-45.00" or "(45.00)"
        // becomes 45.00.
        QTest::addColumn<bool>("card");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plus apart") << false << "+ 154,00"
                                    << "154.00";
        QTest::newRow("minus apart") << false << "- 580,06"
                                     << "-580.06";
        QTest::newRow("plus after") << false << "154,00 +"
                                    << "154.00";
        QTest::newRow("minus after") << false << "580,06-"
                                     << "-580.06";
        QTest::newRow("Cr") << false << "1,234.56 Cr"
                            << "1234.56";
        QTest::newRow("Dr") << false << "1,234.56 Dr"
                            << "-1234.56";
        QTest::newRow("CR") << false << "12.00 CR"
                            << "12.00";
        QTest::newRow("DR") << false << "12.00 DR"
                            << "-12.00";
        QTest::newRow("C after") << false << "12.00 C"
                                 << "12.00";
        QTest::newRow("D after") << false << "12.00 D"
                                 << "-12.00";
        QTest::newRow("C before") << false << "C 12.00"
                                  << "12.00";
        QTest::newRow("D before") << false << "D 12.00"
                                  << "-12.00";
        QTest::newRow("Haben") << false << "12,00 H"
                               << "12.00";
        QTest::newRow("Soll") << false << "12,00 S"
                              << "-12.00";
        QTest::newRow("brackets") << false << "(1,234.56)"
                                  << "-1234.56";
        QTest::newRow("plain") << false << "12.00"
                               << "12.00";
        QTest::newRow("card purchase") << true << "45.00"
                                       << "-45.00";
        QTest::newRow("card CR") << true << "45.00 CR"
                                 << "45.00";
        QTest::newRow("card Cr") << true << "45.00 Cr"
                                 << "45.00";
        QTest::newRow("card brackets") << true << "(45.00)"
                                       << "45.00";
        QTest::newRow("card minus") << true << "-45.00"
                                    << "45.00";
        QTest::newRow("card minus after") << true << "45.00-"
                                          << "45.00";
    }
    void signsAndMarks()
    {
        QFETCH(bool, card);
        QFETCH(QString, amount);
        TStatement s;
        // Only the heading decides the statement kind: "FICTIONAL VISA CARD STATEMENT" for the
        // card rows and "Current Account" for the others.
        s.Line({{100, card ? QStringLiteral("FICTIONAL VISA CARD STATEMENT") : QStringLiteral("Current Account")}})
            .Gap(60)
            .Line(
                {{100, QStringLiteral("Date")}, {400, QStringLiteral("Description")}, {1500, QStringLiteral("Amount")}})
            .Line(Cells(QStringLiteral("03/02/2018"), QStringLiteral("FIRST ROW"), amount))
            .Line(Cells(QStringLiteral("03/05/2018"), QStringLiteral("SECOND ROW"), amount));
        // Both rows carry the same amount, so one expected value fits both lines.
        QFETCH(QString, expected);
        QCOMPARE(Convert(s), (QStringList{QStringLiteral("2018-03-02 ") + expected + QStringLiteral(" FIRST ROW"),
                                          QStringLiteral("2018-03-05 ") + expected + QStringLiteral(" SECOND ROW")}));
    }

    // Money out and money in in two columns under the titles banks use.
    void outAndInColumns_data()
    {
        // Each row gives a pair of titles for money out and money in, in a different language.
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("in");
        QTest::newRow("German") << "Soll"
                                << "Haben";
        QTest::newRow("English") << "Debit"
                                 << "Credit";
        QTest::newRow("US") << "Withdrawals"
                            << "Deposits";
        QTest::newRow("UK paid") << "Paid out"
                                 << "Paid in";
        QTest::newRow("UK money") << "Money out"
                                  << "Money in";
        QTest::newRow("French") << "Débit"
                                << "Crédit";
        QTest::newRow("Spanish") << "Cargo"
                                 << "Abono";
        QTest::newRow("Italian") << "Addebiti"
                                 << "Accrediti";
    }
    void outAndInColumns()
    {
        QFETCH(QString, out);
        QFETCH(QString, in);
        TStatement s;
        s.Line({{100, QStringLiteral("Account statement")}})
            .Gap(60)
            .Line({{100, QStringLiteral("Date")}, {400, QStringLiteral("Description")}, {1200, out}, {1600, in}})
            .Line(
                {{100, QStringLiteral("03/02/2018")}, {400, QStringLiteral("GROCER")}, {1200, QStringLiteral("45.00")}})
            .Line({{100, QStringLiteral("03/05/2018")},
                   {400, QStringLiteral("SALARY")},
                   {1600, QStringLiteral("1,500.00")}});
        // "45.00" under the out column becomes -45.00, and "1,500.00" under the in column becomes
        // 1500.00.
        QCOMPARE(Convert(s), (QStringList{QStringLiteral("2018-03-02 -45.00 GROCER"),
                                          QStringLiteral("2018-03-05 1500.00 SALARY")}));
    }

    // A card word inside a description says how one payment was made, not what kind of statement this is.
    void cardWordInADescription()
    {
        TDateHelper::SetPreferredDateFormat(QStringLiteral("d/m/y"));
        TStatement s;
        // The heading "Girokonto" names no card. "VISA", "KARTENZAHLUNG" and "CARD" appear only in
        // descriptions.
        s.Line({{100, QStringLiteral("Girokonto")}})
            .Gap(60)
            .Line({{100, QStringLiteral("Datum")},
                   {400, QStringLiteral("Buchungstext")},
                   {1500, QStringLiteral("Betrag")}})
            .Line(Cells(QStringLiteral("02.03.2018"), QStringLiteral("VISA KARTENZAHLUNG BAECKEREI"),
                        QStringLiteral("-4,20")))
            .Line(Cells(QStringLiteral("05.03.2018"), QStringLiteral("CARD PURCHASE REFUND"), QStringLiteral("9,99")));
        TPDFStatementParser parser(0);
        // The signs stay as printed: -4.20 and 9.99. On a card statement both would be flipped.
        QCOMPARE(Convert(s, &parser), (QStringList{QStringLiteral("2018-03-02 -4.20 VISA KARTENZAHLUNG BAECKEREI"),
                                                   QStringLiteral("2018-03-05 9.99 CARD PURCHASE REFUND")}));
        QVERIFY(parser.Context().StatementType != TStatementType::CreditCard);
    }

    // A description starting with a letter beyond ASCII is the row's description, on the first row under the
    // header as on any other.
    void nonAsciiDescriptionOnTheFirstRow()
    {
        TStatement s;
        s.Line({{100, QStringLiteral("Account statement")}})
            .Gap(60)
            .Line(
                {{100, QStringLiteral("Date")}, {400, QStringLiteral("Description")}, {1500, QStringLiteral("Amount")}})
            .Line(Cells(QStringLiteral("03/01/2018"), QStringLiteral("Überweisung Miete"), QStringLiteral("-900.00")))
            .Line(Cells(QStringLiteral("03/02/2018"), QStringLiteral("BAKERY"), QStringLiteral("-4.20")));
        QEXPECT_FAIL("", "the first row's description is lost when its first letter is not ASCII", Continue);
        QCOMPARE(Convert(s).join(QStringLiteral(" | ")),
                 QStringLiteral("2018-03-01 -900.00 Überweisung Miete | 2018-03-02 -4.20 BAKERY"));
    }

    // Balance and carry-over lines, dated or not, are no transactions in any language of the language files.
    void carryOverLines_data()
    {
        // Each balance or carry-over text is tried twice, once without a date and once with one.
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("dated");
        const QStringList lines{QStringLiteral("Opening Balance"),
                                QStringLiteral("Closing Balance"),
                                QStringLiteral("Beginning Balance"),
                                QStringLiteral("Ending Balance"),
                                QStringLiteral("Balance brought forward"),
                                QStringLiteral("Balance carried forward"),
                                QStringLiteral("Previous Balance"),
                                QStringLiteral("New Balance"),
                                QStringLiteral("Alter Kontostand"),
                                QStringLiteral("Neuer Kontostand"),
                                QStringLiteral("Übertrag auf Blatt 2"),
                                QStringLiteral("Saldo anterior"),
                                QStringLiteral("Saldo final"),
                                QStringLiteral("Solde précédent"),
                                QStringLiteral("Nouveau solde créditeur"),
                                QStringLiteral("SOUS TOTAL"),
                                QStringLiteral("Saldo iniziale"),
                                QStringLiteral("Saldo finale"),
                                QStringLiteral("Saldo początkowe"),
                                QStringLiteral("Входящий остаток"),
                                QStringLiteral("Исходящий остаток"),
                                QStringLiteral("Вхідний залишок")};
        // 22 texts give 44 rows; the dated variant's name adds " dated" to the text.
        for (const QString& line : lines) {
            QTest::newRow(qPrintable(line)) << line << false;
            QTest::newRow(qPrintable(line + QStringLiteral(" dated"))) << line << true;
        }
    }
    void carryOverLines()
    {
        QFETCH(QString, line);
        QFETCH(bool, dated);
        // The carry-over line appears twice, after CAFE with 1,000.00 and at the end with 995.80,
        // both in the amount column like a real row; only CAFE and BAKERY are expected.
        TStatement s;
        s.Line({{100, QStringLiteral("Account statement")}})
            .Gap(60)
            .Line(
                {{100, QStringLiteral("Date")}, {400, QStringLiteral("Description")}, {1500, QStringLiteral("Amount")}})
            .Line(Cells(QStringLiteral("03/01/2018"), QStringLiteral("CAFE"), QStringLiteral("-3.00")))
            .Line(Cells(dated ? QStringLiteral("03/01/2018") : QString(), line, QStringLiteral("1,000.00")))
            .Line(Cells(QStringLiteral("03/02/2018"), QStringLiteral("BAKERY"), QStringLiteral("-4.20")))
            .Line(Cells(dated ? QStringLiteral("03/31/2018") : QString(), line, QStringLiteral("995.80")));
        QCOMPARE(Convert(s).join(QStringLiteral(" | ")),
                 QStringLiteral("2018-03-01 -3.00 CAFE | 2018-03-02 -4.20 BAKERY"));
    }

    // Where the statement year comes from: dated rows under a date title and a period count when their year lies
    // after 2000 and not after the clock's year, whatever the year box says (it is the fallback); only the start
    // of a period over the year end gives the month as well. The year stays with the read.
    void statementYear_data()
    {
        // Each row gives the year box, an optional period line, the first row's date, the ISO date
        // expected for the second row, and the month the parser's context is expected to hold.
        QTest::addColumn<int>("yearBox");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("firstDate");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("month");
        // The first row carries the year 2017, so the yearless second row "03/06" is expected to
        // take 2017 even though the year box says 2016.
        QTest::newRow("rows with year, year box earlier than them")
            << 2016 << QString() << QStringLiteral("03/05/2017") << QStringLiteral("2017-03-06") << 0;
        QTest::newRow("period not later than the year box")
            << 2018 << QStringLiteral("For the period 03/01/2017 to 03/31/2017") << QStringLiteral("03/05")
            << QStringLiteral("2017-03-06") << 0;
        QTest::newRow("period later than the year box")
            << 2016 << QStringLiteral("For the period 03/01/2017 to 03/31/2017") << QStringLiteral("03/05")
            << QStringLiteral("2017-03-06") << 0;
        // The period's year, 2019, is later than 2018, so the period is not used and the second
        // row falls back to 2018.
        QTest::newRow("period later than the clock")
            << 2018 << QStringLiteral("For the period 03/01/2019 to 03/31/2019") << QStringLiteral("03/05")
            << QStringLiteral("2018-03-06") << 0;
        // Rows dated 2009 still give their own year, nine years before the year box.
        QTest::newRow("rows older than five years")
            << 2018 << QString() << QStringLiteral("03/05/2009") << QStringLiteral("2009-03-06") << 0;
        QTest::newRow("period read with from and to")
            << 2018 << QStringLiteral("Statement period from 03/01/2017 to 03/31/2017") << QStringLiteral("03/05")
            << QStringLiteral("2017-03-06") << 0;
        // Over the year end the period is the table's; the year and month are the period's start.
        QTest::newRow("period over the year end")
            << 2018 << QStringLiteral("Statement period from 12/16/2016 to 01/15/2017") << QStringLiteral("01/05")
            << QStringLiteral("2016-03-06") << 12;
    }
    void statementYear()
    {
        QFETCH(int, yearBox);
        QFETCH(QString, period);
        QFETCH(QString, firstDate);
        // The current year and the default year are both set to the row's year box, and the
        // default month is cleared to 0, so a month other than 0 can only come from the page.
        TDateHelper::SetCurrentYear(yearBox);
        SetDefaultYear(yearBox);
        SetDefaultMonth(0);
        TStatement s;
        s.Line({{100, QStringLiteral("Savings account")}});
        // Rows with an empty period get no period line at all.
        if (!period.isEmpty())
            s.Line({{100, period}});
        s.Gap(60)
            .Line(
                {{100, QStringLiteral("Date")}, {400, QStringLiteral("Description")}, {1500, QStringLiteral("Amount")}})
            .Line(Cells(firstDate, QStringLiteral("FIRST"), QStringLiteral("-1.00")))
            .Line(Cells(QStringLiteral("03/06"), QStringLiteral("SECOND"), QStringLiteral("-2.00")));
        TPDFStatementParser parser(0);
        const QStringList found = Convert(s, &parser);
        // Only the second row is checked, because its "03/06" never has a year, so its year shows
        // what the walk settled on; left(10) is the ISO date part.
        QCOMPARE(found.size(), 2);
        QTEST(found.last().left(10), "expected");
        QTEST(parser.Context().Month, "month");
        // The year found on the page is not written back to the default year: it is expected to
        // still equal the year box.
        QCOMPARE(DefaultYear(), yearBox);
    }

    // A period or statement date printed anywhere above the table, in the forms banks print them (one cell or
    // several on one line), gives dates without a year the year that puts them inside it; the year box (2018
    // here) is only the fallback. December rows of a December-January period take the earlier year.
    void statementPeriodForms_data()
    {
        // Each row gives the period as one or more cells, the two yearless row dates, and the two
        // ISO dates expected for them.
        QTest::addColumn<QStringList>("period");
        QTest::addColumn<QString>("firstDate");
        QTest::addColumn<QString>("secondDate");
        QTest::addColumn<QStringList>("expected");
        const auto one = [](const char* text) { return QStringList{QString::fromUtf8(text)}; };
        QTest::newRow("month names, through")
            << one("January 1, 2017 through January 31, 2017") << QStringLiteral("01/05") << QStringLiteral("01/20")
            << QStringList{QStringLiteral("2017-01-05"), QStringLiteral("2017-01-20")};
        QTest::newRow("one month printed once")
            << one("September 1 - 30, 2016") << QStringLiteral("09/05") << QStringLiteral("09/29")
            << QStringList{QStringLiteral("2016-09-05"), QStringLiteral("2016-09-29")};
        QTest::newRow("over the year end")
            << one("Dec 22, 2016 - Jan 21, 2017") << QStringLiteral("12/28") << QStringLiteral("01/05")
            << QStringList{QStringLiteral("2016-12-28"), QStringLiteral("2017-01-05")};
        QTest::newRow("label and period in two cells")
            << QStringList{QStringLiteral("Statement Period :"), QStringLiteral("01 March 2017 to 31 March 2017")}
            << QStringLiteral("03/05") << QStringLiteral("03/20")
            << QStringList{QStringLiteral("2017-03-05"), QStringLiteral("2017-03-20")};
        QTest::newRow("two-digit years") << one("Statement Period 02/01/17-02/28/17") << QStringLiteral("02/05")
                                         << QStringLiteral("02/20")
                                         << QStringList{QStringLiteral("2017-02-05"), QStringLiteral("2017-02-20")};
        QTest::newRow("day first, French")
            << one("du 01/03/2016 au 31/03/2016") << QStringLiteral("05/03") << QStringLiteral("20/03")
            << QStringList{QStringLiteral("2016-03-05"), QStringLiteral("2016-03-20")};
        QTest::newRow("German, dots") << one("Kontoauszug vom 01.04.2016 bis 30.04.2016") << QStringLiteral("04/05")
                                      << QStringLiteral("04/20")
                                      << QStringList{QStringLiteral("2016-04-05"), QStringLiteral("2016-04-20")};
        // Against the statement date 01/15/2017, the December row is placed before it, in 2016,
        // and the January row in 2017.
        QTest::newRow("statement date") << QStringList{QStringLiteral("Statement Date"), QStringLiteral("01/15/2017")}
                                        << QStringLiteral("12/20") << QStringLiteral("01/05")
                                        << QStringList{QStringLiteral("2016-12-20"), QStringLiteral("2017-01-05")};
        QTest::newRow("statement date in words")
            << one("May 31, 2016") << QStringLiteral("05/05") << QStringLiteral("05/20")
            << QStringList{QStringLiteral("2016-05-05"), QStringLiteral("2016-05-20")};
        // "Savings" holds no date, so both rows fall back to the year box, 2018.
        QTest::newRow("no period: the year box")
            << one("Savings") << QStringLiteral("05/05") << QStringLiteral("05/20")
            << QStringList{QStringLiteral("2018-05-05"), QStringLiteral("2018-05-20")};
    }
    void statementPeriodForms()
    {
        QFETCH(QStringList, period);
        QFETCH(QString, firstDate);
        QFETCH(QString, secondDate);
        TStatement s;
        s.Line({{100, QStringLiteral("Checking account")}});
        std::vector<TCell> cells;
        for (const QString& text : period)
            cells.push_back({100 + int(cells.size()) * 700, text});
        s.Line(cells)
            .Gap(60)
            .Line(
                {{100, QStringLiteral("Date")}, {400, QStringLiteral("Description")}, {1500, QStringLiteral("Amount")}})
            .Line(Cells(firstDate, QStringLiteral("FIRST"), QStringLiteral("-1.00")))
            .Line(Cells(secondDate, QStringLiteral("SECOND"), QStringLiteral("-2.00")));
        const QStringList found = Convert(s);
        QStringList dates;
        for (const QString& line : found)
            dates << line.left(10);
        QTEST(dates, "expected");
        // Reading a period is expected to leave the default year at 2018.
        QCOMPARE(DefaultYear(), 2018);
    }

    // A check list printing its columns twice side by side makes two transactions of a row; a repeated
    // column set counts only from the fourth column on.
    void repeatedColumnGroups_data()
    {
        // Each row gives the header titles, the cells of the one data row below them, and the
        // transactions expected from it.
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("check, date, amount twice")
            << QStringList{QStringLiteral("Check"), QStringLiteral("Date"), QStringLiteral("Amount"),
                           QStringLiteral("Check"), QStringLiteral("Date"), QStringLiteral("Amount")}
            << QStringList{QStringLiteral("1001"), QStringLiteral("03/05"), QStringLiteral("10.00"),
                           QStringLiteral("1002"), QStringLiteral("03/07"), QStringLiteral("20.00")}
            << QStringList{QStringLiteral("2018-03-05 -10.00 Check #1001 #1001"),
                           QStringLiteral("2018-03-07 -20.00 Check #1002 #1002")};
        // The second "Date" is in the second column, before the fourth, so it does not start a
        // second group. Only check 1001 with 03/05 and 10.00 is expected; the 1002 cells make no
        // transaction.
        QTest::newRow("second date in the second column")
            << QStringList{QStringLiteral("Date"),   QStringLiteral("Date"),  QStringLiteral("Check"),
                           QStringLiteral("Amount"), QStringLiteral("Check"), QStringLiteral("Amount")}
            << QStringList{QStringLiteral("03/05"), QStringLiteral("03/07"), QStringLiteral("1001"),
                           QStringLiteral("10.00"), QStringLiteral("1002"),  QStringLiteral("20.00")}
            << QStringList{QStringLiteral("2018-03-05 -10.00 Check #1001 #1001")};
    }
    void repeatedColumnGroups()
    {
        QFETCH(QStringList, titles);
        QFETCH(QStringList, cells);
        std::vector<TCell> header;
        std::vector<TCell> row;
        // Header and row cells share the same x, 100 + 330 × k: 100, 430, 760, 1090, 1420 and 1750
        // for six columns, so each cell sits under its title.
        for (qsizetype k = 0; k < titles.size(); ++k) {
            header.push_back({int(100 + 330 * k), titles.at(k)});
            row.push_back({int(100 + 330 * k), cells.at(k)});
        }
        TStatement s;
        // The "CHECKS PAID" heading leads to a memo "Check #" plus the check number, and to
        // negative amounts.
        s.Line({{100, QStringLiteral("CHECKS PAID")}}).Line(header).Line(row);
        QTEST(Convert(s), "expected");
    }

    // A card statement with a type column: amounts are negated as the card's, then the type column decides;
    // the balance is negated with the amounts.
    void cardTypeColumnAndBalance()
    {
        TStatement s;
        // The "VISA" heading makes this a card statement, and the header has both a Type column
        // and a Balance column.
        s.Line({{100, QStringLiteral("FICTIONAL VISA")}})
            .Gap(60)
            .Line({{100, QStringLiteral("Date")},
                   {400, QStringLiteral("Description")},
                   {1100, QStringLiteral("Type")},
                   {1500, QStringLiteral("Amount")},
                   {1800, QStringLiteral("Balance")}})
            .Line({{100, QStringLiteral("01/05")},
                   {400, QStringLiteral("BOOKS")},
                   {1100, QStringLiteral("DEBIT")},
                   {1500, QStringLiteral("10.00")},
                   {1800, QStringLiteral("110.00")}})
            .Line({{100, QStringLiteral("01/06")},
                   {400, QStringLiteral("PAYMENT")},
                   {1100, QStringLiteral("CREDIT")},
                   {1500, QStringLiteral("50.00")},
                   {1800, QStringLiteral("60.00")}});
        // The parser is run directly instead of through Convert, so the transactions themselves
        // stay at hand for the balance checks.
        TPages pages = s.Take();
        TPDFStatementParser parser(0);
        TTransactionRefs found;
        parser.Run(pages, found);
        // The count is compared as size_t(2) so both sides of QCOMPARE have the same type as
        // found.size().
        QCOMPARE(found.size(), size_t(2));
        // The DEBIT row is negated to -10.00. The CREDIT row is negated and then turned back by
        // its type, ending at 50.00. The type text is added to each memo.
        QCOMPARE(Describe(*found[0]), QStringLiteral("2018-01-05 -10.00 BOOKS DEBIT"));
        QCOMPARE(Describe(*found[1]), QStringLiteral("2018-01-06 50.00 PAYMENT CREDIT"));
        // Balances are negated along with the amounts: 110.00 becomes -110.0 and 60.00 becomes
        // -60.0.
        QCOMPARE(found[0]->GetBalance(), -110.0);
        QCOMPARE(found[1]->GetBalance(), -60.0);
    }

    // Repeated lines are dropped as duplicates only in tables without title (or titled as holding no
    // transactions): two equal deposits in a deposits section are two deposits.
    void equalRowsInATitledTable()
    {
        TStatement s;
        // The "DEPOSITS" heading titles the table, so the two equal MOBILE DEPOSIT rows are both
        // kept.
        s.Line({{100, QStringLiteral("DEPOSITS")}})
            .Line(
                {{100, QStringLiteral("Date")}, {400, QStringLiteral("Description")}, {1500, QStringLiteral("Amount")}})
            .Line(Cells(QStringLiteral("02/03"), QStringLiteral("MOBILE DEPOSIT"), QStringLiteral("20.00")))
            .Line(Cells(QStringLiteral("02/03"), QStringLiteral("MOBILE DEPOSIT"), QStringLiteral("20.00")));
        QCOMPARE(Convert(s), (QStringList{QStringLiteral("2018-02-03 20.00 MOBILE DEPOSIT"),
                                          QStringLiteral("2018-02-03 20.00 MOBILE DEPOSIT")}));
    }

    // The walk starts rows at every element but the last of a page: a last element holding a whole row is
    // not read, the same element followed by anything is.
    void lastElementStartsNoRow_data()
    {
        // Each row says whether a footer follows the single data element and how many transactions
        // are expected: 0 without it, 1 with it.
        QTest::addColumn<bool>("followed");
        QTest::addColumn<int>("count");
        QTest::newRow("last on the page") << false << 0;
        QTest::newRow("followed by a footer") << true << 1;
    }
    void lastElementStartsNoRow()
    {
        QFETCH(bool, followed);
        TStatement s;
        // The whole row "04/03/2018 BAKERY -2.10" is one cell, the last element on the page unless
        // a footer is added after it.
        s.Line({{100, QStringLiteral("History")}}).Line({{100, QStringLiteral("04/03/2018 BAKERY -2.10"), 900}});
        if (followed)
            s.Gap(200).Line({{2000, QStringLiteral("Page 1")}});
        QTEST(int(Convert(s).size()), "count");
    }

    // Rows without any column header: each makes a table of its own with a header made from it.
    void rowsWithoutHeader()
    {
        TStatement s;
        // No header line comes before the rows, so the walk has to build each table's header from
        // the row itself.
        s.Line({{100, QStringLiteral("Account history")}})
            .Gap(60)
            .Line(Cells(QStringLiteral("04/02/2018"), QStringLiteral("CORNER SHOP"), QStringLiteral("-3.20")))
            .Line(Cells(QStringLiteral("04/03/2018"), QStringLiteral("REFUND"), QStringLiteral("9.99")))
            .Line(Cells(QStringLiteral("04/03/2018"), QStringLiteral("REFUND"), QStringLiteral("9.99")));
        // Two equal lines one under the other are two transactions.
        QCOMPARE(Convert(s),
                 (QStringList{QStringLiteral("2018-04-02 -3.20 CORNER SHOP"), QStringLiteral("2018-04-03 9.99 REFUND"),
                              QStringLiteral("2018-04-03 9.99 REFUND")}));
    }

    // A summary box that repeats rows of the table above it adds nothing; equal rows of the table itself count.
    void rowsRepeatedElsewhere()
    {
        TStatement s;
        // Two equal COFFEE HOUSE rows sit next to each other in the table; a third copy stands 200
        // units lower, on its own.
        s.Line({{100, QStringLiteral("Account history")}})
            .Gap(60)
            .Line(Cells(QStringLiteral("04/02/2018"), QStringLiteral("COFFEE HOUSE"), QStringLiteral("-3.20")))
            .Line(Cells(QStringLiteral("04/02/2018"), QStringLiteral("COFFEE HOUSE"), QStringLiteral("-3.20")))
            .Line(Cells(QStringLiteral("04/05/2018"), QStringLiteral("BOOKSHOP"), QStringLiteral("-12.00")))
            .Gap(200)
            .Line(Cells(QStringLiteral("04/02/2018"), QStringLiteral("COFFEE HOUSE"), QStringLiteral("-3.20")));
        // Both adjacent copies are kept and the distant one is dropped, which gives three
        // transactions in page order.
        QCOMPARE(Convert(s), (QStringList{QStringLiteral("2018-04-02 -3.20 COFFEE HOUSE"),
                                          QStringLiteral("2018-04-02 -3.20 COFFEE HOUSE"),
                                          QStringLiteral("2018-04-05 -12.00 BOOKSHOP")}));
    }

    // A page as long as a whole statement: each row is read once, in one pass.
    void tenThousandRowsOnOnePage_data()
    {
        // The same 10,000 rows are read once with a header line above them and once without one.
        QTest::addColumn<bool>("header");
        QTest::newRow("under a header") << true;
        QTest::newRow("without header") << false;
    }
    void tenThousandRowsOnOnePage()
    {
        QFETCH(bool, header);
        TStatement s;
        s.Line({{100, QStringLiteral("Long statement")}});
        if (header)
            s.Line({{100, QStringLiteral("Date")},
                    {400, QStringLiteral("Description")},
                    {1500, QStringLiteral("Amount")}});
        // Months run row % 12 + 1 and days row % 28 + 1, so every date exists. The last row, 9999,
        // gives month 4 and day 4, since 9999 = 12 × 833 + 3 = 28 × 357 + 3, and its amount is
        // 10000.25.
        for (int row = 0; row < 10000; ++row)
            s.Line(Cells(QStringLiteral("%1/%2/2018").arg(row % 12 + 1).arg(row % 28 + 1),
                         QStringLiteral("PAYEE %1").arg(row), QStringLiteral("%1.25").arg(row + 1)));
        const QStringList found = Convert(s);
        QCOMPARE(found.size(), 10000);
        // The last row checks both that no row was lost and that the order was kept.
        QCOMPARE(found.last(), QStringLiteral("2018-04-04 10000.25 PAYEE 9999"));
    }

    // Pages of random elements: the walk ends on each and nothing is freed while it is still used.
    void randomPagesEnd()
    {
        // A fixed seed, 11, makes every run build the same pages.
        std::mt19937 random(11);
        const QStringList words{QStringLiteral("Date"),        QStringLiteral("Description"),
                                QStringLiteral("Amount"),      QStringLiteral("Balance"),
                                QStringLiteral("01/05"),       QStringLiteral("12.50"),
                                QStringLiteral("-"),           QStringLiteral("CR"),
                                QStringLiteral("0"),           QStringLiteral("JAN"),
                                QStringLiteral("15"),          QStringLiteral("2018"),
                                QStringLiteral("CHECKS PAID"), QStringLiteral("DEPOSITS"),
                                QStringLiteral("TOTAL"),       QStringLiteral("WITHDRAWALS"),
                                QStringLiteral("1001"),        QStringLiteral(".56"),
                                QStringLiteral("Transaction"), QStringLiteral("details"),
                                QStringLiteral("through"),     QStringLiteral("01/05 COFFEE 4.50"),
                                QStringLiteral("..."),         QStringLiteral("from 01/01/2018 to 01/31/2018"),
                                QStringLiteral("POST"),        QStringLiteral("Check"),
                                QStringLiteral("#"),           QStringLiteral("Daily")};
        // 30 rounds of three pages with 40 lines each. Every line has 1 to 6 cells, starting 0 to
        // 199 units from the left and stepping 20 to 519 units apart, chosen from the word list.
        for (int round = 0; round < 30; ++round) {
            TStatement s;
            for (int p = 0; p < 3; ++p) {
                if (p > 0)
                    s.Page();
                for (int line = 0; line < 40; ++line) {
                    std::vector<TCell> cells;
                    const int count = int(random() % 6) + 1;
                    int left = int(random() % 200);
                    for (int c = 0; c < count; ++c) {
                        cells.push_back({left, words.at(random() % words.size())});
                        left += int(random() % 500) + 20;
                    }
                    s.Line(cells);
                    // About one line in four is followed by a move of up to 39 units upward, so
                    // lines overlap.
                    if (random() % 4 == 0)
                        s.Gap(-int(random() % 40));
                }
            }
            (void)Convert(s);
            // The accounts are cleared after every round, since cleanup runs only once, after the
            // whole test.
            ParsedAccounts().Clear();
        }
    }
};

QTEST_GUILESS_MAIN(TestStatementWalk)
#include "TestStatementWalk.moc"
