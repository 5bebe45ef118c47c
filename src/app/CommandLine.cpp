// Quorble - the command line: which form was given, and the conversion without a window.
#include "app/CommandLine.h"

#include "app/Conversion.h"
#include "app/ConvertSettings.h"
#include "base/MyApp.h"
#include "base/Storage.h"
#include "app/TerminalPassword.h"
#include "model/ParsedAccount.h"
#include "readers/ConvertError.h"
#include "recognition/DateHelper.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

// Every message starts with "quorble: " and ends with a newline, and it is converted to the local
// 8-bit encoding so the terminal shows it in its own code page.
void PrintLine(std::FILE* err, const QString& text)
{
    // The bytes are held in a named variable so that constData() points into a buffer that lives
    // until fprintf has read it.
    const QByteArray bytes = text.toLocal8Bit();
    std::fprintf(err, "quorble: %s\n", bytes.constData());
}

QString Money(double value)
{
    // Fixed notation with two decimals and no group separator, so 1234.5 prints as "1234.50" and
    // -3 as "-3.00".
    return QString::number(value, 'f', 2);
}

// How many balance proofs each account holds, so that a load's own proofs can be told from older ones.
QHash<const TParsedAccount*, size_t> ProofCounts()
{
    // The counts are taken before a load, so that ReportUnproven looks only at the proofs the load
    // appended.
    QHash<const TParsedAccount*, size_t> counts;
    for (int i = 0; i < ParsedAccounts().Count(); ++i)
        counts.insert(ParsedAccounts().Item(i), ParsedAccounts().Item(i)->FBalanceProofs.size());
    return counts;
}

// One line for each account of the load whose transactions miss its printed closing balance; how many.
int ReportUnproven(std::FILE* err, const QString& input, const QHash<const TParsedAccount*, size_t>& before)
{
    int unproven = 0;
    for (int i = 0; i < ParsedAccounts().Count(); ++i) {
        const TParsedAccount* account = ParsedAccounts().Item(i);
        // The loop starts after the proofs an account had before this load. An account the load
        // created is not in `before` and starts at 0. Example: 2 proofs before and 3 after means
        // only index 2 is checked.
        for (size_t k = before.value(account, 0); k < account->FBalanceProofs.size(); ++k) {
            const TBalanceProof& proof = account->FBalanceProofs[k];
            // Proofs that cannot be checked, and proofs that reconcile, give no warning and are
            // not counted.
            if (!proof.Provable() || proof.Reconciles())
                continue;
            ++unproven;
            // Reached minus closing: reaching 980.00 against a printed 1000.00 gives -20.00, which
            // prints as "20.00 less than the printed closing balance 1000.00".
            const double missing = proof.Reached() - proof.Closing;
            PrintLine(err,
                      QStringLiteral("warning: %1: account %2: the transactions add up to %3, %4 %5 than the "
                                     "printed closing balance %6")
                          .arg(input, account->AccountLabel(), Money(proof.Reached()), Money(std::abs(missing)),
                               missing < 0 ? QStringLiteral("less") : QStringLiteral("more"), Money(proof.Closing)));
        }
    }
    // The caller adds this up over all inputs, so --strict can refuse to write once every input
    // has been reported.
    return unproven;
}

} // namespace

bool isCommandLineQuiet(const QStringList& arguments, bool setupFlag)
{
    // A setup run is never quiet. One argument alone, even "b.qif", opens the window. ["a.pdf",
    // "B.QIF"] is quiet because the suffix is matched without regard to case.
    return !setupFlag && arguments.size() >= 2 && arguments.last().endsWith(QLatin1String(".qif"), Qt::CaseInsensitive);
}

namespace {

bool& SetupFlagValue()
{
    // A function-local static is created on first use and is the one value that SetSetupFlag and
    // SetupFlag share for the whole process.
    static bool value = false;
    return value;
}

} // namespace

void SetSetupFlag(bool setupFlag)
{
    SetupFlagValue() = setupFlag;
}

bool SetupFlag()
{
    return SetupFlagValue();
}

