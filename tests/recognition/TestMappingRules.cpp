// Quorble - tests of the user's rename rules.
#include "recognition/MappingRules.h"
#include "recognition/PayeeCleanup.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestMappingRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row gives a subject text, rule rows of the form key=value, a fallback and the expected
    // result. A star at the start of a key drops the text before the match, a star at its end
    // drops the text after it, and when no rule matches the fallback is the answer.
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
        // With stars on both sides nothing around the match survives, so the result is the value
        // alone.
        QTest::newRow("both stars") << pmts << QStringList{u"*MKTPLACE*=Market"_s} << pmts << u"Market"_s;

        const QString pos = u"POS AMAZON MKTPLACE"_s;
        QTest::newRow("both stars, any case") << pos << QStringList{u"*amazon*=Amazon"_s} << pos << u"Amazon"_s;
        // The kept part is the text before the match: AMAZON sits at offset 4 of POS AMAZON
        // MKTPLACE, so POS and its blank stay and MKTPLACE is dropped.
        QTest::newRow("trailing star after a prefix")
            << pos << QStringList{u"AMAZON*=Amazon"_s} << pos << u"POS Amazon"_s;
        QTest::newRow("leading star after a prefix")
            << pos << QStringList{u"*AMAZON=Amazon"_s} << pos << u"Amazon MKTPLACE"_s;
        // Matching ignores case, while the replacement is written exactly as the value gives it.
        QTest::newRow("no star, any case") << pos << QStringList{u"Amazon=Amazon"_s} << pos << u"POS Amazon MKTPLACE"_s;
        QTest::newRow("no star in a lower-case text") << u"pos amazon mktplace"_s << QStringList{u"AMAZON=Amazon"_s}
                                                      << u"pos amazon mktplace"_s << u"pos Amazon mktplace"_s;

        QTest::newRow("star alone matches anything")
            << u"SHELL OIL"_s << QStringList{u"*=Misc"_s} << u"Auto:Fuel"_s << u"Misc"_s;
        // Rows are tried in list order, so WAL* answers before the broader *WALMART* is looked at.
        QTest::newRow("first matching rule wins")
            << u"WALMART #123"_s << QStringList{u"WAL*=Walmart"_s, u"*WALMART*=Wal-Mart"_s} << u"WALMART #123"_s
            << u"Walmart"_s;
        // Only the key is trimmed; the value keeps its leading and trailing blanks.
        QTest::newRow("key trimmed, value kept")
            << u"AMAZON"_s << QStringList{u" amazon =  Amazon Inc "_s} << u"AMAZON"_s << u"  Amazon Inc "_s;
        // A row with an empty key, an empty value or no equals sign is skipped, leaving the fourth
        // row to match.
        QTest::newRow("incomplete rows are no rules")
            << u"AMAZON"_s << QStringList{u"=X"_s, u"AMAZON="_s, u"AMAZON"_s, u"*AMAZON*=Y"_s} << u"AMAZON"_s << u"Y"_s;
        // The row splits at its first equals sign, so everything after it is the value.
        QTest::newRow("value may hold =") << u"AMAZON"_s << QStringList{u"AMAZON=A=B"_s} << u"AMAZON"_s << u"A=B"_s;
        QTest::newRow("no rule applies") << u"SHELL OIL"_s << QStringList{u"AMAZON*=Amazon"_s} << u"Auto:Fuel"_s
                                         << u"Auto:Fuel"_s;
        QTest::newRow("no rules") << u"SHELL OIL"_s << QStringList() << u"Auto:Fuel"_s << u"Auto:Fuel"_s;

        // The category tables match the payee but keep their part from the category.
        QTest::newRow("kept part from the fallback")
            << u"POS AMAZON"_s << QStringList{u"AMAZON*=Books"_s} << u"Shopping"_s << u"ShopBooks"_s;
        // Offsets found in the text cut the fallback: *AMAZON ends at offset 10 of POS AMAZON, and
        // Shop has nothing past offset 10, so only Books remains, just as the row above keeps the
        // first 4 characters of Shopping before Books.
        QTest::newRow("fallback shorter than the position")
            << u"POS AMAZON"_s << QStringList{u"*AMAZON=Books"_s} << u"Shop"_s << u"Books"_s;
        // The key matches Straße whatever its case, and the kept tail still begins with the blank
        // before Laden, so case-insensitive matching leaves the offsets around ß where they are.
        QTest::newRow("sharp s keeps positions")
            << u"Große Straße Laden"_s << QStringList{u"*straße=Shop"_s} << u"Große Straße Laden"_s << u"Shop Laden"_s;

        // The first row that matches wins, wherever in the text the keys of other rows occur.
        const QString grocery = u"GROCERY MART #375"_s;
        // MART appears after GROCERY in the text, yet its row comes first and so decides.
        QTest::newRow("earlier row found later in the text")
            << grocery << QStringList{u"MART*=Mart"_s, u"GROCERY*=Grocer"_s} << grocery << u"GROCERY Mart"_s;
        // The first row cuts everything up to and including Y MART #3, so only its value Z and the
        // remaining 75 are left.
        QTest::newRow("key inside a longer key")
            << grocery << QStringList{u"*Y MART #3=Z"_s, u"*ROC=R"_s} << grocery << u"Z75"_s;
        // Only GROCERY MART is replaced, since that row is listed before the shorter MART.
        QTest::newRow("longer key first")
            << grocery << QStringList{u"GROCERY MART=G"_s, u"MART=M"_s} << grocery << u"G #375"_s;
        // Rows sharing a key are still taken in order, so the leading-star form answers.
        QTest::newRow("same key, other stars")
            << grocery << QStringList{u"*MART=A"_s, u"MART*=B"_s, u"MART=C"_s} << grocery << u"A #375"_s;
        // Only the first occurrence is replaced; later ones stay in the tail.
        QTest::newRow("first occurrence of the key")
            << u"AB AB AB"_s << QStringList{u"AB=X"_s} << u"AB AB AB"_s << u"X AB AB"_s;
        // AAB is found at offset 1 of AAAB although an attempt at offset 0 fails on its third
        // letter, so the search must not skip past a partial match.
        QTest::newRow("overlapping occurrences")
            << u"AAAB"_s << QStringList{u"*AAB=X"_s, u"AA*=Y"_s} << u"AAAB"_s << u"X"_s;
        // Two stars with nothing between them match every subject, so SHELL=3 can never answer.
        QTest::newRow("rows after a star alone are never reached")
            << u"SHELL"_s << QStringList{u"X=1"_s, u"**=2"_s, u"SHELL=3"_s} << u"SHELL"_s << u"2"_s;
        // HELL is found at offset 1, keeping S before the value, and the catch-all row after it is
        // not reached.
        QTest::newRow("row before a star alone")
            << u"SHELL"_s << QStringList{u"HELL*=1"_s, u"*=2"_s} << u"SHELL"_s << u"S1"_s;
        // Stars at both ends are taken off once each, leaving a key that is a literal star; AB
        // holds no star, so B=2 answers with A kept.
        QTest::newRow("three stars are a key of one star")
            << u"AB"_s << QStringList{u"***=1"_s, u"B=2"_s} << u"AB"_s << u"A2"_s;
        QTest::newRow("three stars match a star") << u"A*B"_s << QStringList{u"***=1"_s} << u"A*B"_s << u"1"_s;
        // An empty subject matches no key and gives back the fallback.
        QTest::newRow("empty subject") << QString() << QStringList{u"A=1"_s} << u"x"_s << u"x"_s;
    }
    // Both the free function and a prepared TMappingRules must give the expected answer for each
    // row.
    void apply()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, rules);
        QFETCH(QString, fallback);
        QFETCH(QString, expected);
        QCOMPARE(ApplyMappingRules(text, rules, fallback), expected);
        // The table prepared once for many subjects answers the same.
        QCOMPARE(TMappingRules(rules).Apply(text, fallback), expected);
    }

    // Tables of many short keys over a small alphabet, every star form and incomplete rows, against
    // subjects full of near misses: the prepared table and the plain scan agree on every subject.
    void preparedTableAgreesWithScan()
    {
        // A fixed seed makes any failing table reproducible.
        QRandomGenerator random(20240105);
        // Builds a string of 0 to maxLength characters over a small alphabet that includes blank
        // and star, so keys, star forms and subjects collide often.
        const auto word = [&random](int maxLength) {
            QString text;
            const int length = random.bounded(maxLength + 1);
            for (int i = 0; i < length; ++i)
                text += QChar(u"aAbB *c"[random.bounded(7)]);
            return text;
        };
        for (int table = 0; table < 200; ++table) {
            QStringList rules;
            // bounded(1, 40) gives 1 to 39 rows.
            const int rows = random.bounded(1, 40);
            for (int r = 0; r < rows; ++r)
                rules << word(5) + (random.bounded(10) == 0 ? QString() : u"="_s + word(3));
            const TMappingRules prepared(rules);
            for (int s = 0; s < 50; ++s) {
                const QString subject = word(12);
                // Half the subjects serve as their own fallback; the rest get an unrelated word
                // that is often shorter, so match offsets can run past its end.
                const QString fallback = random.bounded(2) ? subject : word(6);
                QCOMPARE(prepared.Apply(subject, fallback), ApplyMappingRules(subject, rules, fallback));
            }
        }
    }
};

// Runs the test slots with a console application object, no GUI needed.
QTEST_GUILESS_MAIN(TestMappingRules)
#include "TestMappingRules.moc"
