// Quorble - payee and memo clean-up and the user's rename rules.
#include "recognition/PayeeCleanup.h"

#include "recognition/DateHelper.h"
#include "recognition/MatchHelper.h"
#include "recognition/TextScan.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <utility>
#include <vector>

using TextScan::IsAsciiDigit;
using TextScan::UpperSameLength;

namespace {

// Channel phrases that StripBankPhrases removes wherever they occur.
constexpr std::array<const char16_t*, 12> BankPhrases = {u"On-line Banking bill payment to",
                                                         u"DIRECT DEBIT PAYMENT TO",
                                                         u"BILL PAYMENT TO",
                                                         u"TRANSFER REFERENCE",
                                                         u"CARD PAYMENT TO",
                                                         u"BILL PAYMENT VIA FASTER PAYMENT TO",
                                                         u"Direct Debit to",
                                                         u"Credit Payment to",
                                                         u"Debit Card Purchase at",
                                                         u"Debit Card Purchase,",
                                                         u"Online Bill Payment,",
                                                         u"^"};

// Phrases that CleanPayee cuts off together with the codes that follow them, tried in this order.
constexpr const char16_t* CutOffPhrases[] = {u"REF NO",
                                             u"PURCHASE-VISA",
                                             u"VISA DDA PUR AUT",
                                             u"VISA DDA REF AUT",
                                             u"VISA DDA PUR",
                                             u"VISA DDA REF",
                                             u"ACH DEPOSIT",
                                             u"ACH DEBITT",
                                             u"TELLER DEPOSIT",
                                             u"MOBILE DEPOSIT",
                                             u"CASH WITHDRAWAL",
                                             u"DDA WITHDRAW AUT",
                                             u"DDA PURCHASE AUT",
                                             u"VISA DEBIT AUTHORIZATION EXPIRED",
                                             u"VISA DEBIT AUTHORIZATION",
                                             u"VISA DEBIT PURCHASE",
                                             u"VISA DEBIT AUTH REVERSAL EXPIRED",
                                             u"ONLINE BANKING PAYMENT",
                                             u"ONLINE BANKING INTERAC PURCHASE",
                                             u"ONLINE BANKING PURCHASE",
                                             u"ONLINE BANKING 3RD PARTY DEPOSIT",
                                             u"ONLINE BANKING THIRD PARTY DEPOSIT",
                                             u"CONTACTLESS INTERAC PURCHASE",
                                             u"INTERAC PURCHASE",
                                             u"DEBIT CARD PURCHASE, AUT",
                                             u"DEBIT CARD PAYMENT, AUT",
                                             u"DEBIT CARD PURCHASE",
                                             u"PENDING DEBIT PIN PURCHASE",
                                             u"PENDING MOBILE WALLET AUTHORIZATION",
                                             u"PENDING MOBILE WALLET PURCHASE",
                                             u"MOBILE PURCHASE SIGN BASED",
                                             u"MOBILE PURCHASE",
                                             u"DEBIT POS, AUT",
                                             u"DIRECT DEPOSIT",
                                             u"RETURNED MERCHANDISE",
                                             u"POS PURCHASE RECORD NO",
                                             u"POS PURCHASE W/PIN RECORD NO",
                                             u"POS PURCHASE",
                                             u"CHECK CRD PURCHASE",
                                             u"RECURRING CARD PURCHASE",
                                             u"CARD PURCHASE RETURN",
                                             u"CARD PURCHASE",
                                             u"PAYPAL TRANSFER",
                                             u"ONLINE TRANSFER FROM",
                                             u"ONLINE TRANSFER TO",
                                             u"ONLINE TRANSFER",
                                             u"ONLINE PURCHASE",
                                             u"RECURRING TRANSFER FROM",
                                             u"RECURRING TRANSFER TO",
                                             u"ONLINE WIRE TRANSFER VIA",
                                             u"KARTU DEBIT",
                                             u"TRSF E-BANKING DB",
                                             u"REF. NO.",
                                             u"ABM DEPOSIT",
                                             u"ABM WITHDRAWAL",
                                             u"XXXXXX",
                                             u"DBT CRD",
                                             u"CARD NO",
                                             u"DEPOSIT",
                                             u"MACH ID",
                                             u"CHECKCARD",
                                             u"NO.",
                                             u"AUT",
                                             u"AT ",
                                             u"JAN",
                                             u"FEB",
                                             u"MAR",
                                             u"APR",
                                             u"MAY",
                                             u"JUN",
                                             u"JUL",
                                             u"AUG",
                                             u"SEP",
                                             u"OCT",
                                             u"NOV",
                                             u"DEC",
                                             u"EUR",
                                             u"MYR",
                                             u"GBP",
                                             u"KRW",
                                             u"USD",
                                             u"AUD",
                                             u"?MCC=",
                                             u"REF"};

// Words CleanPayee removes wherever they occur, after the cut-offs.
constexpr const char16_t* RemovedPhrases[] = {u"VISA DDA REF AUT",
                                              u"VISA DDA PUR AUT",
                                              u"VISA DDA PUR",
                                              u"DDA PURCHASE AUT",
                                              u"DDA WITHDRAW AUT",
                                              u"DDA WITHDRAW",
                                              u"DDA PURCHASE",
                                              u"CCD DEBIT",
                                              u"WITHDRAWAL DEBIT CARD VISA CHECK",
                                              u"RECURRING WITHDRAWAL",
                                              u"CCD DEPOSIT",
                                              u"CCD DEBIT",
                                              u"ACH DEBIT",
                                              u"ACH CREDIT",
                                              u"POS DEBIT",
                                              u"ACH ELECTRONIC DEBIT",
                                              u"ACH ELECTRONIC CREDIT",
                                              u"Bill Payment",
                                              u"Incoming wire Transfer",
                                              u"Incoming Wire Transactions",
                                              u"Wire From",
                                              u"ELECTRONIC PMT-WEB",
                                              u"eTransfer Debit",
                                              u"Store Purchase",
                                              u"DEBIT CARD PURCHASE",
                                              u"CARD PURCHASE RETURN",
                                              u"CARD PURCHASE",
                                              u"DEBIT PIN PURCHASE",
                                              u"ACH PMT",
                                              u"Pending DEBIT PURCHASE",
                                              u"DIRECT DEBIT",
                                              u"PENDING AUTHORIZATION",
                                              u"PENDING DEBIT PIN PURCHASE",
                                              u"PENDING PIN PURCHASE",
                                              u"PENDING MOBILE WALLET AUTHORIZATION",
                                              u"ACB CREDIT",
                                              u"IBANK PAYMENT TO ABSA BANK",
                                              u"LOAN PAYMENT",
                                              u"CREDIT TRANSFER",
                                              u"PAYMENT RECEIVED",
                                              u"PAYMENT FROM",
                                              u"PAYMENT TO",
                                              u"CHECKCARD",
                                              u"CKCD",
                                              u"XXXX",
                                              u"DEBIT",
                                              u"CARD"};

// Removed after RemovedPhrases and the PURCHASE check, so these go last among the removals of
// CleanPayee.
constexpr std::array<const char16_t*, 4> RemovedLast = {u"OUTWARD", u"INWARD", u"RECEIVED", u")))"};

// An upper-case phrase with the pairs of adjacent characters it holds, hashed.
struct TPhrase
{
    // Made by UpperSameLength, so index k here is index k of the source text.
    QString upper;
    // One hash per position after the first, so a one-character phrase such as "^" has none and
    // MayContain always answers yes for it.
    std::vector<quint16> pairs;
};

quint16 PairHash(QChar a, QChar b)
{
    // Keeps the low six bits of each unit, giving a value below 4096 that fits the bitset; "A" and
    // "B" give (1 << 6) | 2 = 66. Different characters can share bits, so a set hash means only
    // that the pair may be present.
    return static_cast<quint16>(((a.unicode() & 0x3F) << 6) | (b.unicode() & 0x3F));
}

// Builds each phrase's upper-case form and pair hashes once, for the phrase lists below and the
// single-word lists in CleanPayee.
std::vector<TPhrase> Phrases(const char16_t* const* phrases, std::size_t count)
{
    std::vector<TPhrase> list;
    list.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The table entries are null-terminated UTF-16, which fromUtf16 reads up to the
        // terminator.
        TPhrase phrase{UpperSameLength(QString::fromUtf16(phrases[i])), {}};
        for (qsizetype k = 1; k < phrase.upper.size(); ++k)
            phrase.pairs.push_back(PairHash(phrase.upper.at(k - 1), phrase.upper.at(k)));
        list.push_back(std::move(phrase));
    }
    return list;
}

