// Quorble - the core of the review grid's tools: repeated rows across files, totals, search, rules set from
// the grid with their undo history, and the default columns.
#include "app/Conversion.h"
#include "app/GridColumns.h"
#include "app/GridEdits.h"
#include "app/ParsedTransactionView.h"
#include "app/ReviewTotals.h"
#include "app/RowSearch.h"
#include "model/ParsedAccount.h"

#include "TestSupport.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// One QIF record a line: "date amount payee".
QByteArray Qif(const QStringList& rows)
{
    // Each row is split on single spaces, so the date and the amount must contain none. The rest
    // is rejoined as the payee, and each record ends with "^".
    QByteArray text = "!Type:Bank\n";
    for (const QString& row : rows) {
        const QStringList f = row.split(u' ');
        text += "D" + f[0].toLatin1() + "\nT" + f[1].toLatin1() + "\nP" + f.mid(2).join(u' ').toUtf8() + "\n^\n";
    }
    return text;
}

// One OFX transaction a line: "id date amount payee"; an id "-" gives none.
QByteArray Ofx(const QStringList& rows, const QByteArray& account = "55501234")
{
    // The bank id and account type are fixed, and only ACCTID varies. Files built with different
    // account arguments therefore belong to different accounts.
    QByteArray text = "OFXHEADER:100\n\n<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKACCTFROM><BANKID>021000021<ACCTID>" +
                      account + "<ACCTTYPE>CHECKING</BANKACCTFROM><BANKTRANLIST>\n";
    for (const QString& row : rows) {
        const QStringList f = row.split(u' ');
        text += "<STMTTRN><DTPOSTED>" + f[1].toLatin1() + "<TRNAMT>" + f[2].toLatin1();
        // Leaving out FITID gives the transaction no id, so duplicate detection must go by its
        // content.
        if (f[0] != u"-"_s)
            text += "<FITID>" + f[0].toLatin1();
        text += "<NAME>" + f.mid(3).join(u' ').toUtf8() + "</STMTTRN>\n";
    }
    return text + "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";
}

} // namespace

class TestReviewTools : public QObject
{
    Q_OBJECT
private:
    // All files of this test object go in one directory, which is removed when the object is
    // destroyed.
    QTemporaryDir FDir;

    // A failed write only logs a warning. The path is still returned, so the load that follows is
    // where the test fails.
    QString File(const QString& name, const QByteArray& bytes)
    {
        const QString path = FDir.filePath(name);
        if (!TestSupport::WriteBytes(path, bytes))
            qWarning("cannot write %s", qPrintable(path));
        return path;
    }

private Q_SLOTS:
    void cleanup() { TestSupport::ResetCoreState(); }

