// Quorble - tests of the mapping page: rules typed there reach the rows, the tables and editor heights are
// kept in the settings, and the mapping folder opens.
#include "app/forms/PayeeMappingPage.h"

#include "app/Conversion.h"
#include "base/Storage.h"
#include "app/forms/DesktopSeam.h"
#include "model/ParsedAccount.h"

#include "KeyValueEditing.h"
#include "TestSupport.h"

#include <QLabel>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QVBoxLayout>

using namespace KeyValueEditing;

class TestPayeeMappingPage : public QObject
{
    Q_OBJECT
private:
    // Creates a transaction on the account with a raw payee and, when given, a raw category. It
    // registers the transaction through AddTransactionCallback so that later calls on the
    // conversion include it.
    static TParsedTransaction* AddTransaction(TConversion& conversion, TParsedAccount& account, const QString& name,
                                              const QString& category = QString())
    {
        TParsedTransaction* t = TParsedTransaction::Create(account);
        t->SetRawName(name);
        if (!category.isEmpty())
            t->SetRawCategory(category);
        conversion.AddTransactionCallback(t);
        return t;
    }

private Q_SLOTS:
    void cleanup()
    {
        // Clears the URL hook that openMappingFolder installs, so no later test calls a lambda
        // whose captured list is gone.
        DesktopSeam::SetOpenUrlHook({});
        TestSupport::ResetCoreState();
    }

    void layoutAndTitles()
    {
        TMappingTables tables;
        TPayeeMappingPage page(tables);
        QCOMPARE(page.objectName(), QStringLiteral("tsPayeeMapping"));
        // Lists the editors in splitter order, first to last, with their expected object names and
        // column titles.
        const struct
        {
            const char* Name;
            const char* KeyTitle;
            const char* ValueTitle;
        } editors[] = {{"PayeeMapping", "Input Payee", "Output Payee"},
                       {"PayeeCategoryMapping", "Input Payee", "Output Category"},
                       {"CategoryMapping", "Input Category", "Output Category"}};
        auto* splitter = page.findChild<QSplitter*>();
        QVERIFY(splitter);
        QCOMPARE(splitter->count(), 3);
        for (int i = 0; i < 3; ++i) {
            auto* editor = page.findChild<TKeyValueEditor*>(QString::fromLatin1(editors[i].Name));
            QVERIFY(editor);
            // The splitter holds exactly these three editors in this order. settingsRoundTrip
            // relies on this when it reads sizes 0 and 2 as the payee and category heights.
            QCOMPARE(splitter->widget(i), editor);
            const QAbstractItemModel* rows = editor->Grid()->model();
            QCOMPARE(rows->headerData(0, Qt::Horizontal).toString(), QString::fromLatin1(editors[i].KeyTitle));
            QCOMPARE(rows->headerData(1, Qt::Horizontal).toString(), QString::fromLatin1(editors[i].ValueTitle));
        }
        auto* note = page.findChild<QLabel*>(QStringLiteral("laMappingNote"));
        QVERIFY(note);
        QCOMPARE(note->text(), QStringLiteral("Supported forms for \"Input\": Payee, Payee*, *Payee, *Payee*"));
    }

