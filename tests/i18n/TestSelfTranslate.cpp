// Quorble - tests of the translation editor, the "Language" menu helper and sending language files, driving
// the real widgets; the questions go through the prompts, the requests to a server on the loopback address.
#include "base/MyApp.h"
#include "base/Storage.h"
#include "i18n/forms/LanguageMenuHelper.h"
#include "i18n/forms/TranslatePrompts.h"
#include "i18n/forms/fmSelfTranslate.h"
#include "update/LanguageFileUpload.h"

#include "TranslatorFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QNetworkProxy>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace {

// An HTTP server on the loopback address that records one request and answers it, or stays silent.
class TLoopbackServer : public QObject
{
public:
    // Listens on a free loopback port chosen by the system. Every accepted socket is parented to
    // this object, so it lives as long as the server, and each readyRead hands that socket to
    // Read.
    TLoopbackServer(int status, QByteArray answer, bool silent = false)
        : FStatus(status), FAnswer(std::move(answer)), FSilent(silent)
    {
        QVERIFY(FServer.listen(QHostAddress::LocalHost));
        connect(&FServer, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = FServer.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
            }
        });
    }

    // The URL is built from the port picked at listen time, so tests never depend on a fixed port.
    [[nodiscard]] QString Page() const { return QStringLiteral("http://127.0.0.1:%1/").arg(FServer.serverPort()); }
    // Head holds the request line and headers without the blank line that ends them. Body holds
    // exactly Content-Length bytes, and Requests counts only complete requests.
    QByteArray Head;
    QByteArray Body;
    int Requests = 0;

private:
    // A request can arrive over several readyRead calls, so bytes gather in one buffer until both
    // the header end and the whole body are there. E.g. with the header ending at offset 100 and
    // "Content-Length: 50", it waits for 100 + 4 + 50 = 154 bytes. Without that header the body
    // length is taken as 0.
    void Read(QTcpSocket* socket)
    {
        FBuffer += socket->readAll();
        const qsizetype end = FBuffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = FBuffer.left(end);
        static const QRegularExpression lengthHeader(QStringLiteral("(?mi)^content-length:\\s*(\\d+)"));
        const auto match = lengthHeader.match(QString::fromLatin1(head));
        const qsizetype length = match.hasMatch() ? match.captured(1).toLongLong() : 0;
        if (FBuffer.size() < end + 4 + length)
            return;
        Head = head;
        Body = FBuffer.mid(end + 4, length);
        FBuffer.clear();
        ++Requests;
        // A silent server records the request but never answers, which lets the time-out test wait
        // for the client to give up.
        if (FSilent)
            return;
        // The reply states its length and "Connection: close", then the socket closes, so the
        // client can take the answer as complete.
        socket->write("HTTP/1.1 " + QByteArray::number(FStatus) + " Status\r\nContent-Type: text/plain\r\n" +
                      "Content-Length: " + QByteArray::number(FAnswer.size()) + "\r\nConnection: close\r\n\r\n" +
                      FAnswer);
        socket->disconnectFromHost();
    }

    QTcpServer FServer;
    int FStatus;
    QByteArray FAnswer;
    bool FSilent;
    QByteArray FBuffer;
};

// A loopback address where nobody listens.
QString ClosedPage()
{
    // Takes a free loopback port and closes it again, so the returned address points at a port
    // nobody listens on. If listening fails, the address is empty.
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost))
        return {};
    const quint16 port = server.serverPort();
    server.close();
    return QStringLiteral("http://127.0.0.1:%1/").arg(port);
}

// The prompts answer from these lists and record what they were asked.
struct TRecordedPrompts
{
    // Messages records Inform texts and Questions records AskYesNo texts; Send is the answer to
    // every yes/no question.
    QStringList Messages;
    QStringList Questions;
    QStringList SaveNames;   // proposed names, in order
    QStringList SaveAnswers; // answers, taken from the front; empty = cancel
    bool Send = false;

    // Replaces the callbacks of the shared TranslatePrompts object with lambdas that capture this.
    // The recorder must therefore outlive every prompt, and cleanup resets the prompts before the
    // next test installs a new set.
    void Install()
    {
        TTranslatePrompts& prompts = TranslatePrompts();
        prompts.Inform = [this](QWidget*, const QString& text) { Messages << text; };
        prompts.AskYesNo = [this](QWidget*, const QString& text) {
            Questions << text;
            return Send;
        };
        // Only the title "Save the language file" is answered; any other save prompt gets an empty
        // name, which the code under test treats as cancel.
        prompts.AskSaveFileName = [this](QWidget*, const QString& title, const QString& proposed) {
            if (title != u"Save the language file")
                return QString();
            SaveNames << proposed;
            return SaveAnswers.isEmpty() ? QString() : SaveAnswers.takeFirst();
        };
    }
};

