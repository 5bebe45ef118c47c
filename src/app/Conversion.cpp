// Quorble - the conversion pipeline: statement files in, a QIF file out.
#include "app/Conversion.h"

#include "app/TextLoader.h"
#include "i18n/TranslationKeys.h"
#include "pdf/PDFStatementParser.h"
#include "output/QIFFile.h"
#include "output/QIFParser.h"
#include "readers/QIFReader.h"
#include "readers/TextStatement.h"
#include "recognition/DateHelper.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <limits>

QString ConversionMessageText(TConversionMessage message)
{
    switch (message) {
    case TConversionMessage::RenameFile:
        return QStringLiteral("Please rename the file, so it does not have accented characters.");
    case TConversionMessage::NoPdfText:
        return BuiltInMainText(MainKey::NoPdfText);
    case TConversionMessage::CannotSave:
        return QStringLiteral("Cannot save to this file");
    case TConversionMessage::LoadFailed:
        return BuiltInMainText(MainKey::LoadFailed);
    case TConversionMessage::NoTransactions:
        return BuiltInMainText(MainKey::NoTransactions);
    case TConversionMessage::Unencodable:
        return BuiltInMainText(MainKey::Unencodable);
    }
    return QString();
}

TConversion::TConversion() = default;

TConversion::~TConversion() = default;

void TConversion::Message(TConversionMessage message, const QString& detail) const
{
    if (FMessageSink)
        FMessageSink(message, detail);
}

bool TConversion::Progress()
{
    if (FProgressSink && !FCancelled && !FProgressSink(static_cast<int>(FTransactions.size())))
        FCancelled = true;
    return !FCancelled;
}

void TConversion::LoadStatementFile(const QString& fileName)
{
    FCancelled = false;
    LastYearFromRun = false;
    const size_t before = FTransactions.size();
    const QFileInfo info(fileName);
    if (info.exists() && info.isFile()) {
        switch (StatementKindOf(fileName)) {
        case TStatementKind::Pdf:
            ParsePDFFile(fileName);
            break;
        case TStatementKind::Ofx:
        case TStatementKind::Qif:
            LoadFile(fileName);
            break;
        case TStatementKind::None:
            break;
        }
        if (FCancelled)
            DiscardFrom(before);
        else
            FLoadList << fileName;
    }
    RefreshAfterLoad();
}

void TConversion::DiscardFrom(size_t first)
{
    if (first >= FTransactions.size())
        return;
    QHash<TParsedAccount*, QSet<const TParsedTransaction*>> byAccount;
    for (size_t i = first; i < FTransactions.size(); ++i)
        if (TParsedAccount* account = FTransactions[i]->GetAccount())
            byAccount[account].insert(FTransactions[i]);
    for (auto it = byAccount.begin(); it != byAccount.end(); ++it)
        it.key()->DestroyTransactions(it.value());
    FTransactions.resize(first);
    FDuplicatesCheckedUpTo = qMin(FDuplicatesCheckedUpTo, first);
}

void TConversion::LoadFile(const QString& fileName)
{
    if (!QFileInfo::exists(fileName))
        Message(TConversionMessage::RenameFile, fileName);
    // The file stays as its bytes: the reader decodes one line at a time, the raw view all when shown.
    FSource = TTextLines(LoadTextBytes(fileName));
    FSourceLines.clear();
    FSourcePages.clear();
    // Files come from many programs: lists that are no register and text that is no QIF give nothing.
    TQIFReader::SetSkipNonRecords(true);
    TTextStatementRequest request;
    request.FileName = fileName;
    request.ViewCallback = [this](TParsedTransaction* t) { AddTransactionCallback(t); };
    request.LoadCallback = [this](int, int) { return Progress(); };
    const int count = ParseTextStatement(FSource, request);
    if (count == 0 && !FCancelled)
        Message(TConversionMessage::NoTransactions, fileName);
    // The load may have proved the other day-month order: every date loaded so far is read again.
    RescanDates(FTransactions);
}

