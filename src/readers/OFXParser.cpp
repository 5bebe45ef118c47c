// Quorble - reads OFX, QFX and QBO downloads (SGML and XML forms) into accounts and transactions.
#include "readers/OFXParser.h"

#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "model/Security.h"
#include "readers/ConvertError.h"
#include "readers/LineReaders.h"
#include "recognition/Amounts.h"
#include "recognition/DateHelper.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <memory>
#include <vector>

namespace {

// Investment aggregates. An opening or closing tag whose name occurs anywhere in this text opens or
// closes a transaction: a substring test, so "<BUY>" counts as well as "<BUYSTOCK>".
const QString& InvestmentTagText()
{
    static const QString text = QStringLiteral(
        "BUYDEBT,BUYMF,BUYOPT,BUYOTHER,BUYSTOCK,CLOSUREOPT,INCOME,INVEXPENSE,JRNLFUND,JRNLSEC,MARGININTEREST,"
        "REINVEST,RETOFCAP,SELLDEBT,SELLMF,SELLOPT,SELLOTHER,SELLSTOCK,SPLIT,TRANSFER");
    return text;
}

// The transaction fields kept while an aggregate is open.
enum TField : int
{
    FieldTrnType,
    FieldDtPosted,
    FieldDtSettle,
    FieldDtUser,
    FieldDtTrade,
    FieldAmount, // TRNAMT and TOTAL share it: whichever came last wins
    FieldFitId,
    FieldName,
    FieldMemo,
    FieldCheckNum,
    FieldRefNum,
    FieldCurRate,
    FieldCurSym,
    FieldUniqueId,
    FieldUniqueIdType,
    FieldUnits,
    FieldUnitPrice,
    FieldMarkup,
    FieldCommission,
    FieldOptSellType,
    FieldOptBuyType,
    FieldFees,
    FieldCount
};

enum class TTagKind
{
    Field, // a transaction field only
    SecList,
    SecListEnd,
    SecInfo,
    SecInfoEnd,
    SecName,
    Ticker,
    UniqueId, // a security field and a transaction field
    UniqueIdType,
    StatementStart,
    StatementEnd,
    BankTranList,
    AcctId,
    CcAcctTo,
    CcAcctToEnd,
    BankId,
    BranchId,
    IntuBid,
    Org,
    Fid,
    CurDef,
    AcctType,
    LedgerBal,
    AvailBal,
    LedgerBalEnd,
    BalAmt,
    StmtTrn,
    StmtTrnEnd,
};

struct TTagInfo
{
    TTagKind kind = TTagKind::Field;
    int field = -1;
    quint8 accountType = AccountTypeUnknown;
    const char* rawType = nullptr;
};

const QHash<QString, TTagInfo>& KnownTags()
{
    static const QHash<QString, TTagInfo> tags = [] {
        QHash<QString, TTagInfo> h;
        const auto add = [&h](const char* tag, TTagKind kind, int field = -1) {
            TTagInfo info;
            info.kind = kind;
            info.field = field;
            h.insert(QString::fromLatin1(tag), info);
        };
        const auto addStatement = [&h](const char* open, const char* close, quint8 type, const char* rawType) {
            h.insert(QString::fromLatin1(open), TTagInfo{TTagKind::StatementStart, -1, type, rawType});
            h.insert(QString::fromLatin1(close), TTagInfo{TTagKind::StatementEnd, -1, type, rawType});
        };
        add("<SECLIST>", TTagKind::SecList);
        add("</SECLIST>", TTagKind::SecListEnd);
        add("<SECINFO>", TTagKind::SecInfo);
        add("</SECINFO>", TTagKind::SecInfoEnd);
        add("<SECNAME>", TTagKind::SecName);
        add("<TICKER>", TTagKind::Ticker);
        add("<UNIQUEID>", TTagKind::UniqueId, FieldUniqueId);
        add("<UNIQUEIDTYPE>", TTagKind::UniqueIdType, FieldUniqueIdType);
        addStatement("<STMTRS>", "</STMTRS>", AccountTypeBank, "CHECKING");
        addStatement("<CCSTMTRS>", "</CCSTMTRS>", AccountTypeCreditCard, "CREDITCARD");
        addStatement("<INVSTMTRS>", "</INVSTMTRS>", AccountTypeInvestment, "INVESTMENT");
        h.insert(QStringLiteral("<BANKTRANLIST>"), TTagInfo{TTagKind::BankTranList, -1, AccountTypeBank, "CHECKING"});
        add("<ACCTID>", TTagKind::AcctId);
        add("<CCACCTTO>", TTagKind::CcAcctTo);
        add("</CCACCTTO>", TTagKind::CcAcctToEnd);
        add("<BANKID>", TTagKind::BankId);
        add("<BRANCHID>", TTagKind::BranchId);
        add("<INTU.BID>", TTagKind::IntuBid);
        add("<ORG>", TTagKind::Org);
        add("<FID>", TTagKind::Fid);
        add("<CURDEF>", TTagKind::CurDef);
        add("<ACCTTYPE>", TTagKind::AcctType);
        add("<LEDGERBAL>", TTagKind::LedgerBal);
        add("<AVAILBAL>", TTagKind::AvailBal);
        add("</LEDGERBAL>", TTagKind::LedgerBalEnd);
        add("<BALAMT>", TTagKind::BalAmt);
        add("<STMTTRN>", TTagKind::StmtTrn);
        add("</STMTTRN>", TTagKind::StmtTrnEnd);
        add("<TRNTYPE>", TTagKind::Field, FieldTrnType);
        add("<DTPOSTED>", TTagKind::Field, FieldDtPosted);
        add("<DTSETTLE>", TTagKind::Field, FieldDtSettle);
        add("<DTUSER>", TTagKind::Field, FieldDtUser);
        add("<DTTRADE>", TTagKind::Field, FieldDtTrade);
        add("<TRNAMT>", TTagKind::Field, FieldAmount);
        add("<TOTAL>", TTagKind::Field, FieldAmount);
        add("<FITID>", TTagKind::Field, FieldFitId);
        add("<NAME>", TTagKind::Field, FieldName);
        add("<MEMO>", TTagKind::Field, FieldMemo);
        add("<CHECKNUM>", TTagKind::Field, FieldCheckNum);
        add("<REFNUM>", TTagKind::Field, FieldRefNum);
        add("<CURRATE>", TTagKind::Field, FieldCurRate);
        add("<CURSYM>", TTagKind::Field, FieldCurSym);
        add("<UNITS>", TTagKind::Field, FieldUnits);
        add("<UNITPRICE>", TTagKind::Field, FieldUnitPrice);
        add("<MARKUP>", TTagKind::Field, FieldMarkup);
        add("<COMMISSION>", TTagKind::Field, FieldCommission);
        add("<OPTSELLTYPE>", TTagKind::Field, FieldOptSellType);
        add("<OPTBUYTYPE>", TTagKind::Field, FieldOptBuyType);
        add("<FEES>", TTagKind::Field, FieldFees);
        return h;
    }();
    return tags;
}

bool AllDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A fixed-position field of a date: its number, 0 when it does not read as one.
int FieldNumber(QStringView text)
{
    if (!text.isEmpty() && AllDigits(text)) {
        int value = 0;
        for (const QChar c : text)
            value = value * 10 + (c.unicode() - u'0');
        return value;
    }
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

QString FileNameWithoutFolder(const QString& path)
{
    const qsizetype slash = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

// The body of the file as a stream of tokens. Lines are trimmed and joined without separator, read only
// as far as the current token needs, and the consumed front of the buffer is dropped as reading goes on,
// so memory stays at about one line and the cost stays linear in the file size.
template<typename Lines>
class TOFXTokenizer
{
public:
    TOFXTokenizer(const Lines& lines, qsizetype firstLine, QStringView firstText)
        : FLines(lines), FNextLine(firstLine), FBuffer(firstText.trimmed().toString())
    {}

    // The next tag ("<" to ">", as written) and its trimmed value, both valid until the next call; false at
    // the end of the body.
    bool Next(QStringView& tag, QStringView& value)
    {
        DropConsumed();
        qsizetype open = -1;
        while ((open = FBuffer.indexOf(QLatin1Char('<'), FPos)) < 0) {
            // Text before the first "<" belongs to no tag.
            FBuffer.clear();
            FPos = 0;
            if (!AppendLine())
                return false;
        }
        qsizetype close = -1;
        qsizetype from = open + 1;
        while ((close = FBuffer.indexOf(QLatin1Char('>'), from)) < 0) {
            from = FBuffer.size();
            if (!AppendLine()) {
                // A tag cut off by the end of the file names nothing.
                FBuffer.clear();
                FPos = 0;
                return false;
            }
        }
        const qsizetype valueStart = close + 1;
        qsizetype valueEnd = -1;
        // A value may hold CDATA sections (ofxparse's suncorp.ofx writes <NAME><![CDATA[...]]>): their
        // content is text of the value, "<" and ">" included. Only then is the value copied together.
        bool composed = false;
        qsizetype segment = valueStart;
        from = valueStart;
        for (;;) {
            while ((valueEnd = FBuffer.indexOf(QLatin1Char('<'), from)) < 0) {
                from = FBuffer.size();
                if (!AppendLine()) {
                    valueEnd = FBuffer.size();
                    break;
                }
            }
            if (valueEnd >= FBuffer.size() || !StartsCData(valueEnd))
                break;
            if (!composed)
                FValue.clear();
            composed = true;
            FValue.append(QStringView(FBuffer).sliced(segment, valueEnd - segment));
            const qsizetype content = valueEnd + CDataOpen().size();
            qsizetype end = -1;
            from = content;
            while ((end = FBuffer.indexOf(CDataClose(), from)) < 0) {
                from = qMax(content, FBuffer.size() - (CDataClose().size() - 1));
                if (!AppendLine())
                    break;
            }
            if (end < 0) {
                // Never closed: the rest of the file is its content.
                FValue.append(QStringView(FBuffer).sliced(content));
                segment = from = valueEnd = FBuffer.size();
                break;
            }
            FValue.append(QStringView(FBuffer).sliced(content, end - content));
            segment = from = end + CDataClose().size();
        }
        tag = QStringView(FBuffer).sliced(open, close - open + 1);
        if (composed) {
            FValue.append(QStringView(FBuffer).sliced(segment, valueEnd - segment));
            value = QStringView(FValue).trimmed();
        } else {
            value = QStringView(FBuffer).sliced(valueStart, valueEnd - valueStart).trimmed();
        }
        FPos = valueEnd;
        return true;
    }

private:
    static QLatin1String CDataOpen() { return QLatin1String("<![CDATA["); }
    static QLatin1String CDataClose() { return QLatin1String("]]>"); }

    // Whether a CDATA section starts at `at` (reading on while the buffer is too short to tell).
    bool StartsCData(qsizetype at)
    {
        while (FBuffer.size() - at < CDataOpen().size())
            if (!AppendLine())
                return false;
        return QStringView(FBuffer).sliced(at, CDataOpen().size()).compare(CDataOpen(), Qt::CaseInsensitive) == 0;
    }

    bool AppendLine()
    {
        if (FNextLine >= FLines.size())
            return false;
        FBuffer.append(FLines.Line(FNextLine++, FLine).trimmed());
        return true;
    }

    void DropConsumed()
    {
        if (FPos == 0)
            return;
        if (FPos >= FBuffer.size()) {
            FBuffer.clear();
            FPos = 0;
        } else if (FPos * 2 > FBuffer.size()) {
            // Only once half is consumed, so each character moves at most once on average, also when the
            // whole body stands on one line.
            FBuffer.remove(0, FPos);
            FPos = 0;
        }
    }

    const Lines& FLines;
    QString FLine; // a line decoded from the file's bytes
    qsizetype FNextLine;
    QString FBuffer;
    qsizetype FPos = 0;
    QString FValue; // a value put together around CDATA sections
};

// One call of ParseStrings. The destructor cleans up when reading ends by an error.
class TOFXReader
{
public:
    TOFXReader(const QString& filename, const TLoadCallback& loadCallback, const TImportItemCallback& viewCallback)
        : FFileName(FileNameWithoutFolder(filename)), FLoadCallback(loadCallback), FViewCallback(viewCallback)
    {}
    TOFXReader(const TOFXReader&) = delete;
    TOFXReader& operator=(const TOFXReader&) = delete;

    ~TOFXReader()
    {
        if (FFinished)
            return;
        // Reading ended by an error: settle what was read and tell the caller that loading ended. Nothing
        // may escape from here; the original error is already on its way.
        try {
            FinishAccounts(false);
            if (FLoadCallback)
                FLoadCallback(2, 0);
        } catch (...) {
        }
    }

    template<typename Lines>
    int Read(const Lines& list)
    {
        Progress(0, 0);
        qsizetype startLine = -1;
        qsizetype startColumn = -1;
        QString buffer;
        for (const QLatin1String startTag : {QLatin1String("<OFX>"), QLatin1String("<OFC>")}) {
            for (qsizetype i = 0; i < list.size() && startLine < 0; ++i) {
                const qsizetype at = list.Line(i, buffer).indexOf(startTag);
                if (at >= 0) {
                    startLine = i;
                    startColumn = at + startTag.size();
                }
            }
            if (startLine >= 0)
                break;
        }
        if (startLine >= 0) {
            TOFXTokenizer<Lines> tokens(list, startLine + 1, list.Line(startLine, buffer).sliced(startColumn));
            QStringView tag;
            QStringView value;
            while (Progress(1, FCount) && tokens.Next(tag, value))
                HandleToken(tag, value);
        }
        FinishAccounts(true);
        FFinished = true;
        Progress(2, 0);
        return FCount;
    }

private:
    bool Progress(int loadmode, int progress) const { return !FLoadCallback || FLoadCallback(loadmode, progress); }

    TParsedAccount* NewAccount()
    {
        TParsedAccount* account = TParsedAccount::Create(FFileName);
        FAccounts.push_back(account);
        return account;
    }

    TParsedAccount& CurrentAccount()
    {
        // Only a malformed file has account data before any statement: the account is made on first need.
        if (!FAccount)
            FAccount = NewAccount();
        return *FAccount;
    }

    void DestroyAccount(TParsedAccount* account)
    {
        // The account to drop is nearly always the newest one.
        const auto it = std::find(FAccounts.rbegin(), FAccounts.rend(), account);
        if (it != FAccounts.rend())
            FAccounts.erase(std::next(it).base());
        if (FAccount == account)
            FAccount = nullptr;
        ParsedAccounts().Destroy(account);
    }

    // The tag upper-cased into a buffer that is reused, so that most tokens allocate nothing.
    const QString& UpperTag(QStringView tag)
    {
        for (const QChar c : tag) {
            if (c.unicode() >= 0x80) {
                FTag = tag.toString().toUpper();
                return FTag;
            }
        }
        FTag.resize(tag.size());
        QChar* out = FTag.data();
        for (const QChar c : tag) {
            const char16_t u = c.unicode();
            *out++ = QChar(u >= u'a' && u <= u'z' ? char16_t(u - 32) : u);
        }
        return FTag;
    }

    void HandleToken(QStringView rawTag, QStringView value)
    {
        const QString& tag = UpperTag(rawTag);
        const auto known = KnownTags().constFind(tag);
        const bool isKnown = known != KnownTags().cend();
        const TTagInfo info = isKnown ? *known : TTagInfo{};

        HandleSecurityList(info.kind, value, isKnown);

        // Statement start and end.
        if (isKnown &&
            (info.kind == TTagKind::StatementStart || (info.kind == TTagKind::BankTranList && !FInStatement))) {
            if (FInStatement)
                CloseStatement();
            DropCurrentIfEmpty();
            FAccount = NewAccount();
            FAccount->FAccountType = info.accountType;
            FAccount->FAccountRawType = QString::fromLatin1(info.rawType);
            FInStatement = true;
            FInLedgerBalance = false;
        } else if (isKnown && info.kind == TTagKind::StatementEnd && FInStatement) {
            CloseStatement();
        }

        if (FInStatement) {
            if (isKnown)
                HandleAccountField(info.kind, value);
            HandleAggregate(tag, info, isKnown);
        }

        if (FInTransaction && isKnown && info.field >= 0)
            StoreField(info.field, value);

        // Between statements an account that received nothing is dropped.
        if (!FInStatement)
            DropCurrentIfEmpty();
    }

    // An account without transactions is dropped as soon as another takes its place (it would be at the
    // end anyway), so empty accounts never pile up and dropping one stays cheap.
    void DropCurrentIfEmpty()
    {
        if (FAccount && !FAccount->HasTransactions())
            DestroyAccount(FAccount);
    }

    void StoreField(int field, QStringView value)
    {
        QString& slot = FFields[field];
        if (IsConvertedField(field)) {
            // Read into numbers and dropped: the buffer is reused, so no allocation per line.
            slot.resize(0);
            slot.append(value);
            return;
        }
        if (field == FieldTrnType) {
            slot = SharedTransactionType(value);
            return;
        }
        // Into the reused buffer: the transaction keeps its own copy of a text it has not seen before and
        // refers to the kept one of a text it has, so a repeated payee or memo allocates nothing.
        slot.resize(0);
        slot.append(value);
        if ((field == FieldName || field == FieldMemo) && slot.contains(QLatin1Char('&')))
            slot.replace(QLatin1String("&amp;"), QLatin1String("&"), Qt::CaseInsensitive);
    }

    static bool IsConvertedField(int field)
    {
        switch (field) {
        case FieldDtPosted:
        case FieldDtSettle:
        case FieldDtUser:
        case FieldDtTrade:
        case FieldAmount:
        case FieldCurRate:
        case FieldUnits:
        case FieldUnitPrice:
        case FieldMarkup:
        case FieldCommission:
        case FieldFees:
            return true;
        default:
            return false;
        }
    }

    // A file uses a handful of transaction types; their texts are shared by all its transactions.
    QString SharedTransactionType(QStringView value)
    {
        for (const QString& known : FTransactionTypes)
            if (known == value)
                return known;
        QString type = value.toString();
        if (FTransactionTypes.size() < 32)
            FTransactionTypes.push_back(type);
        return type;
    }

    void HandleSecurityList(TTagKind kind, QStringView value, bool isKnown)
    {
        if (!isKnown)
            return;
        switch (kind) {
        case TTagKind::SecList:
            FInSecurityList = true;
            ClearSecurity();
            return;
        case TTagKind::SecInfo:
            ClearSecurity();
            return;
        case TTagKind::SecInfoEnd:
        case TTagKind::SecListEnd:
            if (!FSecurityId.isEmpty())
                RegisterSecurityByID(FSecurityId, FSecurityIdType, FSecurityName, FSecurityTicker);
            ClearSecurity();
            if (kind == TTagKind::SecListEnd)
                FInSecurityList = false;
            return;
        default:
            break;
        }
        if (!FInSecurityList)
            return;
        if (kind == TTagKind::UniqueId)
            FSecurityId = value.toString();
        else if (kind == TTagKind::UniqueIdType)
            FSecurityIdType = value.toString();
        else if (kind == TTagKind::SecName)
            FSecurityName = value.toString();
        else if (kind == TTagKind::Ticker)
            FSecurityTicker = value.toString();
    }

    void ClearSecurity()
    {
        FSecurityId.clear();
        FSecurityIdType.clear();
        FSecurityName.clear();
        FSecurityTicker.clear();
    }

    // Account data is taken wherever it appears inside the statement, transactions included.
    void HandleAccountField(TTagKind kind, QStringView value)
    {
        switch (kind) {
        case TTagKind::AcctId:
            if (FInCardDestination)
                HandleSubAccount(value);
            else
                CurrentAccount().FAccountID = value.toString();
            break;
        case TTagKind::CcAcctTo:
            FInCardDestination = true;
            break;
        case TTagKind::CcAcctToEnd:
            FInCardDestination = false;
            break;
        case TTagKind::BankId:
            CurrentAccount().FBankID = value.toString();
            break;
        case TTagKind::BranchId:
            CurrentAccount().FBranchID = value.toString();
            break;
        case TTagKind::IntuBid:
            CurrentAccount().FIntuBID = value.toString();
            break;
        case TTagKind::Org:
            CurrentAccount().FFinancialOrganization = value.toString();
            break;
        case TTagKind::Fid:
            CurrentAccount().FFinancialOrganizationID = value.toString();
            break;
        case TTagKind::CurDef:
            CurrentAccount().FCurrency = value.toString();
            break;
        case TTagKind::AcctType: {
            TParsedAccount& account = CurrentAccount();
            account.FAccountName.clear();
            account.FAccountRawType = value.toString();
            account.FAccountType = static_cast<quint8>(TParsedAccount::GetAccountType(account.FAccountRawType));
            break;
        }
        case TTagKind::LedgerBal:
            FInLedgerBalance = true;
            break;
        case TTagKind::AvailBal:
        case TTagKind::LedgerBalEnd:
            FInLedgerBalance = false;
            break;
        case TTagKind::BalAmt:
            if (FInLedgerBalance) {
                QString balance = value.toString();
                const QChar separator = SystemDecimalSeparator();
                const qsizetype dot = balance.indexOf(QLatin1Char('.'));
                if (separator != QLatin1Char('.') && dot >= 0)
                    balance[dot] = separator;
                CurrentAccount().FRawBalance = balance;
            }
            break;
        default:
            break;
        }
    }

    // A card statement may carry the transactions of several cards: each new card number inside
    // <CCACCTTO> opens an account of its own that shares the statement's data.
    void HandleSubAccount(QStringView value)
    {
        TParsedAccount& current = CurrentAccount();
        if (current.FSubAccountID.isEmpty()) {
            current.FSubAccountID = value.toString();
            return;
        }
        if (current.FSubAccountID == value)
            return;
        TParsedAccount* split = NewAccount();
        split->FAccountID = current.FAccountID;
        split->FAccountName = current.FAccountName;
        split->FAccountRawType = current.FAccountRawType;
        split->FAccountType = current.FAccountType;
        split->FCurrency = current.FCurrency;
        split->FBankID = current.FBankID;
        split->FBranchID = current.FBranchID;
        split->FIntuBID = current.FIntuBID;
        split->FSubAccountID = value.toString();
        FAccount = split;
        if (!current.HasTransactions())
            DestroyAccount(&current);
    }

    void HandleAggregate(const QString& tag, const TTagInfo& info, bool isKnown)
    {
        if (isKnown) {
            if (info.kind == TTagKind::StmtTrn)
                OpenTransaction(QString());
            else if (info.kind == TTagKind::StmtTrnEnd && FInTransaction)
                CompleteTransaction();
            return;
        }
        // Unknown tags: the investment aggregates, by the substring test.
        const bool closing = tag.startsWith(QLatin1String("</"));
        const qsizetype nameStart = closing ? 2 : 1;
        const QStringView name = QStringView(tag).sliced(nameStart, tag.size() - nameStart - 1);
        // An empty name occurs in every text, yet "<>" names no aggregate.
        if (name.isEmpty() || !InvestmentTagText().contains(name))
            return;
        if (!closing)
            OpenTransaction(name.toString());
        else if (FInTransaction)
            CompleteTransaction();
    }

    void OpenTransaction(const QString& investmentAction)
    {
        if (FInTransaction)
            CompleteTransaction();
        FInTransaction = true;
        FInvestmentAction = investmentAction;
    }

    void CloseStatement()
    {
        if (FInTransaction)
            CompleteTransaction();
        FInStatement = false;
        FInCardDestination = false;
        FInLedgerBalance = false;
    }

    TDateTime FieldDate(int field) const { return TOFXParser::OFXStrToDate(FFields[field]); }

    void CompleteTransaction()
    {
        std::unique_ptr<TParsedTransaction> t = TParsedTransaction::Create();
        // The first date field that reads. Masked ("****"), impossible or missing dates take the rule of an
        // unreadable QIF "D" line: today's date, and the row is marked (ofx-js example2, ofxparse
        // decimal_error and date_missing show all three).
        TDateTime date = 0;
        for (const int field : {FieldDtPosted, FieldDtUser, FieldDtSettle, FieldDtTrade}) {
            if (!FFields[field].isEmpty() && (date = FieldDate(field)) != 0)
                break;
        }
        if (date == 0) {
            date = DateValue::FromQDateTime(TDateHelper::Today());
            t->SetDateUnread(true);
        }
        t->SetDate(date);
        t->SetInitiatedDate(FFields[FieldDtUser].isEmpty() ? date : FieldDate(FieldDtUser));
        t->SetSettleDate(FFields[FieldDtSettle].isEmpty() ? date : FieldDate(FieldDtSettle));
        t->SetTradeDate(FFields[FieldDtTrade].isEmpty() ? date : FieldDate(FieldDtTrade));
        if (!FFields[FieldOptSellType].isEmpty())
            t->SetOptionSellType(FFields[FieldOptSellType]);
        if (!FFields[FieldOptBuyType].isEmpty())
            t->SetOptionBuyType(FFields[FieldOptBuyType]);
        t->SetAmount(StrToAmount(FFields[FieldAmount]));
        if (!FFields[FieldCurSym].isEmpty())
            t->SetCurrency(FFields[FieldCurSym]);
        if (!FFields[FieldCurRate].isEmpty()) {
            const double rate = StrToAmount(FFields[FieldCurRate]);
            if (rate > 0)
                t->SetRate(rate);
        }
        t->SetRawMemo(FFields[FieldMemo]);
        t->SetMemo(FFields[FieldMemo]);
        t->SetRawName(FFields[FieldName]);
        t->SetPayee(FFields[FieldName]);
        t->SetCheckNum(FFields[FieldCheckNum]);
        t->SetReference2(FFields[FieldRefNum]);
        t->SetReference(FFields[FieldFitId]);
        if (!FInvestmentAction.isEmpty())
            t->SetInvestmentAction(FInvestmentAction);
        t->SetTransType(FFields[FieldTrnType]);
        if (!FFields[FieldUniqueId].isEmpty()) {
            t->SetSecurityID(FFields[FieldUniqueId]);
            t->SetSecurityType(FFields[FieldUniqueIdType]);
        }
        if (!FFields[FieldUnitPrice].isEmpty())
            t->SetPrice(StrToAmount(FFields[FieldUnitPrice]));
        if (!FFields[FieldCommission].isEmpty())
            t->SetCommission(StrToAmount(FFields[FieldCommission]));
        if (!FFields[FieldUnits].isEmpty())
            t->SetQuantity(StrToAmount(FFields[FieldUnits]));
        if (!FFields[FieldFees].isEmpty())
            t->SetFees(StrToAmount(FFields[FieldFees]));
        if (!FFields[FieldMarkup].isEmpty())
            t->SetMarkup(StrToAmount(FFields[FieldMarkup]));

        ++FCount;
        t->SetRow(FCount);
        CurrentAccount().AddTransaction(std::move(t));
        for (int field = 0; field < FieldCount; ++field) {
            if (FFields[field].isEmpty())
                continue;
            if (field == FieldTrnType)
                FFields[field].clear(); // one of the shared type texts
            else
                FFields[field].resize(0); // keeps its buffer
        }
        FInTransaction = false;
        FInvestmentAction.clear();
    }

    // The end steps: balances from the right end, securities, then every transaction to the caller.
    // `report` is false on the error path, where only the accounts are settled.
    void FinishAccounts(bool report)
    {
        // Accounts that received nothing do not outlive the call.
        const std::vector<TParsedAccount*> accounts = FAccounts;
        for (TParsedAccount* account : accounts)
            if (!account->HasTransactions())
                DestroyAccount(account);
        int position = 0;
        for (TParsedAccount* account : FAccounts) {
            const int n = account->TransactionCount();
            if (n > 1) {
                // A list whose first date is later than its last runs newest first; dates the file did not
                // give are no evidence of the order.
                int first = 0;
                int last = n - 1;
                while (first < last && account->Transaction(first)->GetDateUnread())
                    ++first;
                while (last > first && account->Transaction(last)->GetDateUnread())
                    --last;
                const bool newestFirst = account->Transaction(first)->GetDate() > account->Transaction(last)->GetDate();
                account->ApplyBalance(newestFirst, newestFirst);
            } else {
                account->ApplyBalance(false, false);
            }
            account->PopulateSecurities();
            if (!report)
                continue;
            for (int i = 0; i < n; ++i) {
                TParsedTransaction* t = account->Transaction(i);
                t->EnhanceMemo();
                if (FViewCallback)
                    FViewCallback(t);
                if (!Progress(1, ++position))
                    break;
            }
        }
        FAccount = nullptr;
    }

    const QString FFileName;
    const TLoadCallback& FLoadCallback;
    const TImportItemCallback& FViewCallback;
    bool FFinished = false;

    bool FInStatement = false;
    TParsedAccount* FAccount = nullptr;
    bool FInTransaction = false;
    std::array<QString, FieldCount> FFields;
    QString FInvestmentAction;
    bool FInLedgerBalance = false;
    bool FInCardDestination = false;

    bool FInSecurityList = false;
    QString FSecurityId;
    QString FSecurityIdType;
    QString FSecurityName;
    QString FSecurityTicker;
    QString FTag;
    std::vector<QString> FTransactionTypes;

    std::vector<TParsedAccount*> FAccounts; // created by this call, in creation order; ParsedAccounts owns them
    int FCount = 0;
};

} // namespace

namespace {

template<typename Lines>
int ReadOFX(const Lines& lines, const QString& filename, const TLoadCallback& loadCallback,
            const TImportItemCallback& viewCallback)
{
    try {
        TOFXReader reader(filename, loadCallback, viewCallback);
        return reader.Read(lines);
    } catch (const EConvertError&) {
        throw;
    } catch (const std::exception& e) {
        // Whatever failed (a callback, memory), the caller sees one kind of error.
        throw EOFXError(QString::fromUtf8(e.what()));
    } catch (...) {
        throw EOFXError(QStringLiteral("Reading the OFX file failed"));
    }
}

} // namespace

int TOFXParser::ParseStrings(const QStringList& list, const QString& filename, const TLoadCallback& loadCallback,
                             const TImportItemCallback& viewCallback)
{
    return ReadOFX(TStringListLines{list}, filename, loadCallback, viewCallback);
}

int ReadOFXLines(const TTextLines& lines, const QString& filename, const TLoadCallback& loadCallback,
                 const TImportItemCallback& viewCallback)
{
    return ReadOFX(lines, filename, loadCallback, viewCallback);
}

TDateTime TOFXParser::OFXStrToDate(const QString& s)
{
    QStringView text(s);
    const qsizetype zone = text.indexOf(QLatin1Char('['));
    if (zone >= 0)
        text = text.first(zone);
    int msec = 0;
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        const QStringView fraction = text.sliced(dot);
        if (fraction.size() > 1 && AllDigits(fraction.sliced(1))) {
            // The common ".000": the first three digits are the milliseconds.
            for (qsizetype i = 1; i <= 3; ++i)
                msec = msec * 10 + (i < fraction.size() ? fraction[i].unicode() - u'0' : 0);
        } else {
            bool ok = false;
            const double value = fraction.toDouble(&ok);
            if (ok && std::isfinite(value) && value >= 0)
                msec = value < 1 ? static_cast<int>(value * 1000) : 1000; // 1000 makes the time invalid
        }
        text = text.first(dot);
    }
    const auto field = [text](qsizetype start, qsizetype length) {
        if (start >= text.size())
            return 0;
        return FieldNumber(text.sliced(start, qMin(length, text.size() - start)));
    };
    TDateTime value = 0;
    if (!DateValue::TryEncode(field(0, 4), field(4, 2), field(6, 2), value, field(8, 2), field(10, 2), field(12, 2),
                              msec))
        return 0;
    return value;
}