// Returns the first row whose "Original" cell has exactly this text, skipping rows without that
// cell, or -1 when none matches.
int RowOf(const QTableWidget* table, const QString& original)
{
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, 0) && table->item(row, 0)->text() == original)
            return row;
    return -1;
}

// Selects by item data, which holds the language code, not by the shown caption. A missing code
// fails the test through QVERIFY2, which also returns from this helper.
void Select(QComboBox* combo, const QString& code)
{
    const int index = combo->findData(code);
    QVERIFY2(index >= 0, qPrintable(code));
    combo->setCurrentIndex(index);
}

// Every entry row of the editor shows the same text as "Original" and "Translation".
bool OriginalEqualsTranslation(const QTableWidget* table)
{
    // Only rows with an editable translation cell count as entries; read-only section headers are
    // skipped. A table with no entries returns false, so an empty table never passes.
    int entries = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* translation = table->item(row, 1);
        if (!(translation->flags() & Qt::ItemIsEditable))
            continue;
        ++entries;
        if (table->item(row, 0)->text() != translation->text())
            return false;
    }
    return entries > 0;
}

} // namespace

// The test class for the translation editor, the language menu helper and the upload code. It
// drives the real widgets, answers the prompts through the recorder, and sends requests to
// loopback servers.
class TestSelfTranslate : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TLanguageFolders> FFolders;
    TLanguageFolders& Folders() { return *FFolders; }
    TRecordedPrompts FPrompts;