// A text with its upper-case twin of the same length: phrases are found in the twin and cut from both,
// so the result keeps the case of the input. The set of character pairs of the twin rules out most of the
// hundred-odd phrases without searching.
struct TTwinText
{
    // Holds the text with its original case; this is what callers read back.
    QString text;
    // Always the same length as text, so a match found here cuts the same range from text.
    QString upper;
    // Bit h is set when some adjacent pair of upper hashes to h; it may hold extra bits but never
    // lacks one for a pair that is present.
    std::bitset<4096> pairs;

    // The index is built at once, so MayContain is usable from construction.
    explicit TTwinText(const QString& s) : text(s), upper(UpperSameLength(s)) { IndexPairs(); }

    // False only when one of the phrase's pairs is missing, and then the phrase cannot occur; true
    // still needs a real search.
    [[nodiscard]] bool MayContain(const TPhrase& phrase) const
    {
        for (quint16 pair : phrase.pairs) {
            if (!pairs.test(pair))
                return false;
        }
        return true;
    }

    // The replacement is upper-cased letter by letter so both strings keep equal lengths, and the
    // index is rebuilt because new pairs appear at the joins.
    void Replace(qsizetype at, qsizetype length, QStringView with)
    {
        text.replace(at, length, with.data(), with.size());
        upper.replace(at, length, UpperSameLength(with.toString()));
        IndexPairs();
    }

