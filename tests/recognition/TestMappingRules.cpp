// Quorble - tests of the user's rename rules.
#include "recognition/PayeeCleanup.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestMappingRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void apply_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("rules");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QString>("expected");
        const QString pmts = u"AMAZON MKTPLACE PMTS"_s;
        QTest::newRow("trailing star keeps what precedes")
            << pmts << QStringList{u"AMAZON*=Amazon"_s} << pmts << u"Amazon"_s;
        QTest::newRow("leading star keeps what follows")
            << pmts << QStringList{u"*MKTPLACE=Market"_s} << pmts << u"Market PMTS"_s;
        QTest::newRow("no star replaces the key")
            << pmts << QStringList{u"MKTPLACE=Market"_s} << pmts << u"AMAZON Market PMTS"_s;
        QTest::newRow("both stars") << pmts << QStringList{u"*MKTPLACE*=Market"_s} << pmts << u"Market"_s;

        const QString pos = u"POS AMAZON MKTPLACE"_s;
        QTest::newRow("both stars, any case") << pos << QStringList{u"*amazon*=Amazon"_s} << pos << u"Amazon"_s;
        QTest::newRow("trailing star after a prefix")
            << pos << QStringList{u"AMAZON*=Amazon"_s} << pos << u"POS Amazon"_s;
        QTest::newRow("leading star after a prefix")
            << pos << QStringList{u"*AMAZON=Amazon"_s} << pos << u"Amazon MKTPLACE"_s;
        QTest::newRow("no star, any case") << pos << QStringList{u"Amazon=Amazon"_s} << pos << u"POS Amazon MKTPLACE"_s;
        QTest::newRow("no star in a lower-case text") << u"pos amazon mktplace"_s << QStringList{u"AMAZON=Amazon"_s}
                                                      << u"pos amazon mktplace"_s << u"pos Amazon mktplace"_s;

        QTest::newRow("star alone matches anything")
            << u"SHELL OIL"_s << QStringList{u"*=Misc"_s} << u"Auto:Fuel"_s << u"Misc"_s;
        QTest::newRow("first matching rule wins")
            << u"WALMART #123"_s << QStringList{u"WAL*=Walmart"_s, u"*WALMART*=Wal-Mart"_s} << u"WALMART #123"_s
            << u"Walmart"_s;
        QTest::newRow("key trimmed, value kept")
            << u"AMAZON"_s << QStringList{u" amazon =  Amazon Inc "_s} << u"AMAZON"_s << u"  Amazon Inc "_s;
        QTest::newRow("incomplete rows are no rules")
            << u"AMAZON"_s << QStringList{u"=X"_s, u"AMAZON="_s, u"AMAZON"_s, u"*AMAZON*=Y"_s} << u"AMAZON"_s << u"Y"_s;
        QTest::newRow("value may hold =") << u"AMAZON"_s << QStringList{u"AMAZON=A=B"_s} << u"AMAZON"_s << u"A=B"_s;
        QTest::newRow("no rule applies") << u"SHELL OIL"_s << QStringList{u"AMAZON*=Amazon"_s} << u"Auto:Fuel"_s
                                         << u"Auto:Fuel"_s;
        QTest::newRow("no rules") << u"SHELL OIL"_s << QStringList() << u"Auto:Fuel"_s << u"Auto:Fuel"_s;

        // The category tables match the payee but keep their part from the category.
        QTest::newRow("kept part from the fallback")
            << u"POS AMAZON"_s << QStringList{u"AMAZON*=Books"_s} << u"Shopping"_s << u"ShopBooks"_s;
        QTest::newRow("fallback shorter than the position")
            << u"POS AMAZON"_s << QStringList{u"*AMAZON=Books"_s} << u"Shop"_s << u"Books"_s;
        QTest::newRow("sharp s keeps positions")
            << u"Große Straße Laden"_s << QStringList{u"*straße=Shop"_s} << u"Große Straße Laden"_s << u"Shop Laden"_s;
    }
    void apply()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, rules);
        QFETCH(QString, fallback);
        QFETCH(QString, expected);
        QCOMPARE(ApplyMappingRules(text, rules, fallback), expected);
    }
};

QTEST_GUILESS_MAIN(TestMappingRules)
#include "TestMappingRules.moc"