QString UsageText()
{
    QString text = QStringLiteral(
        "Usage: quorble [--open] [--set KEY=VALUE]... [FILE...]\n"
        "       quorble [--strict] [--set KEY=VALUE]... IN... OUT.qif\n"
        "       quorble --list-targets | --help | --version\n"
        "\n"
        "Converts bank statements (PDF, OFX, QFX, QBO, QIF) into a QIF file.\n"
        "With no arguments, or when the last argument does not end in .qif, the window opens with the\n"
        "files loaded. When the last of two or more arguments ends in .qif, the other files are converted\n"
        "into it without a window, with the options stored in the settings file\n"
        "($XDG_CONFIG_HOME/Varnholt/Quorble.ini, normally ~/.config/Varnholt/Quorble.ini); a file that is\n"
        "also an input is never written over. To open QIF statements in the window, give --open.\n"
        "\n"
        "Options:\n"
        "  --set KEY=VALUE  use VALUE for the setting KEY in this run only, in a conversion or in the\n"
        "                   window; the settings file is not changed (repeatable)\n"
        "  --open           open the files in the window, even when the last one ends in .qif\n"
        "  --strict         in a conversion, write nothing when a PDF statement's transactions do not add up\n"
        "                   to its printed closing balance (exit code 3)\n"
        "  --list-targets   list the target programs, one a line\n"
        "  -h, --help       show this text\n"
        "  --version        show the version\n"
        "  --               the arguments that follow are files, even when they start with --\n"
        "\n"
        "Settings that --set takes (KEY is found without regard to case):\n");
    // Each setting takes two lines. The negative field width left-aligns the name in 26 columns
    // before its values, and the meaning goes on the next line under the values.
    for (const TSettingKey& key : ConversionSettingKeys()) {
        text += QStringLiteral("  %1 %2\n").arg(key.Name, -26).arg(key.ValuesText());
        text += QStringLiteral("  %1 %2\n").arg(QString(), -26).arg(key.Meaning);
    }
    text += QStringLiteral("\n"
                           "Exit codes:\n"
                           "  0   the output file was written\n"
                           "  1   the conversion failed; no output file was written\n"
                           "  2   the output file was written but holds no transaction\n"
                           "  3   --strict: a PDF statement's transactions do not add up to its printed closing\n"
                           "      balance; no output file was written\n"
                           "  64  the command line is wrong (unknown option or setting, or a value the setting cannot\n"
                           "      hold); nothing was read\n"
                           "\n"
                           "Example:\n"
                           "  quorble --set FileTarget=YNAB --set DateFormat=YYYY-MM-DD in.ofx out.qif\n");
    return text;
}