    // Removes every occurrence of the phrase in one pass.
    void RemoveAll(const TPhrase& phrase)
    {
        // An empty phrase would be found at the same position forever and the loop below would
        // never advance.
        if (phrase.upper.isEmpty() || !MayContain(phrase))
            return;
        qsizetype at = upper.indexOf(phrase.upper);
        if (at < 0)
            return;
        QString newText;
        QString newUpper;
        newText.reserve(text.size());
        newUpper.reserve(text.size());
        qsizetype from = 0;
        // Matches are taken left to right without overlap in the old upper; a phrase that forms
        // only once two neighbours are joined by a cut stays in the text.
        while (at >= 0) {
            newText += QStringView(text).mid(from, at - from);
            newUpper += QStringView(upper).mid(from, at - from);
            // Skips past the match, so text after the last match is appended after the loop.
            from = at + phrase.upper.size();
            at = upper.indexOf(phrase.upper, from);
        }
        newText += QStringView(text).mid(from);
        newUpper += QStringView(upper).mid(from);
        text = std::move(newText);
        upper = std::move(newUpper);
        // Rebuilt rather than kept, since joining the pieces creates pairs the old index did not
        // hold.
        IndexPairs();
    }

    // Trimming only removes pairs, so the index stays a superset.
    void Trim()
    {
        // Spaces are judged on text; upper has the same positions, so one range cuts both.
        qsizetype begin = 0;
        qsizetype end = text.size();
        while (begin < end && text.at(begin).isSpace())
            ++begin;
        while (end > begin && text.at(end - 1).isSpace())
            --end;
        text = text.mid(begin, end - begin);
        upper = upper.mid(begin, end - begin);
    }

private:
    void IndexPairs()
    {
        // Cleared first, so pairs from earlier contents do not linger.
        pairs.reset();
        for (qsizetype k = 1; k < upper.size(); ++k)
            pairs.set(PairHash(upper.at(k - 1), upper.at(k)));
    }
};

// Function-local statics are built once on first use, and C++ makes that first build thread-safe;
// the same holds for the three lists below.
const std::vector<TPhrase>& BankPhraseList()
{
    static const std::vector<TPhrase> list = Phrases(BankPhrases.data(), BankPhrases.size());
    return list;
}

const std::vector<TPhrase>& CutOffPhraseList()
{
    static const std::vector<TPhrase> list = Phrases(CutOffPhrases, std::size(CutOffPhrases));
    return list;
}

const std::vector<TPhrase>& RemovedPhraseList()
{
    static const std::vector<TPhrase> list = Phrases(RemovedPhrases, std::size(RemovedPhrases));
    return list;
}

