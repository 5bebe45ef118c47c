// Quorble - reads QIF files: registers, splits, investment records and the lists a QIF file may carry.
#include "readers/QIFReader.h"

#include "model/ParsedAccount.h"
#include "model/ParsedCategory.h"
#include "model/ParsedTransaction.h"
#include "model/Security.h"
#include "readers/ConvertError.h"
#include "readers/LineReaders.h"
#include "recognition/DateHelper.h"
#include "recognition/Amounts.h"

#include <QSet>

#include <array>
#include <exception>
#include <memory>
#include <vector>

namespace {

// The tag of a line; one-letter ASCII tags share one text each, so most lines allocate only their value.
QString TagText(QStringView tag)
{
    static const std::array<QString, 128> letters = [] {
        std::array<QString, 128> texts;
        for (char16_t c = 0; c < 128; ++c)
            texts[c] = QString(QChar(c));
        return texts;
    }();
    if (tag.size() == 1 && tag.at(0).unicode() < 128)
        return letters[tag.at(0).unicode()];
    return tag.toString();
}

// The reading of one line (see TQIFReader::ReadQIFLine).
TagValue SplitLine(QStringView line)
{
    TagValue result;
    QStringView text = line.trimmed();
    if (text.startsWith(u'"')) {
        const bool quotedToEnd = text.size() > 1 && text.endsWith(u'"');
        text = text.sliced(1, text.size() - (quotedToEnd ? 2 : 1));
    }
    if (text.isEmpty())
        return result;
    const QChar first = text.at(0);
    const qsizetype tagSize = (first == u'K' || first == u'X') ? qMin<qsizetype>(2, text.size()) : 1;
    result.Tag = TagText(text.first(tagSize));
    result.FullValue = text.sliced(tagSize).toString();
    result.Value = result.FullValue;
    if (result.Tag == u"M" || result.Tag == u"!") {
        const qsizetype colon = result.Value.indexOf(QLatin1Char(':'));
        if (colon >= 0) {
            result.SubTag = QStringView(result.FullValue).first(colon).trimmed().toString();
            result.Value = QStringView(result.FullValue).sliced(colon + 1).trimmed().toString();
        }
    }
    return result;
}

QString FileNameWithoutFolder(const QString& path)
{
    const qsizetype slash = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

enum class TSection
{
    None,
    AccountBlock,
    Transactions,
    Memorized,
    Categories,
    Securities,
    Ignored,
    AccountList,
};

// The type code of a register name ("Bank", "CCard", ...); -1 for a name that names none.
int RegisterType(const QString& name)
{
    const QString upper = name.toUpper();
    if (upper == u"BANK")
        return AccountTypeBank;
    if (upper == u"CCARD")
        return AccountTypeCreditCard;
    if (upper == u"CASH")
        return AccountTypeCash;
    if (upper == u"INVST")
        return AccountTypeInvestment;
    if (upper == u"OTH A")
        return AccountTypeAsset;
    if (upper == u"OTH L")
        return AccountTypeLiability;
    return -1;
}

TSection SectionOfType(const QString& name)
{
    const QString upper = name.toUpper();
    if (upper == u"MEMORIZED")
        return TSection::Memorized;
    if (upper == u"CAT")
        return TSection::Categories;
    if (upper == u"SECURITY")
        return TSection::Securities;
    // Payee lists carry names and addresses, no money: they are no register either.
    for (const char* ignored : {"CLASS", "TAG", "PRICES", "BUDGET", "INVITEM", "TEMPLATE", "PAYEE"})
        if (upper == QLatin1String(ignored))
            return TSection::Ignored;
    return TSection::Transactions;
}

bool& SkipNonRecordsOption()
{
    static bool value = false;
    return value;
}

// Consecutive records often repeat a text (date, category, cleared mark, address): a record takes the
// copy of the record before it, so a large register keeps one copy of each run instead of one per record.
const QString& Repeated(QString& last, const QString& value)
{
    if (last.isNull() != value.isNull() || value != last)
        last = value;
    return last;
}

// Address lines accumulate: the text so far (kept trimmed), a blank and the value, trimmed again. Built
// in place and handed to the transaction when the record ends, so many lines cost linear time.
void AccumulateAddress(QString& text, const QString& value)
{
    if (text.isEmpty()) {
        text = value.trimmed();
        return;
    }
    text.append(QLatin1Char(' ')).append(value);
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    text.truncate(end);
}

// One call of ParseStrings. The destructor cleans up when reading ends by an error.
class TQIFFileReader
{
public:
    TQIFFileReader(const QString& filename, const TLoadCallback& loadCallback, const TImportItemCallback& viewCallback,
                   const TImportCategoryItemCallback& viewCategoryCallback,
                   const TImportMemorizedItemCallback& viewMemorizedCallback, const QString& aDateFormat,
                   const QString& aCurrency)
        : FFileName(FileNameWithoutFolder(filename)), FLoadCallback(loadCallback), FViewCallback(viewCallback),
          FViewCategoryCallback(viewCategoryCallback), FViewMemorizedCallback(viewMemorizedCallback),
          FDateFormat(aDateFormat), FCurrency(aCurrency)
    {}
    TQIFFileReader(const TQIFFileReader&) = delete;
    TQIFFileReader& operator=(const TQIFFileReader&) = delete;

    ~TQIFFileReader()
    {
        if (FFinished)
            return;
        // Reading ended by an error; nothing may escape from here, the original error is on its way.
        try {
            FPending.reset();
            FTransaction = nullptr;
            if (FAccount && !FAccount->HasTransactions())
                ParsedAccounts().Destroy(FAccount);
            if (FLoadCallback)
                FLoadCallback(2, FCount);
        } catch (...) {
        }
    }

    template<typename Lines>
    int Read(const Lines& list)
    {
        TDateHelper::SetPreferredDateFormat(FDateFormat);
        Progress(0, 0);
        QString current;   // the line of the list being read (decoded from the file's bytes)
        QString following; // the line after it, looked at before it is read
        QStringView rest;  // what follows a "^" glued to the front of a line: read before the next line
        bool hasRest = false;
        qsizetype next = 0;
        while (hasRest || next < list.size()) {
            if (!Progress(1, FCount))
                break;
            QStringView line;
            if (hasRest) {
                line = rest;
                hasRest = false;
            } else {
                line = list.Line(next++, current);
            }
            line = line.trimmed();
            // A view, not a copy: a line of many glued records is split in linear time.
            if (line.size() > 1 && line.at(0) == u'^') {
                rest = line.sliced(1);
                hasRest = true;
                line = line.first(1);
            }
            if (line.isEmpty()) {
                // Some files separate records by an empty line before the "C" line of the next one.
                if (!FTransaction || !FTransaction->GetisTouched())
                    continue;
                const QStringView peek =
                    hasRest ? rest : (next < list.size() ? list.Line(next, following) : QStringView());
                if (SplitLine(peek).Tag != u"C")
                    continue;
                line = u"^";
            }
            HandleLine(SplitLine(line));
        }
        ReportCategory();
        if (FTransaction)
            CompleteRecord();
        if (!FTrusted && SkipNonRecordsOption()) {
            // Nothing showed this text to be QIF: whatever looked like records is dropped.
            FHeld.clear();
            FCount = 0;
            if (FAccount) {
                ParsedAccounts().Destroy(FAccount);
                FAccount = nullptr;
            }
        } else {
            Trust();
        }
        if (FAccount && !FAccount->HasTransactions()) {
            ParsedAccounts().Destroy(FAccount);
            FAccount = nullptr;
        }
        FFinished = true;
        Progress(2, FCount);
        return FCount;
    }

private:
    bool Progress(int loadmode, int progress) const { return !FLoadCallback || FLoadCallback(loadmode, progress); }

    void NewAccount(const QString& fileName)
    {
        FAccount = TParsedAccount::Create(fileName);
        FAccount->FCurrency = FCurrency;
    }

    void HandleLine(const TagValue& tv)
    {
        if (tv.Tag == u"!" && HandleHeader(tv)) {
            if (FSection != TSection::Categories)
                ReportCategory();
            return;
        }
        if (FSection != TSection::Categories)
            ReportCategory();
        switch (FSection) {
        case TSection::AccountBlock:
            HandleAccountBlock(tv);
            break;
        case TSection::Categories:
            HandleCategory(tv);
            break;
        case TSection::Securities:
            HandleSecurity(tv);
            break;
        case TSection::Transactions:
        case TSection::Memorized:
            HandleRecordLine(tv);
            break;
        case TSection::None:
        case TSection::Ignored:
        case TSection::AccountList:
            break;
        }
    }

    // True when the line was a header this reader knows.
    bool HandleHeader(const TagValue& tv)
    {
        const QString keyword = tv.SubTag.toUpper();
        const QString name = tv.Value.toUpper();
        const bool autoSwitch = name == u"AUTOSWITCH";
        const bool isType = keyword == u"TYPE";
        // Some programs write the account block as a list named "Account" (qifreader-style files).
        const bool isAccount = (tv.SubTag.isEmpty() || isType) && name == u"ACCOUNT";
        if (!((keyword == u"OPTION" && autoSwitch) || (keyword == u"CLEAR" && autoSwitch) || isAccount || isType))
            return false;
        // A header ends the record before it, even when the file forgot its "^".
        if (FTransaction)
            CompleteRecord();
        Trust();
        if (keyword == u"OPTION") {
            FSection = TSection::AccountList;
        } else if (keyword == u"CLEAR") {
            FSection = TSection::None;
        } else if (isAccount) {
            if (FAccount) {
                if (FAccount->HasTransactions())
                    FAccount->ApplyBalance(true, false);
                else
                    ParsedAccounts().Destroy(FAccount);
            }
            NewAccount(FFileName);
            FSection = TSection::AccountBlock;
        } else if (isType) {
            FSection = SectionOfType(tv.Value);
            if (FSection == TSection::Transactions) {
                // Registers of another type after records of this account belong to another account, as in
                // files that carry several accounts without account headers.
                const int type = RegisterType(tv.Value);
                if (FAccount && FAccount->HasTransactions() && type > 0 &&
                    FAccount->FAccountType != AccountTypeUnknown && FAccount->FAccountType != type) {
                    FAccount->ApplyBalance(true, false);
                    FAccount = nullptr;
                }
                if (!FAccount)
                    NewAccount(FFileName);
                if (FAccount->FAccountType == AccountTypeUnknown) {
                    FAccount->FAccountRawType = tv.Value;
                    FAccount->FAccountType = static_cast<quint8>(qMax(0, RegisterType(tv.Value)));
                    // A name from the account block is kept; only a nameless account is called by its type.
                    if (FAccount->FAccountName.isEmpty())
                        FAccount->FAccountName = tv.Value;
                }
            }
        }
        return true;
    }

    void HandleAccountBlock(const TagValue& tv)
    {
        if (tv.Tag == u"N") {
            FAccount->FAccountName = tv.Value;
        } else if (tv.Tag == u"T") {
            FAccount->FAccountRawType = tv.Value;
            const int type = RegisterType(tv.Value);
            if (type >= 0)
                FAccount->FAccountType = static_cast<quint8>(type);
        } else if (tv.Tag == u"^") {
            FSection = TSection::None;
        }
    }

    void ReportCategory()
    {
        if (!FCategory)
            return;
        const std::unique_ptr<TParsedCategory> category = std::move(FCategory);
        if (FViewCategoryCallback)
            FViewCategoryCallback(category.get());
    }

    void HandleCategory(const TagValue& tv)
    {
        if (tv.Tag == u"^")
            ReportCategory();
        // After each "^" an empty category waits for its lines and is reported like the others.
        if (!FCategory) {
            FCategory = std::make_unique<TParsedCategory>();
            FCategory->FRow = ++FCategoryCount;
        }
        if (tv.Tag == u"N")
            FCategory->FName = tv.Value;
        else if (tv.Tag == u"D")
            FCategory->FDescription = tv.Value;
        else if (tv.Tag == u"I")
            FCategory->FCategoryType = QStringLiteral("I");
        else if (tv.Tag == u"E")
            FCategory->FCategoryType = QStringLiteral("E");
        else if (tv.Tag == u"B")
            FCategory->FBudget = StrToAmount(tv.Value);
        else if (tv.Tag == u"T")
            FCategory->FTax = true;
        else if (tv.Tag == u"R")
            FCategory->FTaxSchedule = tv.Value;
    }

    void HandleSecurity(const TagValue& tv)
    {
        if (tv.Tag == u"N") {
            FSecurityName = tv.Value;
        } else if (tv.Tag == u"S") {
            FSecuritySymbol = tv.Value;
        } else if (tv.Tag == u"T") {
            FSecurityType = tv.Value;
        } else if (tv.Tag == u"^") {
            if (!FSecurityName.isEmpty() && !FSecuritySymbol.isEmpty())
                RegisterSecurityDetails(FSecurityName, FSecuritySymbol, FSecurityType);
            // Each record stands alone: a record without symbol must not take the one before it.
            FSecurityName.clear();
            FSecuritySymbol.clear();
            FSecurityType.clear();
        }
    }

    // The record being read lives outside its account until it receives data, so records that stay empty
    // cost nothing to drop; it joins the account before its first split part, keeping the order.
    void Adopt()
    {
        if (FPending && FPending->GetisTouched())
            FAccount->AddTransaction(std::move(FPending));
    }

    void HandleRecordLine(const TagValue& tv)
    {
        if (!FAccount)
            NewAccount(FSection == TSection::Memorized ? QStringLiteral("Memorized(Internal)") : FFileName);
        if (tv.Tag == u"^") {
            if (FTransaction)
                CompleteRecord();
            return;
        }
        if (!FTransaction) {
            FPending = TParsedTransaction::Create();
            FTransaction = FPending.get();
            FSplitPart = nullptr;
            FAddress.clear();
            FAddress2.clear();
            FHasAddress = false;
            FHasAddress2 = false;
            FDateRead = false;
            FHasDateLine = false;
            FHasAmountLine = false;
        }
        TParsedTransaction& t = *FTransaction;
        const QString& tag = tv.Tag;
        if (tag.size() == 1) {
            switch (tag.at(0).unicode()) {
            case u'D': {
                FHasDateLine = true;
                TDateTime date = 0;
                // 30 December 1899 is the number 0, which means "no date" everywhere. A line that does not read
                // never replaces a date read before in the same record (moneyguru's extra_dline.qif).
                if (ConvertDate(tv.Value, date) && date != 0) {
                    t.SetRawDate(Repeated(FLastRawDate, tv.Value));
                    t.SetDate(date);
                    t.SetDateUnread(false);
                    FDateRead = true;
                } else if (!FDateRead) {
                    t.SetRawDate(Repeated(FLastRawDate, tv.Value));
                    t.SetDate(DateValue::FromQDateTime(TDateHelper::Today()));
                    t.SetDateUnread(true);
                }
                break;
            }
            case u'M':
                t.SetRawMemo(tv.FullValue);
                t.SetMemo(tv.FullValue);
                break;
            case u'P':
                t.SetRawName(tv.Value);
                t.SetPayee(tv.Value);
                break;
            case u'N':
                if (FAccount->FAccountType == AccountTypeInvestment) {
                    t.SetInvestmentAction(tv.Value);
                    t.SetRawInvestmentAction(tv.Value);
                } else {
                    t.SetCheckNum(tv.Value);
                }
                break;
            case u'U':
                NoteAmount(tv.Value);
                if (t.GetAmount() != 0)
                    break;
                [[fallthrough]];
            case u'T': {
                NoteAmount(tv.Value);
                const double x = StrToAmount(tv.Value);
                if (x > 0) {
                    t.SetAmountIn(x);
                    t.SetAmountOut(0);
                } else {
                    t.SetAmountOut(x == 0 ? 0.0 : -x);
                    t.SetAmountIn(0);
                }
                break;
            }
            case u'A':
                AccumulateAddress(FAddress, tv.Value);
                FHasAddress = true;
                t.SetTouched();
                break;
            case u'L':
                t.SetRawCategory(Repeated(FLastCategory, tv.Value));
                break;
            case u'C':
                t.SetCleared(Repeated(FLastCleared, tv.Value));
                break;
            case u'F':
                t.SetReimbursed(tv.Value);
                break;
            case u'Y':
                t.SetSecurityName(tv.Value);
                break;
            case u'I':
                t.SetPrice(StrToAmount(tv.Value));
                break;
            case u'Q':
                t.SetQuantity(StrToAmount(tv.Value));
                break;
            case u'O':
                t.SetCommission(StrToAmount(tv.Value));
                break;
            case u'S':
                if (!FSplitPart || FSplitPart->HasCategory())
                    StartSplitPart();
                FSplitPart->SetRawCategory(tv.Value);
                t.SetTouched();
                break;
            case u'E':
                if (!FSplitPart || FSplitPart->HasMemo())
                    StartSplitPart();
                FSplitPart->SetRawMemo(tv.Value);
                FSplitPart->SetMemo(tv.Value);
                break;
            case u'$': {
                NoteAmount(tv.Value);
                const double x = StrToAmount(tv.Value);
                if (FSplitPart)
                    FSplitPart->SetSplitAmount(x);
                else if (t.GetAmount() != 0)
                    t.SetAmountTransferred(x);
                else
                    t.SetAmount(x);
                break;
            }
            default:
                break;
            }
        } else if (tag == u"XA") {
            AccumulateAddress(FAddress2, tv.Value);
            FHasAddress2 = true;
            t.SetTouched();
        } else if (tag.size() == 2 && tag.at(0) == u'K') {
            static const char* const kinds[][2] = {{"KC", "Check transaction"},
                                                   {"KD", "Deposit transaction"},
                                                   {"KP", "Payment transaction"},
                                                   {"KI", "Investment transaction"},
                                                   {"KE", "Electronic payee transaction"}};
            for (const auto& kind : kinds)
                if (tag == QLatin1String(kind[0]))
                    t.SetTransType(QString::fromLatin1(kind[1]));
        }
        Adopt();
    }

    // A record's date; false for a day that does not read. Statements list several records a day, and the
    // same text converts to the same date with the same effect on the confirmed order, so the previous
    // line's answer is kept.
    bool ConvertDate(const QString& value, TDateTime& date)
    {
        if (FLastDateText.isNull() || value != FLastDateText) {
            QString text = value;
            text.remove(QLatin1Char(' '));
            FLastDate = 0;
            FLastDateOk = TDateHelper::ConvertDate(text, FLastDate, FDateFormat, 0);
            FLastDateText = value;
        }
        date = FLastDate;
        return FLastDateOk;
    }

    void NoteAmount(const QString& value)
    {
        FHasAmountLine = true;
        FAmountRead = FAmountRead || IsAmount(value);
    }

    // The file has shown itself to be QIF: held records are handed over and later ones go straight on.
    void Trust()
    {
        if (FTrusted)
            return;
        FTrusted = true;
        const std::vector<TParsedTransaction*> held = std::move(FHeld);
        FHeld.clear();
        if (FViewCallback)
            for (TParsedTransaction* t : held)
                FViewCallback(t);
    }

    // With the rules for files of other programs: a register record without any "D" line and without an
    // amount is no transaction (payee and account lists that lack their header look like that); one with an
    // amount takes the date of an unreadable "D" line. False when the record was dropped.
    bool SettleUndatedRecord(TParsedTransaction* t)
    {
        if (!SkipNonRecordsOption() || FSection != TSection::Transactions || FHasDateLine)
            return true;
        std::vector<TParsedTransaction*> parts(t->GetSplit().begin(), t->GetSplit().end());
        if (!FHasAmountLine) {
            if (FPending.get() == t) {
                FPending.reset();
            } else {
                QSet<const TParsedTransaction*> doomed(parts.begin(), parts.end());
                doomed.insert(t);
                t->GetSplit().clear();
                FAccount->DestroyTransactions(doomed);
            }
            return false;
        }
        const TDateTime today = DateValue::FromQDateTime(TDateHelper::Today());
        t->SetDate(today);
        t->SetDateUnread(true);
        for (TParsedTransaction* part : parts)
            part->SetDate(today);
        return true;
    }

    void StartSplitPart()
    {
        TParsedTransaction& t = *FTransaction;
        if (!t.GetSplitPart())
            t.SetSplitParent(true);
        Adopt();
        TParsedTransaction* part = TParsedTransaction::Create(*FAccount);
        part->SetDate(t.GetDate());
        part->SetRawDate(t.GetRawDate());
        part->SetPayee(t.GetPayee());
        part->SetSplitPart(true);
        t.AddSplitTransaction(part);
        FSplitPart = part;
    }

    void CompleteRecord()
    {
        TParsedTransaction* t = FTransaction;
        FTransaction = nullptr;
        FSplitPart = nullptr;
        if (!t->GetisTouched()) {
            // Nothing was read into it: it never joined the account.
            FPending.reset();
            return;
        }
        if (!SettleUndatedRecord(t))
            return;
        Adopt();
        if (FHasAddress)
            t->SetAddress(Repeated(FLastAddress, FAddress));
        if (FHasAddress2)
            t->SetAddress2(Repeated(FLastAddress2, FAddress2));
        // Tickers come from the security list, which the writer needs to list the securities again.
        t->PopulateSecurityByName();
        t->SetRow(++FCount);
        if (t->GetSplitParent()) {
            bool anyAmount = false;
            for (const TParsedTransaction* part : t->GetSplit())
                anyAmount = anyAmount || part->GetSplitAmount() != 0;
            if (!anyAmount) {
                t->SetSplitParent(false);
                t->GetSplit().clear();
            }
        }
        if (!t->GetSplitPart()) {
            FAccount->FBalance += t->GetAmountIn() - t->GetAmountOut();
            t->SetBalance(FAccount->FBalance);
        }
        if (FDateRead || FAmountRead)
            Trust();
        if (FSection == TSection::Memorized) {
            if (FViewMemorizedCallback)
                FViewMemorizedCallback(t);
        } else if (FViewCallback) {
            // A file without any header is held back until a record reads as one (a text that only
            // happens to have "^" lines, such as moneyguru's invalid.qif, is no QIF file).
            if (FTrusted)
                FViewCallback(t);
            else
                FHeld.push_back(t);
        }
    }

    const QString FFileName;
    const TLoadCallback& FLoadCallback;
    const TImportItemCallback& FViewCallback;
    const TImportCategoryItemCallback& FViewCategoryCallback;
    const TImportMemorizedItemCallback& FViewMemorizedCallback;
    const QString FDateFormat;
    const QString FCurrency;
    bool FFinished = false;

    TSection FSection = TSection::Transactions;
    TParsedAccount* FAccount = nullptr;
    TParsedTransaction* FTransaction = nullptr;   // the record being read
    std::unique_ptr<TParsedTransaction> FPending; // that record while it has not joined its account
    TParsedTransaction* FSplitPart = nullptr;
    std::unique_ptr<TParsedCategory> FCategory;
    int FCategoryCount = 0;
    QString FSecurityName;
    QString FSecuritySymbol;
    QString FSecurityType;
    QString FAddress; // the address lines of the record being read
    QString FAddress2;
    bool FHasAddress = false;
    bool FHasAddress2 = false;
    QString FLastDateText;
    // The texts of the record before, shared by the next one when it repeats them (see Repeated).
    QString FLastRawDate;
    QString FLastCategory;
    QString FLastCleared;
    QString FLastAddress;
    QString FLastAddress2;
    TDateTime FLastDate = 0;
    bool FLastDateOk = false;
    int FCount = 0;
    // The record being read: a "D" line converted, any "D" line, any amount line.
    bool FDateRead = false;
    bool FHasDateLine = false;
    bool FHasAmountLine = false;
    // Whether the text has shown itself to be QIF (a known header, or a record with a readable date or
    // amount). Without the rules for other programs' files everything counts as QIF from the start.
    bool FTrusted = !SkipNonRecordsOption();
    bool FAmountRead = false;
    std::vector<TParsedTransaction*> FHeld; // completed records not yet handed over (see Trust)
};

} // namespace

namespace {

template<typename Lines>
int ReadQIF(const Lines& lines, const QString& filename, const TLoadCallback& loadCallback,
            const TImportItemCallback& viewCallback, const TImportCategoryItemCallback& viewCategoryCallback,
            const TImportMemorizedItemCallback& viewMemorizedCallback, const QString& aDateFormat,
            const QString& aCurrency)
{
    try {
        TQIFFileReader reader(filename, loadCallback, viewCallback, viewCategoryCallback, viewMemorizedCallback,
                              aDateFormat, aCurrency);
        return reader.Read(lines);
    } catch (const EConvertError&) {
        throw;
    } catch (const std::exception& e) {
        // Whatever failed (a callback, memory), the caller sees one kind of error.
        throw EQIFError(QString::fromUtf8(e.what()));
    } catch (...) {
        throw EQIFError(QStringLiteral("Reading the QIF file failed"));
    }
}

} // namespace

int TQIFReader::ParseStrings(const QStringList& list, const QString& filename, const TLoadCallback& loadCallback,
                             const TImportItemCallback& viewCallback,
                             const TImportCategoryItemCallback& viewCategoryCallback,
                             const TImportMemorizedItemCallback& viewMemorizedCallback, const QString& aDateFormat,
                             const QString& aCurrency)
{
    return ReadQIF(TStringListLines{list}, filename, loadCallback, viewCallback, viewCategoryCallback,
                   viewMemorizedCallback, aDateFormat, aCurrency);
}

int ReadQIFLines(const TTextLines& lines, const QString& filename, const TLoadCallback& loadCallback,
                 const TImportItemCallback& viewCallback, const TImportCategoryItemCallback& viewCategoryCallback,
                 const TImportMemorizedItemCallback& viewMemorizedCallback, const QString& aDateFormat,
                 const QString& aCurrency)
{
    return ReadQIF(lines, filename, loadCallback, viewCallback, viewCategoryCallback, viewMemorizedCallback,
                   aDateFormat, aCurrency);
}

void TQIFReader::SetSkipNonRecords(bool value)
{
    SkipNonRecordsOption() = value;
}

bool TQIFReader::GetSkipNonRecords()
{
    return SkipNonRecordsOption();
}

TagValue TQIFReader::ReadQIFLine(const QString& line)
{
    return SplitLine(line);
}