int RunQuietConversion(const QStringList& arguments, std::FILE* err, bool strict)
{
    // The last argument is the output, and every argument before it is an input.
    const QString output = arguments.last();
    const QStringList inputs = arguments.mid(0, arguments.size() - 1);

    // A statement named last would be replaced by the conversion of the others; one that is also read is never.
    const QFileInfo outputInfo(output);
    // Canonical paths resolve links and "..", so two spellings of one file still match.
    // canonicalFilePath() is empty for a file that does not exist, and the existence checks stop
    // two missing files from matching as empty strings.
    for (const QString& input : inputs)
        if (outputInfo.exists() && QFileInfo(input).exists() &&
            QFileInfo(input).canonicalFilePath() == outputInfo.canonicalFilePath()) {
            PrintLine(err, QStringLiteral("%1 is also an input and is not written over; nothing was converted "
                                          "(quorble --open FILES opens the files in the window)")
                               .arg(output));
            // This returns before the date helper, the storages or any input is touched.
            return QuietExitFailed;
        }

    // This runs before any file is parsed, so dates read without a year take the current year.
    TDateHelper::Initialize();
    SetDefaultYear(TDateHelper::CurrentYear());

    TConversion conversion;
    QString unusableFolder;
    // When the storages cannot be set up, the run goes on. An empty unusableFolder means no folder
    // could even be named, so the message names the missing variables instead.
    if (!InitStorages(MyApp().Name, &unusableFolder)) {
        // A conversion needs no settings; say once why none were read and none will be kept.
        PrintLine(err, unusableFolder.isEmpty()
                           ? QStringLiteral("no settings folder (neither XDG_CONFIG_HOME nor HOME is set); "
                                            "converting with the default settings, saving none")
                           : QStringLiteral("cannot create the settings folder %1; "
                                            "converting with the default settings, saving none")
                                 .arg(unusableFolder));
    }
    // Settings are read even after a failed InitStorages, which leaves the conversion with its
    // default options.
    ReadConvertSettings(AppStorage(), conversion);
    MyApp().InitStorage(AppStorage(), CompanyStorage());
    MyApp().LoadFromStorage();
    EnsureInstalledMarker(AppStorage());

    // The terminal prompt is made once and captured by value. A retry prints a line before asking
    // again, and the prompt's result passes through, so false skips the file.
    conversion.SetPasswordPrompt(
        [err, prompt = TerminalPasswordPrompt()](const QString& fileName, bool retry, QString& password) {
            if (retry)
                PrintLine(err, QStringLiteral("wrong password for %1").arg(fileName));
            return prompt(password);
        });
    // The window's texts do not name the output file, so save and encoding messages get it
    // appended here; other messages get their detail appended.
    conversion.SetMessageSink([err, &output](TConversionMessage message, const QString& detail) {
        QString text = ConversionMessageText(message);
        // The window's texts say "this file"; here the file has to be named.
        if (message == TConversionMessage::CannotSave) {
            text += QStringLiteral(": ") + output;
            if (!detail.isEmpty())
                text += QStringLiteral(" (") + detail + u')';
        } else if (message == TConversionMessage::Unencodable) {
            text += QStringLiteral(": %1 in %2").arg(detail, output);
        } else if (!detail.isEmpty()) {
            text += QStringLiteral(": ") + detail;
        }
        PrintLine(err, text);
    });

    // These are totals across all inputs, reported once after the last load.
    int sameId = 0;
    int possible = 0;
    int unproven = 0;
    for (const QString& input : inputs) {
        // A missing input is only warned about and skipped. A file that exists but cannot be read
        // ends the whole run.
        if (!QFileInfo(input).isFile()) {
            PrintLine(err, QStringLiteral("skipping %1: no such file").arg(input));
            continue;
        }
        // The count before the load marks where this file's rows start, so only they are checked
        // for undated entries.
        const size_t before = conversion.Transactions().size();
        const auto proofsBefore = ProofCounts();
        try {
            // A reader's error ends the run with exit 1 before anything is written.
            conversion.LoadStatementFile(input);
        } catch (const EConvertError& e) {
            PrintLine(err, QStringLiteral("cannot read %1: %2").arg(input, e.Message()));
            return QuietExitFailed;
        }
        const TTransactionRefs& loaded = conversion.Transactions();
        // The count runs from the pre-load position to the end, and qMin keeps that start inside
        // the list.
        const auto undated = std::count_if(loaded.begin() + qsizetype(qMin(before, loaded.size())), loaded.end(),
                                           [](const TParsedTransaction* t) { return t->GetDateUnread(); });
        if (undated > 0)
            PrintLine(err, QStringLiteral("warning: %1: %2 transaction(s) without a readable date were given "
                                          "today's date (%3)")
                               .arg(input)
                               .arg(undated)
                               .arg(TDateHelper::Today().toString(Qt::ISODate)));
        unproven += ReportUnproven(err, input, proofsBefore);
        // LastDuplicates describes only the most recent load, so adding it up after each load
        // gives the totals for the run.
        sameId += conversion.LastDuplicates.SameId;
        possible += conversion.LastDuplicates.Possible;
    }

    // A transaction the bank's id names twice is written once; a row that merely looks the same is kept.
    const TTransactionRefs list = conversion.Duplicates.WithoutSameId(conversion.Transactions());
    if (sameId > 0)
        PrintLine(err, sameId == 1 ? QStringLiteral("1 duplicate transaction left out")
                                   : QStringLiteral("%1 duplicate transactions left out").arg(sameId));
    if (possible > 0)
        PrintLine(err, (possible == 1 ? QStringLiteral("1 possible duplicate transaction kept")
                                      : QStringLiteral("%1 possible duplicate transactions kept").arg(possible)) +
                           QStringLiteral(" (same account, date, amount and payee as in another file)"));
    // The strict check comes after every input is loaded and reported but before saving, so all
    // warnings appear and the output file is not touched.
    if (strict && unproven > 0) {
        PrintLine(
            err,
            QStringLiteral("--strict: %1 not written, a statement does not reach its printed balance").arg(output));
        return QuietExitUnproven;
    }
    // SaveQIFFile reports its failure through the message sink, so this only turns it into the
    // exit code.
    const TSaveResult saved = conversion.SaveQIFFile(output, list);
    if (!saved.Ok)
        return QuietExitFailed;
    // An empty list is still written, and the run then exits with code 2.
    if (list.empty()) {
        PrintLine(err, QStringLiteral("no transactions found; %1 holds none").arg(output));
        return QuietExitNoTransactions;
    }
    return QuietExitOk;
}
