// Quorble - the real update window driven through its controls, with downloads from a server inside the
// test process on 127.0.0.1.
#include "update/forms/fmSelfUpdate.h"

#include "base/MyApp.h"
#include "i18n/LintavoTranslator.h"
#include "update/SelfUpdater.h"

#include "UpdateFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QNetworkProxy>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;
using UpdateFixture::MakeZip;
using UpdateFixture::ProgramBytes;
using UpdateFixture::VersionFile;

namespace {

// One archive holding a 20000-byte program named Quorble, served for the download and hashed into
// the served version file.
const QByteArray Archive = MakeZip({{u"Quorble"_s, ProgramBytes(20000)}});
// Used as both link text and link target of every offer, and as the page the download-page button
// opens.
const QString Page = u"https://quorble.example.com/download/"_s;

// An updater that downloads from the test server into a temporary folder and records the program start.
struct TRig
{
    // Sets up the updater so nothing leaves the test: the key matches the one that signs the
    // served version file, starting a program only records its path and reports success, and
    // quitting does nothing.
    TRig()
    {
        Updater.SetPublicKey(UpdateFixture::TestPublicKey());
        // An installed program of our own: the update unpacks beside it.
        QFile installed(Dir.filePath(u"quorble"_s));
        if (installed.open(QIODevice::WriteOnly))
            installed.write("old program\n");
        installed.close();
        // The installed path points at the file just written inside the temporary folder.
        Updater.SetInstalledPath(installed.fileName());
        Updater.SetStartProgram([this](const QString& program, const QStringList&) {
            Started << program;
            return true;
        });
        Updater.SetQuit([] {});
        // The version file offers 2.0 with a hash and size computed from Archive and signed with
        // the test key; each test serves the archive itself.
        Server.Serve("/quorble.inf", {VersionFile(u"2.0"_s, u"Reads more banks"_s, Archive)});
    }
    int Check()
    {
        // Checks as running version 1.0, so the served 2.0 counts as an offer; the int result is
        // compared with the update status values.
        return Updater.DoUpdate(u"1.0"_s, Page, u"Quorble.zip"_s, {u"setup"_s, u"/nowhere/quorble"_s},
                                Server.Url(u"/quorble.zip"_s), Server.Url(u"/quorble.inf"_s));
    }

    TLoopbackServer Server;
    // QTemporaryDir removes the folder and everything in it when the rig is destroyed.
    QTemporaryDir Dir;
    TSelfUpdater Updater;
    // Programs the updater asked to start, in order; empty means nothing was started.
    QStringList Started;
};

TUpdateOffer Offer(bool canReplace)
{
    // The fields are version, description, link text, link target and whether the program may
    // replace itself, as the offer rebuilt in noLengthShowsFullBar shows.
    return {u"2.0"_s, u"Reads more banks"_s, Page, Page, canReplace};
}

template<typename T>
T* Control(QWidget& window, const char* name)
{
    // findChild returns nullptr when no child has that object name.
    return window.findChild<T*>(QString::fromLatin1(name));
}

} // namespace

