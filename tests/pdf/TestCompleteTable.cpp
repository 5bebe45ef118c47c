// Quorble - tests of statement tables: header kinds, gathering rows, columns and made-up headers.
#include "PageBuilder.h"

#include "pdf/CompleteTable.h"
#include "pdf/PDFRunContext.h"
#include "pdf/Page.h"
#include "recognition/Amounts.h"
#include "recognition/DateHelper.h"

#include <QTest>

using namespace PageBuilder;

namespace {

// Header cells of a table at `top`; the cells are elements of the page, as the walk finds them.
void SetHeader(TCompleteTable& table, TPage& page, int top, const std::vector<TCell>& cells)
{
    // AddLine puts the cells on the page first, so each header cell is also a page element with
    // its own index, as the walk would find it; the header only keeps pointers to them.
    for (TTextElement* cell : AddLine(page, top, cells))
        table.Header.AddText(cell);
}

// Values of the line's cells in line order, so one QCOMPARE shows both what the row gathered and
// how it was split.
QStringList Texts(const TLine& line)
{
    QStringList texts;
    for (const TTextElement* e : line.Texts)
        texts << e->Value();
    return texts;
}

// The header cell each row cell was assigned to, by its text.
QStringList Columns(const TLine& line)
{
    // A cell with no header element shows as "-", so an unassigned cell keeps its place and the
    // list lines up position for position with Texts.
    QStringList columns;
    for (const TTextElement* e : line.Texts)
        columns << (e->HeaderElement ? e->HeaderElement->Value() : QStringLiteral("-"));
    return columns;
}

// FindLine takes this position by reference and moves it on, so the tests fetch the start index
// here and read it back afterwards to see where the walk would go on.
int IndexOf(const TPage& page, const TTextElement* e)
{
    return page.IndexOfText(e);
}

// Widths come from CharWidth: Date spans 100 to 163, Description 400 to 575 and Amount 1500 to
// 1595.
const std::vector<TCell> DateDescriptionAmount = {
    {100, QStringLiteral("Date")}, {400, QStringLiteral("Description")}, {1500, QStringLiteral("Amount")}};

// The given widths fix the money columns at Withdrawals 1000 to 1199, Deposits 1300 to 1449 and
// Balance 1600 to 1729, the spans the adjust tests place their amounts against.
const std::vector<TCell> FiveColumns = {{100, QStringLiteral("Date")},
                                        {400, QStringLiteral("Description")},
                                        {1000, QStringLiteral("Withdrawals"), 200},
                                        {1300, QStringLiteral("Deposits"), 150},
                                        {1600, QStringLiteral("Balance"), 130}};

} // namespace