    // Each word of "expected" belongs to one row of the second file, in order: "-" for no mark,
    // "id" for the same id, "possible" for a look-alike.
    void duplicates_data()
    {
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QString>("secondName");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<QString>("expected"); // per row of the second file: "-", "id" or "possible"

        const QByteArray march = Ofx({u"T1 20240301 -4.50 HARBOR COFFEE"_s, u"T2 20240305 -62.10 GREENLEAF"_s});
        // T2 appears in both files and is marked by id, while T3 is new.
        QTest::newRow("same ids") << u"a.ofx"_s << march << u"b.ofx"_s
                                  << Ofx({u"T2 20240305 -62.10 GREENLEAF"_s, u"T3 20240306 -9.00 KIOSK"_s})
                                  << u"id -"_s;
        // The id matches, but the account differs, so no duplicate is found.
        QTest::newRow("same id, other account")
            << u"a.ofx"_s << march << u"b.ofx"_s << Ofx({u"T2 20240305 -62.10 GREENLEAF"_s}, "55509999") << u"-"_s;
        // T9 matches T1 on date, amount and payee. Because ids are present, the differing ids
        // decide, and no look-alike mark is given.
        QTest::newRow("ids decide over look-alikes")
            << u"a.ofx"_s << march << u"b.ofx"_s << Ofx({u"T9 20240301 -4.50 HARBOR COFFEE"_s}) << u"-"_s;
        // The same id is marked even though the amount and payee changed.
        QTest::newRow("same id, other content is still the bank's transaction")
            << u"a.ofx"_s << march << u"b.ofx"_s << Ofx({u"T1 20240301 -4.55 HARBOR COFFEE CO"_s}) << u"id"_s;
        // Without ids, the time of day and the payee's case are ignored. A different amount or day
        // prevents a match.
        QTest::newRow("no ids: day, amount and payee")
            << u"a.ofx"_s << Ofx({u"- 20240301 -4.50 HARBOR COFFEE"_s}) << u"b.ofx"_s
            << Ofx({u"- 20240301120000 -4.50 harbor coffee"_s, u"- 20240301 -4.60 HARBOR COFFEE"_s,
                    u"- 20240302 -4.50 HARBOR COFFEE"_s})
            << u"possible - -"_s;
        // The one earlier row matches only the first of the two equal rows, so the second stays
        // unmarked.
        QTest::newRow("qif after qif, each earlier row once")
            << u"a.qif"_s << Qif({u"03/01/2024 -4.50 HARBOR COFFEE"_s}) << u"b.qif"_s
            << Qif({u"03/01/2024 -4.50 HARBOR COFFEE"_s, u"03/01/2024 -4.50 HARBOR COFFEE"_s}) << u"possible -"_s;
        // Rows within one file are not compared with each other, and neither matches the earlier
        // kiosk row.
        QTest::newRow("two coffees in one file stay two")
            << u"a.qif"_s << Qif({u"03/02/2024 -1.00 KIOSK"_s}) << u"b.qif"_s
            << Qif({u"03/01/2024 -4.50 HARBOR COFFEE"_s, u"03/01/2024 -4.50 HARBOR COFFEE"_s}) << u"- -"_s;
    }
    void duplicates()
    {
        QFETCH(QString, firstName);
        QFETCH(QByteArray, first);
        QFETCH(QString, secondName);
        QFETCH(QByteArray, second);
        QFETCH(QString, expected);

        TConversion conversion;
        // The first file has nothing to be compared with, so nothing is marked.
        conversion.LoadStatementFile(File(firstName, first));
        QCOMPARE(conversion.LastDuplicates.Marked.size(), size_t(0));
        const size_t before = conversion.Transactions().size();
        conversion.LoadStatementFile(File(secondName, second));
        const QStringList kinds = expected.split(u' ');
        // Marked rows are still added, so every row of the second file is in the list.
        QCOMPARE(conversion.Transactions().size(), before + kinds.size());
        int sameId = 0;
        int possible = 0;
        for (qsizetype i = 0; i < kinds.size(); ++i) {
            const TParsedTransaction* t = conversion.Transactions()[before + i];
            const TDuplicateMark mark = conversion.Duplicates.Mark(t);
            const QString kind = mark.Kind == TDuplicateKind::SameId     ? u"id"_s
                                 : mark.Kind == TDuplicateKind::Possible ? u"possible"_s
                                                                         : u"-"_s;
            QCOMPARE(kind, kinds[i]);
            if (mark.Kind != TDuplicateKind::None) {
                QVERIFY(mark.Original);
                // The original must lie among the rows loaded before the second file.
                QVERIFY(mark.Original->GetRow() <= int(before));
            }
            sameId += kind == u"id"_s;
            possible += kind == u"possible"_s;
        }
        QCOMPARE(conversion.LastDuplicates.SameId, sameId);
        QCOMPARE(conversion.LastDuplicates.Possible, possible);
        // WithoutSameId drops only the rows marked by id; look-alikes stay in the list.
        QCOMPARE(conversion.Duplicates.WithoutSameId(conversion.Transactions()).size(),
                 conversion.Transactions().size() - sameId);

        // A third copy repeats the first file, not the marked rows of the second.
        conversion.LoadStatementFile(File(u"c-"_s + secondName, second));
        for (const TParsedTransaction* t : conversion.LastDuplicates.Marked)
            QVERIFY(conversion.Duplicates.Mark(conversion.Duplicates.Mark(t).Original).Kind == TDuplicateKind::None);

        // Clearing the transactions is expected to clear the duplicate marks as well.
        conversion.ClearTransactions();
        QVERIFY(conversion.Duplicates.IsEmpty());
    }

