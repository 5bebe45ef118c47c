// Quorble - tests of the rename tables' upkeep.
#include "app/MappingTable.h"
#include "app/Storage.h"
#include "model/ParsedAccount.h"

#include "TestSupport.h"

#include <QTemporaryDir>
#include <QTest>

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
        const TTransactionRefs list{add(QStringLiteral("shell"), QStringLiteral("Fuel")),
                                    add(QStringLiteral("Shell"), QString()), add(QStringLiteral("Acme"), QString())};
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
};

QTEST_GUILESS_MAIN(TestMappingTable)
#include "TestMappingTable.moc"
