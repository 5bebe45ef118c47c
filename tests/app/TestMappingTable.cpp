// Quorble - tests of the rename tables' upkeep.
#include "app/MappingTable.h"
#include "base/Storage.h"
#include "model/ParsedAccount.h"
#include "recognition/MappingRules.h"

#include "TestSupport.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestMappingTable : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { TestSupport::ResetCoreState(); }

    void linesRoundTrip()
    {
        TMappingTable table;
        table.SetLines({QStringLiteral("a=b=c"), QStringLiteral("novalue"), QStringLiteral("=x")});
        QCOMPARE(table.Rows().at(0).second, QStringLiteral("b=c"));
        QCOMPARE(table.Lines(),
                 (QStringList{QStringLiteral("a=b=c"), QStringLiteral("novalue="), QStringLiteral("=x")}));
        table.MappingCleanup();
        QCOMPARE(table.Lines(), QStringList{QStringLiteral("a=b=c")});
    }

    void newPayeesAndCategoriesGetRows()
    {
        TParsedAccount* account = TParsedAccount::Create(QString());
        const auto add = [account](const QString& payee, const QString& category) {
            TParsedTransaction* t = TParsedTransaction::Create(*account);
            t->SetPayee(payee);
            if (!category.isEmpty())
                t->SetRawCategory(category);
            return t;
        };
        // Of texts that differ only in case, the first loaded names the row, however often each repeats.
        const TTransactionRefs list{add(QStringLiteral("shell"), QStringLiteral("Fuel")),
                                    add(QStringLiteral("Shell"), QString()), add(QStringLiteral("Acme"), QString()),
                                    add(QStringLiteral("shell"), QStringLiteral("Fuel"))};
        TMappingTables tables;
        tables.PayeeMapping.SetLines({QStringLiteral("ACME=Acme Inc"), QStringLiteral("Old=")});
        tables.FillPayeeCategoryMapping(list);
        QCOMPARE(tables.PayeeMapping.Lines(), (QStringList{QStringLiteral("ACME=Acme Inc"), QStringLiteral("shell=")}));
        QCOMPARE(tables.PayeeCategoryMapping.Lines(), (QStringList{QStringLiteral("Acme="), QStringLiteral("shell=")}));
        QCOMPARE(tables.CategoryMapping.Lines(), QStringList{QStringLiteral("Fuel=")});
    }

    // Closing the window keeps only complete rows; a table left without rules is stored as no list at all.
    void settingsKeepOnlyRules()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Quorble.ini"));
        TMappingTables tables;
        tables.PayeeMapping.SetLines({QStringLiteral("SHELL="), QStringLiteral("*amazon*=Amazon"),
                                      QStringLiteral("=Orphan"), QStringLiteral("WAL*=Walmart")});
        tables.PayeeCategoryMapping.SetLines({QStringLiteral("Acme=")});
        tables.CategoryMapping.SetLines({QStringLiteral("Fuel=Auto:Fuel")});
        {
            TStorage storage;
            storage.AssignFile(path);
            storage.WriteStringList(QStringLiteral("payeecategorymapping"), {QStringLiteral("Old=Misc")});
            tables.WriteSettings(storage);
        }
        QCOMPARE(tables.PayeeMapping.Lines(),
                 (QStringList{QStringLiteral("*amazon*=Amazon"), QStringLiteral("WAL*=Walmart")}));

        TStorage storage;
        storage.AssignFile(path);
        QStringList read;
        storage.ReadStringList(QStringLiteral("payeemapping"), read);
        QCOMPARE(read, (QStringList{QStringLiteral("*amazon*=Amazon"), QStringLiteral("WAL*=Walmart")}));
        QVERIFY(!storage.ValueStored(QStringLiteral("payeecategorymapping")));
        storage.ReadStringList(QStringLiteral("categorymapping"), read);
        QCOMPARE(read, QStringList{QStringLiteral("Fuel=Auto:Fuel")});
    }

    // Payees become keys as the statements spell them, "=" and backslashes included: each key reads back
    // from the settings file unchanged, and its rule renames that payee only.
    void keysWithEqualsRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"Quorble.ini"_s);
        const QList<TMappingTable::TRow> rows{{u"A=B"_s, u"Alpha"_s},
                                              {u"PAY=ME=NOW"_s, u"Scam"_s},
                                              {u"C:\\Users\\x"_s, u"Path"_s},
                                              {u"ends\\"_s, u"E"_s},
                                              {u"x\\=y"_s, u"XY"_s}};
        TMappingTables tables;
        tables.PayeeMapping.SetRows(rows);
        {
            TStorage storage;
            storage.AssignFile(path);
            tables.WriteSettings(storage);
        }
        TStorage storage;
        storage.AssignFile(path);
        QStringList lines;
        storage.ReadStringList(u"payeemapping"_s, lines);
        TMappingTable read;
        read.SetLines(lines);
        QCOMPARE(read.Rows(), rows);

        const TMappingRules rules(lines);
        QCOMPARE(rules.Apply(u"A=B"_s, u"A=B"_s), u"Alpha"_s);
        QCOMPARE(rules.Apply(u"PAY=ME=NOW"_s, u"PAY=ME=NOW"_s), u"Scam"_s);
        // Before, the key "A=B" was read as the key "A" and renamed every payee holding an "A", and
        // "PAY=ME=NOW" renamed every payee holding "PAY".
        QCOMPARE(rules.Apply(u"Bank"_s, u"Bank"_s), u"Bank"_s);
        QCOMPARE(rules.Apply(u"PAYDAY"_s, u"PAYDAY"_s), u"PAYDAY"_s);
        QCOMPARE(rules.Apply(u"x\\=y"_s, u"?"_s), u"XY"_s);
        QCOMPARE(rules.Apply(u"C:\\Users\\x"_s, u"?"_s), u"Path"_s);
    }

    // Lines written before keys were escaped read as they did, unless a backslash stands before "=".
    void plainLinesReadAsBefore()
    {
        TMappingTable table;
        table.SetLines({u"a=b=c"_s, u"C:\\x=y"_s, u"novalue"_s});
        QCOMPARE(table.Rows(),
                 (QList<TMappingTable::TRow>{{u"a"_s, u"b=c"_s}, {u"C:\\x"_s, u"y"_s}, {u"novalue"_s, QString()}}));
    }

    // New rows come in text order without regard to case; of texts that differ only in case, the first
    // loaded names the row.
    void newRowsInTextOrder_data()
    {
        QTest::addColumn<QStringList>("payees");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("ASCII") << QStringList{u"b"_s, u"B"_s, u"a b"_s, u"A"_s, u"ab"_s, u"a"_s, u"[x"_s, u"_y"_s}
                               << QStringList{u"[x"_s, u"_y"_s, u"A"_s, u"a b"_s, u"ab"_s, u"b"_s};
        QTest::newRow("beyond ASCII") << QStringList{u"\u00e9clair"_s, u"Zoo"_s, u"\u00c9CLAIR"_s, u"eclair"_s}
                                      << QStringList{u"eclair"_s, u"Zoo"_s, u"\u00e9clair"_s};
    }
    void newRowsInTextOrder()
    {
        QFETCH(QStringList, payees);
        QFETCH(QStringList, keys);
        TParsedAccount* account = TParsedAccount::Create(QString());
        TTransactionRefs list;
        for (const QString& payee : payees) {
            list.push_back(TParsedTransaction::Create(*account));
            list.back()->SetPayee(payee);
        }
        TMappingTables tables;
        tables.FillPayeeCategoryMapping(list);
        QStringList seen;
        for (const TMappingTable::TRow& row : tables.PayeeMapping.Rows())
            seen << row.first;
        QCOMPARE(seen, keys);
    }
};

QTEST_GUILESS_MAIN(TestMappingTable)
#include "TestMappingTable.moc"
