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
        QTest::newRow("setup flag") << QStringList{u"setup"_s, u"x.qif"_s} << true << false;
        QTest::newRow("nothing") << QStringList{} << false << false;
    }
    void quietForm()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, setupFlag);
        QFETCH(bool, quiet);
        QCOMPARE(isCommandLineQuiet(arguments, setupFlag), quiet);
    }

    void setupForm()
    {
        QVERIFY(IsSetupForm({QStringLiteral("setup"), QStringLiteral("/tmp/x")}));
        QVERIFY(!IsSetupForm({QStringLiteral("Setup"), QStringLiteral("/tmp/x")}));
        QVERIFY(!IsSetupForm({QStringLiteral("setup")}));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "TestCommandLine.moc"