const std::vector<TPhrase>& RemovedLastList()
{
    static const std::vector<TPhrase> list = Phrases(RemovedLast.data(), RemovedLast.size());
    return list;
}

// A character of the reference, card or clock codes that follow a cut-off phrase.
bool IsCodeCharacter(const QString& upper, qsizetype i, bool firstScanned)
{
    const QChar c = upper.at(i);
    const char16_t u = c.unicode();
    if (u == u' ' || u == u'#' || u == u',' || u == u'-' || u == u'.' || u == u'/' || u == u':' || IsAsciiDigit(c))
        return true;
    // Right after the phrase only punctuation, a digit or a space counts, so "MAR" inside
    // "WALMART" is left alone because "T" stops the scan before it starts.
    if (firstScanned)
        return false;
    // Valid because a later character is never the first after the phrase, so i is at least one
    // past it.
    const QChar previous = upper.at(i - 1);
    const bool nextIsSpace = i + 1 < upper.size() && upper.at(i + 1) == u' ';
    const bool nextIsDigit = i + 1 < upper.size() && IsAsciiDigit(upper.at(i + 1));
    // The A or P of a clock time such as 10:30A.
    if ((u == u'A' || u == u'P') && previous != u' ' && nextIsSpace)
        return true;
    // A letter that starts a code such as " A45".
    return c.isLetter() && previous == u' ' && nextIsDigit;
}

bool IsRunCharacter(QChar c)
{
    return IsAsciiDigit(c) || c == u'-' || c == u'/';
}

// Removes reference codes after the first word: a run from the first to the last digit, "-" or "/" of a
// word when it has three or more characters, and a run that ends the text whatever its length.
QString RemoveTrailingCodes(const QString& s)
{
    // A text without a space or comma has no second word, and is returned unchanged.
    const qsizetype n = s.size();
    const auto isSeparator = [](QChar c) { return c == u' ' || c == u','; };
    qsizetype i = 0;
    while (i < n && !isSeparator(s.at(i)))
        ++i;
    std::vector<std::pair<qsizetype, qsizetype>> cuts;
    qsizetype runStart = -1;
    qsizetype runEnd = -1;
    for (; i < n; ++i) {
        const QChar c = s.at(i);
        if (isSeparator(c)) {
            // The run reaches from its first to its last run character, letters between included:
            // in "AB12C34," the part "12C34" (5 units) is cut and "AB" stays.
            if (runStart >= 0 && runEnd - runStart + 1 >= 3)
                cuts.emplace_back(runStart, runEnd + 1);
            runStart = -1;
            runEnd = -1;
        } else if (IsRunCharacter(c)) {
            if (runStart < 0)
                runStart = i;
            runEnd = i;
        }
    }
    // Only a run that touches the end of the text is cut here, at any length: "SHOP 12" loses
    // "12", but "SHOP 123A" keeps its last word because its run ends before "A".
    if (runStart >= 0 && runEnd == n - 1)
        cuts.emplace_back(runStart, n);
    if (cuts.empty())
        return s;
    QString result;
    result.reserve(n);
    qsizetype from = 0;
    // Cuts were collected left to right and never overlap, so copying the gaps between them
    // rebuilds the text.
    for (const auto& [begin, end] : cuts) {
        result += QStringView(s).mid(from, begin - from);
        from = end;
    }
    result += QStringView(s).mid(from);
    return result;
}

QString CollapseSpaces(const QString& s)
{
    // Only plain spaces are merged, so tabs and other blanks stay as they are.
    QString result;
    result.reserve(s.size());
    for (QChar c : s) {
        if (c == u' ' && !result.isEmpty() && result.back() == u' ')
            continue;
        result += c;
    }
    return result;
}

} // namespace

QString NormalizeQuotes(const QString& text)
{
    // Untouched texts keep sharing their buffer, which keeps loaded statements small. One pass over the
    // text: every stored field of every transaction comes through here.
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) {
            const char16_t u = c.unicode();
            // The first test turns away every unit below U+00B7, which covers ASCII, before the
            // three exact comparisons.
            return u >= 0x00B7 && (u == 0x00B7 || u == 0x2022 || u == 0x2018);
        }))
        return text;
    QString result = text;
    result.replace(QChar(0x00B7), QLatin1Char('-'));
    result.replace(QChar(0x2022), QLatin1Char('-'));
    result.replace(QChar(0x2018), QLatin1Char('\''));
    return result;
}

