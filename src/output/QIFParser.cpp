// Quorble - QIF records, account headers and target programs.
#include "output/QIFParser.h"

#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "recognition/Amounts.h"
#include "recognition/NumberFormat.h"

#include <QLocale>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Shared by the writer options and by CompileDatePattern, so an empty or all-quote pattern falls
// back to the same text a fresh TWriterOptions starts with.
const QString& DefaultDatePattern()
{
    static const QString pattern = QStringLiteral("MM/DD'YYYY");
    return pattern;
}

// Writer settings kept in one function-local static (see Options), so every call of
// TransactionToQIF reads whatever the setters last stored until ResetOptions restores these
// defaults.
struct TWriterOptions
{
    QString DateFormat = DefaultDatePattern();
    // When set, payee and memo are cut to 64 characters instead of 255.
    bool LimitMemo = false;
    // When set, the mapped category is cut to 32 characters instead of 255 before commas and
    // periods are removed.
    bool LimitCategory = false;
    // When set, a record without a check number writes its reference in the "N" line instead.
    bool PassTransactionID = false;
};

// Built on first use; QIFFile's AssembleFile writes the date pattern here through SetDateFormat
// before any record is produced.
TWriterOptions& Options()
{
    static TWriterOptions options;
    return options;
}

bool IsTarget(int target, TQIFTarget which)
{
    return target == QIFTargetIndex(which);
}

// Targets that take no "C" line at all.
bool WritesClearedLine(int target)
{
    return !IsTarget(target, TQIFTarget::NetSuite) && !IsTarget(target, TQIFTarget::MYOB) &&
           !IsTarget(target, TQIFTarget::AccountEdge) && !IsTarget(target, TQIFTarget::OldMSMoneyNonUS);
}

// The amount patterns for 0 to 13 decimals, built once: several numbers are written per record.
const QString& DecimalsPattern(int decimals)
{
    static const std::array<QString, 14> patterns = [] {
        std::array<QString, 14> result;
        for (int i = 0; i < 14; ++i)
            result[i] = AmountFormat(static_cast<quint8>(i));
        return result;
    }();
    // Out-of-range counts are clamped rather than rejected: 20 decimals uses the 13-decimal
    // pattern and -1 uses the 0-decimal one.
    return patterns[qBound(0, decimals, 13)];
}

using TDateText = QVarLengthArray<QChar, 32>;

// A date pattern taken apart: runs of D, M or Y (either case) and the literal text between them.
struct TDateToken
{
    char16_t Field = 0; // 'D', 'M', 'Y', or 0 for literal text
    int Count = 0;
    QString Literal;
};

// Double quotes are dropped and every other character that is not D, M or Y is written as it is; that covers
// the separators "-", "." , "/" and "'", which are always literal (never the locale's date separator).
// Letters such as "h" are not time fields but plain text. An empty pattern means the initial one.
std::vector<TDateToken> CompileDatePattern(const QString& pattern)
{
    // Example: "DD.MM.YYYY" gives D×2, literal ".", M×2, literal ".", Y×4; "dd" is read as "DD"
    // because each character is compared upper-cased.
    QString text = pattern;
    text.remove(QLatin1Char('"'));
    if (text.isEmpty())
        text = DefaultDatePattern();
    std::vector<TDateToken> tokens;
    for (qsizetype i = 0; i < text.size();) {
        // A run ends at the first character that differs after upper-casing, so "MMDD" splits into
        // M×2 and D×2 with no literal between them.
        const char16_t c = text.at(i).toUpper().unicode();
        if (c == u'D' || c == u'M' || c == u'Y') {
            qsizetype j = i;
            while (j < text.size() && text.at(j).toUpper().unicode() == c)
                ++j;
            tokens.push_back({c, static_cast<int>(j - i), QString()});
            i = j;
        } else {
            // Consecutive non-field characters are merged into one literal token, so "', " after a
            // day run becomes a single token rather than three.
            if (tokens.empty() || tokens.back().Field != 0)
                tokens.push_back({0, 0, QString()});
            tokens.back().Literal.append(text.at(i));
            ++i;
        }
    }
    return tokens;
}