void TConversion::ParsePDFFile(const QString& fileName)
{
    TDateHelper::SetCurrentYear(Year());
    TDateHelper::SetPreferredDateFormat(Options.InputDateFormat);
    int asked = 0;
    bool refused = false;
    TPasswordPrompt prompt;
    if (FPasswordPrompt)
        prompt = [this, &fileName, &asked, &refused](QString& password) {
            // Asked again only when the engine refused the last password.
            const bool confirmed = FPasswordPrompt(fileName, asked++ > 0, password);
            refused = !confirmed;
            return confirmed;
        };
    TPDFStatementParser parser(Options.PdfLibrary, prompt);
    TTransactionRefs found;
    parser.Parse(fileName, found, [this](int, const QString&) { (void)Progress(); });
    LastYearFromRun = parser.YearFromRun();
    // The raw view shows what the engine read, page by page, as it shows a text file's lines.
    FSource = TTextLines();
    FSourceLines.clear();
    FSourcePages = parser.PageLines();
    int number = 0;
    for (const QStringList& lines : FSourcePages) {
        if (number > 0)
            FSourceLines << QString();
        FSourceLines << QStringLiteral("--- ") + MainText(MainKey::SourcePage, {QString::number(++number)}) +
                            QStringLiteral(" ---");
        FSourceLines << lines;
    }
    // A cancelled read hands its transactions over so that they are freed with the rest of the file.
    FTransactions.insert(FTransactions.end(), found.begin(), found.end());
    // A password box the user cancelled skips the file: the user knows why it gave nothing.
    if (found.empty() && !FCancelled && !refused)
        Message(TConversionMessage::NoPdfText, fileName);
}

QStringList TConversion::SourceLines() const
{
    return FSource.size() > 0 ? FSource.ToStringList() : FSourceLines;
}

void TConversion::AddTransactionCallback(TParsedTransaction* t)
{
    if (t)
        FTransactions.push_back(t);
}

void TConversion::RefreshAfterLoad()
{
    UpdateTransactionsView();
    Accounts.UpdateAccountMapping(FTransactions);
    // After the fill and the account merge: rows compare by their payee and by the account they share.
    LastDuplicates = Duplicates.Detect(FTransactions, FDuplicatesCheckedUpTo);
    FDuplicatesCheckedUpTo = FTransactions.size();
}

void TConversion::UpdateTransactionsView()
{
    RowOptions.PayeeMapping = Tables.PayeeMapping.Lines();
    RowOptions.PayeeCategoryMapping = Tables.PayeeCategoryMapping.Lines();
    RowOptions.CategoryMapping = Tables.CategoryMapping.Lines();
    ::UpdateTransactionsView(FTransactions, RowOptions);
    // Listed after the fill: the payees offered for rules are those the grid shows and the rules match (a
    // reader's payee is the raw name, which "Switch Payee and Memo" replaces). New rows have no value, so
    // the fill above stays valid.
    Tables.FillPayeeCategoryMapping(FTransactions);
}

void TConversion::RepopulateItems()
{
    RowOptions.PayeeMapping = Tables.PayeeMapping.Lines();
    RowOptions.PayeeCategoryMapping = Tables.PayeeCategoryMapping.Lines();
    RowOptions.CategoryMapping = Tables.CategoryMapping.Lines();
    RefillTransactionRows(FTransactions, RowOptions);
}

void TConversion::ClearTransactions()
{
    // Grouped by account so that a large load is freed in one pass per account.
    QHash<TParsedAccount*, QSet<const TParsedTransaction*>> byAccount;
    for (const TParsedTransaction* t : FTransactions)
        if (t->GetAccount())
            byAccount[t->GetAccount()].insert(t);
    for (auto it = byAccount.begin(); it != byAccount.end(); ++it)
        it.key()->DestroyTransactions(it.value());
    FTransactions.clear();
    FLoadList.clear();
    FSource = TTextLines();
    FSourceLines.clear();
    FSourcePages.clear();
    Accounts.Clear();
    Duplicates.Clear();
    LastDuplicates = {};
    FDuplicatesCheckedUpTo = 0;
}

int TConversion::Year() const
{
    return Options.Year > 0 ? Options.Year : TDateHelper::Today().year();
}

void TConversion::AdjustYear(int year)
{
    Options.Year = year;
    TDateHelper::SetCurrentYear(year);
    ::AdjustYear(FTransactions, year);
    SetDefaultYear(year);
    UpdateTransactionsView();
}

TSaveResult TConversion::SaveQIFFile(const QString& fileName, const TTransactionRefs& list)
{
    TQIFFileOptions options;
    options.Target = Options.Target;
    options.DatePattern = Options.DateFormat;
    options.CommaDecimal = Options.CommaDecimalSeparator;
    options.AmountDecimals = Options.AmountDecimals;
    options.ShareDecimals = Options.ShareDecimals;
    options.MarkAllCleared = Options.MarkAllCleared;
    options.Encoding = Options.Encoding;
    const TQIFWriteResult written = TQIFFile::Save(fileName, list, options);

    TSaveResult result;
    result.Ok = written.Success;
    result.Unencodable = static_cast<int>(qMin<qint64>(written.ReplacedCharacters, std::numeric_limits<int>::max()));
    result.Error = written.ErrorText;
    if (!result.Ok)
        Message(TConversionMessage::CannotSave, result.Error);
    else if (result.Unencodable > 0)
        Message(TConversionMessage::Unencodable, QString::number(result.Unencodable));
    return result;
}