QString StripBankPhrases(const QString& text)
{
    // Phrases are removed in table order, each wherever it occurs, and the case of the rest is
    // kept.
    TTwinText t(text);
    for (const TPhrase& phrase : BankPhraseList())
        t.RemoveAll(phrase);
    QString s = t.text;
    // "#" becomes a blank so that "STORE#12" still splits into two words.
    s.replace(u'#', u' ');
    s = s.trimmed();

    // A date before the payee, as in "01/05/2018 WALMART".
    const qsizetype blank = s.indexOf(u' ');
    // The first word must be at least eight units long before it is offered to the date test.
    if (blank >= 8 && TDateHelper::IsDate(s.left(blank)))
        s.remove(0, blank + 1);

    // A date after it, as in "WALMART STORE 01/05/2018".
    if (text.size() >= 12 && s.size() >= 11 && s.at(s.size() - 11) == u' ' && TDateHelper::IsDate(s.right(10)))
        s.chop(11);
    // Trimmed again because removing a date can leave an edge blank.
    return s.trimmed();
}

// Works in stages (bank phrases, cut-offs with their codes, removed words, then codes and
// punctuation), and whenever a stage leaves nothing the text from the stage before is used again.
QString CleanPayee(const QString& text)
{
    TTwinText t(StripBankPhrases(NormalizeQuotes(text)));
    // When the bank phrases take everything, the raw input is the answer.
    if (t.text.isEmpty())
        return text;
    QString fallback = t.text;
    // For these texts the full original is what comes back if the cut-offs leave nothing.
    if (text.toUpper().startsWith(u"LOAN PAYMENT NO"))
        fallback = text;

    // Channel phrases with the reference numbers, card numbers and times that follow them.
    for (const TPhrase& phrase : CutOffPhraseList()) {
        if (!t.MayContain(phrase))
            continue;
        // Only the first occurrence of each phrase is cut; the list order puts longer phrases
        // before their shorter forms.
        const qsizetype at = t.upper.indexOf(phrase.upper);
        if (at < 0)
            continue;
        const qsizetype start = at + phrase.upper.size();
        qsizetype stop = start;
        // Example "CARD PURCHASE 12/03 A45 WALMART": the scan after "CARD PURCHASE" passes " 12/03
        // ", then "A" (blank before, digit after), "45" and the blank, and stops at "W".
        while (stop < t.upper.size() && IsCodeCharacter(t.upper, stop, stop == start))
            ++stop;
        // A phrase with no code after it is kept, so words that merely contain it survive.
        if (stop == start)
            continue;
        if (QStringView(t.upper).mid(stop, 3) == u"AT ")
            stop += 3;
        // A single blank takes the place of the cut so the words on either side stay apart.
        t.Replace(at, stop - at, u" ");
    }
    t.Trim();
    if (t.text.isEmpty())
        t = TTwinText(fallback);
    fallback = t.text;

    // Built once and kept; each holds one phrase for the RemoveAll calls below.
    static const std::vector<TPhrase> star = Phrases(std::array{u"*"}.data(), 1);
    static const std::vector<TPhrase> purchase = Phrases(std::array{u"PURCHASE"}.data(), 1);
    t.RemoveAll(star.front());
    for (const TPhrase& phrase : RemovedPhraseList())
        t.RemoveAll(phrase);
    // PURCHASE goes only when the Match test with the quoted word PURCHASES fails; MayContain
    // skips that test for texts that cannot hold the word.
    if (t.MayContain(purchase.front()) && !TMatchHelper::Match(t.text, QStringLiteral("\"PURCHASES\"")))
        t.RemoveAll(purchase.front());
    for (const TPhrase& phrase : RemovedLastList())
        t.RemoveAll(phrase);
    t.Trim();
    if (t.text.isEmpty())
        t = TTwinText(fallback);
    // The fallback becomes this stage's result, so an empty end result gives back the text after
    // the removals.
    fallback = t.text;

    QString s = t.text;
    // Compared with the case of the input, so only an upper-case "AT " is dropped here.
    if (s.startsWith(u"AT "))
        s.remove(0, 3);
    if (s.startsWith(u','))
        s.remove(0, 1);

    // Runs before commas become blanks, so commas still separate words for the run rules.
    s = RemoveTrailingCodes(s);

    s.replace(u',', u' ');
    s = s.trimmed();
    // Leading dashes are counted and removed in one step after trimming, so "-- SHOP" becomes "
    // SHOP" and then "SHOP".
    qsizetype dashes = 0;
    while (dashes < s.size() && s.at(dashes) == u'-')
        ++dashes;
    s.remove(0, dashes);
    s = CollapseSpaces(s).trimmed();
    // Only one trailing dash goes.
    if (s.endsWith(u'-'))
        s.chop(1);
    s = s.trimmed();
    // When the punctuation steps leave nothing, the text after the removals is the answer.
    return s.isEmpty() ? fallback : s;
}