// Year, month and day of a day number counted from 30 December 1899 (proleptic Gregorian calendar). Plain
// arithmetic: this runs once per record, and QDate works the date out again for each of its parts.
void CivilFromDays(qint64 days, int& year, int& month, int& day)
{
    // Worked check: days 25569 gives z 719468, era 4, dayOfEra 135080, yearOfEra 369, dayOfYear
    // 306, monthIndex 10, so day 1, month 1, year 369 + 1600 + 1 = 1970.
    const qint64 z = days - 25569 + 719468; // 25569: 1 January 1970; 719468: 1 March of year 0 to 1970
    // Floor division by 146097, the number of days in 400 Gregorian years; subtracting 146096
    // first makes negative z round down instead of toward zero.
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 dayOfEra = z - era * 146097;
    const qint64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months are counted from March so that February, with its leap day, falls last in the
    // computed year; months 10 and 11 (January, February) are then moved into the following
    // calendar year below.
    const qint64 monthIndex = (5 * dayOfYear + 2) / 153; // March = 0
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// Width is a minimum, not a limit: 7 with width 2 gives "07", while 12 with width 1 gives "12".
// Digits are gathered least significant first, then appended in reverse.
void AppendNumber(TDateText& out, int value, int width)
{
    std::array<char16_t, 12> digits{};
    int count = 0;
    do {
        digits[count++] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value > 0 && count < 12);
    for (int i = count; i < width; ++i)
        out.append(QLatin1Char('0'));
    while (count > 0)
        out.append(QChar(digits[--count]));
}

// Writes nothing for a non-finite date or one outside years 1 to 9999; the empty result then makes
// TransactionToQIF skip the "D" line entirely.
void AppendDate(TDateText& out, TDateTime date, const QString& pattern)
{
    // The day is the whole part of the date number (day 0 is 30 December 1899), as the platform counts.
    constexpr double FirstDay = -693593; // 1 January 0001
    constexpr double LastDay = 2958465;  // 31 December 9999
    if (!std::isfinite(date) || std::trunc(date) < FirstDay || std::trunc(date) > LastDay)
        return;
    int year = 0;
    int month = 0;
    int dayOfMonth = 0;
    CivilFromDays(static_cast<qint64>(std::trunc(date)), year, month, dayOfMonth);

    // One pattern is used for a whole file: keep it taken apart.
    static QString cachedPattern;
    static std::vector<TDateToken> cachedTokens;
    // The cache is rebuilt whenever the pattern text changes, so switching targets between files
    // needs no reset; CompileDatePattern never returns an empty list, so the first test only
    // matters before the first call.
    if (cachedTokens.empty() || pattern != cachedPattern) {
        cachedTokens = CompileDatePattern(pattern);
        cachedPattern = pattern;
    }

    for (const TDateToken& token : cachedTokens) {
        switch (token.Field) {
        case u'D':
            // Three or more D letters still write a two-digit day; a single D writes no leading
            // zero, so the 5th is "5".
            AppendNumber(out, dayOfMonth, token.Count >= 2 ? 2 : 1);
            break;
        case u'M':
            // "M" and "MM" write the number with width 1 or 2; three letters give the short
            // English month name and four or more the long one, since QLocale::c() ignores the
            // user's locale.
            if (token.Count <= 2) {
                AppendNumber(out, month, token.Count);
            } else {
                const QString name =
                    QLocale::c().monthName(month, token.Count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
                out.append(name.constData(), name.size());
            }
            break;
        case u'Y':
            // "Y" and "YY" both write the last two digits, so 2005 becomes "05"; three or more
            // write at least four digits.
            if (token.Count <= 2)
                AppendNumber(out, year % 100, 2);
            else
                AppendNumber(out, year, 4);
            break;
        default:
            out.append(token.Literal.constData(), token.Literal.size());
            break;
        }
    }
}

// Returns the text of the "L" line: for a TRANSFER record the other account taken from the payee,
// otherwise the mapped category with any tags appended after a "/" separator.
QString CategoryLine(const TParsedTransaction& t, QStringView payee)
{
    if (t.GetRawCategory().compare(QLatin1String("TRANSFER"), Qt::CaseInsensitive) == 0) {
        // The other account of a transfer is named in the payee.
        for (const QLatin1String marker : {QLatin1String("TRANSFER FROM "), QLatin1String("TRANSFER TO ")}) {
            // Example: payee "Transfer to Savings" matches "TRANSFER TO " ignoring case and yields
            // "Savings". A transfer whose payee names neither marker gives an empty category and
            // no "L" line.
            const qsizetype at = payee.indexOf(marker, 0, Qt::CaseInsensitive);
            if (at >= 0)
                return payee.mid(at + marker.size()).toString();
        }
        return QString();
    }
    // Truncation happens before commas and periods are removed, so a limited category can end up
    // shorter than 32 characters.
    QString category = t.GetMappedCategory().left(TQIFParser::GetLimitCategory() ? 32 : 255);
    category.remove(QLatin1Char(','));
    category.remove(QLatin1Char('.'));
    // A tag of blanks only is no tag, as for the category text of the transaction itself.
    QString tag = t.GetRawTag().isEmpty() ? QString() : t.GetRawTag().trimmed();
    if (tag.isEmpty())
        return category;
    // Example: tag "a, b" becomes "/a, b", then "/a /b", then " /a /b", so category "Food" yields
    // "Food /a /b"; the tag part, leading blank included, is cut to 32 characters.
    if (!tag.startsWith(QLatin1Char('/')))
        tag.prepend(QLatin1Char('/'));
    tag.replace(QLatin1String(", "), QLatin1String(" /"));
    tag.replace(QLatin1String(","), QLatin1String(" /"));
    tag.prepend(QLatin1Char(' '));
    return category + QStringView(tag).left(32);
}

} // namespace

void TQIFParser::FillQIFTargets(QStringList& targets)
{
    static const QStringList names = {
        QStringLiteral("Quicken 2018+ Win"),
        QStringLiteral("Quicken 2017 Win"),
        QStringLiteral("Quicken 2015-16 Win"),
        QStringLiteral("Quicken 2014 or earlier"),
        QStringLiteral("Banktivity"),
        QStringLiteral("MS Money or other"),
        QStringLiteral("NetSuite"),
        QStringLiteral("MYOB"),
        QStringLiteral("Reckon"),
        QStringLiteral("YNAB"),
        QStringLiteral("Quicken 2007 for Mac"),
        QStringLiteral("Quicken UK"),
        QStringLiteral("AccountEdge"),
        QStringLiteral("old MS Money non US"),
        QStringLiteral("Quicken 4"),
        QStringLiteral("Quicken French 2015-16"),
        QStringLiteral("Quicken French before 2015-16"),
    };
    targets = names;
}

QString TQIFParser::OutputDateFormatForTarget(int target)
{
    // An index that matches no enumerator reaches none of the cases and returns an empty pattern,
    // as Banktivity, MS Money and YNAB do.
    switch (static_cast<TQIFTarget>(target)) {
    case TQIFTarget::Quicken2018Win:
    case TQIFTarget::Quicken2017Win:
    case TQIFTarget::Quicken2015Win:
    case TQIFTarget::Quicken2014OrEarlier:
    case TQIFTarget::Quicken2007Mac:
    case TQIFTarget::QuickenFrench2015:
    case TQIFTarget::QuickenFrenchBefore2015:
        return QStringLiteral("MM/DD'YYYY");
    case TQIFTarget::NetSuite:
    case TQIFTarget::Reckon:
    case TQIFTarget::QuickenUK:
    case TQIFTarget::AccountEdge:
    case TQIFTarget::OldMSMoneyNonUS:
        return QStringLiteral("DD/MM/YYYY");
    case TQIFTarget::MYOB:
        return QStringLiteral("DD/MM/YY");
    case TQIFTarget::Quicken4:
        return QStringLiteral("MM/DD/YY");
    case TQIFTarget::Banktivity:
    case TQIFTarget::MSMoneyOrOther:
    case TQIFTarget::YNAB:
        break;
    }
    return QString();
}

QString TQIFParser::DateFormatForTarget(int target, const QString& chosen)
{
    // A fixed pattern of the target always wins over the user's choice; only targets without one
    // use `chosen`, and YNAB gets it with widened years.
    const QString fixed = OutputDateFormatForTarget(target);
    if (!fixed.isEmpty())
        return fixed;
    if (!IsTarget(target, TQIFTarget::YNAB))
        return chosen;
    // YNAB's import offers no two-digit year; a short year run is written with four digits.
    QString pattern;
    pattern.reserve(chosen.size() + 2);
    for (qsizetype i = 0; i < chosen.size();) {
        if (chosen.at(i).toUpper() != QLatin1Char('Y')) {
            pattern += chosen.at(i++);
            continue;
        }
        qsizetype end = i;
        while (end < chosen.size() && chosen.at(end).toUpper() == QLatin1Char('Y'))
            ++end;
        // Example: "DD/MM/YY" becomes "DD/MM/YYYY" and "Y-MM" becomes "YYYY-MM"; runs of four or
        // more Y letters are copied unchanged.
        pattern += end - i >= 4 ? chosen.mid(i, end - i) : QStringLiteral("YYYY");
        i = end;
    }
    return pattern;
}

QString TQIFParser::QIFAccountType(const QString& rawType)
{
    // Every account type not listed here, including unknown raw texts, is written as a "Bank"
    // register.
    switch (TParsedAccount::GetAccountType(rawType)) {
    case AccountTypeCreditCard:
        return QStringLiteral("CCard");
    case AccountTypeCash:
        return QStringLiteral("Cash");
    case AccountTypeInvestment:
        return QStringLiteral("Invst");
    case AccountTypeAsset:
        return QStringLiteral("Oth A");
    case AccountTypeLiability:
        return QStringLiteral("Oth L");
    default:
        return QStringLiteral("Bank");
    }
}

namespace {

// The header type of an account. An asset or liability register that a QIF file declared ("Oth A",
// "Oth L", as finance-qif's test file has them) keeps its type; no type text of other sources names one.
QString RegisterTypeOf(const TParsedAccount* account)
{
    const QString rawType = account ? account->FinalAccountRawType() : QString();
    const QString trimmed = rawType.trimmed();
    // Matches ignore surrounding blanks and letter case, but the returned text is always the
    // canonical "Oth A" or "Oth L".
    for (const QLatin1String name : {QLatin1String("Oth A"), QLatin1String("Oth L")})
        if (trimmed.compare(name, Qt::CaseInsensitive) == 0)
            return name;
    return TQIFParser::QIFAccountType(rawType);
}

} // namespace

// `lines` is cleared and rebuilt as this account's header, while `accountList` is only appended
// to, so PlanFile gathers every group's !ACCOUNT block in one list across calls.
void TQIFParser::QIFAccountInfo(const TParsedAccount* account, QStringList& lines, QStringList& accountList, int target,
                                int accountCount)
{
    lines.clear();
    const QString name = account ? account->FinalAccountName() : QString();
    const QString type = RegisterTypeOf(account);
    const bool investment = type == QLatin1String("Invst");
    // Quicken 2018+ writes the !ACCOUNT block only when the file holds more than one account, and
    // Quicken 2015-16 and its French version only for investment registers.
    const bool longForm =
        IsTarget(target, TQIFTarget::Quicken2014OrEarlier) || IsTarget(target, TQIFTarget::Quicken2017Win) ||
        IsTarget(target, TQIFTarget::Quicken2007Mac) || IsTarget(target, TQIFTarget::Banktivity) ||
        IsTarget(target, TQIFTarget::QuickenFrenchBefore2015) ||
        (IsTarget(target, TQIFTarget::Quicken2018Win) && accountCount > 1) ||
        ((IsTarget(target, TQIFTarget::Quicken2015Win) || IsTarget(target, TQIFTarget::QuickenFrench2015)) &&
         investment);
    if (longForm) {
        const QStringList block = {QStringLiteral("!ACCOUNT"), QLatin1Char('N') + name, QLatin1Char('T') + type,
                                   QStringLiteral("^")};
        accountList.append(block);
        lines.append(block);
    }
    // Every header ends with the "!Type:" line, whether or not the long form applies.
    lines.append(QStringLiteral("!Type:") + type);
}

// List form of the writer: `lines` is cleared first and each line becomes the letter followed by
// its value, so the closing "^" line is just "^".
void TQIFParser::TransactionToQIF(TParsedTransaction& t, QStringList& lines, bool commaDecimal, int amountDecimals,
                                  int shareDecimals, bool markAllCleared, int target)
{
    class TListSink : public IQIFLineSink
    {
    public:
        explicit TListSink(QStringList& lines) : FLines(lines) {}
        void AddLine(QChar letter, QStringView value) override { FLines.append(letter + value); }

    private:
        QStringList& FLines;
    };
    lines.clear();
    TListSink sink(lines);
    TransactionToQIF(t, sink, commaDecimal, amountDecimals, shareDecimals, markAllCleared, target);
}

void TQIFParser::TransactionToQIF(TParsedTransaction& t, IQIFLineSink& sink, bool commaDecimal, int amountDecimals,
                                  int shareDecimals, bool markAllCleared, int target)
{
    // Text lines with an empty value are left out; numbers written through `number` below are
    // always written, zero included.
    const auto item = [&sink](char16_t letter, QStringView value) {
        if (!value.isEmpty())
            sink.AddLine(QChar(letter), value);
    };
    const TWriterOptions& options = Options();
    const QChar decimal = commaDecimal ? QLatin1Char(',') : QLatin1Char('.');
    const QChar thousands = commaDecimal ? QLatin1Char('.') : QLatin1Char(',');
    const auto number = [&](char16_t letter, const QString& pattern, double value) {
        sink.AddLine(QChar(letter), FormatFloat(pattern, value, decimal, thousands));
    };
    const QString& amountPattern = DecimalsPattern(amountDecimals);
    const QString& sharePattern = DecimalsPattern(shareDecimals);
    const QString act = GetInvestmentAction(t.GetInvestmentAction());
    const int textLimit = options.LimitMemo ? 64 : 255;
    const QString cleanPayee = Cleanup(t.GetMappedPayee());
    const QStringView payee = QStringView(cleanPayee).left(textLimit);
    const QString cleanMemo = Cleanup(t.GetMemo());
    const QStringView memo = QStringView(cleanMemo).left(textLimit);
    // A name of blanks only counts as no security everywhere, so such a record keeps its check number.
    const QStringView securityName = QStringView(t.GetSecurityName()).trimmed();
    const bool investment = !securityName.isEmpty();
    const bool hasShares = investment && t.GetQuantity() != 0;

    // Worked through DateFormatForTarget on every record, so a target with a fixed pattern ignores
    // the stored date format.
    const QString datePattern = DateFormatForTarget(target, options.DateFormat);
    TDateText date;
    AppendDate(date, t.GetDate(), datePattern);
    item(u'D', QStringView(date.constData(), date.size()));

    // The record itself is changed: its reference loses every "+" and keeps that form after
    // writing, including for the check-number fallback below.
    if (t.GetReference().contains(QLatin1Char('+'))) {
        QString reference = t.GetReference();
        reference.remove(QLatin1Char('+'));
        t.SetReference(reference);
    }
    // A record that moves shares gets no check number here; its "N" line carries the investment
    // action instead.
    if (!hasShares) {
        QStringView checkNumber = t.GetCheckNum();
        if (checkNumber.isEmpty() && options.PassTransactionID)
            checkNumber = t.GetReference();
        // Quicken 4 keeps only the last four characters, so "123456" is written as "3456".
        if (IsTarget(target, TQIFTarget::Quicken4) && checkNumber.size() > 4)
            checkNumber = checkNumber.right(4);
        item(u'N', checkNumber);
    }

    double amount = t.GetAmount();
    // Share purchases are written with a positive total whatever sign the parsed amount has.
    if (hasShares && act == QLatin1String("BUY"))
        amount = std::fabs(amount);
    number(u'T', amountPattern, amount);
    item(u'A', t.GetAddress());
    item(u'L', CategoryLine(t, payee));
    if (WritesClearedLine(target))
        item(u'C', markAllCleared ? QStringView(u"*") : QStringView(t.GetCleared()));
    item(u'F', t.GetReimbursed());

    if (investment) {
        QStringView action = act;
        if (act == QLatin1String("BUY") &&
            t.GetMemo().compare(QLatin1String("CHANGE IN MARKET VALUE"), Qt::CaseInsensitive) == 0)
            action = u"ReinvDiv";
        else if (act == QLatin1String("INTEREST INCOME"))
            action = u"INTINC";
        item(u'Y', securityName);
        item(u'N', action);
        number(u'I', sharePattern, t.GetPrice());
        number(u'Q', sharePattern, t.GetQuantity());
        if (t.GetCommission() != 0)
            number(u'O', sharePattern, t.GetCommission());
        // For investments the memo is skipped when it equals the payee after cleanup and
        // truncation, so the same text is not written twice.
        if (memo != payee)
            item(u'M', memo);
        item(u'P', payee);
    } else {
        if (act == QLatin1String("REMINDER"))
            item(u'N', act);
        item(u'M', memo);
        item(u'P', payee);
    }

    if (t.SplitCount() > 0) {
        const TTransactionRefs& parts = t.GetSplit();
        int nonZero = 0;
        for (const TParsedTransaction* part : parts)
            if (part->GetSplitAmount() != 0)
                ++nonZero;
        // Splits are written only when at least two parts carry a nonzero amount; then every part
        // is written, zero parts included, with memo cut to 64 and category to 40 characters.
        if (nonZero > 1) {
            for (const TParsedTransaction* part : parts) {
                item(u'E', QStringView(Cleanup(part->GetMemo())).left(64));
                item(u'S', QStringView(Cleanup(part->GetRawCategory())).left(40));
                number(u'$', amountPattern, part->GetSplitAmount());
            }
        }
    }
    // Every record ends with a "^" line, even when no other line was written.
    sink.AddLine(QLatin1Char('^'), {});
}

void TQIFParser::TransactionItemToQIF(QStringList& lines, QChar letter, const QString& value)
{
    if (!value.isEmpty())
        lines.append(letter + value);
}

QString TQIFParser::GetInvestmentAction(const QString& rawAction)
{
    if (rawAction.isEmpty())
        return QString();
    const QString action = rawAction.trimmed().toUpper();
    // Example: "Buy Shares" becomes "BUY" and " sell " becomes "SELL", while "BUYX" and "SELLX"
    // keep their own names and any other text is returned upper-cased.
    if (action.startsWith(QLatin1String("BUY")) && action != QLatin1String("BUYX"))
        return QStringLiteral("BUY");
    if (action.startsWith(QLatin1String("SELL")) && action != QLatin1String("SELLX"))
        return QStringLiteral("SELL");
    return action;
}

QString TQIFParser::Cleanup(const QString& text)
{
    // Most texts need nothing; they are returned without a copy. The scan has no early exit so that the
    // compiler can vectorise it: it runs twice per record.
    const char16_t* characters = QStringView(text).utf16();
    bool special = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = characters[i];
        special |= (c == u'*') | (c == u'!') | (c == u'\'') | (c == u'\u2026');
    }
    if (!special)
        return text;
    // Replacements: "*" becomes "-", the ellipsis and "!" become ".", and the apostrophe becomes a
    // blank.
    QString result = text;
    result.replace(QLatin1Char('*'), QLatin1Char('-'));
    result.replace(QChar(0x2026), QLatin1Char('.'));
    result.replace(QLatin1Char('!'), QLatin1Char('.'));
    result.replace(QLatin1Char('\''), QLatin1Char(' '));
    return result;
}

