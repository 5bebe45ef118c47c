// Quorble - tests of the first-run notice: shown on the first start only, "Open guide" keeps it open.
#include "app/forms/ConverterFirstNotice.h"

#include "base/MyApp.h"
#include "base/Storage.h"
#include "app/forms/DesktopSeam.h"

#include "TestSupport.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class TestConverterFirstNotice : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        // The hooks are cleared after each test, so a lambda that captured a finished test's
        // locals is never called later.
        DesktopSeam::SetExecDialogHook({});
        DesktopSeam::SetOpenUrlHook({});
        TestSupport::ResetCoreState();
    }

    // Each start stores the installation marker when it is missing; only the start that stored it shows
    // the notice.
    void shownOnFirstStartOnly()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Quorble.ini"));
        int shown = 0;
        // The hook runs instead of the modal dialog. It counts the showing and returns the
        // dialog's current result without entering an event loop, so the test never blocks.
        DesktopSeam::SetExecDialogHook([&shown](QDialog& dialog) {
            ++shown;
            return dialog.result();
        });
        // Both starts share one ini file. The first finds no marker, stores it and gets true. The
        // second finds the marker and gets false, so shown ends at 1.
        for (int start = 0; start < 2; ++start) {
            TStorage storage;
            storage.AssignFile(path);
            const bool firstTimeRun = EnsureInstalledMarker(storage, QDate(2024, 3, 1));
            if (firstTimeRun)
                TConverterFirstNotice::Show(nullptr);
        }
        QCOMPARE(shown, 1);
    }

    void buttonsAndText()
    {
        QWidget mainWindow;
        mainWindow.resize(1000, 600);
        mainWindow.move(100, 50);
        QList<QUrl> opened;
        DesktopSeam::SetOpenUrlHook([&opened](const QUrl& url) {
            opened << url;
            return true;
        });
        bool ran = false;
        // The dialog is shown non-modally so the test can wait for it to appear and click its
        // buttons from inside the hook.
        DesktopSeam::SetExecDialogHook([&](QDialog& dialog) {
            ran = true;
            dialog.show();
            // QVERIFY and QCOMPARE return from the enclosing function when they fail, so they sit
            // in an inner void lambda, and the hook still returns a result afterwards.
            [&] {
                QVERIFY(QTest::qWaitForWindowExposed(&dialog));
                QCOMPARE(dialog.windowTitle(), MyApp().Caption());
                QCOMPARE(dialog.size(), QSize(700, 480));
                // Centring on the main window is allowed a two-pixel error. For example, an offset
                // of (1,1) passes and (2,1) fails.
                const QPoint offCentre = dialog.geometry().center() - mainWindow.geometry().center();
                QVERIFY(offCentre.manhattanLength() <= 2);
                auto* label = dialog.findChild<QLabel*>(QStringLiteral("laNotice"));
                QVERIFY(label);
                QVERIFY(label->text().startsWith(QStringLiteral("<b>IMPORTANT! Please read below.</b><br><br>Before")));
                QVERIFY(label->wordWrap());
                auto* guide = dialog.findChild<QPushButton*>(QStringLiteral("btOpenGuide"));
                auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("btOk"));
                QVERIFY(guide && ok);
                QCOMPARE(guide->text(), QStringLiteral("Open guide"));
                QCOMPARE(ok->text(), QStringLiteral("Ok"));
                QVERIFY(ok->isDefault());
                QVERIFY(guide->x() < ok->x());

                // The guide button opens the manual's URL and leaves the dialog visible. Only Ok
                // closes it, with Accepted.
                QTest::mouseClick(guide, Qt::LeftButton);
                QCOMPARE(opened, QList<QUrl>{QUrl(MyApp().ManualURL)});
                QVERIFY(dialog.isVisible());
                QTest::mouseClick(ok, Qt::LeftButton);
                QVERIFY(!dialog.isVisible());
                QCOMPARE(dialog.result(), int(QDialog::Accepted));
            }();
            return dialog.result();
        });
        TConverterFirstNotice::Show(&mainWindow);
        QVERIFY(ran);
    }

    void sizeWithoutWindow()
    {
        QSize size;
        // The hook returns 0 without showing the dialog and only captures its size. Without a
        // parent window the notice takes the smaller 300 by 200 size.
        DesktopSeam::SetExecDialogHook([&size](QDialog& dialog) {
            size = dialog.size();
            return 0;
        });
        TConverterFirstNotice::Show(nullptr);
        QCOMPARE(size, QSize(300, 200));
    }
};

QTEST_MAIN(TestConverterFirstNotice)
#include "TestConverterFirstNotice.moc"
