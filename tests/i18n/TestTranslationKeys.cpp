// Quorble - tests of the open dialog's filter built from the translated "All Files" text.
#include "i18n/TranslationKeys.h"

#include <QTest>

#include <set>

class TestTranslationKeys : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void openDialogFilter()
    {
        const QString filter = OpenDialogFilter(QStringLiteral("Alle Dateien"));
        QCOMPARE(filter, QStringLiteral("(PDF, MS Money, Quicken, QuickBooks)|*.PDF;*.QFX;*.QBO;*.OFX;*.QIF;*.OFC;"
                                        "*.QBX;*.ASO;*.QMTF|Alle Dateien (*.*)|*.*"));
        const QStringList filters = DialogNameFilters(filter);
        QCOMPARE(filters.size(), 2);
        QVERIFY(filters.at(0).startsWith(QStringLiteral("(PDF, MS Money, Quicken, QuickBooks) (*.PDF *.pdf *.QFX")));
        QVERIFY(filters.at(0).endsWith(QStringLiteral("*.QMTF *.qmtf)")));
        QCOMPARE(filters.at(1), QStringLiteral("Alle Dateien (*)"));
        QCOMPARE(DialogNameFilters(QStringLiteral("(*.QIF)|*.QIF")),
                 QStringList{QStringLiteral("(*.QIF) (*.QIF *.qif)")});
    }

    void keysAreUniqueAndInRange()
    {
        std::set<int> seen;
        for (const std::span<const int> keys : {MainKeys(), SelfUpdateKeys(), SelfTranslateKeys()})
            for (const int key : keys) {
                QVERIFY(key >= 1 && key <= 65535);
                QVERIFY2(seen.insert(key).second, qPrintable(QString::number(key)));
            }
        // The keys of the window's texts, those of our own from 33000 on (within 33000-33899) and the 22 of the
        // grid's search, totals, menus and duplicates (34000-34021, whose English the grid's tools hold) and the
        // balance proof's (35200-35399).
        QCOMPARE(MainKeys().size(), size_t(154));
        for (const int key : MainKeys())
            QCOMPARE(!BuiltInMainText(key).isEmpty(), (key >= 33000 && key <= 33899) || (key >= 35200 && key <= 35399));
    }
};

QTEST_GUILESS_MAIN(TestTranslationKeys)
#include "TestTranslationKeys.moc"
