// Quorble - tests of how the options of the command line and the values of --set are read.
#include "app/CommandOptions.h"
#include "app/ConvertSettings.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

using TAction = TCommandOptions::TAction;
using TSettings = std::vector<std::pair<QString, QString>>;

// Qt Test cases for ParseCommandOptions, CheckSettingValue and TargetListText. Each parse row
// states the action, the window flag, the files, the settings and the error that a given argument
// list must give.
class TestCommandOptions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QStringList>("files");
        // Settings are compared as key=value in the spelling the settings file would hold, after
        // the parser has normalized them.
        QTest::addColumn<QStringList>("settings"); // key=value as stored
        QTest::addColumn<QString>("error");
        const int run = static_cast<int>(TAction::Run);
        // "-b.pdf" and a lone "-" are kept as file names, not read as options, and the list stays
        // in its given order.
        QTest::newRow("quiet form unchanged")
            << QStringList{u"a.ofx"_s, u"-b.pdf"_s, u"-"_s, u"out.qif"_s} << run << false
            << QStringList{u"a.ofx"_s, u"-b.pdf"_s, u"-"_s, u"out.qif"_s} << QStringList{} << QString();
        // --set takes its value either from the next argument or after "=". The key gets the
        // table's spelling ("filetarget" becomes FileTarget), the value gets its canonical form
        // ("ynab" becomes YNAB) and is trimmed, and the files around it are still collected.
        QTest::newRow("settings anywhere")
            << QStringList{u"a.ofx"_s, u"--set"_s, u"filetarget=ynab"_s, u"out.qif"_s,
                           u"--set=DateFormat= YYYY-MM-DD "_s}
            << run << false << QStringList{u"a.ofx"_s, u"out.qif"_s}
            << QStringList{u"FileTarget=YNAB"_s, u"DateFormat=YYYY-MM-DD"_s} << QString();
        // Both --set arguments name the same key in different case, so only the later one stays,
        // with "TRUE" stored as 1.
        QTest::newRow("last of a key wins")
            << QStringList{u"--set"_s, u"MarkAllCleared=no"_s, u"--set"_s, u"markallcleared=TRUE"_s, u"a"_s, u"b.qif"_s}
            << run << false << QStringList{u"a"_s, u"b.qif"_s} << QStringList{u"MarkAllCleared=1"_s} << QString();
        // Only the first "=" splits the key from the value, so the pattern keeps its other "="
        // signs.
        QTest::newRow("value holding =") << QStringList{u"--set"_s, u"DateFormat=YYYY=MM=DD"_s, u"a"_s, u"b.qif"_s}
                                         << run << false << QStringList{u"a"_s, u"b.qif"_s}
                                         << QStringList{u"DateFormat=YYYY=MM=DD"_s} << QString();
        // Everything after "--" is a file name, even words that would otherwise be options.
        QTest::newRow("double dash") << QStringList{u"--"_s, u"--help"_s, u"-h"_s, u"--set"_s, u"x.qif"_s} << run
                                     << false << QStringList{u"--help"_s, u"-h"_s, u"--set"_s, u"x.qif"_s}
                                     << QStringList{} << QString();
        QTest::newRow("open") << QStringList{u"--open"_s, u"a.ofx"_s, u"b.qif"_s} << run << true
                              << QStringList{u"a.ofx"_s, u"b.qif"_s} << QStringList{} << QString();
        // -h gives Help even though --list-targets comes first, and "a" is still listed as a file.
        QTest::newRow("help wins") << QStringList{u"--list-targets"_s, u"-h"_s, u"a"_s}
                                   << static_cast<int>(TAction::Help) << false << QStringList{u"a"_s} << QStringList{}
                                   << QString();
        QTest::newRow("list targets") << QStringList{u"--list-targets"_s, u"--version"_s}
                                      << static_cast<int>(TAction::ListTargets) << false << QStringList{}
                                      << QStringList{} << QString();
        // Options are case sensitive, so "--Set" is unknown. The parse stops there: "x=1" is
        // neither a file nor a setting, and the error quotes the option.
        QTest::newRow("unknown option") << QStringList{u"a.ofx"_s, u"--Set"_s, u"x=1"_s} << run << false
                                        << QStringList{u"a.ofx"_s} << QStringList{} << u"unknown option \"--Set\""_s;
        // The window takes them too: it never writes an overridden key back.
        QTest::newRow("settings for the window")
            << QStringList{u"--set"_s, u"pdflib=poppler"_s, u"a.pdf"_s} << run << false << QStringList{u"a.pdf"_s}
            << QStringList{u"pdflib=Poppler"_s} << QString();
        QTest::newRow("settings for the setup form")
            << QStringList{u"--set"_s, u"pdflib=poppler"_s, u"setup"_s, u"/x/q.qif"_s} << run << false
            << QStringList{u"setup"_s, u"/x/q.qif"_s} << QStringList{u"pdflib=Poppler"_s} << QString();
        QTest::newRow("settings with help")
            << QStringList{u"--help"_s, u"--set"_s, u"pdflib=MuPDF"_s} << static_cast<int>(TAction::Help) << false
            << QStringList{} << QStringList{u"pdflib=MuPDF"_s} << QString();
        // A refused value ends the parse at once. The later "--bogus" is not reported, and no
        // files or settings are kept.
        QTest::newRow("bad value stops at once") << QStringList{u"--set"_s, u"pdflib=Foxit"_s, u"--bogus"_s} << run
                                                 << false << QStringList{} << QStringList{}
                                                 << u"--set pdflib=Foxit: pdflib cannot be \"Foxit\"; it takes MuPDF "
                                                    "or Poppler"_s;
    }
    // Runs ParseCommandOptions on each row and compares every field. Settings are rebuilt into
    // key=value strings in their stored order.
    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        QFETCH(bool, open);
        QFETCH(QStringList, files);
        QFETCH(QStringList, settings);
        QFETCH(QString, error);
        const TCommandOptions options = ParseCommandOptions(arguments);
        QCOMPARE(options.Error, error);
        QCOMPARE(static_cast<int>(options.Action), action);
        QCOMPARE(options.OpenInWindow, open);
        QCOMPARE(options.Files, files);
        QStringList stored;
        for (const auto& [key, value] : options.Settings)
            stored << key + u'=' + value;
        QCOMPARE(stored, settings);
    }

    // What each kind of setting takes, and the form the settings file would hold.
    void settingValues_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // An empty expected value marks a row whose value must be refused.
        QTest::addColumn<QString>("stored"); // empty: refused
        // A target matches a full name in any case and is stored in the table's spelling. A
        // partial name such as "Quicken" is refused.
        QTest::newRow("target") << u"FileTarget"_s << u"quicken 2007 FOR mac"_s << u"Quicken 2007 for Mac"_s;
        QTest::newRow("target, partial") << u"FileTarget"_s << u"Quicken"_s << QString();
        QTest::newRow("pattern") << u"DateFormat"_s << u"dd.mm.yy"_s << u"dd.mm.yy"_s;
        QTest::newRow("pattern with text") << u"DateFormat"_s << u"\"Day\" D M Y"_s << u"\"Day\" D M Y"_s;
        // A date pattern must contain a month and no line break, and may not be blank.
        QTest::newRow("pattern without a month") << u"DateFormat"_s << u"DD/YYYY"_s << QString();
        QTest::newRow("pattern with a line break") << u"DateFormat"_s << u"DD/MM\nYYYY"_s << QString();
        QTest::newRow("blank pattern") << u"DateFormat"_s << u"   "_s << QString();
        // The decimals take whole numbers from 0 to 10 for shares. "+10" is stored as 10, while a
        // negative, fractional or overflowing number is refused.
        QTest::newRow("lowest") << u"qifoutputdecimals"_s << u"0"_s << u"0"_s;
        QTest::newRow("highest") << u"qifoutputsharedecimals"_s << u"+10"_s << u"10"_s;
        QTest::newRow("too high") << u"qifoutputsharedecimals"_s << u"11"_s << QString();
        QTest::newRow("negative") << u"qifoutputdecimals"_s << u"-1"_s << QString();
        QTest::newRow("fraction") << u"qifoutputdecimals"_s << u"2.5"_s << QString();
        QTest::newRow("huge") << u"qifoutputdecimals"_s << u"99999999999999999999"_s << QString();
        // A Boolean takes "Yes" as 1 and "0" as 0 and refuses 2. The input date order is
        // upper-cased and the encoding trimmed and spelled as in the table.
        QTest::newRow("Boolean yes") << u"switchpayeedescription"_s << u"Yes"_s << u"1"_s;
        QTest::newRow("Boolean 0") << u"payeememoduplicate"_s << u"0"_s << u"0"_s;
        QTest::newRow("Boolean 2") << u"payeememoduplicate"_s << u"2"_s << QString();
        QTest::newRow("input order") << u"inputdateformat"_s << u"d/m/y"_s << u"D/M/Y"_s;
        QTest::newRow("encoding") << u"qifoutputencoding"_s << u" HEBREW "_s << u"Hebrew"_s;
    }
    void settingValues()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, stored);
        QString storedKey;
        QString storedValue;
        QString error;
        // The key is passed upper-cased, so the test expects the lookup to ignore case and
        // storedKey to come back in the table's spelling. A refusal's message must start with: key
        // cannot be "value".
        const bool ok = CheckSettingValue(key.toUpper(), value, storedKey, storedValue, error);
        QCOMPARE(ok, !stored.isEmpty());
        if (ok) {
            QCOMPARE(storedKey, key);
            QCOMPARE(storedValue, stored);
        } else {
            QVERIFY2(error.startsWith(key + u" cannot be \""_s + value + u'"'), qPrintable(error));
        }
    }

    void targetList()
    {
        // TargetListText ends each name with a line break, so splitting 17 names gives 18 parts
        // with an empty last part, and YNAB is the tenth name.
        const QStringList lines = TargetListText().split(u'\n');
        QCOMPARE(lines.size(), 18);
        QCOMPARE(lines.at(9), u"YNAB"_s);
        QVERIFY(lines.last().isEmpty());
        // Every name it prints is one that --set FileTarget takes as it is.
        for (const QString& name : lines.mid(0, 17)) {
            QString key;
            QString value;
            QString error;
            // Every printed name must pass CheckSettingValue and be stored exactly as printed.
            QVERIFY2(CheckSettingValue(u"FileTarget"_s, name, key, value, error), qPrintable(error));
            QCOMPARE(value, name);
        }
    }

    // The setup run is an option: only the updater writes it, no file name can.
    void setupRun_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("error");
        // --update-setup=path sets SetupTarget and leaves no files.
        QTest::newRow("the updater's form")
            << QStringList{u"--update-setup=/opt/q/quorble"_s} << u"/opt/q/quorble"_s << QStringList{} << false;
        // The words "setup" and a path are now plain file names and set no target.
        QTest::newRow("the old form is two files") << QStringList{u"setup"_s, u"/opt/q/quorble"_s} << QString()
                                                   << QStringList{u"setup"_s, u"/opt/q/quorble"_s} << false;
        QTest::newRow("after -- it is a file") << QStringList{u"--"_s, u"--update-setup=/x"_s} << QString()
                                               << QStringList{u"--update-setup=/x"_s} << false;
        // Files given along with a setup run are an error, though the target is still recorded.
        QTest::newRow("with files") << QStringList{u"--update-setup=/x"_s, u"a.ofx"_s} << u"/x"_s
                                    << QStringList{u"a.ofx"_s} << true;
        // An empty path after "=" is an error and records no target.
        QTest::newRow("without a path") << QStringList{u"--update-setup="_s} << QString() << QStringList{} << true;
    }
    void setupRun()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, target);
        QFETCH(QStringList, files);
        QFETCH(bool, error);
        const TCommandOptions options = ParseCommandOptions(arguments);
        QCOMPARE(options.SetupTarget, target);
        QCOMPARE(options.Files, files);
        QCOMPARE(!options.Error.isEmpty(), error);
    }
};

// Supplies a main without a GUI application that runs every private slot as a test.
QTEST_GUILESS_MAIN(TestCommandOptions)
#include "TestCommandOptions.moc"
