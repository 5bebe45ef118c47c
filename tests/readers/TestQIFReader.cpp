// Quorble - tests of the QIF reader: the line reader, records, splits, sections and damaged files.
#include "readers/QIFReader.h"

#include "ReaderTestSupport.h"
#include "TestSupport.h"
#include "app/TextLoader.h"
#include "model/ParsedCategory.h"
#include "model/Security.h"
#include "readers/ConvertError.h"
#include "recognition/DateHelper.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

using namespace ReaderTestSupport;
using namespace Qt::Literals::StringLiterals;

namespace {

// Builds a QStringList from UTF-8 C strings in the given order, so that a data row can give its
// expected values as one brace list.
QStringList Texts(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items)
        list << QString::fromUtf8(item);
    return list;
}

// Splits on '\n' only, so "T1\n^" gives {"T1", "^"}, and a text that ends in a newline gives a
// final empty line.
QStringList Lines(const QString& text)
{
    return text.split(QLatin1Char('\n'));
}

// Date, amount, payee, memo, check number, category, cleared, address, action and split parts.
QString Summary(TParsedTransaction& t)
{
    // Each split prints as category=amount/memo, and the splits are joined with commas. A split
    // with an empty memo still keeps its slash, as in "Fun=-10/".
    QStringList splits;
    for (int i = 0; i < t.SplitCount(); ++i) {
        const TParsedTransaction* part = t.GetSplit().at(i);
        // QString::number drops trailing zeros, so a split read as "$0.50" prints as 0.5.
        splits << part->GetRawCategory() + QLatin1Char('=') + QString::number(part->GetSplitAmount()) +
                      QLatin1Char('/') + part->GetMemo();
    }
    // The ten fields are joined with ';', so every Summary has nine semicolons. A record with no D
    // line prints an empty first field, and an amount of "-45.00" prints as -45, as the amounts
    // row expects.
    return QStringList({DateValue::ToQDate(t.GetDate()).toString(Qt::ISODate), QString::number(t.GetAmount()),
                        t.GetPayee(), t.GetMemo(), t.GetCheckNum(), t.GetRawCategory(), t.GetCleared(), t.GetAddress(),
                        t.GetInvestmentAction(), splits.join(QLatin1Char(','))})
        .join(QLatin1Char(';'));
}

} // namespace