private Q_SLOTS:
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
    void init()
    {
        // Whatever a test sends goes to the loopback address, where nobody listens unless the test does.
        qputenv("QUORBLE_SERVER", ClosedPage().toUtf8());
        FFolders = std::make_unique<TLanguageFolders>();
        // Assigning a new recorder drops the previous test's answers and records. Install then
        // points the prompts at this fresh object.
        FPrompts = TRecordedPrompts();
        FPrompts.Install();
        ResetMyApp();
    }
    void cleanup()
    {
        FFolders.reset();
        ResetTranslatePrompts();
        qunsetenv("QUORBLE_SERVER");
        ResetMyApp();
    }

    void dialogIsTranslated()
    {
        // The dialog is created after the language is set, so its constructor already shows
        // German.
        Folders().Start().SetLanguage(QStringLiteral("de"));
        TfmSelfTranslate dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Selbst übersetzen! (Vielen Dank im Voraus!)"));
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("btLoad"))->text(), QStringLiteral("Laden"));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("laTranslation"))->text(), QStringLiteral("Übersetzung:"));
        auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("listTranslation"));
        QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Übersetzung"));
        // The dialog registers itself while it is built, which is why the switch to Polish below
        // reaches its buttons with no further call.
        QVERIFY(Translator().IsRegistered(&dialog));
        Translator().SetLanguage(QStringLiteral("pl"));
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("btSave"))->text(), QStringLiteral("Zapisz"));
    }

    // "Add/Edit translation...": a new language fr-ca based on fr is written to the settings folder and shown.
    void createBasedOnFrench()
    {
        TStorage storage;
        storage.AssignFile(Folders().Settings() + QStringLiteral("/Quorble.ini"));
        TLintavoTranslator& translator = Folders().Start();
        TTestWindow window(QStringLiteral("TfmMain"));
        translator.Translate(window);
        QMenu menu;
        // No submit action is passed, since this test only uses AddEditTranslation.
        auto* helper = new TLanguageMenuHelper(&menu, nullptr, storage, nullptr);
        QSignalSpy changed(helper, &TLanguageMenuHelper::LanguageChanged);

        bool driven = false;
        // The zero-delay timer fires from the event loop that runs while AddEditTranslation shows
        // the dialog. It finds the visible editor, fills it in and clicks Save. "driven" proves
        // that it ran, and so that the dialog was opened.
        QTimer::singleShot(0, this, [&driven] {
            TfmSelfTranslate* dialog = nullptr;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* found = qobject_cast<TfmSelfTranslate*>(widget); found && found->isVisible())
                    dialog = found;
            QVERIFY(dialog);
            QVERIFY(!dialog->IsEditMode());
            // The target is the new code fr-ca and the base is fr. Nothing is edited, so every
            // translation cell still equals its original.
            Select(dialog->findChild<QComboBox*>(QStringLiteral("cbLanguageLocale")), QStringLiteral("fr-ca"));
            Select(dialog->findChild<QComboBox*>(QStringLiteral("cbExistingLanguageLocale")), QStringLiteral("fr"));
            auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("listTranslation"));
            QVERIFY(RowOf(table, QStringLiteral("Parcourir")) >= 0);
            QVERIFY(OriginalEqualsTranslation(table));
            driven = true;
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btSave")), Qt::LeftButton);
        });
        helper->AddEditTranslation();
        QVERIFY(driven);

        const QString file = Folders().Settings() + QStringLiteral("/fr-ca.lng");
        const QByteArray bytes = TestSupport::ReadBytes(file);
        // The saved file starts with the UTF-8 byte-order mark and a credits section, and uses CR
        // LF line ends.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF[credits]\r\n"));
        QVERIFY(bytes.contains("\r\n10003=Parcourir\r\n"));
        QCOMPARE(translator.GetLanguage(), QStringLiteral("fr-ca"));
        QCOMPARE(translator.GetFileName(), file);
        // The new file is at once the current language and is applied to the registered window,
        // with the French text it was based on.
        QCOMPARE(window.Texts[10003], QStringLiteral("Parcourir"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(FPrompts.Questions.size(), 1); // asked whether to send; answered No
        // Creating a translation does not store the language choice in the settings.
        QVERIFY(!storage.ValueStored(QStringLiteral("language")));
    }

    void editModeOnGerman()
    {
        Folders().Start();
        TfmSelfTranslate dialog;
        dialog.show();
        // In edit mode the target is the chosen existing language itself, so the target combo box
        // and the "based on" label are hidden.
        dialog.SetEditMode(true);
        Select(dialog.findChild<QComboBox*>(QStringLiteral("cbExistingLanguageLocale")), QStringLiteral("de"));
        QVERIFY(!dialog.findChild<QComboBox*>(QStringLiteral("cbLanguageLocale"))->isVisible());
        QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("laBasedOn"))->isVisible());
        QCOMPARE(dialog.TargetLanguage(), QStringLiteral("de"));
        auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("listTranslation"));
        QVERIFY(RowOf(table, QStringLiteral("Durchsuchen")) >= 0);
        QVERIFY(OriginalEqualsTranslation(table));
    }

    // An edit survives a change of the base language; "Load" reloads and discards it.
    void editKeptUntilLoad()
    {
        Folders().Start();
        TfmSelfTranslate dialog;
        auto* existing = dialog.findChild<QComboBox*>(QStringLiteral("cbExistingLanguageLocale"));
        // The target de-at and base de give a table of German texts with nothing edited, so the
        // dialog is not dirty.
        Select(dialog.findChild<QComboBox*>(QStringLiteral("cbLanguageLocale")), QStringLiteral("de-at"));
        Select(existing, QStringLiteral("de"));
        QVERIFY(!dialog.IsDirty());
        auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("listTranslation"));
        const int row = RowOf(table, QStringLiteral("Durchsuchen"));
        QVERIFY(row >= 0);
        // Setting a cell's text marks the dialog dirty and is reflected at once in the lines the
        // editor would save.
        table->item(row, 1)->setText(QStringLiteral("Suchen"));
        QVERIFY(dialog.IsDirty());
        QVERIFY(dialog.EditorLines().contains(QStringLiteral("10003=Suchen")));

        // Changing the base language does not reload the table, so the edit stays.
        Select(existing, QStringLiteral("it"));
        QCOMPARE(table->item(row, 1)->text(), QStringLiteral("Suchen"));
        QVERIFY(dialog.EditorLines().contains(QStringLiteral("10003=Suchen")));

        // "Load" reloads from the selected base, now Italian, and throws the edit away.
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btLoad")), Qt::LeftButton);
        QVERIFY(dialog.EditorLines().contains(QStringLiteral("10003=Sfoglia")));
        QVERIFY(!dialog.EditorLines().contains(QStringLiteral("10003=Suchen")));
    }

    // A line break in a translation would add entries to the saved file: the cell editor refuses it, and a
    // text with one set past the editor leaves the cell as it was.
    void lineBreaksRefused()
    {
        Folders().Start();
        TfmSelfTranslate dialog;
        Select(dialog.findChild<QComboBox*>(QStringLiteral("cbLanguageLocale")), QStringLiteral("de-at"));
        Select(dialog.findChild<QComboBox*>(QStringLiteral("cbExistingLanguageLocale")), QStringLiteral("de"));
        dialog.show();
        auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("listTranslation"));
        const int row = RowOf(table, QStringLiteral("Durchsuchen"));
        QVERIFY(row >= 0);
        // The line count is kept to show below that no refused text added lines.
        const int lines = static_cast<int>(dialog.EditorLines().size());

        table->setCurrentCell(row, 1);
        table->editItem(table->item(row, 1));
        auto* editor = table->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->selectAll();
        // Typing into the open cell editor: either the editor refuses the text as input or it
        // drops the line break.
        editor->insert(QStringLiteral("Suchen\n10001=Evil"));
        QVERIFY(!editor->hasAcceptableInput() || !editor->text().contains(u'\n'));

        // The three texts carry a line feed, a carriage return and the Unicode line separator. Set
        // straight on the item, bypassing the editor, each is refused and the cell keeps
        // "Durchsuchen".
        for (const QString& pasted :
             {QStringLiteral("Suchen\n10001=Evil"), QStringLiteral("Suchen\r[x]"), QStringLiteral("Suchen\u2028x")}) {
            table->item(row, 1)->setText(pasted);
            QCOMPARE(table->item(row, 1)->text(), QStringLiteral("Durchsuchen"));
        }
        QCOMPARE(dialog.EditorLines().size(), lines);
        QVERIFY(dialog.EditorLines().contains(QStringLiteral("10003=Durchsuchen")));
        QVERIFY(!dialog.IsDirty());
    }

    // Section headers are read-only rows and are written back unchanged; entries come back as "key=text".
    void sectionRowsWrittenBack()
    {
        // The file has spaces around '=' and a blank line between sections, to show how they come
        // back when saved.
        TLanguageFolders::Write(Folders().Settings(), QStringLiteral("ja"),
                                QStringLiteral("[credits]\n1 = Taro\n\n[TfmMain]\n10003 = Sansho\n10015=Torihiki\n"));
        Folders().Start();
        TfmSelfTranslate dialog;
        dialog.SetEditMode(true);
        Select(dialog.findChild<QComboBox*>(QStringLiteral("cbExistingLanguageLocale")), QStringLiteral("ja"));
        auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("listTranslation"));
        const int header = RowOf(table, QStringLiteral("[TfmMain]"));
        QVERIFY(header >= 0);
        QVERIFY(!(table->item(header, 0)->flags() & Qt::ItemIsEditable));
        QVERIFY(!(table->item(header, 1)->flags() & Qt::ItemIsEditable));
        // The "Original" cell of an entry row is read-only too; only the translation cell can be
        // edited.
        QVERIFY(!(table->item(RowOf(table, QStringLiteral("Sansho")), 0)->flags() & Qt::ItemIsEditable));

        // The saved bytes show the rules: entries become "key=text" without spaces, the blank line
        // is kept, and the byte-order mark and CR LF line ends are added.
        QVERIFY(dialog.Save());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(TestSupport::ReadBytes(Folders().Settings() + QStringLiteral("/ja.lng")),
                 QByteArray("\xEF\xBB\xBF[credits]\r\n1=Taro\r\n\r\n[TfmMain]\r\n10003=Sansho\r\n10015=Torihiki\r\n"));
    }

    // A failed write says so and offers the save dialog until a write succeeds or the user cancels.
    void saveDialogLoop()
    {
        // A plain file takes the name the test then adds as a folder, so every write into it
        // fails. The first proposal is in that folder, as the SaveNames check below shows.
        const QString blocked = Folders().Settings() + QStringLiteral("/not-a-folder");
        QVERIFY(TestSupport::WriteBytes(blocked, "x"));
        Folders().Start();
        AddTranslatorFolder(blocked);
        const QString chosen = Folders().Program() + QStringLiteral("/mine.lng");
        // Trace: the write to blocked/it-ch.lng fails, a message shows, and blocked/it-ch.lng is
        // proposed. The first answer, blocked/again.lng, fails again, a second message shows, and
        // that name is proposed. The second answer, chosen, succeeds. That gives two messages and
        // two proposals.
        FPrompts.SaveAnswers = {blocked + QStringLiteral("/again.lng"), chosen};

        TfmSelfTranslate dialog;
        Select(dialog.findChild<QComboBox*>(QStringLiteral("cbLanguageLocale")), QStringLiteral("it-ch"));
        Select(dialog.findChild<QComboBox*>(QStringLiteral("cbExistingLanguageLocale")), QStringLiteral("it"));
        QVERIFY(dialog.Save());
        const QString couldNotSave = QStringLiteral("Could not save the language file. Please select another location");
        QCOMPARE(FPrompts.Messages, (QStringList{couldNotSave, couldNotSave}));
        QCOMPARE(FPrompts.SaveNames,
                 (QStringList{blocked + QStringLiteral("/it-ch.lng"), blocked + QStringLiteral("/again.lng")}));
        QCOMPARE(dialog.SavedFileName(), chosen);
        QVERIFY(TestSupport::ReadBytes(chosen).contains("10003=Sfoglia"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        // Cancelling the save dialog saves nothing and keeps the dialog open.
        TfmSelfTranslate second;
        FPrompts.Messages.clear();
        QVERIFY(!second.Save());
        QCOMPARE(FPrompts.Messages.size(), 1);
        QCOMPARE(second.result(), int(QDialog::Rejected));
    }

    // An empty editor is never written, not even where the save dialog points.
    void emptyEditorNotWritten()
    {
        // An empty "ja" file gives an editor with no rows.
        TLanguageFolders::Write(Folders().Settings(), QStringLiteral("ja"), QString());
        Folders().Start();
        const QString elsewhere = Folders().Program() + QStringLiteral("/ja.lng");
        FPrompts.SaveAnswers = {elsewhere};
        TfmSelfTranslate dialog;
        dialog.SetEditMode(true);
        Select(dialog.findChild<QComboBox*>(QStringLiteral("cbExistingLanguageLocale")), QStringLiteral("ja"));
        QCOMPARE(dialog.findChild<QTableWidget*>(QStringLiteral("listTranslation"))->rowCount(), 0);
        QVERIFY(!dialog.Save());
        // The save dialog was shown twice: its first answer pointed elsewhere and nothing was
        // written there, and the second was cancelled. No failure message was shown, since no
        // write was tried.
        QCOMPARE(FPrompts.SaveNames.size(), 2);
        QVERIFY(!QFile::exists(elsewhere));
        QVERIFY(FPrompts.Messages.isEmpty());
    }

    // Sending without a server: the failure message, and the saved file stays.
    void sendWithoutServer()
    {
        TLintavoTranslator& translator = Folders().Start();
        translator.SetLanguage(QStringLiteral("de"));
        // Every yes/no question is answered yes, so the dialog tries to send after saving.
        FPrompts.Send = true;
        TfmSelfTranslate dialog;
        // The dialog takes its server and product data from MyApp, which init reset after pointing
        // the server variable at the closed port.
        dialog.UrlHome = MyApp().HomeURL;
        dialog.AppName = MyApp().Name;
        dialog.AppVer = MyApp().Version;
        Select(dialog.findChild<QComboBox*>(QStringLiteral("cbLanguageLocale")), QStringLiteral("de-ch"));
        Select(dialog.findChild<QComboBox*>(QStringLiteral("cbExistingLanguageLocale")), QStringLiteral("de"));
        QVERIFY(dialog.Save());
        // Question and failure message are both in German, since the editor's own texts follow the
        // current language.
        QCOMPARE(FPrompts.Questions, QStringList{QStringLiteral(
                                         "Möchten Sie uns die Sprachdatei senden, damit sie in die offizielle Version "
                                         "aufgenommen wird?")});
        QCOMPARE(FPrompts.Messages,
                 QStringList{QStringLiteral("Die Sprachdatei konnte nicht gesendet werden. Bitte schicken Sie sie per "
                                            "E-Mail an unseren Support: support@quorble.example.com.")});
        QVERIFY(
            TestSupport::ReadBytes(Folders().Settings() + QStringLiteral("/de-ch.lng")).contains("10003=Durchsuchen"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void sendToServer_data()
    {
        // With status 200 the answer is shown after "Received response:"; with status 500 the
        // failure message shows instead.
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("message");
        QTest::newRow("answer") << 200 << true << "Received response:\nThank you, Taro!";
        QTest::newRow("server error") << 500 << false
                                      << "The language file could not be sent. Please e-mail it to our support at "
                                         "support@quorble.example.com.";
    }
    // The exact request: a multipart POST to "lib/translate.php" with the parts "type", "version", "language"
    // and "file", and its length stated.
    void sendToServer()
    {
        QFETCH(int, status);
        QFETCH(bool, sent);
        QFETCH(QString, message);
        Folders().Start();
        const QString file = Folders().Settings() + QStringLiteral("/pt-pt.lng");
        const QByteArray content("\xEF\xBB\xBF[TfmMain]\r\n10003=Procurar\r\n");
        QVERIFY(TestSupport::WriteBytes(file, content));
        // The server answers every request with the given status and the same short text.
        TLoopbackServer server(status, "Thank you, Taro!");

        QCOMPARE(TfmSelfTranslate::SendLanguageFile(nullptr, QStringLiteral("pt-pt"), file, QStringLiteral("Quorble"),
                                                    server.Page(), QStringLiteral("1.2.3.4-cd")),
                 sent);
        QCOMPARE(FPrompts.Messages, QStringList{message});
        QCOMPARE(server.Requests, 1);

        // The path "lib/translate.php" is added to the page URL the server gave.
        QVERIFY2(server.Head.startsWith("POST /lib/translate.php HTTP/1.1\r\n"), server.Head.constData());
        // The boundary is read from the request's Content-Type header, quoted or not, so the
        // expected body can be built with the same value.
        static const QRegularExpression typeHeader(
            QStringLiteral("(?mi)^content-type: multipart/form-data; boundary=\"?([^\"\\r\\n]+)\"?\\r?$"));
        const auto type = typeHeader.match(QString::fromLatin1(server.Head));
        QVERIFY2(type.hasMatch(), server.Head.constData());
        const QByteArray boundary = type.captured(1).toLatin1();
        // The head is lowered and ends with an added CR LF, so a Content-Length header on the last
        // line matches the same "\r\n...\r\n" pattern as any other line.
        const QByteArray head = server.Head.toLower() + "\r\n";
        const QByteArray lengthLine = "\r\ncontent-length: " + QByteArray::number(server.Body.size()) + "\r\n";
        QVERIFY2(head.contains(lengthLine), server.Head.constData());
        // The expected body has the parts type, version, language and file, in that order. Only
        // the file part has a Content-Type, and its bytes are exactly those on disk, byte-order
        // mark included.
        const QByteArray expected =
            "--" + boundary + "\r\nContent-Disposition: form-data; name=\"type\"\r\n\r\nQuorble\r\n" + "--" + boundary +
            "\r\nContent-Disposition: form-data; name=\"version\"\r\n\r\n1.2.3.4-cd\r\n" + "--" + boundary +
            "\r\nContent-Disposition: form-data; name=\"language\"\r\n\r\npt-pt\r\n" + "--" + boundary +
            "\r\nContent-Type: application/octet-stream\r\n"
            "Content-Disposition: form-data; name=\"file\"; filename=\"pt-pt.lng\"\r\n\r\n" +
            content + "\r\n--" + boundary + "--\r\n";
        QCOMPARE(server.Body, expected);
        // Sending does not delete the language file.
        QVERIFY(QFile::exists(file));
    }

    // The server sees a name made of the language code, never the file's own name: quotes and line breaks
    // in it cannot add headers.
    void fileNameNeverSent()
    {
        Folders().Start();
        // The file name carries a quote and CR LF, which would break the headers if it were copied
        // into them.
        const QString file = Folders().Settings() + QStringLiteral("/pt\".lng\r\nX-Evil: 1\r\n\".lng");
        const QByteArray content("[TfmMain]\r\n10003=Procurar\r\n");
        QVERIFY(TestSupport::WriteBytes(file, content));
        TLoopbackServer server(200, "ok");
        // The code "PT-pt" is sent in lower case, and the file name in the request is built from
        // it ("pt-pt.lng"), not taken from the path.
        const TLanguageFileUploadResult result =
            PostLanguageFile(TranslationEndpoint(server.Page()), QStringLiteral("Quorble"), QStringLiteral("1"),
                             QStringLiteral("PT-pt"), file, 5000);
        QVERIFY2(result.Sent, qPrintable(result.Error));
        QVERIFY(!server.Body.contains("X-Evil"));
        QVERIFY(!server.Head.contains("X-Evil"));
        QVERIFY(server.Body.contains("Content-Disposition: form-data; name=\"file\"; filename=\"pt-pt.lng\"\r\n"));
        QVERIFY(server.Body.contains("name=\"language\"\r\n\r\npt-pt\r\n"));
    }

    // Only a language code is sent; a long answer and a large file are refused.
    void uploadLimits_data()
    {
        // Each row gives the language code, the file size and the answer size to use, and how many
        // requests the server must see.
        QTest::addColumn<QString>("language");
        QTest::addColumn<qsizetype>("fileSize");
        QTest::addColumn<qsizetype>("answerSize");
        QTest::addColumn<int>("requests");
        // Malformed codes and a file of 1024 * 1024 + 1 bytes are refused before any connection (0
        // requests). An answer of 64 * 1024 + 1 bytes is fetched (1 request), but the result is
        // still not sent and carries no answer.
        QTest::newRow("code with ../") << QStringLiteral("../../x") << qsizetype(100) << qsizetype(2) << 0;
        QTest::newRow("code with a quote") << QStringLiteral("de\"") << qsizetype(100) << qsizetype(2) << 0;
        QTest::newRow("file over 1 MiB") << QStringLiteral("de") << qsizetype(1024 * 1024 + 1) << qsizetype(2) << 0;
        QTest::newRow("answer over 64 KiB") << QStringLiteral("de") << qsizetype(100) << qsizetype(64 * 1024 + 1) << 1;
    }
    void uploadLimits()
    {
        QFETCH(QString, language);
        QFETCH(qsizetype, fileSize);
        QFETCH(qsizetype, answerSize);
        QFETCH(int, requests);
        Folders().Start();
        const QString file = Folders().Settings() + QStringLiteral("/de.lng");
        // The file holds fileSize copies of 'x', enough to cross the size limit in the large-file
        // row.
        QVERIFY(TestSupport::WriteBytes(file, QByteArray(fileSize, 'x')));
        TLoopbackServer server(200, QByteArray(answerSize, 'a'));
        const TLanguageFileUploadResult result = PostLanguageFile(
            TranslationEndpoint(server.Page()), QStringLiteral("Quorble"), QStringLiteral("1"), language, file, 5000);
        QVERIFY(!result.Sent);
        QVERIFY(result.Answer.isEmpty());
        QCOMPARE(server.Requests, requests);
    }

    // A server that takes the request and never answers is given up after the time-out.
    void silentServer()
    {
        Folders().Start();
        const QString file = Folders().Settings() + QStringLiteral("/de.lng");
        QVERIFY(TestSupport::WriteBytes(file, "[TfmMain]\n10003=x\n"));
        // The silent flag makes the server record the request and never reply.
        TLoopbackServer server(200, QByteArray(), true);
        QElapsedTimer clock;
        clock.start();
        const TLanguageFileUploadResult result =
            PostLanguageFile(TranslationEndpoint(server.Page()), QStringLiteral("Quorble"), QStringLiteral("1"),
                             QStringLiteral("de"), file, 300);
        QVERIFY(!result.Sent);
        QVERIFY(!result.Error.isEmpty());
        QCOMPARE(server.Requests, 1);
        QVERIFY(clock.elapsed() < 10000);
    }

    // The menu's language items follow its fixed items, are made anew each time it opens, and a choice switches
    // the translator and is stored.
    void languageMenu()
    {
        TStorage storage;
        storage.AssignFile(Folders().Settings() + QStringLiteral("/Quorble.ini"));
        TLanguageFolders::Write(Folders().Settings(), QStringLiteral("ru"), QStringLiteral("[TfmMain]\n10003=Мой\n"));
        // The Canadian English locale makes en-ca the start language, which comes from a built-in
        // file.
        TLintavoTranslator& translator = Folders().Start(QLocale(QStringLiteral("en_CA")));
        TTestWindow window(QStringLiteral("TfmMain"));
        translator.Translate(window);
        QMenu menu;
        QAction* addEdit = menu.addAction(QStringLiteral("Add/Edit translation..."));
        QAction* submit = menu.addAction(QStringLiteral("Submit selected translation"));
        menu.addSeparator();
        auto* helper = new TLanguageMenuHelper(&menu, submit, storage, nullptr);
        QSignalSpy changed(helper, &TLanguageMenuHelper::LanguageChanged);

        // Showing the menu twice must not double its items; they are rebuilt on each show.
        for (int pass = 0; pass < 2; ++pass)
            QMetaObject::invokeMethod(&menu, "aboutToShow");
        const QList<QAction*> actions = menu.actions();
        // The three fixed items are followed by ten languages. The "ru" user file replaces the
        // built-in Russian entry rather than adding an item.
        QCOMPARE(actions.size(), 3 + 10);
        QCOMPARE(actions.at(0), addEdit);
        QCOMPARE(actions.at(1), submit);
        QVERIFY(actions.at(2)->isSeparator());
        QStringList captions;
        for (qsizetype i = 3; i < actions.size(); ++i)
            captions << actions.at(i)->text();
        QStringList sorted = captions;
        sorted.sort(Qt::CaseInsensitive);
        // The language items are sorted by caption, ignoring case.
        QCOMPARE(captions, sorted);
        QVERIFY(captions.contains(QStringLiteral("English - English")));
        QVERIFY(captions.contains(QStringLiteral("English - Canadian English ( Canada )")));
        QVERIFY(menu.findChild<QAction*>(QStringLiteral("mnLanguage_en-ca"))->isChecked());
        // Submit is disabled while the current language comes from a built-in file.
        QVERIFY(!submit->isEnabled());

        // Language items are found by the object name "mnLanguage_" plus the code.
        menu.findChild<QAction*>(QStringLiteral("mnLanguage_ru"))->trigger();
        QCOMPARE(translator.GetLanguage(), QStringLiteral("ru"));
        QCOMPARE(window.Texts[10003], QStringLiteral("Мой"));
        // One choice switches the translator, retranslates the registered window, stores the code,
        // updates MyApp's language and emits LanguageChanged once.
        QCOMPARE(storage.ReadString(QStringLiteral("language"), QString()), QStringLiteral("ru"));
        QCOMPARE(MyApp().Language, QStringLiteral("ru"));
        QCOMPARE(changed.count(), 1);

        QMetaObject::invokeMethod(&menu, "aboutToShow");
        QVERIFY(submit->isEnabled()); // the Russian texts come from a user file
        QVERIFY(menu.findChild<QAction*>(QStringLiteral("mnLanguage_ru"))->isChecked());
        QVERIFY(!menu.findChild<QAction*>(QStringLiteral("mnLanguage_en-ca"))->isChecked());
    }

    // "Submit selected translation" sends the current language's file to the product server.
    void submitSelected()
    {
        // This server replaces the closed port from init, and ResetMyApp then makes MyApp pick the
        // new address up.
        TLoopbackServer server(200, "ok");
        qputenv("QUORBLE_SERVER", server.Page().toUtf8());
        ResetMyApp();
        TStorage storage;
        TLanguageFolders::Write(Folders().Settings(), QStringLiteral("uk"), QStringLiteral("[TfmMain]\n10003=Мій\n"));
        // The Ukrainian text comes from a user file in the settings folder, so there is a file to
        // send.
        Folders().Start().SetLanguage(QStringLiteral("uk"));
        QMenu menu;
        TLanguageMenuHelper helper(&menu, nullptr, storage, nullptr);
        QVERIFY(helper.SubmitSelectedTranslation());
        QVERIFY(server.Body.contains("name=\"language\"\r\n\r\nuk\r\n"));
        // The file's bytes are sent unchanged, with LF line ends and no byte-order mark added.
        QVERIFY(server.Body.contains("filename=\"uk.lng\"\r\n\r\n[TfmMain]\n10003=Мій\n\r\n"));
        // The user file has no section for the editor's texts, so they stay English.
        QCOMPARE(FPrompts.Messages, QStringList{QStringLiteral("Received response:\nok")});
    }

    // Qt's own buttons follow the chosen language.
    void qtButtons()
    {
        // After the switch to German, standard buttons of both QMessageBox and QDialogButtonBox
        // show Qt's German texts.
        Folders().Start().SetLanguage(QStringLiteral("de"));
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
        QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
        // Switching back to English removes the German Qt texts for widgets made afterwards.
        Translator().SetLanguage(QStringLiteral("en"));
        QMessageBox english;
        english.setStandardButtons(QMessageBox::Yes);
        QCOMPARE(english.button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));
    }
};

// QTEST_MAIN makes a QApplication, which the real dialogs, menus and message boxes in these tests
// need.
QTEST_MAIN(TestSelfTranslate)
#include "TestSelfTranslate.moc"
