// Quorble - the command line: which form was given, and the conversion without a window.
#include "app/CommandLine.h"

#include "app/Conversion.h"
#include "app/ConvertSettings.h"
#include "app/MyApp.h"
#include "app/Storage.h"
#include "app/TerminalPassword.h"
#include "recognition/DateHelper.h"

#include <QFileInfo>

#include <exception>

namespace {

void PrintLine(std::FILE* err, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fprintf(err, "quorble: %s\n", bytes.constData());
}

} // namespace

bool isCommandLineQuiet(const QStringList& arguments, bool setupFlag)
{
    return !setupFlag && arguments.size() >= 2 && arguments.last().endsWith(QLatin1String(".qif"), Qt::CaseInsensitive);
}

bool IsSetupForm(const QStringList& arguments)
{
    return arguments.size() == 2 && arguments.first() == QLatin1String("setup");
}

namespace {

bool& SetupFlagValue()
{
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
    return QStringLiteral(
        "Usage: quorble [FILE...]\n"
        "       quorble IN1 [IN2 ...] OUT.qif\n"
        "\n"
        "Converts bank statements (PDF, OFX, QFX, QBO, QIF) into a QIF file.\n"
        "With no arguments, or when the last argument does not end in .qif, the window opens with the\n"
        "files loaded. When the last of two or more arguments ends in .qif, the other files are converted\n"
        "into it without a window, with the options stored in the settings.\n"
        "\n"
        "Exit codes of a conversion: 0 written, 1 failed (nothing written), 2 written without transactions.\n"
        "\n"
        "  --help     show this text\n"
        "  --version  show the version\n");
}

int RunQuietConversion(const QStringList& arguments, std::FILE* err)
{
    const QString output = arguments.last();
    const QStringList inputs = arguments.mid(0, arguments.size() - 1);

    TDateHelper::Initialize();
    SetDefaultYear(TDateHelper::CurrentYear());

    TConversion conversion;
    InitStorages(MyApp().Name);
    ReadConvertSettings(AppStorage(), conversion);
    MyApp().InitStorage(AppStorage(), CompanyStorage());
    MyApp().LoadFromStorage();
    EnsureInstalledMarker(AppStorage());

    conversion.SetPasswordPrompt(TerminalPasswordPrompt());
    conversion.SetMessageSink([err](TConversionMessage message, const QString& detail) {
        QString text = ConversionMessageText(message);
        if (!detail.isEmpty())
            text += QStringLiteral(": ") + detail;
        PrintLine(err, text);
    });

    for (const QString& input : inputs) {
        if (!QFileInfo(input).isFile()) {
            PrintLine(err, QStringLiteral("skipping %1: no such file").arg(input));
            continue;
        }
        try {
            conversion.LoadStatementFile(input);
        } catch (const std::exception& e) {
            PrintLine(err, QStringLiteral("cannot read %1: %2").arg(input, QString::fromLocal8Bit(e.what())));
            return QuietExitFailed;
        }
    }

    const TTransactionRefs list = conversion.Transactions();
    const TSaveResult saved = conversion.SaveQIFFile(output, list);
    if (!saved.Ok)
        return QuietExitFailed;
    if (list.empty()) {
        PrintLine(err, QStringLiteral("no transactions found; %1 holds none").arg(output));
        return QuietExitNoTransactions;
    }
    return QuietExitOk;
}
