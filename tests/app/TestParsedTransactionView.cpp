// Quorble - tests of the review grid's cell texts, alignment, sort order and sign reversal.
#include "app/ParsedTransactionView.h"
#include "app/ReviewRows.h"
#include "model/ParsedAccount.h"
#include "recognition/Amounts.h"
#include "recognition/DateHelper.h"

#include "TestSupport.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

using View = TParsedTransactionView;

// Builds transactions on one account and checks the grid's static column layout, the cell texts,
// the widest cell per column, the date format and row sorting through TReviewRows.
class TestParsedTransactionView : public QObject
{
    Q_OBJECT
private:
    // A fresh account is created in init for every test. It supplies "Everyday" and "CHECKING" to
    // the account columns of each transaction created on it.
    TParsedAccount* FAccount = nullptr;

    // Every transaction is dated in March 2024 at 13:00, so the date column reads "03/01/2024" by
    // default. The day argument only moves the day of the month.
    TParsedTransaction* Add(double amount, const QString& memo = QString(), int day = 1)
    {
        TParsedTransaction* t = TParsedTransaction::Create(*FAccount);
        t->SetAmount(amount);
        t->SetMemo(memo);
        t->SetDate(DateValue::FromQDateTime(QDate(2024, 3, day), QTime(13, 0)));
        return t;
    }

    // The part is attached to its parent before its amount and category are set. Nothing here
    // makes the parts add up to the parent's amount.
    TParsedTransaction* AddSplit(TParsedTransaction* parent, double amount, const QString& category)
    {
        TParsedTransaction* part = TParsedTransaction::Create(*FAccount);
        parent->AddSplitTransaction(part);
        part->SetSplitAmount(amount);
        part->SetRawCategory(category);
        return part;
    }

    // Reads the memos in the rows' current order, so after a Sort it shows where each transaction
    // moved.
    static QStringList Memos(const TReviewRows& rows)
    {
        QStringList memos;
        for (int i = 0; i < rows.Count(); ++i)
            memos << rows.Transaction(i)->GetMemo();
        return memos;
    }

private Q_SLOTS:
    // Fixing the decimal separator to "." makes amounts read "1,234.50" on any machine.
    // ResetForTests undoes captions and date formats left by an earlier test.
    void init()
    {
        SetSystemDecimalSeparatorForTests(QChar(u'.'));
        View::ResetForTests();
        FAccount = TParsedAccount::Create(QStringLiteral("a.ofx"));
        FAccount->FAccountName = QStringLiteral("Everyday");
        FAccount->FAccountRawType = QStringLiteral("CHECKING");
    }
    // Passing QChar() removes the separator override, so later test programs see the system
    // setting again.
    void cleanup()
    {
        TestSupport::ResetCoreState();
        SetSystemDecimalSeparatorForTests(QChar());
        View::ResetForTests();
    }

    void header()
    {
        const QStringList header = View::Header();
        // 39 columns with "Split Category 8" last at index 38, and eight amount-and-category
        // pairs, give ColFirstSplit = 38 - 15 = 23.
        QCOMPARE(header.size(), 39);
        QCOMPARE(View::ColumnCount(), 39);
        QCOMPARE(header.first(), QStringLiteral("Row #"));
        QCOMPARE(header.at(View::ColAccountType), QStringLiteral("Account Type"));
        QCOMPARE(header.at(View::ColFirstSplit), QStringLiteral("Split 1"));
        QCOMPARE(header.at(View::ColFirstSplit + 1), QStringLiteral("Split Category 1"));
        QCOMPARE(header.last(), QStringLiteral("Split Category 8"));
        QVERIFY(View::IsRightAligned(View::ColRow));
        QVERIFY(!View::IsRightAligned(View::ColDate));
        // ColFirstSplit+14 is the eighth split amount, which is right-aligned. ColFirstSplit+15 is
        // its category, which is left-aligned.
        QVERIFY(View::IsRightAligned(View::ColFirstSplit + 14));
        QVERIFY(!View::IsRightAligned(View::ColFirstSplit + 15));
        // Numeric and right-aligned are separate properties. The date counts as numeric while
        // left-aligned, and a split amount is right-aligned while not numeric.
        QVERIFY(View::IsNumericColumn(View::ColDate));
        QVERIFY(!View::IsNumericColumn(View::ColFirstSplit));
        // A translated caption keeps its column's alignment.
        View::SetCaption(View::ColAmount, QStringLiteral("Betrag"));
        QCOMPARE(View::Header().at(View::ColAmount), QStringLiteral("Betrag"));
        QVERIFY(View::IsRightAligned(View::ColAmount));
    }

