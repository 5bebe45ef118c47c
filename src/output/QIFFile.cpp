// Quorble - a whole QIF file: account order, account list, securities, records, code page.
#include "output/QIFFile.h"

#include "model/ParsedAccount.h"
#include "output/QIFParser.h"

#include <QSaveFile>
#include <QSet>
#include <QStringEncoder>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

int EffectiveTarget(int target)
{
    return target >= 0 && target < QIFTargetCount ? target : 0;
}

// Targets whose date pattern the writer fixes itself; for the others the output date box counts.
bool KeepsOwnDatePattern(int target)
{
    for (const TQIFTarget own : {TQIFTarget::Quicken2018Win, TQIFTarget::Quicken2017Win, TQIFTarget::Quicken2015Win,
                                 TQIFTarget::Quicken2014OrEarlier, TQIFTarget::Quicken2007Mac,
                                 TQIFTarget::QuickenFrench2015, TQIFTarget::QuickenFrenchBefore2015, TQIFTarget::MYOB})
        if (target == QIFTargetIndex(own))
            return true;
    return false;
}

void SortByAccount(TTransactionRefs& transactions)
{
    const auto compare = ParsedTransactionByAccount();
    const auto less = [&compare](const TParsedTransaction* a, const TParsedTransaction* b) {
        return compare(a, b) < 0;
    };
    // Lists usually arrive in account order already; checking is much cheaper than sorting.
    if (!std::is_sorted(transactions.begin(), transactions.end(), less))
        std::stable_sort(transactions.begin(), transactions.end(), less);
}

// Everything that precedes the records, found in a first pass so that the records can be streamed.
struct TFilePlan
{
    QStringList Top;                       // account list, then security blocks
    std::vector<QStringList> GroupHeaders; // header of each account group, in file order
};

TFilePlan PlanFile(const TTransactionRefs& sorted, int target)
{
    TFilePlan plan;
    std::vector<const TParsedAccount*> groups;
    for (std::size_t i = 0; i < sorted.size(); ++i)
        if (i == 0 || sorted[i]->GetAccount() != sorted[i - 1]->GetAccount())
            groups.push_back(sorted[i]->GetAccount());

    QStringList accountList;
    for (const TParsedAccount* account : groups) {
        QStringList header;
        TQIFParser::QIFAccountInfo(account, header, accountList, target, static_cast<int>(groups.size()));
        plan.GroupHeaders.push_back(header);
    }
    if (!accountList.isEmpty()) {
        plan.Top.append(QStringLiteral("!Option:AutoSwitch"));
        plan.Top.append(accountList);
        plan.Top.append(QStringLiteral("!Clear:AutoSwitch"));
    }

    QSet<QString> securities;
    for (const TParsedTransaction* t : sorted) {
        const QString& name = t->GetSecurityName();
        if (name.isEmpty() || t->GetTicker().isEmpty())
            continue;
        const QString key = name.toUpper();
        if (securities.contains(key))
            continue;
        securities.insert(key);
        plan.Top.append({QStringLiteral("!Type:Security"), QLatin1Char('N') + name, QLatin1Char('S') + t->GetTicker(),
                         QStringLiteral("^")});
    }
    return plan;
}

// Sorts, plans and hands the file to `output` in file order: blocks of ready lines (AddLines) and records
// (WriteRecord). Stops early when the output returns false.
template<typename TOutput>
void AssembleFile(TTransactionRefs& transactions, const TQIFFileOptions& options, TOutput& output)
{
    const int target = EffectiveTarget(options.Target);
    if (!KeepsOwnDatePattern(target))
        TQIFParser::SetDateFormat(options.DatePattern);
    SortByAccount(transactions);
    const TFilePlan plan = PlanFile(transactions, target);
    if (!plan.Top.isEmpty() && !output.AddLines(plan.Top))
        return;

    const bool headerPerRecord = target == QIFTargetIndex(TQIFTarget::NetSuite);
    std::size_t group = 0;
    for (std::size_t i = 0; i < transactions.size(); ++i) {
        TParsedTransaction* t = transactions[i];
        const bool newGroup = i > 0 && t->GetAccount() != transactions[i - 1]->GetAccount();
        if (newGroup)
            ++group;
        if ((i == 0 || newGroup || headerPerRecord) && !output.AddLines(plan.GroupHeaders[group]))
            return;
        if (!output.WriteRecord(*t, options, target))
            return;
    }
}

// Collects the file's lines in a list.
class TLineListOutput
{
public:
    bool AddLines(const QStringList& lines)
    {
        Lines.append(lines);
        return true;
    }
    bool WriteRecord(TParsedTransaction& t, const TQIFFileOptions& options, int target)
    {
        TQIFParser::TransactionToQIF(t, FRecord, options.CommaDecimal, options.AmountDecimals, options.ShareDecimals,
                                     options.MarkAllCleared, target);
        Lines.append(FRecord);
        return true;
    }

    QStringList Lines;

private:
    QStringList FRecord;
};

// Text to bytes of one code page. A character the code page cannot hold becomes "?" and is counted (the
// converter would write its own substitute, 0x1A or 0xFCFC, which importers show as garbage).
class TCodePageEncoder
{
public:
    explicit TCodePageEncoder(const char* name) : FName(name) { FEncoder.emplace(name); }

    [[nodiscard]] bool IsValid() const { return FEncoder->isValid(); }
    [[nodiscard]] qint64 Replaced() const { return FReplaced; }