// Blanks go too, so "12 MAIN ST." becomes "MAINST".
QString StripDigits(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (IsAsciiDigit(c) || u == u'-' || u == u'/' || u == u',' || u == u'.' || u == u' ')
            continue;
        result += c;
    }
    return result;
}

QString StripMarkers(const QString& text)
{
    // The stars go first: "1234 *T" loses its " T" once the star between them is gone.
    QString s = text.trimmed();
    s.remove(u'*');
    QString result;
    result.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = s.at(i).unicode();
        if (u == u'^' || u == u'<' || u == u'>' || u == u'|' || u == 0x2022)
            continue;
        // " T" goes in any case, also where a word starts with T.
        if (u == u' ' && i + 1 < s.size() && (s.at(i + 1) == u'T' || s.at(i + 1) == u't')) {
            ++i;
            continue;
        }
        result += s.at(i);
    }
    return result.trimmed();
}

QString ExtractCheckNumber(const QString& text)
{
    // Upper case via toUpper, so the keyword and word tests below ignore the case of the input.
    QString s = text.toUpper();
    // Every keyword starts with CH, and the replacements below put blanks, never nothing, between letters: a
    // text without CH holds no check number. Most descriptions leave here.
    if (!s.contains(u"CH"))
        return QString();
    // A deposit for a check names someone else's check.
    if (s.contains(u" FOR CHE"))
        return QString();
    // "N°" is how French and Italian statements write it ("CHEQUE N° 4471201").
    static constexpr std::array<const char16_t*, 11> spaced = {u"NUMBER", u"NBR", u"NUM", u"N\u00B0", u"NO", u".",
                                                               u",",      u"#",   u":",   u"-",       u"/"};
    const QChar space(u' ');
    for (const char16_t* word : spaced) {
        const QStringView what(word);
        // One-unit marks are replaced everywhere; longer words are first looked for with the cheap
        // IndexOf, so most texts skip the replace. "NUMBER" and "NBR" come before "NUM" and "NO"
        // so the longer forms go as a whole.
        if (what.size() == 1)
            s.replace(what.front(), space);
        else if (TextScan::IndexOf(s, what) >= 0)
            s.replace(what.data(), what.size(), &space, 1);
    }
    static constexpr std::array<const char16_t*, 4> keywords = {u"CHECK", u"CHEQUE", u"CHQ", u"CHK"};
    // "CHECK NO. 1234" becomes "CHECK    1234", and the word after CHECK, "1234", is read as the
    // number.
    for (const char16_t* keyword : keywords) {
        const QStringView word(keyword);
        const qsizetype at = s.indexOf(word);
        if (at < 0)
            continue;
        // s keeps only what follows the keyword, so later keywords are looked for there: in "CHECK
        // ABC CHQ 55" the word "ABC" fails, and CHQ then finds "55".
        s = s.mid(at + word.size()).trimmed();
        const qsizetype blank = s.indexOf(u' ');
        const QString candidate = blank < 0 ? s : s.left(blank);
        int number = 0;
        // A word that is zero, above the 32-bit range or not all digits lets the next keyword try;
        // "-" was turned into a blank above, so no negative number is read. The candidate text is
        // returned as it stands, so "00123" keeps its zeros.
        if (TextScan::ReadInt(candidate, number) && number != 0)
            return StripMarkers(candidate);
    }
    return QString();
}