    // Checked rows per account: money in, money out and the net; unchecked rows and split parts count not.
    void totals()
    {
        // The two files differ in ACCTID, which gives two account entries.
        TConversion conversion;
        conversion.LoadStatementFile(File(u"a.ofx"_s, Ofx({u"T1 20240301 -4.50 COFFEE"_s, u"T2 20240302 100 REFUND"_s,
                                                           u"T3 20240303 -20.25 FUEL"_s})));
        conversion.LoadStatementFile(File(u"b.ofx"_s, Ofx({u"C1 20240301 -7 BOOKS"_s}, "4111")));
        TReviewRows rows;
        rows.Rebuild(conversion.Transactions());
        // Unchecking row 2, the -20.25 fuel, leaves account 0 with two counted rows: In 100, Out
        // 4.5, and Net 100 - 4.5 = 95.5.
        rows.SetChecked(2, false);
        TReviewTotals totals = ComputeTotals(rows);
        QCOMPARE(totals.Rows, 4);
        QCOMPARE(totals.Checked, 3);
        QCOMPARE(totals.Accounts.size(), size_t(2));
        QCOMPARE(totals.Accounts[0].Rows, 2);
        QCOMPARE(totals.Accounts[0].In, 100.0);
        QCOMPARE(totals.Accounts[0].Out, 4.5);
        QCOMPARE(totals.Accounts[0].Net(), 95.5);
        QCOMPARE(totals.Accounts[1].Out, 7.0);
        QCOMPARE(TotalsAccountName(totals.Accounts[1].Account), u"Checking1"_s);

        // With nothing checked, no account entries are kept at all, not entries with zero rows.
        for (int row = 0; row < rows.Count(); ++row)
            rows.SetChecked(row, false);
        totals = ComputeTotals(rows);
        QCOMPARE(totals.Checked, 0);
        QVERIFY(totals.Accounts.empty());
    }

    // The search looks at the texts as shown, without regard to case, and at amounts as typed.
    void search_data()
    {
        // "found" lists the row indexes the search must return, in row order.
        QTest::addColumn<QString>("needle");
        QTest::addColumn<QList<int>>("found");
        QTest::newRow("payee, other case") << u"coffee"_s << QList<int>{0};
        QTest::newRow("memo") << u"card 42"_s << QList<int>{1};
        QTest::newRow("category") << u"auto:fuel"_s << QList<int>{2};
        // The amount -1250.00 is found both as shown, "1,250.00", and as typed without the
        // separator, "1250".
        QTest::newRow("amount as shown") << u"1,250.00"_s << QList<int>{2};
        QTest::newRow("amount as typed") << u"1250"_s << QList<int>{2};
        QTest::newRow("date as shown") << u"03/02/2024"_s << QList<int>{1};
        // The check number from the QIF "N" line is searched too.
        QTest::newRow("check number") << u"1017"_s << QList<int>{0};
        // A needle of spaces only returns every row.
        QTest::newRow("blank shows all") << u"  "_s << QList<int>{0, 1, 2};
        QTest::newRow("nothing") << u"zebra"_s << QList<int>{};
    }
    void search()
    {
        QFETCH(QString, needle);
        QFETCH(QList<int>, found);
        TConversion conversion;
        conversion.LoadStatementFile(File(u"s.qif"_s, "!Type:Bank\nD03/01/2024\nT-4.50\nN1017\nPHarbor Coffee\n^\n"
                                                      "D03/02/2024\nT-7.00\nPKiosk\nMCard 42\n^\n"
                                                      "D03/03/2024\nT-1250.00\nPGarage\nLAuto:Fuel\n^\n"));
        TReviewRows rows;
        rows.Rebuild(conversion.Transactions());
        TRowSearch search;
        const std::vector<int> result = search.Filter(rows, needle);
        QCOMPARE(QList<int>(result.begin(), result.end()), found);

        // After a sort the kept texts still find the same transactions, at their new places.
        QList<const TParsedTransaction*> before;
        for (const int row : result)
            before << rows.Transaction(row);
        (void)rows.Sort(TParsedTransactionView::ColAmount, 1);
        QList<const TParsedTransaction*> after;
        for (const int row : search.Filter(rows, needle))
            after << rows.Transaction(row);
        // The pointers are sorted so that the comparison ignores row order.
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        QCOMPARE(after, before);
    }

