// Quorble - tests of the engine list and of reading the engine setting.
#include "pdf/PDFStatementParser.h"

#include <QTest>

class TestPDFStatementParser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void engineList()
    {
        QStringList list{QStringLiteral("left over")};
        TPDFStatementParser::FillPDFLibraries(list);
        QCOMPARE(list, (QStringList{QStringLiteral("MuPDF"), QStringLiteral("Poppler")}));
        QCOMPARE(list.indexOf(QStringLiteral("MuPDF")), TPDFStatementParser::MuPDFLibrary);
        QCOMPARE(list.indexOf(QStringLiteral("Poppler")), TPDFStatementParser::PopplerLibrary);
    }

    void settingValues_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("index");
        QTest::newRow("MuPDF") << QStringLiteral("MuPDF") << 0;
        QTest::newRow("Poppler") << QStringLiteral("Poppler") << 1;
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
};

QTEST_GUILESS_MAIN(TestPDFStatementParser)
#include "TestPDFStatementParser.moc"
