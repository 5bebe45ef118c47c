// Quorble - tests of QIF records, account headers and the per-target rules.
#include "output/QIFParser.h"

#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"

#include "TestSupport.h"

#include <QTest>

#include <limits>

namespace {

// Index of the target most records here are written for. QIFTargetIndex turns the enum into the
// int position that the int-target API takes and that FillQIFTargets uses for the name list.
constexpr int Quicken2017 = QIFTargetIndex(TQIFTarget::Quicken2017Win);

// Fixed transaction date, 5 March 2018, used by every record check. The default pattern writes it
// as 03/05'2018.
TDateTime March5()
{
    // Starts at 0 so that a failed encode still returns a defined value; dateOutOfRange shows 0
    // formats as 12/30'1899. The encode result itself is discarded.
    TDateTime date = 0;
    (void)DateValue::TryEncode(2018, 3, 5, date, 13);
    return date;
}

// Builds a fresh account and one transaction on it. rawType decides the header type that
// QIFAccountInfo picks, e.g. CHECKING gives Bank and INVESTMENT gives Invst. Nothing here deletes
// either object.
TParsedTransaction* NewTransaction(const QString& rawType = QStringLiteral("CHECKING"))
{
    TParsedAccount* account = TParsedAccount::Create(QStringLiteral("statement.ofx"));
    // This name is written in the N line of the account header unless a target account name is set
    // (see headers).
    account->FAccountName = QStringLiteral("Checking");
    account->FAccountRawType = rawType;
    // The transaction keeps this account; tests reach it again through GetAccount to rename it or
    // to create split parts on it.
    TParsedTransaction* t = TParsedTransaction::Create(*account);
    t->SetDate(March5());
    return t;
}

// The record as one text, lines joined by "|".
QString Record(TParsedTransaction& t, int target = Quicken2017, bool markAllCleared = false, bool comma = false,
               int amountDecimals = 2, int shareDecimals = 6)
{
    // The list starts with a leftover entry, yet no expected record contains it, so
    // TransactionToQIF replaces the list contents rather than appending.
    QStringList lines = {QStringLiteral("stale")};
    // The argument order differs from Record's own parameters: comma, both decimal counts, then
    // markAllCleared, then the target.
    TQIFParser::TransactionToQIF(t, lines, comma, amountDecimals, shareDecimals, markAllCleared, target);
    // Joining with "|" lets one QCOMPARE check a whole record, e.g.
    // "D03/05'2018|T-12.50|LGroceries|C*|PStore|^".
    return lines.join(QLatin1Char('|'));
}

// Writes the record with markAllCleared set, a point separator and 2/6 decimals, then keeps only
// the lines starting with letter. Any C line it returns is therefore "C*".
QStringList LinesStartingWith(TParsedTransaction& t, QChar letter, int target = Quicken2017)
{
    QStringList lines;
    TQIFParser::TransactionToQIF(t, lines, false, 2, 6, true, target);
    QStringList result;
    for (const QString& line : lines)
        if (line.startsWith(letter))
            result.append(line);
    return result;
}

} // namespace