    // A rule typed into the page reaches the rows when the editor is left, as the window refills them then.
    void typedRuleFillsRowsOnLeaving()
    {
        TConversion conversion;
        TParsedAccount* account = TParsedAccount::Create(QStringLiteral("a.qif"));
        TParsedTransaction* amazon = AddTransaction(conversion, *account, QStringLiteral("POS AMAZON MKTPLACE"));
        TParsedTransaction* other =
            AddTransaction(conversion, *account, QStringLiteral("SHELL 123"), QStringLiteral("Fuel"));
        conversion.UpdateTransactionsView();
        // Before any rule exists, the mapped payee equals the raw name.
        QCOMPARE(amazon->GetMappedPayee(), QStringLiteral("POS AMAZON MKTPLACE"));

        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        // The page works on conversion.Tables directly, so the rules typed in its editors are what
        // UpdateTransactionsView maps with.
        auto* page = new TPayeeMappingPage(conversion.Tables, &window);
        auto* grid = new QLineEdit(&window);
        layout->addWidget(page);
        layout->addWidget(grid);
        window.resize(600, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The refill runs on each PayeeMappingExit, so mapped payees change only when the page
        // reports leaving.
        QObject::connect(page, &TPayeeMappingPage::PayeeMappingExit, page,
                         [&conversion] { conversion.UpdateTransactionsView(); });
        QSignalSpy exits(page, &TPayeeMappingPage::PayeeMappingExit);

        TKeyValueEditor* payees = page->PayeeMapping();
        // "*amazon*" maps "POS AMAZON MKTPLACE" below, so the match finds the text anywhere in the
        // payee and ignores case.
        QVERIFY(TypeIntoCell(*payees, 0, 0, QStringLiteral("*amazon*"), Qt::Key_Tab));
        QLineEdit* value = OpenCellEditor(*payees);
        QVERIFY(value);
        QTest::keyClicks(value, QStringLiteral("Amazon"));
        // Typed but not yet left: the rows still show the old payee.
        QCOMPARE(amazon->GetMappedPayee(), QStringLiteral("POS AMAZON MKTPLACE"));

        // Clicking the plain line edit moves focus out of the page, which commits the open value
        // "Amazon" and fires PayeeMappingExit once.
        QTest::mouseClick(grid, Qt::LeftButton);
        QCOMPARE(exits.count(), 1);
        // The refill lists the payees shown, without a value, below the rule.
        QStringList rules = conversion.Tables.PayeeMapping.Lines();
        // Payees without a rule appear as lines ending in "=". They are dropped here so that only
        // the typed rule is compared.
        rules.removeIf([](const QString& line) { return line.endsWith(u'='); });
        QCOMPARE(rules, QStringList{QStringLiteral("*amazon*=Amazon")});
        QCOMPARE(amazon->GetMappedPayee(), QStringLiteral("Amazon"));
        // "SHELL 123" matches no rule, so it keeps its raw name.
        QCOMPARE(other->GetMappedPayee(), QStringLiteral("SHELL 123"));

        // A category rule typed and left with a shortcut, which moves no focus: CommitEdits reports it.
        QVERIFY(TypeIntoCell(*page->CategoryMapping(), 0, 0, QStringLiteral("Fuel"), Qt::Key_Tab));
        QTest::keyClicks(OpenCellEditor(*page->CategoryMapping()), QStringLiteral("Auto:Fuel"));
        page->CommitEdits();
        QCOMPARE(exits.count(), 2);
        QCOMPARE(other->GetMappedCategory(), QStringLiteral("Auto:Fuel"));
        // Leaving by a click afterwards fires nothing, since CommitEdits already reported the
        // change.
        QTest::mouseClick(grid, Qt::LeftButton);
        QCOMPARE(exits.count(), 2);
    }

    // After a load the editors list every new payee and category once, without a refill of their own.
    void loadAddsPayeeRows()
    {
        TConversion conversion;
        TParsedAccount* account = TParsedAccount::Create(QStringLiteral("a.qif"));
        AddTransaction(conversion, *account, QStringLiteral("Shell"), QStringLiteral("Fuel"));
        AddTransaction(conversion, *account, QStringLiteral("shell"));
        conversion.UpdateTransactionsView();
        // After the fill only ACME and one shell row remain. "Old=" is gone, and "Shell" and
        // "shell" give a single row, which is why Key(1) is compared in lower case.
        conversion.Tables.PayeeMapping.SetLines({QStringLiteral("ACME=Acme Inc"), QStringLiteral("Old=")});
        TPayeeMappingPage page(conversion.Tables);
        QSignalSpy exits(&page, &TPayeeMappingPage::PayeeMappingExit);

        page.FillPayeeCategoryMapping(conversion.Transactions());
        TKeyValueEditor* payees = page.PayeeMapping();
        QCOMPARE(payees->RowCount(), 2);
        QCOMPARE(payees->Key(0), QStringLiteral("ACME"));
        QCOMPARE(payees->Key(1).toLower(), QStringLiteral("shell"));
        // Only the "Shell" transaction has a category, and Fuel is the category listed from it.
        QCOMPARE(page.PayeeCategoryMapping()->RowCount(), 1);
        QCOMPARE(page.CategoryMapping()->Key(0), QStringLiteral("Fuel"));
        // Filling does not emit PayeeMappingExit, so a load triggers no extra refill.
        QCOMPARE(exits.count(), 0);
    }

    void settingsRoundTrip()
    {
        // Heights are written to a fresh ini file and read back through a new storage, so the page
        // sees them only through ReadSettings.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Quorble.ini"));
        {
            TStorage storage;
            storage.AssignFile(path);
            storage.WriteInteger(QStringLiteral("PayeeMapping.height"), 100);
            storage.WriteInteger(QStringLiteral("CategoryMapping.height"), 130);
        }
        TMappingTables tables;
        tables.PayeeMapping.SetLines({QStringLiteral("SHELL="), QStringLiteral("*amazon*=Amazon")});
        {
            TStorage storage;
            storage.AssignFile(path);
            TPayeeMappingPage page(tables);
            page.ReadSettings(storage);
            page.resize(500, 700);
            page.show();
            QVERIFY(QTest::qWaitForWindowExposed(&page));
            const QList<int> sizes = page.findChild<QSplitter*>()->sizes();
            QCOMPARE(sizes.at(0), 100);
            QCOMPARE(sizes.at(2), 130);

            // The new sizes keep the total: 200 + (s1 + s0 + s2 - 290) + 90 equals s0 + s1 + s2,
            // leaving the splitter no slack to share out.
            page.findChild<QSplitter*>()->setSizes({200, sizes.at(1) + sizes.at(0) + sizes.at(2) - 290, 90});
            page.WriteSettings(storage);
            // The payee editor keeps only the complete rule "*amazon*=Amazon"; "SHELL=" is not
            // among its rows.
            QCOMPARE(page.PayeeMapping()->RowCount(), 1);
        }
        TStorage storage;
        storage.AssignFile(path);
        QCOMPARE(storage.ReadInteger(QStringLiteral("PayeeMapping.height"), 0), 200);
        QCOMPARE(storage.ReadInteger(QStringLiteral("CategoryMapping.height"), 0), 90);
        QStringList rows;
        // The payee rules are stored under "payeemapping" as a string list, and only the complete
        // rule is saved.
        storage.ReadStringList(QStringLiteral("payeemapping"), rows);
        QCOMPARE(rows, QStringList{QStringLiteral("*amazon*=Amazon")});

        // A page never shown writes the heights it read, not sizes it never had.
        TPayeeMappingPage hidden(tables);
        hidden.ReadSettings(storage);
        hidden.WriteSettings(storage);
        QCOMPARE(storage.ReadInteger(QStringLiteral("PayeeMapping.height"), 0), 200);
        QCOMPARE(storage.ReadInteger(QStringLiteral("CategoryMapping.height"), 0), 90);
    }

    void openMappingFolder()
    {
        QTemporaryDir dir;
        // The folder does not exist yet, so OpenMappingFolder must create it before opening it, as
        // the isDir check confirms.
        const QString folder = dir.filePath(QStringLiteral("CSV Mappings/"));
        QList<QUrl> opened;
        // The hook records each URL instead of starting a desktop program, and returns true to
        // report a successful open.
        DesktopSeam::SetOpenUrlHook([&opened](const QUrl& url) {
            opened << url;
            return true;
        });
        QVERIFY(OpenMappingFolder(folder));
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(folder)});
    }
};

QTEST_MAIN(TestPayeeMappingPage)
#include "TestPayeeMappingPage.moc"
