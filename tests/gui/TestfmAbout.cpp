// Quorble - tests of the About box.
#include "app/forms/fmAbout.h"

#include "base/MyApp.h"
#include "app/forms/DesktopSeam.h"

#include "TestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>

// Each private slot below is a test that QtTest runs in turn, with cleanup called after every one
// of them.
class TestfmAbout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Both hooks capture locals of the test that set them (opened, closed), so they are cleared
    // before those locals go out of scope.
    void cleanup()
    {
        DesktopSeam::SetExecDialogHook({});
        DesktopSeam::SetOpenUrlHook({});
        TestSupport::ResetCoreState();
    }

    void contents()
    {
        TfmAbout about;
        QCOMPARE(about.windowTitle(), QStringLiteral("About"));
        auto* icon = about.findChild<QLabel*>(QStringLiteral("imIcon"));
        QVERIFY(icon);
        QVERIFY(!icon->pixmap().isNull());
        auto* name = about.findChild<QLabel*>(QStringLiteral("laProductName"));
        QVERIFY(name);
        QCOMPARE(name->text(), QStringLiteral("Quorble"));
        QVERIFY(name->font().bold());
        QCOMPARE(about.findChild<QLabel*>(QStringLiteral("laVersion"))->text(),
                 QStringLiteral("Version ") + MyApp().Version);
        QCOMPARE(about.findChild<QLabel*>(QStringLiteral("laMaker"))->text(), QStringLiteral("Varnholt"));
    }

    // The link names the product page and opens it with the product, version and origin in its query.
    void linkOpensProductPage()
    {
        QList<QUrl> opened;
        // Each URL the box asks to open is recorded here instead of being handed to the desktop.
        DesktopSeam::SetOpenUrlHook([&opened](const QUrl& url) {
            opened << url;
            return true;
        });
        TfmAbout about;
        about.show();
        // Hover events and the click below need the label on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        auto* link = about.findChild<QLabel*>(QStringLiteral("laLink"));
        QVERIFY(link);
        const QString page = TfmAbout::ProductPageURL().toString();
        QVERIFY(page.startsWith(QStringLiteral("https://")));
        // The page address must be the anchor's visible text, not only its target.
        QVERIFY(link->text().contains(QStringLiteral(">") + page + QStringLiteral("</a>")));
        QVERIFY(link->text().contains(QStringLiteral("text-decoration:none")));

        // Enter switches the link to underlined, and Leave switches it back to no decoration.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(link, &enter);
        QVERIFY(link->text().contains(QStringLiteral("text-decoration:underline")));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(link, &leave);
        QVERIFY(link->text().contains(QStringLiteral("text-decoration:none")));

        // The point at x=4, half the label's height, falls on the start of the link text.
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(4, link->height() / 2));
        QCOMPARE(opened.size(), 1);
        const QUrl url = opened.first();
        // With the query removed, the opened address is exactly the page shown in the link.
        QCOMPARE(url.adjusted(QUrl::RemoveQuery).toString(), page);
        const QUrlQuery query(url);
        QCOMPARE(query.queryItemValue(QStringLiteral("utm_source")), QStringLiteral("app-win"));
        QCOMPARE(query.queryItemValue(QStringLiteral("utm_campaign")), QStringLiteral("about"));
        QCOMPARE(query.queryItemValue(QStringLiteral("utm_medium")), QStringLiteral("Quorble-") + MyApp().Version);
        QCOMPARE(url, about.LinkURL());
    }

    void okCloses()
    {
        bool closed = false;
        // This stands in for the modal exec: it clicks OK, records whether the dialog is hidden
        // and Accepted, and returns the result as exec would.
        DesktopSeam::SetExecDialogHook([&closed](QDialog& dialog) {
            dialog.show();
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btOK")), Qt::LeftButton);
            closed = !dialog.isVisible() && dialog.result() == QDialog::Accepted;
            return dialog.result();
        });
        TfmAbout::ShowAbout(nullptr);
        // This stays false unless ShowAbout went through the exec hook.
        QVERIFY(closed);
    }
};

QTEST_MAIN(TestfmAbout)
#include "TestfmAbout.moc"