// Each private slot is one Qt Test function, and a slot with a _data partner runs once per row
// that the partner adds.
class TestQIFParser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Parser options such as SetLimitMemo persist between calls, so resetting them after every
    // test function keeps one test's options from changing the next test's output.
    void cleanup()
    {
        TQIFParser::ResetOptions();
        TestSupport::ResetCoreState();
    }

    // The name list is prefilled to show FillQIFTargets replaces its contents. Reading index 16,
    // together with the 17-entry table in datePerTarget_data, means there are exactly 17 targets.
    void targets()
    {
        QStringList names = {QStringLiteral("left over")};
        TQIFParser::FillQIFTargets(names);
        QCOMPARE(names.size(), QIFTargetCount);
        QCOMPARE(names.at(0), QStringLiteral("Quicken 2018+ Win"));
        QCOMPARE(names.at(QIFTargetIndex(TQIFTarget::NetSuite)), QStringLiteral("NetSuite"));
        QCOMPARE(names.at(QIFTargetIndex(TQIFTarget::YNAB)), QStringLiteral("YNAB"));
        QCOMPARE(names.at(QIFTargetIndex(TQIFTarget::OldMSMoneyNonUS)), QStringLiteral("old MS Money non US"));
        QCOMPARE(names.at(16), QStringLiteral("Quicken French before 2015-16"));
    }

    // Example: Quicken 2017 Win, one bank account, one withdrawal, everything marked cleared.
    void bankExample()
    {
        TParsedTransaction* t = NewTransaction();
        t->SetAmount(-12.50);
        t->SetPayee(QStringLiteral("Store"));
        t->SetMappedCategory(QStringLiteral("Groceries"));
        QStringList header;
        QStringList accountList;
        // The last argument is the account count. Even with a single account this target writes
        // the long !ACCOUNT block, which the headers table confirms.
        TQIFParser::QIFAccountInfo(t->GetAccount(), header, accountList, Quicken2017, 1);
        // accountList receives only the !ACCOUNT block, while header receives the same block
        // followed by the !Type line.
        QCOMPARE(accountList.join(QLatin1Char('|')), QStringLiteral("!ACCOUNT|NChecking|TBank|^"));
        QCOMPARE(header.join(QLatin1Char('|')), QStringLiteral("!ACCOUNT|NChecking|TBank|^|!Type:Bank"));
        // Field order is D, T, L, C, P, then ^. The amount -12.5 at 2 decimals becomes T-12.50,
        // and markAllCleared turns the status into C*.
        QCOMPARE(Record(*t, Quicken2017, true), QStringLiteral("D03/05'2018|T-12.50|LGroceries|C*|PStore|^"));
    }

    // Example: the same target, a purchase of shares in an investment account.
    void investmentExample()
    {
        TParsedTransaction* t = NewTransaction(QStringLiteral("INVESTMENT"));
        // Renaming after creation still changes the header, so QIFAccountInfo reads the account
        // name when it is called.
        t->GetAccount()->FAccountName = QStringLiteral("Brokerage");
        t->SetInvestmentAction(QStringLiteral("BUY"));
        t->SetQuantity(10);
        t->SetSecurityName(QStringLiteral("ACME Corp"));
        t->SetTicker(QStringLiteral("ACME"));
        // With shareDecimals 6 the price is written as I99.055000. This equals (1000.50 − 9.95) /
        // 10, so the line alone cannot tell whether the set price or a derived one is used.
        t->SetPrice(99.055);
        t->SetCommission(9.95);
        t->SetAmount(-1000.50);
        QStringList header;
        QStringList accountList;
        TQIFParser::QIFAccountInfo(t->GetAccount(), header, accountList, Quicken2017, 1);
        QCOMPARE(header.join(QLatin1Char('|')), QStringLiteral("!ACCOUNT|NBrokerage|TInvst|^|!Type:Invst"));
        QCOMPARE(accountList.join(QLatin1Char('|')), QStringLiteral("!ACCOUNT|NBrokerage|TInvst|^"));
        // A buy writes the amount without its sign (T1000.50), then Y, N, I, Q and O; no L or P
        // line appears.
        QCOMPARE(Record(*t, Quicken2017, true),
                 QStringLiteral("D03/05'2018|T1000.50|C*|YACME Corp|NBUY|I99.055000|Q10.000000|O9.950000|^"));
    }

    void datePerTarget_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("date");
        // These three results recur in the table: the fixed pattern with an apostrophe, the user's
        // pattern set in datePerTarget, and day-first with four-digit years.
        const QString quicken = QStringLiteral("03/05'2018");
        const QString user = QStringLiteral("2018-03-05");
        const QString dayFirst = QStringLiteral("05/03/2018");
        // The entries follow target order, one per target; a row expecting the user pattern marks
        // a target that follows the user's choice.
        const QStringList expected = {quicken,
                                      quicken,
                                      quicken,
                                      quicken,
                                      user,
                                      user,
                                      dayFirst,
                                      QStringLiteral("05/03/18"),
                                      dayFirst,
                                      user,
                                      quicken,
                                      dayFirst,
                                      dayFirst,
                                      dayFirst,
                                      QStringLiteral("03/05/18"),
                                      quicken,
                                      quicken};
        // The names only label the rows.
        QStringList names;
        TQIFParser::FillQIFTargets(names);
        for (int i = 0; i < QIFTargetCount; ++i)
            QTest::newRow(qPrintable(names.at(i))) << i << expected.at(i);
    }
    void datePerTarget()
    {
        QFETCH(int, target);
        QFETCH(QString, date);
        // The user pattern is set to one that no fixed target writes, so a "2018-03-05" result can
        // only come from following the user's choice.
        TQIFParser::SetDateFormat(QStringLiteral("YYYY-MM-DD"));
        TParsedTransaction* t = NewTransaction();
        QCOMPARE(LinesStartingWith(*t, QLatin1Char('D'), target), QStringList{QLatin1Char('D') + date});
        // OutputDateFormatForTarget is empty exactly for the targets that follow the user's
        // pattern, and non-empty for every target with a fixed pattern.
        QCOMPARE(TQIFParser::OutputDateFormatForTarget(target).isEmpty(), date == QLatin1String("2018-03-05"));
    }

    // What the date box shows and the file gets: a fixed target its own pattern whatever was chosen before;
    // YNAB the user's pattern with four-digit years (its import has no two-digit year).
    void dateFormatForTarget_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Quicken 4 fixed") << "Quicken 4"
                                         << "YYYY-MM-DD"
                                         << "MM/DD/YY";
        QTest::newRow("Reckon fixed") << "Reckon"
                                      << "MM/DD/YY"
                                      << "DD/MM/YYYY";
        QTest::newRow("YNAB widens two digits") << "YNAB"
                                                << "MM/DD/YY"
                                                << "MM/DD/YYYY";
        // A lower-case single y is widened as well: "D.M.y" becomes "D.M.YYYY".
        QTest::newRow("YNAB widens a single Y") << "YNAB"
                                                << "D.M.y"
                                                << "D.M.YYYY";
        QTest::newRow("YNAB keeps four") << "YNAB"
                                         << "YYYY-MM-DD"
                                         << "YYYY-MM-DD";
        // Other targets that follow the user keep a two-digit year; only YNAB widens it.
        QTest::newRow("other keeps two") << "MS Money or other"
                                         << "MM/DD/YY"
                                         << "MM/DD/YY";
        QTest::newRow("Banktivity keeps") << "Banktivity"
                                          << "DD.MM.YY"
                                          << "DD.MM.YY";
    }
    void dateFormatForTarget()
    {
        QFETCH(QString, target);
        QFETCH(QString, chosen);
        QFETCH(QString, expected);
        QStringList names;
        TQIFParser::FillQIFTargets(names);
        QVERIFY(names.contains(target));
        // indexOf returns a qsizetype, hence the cast to the int target index.
        QCOMPARE(TQIFParser::DateFormatForTarget(static_cast<int>(names.indexOf(target)), chosen), expected);
    }

    void datePatterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("expected");
        // Single D and M drop leading zeros, so 5 March prints as 5/3.
        QTest::newRow("no leading zeros") << "D/M/YY" << 2018 << "5/3/18";
        // Pattern letters are matched in either case.
        QTest::newRow("lower case") << "dd-mm-yyyy" << 2018 << "05-03-2018";
        QTest::newRow("year first with dots") << "YYYY.MM.DD" << 2018 << "2018.03.05";
        // Double quotes are dropped while the apostrophe stays literal, giving 03/05'2018.
        QTest::newRow("quotes dropped") << "\"MM\"/DD'\"YYYY\"" << 2018 << "03/05'2018";
        QTest::newRow("two-digit year of 2005") << "MM/DD/YY" << 2005 << "03/05/05";
        // A single Y still gives a two-digit year, the same as YY.
        QTest::newRow("single Y is two digits") << "D.M.Y" << 2018 << "5.3.18";
        // MMM gives the short month name and MMMM the long one.
        QTest::newRow("month names") << "DD MMM YYYY" << 2018 << "05 Mar 2018";
        QTest::newRow("long month name") << "MMMM D, YYYY" << 2018 << "March 5, 2018";
        // Letters other than D, M and Y are copied as plain text.
        QTest::newRow("other letters are text") << "DD/MM/YYYY hh" << 2018 << "05/03/2018 hh";
        // An empty pattern falls back to MM/DD'YYYY, the same pattern GetDateFormat returns after
        // ResetOptions.
        QTest::newRow("empty means the initial pattern") << "" << 2018 << "03/05'2018";
        // A pattern holding only quotes is empty once they are dropped, so it falls back too.
        QTest::newRow("only quotes") << "\"\"" << 2018 << "03/05'2018";
        // Year 987 is zero-padded to four digits.
        QTest::newRow("early year padded") << "YYYY" << 987 << "0987";
    }
    void datePatterns()
    {
        QFETCH(QString, pattern);
        QFETCH(int, year);
        QFETCH(QString, expected);
        TDateTime date = 0;
        // Checked here, unlike in March5, because year 987 must encode for the row to mean
        // anything.
        QVERIFY(DateValue::TryEncode(year, 3, 5, date, 13));
        QCOMPARE(TQIFParser::FormatDate(date, pattern), expected);
    }

    void dateOutOfRange()
    {
        // Day value 0 is 30 December 1899.
        QCOMPARE(TQIFParser::FormatDate(0, QStringLiteral("MM/DD'YYYY")), QStringLiteral("12/30'1899"));
        // -1.25 prints as 12/29/1899, one day before day 0; the fractional part does not move it
        // to the 28th.
        QCOMPARE(TQIFParser::FormatDate(-1.25, QStringLiteral("MM/DD/YYYY")), QStringLiteral("12/29/1899"));
        // A value far outside the encodable range, or NaN, yields an empty string rather than a
        // date.
        QCOMPARE(TQIFParser::FormatDate(1e12, QStringLiteral("MM/DD/YYYY")), QString());
        QCOMPARE(TQIFParser::FormatDate(std::numeric_limits<double>::quiet_NaN(), QStringLiteral("MM")), QString());
    }

    void clearedLine_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("written");
        QStringList names;
        TQIFParser::FillQIFTargets(names);
        for (int i = 0; i < QIFTargetCount; ++i) {
            // Only these four targets never get a C line; every other target writes one.
            const bool never = i == QIFTargetIndex(TQIFTarget::NetSuite) || i == QIFTargetIndex(TQIFTarget::MYOB) ||
                               i == QIFTargetIndex(TQIFTarget::AccountEdge) ||
                               i == QIFTargetIndex(TQIFTarget::OldMSMoneyNonUS);
            QTest::newRow(qPrintable(names.at(i))) << i << !never;
        }
    }
    void clearedLine()
    {
        QFETCH(int, target);
        QFETCH(bool, written);
        TParsedTransaction* t = NewTransaction();
        // X is a cleared status that is distinct from the * that markAllCleared forces.
        t->SetCleared(QStringLiteral("X"));
        // LinesStartingWith sets markAllCleared, so a written C line must read C* and not CX.
        QCOMPARE(LinesStartingWith(*t, QLatin1Char('C'), target),
                 written ? QStringList{QStringLiteral("C*")} : QStringList());
        QStringList lines;
        // Without markAllCleared the transaction's own status is written as CX, but only on the
        // targets that write C lines.
        TQIFParser::TransactionToQIF(*t, lines, false, 2, 6, false, target);
        QCOMPARE(lines.contains(QStringLiteral("CX")), written);
    }

    void headers_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("accountCount");
        QTest::addColumn<QString>("rawType");
        QTest::addColumn<bool>("longForm");
        QTest::addColumn<QString>("type");
        // Converts the target enum to its index and the C strings to QString for each row.
        const auto add = [](const char* name, TQIFTarget target, int count, const char* rawType, bool longForm,
                            const char* type) {
            QTest::newRow(name) << QIFTargetIndex(target) << count << QString::fromLatin1(rawType) << longForm
                                << QString::fromLatin1(type);
        };
        // This target writes the long form only when more than one account is exported.
        add("2018 one account", TQIFTarget::Quicken2018Win, 1, "CHECKING", false, "Bank");
        add("2018 two accounts", TQIFTarget::Quicken2018Win, 2, "CHECKING", true, "Bank");
        add("2017", TQIFTarget::Quicken2017Win, 1, "CREDITCARD", true, "CCard");
        // This target keeps the short form for a bank account even with three accounts, but writes
        // the long form for an investment account (next row).
        add("2015-16 bank", TQIFTarget::Quicken2015Win, 3, "CHECKING", false, "Bank");
        add("2015-16 investment", TQIFTarget::Quicken2015Win, 1, "INVESTMENT", true, "Invst");
        // INVST is another raw spelling that maps to Invst.
        add("French 2015-16 investment", TQIFTarget::QuickenFrench2015, 1, "INVST", true, "Invst");
        add("French 2015-16 cash", TQIFTarget::QuickenFrench2015, 1, "CASH", false, "Cash");
        add("2014", TQIFTarget::Quicken2014OrEarlier, 1, "SAVINGS", true, "Bank");
        add("Mac 2007", TQIFTarget::Quicken2007Mac, 1, "CREDITLINE", true, "Bank");
        add("Banktivity", TQIFTarget::Banktivity, 1, "", true, "Bank");
        add("French before 2015-16", TQIFTarget::QuickenFrenchBefore2015, 1, "VISA", true, "CCard");
        // Five accounts still get only the !Type line on this target.
        add("MS Money", TQIFTarget::MSMoneyOrOther, 5, "INVESTMENT", false, "Invst");
        add("NetSuite", TQIFTarget::NetSuite, 2, "CHECKING", false, "Bank");
        // The raw type CCard maps to CCard.
        add("YNAB", TQIFTarget::YNAB, 2, "CCard", false, "CCard");
    }
    void headers()
    {
        QFETCH(int, target);
        QFETCH(int, accountCount);
        QFETCH(QString, rawType);
        QFETCH(bool, longForm);
        QFETCH(QString, type);
        TParsedAccount* account = TParsedAccount::Create(QString());
        account->FAccountName = QStringLiteral("Own");
        // The N line uses the target account name, so "Chosen" replaces "Own".
        account->FTargetAccountName = QStringLiteral("Chosen");
        account->FAccountRawType = rawType;
        // The two lists start non-empty: lines is replaced by the output, while accountList keeps
        // "earlier" and has the block appended.
        QStringList lines = {QStringLiteral("stale")};
        QStringList accountList = {QStringLiteral("earlier")};
        TQIFParser::QIFAccountInfo(account, lines, accountList, target, accountCount);
        const QStringList block = {QStringLiteral("!ACCOUNT"), QStringLiteral("NChosen"), QLatin1Char('T') + type,
                                   QStringLiteral("^")};
        // lines always ends with the !Type line, preceded by the block only in long form.
        QCOMPARE(lines, (longForm ? block : QStringList()) + QStringList{QStringLiteral("!Type:") + type});
        QCOMPARE(accountList, QStringList{QStringLiteral("earlier")} + (longForm ? block : QStringList()));
    }

    void targetTypeWins()
    {
        TParsedAccount* account = TParsedAccount::Create(QString());
        account->FAccountRawType = QStringLiteral("CHECKING");
        // A target raw type overrides the account's raw type, so CHECKING is written as Invst.
        account->FTargetAccountRawType = QStringLiteral("Invst");
        QStringList lines;
        QStringList accountList;
        TQIFParser::QIFAccountInfo(account, lines, accountList, QIFTargetIndex(TQIFTarget::MYOB), 1);
        QCOMPARE(lines, QStringList{QStringLiteral("!Type:Invst")});
        // A null account is accepted: the N line is empty and the type falls back to Bank, and the
        // earlier !Type:Invst is gone because lines is replaced.
        TQIFParser::QIFAccountInfo(nullptr, lines, accountList, Quicken2017, 1);
        QCOMPARE(lines.join(QLatin1Char('|')), QStringLiteral("!ACCOUNT|N|TBank|^|!Type:Bank"));
    }

    void accountTypes_data()
    {
        QTest::addColumn<QString>("rawType");
        QTest::addColumn<QString>("type");
        QTest::newRow("checking") << "CHECKING"
                                  << "Bank";
        QTest::newRow("credit card") << "CREDITCARD"
                                     << "CCard";
        QTest::newRow("cash") << "CASH"
                              << "Cash";
        QTest::newRow("investment") << "INVESTMENT"
                                    << "Invst";
        // A line of credit maps to Bank, not CCard.
        QTest::newRow("line of credit") << "CREDITLINE"
                                        << "Bank";
        QTest::newRow("savings") << "SAVINGS"
                                 << "Bank";
        // Any unrecognised raw type maps to Bank.
        QTest::newRow("unknown") << "Oth A"
                                 << "Bank";
    }
    void accountTypes()
    {
        QFETCH(QString, rawType);
        QFETCH(QString, type);
        QCOMPARE(TQIFParser::QIFAccountType(rawType), type);
    }

    void amounts_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("comma");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("line");
        QTest::newRow("deposit") << 1234.5 << false << 2 << "T1234.50";
        QTest::newRow("deposit with comma") << 1234.5 << true << 2 << "T1234,50";
        QTest::newRow("withdrawal") << -1234.5 << false << 2 << "T-1234.50";
        // At 0 decimals 1234.5 rounds up to 1235, while -1234.4 rounds to -1234.
        QTest::newRow("no decimals") << 1234.5 << false << 0 << "T1235";
        QTest::newRow("no decimals, withdrawal") << -1234.4 << true << 0 << "T-1234";
        // The comma option replaces the decimal point in the amount.
        QTest::newRow("three decimals with comma") << -0.125 << true << 3 << "T-0,125";
        QTest::newRow("zero") << 0.0 << false << 2 << "T0.00";
        // The decimal count is capped: 99 requested gives 13 digits after the point.
        QTest::newRow("decimals capped") << 1.0 << false << 99 << "T1.0000000000000";
    }
    void amounts()
    {
        QFETCH(double, amount);
        QFETCH(bool, comma);
        QFETCH(int, decimals);
        QFETCH(QString, line);
        TParsedTransaction* t = NewTransaction();
        t->SetAmount(amount);
        // The transaction is neither cleared nor marked cleared and has no other fields, so only
        // the D and T lines surround the amount.
        QCOMPARE(Record(*t, Quicken2017, false, comma, decimals), QStringLiteral("D03/05'2018|") + line + u"|^");
    }

    void checkNumbers_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("checkNum");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("passId");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("storedReference");
        const int q4 = QIFTargetIndex(TQIFTarget::Quicken4);
        QTest::newRow("check number") << Quicken2017 << "123456"
                                      << "" << false << "N123456"
                                      << "";
        // This target keeps only the last four characters: 123456 becomes N3456.
        QTest::newRow("Quicken 4 keeps last four") << q4 << "123456"
                                                   << "" << false << "N3456"
                                                   << "";
        QTest::newRow("Quicken 4 short") << q4 << "1234"
                                         << "" << false << "N1234"
                                         << "";
        // The reference is not written unless the pass-ID option is on, yet afterwards it reads
        // back as 987 with its '+' signs removed.
        QTest::newRow("reference unused") << Quicken2017 << ""
                                          << "+98+7" << false << ""
                                          << "987";
        QTest::newRow("reference passed") << Quicken2017 << ""
                                          << "+98+7" << true << "N987"
                                          << "987";
        // A check number takes precedence over the reference for the N line.
        QTest::newRow("check number wins") << Quicken2017 << "55"
                                           << "98" << true << "N55"
                                           << "98";
        // The written reference is also cut to its last four characters, while the stored
        // reference stays whole.
        QTest::newRow("Quicken 4 reference") << q4 << ""
                                             << "ABC12345" << true << "N2345"
                                             << "ABC12345";
    }
    void checkNumbers()
    {
        QFETCH(int, target);
        QFETCH(QString, checkNum);
        QFETCH(QString, reference);
        QFETCH(bool, passId);
        QFETCH(QString, line);
        QFETCH(QString, storedReference);
        // A static option; cleanup turns it off again.
        TQIFParser::SetPassTransactionID(passId);
        TParsedTransaction* t = NewTransaction();
        t->SetCheckNum(checkNum);
        t->SetReference(reference);
        QCOMPARE(LinesStartingWith(*t, QLatin1Char('N'), target), line.isEmpty() ? QStringList() : QStringList{line});
        QCOMPARE(t->GetReference(), storedReference);
    }

    void categories_data()
    {
        QTest::addColumn<QString>("rawCategory");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("mapped");
        QTest::addColumn<QString>("payee");
        QTest::addColumn<bool>("limit");
        QTest::addColumn<QString>("line");
        // The text is longer than 32 characters, so the limit option visibly shortens it.
        const QString long40 = QStringLiteral("Category that is longer than thirty-two");
        // A raw category of Transfer, with the payee naming "to Savings", writes the account after
        // "to" instead of the mapped category.
        QTest::newRow("transfer to") << "Transfer"
                                     << ""
                                     << "Mapped"
                                     << "Transfer to Savings" << false << "LSavings";
        // Both the raw category and the "from" word are matched without regard to case, and the
        // text after "from" becomes the L line.
        QTest::newRow("transfer from, any case") << "transfer"
                                                 << ""
                                                 << ""
                                                 << "Online TRANSFER FROM Main Account" << false << "LMain Account";
        // With no to/from account in the payee, no L line is written at all, even though a mapped
        // category exists.
        QTest::newRow("transfer without account") << "Transfer"
                                                  << ""
                                                  << "Mapped"
                                                  << "Store" << false << "";
        // A tag turns the transfer back into an ordinary category line, "LMapped /Home".
        QTest::newRow("transfer with tag is a category") << "Transfer"
                                                         << "Home"
                                                         << "Mapped"
                                                         << "Transfer to Savings" << false << "LMapped /Home";
        // Tags are split at commas, and each is appended as " /" plus the trimmed tag.
        QTest::newRow("category and tags") << ""
                                           << "Home, Office"
                                           << "Groceries"
                                           << "" << false << "LGroceries /Home /Office";
        // Dots and commas are removed from the category: "Food.Dining, out" becomes "FoodDining
        // out".
        QTest::newRow("commas and dots removed") << ""
                                                 << ""
                                                 << "Food.Dining, out"
                                                 << "" << false << "LFoodDining out";
        // A tag that already starts with a slash is not given a second one, and an empty category
        // leaves "L /Home".
        QTest::newRow("tag with slash") << ""
                                        << "/Home"
                                        << ""
                                        << "" << false << "L /Home";
        // A tag of only blanks is dropped, so no " /" is added.
        QTest::newRow("blank tag") << ""
                                   << "  "
                                   << "Groceries"
                                   << "" << false << "LGroceries";
        // The " /" prefix plus the tag text comes to 32 characters (2 + 30), cutting the tag after
        // "Uvwxyz A".
        QTest::newRow("tag cut to 32") << ""
                                       << "Abcdefghij Klmnopqrst Uvwxyz Abcdefghij"
                                       << "X"
                                       << "" << false << "LX /Abcdefghij Klmnopqrst Uvwxyz A";
        QTest::newRow("category kept") << ""
                                       << "" << long40 << "" << false << QLatin1Char('L') + long40;
        // SetLimitCategory cuts the category to its first 32 characters.
        QTest::newRow("category limited") << ""
                                          << "" << long40 << "" << true << QLatin1Char('L') + long40.left(32);
        // With no category, no tag and a non-transfer payee, no L line is written.
        QTest::newRow("no category") << ""
                                     << ""
                                     << ""
                                     << "Store" << false << "";
    }
    void categories()
    {
        QFETCH(QString, rawCategory);
        QFETCH(QString, tag);
        QFETCH(QString, mapped);
        QFETCH(QString, payee);
        QFETCH(bool, limit);
        QFETCH(QString, line);
        TQIFParser::SetLimitCategory(limit);
        TParsedTransaction* t = NewTransaction();
        t->SetRawCategory(rawCategory);
        t->SetRawTag(tag);
        t->SetMappedCategory(mapped);
        t->SetPayee(payee);
        QCOMPARE(LinesStartingWith(*t, QLatin1Char('L')), line.isEmpty() ? QStringList() : QStringList{line});
    }

    void texts_data()
    {
        QTest::addColumn<QString>("payee");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("tail");
        QTest::newRow("payee and memo") << "Store"
                                        << "Milk"
                                        << ""
                                        << "MMilk|PStore";
        // In a bank record the memo is written even when it equals the payee; investment records
        // drop it (see investments).
        QTest::newRow("memo equals payee") << "Store"
                                           << "Store"
                                           << ""
                                           << "MStore|PStore";
        // Cleanup turns * into -, ! and the ellipsis into a dot, and the apostrophe into a space.
        QTest::newRow("cleaned") << "Joe*s Diner!"
                                 << "It's\u2026"
                                 << ""
                                 << "MIt s.|PJoe-s Diner.";
        // The action is trimmed and matched without case, giving an NREMINDER line placed before
        // P.
        QTest::newRow("reminder") << "Rent"
                                  << ""
                                  << " reminder "
                                  << "NREMINDER|PRent";
        // Any other action writes nothing in a bank record.
        QTest::newRow("other action ignored") << "Rent"
                                              << ""
                                              << "BUY"
                                              << "PRent";
    }
    void texts()
    {
        QFETCH(QString, payee);
        QFETCH(QString, memo);
        QFETCH(QString, action);
        QFETCH(QString, tail);
        TParsedTransaction* t = NewTransaction();
        t->SetAmount(-5);
        t->SetPayee(payee);
        t->SetMemo(memo);
        t->SetInvestmentAction(action);
        // In a bank record M comes before P.
        QCOMPARE(Record(*t), QStringLiteral("D03/05'2018|T-5.00|") + tail + u"|^");
    }

    void textLimits()
    {
        TParsedTransaction* t = NewTransaction();
        // 300 characters, so both the default cap and the optional cap take effect.
        t->SetPayee(QString(300, QLatin1Char('p')));
        t->SetMemo(QString(300, QLatin1Char('m')));
        // value(0) yields an empty string when no P line exists, making the size check fail. By
        // default payee and memo are cut to 255 characters.
        QCOMPARE(LinesStartingWith(*t, QLatin1Char('P')).value(0).size(), 1 + 255);
        QCOMPARE(LinesStartingWith(*t, QLatin1Char('M')).value(0).size(), 1 + 255);
        // The memo limit cuts both the payee and the memo to 64 characters.
        TQIFParser::SetLimitMemo(true);
        QCOMPARE(LinesStartingWith(*t, QLatin1Char('P')).value(0).size(), 1 + 64);
        QCOMPARE(LinesStartingWith(*t, QLatin1Char('M')).value(0).size(), 1 + 64);
    }

    void otherLines()
    {
        TParsedTransaction* t = NewTransaction();
        t->SetAmount(1);
        t->SetAddress(QStringLiteral("1 Main St"));
        t->SetReimbursed(QStringLiteral("1"));
        t->SetCheckNum(QStringLiteral("7"));
        // Field order is D, N, T, A, C, F; the reimbursed flag "1" is written as F1.
        QCOMPARE(Record(*t, Quicken2017, true), QStringLiteral("D03/05'2018|N7|T1.00|A1 Main St|C*|F1|^"));
    }

    void investments_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("commission");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("payee");
        QTest::addColumn<QString>("record");
        // "Buy Shares" becomes BUY, and the amount loses its sign. The price 100.00 is 1000 / 10
        // at shareDecimals 2. Although a check number is set, no N line appears while shares are
        // non-zero.
        QTest::newRow("buy writes the absolute amount") << "Buy Shares" << 10.0 << -1000.0 << 0.0 << ""
                                                        << ""
                                                        << "D03/05'2018|T1000.00|YACME|NBUY|I100.00|Q10.00|^";
        // The sign is kept for a sale, and the price 99.50 matches (1000 − 5) / 10. The commission
        // is written as O5.00.
        QTest::newRow("sell keeps the sign") << "SELL" << 10.0 << 1000.0 << 5.0 << ""
                                             << ""
                                             << "D03/05'2018|T1000.00|YACME|NSELL|I99.50|Q10.00|O5.00|^";
        // With zero shares the check number N101 is written and the amount keeps its sign; price
        // and quantity print as 0.00.
        QTest::newRow("no shares: check number and signed amount")
            << "BUY" << 0.0 << -20.0 << 0.0 << ""
            << ""
            << "D03/05'2018|N101|T-20.00|YACME|NBUY|I0.00|Q0.00|^";
        // This memo turns BUY into ReinvDiv and is still written. The amount loses its sign, and
        // the price 10.00 is 20 / 2.
        QTest::newRow("reinvested market value")
            << "BUY" << 2.0 << -20.0 << 0.0 << "Change in Market Value"
            << ""
            << "D03/05'2018|T20.00|YACME|NReinvDiv|I10.00|Q2.00|MChange in Market Value|^";
        // "interest income" is written as INTINC.
        QTest::newRow("interest income") << "interest income" << 1.0 << 3.0 << 0.0 << ""
                                         << ""
                                         << "D03/05'2018|T3.00|YACME|NINTINC|I3.00|Q1.00|^";
        // In an investment record a memo equal to the payee is dropped, leaving only the P line.
        QTest::newRow("memo equal to payee") << "DIV" << 1.0 << 3.0 << 0.0 << "Broker"
                                             << "Broker"
                                             << "D03/05'2018|T3.00|YACME|NDIV|I3.00|Q1.00|PBroker|^";
        // BUYX keeps the negative amount, while the price 3.00 is positive.
        QTest::newRow("memo and payee") << "BUYX" << 1.0 << -3.0 << 0.0 << "Note"
                                        << "Broker"
                                        << "D03/05'2018|T-3.00|YACME|NBUYX|I3.00|Q1.00|MNote|PBroker|^";
    }
    void investments()
    {
        QFETCH(QString, action);
        QFETCH(double, quantity);
        QFETCH(double, amount);
        QFETCH(double, commission);
        QFETCH(QString, memo);
        QFETCH(QString, payee);
        QFETCH(QString, record);
        TParsedTransaction* t = NewTransaction(QStringLiteral("INVESTMENT"));
        // The surrounding blanks are trimmed, so the Y line reads YACME.
        t->SetSecurityName(QStringLiteral("  ACME "));
        t->SetInvestmentAction(action);
        t->SetQuantity(quantity);
        t->SetAmount(amount);
        t->SetCommission(commission);
        t->SetMemo(memo);
        t->SetPayee(payee);
        t->SetCheckNum(QStringLiteral("101"));
        QCOMPARE(Record(*t, Quicken2017, false, false, 2, 2), record);
    }

    void splits_data()
    {
        QTest::addColumn<QList<double>>("parts");
        QTest::addColumn<QString>("splitLines");
        // Each part writes E (memo), then S (category and tags) when it has a category, then $
        // (amount); parts without a category have no S line.
        QTest::newRow("two non-zero parts") << QList<double>{10, -10} << "EMemo 0|SFood /Home|$10.00|EMemo 1|$-10.00";
        // With only one non-zero part no split lines are written at all.
        QTest::newRow("one non-zero part") << QList<double>{10, 0} << "";
        // Once at least two parts are non-zero, a zero part is listed as well.
        QTest::newRow("zero part listed too")
            << QList<double>{1.5, 0, 2} << "EMemo 0|SFood /Home|$1.50|EMemo 1|$0.00|EMemo 2|SFood /Home|$2.00";
    }
    void splits()
    {
        QFETCH(QList<double>, parts);
        QFETCH(QString, splitLines);
        TParsedTransaction* t = NewTransaction();
        t->SetAmount(3.5);
        for (int i = 0; i < parts.size(); ++i) {
            TParsedTransaction* part = TParsedTransaction::Create(*t->GetAccount());
            part->SetSplitAmount(parts.at(i));
            part->SetMemo(QStringLiteral("Memo ") + QString::number(i));
            // Only even-numbered parts get a category and tag, so odd parts show no S line.
            if (i % 2 == 0) {
                part->SetRawCategory(QStringLiteral("Food"));
                part->SetRawTag(QStringLiteral("Home"));
            }
            // AddSplitTransaction returns the new part's position, counting from 0.
            QCOMPARE(t->AddSplitTransaction(part), i);
        }
        const QString prefix = QStringLiteral("D03/05'2018|T3.50|");
        // The parent has no L line when splits are written. With no split lines the record ends
        // straight after the T line.
        QCOMPARE(Record(*t), prefix + splitLines + (splitLines.isEmpty() ? u"^" : u"|^"));
    }

    void splitTextsCut()
    {
        TParsedTransaction* t = NewTransaction();
        for (double amount : {1.0, 2.0}) {
            TParsedTransaction* part = TParsedTransaction::Create(*t->GetAccount());
            part->SetSplitAmount(amount);
            // 70 characters plus a star, so cutting to 64 removes the star along with the excess.
            part->SetMemo(QString(70, QLatin1Char('m')) + u'*');
            // The category of 50 characters is cut to 40 in the S line.
            part->SetRawCategory(QString(50, QLatin1Char('c')));
            t->AddSplitTransaction(part);
        }
        const QStringList memos = LinesStartingWith(*t, QLatin1Char('E'));
        QCOMPARE(memos.size(), 2);
        QCOMPARE(memos.at(0), QLatin1Char('E') + QString(64, QLatin1Char('m')));
        // value(1) is the second part's S line, which shows the cut applies to every part.
        QCOMPARE(LinesStartingWith(*t, QLatin1Char('S')).value(1), QLatin1Char('S') + QString(40, QLatin1Char('c')));
    }

    void investmentActions_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("action");
        // Surrounding blanks are trimmed and case is ignored.
        QTest::newRow("buy") << " buy "
                             << "BUY";
        // BuyShares and SELLMF collapse to BUY and SELL, but BUYX and SELLX keep their X.
        QTest::newRow("buy shares") << "BuyShares"
                                    << "BUY";
        QTest::newRow("buyx") << "buyx"
                              << "BUYX";
        QTest::newRow("sell mutual fund") << "SELLMF"
                                          << "SELL";
        QTest::newRow("sellx") << "SellX"
                               << "SELLX";
        // Any other action is upper-cased unchanged.
        QTest::newRow("other") << "ReinvDiv"
                               << "REINVDIV";
        // An empty action stays empty.
        QTest::newRow("empty") << ""
                               << "";
    }
    void investmentActions()
    {
        QFETCH(QString, raw);
        QFETCH(QString, action);
        QCOMPARE(TQIFParser::GetInvestmentAction(raw), action);
    }

    void cleanupTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cleaned");
        QTest::newRow("star and bang") << "Joe*s Diner!"
                                       << "Joe-s Diner.";
        QTest::newRow("ellipsis and apostrophe") << "Mom's\u2026"
                                                 << "Mom s.";
        QTest::newRow("untouched") << "Plain text"
                                   << "Plain text";
        // Empty text is returned empty.
        QTest::newRow("empty") << ""
                               << "";
    }
    void cleanupTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, cleaned);
        QCOMPARE(TQIFParser::Cleanup(text), cleaned);
    }

    // Every option is changed away from its default first, so each check below proves that
    // ResetOptions restored it.
    void optionsReset()
    {
        TQIFParser::SetDateFormat(QStringLiteral("DD.MM.YYYY"));
        TQIFParser::SetLimitMemo(true);
        TQIFParser::SetLimitCategory(true);
        TQIFParser::SetPassTransactionID(true);
        TQIFParser::ResetOptions();
        // The default date pattern is MM/DD'YYYY, the same one the empty-pattern row in
        // datePatterns falls back to.
        QCOMPARE(TQIFParser::GetDateFormat(), QStringLiteral("MM/DD'YYYY"));
        QVERIFY(!TQIFParser::GetLimitMemo());
        QVERIFY(!TQIFParser::GetLimitCategory());
        QVERIFY(!TQIFParser::GetPassTransactionID());
    }
};

// QTEST_GUILESS_MAIN supplies main without a GUI application. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestQIFParser)
#include "TestQIFParser.moc"
