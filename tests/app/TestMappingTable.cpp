// Quorble - tests of the rename tables' upkeep.
#include "app/MappingTable.h"
#include "model/ParsedAccount.h"

#include "TestSupport.h"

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
};

QTEST_GUILESS_MAIN(TestMappingTable)
#include "TestMappingTable.moc"