class TestfmSelfUpdate : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }

    void showsTheOffer()
    {
        TfmSelfUpdate window;
        QList<QUrl> opened;
        // Links go to this hook instead of a browser, so the test can check which URL was opened.
        window.FOpenUrl = [&opened](const QUrl& url) { opened << url; };
        // An empty proceed function is enough because this test never starts the download.
        window.Prepare(Offer(true), {});
        window.show();
        QCOMPARE(window.windowTitle(), u"Auto Update"_s);
        QCOMPARE(Control<QLabel>(window, "laVersion")->text(), u"New version 2.0 is available!"_s);
        QCOMPARE(Control<QLabel>(window, "laDetails")->text(), u"Additional details:"_s);
        QCOMPARE(Control<QPlainTextEdit>(window, "edDescription")->toPlainText(), u"Reads more banks"_s);
        QVERIFY(Control<QPlainTextEdit>(window, "edDescription")->isReadOnly());
        QVERIFY(Control<QProgressBar>(window, "pbDownload")->isHidden());
        QPushButton* updateNow = Control<QPushButton>(window, "btUpdateNow");
        QVERIFY(updateNow->isVisible());
        QVERIFY(updateNow->isDefault());
        QVERIFY(Control<QPushButton>(window, "btLater")->isVisible());
        QVERIFY(Control<QPushButton>(window, "btDownloadPage")->isHidden());

        QLabel* link = Control<QLabel>(window, "www");
        QVERIFY(link->text().contains(Page));
        // Hovering the link turns its font bold and leaving turns it back; events are sent
        // directly because the window need not be under the mouse.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(link, &enter);
        QVERIFY(link->font().bold());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(link, &leave);
        QVERIFY(!link->font().bold());
        // The link's signal is emitted directly instead of clicking on the text.
        Q_EMIT link->linkActivated(Page);
        QCOMPARE(opened, QList<QUrl>{QUrl(Page)});

        // Later rejects the dialog and hides it.
        QTest::mouseClick(Control<QPushButton>(window, "btLater"), Qt::LeftButton);
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QVERIFY(window.isHidden());
    }

    // The window speaks the current language and follows a change while it is open; the version stays in its text.
    void translated()
    {
        // ResetTranslator switches to German for this test; SetLanguage later changes the open
        // window's texts without a new Prepare.
        ResetTranslator(QLocale(u"de_DE"_s), QStringList());
        TfmSelfUpdate window;
        window.Prepare(Offer(true), {});
        QCOMPARE(window.windowTitle(), u"Automatische Aktualisierung"_s);
        QCOMPARE(Control<QLabel>(window, "laVersion")->text(), u"Neue Version 2.0 ist verfügbar!"_s);
        QCOMPARE(Control<QPushButton>(window, "btLater")->text(), u"Später"_s);
        Translator().SetLanguage(u"it"_s);
        QCOMPARE(Control<QLabel>(window, "laVersion")->text(), u"È disponibile la nuova versione 2.0!"_s);
        QCOMPARE(Control<QPushButton>(window, "btUpdateNow")->text(), u"Aggiorna ora"_s);
        // Brings back the default translator so later tests see the English texts they compare
        // against.
        ResetTranslator();
    }

    // A program the user cannot replace (installed by the package manager) gets the download page.
    void downloadPageWhenItCannotReplaceItself()
    {
        TfmSelfUpdate window;
        QList<QUrl> opened;
        window.FOpenUrl = [&opened](const QUrl& url) { opened << url; };
        bool proceeded = false;
        // The proceed function only records being called; it must stay uncalled when the offer
        // cannot replace the program.
        window.Prepare(Offer(false), [&proceeded](const TFailureProc&, const TCancelProc&, const TProgressProc&) {
            proceeded = true;
            return true;
        });
        window.show();
        QVERIFY(Control<QPushButton>(window, "btUpdateNow")->isHidden());
        QPushButton* page = Control<QPushButton>(window, "btDownloadPage");
        QVERIFY(page->isVisible());
        QVERIFY(page->isDefault());
        QTest::mouseClick(page, Qt::LeftButton);
        QCOMPARE(opened, QList<QUrl>{QUrl(Page)});
        QVERIFY(!proceeded);
        // ModalResult maps the dialog's int result; opening the page closes the window as Cancel.
        QCOMPARE(TfmSelfUpdate::ModalResult(window.result()), TModalResult::Cancel);
    }

    // Without an announced length the bar shows 100 % for every chunk; a good download closes with OK.
    void noLengthShowsFullBar()
    {
        TRig rig;
        rig.Server.Serve("/quorble.zip", {Archive, 200, false, -1, 2048, 10});
        // The updater calls this in place of its own window; the window is built from the offer
        // and Update Now runs Proceed, which downloads the archive.
        rig.Updater.SetShowUpdate([](const TUpdateOffer& offer, TSelfUpdater& updater) {
            TfmSelfUpdate window;
            window.Prepare(
                {offer.Version, offer.Description, offer.LinkText, offer.LinkTarget, true},
                [&updater](const TFailureProc& failure, const TCancelProc& cancel, const TProgressProc& progress) {
                    return updater.Proceed(failure, cancel, progress);
                });
            window.show();
            QProgressBar* bar = Control<QProgressBar>(window, "pbDownload");
            QSignalSpy values(bar, &QProgressBar::valueChanged);
            // The click returns only after Proceed has finished, so the bar's state below is its
            // final one.
            QTest::mouseClick(Control<QPushButton>(window, "btUpdateNow"), Qt::LeftButton);
            // QVERIFY and QCOMPARE return from their enclosing function on failure; this void
            // lambda is that function, since the outer one must return an int.
            [&] {
                QVERIFY(!bar->isHidden());
                QCOMPARE(bar->value(), 100);
                QCOMPARE(values.size(), 1); // set once: it never changed from 100
            }();
            return TfmSelfUpdate::ModalResult(window.result());
        });
        QCOMPARE(rig.Check(), int(UpdateDone));
        // One start request means the updated program was launched.
        QCOMPARE(rig.Started.size(), 1);
        // The launched program's folder is removed here so the test leaves nothing behind.
        QDir(QFileInfo(rig.Started.first()).absolutePath()).removeRecursively();
    }

    // "Later" during the download: the window waits for the download to stop, the partial archive is
    // deleted and the check reports "Updates are not available at this moment".
    void laterDuringTheDownload()
    {
        TRig rig;
        // The archive is served in chunks with pauses, so the download runs long enough for Later
        // to be clicked midway.
        rig.Server.Serve("/quorble.zip", {Archive, 200, true, -1, 1024, 100});
        rig.Updater.SetShowUpdate([](const TUpdateOffer& offer, TSelfUpdater& updater) {
            // ShowUpdate runs the window modally and returns only when it closes, so the test
            // drives it from a timer.
            return TfmSelfUpdate::ShowUpdate(nullptr, offer, updater);
        });
        bool clicked = false;
        bool sawProgress = false;
        bool closedEarly = false;
        // Polls every 20 ms: first to click Update Now, then to click Later once the progress bar
        // shows.
        QTimer driver;
        driver.setInterval(20);
        connect(&driver, &QTimer::timeout, this, [&] {
            // The window exists only while ShowUpdate runs, so each tick looks it up again.
            auto* window = qobject_cast<TfmSelfUpdate*>(QApplication::activeModalWidget());
            if (!window)
                return;
            QPushButton* updateNow = Control<QPushButton>(*window, "btUpdateNow");
            if (updateNow->isEnabled() && !clicked) {
                // Clicked from a timer of its own: the click returns only when the download has ended, and
                // this one must keep ticking meanwhile.
                clicked = true;
                QTimer::singleShot(0, updateNow, [updateNow] { QTest::mouseClick(updateNow, Qt::LeftButton); });
                return;
            }
            // The visible progress bar is taken as proof that the download has started.
            if (!sawProgress && Control<QProgressBar>(*window, "pbDownload")->isVisible()) {
                sawProgress = true;
                QTest::mouseClick(Control<QPushButton>(*window, "btLater"), Qt::LeftButton);
                // Recorded right after Later: the window must still be open then, since it waits
                // for the download to stop.
                closedEarly = window->isHidden();
            }
        });
        driver.start();
        // The check is pointed at this rig's server through QUORBLE_SERVER, and ResetMyApp follows
        // each change of the variable.
        qputenv("QUORBLE_SERVER", rig.Server.Base().toUtf8());
        ResetMyApp();
        QStringList messages;
        const int result = RunUpdateCheck(rig.Updater, [&messages](const QString& text) { messages << text; });
        driver.stop();
        // Afterwards the variable points away from this server, which goes away with the rig.
        qputenv("QUORBLE_SERVER", "http://127.0.0.1:9");
        ResetMyApp();
        QVERIFY(sawProgress);
        QVERIFY(!closedEarly);
        // A stopped download counts as a failed check, reported with the general message.
        QCOMPARE(result, int(UpdateFailed));
        QCOMPARE(messages, QStringList{u"Updates are not available at this moment"_s});
        QVERIFY(rig.Started.isEmpty());
        // Only the old installed file remains: the partial archive is gone, hidden files included.
        QCOMPARE(QDir(rig.Dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{u"quorble"_s});
    }

    // What the server says is shown as it stands, never as markup, and only so much of it.
    void serverTextIsPlain()
    {
        TfmSelfUpdate window;
        const QString description = u"<b>bold</b> <a href=\"https://evil.example\">x</a> "_s + QString(5000, u'y');
        // The version carries markup, and the description holds markup plus 5000 more characters.
        window.Prepare({u"9.9<img src=x.png>"_s, description, Page, Page, true}, {});
        auto* version = Control<QLabel>(window, "laVersion");
        QCOMPARE(version->textFormat(), Qt::PlainText);
        QCOMPARE(version->text(), u"New version 9.9<img src=x.png> is available!"_s);
        const QString shown = Control<QPlainTextEdit>(window, "edDescription")->toPlainText();
        QVERIFY(shown.startsWith(u"<b>bold</b>"_s));
        // The description is cut to MaxDescriptionLength characters, its markup left as text.
        QCOMPARE(shown.size(), MaxDescriptionLength);
        // A 500-digit version is cut to MaxVersionTextLength digits before it goes into the
        // sentence.
        window.Prepare({QString(500, u'9'), QString(), Page, Page, true}, {});
        QCOMPARE(version->text(), u"New version "_s + QString(MaxVersionTextLength, u'9') + u" is available!"_s);
    }
};

QTEST_MAIN(TestfmSelfUpdate)
#include "TestfmSelfUpdate.moc"
