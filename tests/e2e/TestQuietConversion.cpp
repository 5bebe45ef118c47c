// Quorble - the real program converting without a window: arguments, exit codes and failures.
#include "E2ESupport.h"
#include "PdfFixture.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestQuietConversion : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void helpAndVersion()
    {
        TProgramSandbox box;
        const TRunResult help = box.Run({u"--help"_s});
        QCOMPARE(help.ExitCode, 0);
        QVERIFY(help.Out.contains("OUT.qif"));
        const TRunResult version = box.Run({u"--version"_s});
        QCOMPARE(version.ExitCode, 0);
        QVERIFY(version.Out.startsWith("Quorble "));
    }

    void missingInputsGiveAnEmptyFileAndExitTwo()
    {
        TProgramSandbox box;
        const QString out = box.Path(u"out.qif"_s);
        const TRunResult run = box.Run({box.Path(u"missing.ofx"_s), out});
        QVERIFY(!run.Crashed);
        QCOMPARE(run.ExitCode, 2);
        QVERIFY(run.Err.contains("missing.ofx"));
        QVERIFY(run.Err.contains("no transactions"));
        QVERIFY(QFileInfo::exists(out));
        QCOMPARE(QFileInfo(out).size(), 0);
    }

    void unwritableOutputFailsWithoutPartialFile_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("missing folder") << u"nofolder/out.qif"_s;
        QTest::newRow("a directory") << u"adir.qif"_s;
        QTest::newRow("read-only folder") << u"readonly/out.qif"_s;
    }
    void unwritableOutputFailsWithoutPartialFile()
    {
        QFETCH(QString, target);
        TProgramSandbox box;
        QDir().mkpath(box.Path(u"adir.qif"_s));
        QDir().mkpath(box.Path(u"readonly"_s));
        QFile::setPermissions(box.Path(u"readonly"_s), QFile::ReadOwner | QFile::ExeOwner);
        if (target.startsWith(u"readonly"_s) && QFileInfo(box.Path(u"readonly"_s)).isWritable())
            QSKIP("running as a user that can write everywhere");
        const TRunResult run = box.Run({box.Path(u"missing.ofx"_s), box.Path(target)});
        QFile::setPermissions(box.Path(u"readonly"_s), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!run.Crashed);
        QCOMPARE(run.ExitCode, 1);
        QVERIFY(run.Err.contains("Cannot save to this file"));
        QVERIFY(QDir(box.Path(u"readonly"_s)).isEmpty());
        QVERIFY(!QFileInfo::exists(box.Path(u"nofolder"_s)));
    }

    void pdfWithoutTransactions_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("message");
        PdfFixture::TFixturePage page;
        page.Texts.push_back({72, 700, 12, u"Dear customer,"_s});
        page.Texts.push_back({72, 680, 12, u"your new card is on its way."_s});
        const QByteArray letter = PdfFixture::Make({page});
        const QByteArray garbage("%PDF-1.4\nthis is not a PDF at all\n");
        // The block engine gives no pages for a file it cannot open; the rectangle engine fails loudly.
        QTest::newRow("MuPDF letter") << u"MuPDF"_s << letter << 2 << QByteArray("could not find any text");
        QTest::newRow("Poppler letter") << u"Poppler"_s << letter << 2 << QByteArray("could not find any text");
        QTest::newRow("MuPDF garbage") << u"MuPDF"_s << garbage << 2 << QByteArray("could not find any text");
        QTest::newRow("Poppler garbage") << u"Poppler"_s << garbage << 1 << QByteArray("cannot read");
        QTest::newRow("old engine name") << u"PDFium"_s << garbage << 1 << QByteArray("cannot read");
    }
    void pdfWithoutTransactions()
    {
        QFETCH(QString, engine);
        QFETCH(QByteArray, bytes);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, message);
        TProgramSandbox box;
        box.WriteSettings({u"pdflib="_s + engine});
        const QString input = box.Path(u"statement.pdf"_s);
        QVERIFY(TestSupport::WriteBytes(input, bytes));
        const QString out = box.Path(u"out.qif"_s);
        const TRunResult run = box.Run({input, out});
        QVERIFY(!run.Crashed);
        QCOMPARE(run.ExitCode, exitCode);
        QVERIFY2(run.Err.contains(message), run.Err.constData());
        QVERIFY(run.Err.contains("statement.pdf"));
        // A failed input writes nothing; an input without transactions writes an empty file.
        QCOMPARE(QFileInfo::exists(out), exitCode == 2);
    }

    // The last .qif is the output, but never when it is also one of the inputs: that file stays as it was.
    void outputThatIsAlsoAnInputIsNotWritten()
    {
        TProgramSandbox box;
        const QString statement = box.Path(u"march.qif"_s);
        const QByteArray bytes = "!Type:Bank\r\nD01/02/2024\r\nT-5.00\r\nPShop\r\n^\r\n";
        QVERIFY(TestSupport::WriteBytes(statement, bytes));
        // Named twice, once through another spelling of its path.
        const TRunResult run = box.Run({statement, box.Path(u"./march.qif"_s)});
        QCOMPARE(run.ExitCode, 1);
        QVERIFY2(run.Err.contains("is also an input"), run.Err.constData());
        QVERIFY(run.Err.contains("--open"));
        QCOMPARE(TestSupport::ReadBytes(statement), bytes);

        const TRunResult help = box.Run({u"--help"_s});
        QVERIFY(help.Out.contains("--open"));
    }

    // One argument is never an output path: the window opens with the file loaded and the file stays as it was.
    void oneArgumentOpensTheWindow()
    {
        TProgramSandbox box;
        box.Environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        const QString input = box.Path(u"out.qif"_s);
        const QByteArray bytes = "!Type:Bank\r\nD01/02/2024\r\nT-5.00\r\nPShop\r\n^\r\n";
        QVERIFY(TestSupport::WriteBytes(input, bytes));
        QProcess process;
        process.setProcessEnvironment(box.Environment);
        process.start(QStringLiteral(QUORBLE_BINARY), {input});
        QVERIFY(process.waitForStarted());
        // A conversion would have ended by now; the window keeps running until it is closed.
        QVERIFY(!process.waitForFinished(3000));
        process.kill();
        process.waitForFinished();
        QCOMPARE(TestSupport::ReadBytes(input), bytes);
    }

    // The word "setup" once made the program copy itself over the path after it. Now it is a statement file
    // like any other, and the updater's own option copies nothing from outside the updater's private folder.
    void setupReachedFromTheCommandLine()
    {
        TProgramSandbox box;
        box.Environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        const QString statement = box.Path(u"setup"_s);
        QVERIFY(TestSupport::WriteBytes(statement, "!Type:Bank\r\nD01/02/2024\r\nT-5.00\r\nPShop\r\n^\r\n"));
        const QString out = box.Path(u"out.qif"_s);
        // A file without a known extension holds no transactions for the readers; it is read, nothing more.
        const TRunResult converted = box.Run({statement, out});
        QCOMPARE(converted.ExitCode, 2);
        QVERIFY(converted.Err.contains("no transactions"));
        QVERIFY(QFileInfo::exists(out));

        const QString victim = box.Path(u"victim/quorble"_s);
        const QByteArray program = "#!/bin/sh\necho installed\n";
        QVERIFY(TestSupport::WriteBytes(victim, program));
        const TRunResult withFiles = box.Run({u"--update-setup="_s + victim, statement});
        QCOMPARE(withFiles.ExitCode, 64);

        QProcess process;
        process.setProcessEnvironment(box.Environment);
        process.start(QStringLiteral(QUORBLE_BINARY), {u"--update-setup="_s + victim});
        QVERIFY(process.waitForStarted());
        // Refused: the program goes on as an ordinary run, with its window.
        QVERIFY(!process.waitForFinished(3000));
        process.kill();
        process.waitForFinished();
        QCOMPARE(TestSupport::ReadBytes(victim), program);
        QVERIFY(!QFileInfo::exists(victim + u"_previous"_s));
    }
};

QTEST_GUILESS_MAIN(TestQuietConversion)
#include "TestQuietConversion.moc"