    // Letters beyond ASCII are found without regard to case, also outside the basic plane; texts made a few
    // rows at a time, with a sort in between, find the same rows as texts made at once.
    void searchLettersAndSlices()
    {
        TConversion conversion;
        // The file starts with a UTF-8 byte-order mark and holds its payees and memos as raw UTF-8
        // bytes.
        conversion.LoadStatementFile(
            File(u"u.qif"_s, "\xEF\xBB\xBF!Type:Bank\nD03/01/2024\nT-4.50\nPCaf\xC3\xA9 \xC3\x96sterreich\n^\n"
                             "D03/02/2024\nT-7.00\nPKiosk\nM\xF0\x9F\x9A\x97 \xC3\x96lwechsel\n^\n"
                             "D03/03/2024\nT-9.00\nP\xCE\xA3\xCE\xA9\xCE\x9C\xCE\x91\n^\n"
                             "D03/04/2024\nT-2.00\nPCafe\n^\n"));
        TReviewRows rows;
        rows.Rebuild(conversion.Transactions());
        QCOMPARE(rows.Count(), 4);
        // Returns the matching transactions as sorted pointers, so results compare equal whatever
        // the row order.
        const auto find = [&rows](TRowSearch& search, const QString& needle) {
            QList<const TParsedTransaction*> found;
            for (const int row : search.Filter(rows, needle))
                found << rows.Transaction(row);
            std::sort(found.begin(), found.end());
            return found;
        };
        // Each needle comes with the number of rows it must find. "é ös" finds one row while "e ö"
        // finds none, so accented letters are not matched by plain ones.
        const QList<QPair<QString, int>> cases = {{u"CAFÉ"_s, 1}, {u"café ö"_s, 1},     {u"caf"_s, 2},
                                                  {u"ÖL"_s, 1},   {u"\U0001F697"_s, 1}, {u"σωμα"_s, 1},
                                                  {u"é ös"_s, 1}, {u"e ö"_s, 0}};
        for (const auto& [needle, count] : cases) {
            TRowSearch atOnce;
            const QList<const TParsedTransaction*> expected = find(atOnce, needle);
            QVERIFY2(expected.size() == count, qPrintable(needle));

            TRowSearch inSlices;
            QVERIFY(!inSlices.Prepared());
            // PrepareSome returns true only once every row is prepared. With counts of 1, 2 and 5,
            // only the third call covers all 4 rows.
            QVERIFY(!inSlices.PrepareSome(rows, 1));
            (void)rows.Sort(TParsedTransactionView::ColAmount, rows.Transaction(0)->GetAmount() < -5 ? 1 : -1);
            QVERIFY(!inSlices.PrepareSome(rows, 2));
            QVERIFY(inSlices.PrepareSome(rows, 5));
            QVERIFY(inSlices.Prepared());
            QVERIFY2(find(inSlices, needle) == expected, qPrintable(needle));
            // After Clear the search is no longer prepared. Filter is still expected to give the
            // same rows without a new PrepareSome call.
            inSlices.Clear();
            QVERIFY(!inSlices.Prepared());
            QVERIFY2(find(inSlices, needle) == expected, qPrintable(needle));
        }
    }

