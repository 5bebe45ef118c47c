// Quorble - tests of how the command line is read.
#include "app/CommandLine.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestCommandLine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void quietForm_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("setupFlag");
        QTest::addColumn<bool>("quiet");
        QTest::newRow("two files") << QStringList{u"a.ofx"_s, u"out.qif"_s} << false << true;
        QTest::newRow("upper case") << QStringList{u"a.ofx"_s, u"b.pdf"_s, u"OUT.QIF"_s} << false << true;
        QTest::newRow("one qif is an input") << QStringList{u"out.qif"_s} << false << false;
        QTest::newRow("no qif last") << QStringList{u"a.qif"_s, u"b.ofx"_s} << false << false;
        QTest::newRow("after a setup run") << QStringList{u"a.ofx"_s, u"x.qif"_s} << true << false;
        // The word once meant the setup run; now it is a statement file like any other.
        QTest::newRow("a file named setup") << QStringList{u"setup"_s, u"x.qif"_s} << false << true;
        QTest::newRow("nothing") << QStringList{} << false << false;
    }
    void quietForm()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, setupFlag);
        QFETCH(bool, quiet);
        QCOMPARE(isCommandLineQuiet(arguments, setupFlag), quiet);
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "TestCommandLine.moc"