    void cells_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        // The amount keeps its sign, while the withdrawal shows the absolute value and the deposit
        // stays blank. At zero only the amount shows "0.00"; both deposit and withdrawal are
        // blank.
        QTest::newRow("amount") << -1234.5 << int(View::ColAmount) << "-1,234.50";
        QTest::newRow("withdrawal") << -1234.5 << int(View::ColWithdrawal) << "1,234.50";
        QTest::newRow("no deposit") << -1234.5 << int(View::ColDeposit) << "";
        QTest::newRow("zero amount") << 0.0 << int(View::ColAmount) << "0.00";
        QTest::newRow("zero deposit") << 0.0 << int(View::ColDeposit) << "";
        QTest::newRow("zero withdrawal") << 0.0 << int(View::ColWithdrawal) << "";
        QTest::newRow("date") << 1.0 << int(View::ColDate) << "03/01/2024";
        QTest::newRow("account") << 1.0 << int(View::ColAccountName) << "Everyday";
        QTest::newRow("account type") << 1.0 << int(View::ColAccountType) << "CHECKING";
        // The price shows six decimals even though no price was set.
        QTest::newRow("price") << 1.0 << int(View::ColPrice) << "0.000000";
        // Index 39 is one past the last column (38), and it gives an empty text instead of
        // failing.
        QTest::newRow("past the last column") << 1.0 << 39 << "";
    }
    void cells()
    {
        QFETCH(double, amount);
        QFETCH(int, column);
        QFETCH(QString, text);
        const TParsedTransaction* t = Add(amount);
        QCOMPARE(View::ColumnValue(*t, column), text);
    }

    // A transaction with nine parts shows eight; one with two parts shows zero and no category from the third.
    void splits()
    {
        // With nine parts of -10 to -90, only eight fit. ColFirstSplit+14, the eighth amount,
        // shows -80.00, and the ninth part is not shown.
        TParsedTransaction* nine = Add(-90);
        for (int i = 1; i <= 9; ++i)
            AddSplit(nine, -10 * i, QStringLiteral("Cat%1").arg(i));
        QCOMPARE(View::ColumnValue(*nine, View::ColFirstSplit + 14), QStringLiteral("-80.00"));
        QCOMPARE(View::ColumnValue(*nine, View::ColFirstSplit + 15), QStringLiteral("Cat8"));

        TParsedTransaction* two = Add(-30);
        AddSplit(two, -10, QStringLiteral("Food"));
        AddSplit(two, -20, QStringLiteral("Fuel"));
        // With two parts, +2 is the second amount (-20.00). The third amount (+4) still shows
        // "0.00", while the third category (+5) stays empty.
        QCOMPARE(View::ColumnValue(*two, View::ColFirstSplit + 2), QStringLiteral("-20.00"));
        QCOMPARE(View::ColumnValue(*two, View::ColFirstSplit + 4), QStringLiteral("0.00"));
        QCOMPARE(View::ColumnValue(*two, View::ColFirstSplit + 5), QString());

        // Reversing the sign turns the parts with the amount; twice restores both.
        ReverseSign(*two);
        QCOMPARE(two->GetAmount(), 30.0);
        QCOMPARE(View::ColumnValue(*two, View::ColFirstSplit), QStringLiteral("10.00"));
        QCOMPARE(View::ColumnValue(*two, View::ColDeposit), QStringLiteral("30.00"));
        QCOMPARE(View::ColumnValue(*two, View::ColWithdrawal), QString());
        // Reversing a second time restores both the parent's amount and each part's amount.
        ReverseSign(*two);
        QCOMPARE(two->GetAmount(), -30.0);
        QCOMPARE(View::ColumnValue(*two, View::ColFirstSplit + 2), QStringLiteral("-20.00"));
    }

    // The row whose text is the longest, found in one pass: for numbers the greatest or the least value.
    void longestTextRows_data()
    {
        QTest::addColumn<QList<double>>("amounts");
        QTest::addColumn<QStringList>("memos");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        const QStringList noMemos{QString(), QString(), QString()};
        // A sign adds width: "-9.50" has five characters and "9.99" has four, so row 1 wins
        // although its value is smaller.
        QTest::newRow("a negative amount outgrows a larger one")
            << QList<double>{5, -9.5, 9.99} << noMemos << int(View::ColAmount) << 1;
        // The separator adds width: "1,000.00" has eight characters, against six for "999.99" and
        // five for "-5.00", so row 2 wins.
        QTest::newRow("thousands") << QList<double>{999.99, -5, 1000} << noMemos << int(View::ColAmount) << 2;
        // In the withdrawal column row 1 shows "1,000.00". Row 2, a deposit, shows nothing there.
        QTest::newRow("withdrawal") << QList<double>{-1, -1000, 3} << noMemos << int(View::ColWithdrawal) << 1;
        // Only row 2 has a deposit, so it wins over the blank cells.
        QTest::newRow("deposit beside empty cells")
            << QList<double>{-1, -1000, 3} << noMemos << int(View::ColDeposit) << 2;
        QTest::newRow("memo") << QList<double>{1, 1, 1} << QStringList{u"a"_s, u"longest memo"_s, u"mid"_s}
                              << int(View::ColMemo) << 1;
        // "ab" and "cd" tie at two characters, and the earlier row, 0, is kept.
        QTest::newRow("the first of equals")
            << QList<double>{1, 1, 1} << QStringList{u"ab"_s, u"cd"_s, u"e"_s} << int(View::ColMemo) << 0;
    }
    void longestTextRows()
    {
        QFETCH(QList<double>, amounts);
        QFETCH(QStringList, memos);
        QFETCH(int, column);
        QFETCH(int, row);
        // With no rows, each column's entry is -1. Only the column under test is checked here.
        QCOMPARE(View::LongestTextRows({}).at(static_cast<size_t>(column)), -1);
        TTransactionRefs rows;
        for (qsizetype i = 0; i < amounts.size(); ++i)
            rows.push_back(Add(amounts.at(i), memos.at(i)));
        const std::vector<int> longest = View::LongestTextRows(rows);
        // One entry is returned per column, whichever column the row is testing.
        QCOMPARE(static_cast<int>(longest.size()), View::ColumnCount());
        QCOMPARE(longest.at(static_cast<size_t>(column)), row);
    }

    // A split part's amount counts in its column; a row without parts shows zero there.
    void longestSplitText()
    {
        // The row without parts shows "0.00" in the split columns. Its widths therefore take part
        // too, and on a tie the earlier row wins.
        TParsedTransaction* plain = Add(-10);
        TParsedTransaction* split = Add(-30);
        AddSplit(split, -10, u"Food"_s);
        AddSplit(split, -20000, u"Building:Garden shed"_s);
        const std::vector<int> longest = View::LongestTextRows({plain, split});
        QCOMPARE(longest.at(View::ColFirstSplit + 2), 1);
        QCOMPARE(longest.at(View::ColFirstSplit + 3), 1);
        // The third amount is "0.00" in both rows, an equal width, so row 0 is kept.
        QCOMPARE(longest.at(View::ColFirstSplit + 4), 0);
    }

    void viewDateFormat()
    {
        const TParsedTransaction* t = Add(1, QString(), 9);
        // The user pattern is normalized before use. Day 9 then prints with a leading zero, giving
        // "09.03.2024".
        View::SetViewDateFormat(TDateHelper::NormalizeDateFormat(QStringLiteral("DD.MM.YYYY")));
        QCOMPARE(View::ColumnValue(*t, View::ColDate), QStringLiteral("09.03.2024"));
        // The output set formats without thousands separators and is active only on request.
        const TParsedTransaction* big = Add(1234.5);
        QStringList row;
        // Row fills the list it is given. The size of 39 after two calls shows that the second
        // call replaced the first call's cells instead of appending to them.
        View::Row(*big, true, row);
        QCOMPARE(row.at(View::ColAmount), QStringLiteral("1234.50"));
        View::Row(*big, false, row);
        QCOMPARE(row.at(View::ColAmount), QStringLiteral("1,234.50"));
        QCOMPARE(row.size(), 39);
    }

    void sortRows()
    {
        // Memos name the rows; amounts -50, 200, -700 and 200 give one tie for the stable sort to
        // keep.
        TTransactionRefs list{Add(-50, QStringLiteral("b10")), Add(200, QStringLiteral("B9")),
                              Add(-700, QStringLiteral("a")), Add(200, QStringLiteral("c"))};
        for (int i = 0; i < 4; ++i)
            list[i]->SetRow(i + 1);
        TReviewRows rows;
        rows.Rebuild(list);
        QCOMPARE(rows.CheckedCount(), 4);
        // Unchecks index 2, the -700 row with memo "a", to follow the check mark through the sort.
        rows.SetChecked(2, false);

        // The largest deposit first, the largest withdrawal last; equal amounts keep their order.
        const std::vector<int> moved = rows.Sort(View::ColAmount, -1);
        QCOMPARE(Memos(rows),
                 QStringList({QStringLiteral("B9"), QStringLiteral("c"), QStringLiteral("b10"), QStringLiteral("a")}));
        // Entry i is the new position of the old row i. b10 moves from 0 to 2, B9 from 1 to 0, a
        // from 2 to 3 and c from 3 to 1.
        QCOMPARE(moved, std::vector<int>({2, 0, 3, 1}));
        // The check mark travels with its row.
        QVERIFY(!rows.IsChecked(3));
        // Only checked rows are returned, in the sorted order. "a" is left out because its check
        // mark moved with it.
        QCOMPARE(rows.PrepareTransactionList(), TTransactionRefs({list[1], list[3], list[0]}));

        // Text columns: case does not count and digit runs are numbers.
        rows.Sort(View::ColMemo, 1);
        // "B9" comes before "b10" because 9 is less than 10 as a number, and case is ignored.
        QCOMPARE(Memos(rows),
                 QStringList({QStringLiteral("a"), QStringLiteral("B9"), QStringLiteral("b10"), QStringLiteral("c")}));
        // ColRow sorts by the numbers given by SetRow, so this brings back the order in which the
        // rows were added.
        rows.Sort(View::ColRow, 1);
        QCOMPARE(Memos(rows),
                 QStringList({QStringLiteral("b10"), QStringLiteral("B9"), QStringLiteral("a"), QStringLiteral("c")}));
        // Direction 0 leaves the order alone.
        rows.Sort(View::ColMemo, 0);
        QCOMPARE(Memos(rows),
                 QStringList({QStringLiteral("b10"), QStringLiteral("B9"), QStringLiteral("a"), QStringLiteral("c")}));
    }
};

QTEST_GUILESS_MAIN(TestParsedTransactionView)
#include "TestParsedTransactionView.moc"
