// Quorble - tests of the engine list, the engine setting, and bank, type and header detection.
#include "PageBuilder.h"

#include "pdf/PDFStatementParser.h"
#include "recognition/Amounts.h"
#include "recognition/DateHelper.h"

#include <QTest>

using namespace PageBuilder;

namespace {

// Collects the values of a line's elements in order, so a header can be compared as plain strings.
QStringList Texts(const TLine& line)
{
    QStringList texts;
    for (const TTextElement* e : line.Texts)
        texts << e->Value();
    return texts;
}

// Builds an element at 100,100 with the standard height and a width of CharWidth per character.
TTextElement* Element(const QString& text)
{
    // The static vector keeps every element alive until the program exits, since HeaderMatchSure
    // receives raw pointers that must stay valid.
    static std::vector<std::unique_ptr<TTextElement>> kept;
    kept.push_back(std::make_unique<TTextElement>(text, 100, 100, LineHeight, CharWidth * int(text.size())));
    return kept.back().get();
}

} // namespace

class TestPDFStatementParser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Pinning is redone before each test function, and undone once in cleanupTestCase.
    void init() { PageBuilder::PinRecognisers(); }
    void cleanupTestCase() { PageBuilder::UnpinRecognisers(); }

    void engineList()
    {
        // The stale entry checks that FillPDFLibraries clears the list before filling it.
        QStringList list{QStringLiteral("left over")};
        TPDFStatementParser::FillPDFLibraries(list);
        QCOMPARE(list, (QStringList{QStringLiteral("MuPDF"), QStringLiteral("Poppler")}));
        // A name's position in the list must equal its library constant, so a setting's index and
        // its name stay in step.
        QCOMPARE(list.indexOf(QStringLiteral("MuPDF")), TPDFStatementParser::MuPDFLibrary);
        QCOMPARE(list.indexOf(QStringLiteral("Poppler")), TPDFStatementParser::PopplerLibrary);
    }

    void settingValues_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("index");
        QTest::newRow("MuPDF") << QStringLiteral("MuPDF") << 0;
        QTest::newRow("Poppler") << QStringLiteral("Poppler") << 1;
        // Unrecognised and empty values fall back to index 0 (MuPDF), while "PDFium" is mapped to
        // 1 (Poppler). Case is ignored, so "poppler" also gives 1.
        QTest::newRow("earlier block engine") << QStringLiteral("Foxit") << 0;
        QTest::newRow("earlier rectangle engine") << QStringLiteral("PDFium") << 1;
        QTest::newRow("any case") << QStringLiteral("poppler") << 1;
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("unknown") << QStringLiteral("Ghostscript") << 0;
    }
    void settingValues()
    {
        QFETCH(QString, value);
        QTEST(TPDFStatementParser::PDFLibraryFromSetting(value), "index");
    }
    void determineBank_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TBank>("current");
        QTest::addColumn<TBank>("bank");
        // "JPMorgan Chase Bank" is recognised, but "CHASE" in the middle of a payment text is not.
        QTest::newRow("chase opens the text")
            << QStringLiteral("JPMorgan Chase Bank, N.A.") << TBank::Unknown << TBank::Chase;
        QTest::newRow("chase inside a text")
            << QStringLiteral("Payments to CHASE CARD") << TBank::Unknown << TBank::Unknown;
        // A card marker upgrades a bank to its card only if the current bank is that bank or
        // unknown, so TDBank stays TDBank for an RBC card.
        QTest::newRow("card of a known bank") << QStringLiteral("RBC REWARDS VISA") << TBank::RBC << TBank::RBCCard;
        QTest::newRow("card rule needs an unknown bank or the bank")
            << QStringLiteral("RBC REWARDS VISA") << TBank::TDBank << TBank::TDBank;
        // "EMERALD" still upgrades TDBank to its Canadian card. TDBank is open to refinement, as
        // bankProfiles checks.
        QTest::newRow("emerald also after TD Bank")
            << QStringLiteral("RBC REWARDS VISA EMERALD") << TBank::TDBank << TBank::TDCanadaCard;
        QTest::newRow("harris after bmo") << QStringLiteral("Harris Bank N.A.") << TBank::BMO << TBank::BMOHarris;
        // This marker must be the whole text: "NAB Business" matches nothing.
        QTest::newRow("exact marker") << QStringLiteral("NAB") << TBank::Unknown << TBank::NAB;
        QTest::newRow("exact marker, longer text")
            << QStringLiteral("NAB Business") << TBank::Unknown << TBank::Unknown;
        QTest::newRow("web address with dots") << QStringLiteral("Visit anz.com today") << TBank::Unknown << TBank::ANZ;
        QTest::newRow("web address of a bank")
            << QStringLiteral("usbank.com | 800 USBANKS") << TBank::Unknown << TBank::USBank;
        QTest::newRow("web address and business name")
            << QStringLiteral("FNB Business Account") << TBank::Unknown << TBank::FNB;
        QTest::newRow("nothing known") << QStringLiteral("Statement of account") << TBank::Unknown << TBank::Unknown;
        QTest::newRow("empty text") << QString() << TBank::Unknown << TBank::Unknown;
        // A bank already known keeps its value even when the text names another bank.
        QTest::newRow("a known bank stays") << QStringLiteral("HSBC") << TBank::CapitalOne << TBank::CapitalOne;
    }
    void determineBank()
    {
        QFETCH(QString, text);
        QFETCH(TBank, current);
        QFETCH(TBank, bank);
        // Both sides are compared as int.
        QCOMPARE(int(TPDFStatementParser::DetermineBank(text, current)), int(bank));
    }

    // Each bank's row: its markers name it, and the quirks the walk asks of it are its own.
    void bankProfiles()
    {
        // Each profile carries the statement type that its bank implies. Chase implies none, so
        // the type is left to DetermineType.
        QCOMPARE(BankProfile(TBank::FNB).Type, TStatementType::BankAccount);
        QCOMPARE(BankProfile(TBank::RBCCard).Type, TStatementType::CreditCard);
        QCOMPARE(BankProfile(TBank::Chase).Type, TStatementType::Unknown);
        QVERIFY(BankProfile(TBank::Unknown).Quirks.Has(TBankQuirk::OpenToRefinement));
        QVERIFY(BankProfile(TBank::TDBank).Quirks.Has(TBankQuirk::OpenToRefinement));
        QVERIFY(!BankProfile(TBank::TDCanadaCard).Quirks.Has(TBankQuirk::OpenToRefinement));
        QVERIFY(BankProfile(TBank::NCB).Quirks.Has(TBankQuirk::BalanceTitleIsColumn));
        QVERIFY(!BankProfile(TBank::Chase).Quirks.Has(TBankQuirk::BalanceTitleIsColumn));
        // For these banks, a profile's Bank field equals the key it was looked up with.
        for (const TBank bank : {TBank::RBC, TBank::Chase, TBank::CapitalOne, TBank::USBank, TBank::Guilford})
            QCOMPARE(BankProfile(bank).Bank, bank);
    }

    void determineType_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TStatementType>("current");
        QTest::addColumn<TStatementType>("type");
        QTest::newRow("card") << QStringLiteral("VISA") << TStatementType::Unknown << TStatementType::CreditCard;
        // A card word next to an excluded word does not count.
        QTest::newRow("excluded word") << QStringLiteral("NEW VISA CARD") << TStatementType::Unknown
                                       << TStatementType::Unknown;
        // Unlike DetermineBank, which returns the current bank, a type already known yields
        // Unknown, meaning no change.
        QTest::newRow("type known") << QStringLiteral("VISA") << TStatementType::BankAccount << TStatementType::Unknown;
        QTest::newRow("bank account") << QStringLiteral("Premium Checking Account") << TStatementType::Unknown
                                      << TStatementType::BankAccount;
        QTest::newRow("nothing") << QStringLiteral("Page 2 of 3") << TStatementType::Unknown << TStatementType::Unknown;
    }
    void determineType()
    {
        QFETCH(QString, text);
        QFETCH(TStatementType, current);
        QFETCH(TStatementType, type);
        QCOMPARE(TPDFStatementParser::DetermineType(text, current), type);
    }

    void headerMatch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("match");
        QTest::newRow("title") << QStringLiteral("Amount") << true;
        // A known title with an excluded form ("AMOUNTS") does not match.
        QTest::newRow("excluded") << QStringLiteral("AMOUNTS") << false;
        // Texts longer than 45 characters are never headers, even when they start with a title.
        QTest::newRow("46 characters") << QStringLiteral("Amount").leftJustified(46, QLatin1Char('x')) << false;
        QTest::newRow("45 characters") << QStringLiteral("Amount").leftJustified(45, QLatin1Char('x')) << true;
    }
    void headerMatch()
    {
        QFETCH(QString, text);
        QTEST(TPDFStatementParser::HeaderMatch(text), "match");
    }

    void headerMatchSure_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("section");
        QTest::addColumn<TBank>("bank");
        QTest::addColumn<bool>("sure");
        // "Date" is a sure title only when the next element is a title too. A following date value
        // shows it is data instead.
        QTest::newRow("date before a title")
            << QStringLiteral("Date") << QStringLiteral("Description") << QString() << TBank::Unknown << true;
        QTest::newRow("date before a date value")
            << QStringLiteral("Date") << QStringLiteral("01/05/2018") << QString() << TBank::Unknown << false;
        QTest::newRow("long") << QStringLiteral("Date of the last payment we received") << QStringLiteral("x")
                              << QString() << TBank::Unknown << false;
        QTest::newRow("excluded") << QStringLiteral("Minimum payment due") << QStringLiteral("x") << QString()
                                  << TBank::Unknown << false;
        // "Check" counts only inside a section whose name matches "CHECKS PAID".
        QTest::newRow("check in a check section") << QStringLiteral("Check") << QStringLiteral("x")
                                                  << QStringLiteral("CHECKS PAID") << TBank::Unknown << true;
        QTest::newRow("check elsewhere") << QStringLiteral("Check") << QStringLiteral("x") << QString()
                                         << TBank::Unknown << false;
        // "Balance" counts as a column title only for a bank whose profile has
        // BalanceTitleIsColumn, such as NCB.
        QTest::newRow("balance title of one bank")
            << QStringLiteral("Balance") << QStringLiteral("x") << QString() << TBank::NCB << true;
        QTest::newRow("balance title elsewhere")
            << QStringLiteral("Balance") << QStringLiteral("x") << QString() << TBank::Unknown << false;
        // Words like "Value" need a title after them, and without a next element they are not
        // sure.
        QTest::newRow("a word that needs a title after it")
            << QStringLiteral("Value") << QStringLiteral("Date") << QString() << TBank::Unknown << true;
        QTest::newRow("the same before a value")
            << QStringLiteral("Value") << QStringLiteral("12.50") << QString() << TBank::Unknown << false;
        QTest::newRow("no element after it")
            << QStringLiteral("Value") << QString() << QString() << TBank::Unknown << false;
    }
    void headerMatchSure()
    {
        QFETCH(QString, text);
        QFETCH(QString, next);
        QFETCH(QString, section);
        QFETCH(TBank, bank);
        // An empty `next` column means no following element, which is passed as nullptr.
        QTEST(TPDFStatementParser::HeaderMatchSure(Element(text), next.isEmpty() ? nullptr : Element(next), section,
                                                   bank),
              "sure");
    }

    void sectionCleanUp_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clean");
        // A leading count is removed, but a zero or a leading word is kept.
        QTest::newRow("count") << QStringLiteral("3 WITHDRAWALS") << QStringLiteral("WITHDRAWALS");
        QTest::newRow("no count") << QStringLiteral("WITHDRAWALS") << QStringLiteral("WITHDRAWALS");
        QTest::newRow("zero is no count") << QStringLiteral("0 WITHDRAWALS") << QStringLiteral("0 WITHDRAWALS");
        QTest::newRow("a word first") << QStringLiteral("ATM WITHDRAWALS") << QStringLiteral("ATM WITHDRAWALS");
    }
    void sectionCleanUp()
    {
        QFETCH(QString, text);
        QTEST(TPDFStatementParser::SectionCleanUp(text), "clean");
    }

    void findHeader_data()
    {
        QTest::addColumn<QList<QStringList>>("lines"); // per line: "left:text" cells
        QTest::addColumn<bool>("found");
        QTest::addColumn<QStringList>("header");
        // The two elements "POST" and "DATE" are joined into one title. Known titles come back
        // uppercase, while "Date" keeps its case.
        QTest::newRow("title split in two elements")
            << QList<QStringList>{{QStringLiteral("100:POST"), QStringLiteral("180:DATE"),
                                   QStringLiteral("400:DESCRIPTION"), QStringLiteral("1500:AMOUNT")}}
            << true
            << QStringList{QStringLiteral("POST DATE"), QStringLiteral("DESCRIPTION"), QStringLiteral("AMOUNT")};
        // A title on the line above is joined to the title at the same left edge below it. This
        // gives "Withdrawals AMOUNT" at 1000 and "Deposits AMOUNT" at 1300.
        QTest::newRow("titles over two lines")
            << QList<QStringList>{{QStringLiteral("1000:Withdrawals"), QStringLiteral("1300:Deposits")},
                                  {QStringLiteral("100:Date"), QStringLiteral("400:Description"),
                                   QStringLiteral("1000:Amount"), QStringLiteral("1300:Amount")}}
            << true
            << QStringList{QStringLiteral("Date"), QStringLiteral("DESCRIPTION"), QStringLiteral("Withdrawals AMOUNT"),
                           QStringLiteral("Deposits AMOUNT")};
        // Debit and credit amounts are renamed to the fixed titles MONEY OUT and MONEY IN.
        QTest::newRow("debit and credit amounts stay apart")
            << QList<QStringList>{{QStringLiteral("100:Date"), QStringLiteral("400:Details"),
                                   QStringLiteral("1000:Debit Amount"), QStringLiteral("1300:Credit Amount")}}
            << true
            << QStringList{QStringLiteral("Date"), QStringLiteral("Details"), QStringLiteral("MONEY OUT"),
                           QStringLiteral("MONEY IN")};
        // A repeated title is suffixed with its zero-based position in the header: the second Date
        // is fourth, so it becomes "#3".
        QTest::newRow("repeated titles are numbered")
            << QList<QStringList>{{QStringLiteral("100:Date"), QStringLiteral("300:Amount"),
                                   QStringLiteral("600:Description"), QStringLiteral("1200:Date"),
                                   QStringLiteral("1400:Amount")}}
            << true
            << QStringList{QStringLiteral("Date"), QStringLiteral("AMOUNT"), QStringLiteral("DESCRIPTION"),
                           QStringLiteral("Date #3"), QStringLiteral("AMOUNT #4")};
        // Money columns without a description column are not a complete header, so nothing is
        // found and the header stays empty.
        QTest::newRow("no description title gets one")
            << QList<QStringList>{{QStringLiteral("100:Date"), QStringLiteral("1000:Withdrawals"),
                                   QStringLiteral("1300:Deposits")}}
            << false << QStringList();
    }
    void findHeader()
    {
        QFETCH(QList<QStringList>, lines);
        TPDFStatementParser parser(0);
        TPage page;
        // Header lines are stacked LineHeight + 2 units apart, starting at 100.
        int top = 100;
        for (const QStringList& line : lines) {
            std::vector<TCell> cells;
            for (const QString& cell : line)
                cells.push_back({cell.section(QLatin1Char(':'), 0, 0).toInt(), cell.section(QLatin1Char(':'), 1)});
            AddLine(page, top, cells);
            top += LineHeight + 2;
        }
        // Records the element count before the data row, which adds three more 40 units below the
        // header.
        const int count = int(page.Texts.size());
        AddLine(page, top + 40,
                {{100, QStringLiteral("01/05")}, {400, QStringLiteral("SHOP")}, {1300, QStringLiteral("5.00")}});
        // FlushTable opens a fresh current table, so it must run before CurrentTable is read.
        parser.FlushTable(false, QString(), false);
        TCompleteTable& table = *parser.CurrentTable();
        int index = 0;
        // The search starts at index 0 with the page's first element, and moves index forward when
        // a header is found.
        QTEST(parser.FindHeader(page, table, index, page.Texts[0].get()), "found");
        QTEST(Texts(table.Header), "header");
        // On success, index is left on the first data element ("01/05"). On failure, it stays at
        // 0.
        if (!table.Header.Texts.empty())
            QCOMPARE(page.Texts[size_t(index)]->Value(), QStringLiteral("01/05"));
        else
            QCOMPARE(index, 0);
        // Joining header titles may merge elements but must never add any to the page.
        QVERIFY(int(page.Texts.size()) <= count + 3);
    }

    // A header that is not complete is dropped; its money columns are remembered for a header made up later.
    void findHeaderRemembersMoneyColumns()
    {
        TPDFStatementParser parser(0);
        TPage page;
        AddLine(page, 100,
                {{100, QStringLiteral("Date")},
                 {1000, QStringLiteral("Debit")},
                 {1300, QStringLiteral("Credit")},
                 {1600, QStringLiteral("Balance")}});
        AddLine(page, 200, {{100, QStringLiteral("01/05")}, {1000, QStringLiteral("5.00")}});
        parser.FlushTable(false, QString(), false);
        TCompleteTable& table = *parser.CurrentTable();
        int index = 0;
        // Date, Debit, Credit and Balance lack a description column, so the header is rejected and
        // index stays at 0.
        QVERIFY(!parser.FindHeader(page, table, index, page.Texts[0].get()));
        QVERIFY(table.Header.Texts.empty());
        QCOMPARE(index, 0);
        // The rejected header's money titles are still kept on the table, as raw pointers to its
        // elements.
        QVERIFY(table.DebitColumn && table.CreditColumn);
        QCOMPARE(table.DebitColumn->Value(), QStringLiteral("Debit"));
        QCOMPARE(table.CreditColumn->Value(), QStringLiteral("Credit"));

        // The same header in a table that is skipped anyway counts as found.
        parser.FlushTable(false, QString(), false);
        // A table already marked as skipped accepts the same incomplete header as found.
        parser.CurrentTable()->skip = true;
        index = 0;
        QVERIFY(parser.FindHeader(page, *parser.CurrentTable(), index, page.Texts[0].get()));
    }

    // Money columns and a check number but no date, next to a date value on the header line: a description
    // column that stands for the date too is made up at the date's place.
    void findHeaderDetailsBesideADate()
    {
        TPDFStatementParser parser(0);
        TPage page;
        AddLine(page, 100,
                {{100, QStringLiteral("01/05")},
                 {400, QStringLiteral("Check No")},
                 {1000, QStringLiteral("Debit")},
                 {1300, QStringLiteral("Credit")}});
        AddLine(page, 200, {{100, QStringLiteral("01/06")}, {1000, QStringLiteral("5.00")}});
        parser.FlushTable(false, QString(), false);
        TCompleteTable& table = *parser.CurrentTable();
        // The search starts at element 1 ("Check No"), after the date value that opens the header
        // line.
        int index = 1;
        QVERIFY(parser.FindHeader(page, table, index, page.Texts[1].get()));
        QCOMPARE(Texts(table.Header), (QStringList{QStringLiteral("DETAILS"), QStringLiteral("Check No"),
                                                   QStringLiteral("MONEY OUT"), QStringLiteral("MONEY IN")}));
        // The made-up DETAILS column takes the date value's left edge, 100.
        QCOMPARE(table.Header.Texts.front()->Left, 100);
    }

    void findHeaderMarksDueDates()
    {
        TPDFStatementParser parser(0);
        TPage page;
        AddLine(page, 100,
                {{100, QStringLiteral("Date")},
                 {400, QStringLiteral("Description")},
                 {1000, QStringLiteral("Amount")},
                 {1300, QStringLiteral("Due Date")}});
        AddLine(page, 200, {{100, QStringLiteral("01/06")}, {1000, QStringLiteral("5.00")}});
        parser.FlushTable(false, QString(), false);
        int index = 0;
        QVERIFY(parser.FindHeader(page, *parser.CurrentTable(), index, page.Texts[0].get()));
        // A "Due Date" column marks the whole table as skipped, though the header still counts as
        // found.
        QVERIFY(parser.CurrentTable()->skip);
        // Index 4 is the first element after the four header titles, which is the data row's
        // "01/05".
        QCOMPARE(index, 4);
    }

    // Keeping the header shares its cells: the table left behind still maps its columns by them.
    void flushTableSharesTheHeader()
    {
        TPDFStatementParser parser(0);
        TPage page;
        // A table titled DEPOSITS is opened and given a header, so the next flush has cells to
        // share.
        parser.FlushTable(false, QStringLiteral("DEPOSITS"), false);
        TCompleteTable* old = parser.CurrentTable();
        for (TTextElement* cell :
             AddLine(page, 100,
                     {{100, QStringLiteral("Date")}, {400, QStringLiteral("Memo")}, {1000, QStringLiteral("Amount")}}))
            old->Header.AddText(cell);
        old->Direction.Credits = true;
        // True as the first argument keeps the current header for the new table.
        parser.FlushTable(true, QStringLiteral("DEPOSITS"), false);
        TCompleteTable* table = parser.CurrentTable();
        QVERIFY(table != old);
        // The same element pointers appear in both headers, not copies.
        QCOMPARE(table->Header.Texts, old->Header.Texts);
        // The shared cells' Top is set to 0, although AddLine placed them at 100. The old table
        // sees this change too, because it holds the same cells.
        QCOMPARE(table->Header.Texts[0]->Top, 0);
        QCOMPARE(table->Header.Left, 100);
        QVERIFY(table->Direction.Credits);
        QCOMPARE(table->HeaderText, QStringLiteral("DEPOSITS"));
        // Both the table that was closed and the new current one are listed as complete tables.
        QCOMPARE(parser.CompleteTables().size(), size_t(2));
    }

    // The last good table passes its direction on when it has no title: it is compared with the new table's
    // title before that is set, so a titled last good table never does.
    void flushTableDirectionOfTheLastGoodTable_data()
    {
        QTest::addColumn<QString>("lastTitle");
        QTest::addColumn<bool>("debits");
        QTest::newRow("untitled") << QString() << true;
        QTest::newRow("titled the same as the new table") << QStringLiteral("DEPOSITS") << false;
    }
    void flushTableDirectionOfTheLastGoodTable()
    {
        QFETCH(QString, lastTitle);
        TPDFStatementParser parser(0);
        TPage page;
        // The table opened here becomes the last good table once it has a row.
        parser.FlushTable(false, lastTitle, false);
        TCompleteTable* last = parser.CurrentTable();
        last->Direction.Debits = true;
        auto row = std::make_unique<TLine>();
        // One data row is enough to make the table a good one.
        row->AddText(AddLine(page, 200, {{100, QStringLiteral("01/05")}})[0]);
        last->AddLine(std::move(row));
        parser.FlushTable(false, QString(), false); // closes the table with rows: it becomes the last good one
        // Debits passes to DEPOSITS only when the last good table had no title. Its title is
        // compared before the new title is set, so a title equal to the new one does not count.
        parser.FlushTable(false, QStringLiteral("DEPOSITS"), false);
        QTEST(parser.CurrentTable()->Direction.Debits, "debits");
        QCOMPARE(parser.CurrentTable()->HeaderText, QStringLiteral("DEPOSITS"));
    }
};

QTEST_GUILESS_MAIN(TestPDFStatementParser)
#include "TestPDFStatementParser.moc"