// Qt Test runs each private slot as a test. A slot named X_data supplies the rows that slot X
// reads with QFETCH, one run per row.
class TestQIFReader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every row. The m/d/y format makes "01/05/2018" read as January 5. The fixed
    // today, 2030-06-15, gives unreadable dates a known value in the expectations.
    void init()
    {
        TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
        TDateHelper::SetTodayForTests(QDate(2030, 6, 15));
    }
    // Runs after every row. It resets the shared core state and clears the fixed today, so no row
    // depends on what an earlier row parsed or set.
    void cleanup()
    {
        TestSupport::ResetCoreState();
        TDateHelper::SetTodayForTests(QDate());
    }

    // Each row is a raw line and the four fields ReadQIFLine must return. The rows cover
    // one-letter tags, the two-letter K and X tags, header lines, colons, quotes and empty input.
    void readLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("expected"); // Tag, SubTag, Value, FullValue
        QTest::newRow("header") << "!Type:Bank" << Texts({"!", "Type", "Bank", "Type:Bank"});
        // A header without a colon has an empty SubTag, and the whole name is both Value and
        // FullValue.
        QTest::newRow("header alone") << "!Account" << Texts({"!", "", "Account", "Account"});
        // SubTag and Value are trimmed around the colon, while FullValue keeps the blanks inside
        // the text as they were.
        QTest::newRow("header blanks") << "!Type : Oth A " << Texts({"!", "Type", "Oth A", "Type : Oth A"});
        QTest::newRow("trimmed") << "  D01/05/2018  " << Texts({"D", "", "01/05/2018", "01/05/2018"});
        // A memo splits at its first colon only: "Ref" becomes the SubTag, and "12:30" keeps its
        // own colon as the Value.
        QTest::newRow("memo with colon") << "MRef: 12:30" << Texts({"M", "Ref", "12:30", "Ref: 12:30"});
        // A payee line is not split at its colon; the whole text stays in Value.
        QTest::newRow("payee with colon") << "PShop: Main" << Texts({"P", "", "Shop: Main", "Shop: Main"});
        QTest::newRow("K line") << "KC" << Texts({"KC", "", "", ""});
        QTest::newRow("X line") << "XA2 Elm Road" << Texts({"XA", "", "2 Elm Road", "2 Elm Road"});
        QTest::newRow("lone K") << "K" << Texts({"K", "", "", ""});
        // Surrounding quotes are dropped, and a missing closing quote is accepted too. A lone
        // quote leaves all four fields empty.
        QTest::newRow("quoted") << "\"PQuoted\"" << Texts({"P", "", "Quoted", "Quoted"});
        QTest::newRow("open quote") << "\"PHalf" << Texts({"P", "", "Half", "Half"});
        QTest::newRow("lone quote") << "\"" << Texts({"", "", "", ""});
        QTest::newRow("end of record") << "^" << Texts({"^", "", "", ""});
        // A lower-case tag letter is kept as it is; the records test shows that such a line is
        // then ignored.
        QTest::newRow("lower case") << "dSomething" << Texts({"d", "", "Something", "Something"});
        QTest::newRow("empty") << "" << Texts({"", "", "", ""});
    }
    void readLine()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, expected);
        // ReadQIFLine is static, so a single line can be checked without a reader or a file.
        const TagValue tv = TQIFReader::ReadQIFLine(line);
        // All four fields are compared as one list, so a failure shows the whole result at once.
        QCOMPARE(QStringList({tv.Tag, tv.SubTag, tv.Value, tv.FullValue}), expected);
    }

    void records_data()
    {
        QTest::addColumn<QString>("qif");
        QTest::addColumn<QStringList>("expected"); // Summary of each reported transaction
        // A file with no header line is still read as a register.
        QTest::newRow("no header") << "D01/05/2018\nT5\nPShop\n^" << Texts({"2018-01-05;5;Shop;;;;;;;"});
        // Text after a "^" on the same line starts the next record. The second "^" of "^^" adds no
        // empty record, and the last record ends at the end of input without any "^".
        QTest::newRow("glued end marker")
            << "D01/05/2018\nT5\n^D01/06/2018\nT6\n^^D01/07/2018\nT7"
            << Texts({"2018-01-05;5;;;;;;;;", "2018-01-06;6;;;;;;;;", "2018-01-07;7;;;;;;;;"});
        // Empty lines do not end a record. The first record gets its cleared flag X from the C
        // line before its D line, and the second record keeps C* and PNext across the blank lines.
        QTest::newRow("empty line before C line") << "CX\nD01/05/2018\nT5\n\nC*\nD01/06/2018\nT6\n\n\nPNext"
                                                  << Texts({"2018-01-05;5;;;;;X;;;", "2018-01-06;6;Next;;;;*;;;"});
        // The apostrophe year '18 reads as 2018, and blanks inside the date are ignored. A record
        // with no T line has the amount 0.
        QTest::newRow("dates with blanks and apostrophe")
            << "D1/5'18\n^\nD 1/ 5/2018\n^" << Texts({"2018-01-05;0;;;;;;;;", "2018-01-05;0;;;;;;;;"});
        // An unreadable date, and a date that does not exist such as 2019-02-29, both fall back to
        // the fixed today set in init.
        QTest::newRow("unreadable date is today") << "Dsoon\nT1\n^" << Texts({"2030-06-15;1;;;;;;;;"});
        QTest::newRow("day that does not exist is today") << "D02/29/2019\nT1\n^" << Texts({"2030-06-15;1;;;;;;;;"});
        // The thousands comma is removed. U is used only when there is no T, and T wins whether it
        // comes before or after U (7 and 8 here).
        QTest::newRow("amounts") << "T1,234.56\n^\nT-45.00\n^\nU5\n^\nT7\nU5\n^\nU5\nT8\n^"
                                 << Texts(
                                        {";1234.56;;;;;;;;", ";-45;;;;;;;;", ";5;;;;;;;;", ";7;;;;;;;;", ";8;;;;;;;;"});
        // A "$" line with no S line before it gives the amount only when there is no T line: 10
        // beats 3, while 4 alone is used.
        QTest::newRow("dollar without split") << "T10\n$3\n^\n$4\n^" << Texts({";10;;;;;;;;", ";4;;;;;;;;"});
        QTest::newRow("memo keeps colons") << "MRef: 12:30\n^" << Texts({";0;;Ref: 12:30;;;;;;"});
        // Address lines are joined with single blanks, and the empty A line adds nothing.
        QTest::newRow("address lines") << "A12 Main St\nA\nASpringfield\n^"
                                       << Texts({";0;;;;;;12 Main St Springfield;;"});
        // Identical records are reported twice, not merged. The last record has no L, C or A line
        // and shows them empty, so no value carries over from the record before it.
        QTest::newRow("texts repeated from the record before")
            << "D01/05/2018\nLFood\nC*\nAMain St\n^\nD01/05/2018\nLFood\nC*\nAMain St\n^\n"
               "D01/06/2018\nLFun\nCX\nAElm St\n^\nD01/06/2018\nT1\n^"
            << Texts({"2018-01-05;0;;;;Food;*;Main St;;", "2018-01-05;0;;;;Food;*;Main St;;",
                      "2018-01-06;0;;;;Fun;X;Elm St;;", "2018-01-06;1;;;;;;;;"});
        // In a register with no header, N is the check number, and the L category is kept raw
        // together with its "/Home" class.
        QTest::newRow("check number") << "N1042\nLGroceries/Home\n^" << Texts({";0;;;1042;Groceries/Home;;;;"});
        // Under !Type:Invst the N line is the investment action; the Y security is not part of
        // Summary.
        QTest::newRow("investment action") << "!Type:Invst\nNBuy\nYACME\n^" << Texts({";0;;;;;;;Buy;"});
        QTest::newRow("lower-case letter ignored") << "dSomething\nT5\n^" << Texts({";5;;;;;;;;"});
        // Records with no known field give no transaction, and the count is then 0.
        QTest::newRow("record without data") << "dSomething\n^\nX\n^\n!Unknown\n^" << QStringList();
        // S opens a split, and the E and $ lines that follow belong to it.
        QTest::newRow("splits") << "T-30\nSFood\nELunch\n$-20\nSFun\n$-10\n^"
                                << Texts({";-30;;;;;;;;Food=-20/Lunch,Fun=-10/"});
        // An E line before an S line is the memo of the split that S then opens.
        QTest::newRow("memo before category") << "T-30\nELunch\nSFood\n$-20\nEMovie\nSFun\n$-10\n^"
                                              << Texts({";-30;;;;;;;;Food=-20/Lunch,Fun=-10/Movie"});
        // Splits with a zero amount are dropped, so this record has no splits left.
        QTest::newRow("zero splits are no split") << "T-30\nSFood\n$0\nSFun\n$0.00\n^" << Texts({";-30;;;;;;;;"});
        // With no T line the amount stays 0 even though the splits sum to zero. The splits are
        // still kept and listed.
        QTest::newRow("split takes date and payee")
            << "D01/05/2018\nPShop\nSFood\n$-1\nSFun\n$1\n^" << Texts({"2018-01-05;0;Shop;;;;;;;Food=-1/,Fun=1/"});
        // A header line ends a record that has no "^", so the T1 record is reported before the
        // CCard register starts.
        QTest::newRow("header ends a record")
            << "!Type:Bank\nT1\n!Type:CCard\nT2\n^" << Texts({";1;;;;;;;;", ";2;;;;;;;;"});
        QTest::newRow("record ended by end of file") << "T1\n^\nT2" << Texts({";1;;;;;;;;", ";2;;;;;;;;"});
        // Class and Prices lists give no transactions, including the quoted comma-separated price
        // line.
        QTest::newRow("ignored lists") << "!Type:Class\nNHome\n^\n!Type:Prices\n\"ACME\",1.5,\"1/5'18\"\n^"
                                       << QStringList();
        // The T5 record after !Clear:AutoSwitch still belongs to the account list, so no
        // transaction is reported.
        QTest::newRow("account list") << "!Option:AutoSwitch\n!Account\nNA\nTBank\n^\nNB\nTBank\n^\n"
                                         "!Clear:AutoSwitch\nT5\n^"
                                      << QStringList(); // moneyguru's extra_dline.qif: rubbish after a good "D" line,
                                                        // and a good line after rubbish.
        QTest::newRow("unreadable second date keeps the first")
            << "D08/07/2023\nMRent\nDSome words, no date\nT-5\n^\nDsoon\nD01/05/2018\nT1\n^"
            << Texts({"2023-08-07;-5;;Rent;;;;;;", "2018-01-05;1;;;;;;;;"});
        // finance-qif's test.qif: a payee list is no register.
        QTest::newRow("payee list") << "D01/05/2018\nT5\n^\n!Type:Payee\nPBakery\nA1 Elm Lane\nA\nCTown\n^\n"
                                       "PHardware\n^"
                                    << Texts({"2018-01-05;5;;;;;;;;"});
        // qifreader's invst_account_single.qif: the account block written as a "!Type:" list.
        QTest::newRow("account block as a list")
            << "!Type:Account\nNHolly Portfolio\nDBrokerage\nTPort\nB1000.07\n^\n!Type:Invst\nD3/30/14\nNBuy\n"
               "T1105.15\n^"
            << Texts({"2014-03-30;1105.15;;;;;;;Buy;"});
    }
    void records()
    {
        QFETCH(QString, qif);
        QFETCH(QStringList, expected);
        // ReadLines parses the lines as if they came from folder/x.qif and gathers what the reader
        // reported.
        const TRead read = ReadLines(Lines(qif), QStringLiteral("folder/x.qif"));
        QStringList seen;
        for (TParsedTransaction* t : read.transactions)
            seen << Summary(*t);
        QCOMPARE(seen, expected);
        // The count the parse returns must equal the number of transactions reported, including 0.
        QCOMPARE(read.result, int(expected.size()));
        // Load modes 0, 1 and 2 must have reached the progress callback, as ReadLines records
        // them, in that order.
        QCOMPARE(read.loadModes, QList<int>({0, 1, 2}));
        // Only accounts that received transactions remain.
        for (int i = 0; i < ParsedAccounts().Count(); ++i)
            QVERIFY(ParsedAccounts().Item(i)->HasTransactions());
    }

    // The fixture converted by the whole pipeline with default options, byte for byte.
    void output_data()
    {
        // A row is an input fixture, a target number for the writer, and the name of the expected
        // output file.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("expected");
        QTest::newRow("splits, Quicken 2017") << "Splits.qif" << 1 << "Splits-1.qif";
        QTest::newRow("splits, MYOB") << "Splits.qif" << 7 << "Splits-7.qif";
        QTest::newRow("lists, Quicken 2018+") << "Accounts.qif" << 0 << "Accounts-0.qif";
        QTest::newRow("lists, old MS Money non US") << "Accounts.qif" << 13 << "Accounts-13.qif";
        QTest::newRow("day first, Quicken UK") << "DayFirst.qif" << 11 << "DayFirst-11.qif";
        QTest::newRow("payee list") << "PayeeList.qif" << 0 << "PayeeList-0.qif";
        QTest::newRow("account block as a list") << "AccountBlock.qif" << 1 << "AccountBlock-1.qif";
        QTest::newRow("extra date line") << "ExtraDateLine.qif" << 0 << "ExtraDateLine-0.qif";
        QTest::newRow("asset and liability, Quicken 2018+") << "OtherRegisters.qif" << 0 << "OtherRegisters-0.qif";
        QTest::newRow("asset and liability, MS Money") << "OtherRegisters.qif" << 5 << "OtherRegisters-5.qif";
        QTest::newRow("asset and liability, NetSuite") << "OtherRegisters.qif" << 6 << "OtherRegisters-6.qif";
    }
    void output()
    {
        QFETCH(QString, fixture);
        QFETCH(int, target);
        QFETCH(QString, expected);
        // ConvertFiles runs the whole pipeline on the fixture and returns the bytes written for
        // that target.
        const QByteArray actual = ConvertFiles({TestSupport::DataPath(QStringLiteral("readers/") + fixture)}, target);
        // On a mismatch, the message names the file under actual/ to compare with the expected
        // one.
        QVERIFY2(MatchesExpected(actual, expected), qPrintable(QStringLiteral("see actual/") + expected));
    }

    // QIF in, QIF out: what the program writes reads back into the same file, so no transaction, split,
    // address, category, tag, cleared flag or security is lost on the way.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("target");
        // Two fixtures times six targets make twelve rows, named for example "Splits.qif for
        // target 4".
        for (const char* fixture : {"Splits.qif", "Accounts.qif"}) {
            for (const int target : {0, 1, 4, 5, 10, 14}) {
                QTest::addRow("%s for target %d", fixture, target) << QString::fromLatin1(fixture) << target;
            }
        }
    }
    void roundTrip()
    {
        QFETCH(QString, fixture);
        QFETCH(int, target);
        // The first conversion reads the fixture and writes it back as QIF.
        const QByteArray first =
            ConvertFiles({TestSupport::DataPath(QStringLiteral("readers/") + fixture)}, target, false);
        // An empty first output would make the comparison below pass without testing anything.
        QVERIFY(!first.isEmpty());
        // The reset makes the second conversion start from the same state as the first, not with
        // the accounts and securities the first one left behind.
        TestSupport::ResetCoreState();
        // The temporary directory and the file written in it are removed when dir goes out of
        // scope at the end of the row.
        QTemporaryDir dir;
        const QString again = dir.filePath(QStringLiteral("again.qif"));
        QVERIFY(TestSupport::WriteBytes(again, first));
        const QByteArray second = ConvertFiles({again}, target, false);
        // Reading its own output back must give the same bytes, so a second pass changes nothing.
        QCOMPARE(second, first);
    }

    // Inputs that a quadratic step would turn into a hang finish in linear time.
    void largeInputsStayLinear_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("count");
        // Two hundred thousand end markers glued on one line, followed by T1, must still give
        // exactly one transaction.
        QTest::newRow("many glued end markers") << QStringList({QString(200000, QLatin1Char('^')) + u"T1"_s}) << 1;
        QStringList address = {u"T1"_s};
        for (int i = 0; i < 100000; ++i)
            address << u"A12 Elm"_s;
        QTest::newRow("many address lines") << address << 1;
        QStringList accounts;
        for (int i = 0; i < 50000; ++i)
            accounts << u"!Account"_s << u"NA"_s + QString::number(i) << u"^"_s << u"!Type:Bank"_s << u"T1"_s << u"^"_s;
        QTest::newRow("many accounts") << accounts << 50000;
    }
    void largeInputsStayLinear()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, count);
        QElapsedTimer timer;
        timer.start();
        // Only the count is checked here; the timer covers both the parse and the clear below.
        QCOMPARE(ReadLines(lines, u"big.qif"_s).result, count);
        // The parsed accounts are cleared before the timer is read, so their removal is timed too.
        ParsedAccounts().Clear();
        // Linear work takes well under a second here; a quadratic step would take minutes.
        QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
    }

    // The rules the program reads other programs' files with: no record without date and amount, no
    // transaction from text that is no QIF, and a stand-in date is marked.
    void filesOfOtherPrograms_data()
    {
        QTest::addColumn<QString>("qif");
        QTest::addColumn<QStringList>("expected"); // Summary of each reported transaction
        // The unread column has one character per reported transaction, in order: 1 when its date
        // is flagged unread, else 0.
        QTest::addColumn<QString>("unread");       // per transaction: 1 when its date is a stand-in
        // The second record has T and P but no D line. It is still kept, dated today 2030-06-15,
        // and flagged.
        QTest::newRow("amount without date line")
            << "!Type:Bank\nD01/15/2024\nT-30\n^\nT-8.25\nPKiosk\n^"
            << Texts({"2024-01-15;-30;;;;;;;;", "2030-06-15;-8.25;Kiosk;;;;;;;"}) << "01";
        // A record with only a payee and an address has neither date nor amount, so it is dropped.
        QTest::newRow("neither date nor amount")
            << "!Type:Bank\nD01/15/2024\nT-30\n^\nPPlumber\nA9 Birch St\n^" << Texts({"2024-01-15;-30;;;;;;;;"}) << "0";
        // Split amounts count as an amount: the record is kept with the amount 0, dated today, and
        // flagged.
        QTest::newRow("split amounts without date line")
            << "!Type:Bank\nSFood\n$-20\nSFun\n$-10\n^" << Texts({"2030-06-15;0;;;;;;;;Food=-20/,Fun=-10/"}) << "1";
        // A split with no "$" line and no T or D line is dropped.
        QTest::newRow("split without amount or date")
            << "!Type:Bank\nD01/15/2024\nT1\n^\nSFood\nELunch\n^" << Texts({"2024-01-15;1;;;;;;;;"}) << "0";
        // A D line that cannot be read counts as a date line: the record is kept with today's date
        // and flagged.
        QTest::newRow("unreadable date line") << "!Type:Bank\nDsoon\nT1\n^" << Texts({"2030-06-15;1;;;;;;;;"}) << "1";
        // moneyguru's invalid.qif: sentences with "^" between them.
        QTest::newRow("text that is no QIF")
            << "This text has no header\nNobody reads it as money\nLines start with QIF letters\n"
               "Do not take this for a date\n^\nMemo-like words\nLoad nothing\nCheck the exit code\n^"
            << QStringList() << "";
        // A D line alone is enough to keep a record: the first is flagged for its unreadable date,
        // and the second is kept with the amount 0.
        QTest::newRow("no header, a readable record later")
            << "PFirst\nDsoon\n^\nD01/05/2018\nPSecond\n^"
            << Texts({"2030-06-15;0;First;;;;;;;", "2018-01-05;0;Second;;;;;;;"}) << "10";
        QTest::newRow("no header, a readable amount") << "T5\nPOne\n^" << Texts({"2030-06-15;5;One;;;;;;;"}) << "1";
        QTest::newRow("a header alone") << "!Type:Bank\nDsoon\nPOne\n^" << Texts({"2030-06-15;0;One;;;;;;;"}) << "1";
    }
    void filesOfOtherPrograms()
    {
        QFETCH(QString, qif);
        QFETCH(QStringList, expected);
        QFETCH(QString, unread);
        // SetSkipNonRecords is static and turns on the rules these rows check. It is set before
        // each parse in this slot.
        TQIFReader::SetSkipNonRecords(true);
        const TRead read = ReadLines(Lines(qif), QStringLiteral("x.qif"));
        QStringList seen;
        QString marks;
        for (TParsedTransaction* t : read.transactions) {
            seen << Summary(*t);
            // One character per transaction builds the string compared with the unread column.
            marks += t->GetDateUnread() ? u'1' : u'0';
        }
        QCOMPARE(seen, expected);
        QCOMPARE(marks, unread);
        QCOMPARE(read.result, int(expected.size()));
        // The last progress mode must still be 2 under these rules.
        QCOMPARE(read.loadModes.last(), 2);
        for (int i = 0; i < ParsedAccounts().Count(); ++i)
            QVERIFY(ParsedAccounts().Item(i)->HasTransactions());
    }

    // The account block written as a list keeps the account's name, and makes no transaction of its own.
    void accountBlockAsList()
    {
        // With the rules on, the !Type:Account block gives the account but no transaction; only
        // the Invst record counts.
        TQIFReader::SetSkipNonRecords(true);
        const TRead read = ReadFixture(QStringLiteral("AccountBlock.qif"));
        QCOMPARE(read.result, 1);
        const TParsedAccount* account = read.transactions[0]->GetAccount();
        QCOMPARE(account->FAccountName, QStringLiteral("Holly Portfolio"));
        QCOMPARE(account->FAccountType, AccountTypeInvestment);
        // The account block and the Invst register end up as a single account.
        QCOMPARE(ParsedAccounts().Count(), 1);
        QCOMPARE(read.transactions[0]->GetSecurityName(), QStringLiteral("Fictional Widgets Inc"));
    }

    // A date-less memorized list is no register: its records keep their way to the memorized callback.
    void memorizedListUnderTheRules()
    {
        // The memorized list has no date or amount, yet the rules must not drop it.
        TQIFReader::SetSkipNonRecords(true);
        int memorized = 0;
        // The arguments are the lines, the file name, then the progress, transaction, category and
        // memorized callbacks, then two strings. listsAndSecurities shows that the last string
        // becomes the account currency.
        const int count = TQIFReader::ParseStrings(
            Lines(QStringLiteral("!Type:Memorized\nKP\nPRent\n^")), QStringLiteral("x.qif"), {}, {}, {},
            [&](TParsedTransaction* t) {
                ++memorized;
                // Memorized records are not flagged as having an unread date.
                QVERIFY(!t->GetDateUnread());
            },
            QString(), QString());
        QCOMPARE(count, 1);
        QCOMPARE(memorized, 1);
    }

    void accountsFromHeaders()
    {
        // Each !Account block names the account used by the !Type register that follows it, and
        // the last register has no block before it.
        const TRead read = ReadLines(Lines(QStringLiteral("!Account\nNHousehold\nTBank\n^\n!Type:Bank\nT1\n^\n"
                                                          "!Account\nNVisa Gold\nTCCard\n^\n!Type:CCard\nT-2\n^\n"
                                                          "!Account\nNNest Egg\nTPort\n^\n!Type:Invst\nNBuy\n^\n"
                                                          "!Type:Oth L\nT3\n^")),
                                     QStringLiteral("C:\\Money\\export.qif"));
        QCOMPARE(read.result, 4);
        const QList<TParsedAccount*> accounts = AccountsOf(read.transactions);
        QCOMPARE(accounts.size(), 4);
        QCOMPARE(accounts[0]->FAccountName, QStringLiteral("Household"));
        QCOMPARE(accounts[0]->FAccountType, AccountTypeBank);
        // Only the base name of the Windows path, after the last backslash, is kept as the
        // account's file name.
        QCOMPARE(accounts[0]->FFileName, QStringLiteral("export.qif"));
        QCOMPARE(accounts[1]->FAccountName, QStringLiteral("Visa Gold"));
        QCOMPARE(accounts[1]->FAccountType, AccountTypeCreditCard);
        // An unknown type in the block leaves the type to the register header; the name stays.
        QCOMPARE(accounts[2]->FAccountName, QStringLiteral("Nest Egg"));
        QCOMPARE(accounts[2]->FAccountRawType, QStringLiteral("Invst"));
        QCOMPARE(accounts[2]->FAccountType, AccountTypeInvestment);
        // In the Invst register the N line is the action "Buy", not a check number.
        QCOMPARE(read.transactions[2]->GetInvestmentAction(), QStringLiteral("Buy"));
        // A register with no account block is named after its header type, and Oth L maps to a
        // liability.
        QCOMPARE(accounts[3]->FAccountName, QStringLiteral("Oth L"));
        QCOMPARE(accounts[3]->FAccountType, AccountTypeLiability);
        // Registers of different types without account headers are different accounts.
        const TRead registers = ReadLines(Lines(QStringLiteral("!Type:Bank\nT1\n^\n!Type:Bank\nT2\n^\n"
                                                               "!Type:Invst\nNBuy\nT3\n^")),
                                          QStringLiteral("x.qif"));
        // The two Bank registers share one account and the Invst register gets another, which
        // makes 2.
        QCOMPARE(AccountsOf(registers.transactions).size(), 2);
        QCOMPARE(registers.transactions[2]->GetInvestmentAction(), QStringLiteral("Buy"));
        // Since N is read as the action, the Invst transaction has no check number.
        QCOMPARE(registers.transactions[2]->GetCheckNum(), QString());
        // A register without account header: its type names the account.
        const TRead bare = ReadLines(Lines(QStringLiteral("!Type:Oth A\nT3\n^")), QStringLiteral("x.qif"));
        QCOMPARE(bare.transactions[0]->GetAccountName(), QStringLiteral("Oth A"));
        QCOMPARE(bare.transactions[0]->GetAccountType(), int(AccountTypeAsset));
    }

    void splitsFixture()
    {
        const TRead read = ReadFixture(QStringLiteral("Splits.qif"));
        // The fixture has five records; the third is the only one with splits.
        QCOMPARE(read.result, 5);
        QStringList seen;
        for (TParsedTransaction* t : read.transactions)
            seen << Summary(*t);
        QCOMPARE(seen,
                 Texts({"2024-01-03;-127.43;Green Grocer;Weekly shopping: produce;2051;Groceries;*;;;",
                        "2024-01-05;2450;Acme Payroll;;;Salary/Work;X;;;",
                        "2024-01-09;-310;Hillside Hardware;Paint and tools;2052;Home Repair/Home;*;"
                        "12 Market Street Springfield, IL 62701;;"
                        "Home Repair/Home=-210/Paint,Household:Tools=-100/Tools",
                        "2024-01-12;-55;Transfer to Savings;;;[Savings];;;;", "2024-01-15;-18;Corner Cafe;;;;;;;"}));
        TParsedTransaction& parent = *read.transactions[2];
        // The parent is flagged, and each split part is flagged too and shares the parent's
        // account.
        QVERIFY(parent.GetSplitParent());
        QVERIFY(parent.GetSplit().at(0)->GetSplitPart());
        QCOMPARE(parent.GetSplit().at(0)->GetAccount(), parent.GetAccount());
        QVERIFY(!read.transactions[4]->GetSplitParent());
        // Running balances as read; the account is the last one, so no other balance is applied.
        QCOMPARE(qRound(read.transactions[4]->GetBalance() * 100), 193957);
        QCOMPARE(read.transactions[0]->GetAccount()->FAccountType, AccountTypeBank);
    }

    void listsAndSecurities()
    {
        // Each category is copied as it arrives, and transactions are kept by pointer in the order
        // reported.
        QList<TParsedCategory> categories;
        TTransactionRefs transactions;
        const QStringList lines = LoadTextLines(TestSupport::DataPath(QStringLiteral("readers/Accounts.qif")));
        const int count = TQIFReader::ParseStrings(
            lines, QStringLiteral("Accounts.qif"), {}, [&](TParsedTransaction* t) { transactions.push_back(t); },
            [&](TParsedCategory* c) { categories.append(*c); }, {}, QString(), QStringLiteral("CAD"));
        QCOMPARE(count, 4);
        QCOMPARE(categories.size(), 3); // the empty one after the last "^" is reported too
        QCOMPARE(categories[0].FName, QStringLiteral("Groceries"));
        QCOMPARE(categories[0].FDescription, QStringLiteral("Food and household"));
        QCOMPARE(categories[1].FCategoryType, QStringLiteral("I"));
        QVERIFY(categories[1].FTax);
        QCOMPARE(categories[1].FTaxSchedule, QStringLiteral("W-2"));
        QCOMPARE(categories[1].FRow, 2);
        QCOMPARE(categories[2].FName, QString());

        // Two accounts hold the four transactions, and the category list creates none of its own.
        QCOMPARE(ParsedAccounts().Count(), 2);
        const QList<TParsedAccount*> accounts = AccountsOf(transactions);
        QCOMPARE(accounts[0]->FAccountName, QStringLiteral("Everyday Checking"));
        QCOMPARE(accounts[0]->FCurrency, QStringLiteral("CAD"));
        QCOMPARE(accounts[1]->FAccountName, QStringLiteral("Brokerage"));
        QCOMPARE(accounts[1]->FAccountType, AccountTypeInvestment);

        // The fixture's security list gives two securities, which the investment records refer to.
        QCOMPARE(SecurityList().Count(), 2);
        const TParsedTransaction& buy = *transactions[2];
        QCOMPARE(buy.GetInvestmentAction(), QStringLiteral("Buy"));
        QCOMPARE(buy.GetSecurityName(), QStringLiteral("ACME Corp"));
        QCOMPARE(buy.GetTicker(), QStringLiteral("ACME"));
        // Exact compares on doubles hold because the text parses to the same nearest double as
        // these literals.
        QCOMPARE(buy.GetRawPrice(), 99.055);
        QCOMPARE(buy.GetQuantity(), 10.0);
        QCOMPARE(buy.GetCommission(), 9.95);
        QCOMPARE(transactions[3]->GetTicker(), QStringLiteral("EVGIX"));
    }

    void securityRecordsStandAlone()
    {
        // Only First has a symbol and a type. Second has just a name, and only one security is
        // kept.
        const TRead read = ReadLines(Lines(QStringLiteral("!Type:Security\nNFirst\nSFST\nTStock\n^\nNSecond\n^\n"
                                                          "!Type:Invst\nYSecond\nT1\n^")),
                                     QStringLiteral("x.qif"));
        QCOMPARE(SecurityList().Count(), 1);
        // The Invst record refers to Second, which has no entry in the list, so its ticker stays
        // empty.
        QCOMPARE(read.transactions[0]->GetTicker(), QString());
    }

    void memorizedList()
    {
        int memorized = 0;
        int viewed = 0;
        // This slot does not enable the rules. The memorized record goes only to the memorized
        // callback, and the transaction callback must stay unused.
        const int count = TQIFReader::ParseStrings(
            Lines(QStringLiteral("!Type:Memorized\nKP\nPRent\nT-900\n^")), QStringLiteral("x.qif"), {},
            [&](TParsedTransaction*) { ++viewed; }, {},
            [&](TParsedTransaction* t) {
                ++memorized;
                QCOMPARE(t->GetFileName(), QStringLiteral("Memorized(Internal)"));
                // The KP line gives the transaction type "Payment transaction", and the file name
                // is replaced by "Memorized(Internal)".
                QCOMPARE(t->GetTransType(), QStringLiteral("Payment transaction"));
            },
            QString(), QString());
        // The returned count includes the memorized record even though no transaction was
        // reported.
        QCOMPARE(count, 1);
        QCOMPARE(memorized, 1);
        QCOMPARE(viewed, 0);
    }

    void progressCanStopReading()
    {
        QList<int> modes;
        int reported = 0;
        // The progress callback returns false at the first mode-1 call whose progress is 1, which
        // stops the reading.
        const int count = TQIFReader::ParseStrings(
            Lines(QStringLiteral("T1\n^\nT2\n^\nT3\n^")), QStringLiteral("x.qif"),
            [&modes](int loadmode, int progress) {
                modes << loadmode;
                return !(loadmode == 1 && progress == 1);
            },
            [&reported](TParsedTransaction*) { ++reported; }, {}, {}, QString(), QString());
        // By then exactly one transaction has been reported, and the return value counts only that
        // one.
        QCOMPARE(count, 1);
        QCOMPARE(reported, 1);
        // Even after the stop, the final mode-2 call still reaches the callback.
        QCOMPARE(modes.last(), 2);
    }

    void errorInCallbackCleansUp()
    {
        QList<int> modes;
        bool raised = false;
        // Only EQIFError is caught, so the test also checks that the callback's runtime_error
        // comes back in that type with its message kept.
        try {
            // The sixth line is read while the account "Empty" has nothing: the error leaves no trace of it.
            (void)TQIFReader::ParseStrings(
                Lines(QStringLiteral("T1\n^\n!Account\nNEmpty\n^\nX")), QStringLiteral("x.qif"),
                [&modes](int loadmode, int) {
                    modes << loadmode;
                    // modes.count(1) counts the mode-1 calls made so far, including this one, so
                    // the throw happens on the sixth.
                    if (loadmode == 1 && modes.count(1) == 6)
                        throw std::runtime_error("progress failed");
                    return true;
                },
                {}, {}, {}, QString(), QString());
        } catch (const EQIFError& e) {
            raised = true;
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("progress failed"));
        }
        QVERIFY(raised);
        // Mode 2 is still reported after the error.
        QCOMPARE(modes.last(), 2);
        // Only the account that received T1 remains; the account Empty is removed by the failed
        // read.
        QCOMPARE(ParsedAccounts().Count(), 1);
        QVERIFY(ParsedAccounts().Item(0)->HasTransactions());
    }
};

// QTEST_GUILESS_MAIN provides a main without a GUI application that runs every test slot. The moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestQIFReader)
#include "TestQIFReader.moc"