class TestCompleteTable : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function, so each one classifies dates and numbers against the pinned
    // day, date order, default year and separator; the pins are lifted only once, after the last
    // function.
    void init() { PageBuilder::PinRecognisers(); }
    void cleanupTestCase() { PageBuilder::UnpinRecognisers(); }

    // Each row pairs a header title with the integer HeaderTextMap is expected to map it to; a
    // title it does not recognise, such as Reference, maps to 0.
    void headerTextKinds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::newRow("date") << QStringLiteral("Date") << 16;
        QTest::newRow("posting date, exact") << QStringLiteral("Posting Date") << 16;
        QTest::newRow("date found inside") << QStringLiteral("Statement Date") << 16;
        QTest::newRow("description stands for the date too") << QStringLiteral("Description") << 24;
        QTest::newRow("transaction") << QStringLiteral("TRANSACTION") << 24;
        QTest::newRow("withdrawals start with a debit title") << QStringLiteral("Withdrawals") << 2;
        QTest::newRow("deposits") << QStringLiteral("Deposits") << 4;
        QTest::newRow("amount") << QStringLiteral("Amount") << 6;
        QTest::newRow("balance") << QStringLiteral("Balance") << 1;
        QTest::newRow("check number counts as description") << QStringLiteral("Check No.") << 8;
        QTest::newRow("reference is no kind") << QStringLiteral("Reference") << 0;
    }
    void headerTextKinds()
    {
        QFETCH(QString, text);
        // The mapped value is read through toInt, so a title with no entry compares as 0.
        QTEST(int(TCompleteTable::HeaderTextMap(text).toInt()), "kind");
    }

    // Found and complete are checked apart: per the rows, a Date, Details, Balance header is found
    // but not complete, while Transaction and Amount is complete without being found.
    void headerCompleteness_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<bool>("found");
        QTest::addColumn<bool>("complete");
        QTest::newRow("date description amount")
            << QStringList{QStringLiteral("Date"), QStringLiteral("Description"), QStringLiteral("Amount")} << true
            << true;
        QTest::newRow("a balance alone does not complete")
            << QStringList{QStringLiteral("Date"), QStringLiteral("Details"), QStringLiteral("Balance")} << true
            << false;
        QTest::newRow("transaction and amount")
            << QStringList{QStringLiteral("Transaction"), QStringLiteral("Amount")} << false << true;
    }
    void headerCompleteness()
    {
        QFETCH(QStringList, cells);
        TPDFRunContext context;
        TCompleteTable table(context);
        TPage page;
        std::vector<TCell> line;
        // Cells sit 400 units apart from 100, so a third cell starts at 900.
        for (qsizetype k = 0; k < cells.size(); ++k)
            line.push_back({int(100 + 400 * k), cells.at(k)});
        SetHeader(table, page, 100, line);
        QTEST(table.HeaderFound(), "found");
        QTEST(table.HeaderComplete(), "complete");
    }

    void firstInLine()
    {
        TPDFRunContext context;
        TCompleteTable table(context);
        TPage page;
        const auto row =
            AddLine(page, 200,
                    {{100, QStringLiteral("01/15")}, {400, QStringLiteral("COFFEE")}, {1500, QStringLiteral("4.50")}});
        const auto lone = AddLine(page, 300, {{100, QStringLiteral("01/16")}});
        const auto pair = AddLine(page, 400, {{100, QStringLiteral("01/17")}, {1500, QStringLiteral("9.00")}});
        // A line after the pair, so the pair's elements are not the last on the page.
        AddLine(page, 500, {{100, QStringLiteral("end")}});
        QVERIFY(table.FirstInLine(page, row[0], 0));
        QVERIFY(!table.FirstInLine(page, row[1], 1)); // its line started left of it
        // A date alone on its line is expected not to count as the start of a row.
        QVERIFY(!table.FirstInLine(page, lone[0], 3));
        QVERIFY(table.FirstInLine(page, pair[0], 4)); // a date and one more cell
    }

    // The first element holds date, description and amount in one text.
    void findLineSplitsAGluedRow()
    {
        TPDFRunContext context;
        TCompleteTable table(context);
        TPage page;
        SetHeader(table, page, 100, DateDescriptionAmount);
        // One text 1450 wide runs from 100 to 1549, across all three header columns, so FindLine
        // has to cut it into parts and give each part a column.
        const auto row = AddLine(page, 200, {{100, QStringLiteral("01/15 COFFEE 4.50"), 1450}});
        AddLine(page, 300,
                {{100, QStringLiteral("01/16")}, {400, QStringLiteral("TEA")}, {1500, QStringLiteral("2.00")}});
        // Index 3: the three header cells come before the row on the page.
        int index = IndexOf(page, row[0]);
        const auto line = table.FindLine(page, row[0], index);
        QCOMPARE(Texts(*line),
                 (QStringList{QStringLiteral("01/15"), QStringLiteral("COFFEE"), QStringLiteral("4.50")}));
        QCOMPARE(Columns(*line),
                 (QStringList{QStringLiteral("Date"), QStringLiteral("Description"), QStringLiteral("Amount")}));
        QCOMPARE(page.Texts[size_t(index)]->Value(), QStringLiteral("01/16")); // the walk goes on at the next row
    }

    // Each row splits the amount over two elements: "1,234" spans 1500 to 1579 and the second part
    // starts right after it at 1580, or a little further right for the minus and the credit mark.
    void findLineRepairsAmounts_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("secondLeft");
        QTest::addColumn<QString>("amount");
        QTest::newRow("decimals apart") << QStringLiteral("1,234") << QStringLiteral(".56") << 1580
                                        << QStringLiteral("1,234.56");
        QTest::newRow("credit mark apart")
            << QStringLiteral("45.00") << QStringLiteral("CR") << 1600 << QStringLiteral("-45.00");
        QTest::newRow("minus apart") << QStringLiteral("45.00") << QStringLiteral("-") << 1590
                                     << QStringLiteral("-45.00");
    }
    void findLineRepairsAmounts()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, secondLeft);
        TPDFRunContext context;
        TCompleteTable table(context);
        TPage page;
        SetHeader(table, page, 100, DateDescriptionAmount);
        const auto row = AddLine(
            page, 200,
            {{100, QStringLiteral("01/15")}, {400, QStringLiteral("REFUND")}, {1500, first}, {secondLeft, second}});
        // The next row lies well below, at 400, so after the repair the index is expected to stop
        // on its date, 01/20.
        AddLine(page, 400, {{100, QStringLiteral("01/20")}, {400, QStringLiteral("NEXT")}});
        int index = IndexOf(page, row[0]);
        const auto line = table.FindLine(page, row[0], index);
        // The two amount fragments are expected back as one third cell, with a trailing credit
        // mark or minus turned into a leading minus.
        QCOMPARE(line->Texts.size(), size_t(3));
        QTEST(line->Texts[2]->Value(), "amount");
        QCOMPARE(page.Texts[size_t(index)]->Value(), QStringLiteral("01/20"));
    }

    // The row at 200 ends at 229 and the line at 232 sits just below it; only the text under the
    // description that is neither a total nor a balance is expected to join the row.
    void findLineEnds_data()
    {
        QTest::addColumn<QString>("below");
        QTest::addColumn<int>("belowLeft");
        QTest::addColumn<QStringList>("row");
        QTest::newRow("description goes on")
            << QStringLiteral("LONDON GB") << 400
            << QStringList{QStringLiteral("01/15"), QStringLiteral("CARD PAYMENT LONDON GB"), QStringLiteral("4.50")};
        QTest::newRow("a date in the first column")
            << QStringLiteral("01/16") << 100
            << QStringList{QStringLiteral("01/15"), QStringLiteral("CARD PAYMENT"), QStringLiteral("4.50")};
        QTest::newRow("a total") << QStringLiteral("TOTAL") << 400
                                 << QStringList{QStringLiteral("01/15"), QStringLiteral("CARD PAYMENT"),
                                                QStringLiteral("4.50")};
        QTest::newRow("a balance row") << QStringLiteral("CLOSING BALANCE") << 400
                                       << QStringList{QStringLiteral("01/15"), QStringLiteral("CARD PAYMENT"),
                                                      QStringLiteral("4.50")};
    }
    void findLineEnds()
    {
        QFETCH(QString, below);
        QFETCH(int, belowLeft);
        TPDFRunContext context;
        TCompleteTable table(context);
        TPage page;
        SetHeader(table, page, 100, DateDescriptionAmount);
        const auto row = AddLine(
            page, 200,
            {{100, QStringLiteral("01/15")}, {400, QStringLiteral("CARD PAYMENT")}, {1500, QStringLiteral("4.50")}});
        std::vector<TCell> next{{belowLeft, below}};
        // A balance row carries its amount at 1800, right of every header column.
        if (below.contains(QLatin1String("BALANCE")))
            next.push_back({1800, QStringLiteral("2,334.80")});
        AddLine(page, 232, next);
        // A last line far below, so the walk has a following row to stop at.
        AddLine(page, 600, {{100, QStringLiteral("page end")}});
        int index = IndexOf(page, row[0]);
        QTEST(Texts(*table.FindLine(page, row[0], index)), "row");
    }

    // A row ends where the next begins only once it has an amount with decimals: a whole number (a reference,
    // a check number) is no amount, and the line below still belongs to the row.
    void findLineWantsAnAmountWithDecimals_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("row");
        QTest::newRow("amount") << QStringLiteral("500.00")
                                << QStringList{QStringLiteral("01/15"), QStringLiteral("COFFEE"),
                                               QStringLiteral("500.00")};
        // The whole number is no amount: it goes with the description, and the line below joins the row.
        QTest::newRow("whole number") << QStringLiteral("500")
                                      << QStringList{QStringLiteral("01/15"), QStringLiteral("COFFEE 500 SHOP"),
                                                     QStringLiteral("7.50")};
    }
    // With "500" the row has no amount yet, so SHOP at 420 and 7.50 on the line below are taken
    // in; with "500.00" the row closes before them.
    void findLineWantsAnAmountWithDecimals()
    {
        QFETCH(QString, number);
        TPDFRunContext context;
        TCompleteTable table(context);
        TPage page;
        SetHeader(table, page, 100, DateDescriptionAmount);
        const auto row =
            AddLine(page, 200, {{100, QStringLiteral("01/15")}, {400, QStringLiteral("COFFEE")}, {1500, number}});
        AddLine(page, 232, {{420, QStringLiteral("SHOP")}, {1500, QStringLiteral("7.50")}});
        AddLine(page, 600, {{100, QStringLiteral("page end")}});
        int index = IndexOf(page, row[0]);
        QTEST(Texts(*table.FindLine(page, row[0], index)), "row");
    }

    // The walk never starts at the last element, but a row gathers it: the row then ends at the last index.
    void findLineTakesTheLastElement()
    {
        // Only the header and one row: the row's amount is the page's last element, at index 5.
        TPDFRunContext context;
        TCompleteTable table(context);
        TPage page;
        SetHeader(table, page, 100, DateDescriptionAmount);
        const auto row =
            AddLine(page, 200,
                    {{100, QStringLiteral("01/15")}, {400, QStringLiteral("COFFEE")}, {1500, QStringLiteral("4.50")}});
        int index = IndexOf(page, row[0]);
        const auto line = table.FindLine(page, row[0], index);
        QCOMPARE(line->Texts.size(), size_t(3));
        // Gathering the last element leaves the index on it, 5, not one past the end.
        QCOMPARE(index, int(page.Texts.size()) - 1);
    }

    // Date, Description, Withdrawals, Deposits, Balance with one amount under Deposits: every column gets its
    // cell, in header order.
    void adjustFillsEveryColumn()
    {
        TPDFRunContext context;
        TCompleteTable table(context);
        TPage page;
        SetHeader(table, page, 100, FiveColumns);
        // "45.00" at 1330 with width 100 ends at 1429, inside Deposits (1300 to 1449), so it is
        // expected in the fourth cell, with empty cells standing in for Withdrawals and Balance.
        const auto row = AddLine(
            page, 200,
            {{100, QStringLiteral("01/15")}, {400, QStringLiteral("PAYROLL")}, {1330, QStringLiteral("45.00"), 100}});
        AddLine(page, 600, {{100, QStringLiteral("page end")}});
        int index = IndexOf(page, row[0]);
        const auto line = table.FindLine(page, row[0], index);
        QCOMPARE(Texts(*line), (QStringList{QStringLiteral("01/15"), QStringLiteral("PAYROLL"), QString(),
                                            QStringLiteral("45.00"), QString()}));
        QCOMPARE(Columns(*line),
                 (QStringList{QStringLiteral("Date"), QStringLiteral("Description"), QStringLiteral("Withdrawals"),
                              QStringLiteral("Deposits"), QStringLiteral("Balance")}));
    }

    // An amount printed right-aligned under a narrow title starts left of it: it still belongs to that
    // column, not to the one before (the third of the tests that let a cell pass to a later column).
    void adjustRightAlignedAmount_data()
    {
        // "1,234.56" is 170 wide: from 1280 it ends at 1449, the right edge of Deposits, though it
        // starts 20 left of that title; from 1050 it ends at 1219, after Withdrawals (1000 to
        // 1199) ends and before Deposits begins.
        QTest::addColumn<int>("left");
        QTest::addColumn<QString>("column");
        QTest::newRow("under deposits, starting left of the title") << 1280 << QStringLiteral("Deposits");
        QTest::newRow("under withdrawals") << 1050 << QStringLiteral("Withdrawals");
    }
    void adjustRightAlignedAmount()
    {
        QFETCH(int, left);
        TPDFRunContext context;
        TCompleteTable table(context);
        TPage page;
        SetHeader(table, page, 100, FiveColumns);
        // The cells go into a TLine by hand, so AdjustLineToHeader is tested apart from FindLine.
        TLine line;
        for (TTextElement* e : AddLine(page, 200,
                                       {{100, QStringLiteral("01/15")},
                                        {400, QStringLiteral("PAYROLL")},
                                        {left, QStringLiteral("1,234.56"), 170}}))
            line.AddText(e);
        table.AdjustLineToHeader(line);
        // Five cells: one per header column, with empty ones where the row has nothing.
        QCOMPARE(line.Texts.size(), size_t(5));
        const auto amount = std::find_if(line.Texts.begin(), line.Texts.end(),
                                         [](const TTextElement* e) { return e->Value() == QLatin1String("1,234.56"); });
        QVERIFY(amount != line.Texts.end());
        QTEST((*amount)->HeaderElement->Value(), "column");
        // The amount's position in the adjusted line is expected to match its column, as Columns
        // reads it.
        QCOMPARE(Columns(line)[int(amount - line.Texts.begin())], (*amount)->HeaderElement->Value());
    }

    // CARD at 400 and PAYMENT at 600 both lie before Amount at 1500 and so share the Description
    // column; LONDON from the line below, also at 400, is expected to join them.
    void adjustJoinsCellsOfOneColumn()
    {
        TPDFRunContext context;
        TCompleteTable table(context);
        TPage page;
        SetHeader(table, page, 100, DateDescriptionAmount);
        TLine line;
        for (TTextElement* e : AddLine(page, 200,
                                       {{100, QStringLiteral("01/15")},
                                        {400, QStringLiteral("CARD")},
                                        {600, QStringLiteral("PAYMENT")},
                                        {1500, QStringLiteral("4.50")}}))
            line.AddText(e);
        TTextElement* below = AddLine(page, 232, {{400, QStringLiteral("LONDON")}})[0];
        line.AddText(below);
        table.AdjustLineToHeader(line);
        QCOMPARE(Texts(line),
                 (QStringList{QStringLiteral("01/15"), QStringLiteral("CARD PAYMENT LONDON"), QStringLiteral("4.50")}));
        // LONDON's top is 232, so the joined cell is expected to end at 232 + 30 - 1 = 261.
        QCOMPARE(line.Texts[1]->Bottom(), below->Top + LineHeight - 1); // the cell reaches down to LONDON
        QVERIFY(below->Value().isEmpty());                              // emptied, still on the page
    }

    // A "0" printed before the number of its column (a zero left behind by the form) does not end the column:
    // the number is taken into the same column instead of sliding into the next one.
    void adjustZeroBeforeANumber()
    {
        TPDFRunContext context;
        TCompleteTable table(context);
        TPage page;
        SetHeader(table, page, 100, FiveColumns);
        TLine line;
        // "0" spans 1310 to 1325 and "45.00" 1340 to 1419, both inside Deposits (1300 to 1449);
        // "900.00" spans 1600 to 1695, under Balance.
        for (TTextElement* e : AddLine(page, 200,
                                       {{100, QStringLiteral("01/15")},
                                        {400, QStringLiteral("PAYROLL")},
                                        {1310, QStringLiteral("0"), 16},
                                        {1340, QStringLiteral("45.00"), 80},
                                        {1600, QStringLiteral("900.00"), 96}}))
            line.AddText(e);
        table.AdjustLineToHeader(line);
        QCOMPARE(Columns(line),
                 (QStringList{QStringLiteral("Date"), QStringLiteral("Description"), QStringLiteral("Withdrawals"),
                              QStringLiteral("Deposits"), QStringLiteral("Balance")}));
        // The zero and the number are expected joined with a space in the Deposits cell.
        QCOMPARE(line.Texts[3]->Value(), QStringLiteral("0 45.00"));
        QCOMPARE(line.Texts[4]->Value(), QStringLiteral("900.00"));
    }

    // Each row gives the cells of a row with no real header and the titles ArtificialHeader is
    // expected to make up from them; a non-empty title goes into HeaderText first.
    void artificialHeader_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QStringList>("header");
        QTest::newRow("date, memo, amount")
            << QString() << QStringList{QStringLiteral("12/03"), QStringLiteral("Check 1001"), QStringLiteral("45.00")}
            << QStringList{QStringLiteral("Date"), QStringLiteral("Memo"), QStringLiteral("Amount")};
        QTest::newRow("check list") << QStringLiteral("CHECKS PAID")
                                    << QStringList{QStringLiteral("1001"), QStringLiteral("01/05"),
                                                   QStringLiteral("45.00")}
                                    << QStringList{QStringLiteral("Check"), QStringLiteral("Date"),
                                                   QStringLiteral("Amount")};
        // Seven cells are expected to yield six titles: SHOP and STORE share one Memo column.
        QTest::newRow("row number, two dates, two amounts")
            << QString() << QStringList{QStringLiteral("12"),   QStringLiteral("01/05"), QStringLiteral("01/06"),
                                        QStringLiteral("SHOP"), QStringLiteral("STORE"), QStringLiteral("5.00"),
                                        QStringLiteral("95.00")}
            << QStringList{QStringLiteral("Row #"), QStringLiteral("Date"),   QStringLiteral("Date 2"),
                           QStringLiteral("Memo"),  QStringLiteral("Amount"), QStringLiteral("Amount 2")};
    }
    void artificialHeader()
    {
        QFETCH(QString, title);
        QFETCH(QStringList, row);
        TPDFRunContext context;
        TCompleteTable table(context);
        // HeaderText is set before ArtificialHeader runs, which is how the "CHECKS PAID" title
        // reaches it.
        table.HeaderText = title;
        TPage page;
        std::vector<TCell> cells;
        for (qsizetype k = 0; k < row.size(); ++k)
            cells.push_back({int(100 + 300 * k), row.at(k)});
        TLine line;
        for (TTextElement* e : AddLine(page, 200, cells))
            line.AddText(e);
        table.ArtificialHeader(line);
        QVERIFY(table.IsHeaderArtificial);
        QTEST(Texts(table.Header), "header");
        // The made-up header is expected at 198, two units above the row's top of 200.
        QCOMPARE(table.Header.Top, 198);
    }

    void inLinesFollowsTheRows()
    {
        TPDFRunContext context;
        TCompleteTable table(context);
        TPage page;
        SetHeader(table, page, 100, DateDescriptionAmount);
        const auto row = AddLine(page, 200,
                                 {{100, QStringLiteral("01/15")},
                                  {400, QStringLiteral("COFFEE")},
                                  {1500, QStringLiteral("4.50")},
                                  {2000, QStringLiteral("far right")}});
        // A header cell counts as being in the table's lines, and a row cell does not until its
        // line is added.
        QVERIFY(table.InLines(table.Header.Texts[1]));
        QVERIFY(!table.InLines(row[0]));
        auto line = std::make_unique<TLine>();
        for (TTextElement* e : row)
            line->AddText(e);
        // AddLine takes the line over and hands back a pointer to it, used for the adjusting
        // below.
        TLine* added = table.AddLine(std::move(line));
        // Right after adding, every cell of the row counts, the one at 2000 included.
        QVERIFY(table.InLines(row[3]));
        // Adjusting the added row drops what fits no column; membership follows.
        table.Header.Right = 1700;
        // The right edge set just above is 1700, so the cell at 2000 lies past every column.
        table.AdjustAddedLine(*added);
        QVERIFY(table.InLines(row[0]));
        // Whether the far-right cell still counts must match whether the adjusted line still holds
        // it, so membership is checked against the line itself.
        QCOMPARE(table.InLines(row[3]),
                 added->Texts.end() != std::find(added->Texts.begin(), added->Texts.end(), row[3]));
    }
};

// Builds a main that runs each private slot as a test without a GUI application.
QTEST_GUILESS_MAIN(TestCompleteTable)
#include "TestCompleteTable.moc"