    QByteArray Encode(QStringView text)
    {
        // Every supported code page writes ASCII as ASCII, and most files are nothing else: copy the text
        // byte by byte and keep it when no character turned out to be beyond ASCII.
        const char16_t* source = text.utf16();
        QByteArray ascii(text.size(), Qt::Uninitialized);
        char* target = ascii.data();
        char16_t seen = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            seen |= source[i];
            target[i] = static_cast<char>(source[i]);
        }
        if (seen < 0x80)
            return ascii;
        QByteArray bytes = FEncoder->encode(text);
        if (!FEncoder->hasError())
            return bytes;
        FEncoder.emplace(FName); // the error mark sticks; start afresh
        return EncodeByCharacter(text);
    }

private:
    // One code point at a time (a surrogate pair stays together), so each failure is found and replaced.
    QByteArray EncodeByCharacter(QStringView text)
    {
        std::optional<QStringEncoder> probe(std::in_place, FName);
        QByteArray bytes(probe->requiredSpace(text.size()), Qt::Uninitialized);
        char* out = bytes.data();
        for (qsizetype i = 0; i < text.size();) {
            qsizetype length = 1;
            bool encodable = !text[i].isSurrogate();
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                length = 2;
                encodable = true;
            }
            char* before = out;
            if (encodable) {
                out = probe->appendToBuffer(out, text.mid(i, length));
                if (probe->hasError()) {
                    encodable = false;
                    probe.emplace(FName);
                }
            }
            if (!encodable) {
                out = before;
                *out++ = '?';
                ++FReplaced;
            }
            i += length;
        }
        bytes.truncate(out - bytes.data());
        return bytes;
    }

    const char* FName;
    // Never moved or assigned: the converter's error callback keeps the address of the encoder's state.
    std::optional<QStringEncoder> FEncoder;
    qint64 FReplaced = 0;
};

} // namespace

QString TQIFFile::EncodingForTarget(int target)
{
    return target == QIFTargetIndex(TQIFTarget::YNAB) ? QStringLiteral("UTF-8") : QString();
}

namespace {

const char* CodePageName(const TQIFFileOptions& options)
{
    if (!TQIFFile::EncodingForTarget(EffectiveTarget(options.Target)).isEmpty())
        return "UTF-8";
    if (options.Encoding.compare(QLatin1String("Hebrew"), Qt::CaseInsensitive) == 0)
        return "windows-1255";
    // ICU's Shift_JIS is the Windows code page 932 table (NEC and IBM extensions included).
    if (options.Encoding.compare(QLatin1String("Japanese"), Qt::CaseInsensitive) == 0)
        return "Shift_JIS";
    return "windows-1252";
}

// Text of the file with CR LF line ends, collected record by record straight from the writer (no line
// objects) and written encoded in batches of about BatchCharacters.
class TFileOutput : public IQIFLineSink
{
public:
    static constexpr std::size_t BatchCharacters = 32 * 1024;

    TFileOutput(QSaveFile& file, TCodePageEncoder& encoder) : FFile(file), FEncoder(encoder)
    {
        FBatch.reserve(BatchCharacters + 4096);
    }

    [[nodiscard]] bool Written() const { return FWritten; }

    void AddLine(QChar letter, QStringView value) override
    {
        FBatch.push_back(letter.unicode());
        FBatch.append(value.utf16(), static_cast<std::size_t>(value.size()));
        FBatch.append(u"\r\n");
    }
    bool AddLines(const QStringList& lines)
    {
        for (const QString& line : lines) {
            FBatch.append(QStringView(line).utf16(), static_cast<std::size_t>(line.size()));
            FBatch.append(u"\r\n");
        }
        return FBatch.size() < BatchCharacters || Flush();
    }
    bool WriteRecord(TParsedTransaction& t, const TQIFFileOptions& options, int target)
    {
        TQIFParser::TransactionToQIF(t, *this, options.CommaDecimal, options.AmountDecimals, options.ShareDecimals,
                                     options.MarkAllCleared, target);
        return FBatch.size() < BatchCharacters || Flush();
    }
    bool Flush()
    {
        if (FWritten && !FBatch.empty()) {
            const QByteArray bytes = FEncoder.Encode(QStringView(FBatch.data(), static_cast<qsizetype>(FBatch.size())));
            FWritten = FFile.write(bytes) == bytes.size();
        }
        FBatch.clear();
        return FWritten;
    }

private:
    QSaveFile& FFile;
    TCodePageEncoder& FEncoder;
    std::u16string FBatch;
    bool FWritten = true;
};

} // namespace

QStringList TQIFFile::Lines(TTransactionRefs transactions, const TQIFFileOptions& options)
{
    TLineListOutput output;
    AssembleFile(transactions, options, output);
    return output.Lines;
}

TQIFWriteResult TQIFFile::Save(const QString& fileName, TTransactionRefs transactions, const TQIFFileOptions& options)
{
    TQIFWriteResult result;
    const char* codePage = CodePageName(options);
    TCodePageEncoder encoder(codePage);
    if (!encoder.IsValid()) {
        result.ErrorText = QStringLiteral("The code page %1 is not available").arg(QLatin1String(codePage));
        return result;
    }
    QSaveFile file(fileName);
    // A folder where the user may not create files can still hold a file the user may write: then it is
    // written in place, without the safety of the temporary file.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) {
        result.ErrorText = file.errorString();
        return result;
    }

    bool written = true;
    if (EffectiveTarget(options.Target) == QIFTargetIndex(TQIFTarget::YNAB))
        written = file.write("\xEF\xBB\xBF", 3) == 3;
    if (written) {
        TFileOutput output(file, encoder);
        AssembleFile(transactions, options, output);
        written = output.Flush();
    }
    if (!written) {
        result.ErrorText = file.errorString();
        file.cancelWriting();
        return result;
    }
    if (!file.commit()) {
        result.ErrorText = file.errorString();
        return result;
    }
    result.Success = true;
    result.ReplacedCharacters = encoder.Replaced();
    return result;
}
