// Quorble - tests of the OFX-family reader: dates, statements, cards, investments and damaged files.
#include "readers/OFXParser.h"

#include "ReaderTestSupport.h"
#include "TestSupport.h"
#include "model/Security.h"
#include "readers/ConvertError.h"
#include "recognition/DateHelper.h"

#include <QElapsedTimer>
#include <QTest>

using namespace ReaderTestSupport;
using namespace Qt::Literals::StringLiterals;

namespace {

// Built in UTC so that comparing with DateValue::ToQDateTime involves no local offset; the
// strToDate rows show the OFX zone suffix is not applied (12:30 with [-5:EST] stays 12:30).
QDateTime At(int y, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s, ms), Qt::UTC); // date numbers carry no zone
}

// Splitting on '\n' lets bodies test tags, values and CDATA markers broken across lines.
QStringList Body(const QString& text)
{
    return text.split(QLatin1Char('\n'));
}

} // namespace

class TestOFXParser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The parsed account list and security list are shared state that tests check by count, so
    // they are reset after every test function.
    void cleanup() { TestSupport::ResetCoreState(); }

    void strToDate_data()
    {
        QTest::addColumn<QString>("text");
        // An invalid QDateTime in a row means the parser must return 0.0 instead of a date.
        QTest::addColumn<QDateTime>("expected"); // invalid: 0
        QTest::newRow("date only") << "20180105" << At(2018, 1, 5);
        QTest::newRow("time and zone") << "20180105123000.000[-5:EST]" << At(2018, 1, 5, 12, 30);
        QTest::newRow("milliseconds") << "20180105123045.250" << At(2018, 1, 5, 12, 30, 45, 250);
        QTest::newRow("zone without fraction") << "20240229235959[+1:CET]" << At(2024, 2, 29, 23, 59, 59);
        QTest::newRow("hour only") << "2018010509" << At(2018, 1, 5, 9);
        // An unreadable fraction is dropped and the rest of the time kept, whereas "5e3" below
        // invalidates the whole value.
        QTest::newRow("fraction unreadable") << "20180105123000.x" << At(2018, 1, 5, 12, 30);
        QTest::newRow("month 13") << "20181305" << QDateTime();
        QTest::newRow("no 29 February") << "20190229" << QDateTime();
        QTest::newRow("minute 60") << "201801051260" << QDateTime();
        QTest::newRow("year only") << "2018" << QDateTime();
        QTest::newRow("dashes") << "2018-01-05" << QDateTime();
        QTest::newRow("fraction of a whole second") << "20180105123000.5e3" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
        QTest::newRow("zone only") << "[-5:EST]" << QDateTime();
    }
    void strToDate()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const TDateTime value = TOFXParser::OFXStrToDate(text);
        if (!expected.isValid())
            QCOMPARE(value, 0.0);
        else
            QCOMPARE(DateValue::ToQDateTime(value), expected);
    }

    void sgmlAndXmlGiveTheSameTransactions()
    {
        const TRead sgml = ReadFixture(QStringLiteral("BankSgml.ofx"));
        QStringList fromSgml;
        for (const TParsedTransaction* t : sgml.transactions)
            fromSgml << Describe(*t);
        // The reset between reads keeps the first file's accounts out of the second read, so both
        // produce the same account fields in Describe.
        TestSupport::ResetCoreState();
        const TRead xml = ReadFixture(QStringLiteral("BankXml.ofx"));
        QStringList fromXml;
        for (const TParsedTransaction* t : xml.transactions)
            fromXml << Describe(*t);
        QCOMPARE(sgml.result, 6);
        QCOMPARE(xml.result, 6);
        // Describe covers every field a reader fills, so equal lists mean the SGML and XML forms
        // read to identical transactions in the same order.
        QCOMPARE(fromXml, fromSgml);
    }

    // The fixture converted by the whole pipeline with default options, byte for byte.
    void output_data()
    {
        // target selects the output flavour named in each row; two rows share one expected file
        // because SGML and XML input must convert identically.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("expected");
        QTest::newRow("SGML, Quicken 2018+") << "BankSgml.ofx" << 0 << "BankSgml-0.qif";
        QTest::newRow("XML gives the same") << "BankXml.ofx" << 0 << "BankSgml-0.qif";
        QTest::newRow("SGML, Reckon") << "BankSgml.ofx" << 8 << "BankSgml-8.qif";
        QTest::newRow("two cards, Quicken 2017") << "CardTwoCards.qfx" << 1 << "CardTwoCards-1.qif";
        QTest::newRow("two cards, MS Money") << "CardTwoCards.qfx" << 5 << "CardTwoCards-5.qif";
        QTest::newRow("investment, Quicken 2015-16") << "Investment.ofx" << 2 << "Investment-2.qif";
        QTest::newRow("investment, MS Money") << "Investment.ofx" << 5 << "Investment-5.qif";
        QTest::newRow("two statements, Quicken 2018+") << "TwoStatements.ofx" << 0 << "TwoStatements-0.qif";
        QTest::newRow("two statements, NetSuite") << "TwoStatements.ofx" << 6 << "TwoStatements-6.qif";
        QTest::newRow("newest first, YNAB") << "NewestFirst.qbo" << 9 << "NewestFirst-9.qif";
        QTest::newRow("CDATA names and memos") << "CdataName.ofx" << 0 << "CdataName-0.qif";
        QTest::newRow("option named once, Quicken 2018+") << "OptionSecurity.ofx" << 0 << "OptionSecurity-0.qif";
    }
    void output()
    {
        QFETCH(QString, fixture);
        QFETCH(int, target);
        QFETCH(QString, expected);
        // markAllCleared takes its default of true here.
        const QByteArray actual = ConvertFiles({TestSupport::DataPath(QStringLiteral("readers/") + fixture)}, target);
        QVERIFY2(MatchesExpected(actual, expected), qPrintable(QStringLiteral("see actual/") + expected));
    }

    // Masked (ofx-js example2), impossible (ofxparse decimal_error) and missing (ofxparse date_missing)
    // posting dates: the next date field that reads, else today's date, marked.
    void unreadableDates()
    {
        // Today is pinned so the fallback date is predictable, and unpinned right after the read,
        // before any QCOMPARE can return early and leave it set for later tests.
        TDateHelper::SetTodayForTests(QDate(2030, 6, 15));
        const TRead read = ReadFixture(QStringLiteral("UnreadableDates.ofx"));
        TDateHelper::SetTodayForTests(QDate());
        QCOMPARE(read.result, 5);
        QStringList seen;
        for (const TParsedTransaction* t : read.transactions)
            seen << DateValue::ToQDate(t->GetDate()).toString(Qt::ISODate) + (t->GetDateUnread() ? u"*"_s : QString());
        // Rows 0, 2 and 3 fell back to the pinned day and are marked; rows 1 and 4 read a date of
        // their own.
        QCOMPARE(seen,
                 QStringList({u"2030-06-15*"_s, u"2024-01-05"_s, u"2030-06-15*"_s, u"2030-06-15*"_s, u"2024-01-20"_s}));
        // A stand-in date first does not turn the list around: the ledger balance stays at the end.
        QCOMPARE(qRound(read.transactions[4]->GetBalance() * 100), 93000);
        // In cents: 930.00 on the last line and 980.00 on the first, so balances are still worked
        // back from the end.
        QCOMPARE(qRound(read.transactions[0]->GetBalance() * 100), 98000);
    }

    // CDATA sections are text of their value (ofxparse's suncorp.ofx), "<" and ">" included.
    void cdata_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("payee");
        QTest::addColumn<QString>("memo");
        // Trailing blanks inside the section are trimmed from the name.
        QTest::newRow("name") << "<NAME><![CDATA[EFTPOS CORNER STORE  ]]></NAME><MEMO>M"
                              << "EFTPOS CORNER STORE"
                              << "M";
        QTest::newRow("SGML, no closing tag") << "<NAME><![CDATA[A & B]]>\n<MEMO>M"
                                              << "A & B"
                                              << "M";
        QTest::newRow("brackets inside") << "<NAME><![CDATA[<A> > B]]><MEMO><![CDATA[x<y]]>"
                                         << "<A> > B"
                                         << "x<y";
        QTest::newRow("text around") << "<NAME>Pre <![CDATA[mid]]> post<MEMO>M"
                                     << "Pre mid post"
                                     << "M";
        QTest::newRow("two sections") << "<NAME><![CDATA[A]]><![CDATA[B]]><MEMO>M"
                                      << "AB"
                                      << "M";
        // Even the "<![CDATA[" marker and the "]]>" end are split by line breaks; the breaks are
        // dropped, so AB and CD join to ABCD.
        QTest::newRow("split over lines") << "<NAME><![CD\nATA[AB\nCD]\n]>\n<MEMO>M"
                                          << "ABCD"
                                          << "M";
        QTest::newRow("lower case") << "<NAME><![cdata[x]]><MEMO>M"
                                    << "x"
                                    << "M";
        QTest::newRow("empty") << "<NAME><![CDATA[]]><MEMO>M"
                               << ""
                               << "M";
    }
    void cdata()
    {
        QFETCH(QString, body);
        QFETCH(QString, payee);
        QFETCH(QString, memo);
        // The wrapper supplies a date and amount so each row yields exactly one transaction; the
        // row's body provides NAME and MEMO.
        const TRead read =
            ReadLines(Body(u"<OFX><STMTRS><STMTTRN><DTPOSTED>20240105<TRNAMT>-5"_s + body + u"</STMTTRN></STMTRS>"_s),
                      QStringLiteral("x.ofx"));
        QCOMPARE(read.result, 1);
        QCOMPARE(read.transactions[0]->GetRawName(), payee);
        QCOMPARE(read.transactions[0]->GetRawMemo(), memo);
    }

    // A section that never closes takes the rest of the file, and the file ends inside it.
    void cdataNeverClosed()
    {
        // The second transaction's open section swallows its closing tag, so only the first is
        // counted, and the end phase 2 is still reported.
        const TRead read =
            ReadLines(Body(u"<OFX><STMTRS><STMTTRN><TRNAMT>1</STMTTRN><STMTTRN><TRNAMT>2<NAME><![CDATA[x</STMTTRN>"_s),
                      QStringLiteral("x.ofx"));
        QCOMPARE(read.result, 1);
        QCOMPARE(read.loadModes.last(), 2);
    }

    // fidelity-ira: an option's security is named again after its entry, without a name; the name stays.
    void optionSecurityKeepsItsName()
    {
        const TRead read = ReadFixture(QStringLiteral("OptionSecurity.ofx"));
        QCOMPARE(read.result, 1);
        QCOMPARE(read.transactions[0]->GetSecurityName(), QStringLiteral("CALL FICTIONAL WIDGETS JUN 40"));
        QCOMPARE(read.transactions[0]->GetTicker(), QStringLiteral("FWID240621C40"));
    }

    void bankStatement()
    {
        const TRead read = ReadFixture(QStringLiteral("BankSgml.ofx"));
        QCOMPARE(read.result, 6);
        // After collapsing repeats, the phases reported are start, progress and end.
        QCOMPARE(read.loadModes, QList<int>({0, 1, 2}));
        QCOMPARE(ParsedAccounts().Count(), 1);
        const TParsedAccount* account = ParsedAccounts().Item(0);
        QCOMPARE(account->FAccountID, QStringLiteral("000123456789"));
        QCOMPARE(account->FBankID, QStringLiteral("211370545"));
        QCOMPARE(account->FAccountType, AccountTypeBank);
        QCOMPARE(account->FAccountRawType, QStringLiteral("CHECKING"));
        QCOMPARE(account->FCurrency, QStringLiteral("USD"));
        QCOMPARE(account->FFileName, QStringLiteral("BankSgml.ofx"));
        // An INTU.BID appears in the sign-on block, outside the statement, and must not reach the
        // account.
        QCOMPARE(account->FIntuBID, QString()); // the one in the sign-on block is outside the statement

        const TTransactionRefs& t = read.transactions;
        QCOMPARE(DateValue::ToQDateTime(t[0]->GetDate()), At(2024, 1, 2, 12));
        QCOMPARE(DateValue::ToQDateTime(t[2]->GetInitiatedDate()), At(2024, 1, 4));
        QCOMPARE(t[1]->GetCheckNum(), QStringLiteral("1042"));
        QCOMPARE(t[1]->GetReference(), QStringLiteral("2024010301"));
        QCOMPARE(t[3]->GetRawName(), QStringLiteral("SMITH & SONS HARDWARE"));
        // A name wrapped onto the next line is joined without a blank.
        QCOMPARE(t[4]->GetRawName(), QStringLiteral("RIVERSIDE PHARMACY #221"));
        QCOMPARE(t[5]->GetReference2(), QStringLiteral("INT-0124"));
        QCOMPARE(t[5]->GetTransType(), QStringLiteral("INT"));
        // Bank-generated payees give way to the memo.
        QCOMPARE(t[0]->GetPayee(), QStringLiteral("GREEN GROCER 0412"));
        QCOMPARE(t[4]->GetMemo(), QStringLiteral("RIVERSIDE PHARMACY #221 POS PURCHASE"));
        // Oldest first: the ledger balance belongs to the last line.
        const QList<double> balances = {944.94, 824.94, 2324.94, 2261.19, 2242.79, 2243.66};
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(t[i]->GetRow(), i + 1);
            QCOMPARE(qRound(t[i]->GetBalance() * 100), qRound(balances[i] * 100));
        }
    }

    void newestFirstBalancesFromTheTop()
    {
        const TRead read = ReadFixture(QStringLiteral("NewestFirst.qbo"));
        QCOMPARE(read.result, 4);
        // Newest first, so the ledger balance 3104.65 sits on the first line and the others are
        // worked downward from it.
        const QList<double> balances = {3104.65, 3119.65, 3330.00, 2130.00};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(qRound(read.transactions[i]->GetBalance() * 100), qRound(balances[i] * 100));
        QCOMPARE(read.transactions[1]->GetPayee(), QStringLiteral("POWER CO"));
        QCOMPARE(read.transactions[1]->GetMemo(), QStringLiteral("POWER CO BILL PAYMENT POWER CO"));
        QCOMPARE(read.transactions[2]->GetMemo(), QStringLiteral("PAYROLL ACH ELECTRONIC CREDIT"));
    }

    void cardWithTwoCardNumbers()
    {
        const TRead read = ReadFixture(QStringLiteral("CardTwoCards.qfx"));
        QCOMPARE(read.result, 4);
        // One account number with two card numbers gives two accounts, one per card, each with two
        // of the four transactions.
        const QList<TParsedAccount*> accounts = AccountsOf(read.transactions);
        QCOMPARE(accounts.size(), 2);
        QCOMPARE(ParsedAccounts().Count(), 2);
        for (const TParsedAccount* account : accounts) {
            QCOMPARE(account->FAccountID, QStringLiteral("5500004444"));
            QCOMPARE(account->FAccountType, AccountTypeCreditCard);
            QCOMPARE(account->FCurrency, QStringLiteral("USD"));
            QCOMPARE(account->TransactionCount(), 2);
        }
        QCOMPARE(accounts[0]->FSubAccountID, QStringLiteral("1001"));
        QCOMPARE(accounts[1]->FSubAccountID, QStringLiteral("2002"));
        // The card number is appended to the account number with a '-' for the combined ID.
        QCOMPARE(accounts[1]->GetAccountID(), QStringLiteral("5500004444-2002"));
        QCOMPARE(read.transactions[2]->GetPayee(), QStringLiteral("PAGE TURNER BOOKS"));
    }

    void twoStatements()
    {
        const TRead read = ReadFixture(QStringLiteral("TwoStatements.ofx"));
        QCOMPARE(read.result, 5);
        const QList<TParsedAccount*> accounts = AccountsOf(read.transactions);
        QCOMPARE(accounts.size(), 2);
        QCOMPARE(accounts[0]->FAccountID, QStringLiteral("1111222233"));
        QCOMPARE(accounts[0]->TransactionCount(), 2);
        QCOMPARE(accounts[1]->FAccountID, QStringLiteral("9999888877"));
        QCOMPARE(accounts[1]->FAccountType, AccountTypeSaving);
        QCOMPARE(accounts[1]->TransactionCount(), 3);
        // Transaction(2) is the savings account's third and last line; 517615 cents is 5176.15.
        QCOMPARE(qRound(accounts[1]->Transaction(2)->GetBalance() * 100), 517615);
    }

    void investmentWithSecurityList()
    {
        const TRead read = ReadFixture(QStringLiteral("Investment.ofx"));
        QCOMPARE(read.result, 4);
        const TParsedAccount* account = read.transactions[0]->GetAccount();
        QCOMPARE(account->FAccountType, AccountTypeInvestment);
        QCOMPARE(account->FAccountID, QStringLiteral("Z-40012"));
        // Two securities come from the file's security list.
        QCOMPARE(SecurityList().Count(), 2);

        const TParsedTransaction& buy = *read.transactions[0];
        QCOMPARE(buy.GetInvestmentAction(), QStringLiteral("BUYSTOCK"));
        // QCOMPARE on doubles compares fuzzily, so decimal values like -1000.50 and 99.055 match
        // without exact binary equality.
        QCOMPARE(buy.GetAmount(), -1000.50);
        QCOMPARE(buy.GetQuantity(), 10.0);
        QCOMPARE(buy.GetRawPrice(), 99.055);
        QCOMPARE(buy.GetCommission(), 9.95);
        QCOMPARE(buy.GetSecurityID(), QStringLiteral("000123AB9"));
        QCOMPARE(buy.GetSecurityType(), QStringLiteral("CUSIP"));
        // The security list comes after the statement; names and tickers are filled in at the end.
        QCOMPARE(buy.GetSecurityName(), QStringLiteral("ACME Corp"));
        QCOMPARE(buy.GetTicker(), QStringLiteral("ACME"));
        // No posting date: the settlement date is the date.
        QCOMPARE(DateValue::ToQDateTime(buy.GetDate()), At(2024, 3, 7));
        QCOMPARE(DateValue::ToQDateTime(buy.GetTradeDate()), At(2024, 3, 5));

        const TParsedTransaction& sell = *read.transactions[1];
        QCOMPARE(sell.GetInvestmentAction(), QStringLiteral("SELLMF"));
        QCOMPARE(sell.GetQuantity(), -25.5);
        QCOMPARE(sell.GetFees(), 1.0);
        QCOMPARE(sell.GetTicker(), QStringLiteral("EVGIX"));
        QCOMPARE(read.transactions[2]->GetInvestmentAction(), QStringLiteral("INCOME"));
        QCOMPARE(read.transactions[2]->GetAmount(), 4.20);
        // The last line is a plain bank transaction inside the investment statement, so it has no
        // action and a payee of its own.
        QCOMPARE(read.transactions[3]->GetInvestmentAction(), QString());
        QCOMPARE(read.transactions[3]->GetPayee(), QStringLiteral("DEPOSIT"));
    }

    // Damaged and unusual bodies give what can be read, and leave no empty account behind.
    void tolerance_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("accounts");
        // amounts are space-joined with QString::number's default format, so "12.5" and "7.5"
        // appear without trailing zeros.
        QTest::addColumn<QString>("amounts");
        // Without an <OFX> or <OFC> start tag nothing is read at all.
        QTest::newRow("no start tag") << "<STMTRS><STMTTRN><TRNAMT>5</STMTTRN>" << 0 << 0 << "";
        QTest::newRow("OFC start tag") << "x\n<OFC><STMTRS><STMTTRN><TRNAMT>5</STMTTRN>" << 1 << 1 << "5";
        QTest::newRow("text before the start tag") << "junk<OFX><STMTRS><STMTTRN><TRNAMT>5</STMTTRN>" << 1 << 1 << "5";
        QTest::newRow("lower-case tags") << "<OFX>\n<stmtrs><stmttrn><trnamt>5</stmttrn>" << 1 << 1 << "5";
        QTest::newRow("cut inside a transaction")
            << "<OFX><STMTRS><STMTTRN><TRNAMT>5</STMTTRN><STMTTRN><TRNAMT>-2" << 1 << 1 << "5";
        QTest::newRow("cut inside a tag") << "<OFX><STMTRS><STMTTRN><TRNAMT>5</STMTTRN><STMT" << 1 << 1 << "5";
        QTest::newRow("cut inside the start tag") << "<OF" << 0 << 0 << "";
        QTest::newRow("closing tags only") << "<OFX></STMTRS></STMTTRN></BUYSTOCK></CCACCTTO>" << 0 << 0 << "";
        // Account, amount and balance fields outside any statement or transaction list yield
        // nothing, not even from the transaction that follows.
        QTest::newRow("fields outside statements")
            << "<OFX><ACCTID>1<TRNAMT>5<BALAMT>3<STMTTRN><TRNAMT>4</STMTTRN>" << 0 << 0 << "";
        QTest::newRow("transaction list without statement")
            << "<OFX><BANKTRANLIST><STMTTRN><TRNAMT>5</STMTTRN>" << 1 << 1 << "5";
        QTest::newRow("statement restarts")
            << "<OFX><STMTRS><STMTTRN><TRNAMT>1<STMTRS><STMTTRN><TRNAMT>2</STMTTRN></STMTRS>" << 2 << 2 << "1 2";
        QTest::newRow("empty statements")
            << "<OFX><STMTRS></STMTRS><CCSTMTRS><ACCTID>9</CCSTMTRS><INVSTMTRS>" << 0 << 0 << "";
        QTest::newRow("empty aggregate") << "<OFX><STMTRS><STMTTRN></STMTTRN></STMTRS>" << 1 << 1 << "0";
        QTest::newRow("unclosed aggregates")
            << "<OFX><STMTRS><STMTTRN><TRNAMT>1<STMTTRN><TRNAMT>2</STMTRS>" << 2 << 1 << "1 2";
        QTest::newRow("investment tag by substring") << "<OFX><INVSTMTRS><BUY><TOTAL>-3</BUY>" << 1 << 1 << "-3";
        QTest::newRow("tag split over lines") << "<OFX><STMTRS><STMTTRN><TRN\nAMT>7.5</STMTTRN>" << 1 << 1 << "7.5";
        QTest::newRow("value split over lines")
            << "<OFX>\n<STMTRS>\n<STMTTRN>\n<TRNAMT>1\n2.5\n</STMTTRN>" << 1 << 1 << "12.5";
        QTest::newRow("stray angle brackets") << "<OFX><STMTRS><STMTTRN><TRNAMT>5>><<NAME>a</STMTTRN>" << 1 << 1 << "5";
        // The stray "<b" leaves the transaction unclosed at the end of the file, and the test
        // expects it to be dropped.
        QTest::newRow("aggregate never closed") << "<OFX><STMTRS><STMTTRN><TRNAMT>5<b</STMTTRN>" << 0 << 0 << "";
        // An empty name is part of every text, but "<>" opens no investment transaction.
        QTest::newRow("empty tag") << "<OFX><STMTRS><STMTTRN><DTPOSTED>20180105<TRNAMT>-5<NAME>A<>B</STMTTRN>" << 1 << 1
                                   << "-5";
    }
    void tolerance()
    {
        QFETCH(QString, body);
        QFETCH(int, count);
        QFETCH(int, accounts);
        QFETCH(QString, amounts);
        const TRead read = ReadLines(Body(body), QStringLiteral("x.ofx"));
        // The returned count must equal the number of transactions passed to the view callback.
        QCOMPARE(read.result, count);
        QCOMPARE(int(read.transactions.size()), count);
        // The account count checks that damaged input leaves no account without transactions.
        QCOMPARE(ParsedAccounts().Count(), accounts);
        QStringList seen;
        for (const TParsedTransaction* t : read.transactions)
            seen << QString::number(t->GetAmount());
        QCOMPARE(seen.join(QLatin1Char(' ')), amounts);
        // The end phase is reported even for damaged or empty input.
        QCOMPARE(read.loadModes.last(), 2);
    }

    // A download with its whole body on one line reads in linear time (a quadratic step would take minutes).
    void oneLineBodyStaysLinear()
    {
        // 40000 transactions on a single line; the 20-second bound separates linear from quadratic
        // handling of the line.
        QString body = QStringLiteral("<OFX><STMTRS><BANKTRANLIST>");
        for (int i = 0; i < 40000; ++i)
            body += QStringLiteral("<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240102<TRNAMT>-1.00<FITID>%1<NAME>SHOP "
                                   "%1<MEMO>CARD PURCHASE</STMTTRN>")
                        .arg(i);
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(ReadLines({body}, QStringLiteral("x.ofx")).result, 40000);
        QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
    }

    // Many statements, and statements restarted before they end, keep account handling linear too.
    void manyStatementsStayLinear_data()
    {
        QTest::addColumn<QString>("repeated");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("accounts");
        // Each repeat opens a statement twice and holds one transaction, so 40000 repeats must
        // give 40000 transactions and 40000 accounts.
        QTest::newRow("restarted statements") << "<STMTRS><STMTRS><STMTTRN></STMTTRN>" << 1 << 1;
        // Card-number blocks outside any transaction must create no accounts, however many there
        // are.
        QTest::newRow("card numbers outside transactions")
            << "<CCACCTTO><ACCTID>1</CCACCTTO><CCACCTTO><ACCTID>2</CCACCTTO>" << 0 << 0;
    }
    void manyStatementsStayLinear()
    {
        QFETCH(QString, repeated);
        QFETCH(int, count);
        QFETCH(int, accounts);
        const int times = 40000;
        QElapsedTimer timer;
        timer.start();
        const TRead read =
            ReadLines({QStringLiteral("<OFX><CCSTMTRS>") + repeated.repeated(times)}, QStringLiteral("x.ofx"));
        QCOMPARE(read.result, count * times);
        // Clear runs inside the timed span, so freeing 40000 accounts also counts toward the
        // bound.
        QCOMPARE(ParsedAccounts().Count(), accounts * times);
        ParsedAccounts().Clear();
        QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
    }

    void ampersandInNameAndMemoOnly()
    {
        // Only NAME and MEMO decode "&amp;", in any case, while "&lt;" stays as written and FITID
        // is left raw.
        const TRead read = ReadLines(
            Body(QStringLiteral("<OFX><STMTRS><STMTTRN><NAME>A &AMP; B &lt; C<MEMO>x&Amp;y<FITID>1&amp;2</STMTTRN>")),
            QStringLiteral("x.ofx"));
        QCOMPARE(read.result, 1);
        QCOMPARE(read.transactions[0]->GetRawName(), QStringLiteral("A & B &lt; C"));
        QCOMPARE(read.transactions[0]->GetRawMemo(), QStringLiteral("x&y"));
        QCOMPARE(read.transactions[0]->GetReference(), QStringLiteral("1&amp;2"));
    }

    void progressCanStopReading()
    {
        const QStringList lines = Body(QStringLiteral(
            "<OFX><STMTRS><STMTTRN><TRNAMT>1</STMTTRN><STMTTRN><TRNAMT>2</STMTTRN><STMTTRN><TRNAMT>3</STMTTRN>"));
        int reported = 0;
        QList<int> modes;
        // Calls the OFX reader directly instead of through the text dispatch, so the callbacks are
        // passed as plain arguments.
        const int count = TOFXParser::ParseStrings(
            lines, QStringLiteral("x.ofx"),
            [&modes](int loadmode, int progress) {
                modes << loadmode;
                // False at the second progress report of mode 1 stops the read; both transactions
                // already made are counted and delivered, and mode 2 still follows.
                return !(loadmode == 1 && progress == 2); // stop once two transactions exist
            },
            [&reported](TParsedTransaction*) { ++reported; });
        QCOMPARE(count, 2);
        QCOMPARE(reported, 2);
        QCOMPARE(modes.first(), 0);
        QCOMPARE(modes.last(), 2);
    }

    // A receiver that throws must surface as EConvertError with the same message, after the reader
    // has finished its end phase.
    void errorInCallbackCleansUp()
    {
        const QStringList lines = Body(QStringLiteral(
            "<OFX><STMTRS><STMTTRN><TRNAMT>1</STMTTRN></STMTRS><STMTRS><ACCTID>2<STMTTRN><TRNAMT>2</STMTTRN>"));
        QList<int> modes;
        bool raised = false;
        try {
            (void)TOFXParser::ParseStrings(
                lines, QStringLiteral("x.ofx"),
                [&modes](int loadmode, int) {
                    modes << loadmode;
                    return true;
                },
                [](TParsedTransaction*) { throw std::runtime_error("receiver failed"); });
        } catch (const EConvertError& e) {
            raised = true;
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("receiver failed"));
        }
        QVERIFY(raised);
        QCOMPARE(modes.last(), 2);
        // The end phase must be reported once, not again while unwinding from the error.
        QCOMPARE(modes.count(2), 1);
        // Any account left after the failure must hold transactions, so the statement read partway
        // leaves no empty account.
        for (int i = 0; i < ParsedAccounts().Count(); ++i)
            QVERIFY(ParsedAccounts().Item(i)->HasTransactions());
    }
};

// Runs the test object without a GUI application; the moc include is needed because this Q_OBJECT
// class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestOFXParser)
#include "TestOFXParser.moc"
