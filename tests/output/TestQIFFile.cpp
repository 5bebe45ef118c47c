// Quorble - tests of whole QIF files: order, account list, securities, code pages and failed writes.
#include "output/QIFFile.h"

#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "output/QIFParser.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <initializer_list>

#include <unistd.h>

namespace {

// All tests use days in March 2018. The result of TryEncode is ignored, so a failed encode leaves
// the date at 0.
TDateTime Day(int day)
{
    TDateTime date = 0;
    (void)DateValue::TryEncode(2018, 3, day, date, 13);
    return date;
}

// Fields are set directly. The raw type picks the QIF type ("CHECKING" becomes TBank, "CREDITCARD"
// TCCard, "INVESTMENT" TInvst), and the order ID decides where the account is placed in the file.
TParsedAccount* NewAccount(const QString& name, const QString& rawType = QStringLiteral("CHECKING"), int order = 0)
{
    TParsedAccount* account = TParsedAccount::Create(QStringLiteral("statement.ofx"));
    account->FAccountName = name;
    account->FAccountRawType = rawType;
    account->FOrderID = order;
    return account;
}

// An empty payee produces no P line, as the investment examples show.
TParsedTransaction* NewTransaction(TParsedAccount* account, int day, double amount, const QString& payee)
{
    TParsedTransaction* t = TParsedTransaction::Create(*account);
    t->SetDate(Day(day));
    t->SetAmount(amount);
    t->SetPayee(payee);
    return t;
}

// The target goes into the options as an index from QIFTargetIndex. The encoding defaults to
// Western.
TQIFFileOptions Options(TQIFTarget target, const QString& encoding = QStringLiteral("Western"))
{
    TQIFFileOptions options;
    options.Target = QIFTargetIndex(target);
    options.Encoding = encoding;
    return options;
}

// Every line, the last included, ends in CR LF. toLatin1 only suits lines whose characters all fit
// Latin-1, which is why the large test turns the Hebrew letter into '?' first.
QByteArray WithLineEnds(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

// The listing includes hidden and system entries, so a temporary file left behind by Save would
// show up in the comparison.
QStringList FolderEntries(const QString& path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

// One temporary folder serves all test functions. Each CheckFile overwrites the same out.qif.
class TestQIFFile : public QObject
{
    Q_OBJECT

    QTemporaryDir FFolder;

    QString PathOf(const QString& name) const { return FFolder.filePath(name); }

    // Saves, checks the bytes, and checks that the lines offered for small files are the same file.
    void CheckFile(const TTransactionRefs& list, const TQIFFileOptions& options,
                   std::initializer_list<const char*> expectedLines)
    {
        // The expected lines are decoded as UTF-8. They are compared twice: as bytes on disk with
        // CR LF added, and as the list TQIFFile::Lines returns for the same input.
        QStringList expected;
        for (const char* line : expectedLines)
            expected.append(QString::fromUtf8(line));
        const QString path = PathOf(QStringLiteral("out.qif"));
        const TQIFWriteResult result = TQIFFile::Save(path, list, options);
        QVERIFY2(result.Success, qPrintable(result.ErrorText));
        QCOMPARE(result.ReplacedCharacters, qint64(0));
        QCOMPARE(TestSupport::ReadBytes(path), WithLineEnds(expected));
        QCOMPARE(TQIFFile::Lines(list, options), expected);
    }

private Q_SLOTS:
    // If the temporary folder could not be created, no later path is usable.
    void initTestCase() { QVERIFY(FFolder.isValid()); }
    // Parser options and core state are reset after each test, so option changes and registered
    // securities do not carry over.
    void cleanup()
    {
        TQIFParser::ResetOptions();
        TestSupport::ResetCoreState();
    }

    // Quicken 2017 first lists the accounts between AutoSwitch markers, then repeats the account
    // header before the type block. The date comes out as MM/DD'YYYY, "03/05'2018", and the amount
    // with two decimals.
    void bankExample()
    {
        TParsedTransaction* t =
            NewTransaction(NewAccount(QStringLiteral("Checking")), 5, -12.50, QStringLiteral("Store"));
        t->SetMappedCategory(QStringLiteral("Groceries"));
        CheckFile({t}, Options(TQIFTarget::Quicken2017Win),
                  {"!Option:AutoSwitch", "!ACCOUNT", "NChecking", "TBank", "^", "!Clear:AutoSwitch", "!ACCOUNT",
                   "NChecking", "TBank", "^", "!Type:Bank", "D03/05'2018", "T-12.50", "LGroceries", "C*", "PStore",
                   "^"});
    }

    // The buy's -1000.50 is written as T1000.50. The security record goes before the account
    // block. The price, quantity and commission use six decimals, and the lines follow the order
    // D, T, C, Y, N, I, Q, O.
    void investmentExample()
    {
        TParsedTransaction* t =
            NewTransaction(NewAccount(QStringLiteral("Brokerage"), QStringLiteral("INVESTMENT")), 5, -1000.50, {});
        t->SetInvestmentAction(QStringLiteral("BUY"));
        t->SetQuantity(10);
        t->SetSecurityName(QStringLiteral("ACME Corp"));
        t->SetTicker(QStringLiteral("ACME"));
        t->SetPrice(99.055);
        t->SetCommission(9.95);
        CheckFile({t}, Options(TQIFTarget::Quicken2017Win),
                  {"!Option:AutoSwitch", "!ACCOUNT",       "NBrokerage", "TInvst",     "^",
                   "!Clear:AutoSwitch",  "!Type:Security", "NACME Corp", "SACME",      "^",
                   "!ACCOUNT",           "NBrokerage",     "TInvst",     "^",          "!Type:Invst",
                   "D03/05'2018",        "T1000.50",       "C*",         "YACME Corp", "NBUY",
                   "I99.055000",         "Q10.000000",     "O9.950000",  "^"});
    }

    // Records are sorted by date, so b (day 5) comes before a. NetSuite repeats !Type:Bank before
    // each record, writes DD/MM/YYYY, and adds no cleared line.
    void netSuiteHeadsEveryRecord()
    {
        TParsedAccount* account = NewAccount(QStringLiteral("Checking"));
        TParsedTransaction* a = NewTransaction(account, 6, 5, QStringLiteral("Later"));
        TParsedTransaction* b = NewTransaction(account, 5, -7, QStringLiteral("Earlier"));
        CheckFile({a, b}, Options(TQIFTarget::NetSuite),
                  {"!Type:Bank", "D05/03/2018", "T-7.00", "PEarlier", "^", "!Type:Bank", "D06/03/2018", "T5.00",
                   "PLater", "^"});
    }

    // YNAB writes UTF-8 with a byte order mark even though Hebrew is asked for, so the accented
    // letter and the Hebrew letter both survive. With MarkAllCleared off, the C* line is dropped.
    void ynabIsUtf8WithBom()
    {
        TParsedTransaction* t = NewTransaction(NewAccount(QStringLiteral("Visa"), QStringLiteral("CREDITCARD")), 5, -3,
                                               QString::fromUtf8("Caf\u00e9 \u05e9"));
        TQIFFileOptions options = Options(TQIFTarget::YNAB, QStringLiteral("Hebrew"));
        options.DatePattern = QStringLiteral("DD.MM.YYYY");
        options.MarkAllCleared = false;
        const QString path = PathOf(QStringLiteral("ynab.qif"));
        const TQIFWriteResult result = TQIFFile::Save(path, {t}, options);
        QVERIFY(result.Success);
        QCOMPARE(result.ReplacedCharacters, qint64(0));
        QCOMPARE(TestSupport::ReadBytes(path), QByteArray("\xEF\xBB\xBF!Type:CCard\r\nD05.03.2018\r\nT-3.00\r\nPCaf"
                                                          "\xC3\xA9 \xD7\xA9\r\n^\r\n"));
    }

    // With a single account, Quicken 2018 writes no account list: only the type block.
    void quicken2018ListsAccountsOnlyForSeveral()
    {
        TParsedTransaction* t = NewTransaction(NewAccount(QStringLiteral("Main")), 5, 1, QStringLiteral("Shop"));
        CheckFile({t}, Options(TQIFTarget::Quicken2018Win), {"!Type:Bank", "D03/05'2018", "T1.00", "C*", "PShop", "^"});
    }

    // Zeta's order ID 1 puts it before Alpha's 2, both in the list and in the blocks.
    // FTargetAccountName replaces Zeta with "Card". Within an account, records sort by date and
    // then by row, so z0 (row 1) precedes z1 (row 2) on day 6.
    void accountsInOrder()
    {
        // Zeta is first in the mapping list although created later and named later.
        TParsedAccount* alpha = NewAccount(QStringLiteral("Alpha"), QStringLiteral("CHECKING"), 2);
        TParsedAccount* zeta = NewAccount(QStringLiteral("Zeta"), QStringLiteral("CREDITCARD"), 1);
        zeta->FTargetAccountName = QStringLiteral("Card");
        TParsedTransaction* a2 = NewTransaction(alpha, 7, 2, QStringLiteral("A2"));
        TParsedTransaction* z1 = NewTransaction(zeta, 6, -1, QStringLiteral("Z1"));
        TParsedTransaction* a1 = NewTransaction(alpha, 5, 1, QStringLiteral("A1"));
        TParsedTransaction* z0 = NewTransaction(zeta, 6, -2, QStringLiteral("Z0"));
        z1->SetRow(2);
        z0->SetRow(1);
        CheckFile({a2, z1, a1, z0}, Options(TQIFTarget::Quicken2018Win),
                  {"!Option:AutoSwitch", "!ACCOUNT", "NCard",  "TCCard", "^",
                   "!ACCOUNT",           "NAlpha",   "TBank",  "^",      "!Clear:AutoSwitch",
                   "!ACCOUNT",           "NCard",    "TCCard", "^",      "!Type:CCard",
                   "D03/06'2018",        "T-2.00",   "C*",     "PZ0",    "^",
                   "D03/06'2018",        "T-1.00",   "C*",     "PZ1",    "^",
                   "!ACCOUNT",           "NAlpha",   "TBank",  "^",      "!Type:Bank",
                   "D03/05'2018",        "T1.00",    "C*",     "PA1",    "^",
                   "D03/07'2018",        "T2.00",    "C*",     "PA2",    "^"});
    }

    // The three transactions are given out of date order and come out sorted. The one security
    // record uses first's spelling and ticker, while each Y line keeps its own spelling. Plain
    // Fund has no ticker and gets no security record. The price is implied: 10 / 1 = 10, written
    // as "I10" with zero share decimals.
    void securitiesOncePerName()
    {
        TParsedAccount* account = NewAccount(QStringLiteral("Brokerage"), QStringLiteral("INVESTMENT"));
        TParsedTransaction* first = NewTransaction(account, 5, -10, {});
        first->SetSecurityName(QStringLiteral("ACME Corp"));
        first->SetTicker(QStringLiteral("ACME"));
        first->SetQuantity(1);
        TParsedTransaction* second = NewTransaction(account, 6, -10, {});
        second->SetSecurityName(QStringLiteral("acme corp"));
        second->SetTicker(QStringLiteral("OTHER"));
        second->SetQuantity(1);
        TParsedTransaction* noTicker = NewTransaction(account, 7, -10, {});
        noTicker->SetSecurityName(QStringLiteral("Plain Fund"));
        noTicker->SetQuantity(1);
        TQIFFileOptions options = Options(TQIFTarget::MSMoneyOrOther);
        options.ShareDecimals = 0;
        options.MarkAllCleared = false;
        CheckFile({second, noTicker, first}, options,
                  {"!Type:Security",
                   "NACME Corp",
                   "SACME",
                   "^",
                   "!Type:Invst",
                   "D03/05'2018",
                   "T-10.00",
                   "YACME Corp",
                   "I10",
                   "Q1",
                   "^",
                   "D03/06'2018",
                   "T-10.00",
                   "Yacme corp",
                   "I10",
                   "Q1",
                   "^",
                   "D03/07'2018",
                   "T-10.00",
                   "YPlain Fund",
                   "I10",
                   "Q1",
                   "^"});
    }

    // An empty selection gives an empty file and no lines. YNAB still writes the three-byte byte
    // order mark alone.
    void emptySelection()
    {
        CheckFile({}, Options(TQIFTarget::Quicken2017Win), {});
        const QString path = PathOf(QStringLiteral("empty-ynab.qif"));
        QVERIFY(TQIFFile::Save(path, {}, Options(TQIFTarget::YNAB)).Success);
        QCOMPARE(TestSupport::ReadBytes(path), QByteArray("\xEF\xBB\xBF"));
    }

    // Each row gives the bytes the payee must become and how many characters had to be replaced
    // with '?'. An unknown encoding name is treated as Western. A surrogate pair is one character,
    // so it counts once, and a lone surrogate counts once too.
    void codePages_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QString>("payee");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("replaced");
        const QString hebrew = QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd");
        QTest::newRow("Western") << "Western" << QString::fromUtf8("Caf\u00e9 \u20ac5")
                                 << QByteArray("Caf\xE9 \x80"
                                               "5")
                                 << 0;
        QTest::newRow("Western, Hebrew letters") << "Western" << hebrew << QByteArray("????") << 4;
        QTest::newRow("unknown name is Western")
            << "Cyrillic" << QString::fromUtf8("\u00e9") << QByteArray("\xE9") << 0;
        QTest::newRow("Hebrew") << "Hebrew" << hebrew << QByteArray("\xF9\xEC\xE5\xED") << 0;
        QTest::newRow("Hebrew, accented letter")
            << "Hebrew" << QString::fromUtf8("Caf\u00e9") << QByteArray("Caf?") << 1;
        QTest::newRow("Japanese") << "Japanese" << QString::fromUtf8("\u3042\uff21\u2460")
                                  << QByteArray("\x82\xA0\x82\x60\x87\x40") << 0;
        QTest::newRow("Japanese, accented letter")
            << "Japanese" << QString::fromUtf8("\u00e9A") << QByteArray("?A") << 1;
        QTest::newRow("pair counts once") << "Western" << QString::fromUtf8("a\U0001F600b") << QByteArray("a?b") << 1;
        QTest::newRow("lone surrogate") << "Japanese" << QString(QChar(0xD800)) + QLatin1Char('x') << QByteArray("?x")
                                        << 1;
    }
    // The single account and MarkAllCleared off reduce the file to a fixed frame around the
    // payee's bytes. So only the payee bytes and the replacement count vary.
    void codePages()
    {
        QFETCH(QString, encoding);
        QFETCH(QString, payee);
        QFETCH(QByteArray, bytes);
        QFETCH(int, replaced);
        TParsedTransaction* t = NewTransaction(NewAccount(QStringLiteral("Main")), 6, 1, payee);
        const QString path = PathOf(QStringLiteral("code-page.qif"));
        TQIFFileOptions options = Options(TQIFTarget::Quicken2018Win, encoding);
        options.MarkAllCleared = false;
        const TQIFWriteResult result = TQIFFile::Save(path, {t}, options);
        QVERIFY(result.Success);
        QCOMPARE(result.ReplacedCharacters, qint64(replaced));
        QCOMPARE(TestSupport::ReadBytes(path),
                 QByteArray("!Type:Bank\r\nD03/06'2018\r\nT1.00\r\nP") + bytes + QByteArray("\r\n^\r\n"));
    }

    // Many batches with characters to replace scattered among them: the same file as the lines give.
    void largeFileMatchesLines()
    {
        // Payees with i a multiple of 700 (0, 700, 1400, 2100, 2800) get a Hebrew letter that
        // Western cannot hold. That makes exactly five replacements scattered across the file.
        TParsedAccount* account = NewAccount(QStringLiteral("Main"));
        TTransactionRefs list;
        for (int i = 0; i < 3000; ++i) {
            const QString payee =
                QStringLiteral("Payee %1 ").arg(i) + (i % 700 == 0 ? QString(QChar(0x05e9)) : QStringLiteral("x"));
            list.push_back(NewTransaction(account, 1 + i % 28, i, payee));
        }
        const TQIFFileOptions options = Options(TQIFTarget::Quicken2018Win);
        const QString path = PathOf(QStringLiteral("large.qif"));
        // The file must match Lines after the same '?' substitution, which shows that writing in
        // batches neither loses nor shifts any line.
        const TQIFWriteResult result = TQIFFile::Save(path, list, options);
        QVERIFY(result.Success);
        QCOMPARE(result.ReplacedCharacters, qint64(5));
        QStringList lines = TQIFFile::Lines(list, options);
        for (QString& line : lines)
            line.replace(QChar(0x05e9), QLatin1Char('?'));
        QCOMPARE(TestSupport::ReadBytes(path), WithLineEnds(lines));
    }

    // The 5000-byte old file is longer than the new output. Comparing the whole file shows that no
    // old tail remains. MYOB writes DD/MM/YY and no cleared line.
    void replacesExistingFile()
    {
        const QString path = PathOf(QStringLiteral("existing.qif"));
        QVERIFY(TestSupport::WriteBytes(path, QByteArray(5000, 'x')));
        TParsedTransaction* t = NewTransaction(NewAccount(QStringLiteral("Main")), 5, 1, QStringLiteral("Shop"));
        QVERIFY(TQIFFile::Save(path, {t}, Options(TQIFTarget::MYOB)).Success);
        QCOMPARE(TestSupport::ReadBytes(path), QByteArray("!Type:Bank\r\nD05/03/18\r\nT1.00\r\nPShop\r\n^\r\n"));
    }

    // A folder where the user may not create files, holding a file the user may write: no temporary file
    // can go beside it, so the file is written in place.
    void writableFileInLockedFolder()
    {
        // A superuser can write despite the folder's permissions, which would defeat the setup.
        if (geteuid() == 0)
            QSKIP("permissions do not bind the superuser");
        QTemporaryDir root;
        const QString path = root.filePath(QStringLiteral("out.qif"));
        QVERIFY(TestSupport::WriteBytes(path, QByteArray(5000, 'x')));
        // The folder becomes read and execute only. The file inside stays writable.
        QVERIFY(QFile::setPermissions(root.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        TParsedTransaction* t = NewTransaction(NewAccount(QStringLiteral("Main")), 5, 1, QStringLiteral("Shop"));
        const TQIFWriteResult result = TQIFFile::Save(path, {t}, Options(TQIFTarget::MYOB));
        // Write permission is restored before any check, because a failing QVERIFY returns early
        // and QTemporaryDir must still be able to delete the folder.
        QFile::setPermissions(root.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY2(result.Success, qPrintable(result.ErrorText));
        QCOMPARE(TestSupport::ReadBytes(path), QByteArray("!Type:Bank\r\nD05/03/18\r\nT1.00\r\nPShop\r\n^\r\n"));
        // The folder must still hold only out.qif, so no temporary file was left beside it.
        QCOMPARE(FolderEntries(root.path()), QStringList{QStringLiteral("out.qif")});
    }

    // Each row names a path that cannot be written: a parent folder that does not exist, a folder
    // used as the file, a file used as a folder, and a folder that forbids creating files.
    void unwritableTargets_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::newRow("missing folder") << "missing/out.qif";
        QTest::newRow("folder as target") << "folder";
        QTest::newRow("file as folder") << "plain.txt/out.qif";
        QTest::newRow("read-only folder") << "locked/out.qif";
    }
    // The same layout is rebuilt in a fresh folder for every row, so each row sees the same
    // starting entries.
    void unwritableTargets()
    {
        QFETCH(QString, relative);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkdir(QStringLiteral("folder")));
        QVERIFY(QDir(root.path()).mkdir(QStringLiteral("locked")));
        QVERIFY(TestSupport::WriteBytes(root.filePath(QStringLiteral("plain.txt")), "text"));
        const QString locked = root.filePath(QStringLiteral("locked"));
        // Only the locked row removes write permission, and only that row needs skipping under the
        // superuser.
        if (relative.startsWith(QLatin1String("locked"))) {
            if (geteuid() == 0)
                QSKIP("permissions do not bind the superuser");
            QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
        // This snapshot is taken after setup, so any entry Save leaves behind shows up as a
        // difference.
        const QStringList before = FolderEntries(root.path());

        TParsedTransaction* t = NewTransaction(NewAccount(QStringLiteral("Main")), 5, 1, QStringLiteral("Shop"));
        const TQIFWriteResult result = TQIFFile::Save(root.filePath(relative), {t}, Options(TQIFTarget::YNAB));
        // Permission is restored before the checks, so an early return still lets the folder be
        // removed.
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        // A failed save must report an error text and leave every involved folder as it was, with
        // no partial or temporary file.
        QVERIFY(!result.Success);
        QVERIFY(!result.ErrorText.isEmpty());
        QCOMPARE(FolderEntries(root.path()), before);
        QVERIFY(FolderEntries(root.filePath(QStringLiteral("folder"))).isEmpty());
        QVERIFY(FolderEntries(locked).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestQIFFile)
#include "TestQIFFile.moc"