QString TQIFParser::FormatDate(TDateTime date, const QString& pattern)
{
    // Returns an empty string for a date outside years 1 to 9999 or not finite, since AppendDate
    // then appends nothing.
    TDateText text;
    AppendDate(text, date, pattern);
    return QString(text.constData(), text.size());
}

void TQIFParser::SetDateFormat(const QString& pattern)
{
    // An empty pattern is stored as it is; CompileDatePattern later reads it as the default
    // "MM/DD'YYYY".
    Options().DateFormat = pattern;
}

QString TQIFParser::GetDateFormat()
{
    return Options().DateFormat;
}

void TQIFParser::SetLimitMemo(bool value)
{
    Options().LimitMemo = value;
}

bool TQIFParser::GetLimitMemo()
{
    return Options().LimitMemo;
}

void TQIFParser::SetLimitCategory(bool value)
{
    Options().LimitCategory = value;
}

bool TQIFParser::GetLimitCategory()
{
    return Options().LimitCategory;
}

void TQIFParser::SetPassTransactionID(bool value)
{
    Options().PassTransactionID = value;
}

bool TQIFParser::GetPassTransactionID()
{
    return Options().PassTransactionID;
}

void TQIFParser::ResetOptions()
{
    // Restores every setting at once, date pattern and the three limits included.
    Options() = TWriterOptions();
}