    // A rule set from the grid takes the row of that key, or a new one; undo puts the table back.
    void rules()
    {
        TMappingTable table;
        // "SHELL OIL" has a row with an empty value, ready to be filled.
        table.SetLines({u"WAL*=Walmart"_s, u"SHELL OIL="_s});
        // The key is matched without regard to case. The existing row is filled and keeps the
        // table's spelling "SHELL OIL".
        const TRuleChange filled = SetRule(table, u"shell oil"_s, u"Shell"_s);
        QCOMPARE(table.Lines(), (QStringList{u"WAL*=Walmart"_s, u"SHELL OIL=Shell"_s}));
        // A key with no row is added at the end of the table.
        const TRuleChange added = SetRule(table, u"KIOSK 12"_s, u"Kiosk"_s);
        QCOMPARE(table.Lines().last(), u"KIOSK 12=Kiosk"_s);
        // Undo goes in the reverse order of the changes, and the table returns to its first state.
        UndoRule(added);
        UndoRule(filled);
        QCOMPARE(table.Lines(), (QStringList{u"WAL*=Walmart"_s, u"SHELL OIL="_s}));
        RedoRule(filled);
        QCOMPARE(table.Lines().last(), u"SHELL OIL=Shell"_s);
        // A key containing "=" or made only of blanks gives a non-empty problem text.
        QVERIFY(!RuleKeyProblem(u"A=B"_s).isEmpty());
        QVERIFY(!RuleKeyProblem(u" "_s).isEmpty());
        QVERIFY(RuleKeyProblem(u"KIOSK"_s).isEmpty());

        // A step holds two actions: the first restores "from" (undo) and the second sets "to"
        // (redo).
        TEditHistory history;
        int value = 0;
        const auto step = [&value](int from, int to) {
            return TEditHistory::TStep{[&value, from] { value = from; }, [&value, to] { value = to; }};
        };
        value = 1;
        history.Push(step(0, 1));
        value = 2;
        history.Push(step(1, 2));
        history.Undo();
        QCOMPARE(value, 1);
        // A new step drops the one undone.
        value = 5;
        // Pushing after an undo drops the step that was undone, so its redo of 2 is lost.
        history.Push(step(1, 5));
        QVERIFY(!history.CanRedo());
        history.Undo();
        // The two undos go from 5 back to 1, then from 1 back to 0.
        history.Undo();
        QCOMPARE(value, 0);
        QVERIFY(!history.CanUndo());
        // The two redos go from 0 to 1, then from 1 to 5.
        history.Redo();
        history.Redo();
        QCOMPARE(value, 5);
    }

    // Empty investment and split columns are hidden; several accounts bring the account's name forward.
    void defaultColumns()
    {
        TConversion conversion;
        // One record with two parts, -6 and -4, each with its own category.
        conversion.LoadStatementFile(File(u"a.qif"_s, "!Type:Bank\nD03/01/2024\nT-10\nPShop\nSGroceries\n$-6\n"
                                                      "SHousehold\n$-4\n^\n"));
        TColumnDefaults defaults = DefaultColumns(conversion.Transactions());
        // A single account does not bring the account name forward.
        QVERIFY(!defaults.AccountNameFirst);
        using View = TParsedTransactionView;
        QVERIFY(defaults.Hidden.contains(View::ColTicker));
        QVERIFY(defaults.Hidden.contains(View::ColPrice));
        // The two parts fill the first two amount-and-category pairs. The third pair is empty and
        // hidden.
        QVERIFY(!defaults.Hidden.contains(View::ColFirstSplit + 2));
        QVERIFY(!defaults.Hidden.contains(View::ColFirstSplit + 3));
        QVERIFY(defaults.Hidden.contains(View::ColFirstSplit + 4));
        QVERIFY(!defaults.Hidden.contains(View::ColMemo));

        conversion.LoadStatementFile(File(u"b.ofx"_s, Ofx({u"T1 20240301 -4.50 COFFEE"_s})));
        defaults = DefaultColumns(conversion.Transactions());
        // The OFX file adds a second account, which brings the account name forward.
        QVERIFY(defaults.AccountNameFirst);
    }
};

QTEST_GUILESS_MAIN(TestReviewTools)
#include "TestReviewTools.moc"
