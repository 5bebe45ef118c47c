// Quorble - keyword lists: does a text meet one of the phrases of a list.
#include "recognition/MatchHelper.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringView>

#include <algorithm>
#include <array>
#include <memory>

#include <string_view>

namespace {

using TPhrases = QList<QString>;

// The PDF reader asks about the same few hundred lists for every text element; beyond this many different
// lists the cache starts over, so callers that build lists on the fly cannot make it grow without end.
constexpr qsizetype MaxCachedLists = 4096;

bool IsRemovedFromValue(QChar ch)
{
    switch (ch.unicode()) {
    case u'(':
    case u')':
    case u':':
    case u'/':
    case u'$':
    case u'\u20AC': // euro
    case u'\u00A3': // pound
    case u'\u00A5': // yen
    case u'\u00C2': // left over from a currency sign read in the wrong code page
    case u'\u2122': // trade mark
    case u'\u00AE': // registered
    case u'*':
    case u'&':
    case u'\\':
    case u'|':
    case u'.':
    case u'=':
    case u'-':
    case u'#':
    case u'\'':
    case u'`':
        return true;
    default:
        return false;
    }
}

// Quotes, commas inside quotes and doubled quotes as in a comma-separated line. A trailing comma gives a
// last, empty phrase; an unclosed quote runs to the end of the list.
TPhrases SplitPhrases(const QString& list)
{
    QString text = list.toUpper();
    text.remove(u' ');
    text.remove(u'.');

    TPhrases phrases;
    if (text.isEmpty())
        return phrases;
    const qsizetype n = text.size();
    qsizetype i = 0;
    for (;;) {
        QString phrase;
        if (i < n && text.at(i) == u'"') {
            ++i;
            while (i < n) {
                if (text.at(i) == u'"') {
                    if (i + 1 < n && text.at(i + 1) == u'"') {
                        phrase.append(u'"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                phrase.append(text.at(i++));
            }
        }
        const qsizetype comma = text.indexOf(u',', i);
        const qsizetype end = comma < 0 ? n : comma;
        phrase.append(QStringView(text).sliced(i, end - i));
        phrases.append(phrase);
        if (comma < 0)
            break;
        i = comma + 1;
    }
    return phrases;
}

// A list's phrases arranged for the three ways of matching: all of them for "equals", and the non-empty ones by
// their first character, so that "starts with" and "contains" compare only phrases that can begin where they look.
struct TCompiledList
{
    QSet<QString> All;
    std::array<QList<QString>, 128> ByAsciiFirst;
    QHash<char16_t, QList<QString>> ByOtherFirst;

    [[nodiscard]] const QList<QString>* StartingWith(QChar c) const
    {
        if (c.unicode() < 128)
            return &ByAsciiFirst[c.unicode()];
        const auto found = ByOtherFirst.constFind(c.unicode());
        return found == ByOtherFirst.constEnd() ? nullptr : &*found;
    }
};

std::shared_ptr<const TCompiledList> Compile(const QString& list)
{
    auto compiled = std::make_shared<TCompiledList>();
    for (const QString& phrase : SplitPhrases(list)) {
        compiled->All.insert(phrase);
        if (phrase.isEmpty())
            continue;
        const char16_t first = phrase.front().unicode();
        if (first < 128)
            compiled->ByAsciiFirst[first].append(phrase);
        else
            compiled->ByOtherFirst[first].append(phrase);
    }
    return compiled;
}

const TCompiledList& CachedList(const QString& list)
{
    // The PDF reader asks about a few constant lists in turn: they are found by the address of their text
    // before their text is hashed. An entry keeps its text alive, so an address it holds cannot have been
    // reused for another text.
    struct TByAddress
    {
        QString List;
        std::shared_ptr<const TCompiledList> Compiled;
    };
    static QHash<const QChar*, TByAddress> byAddress;
    static QHash<QString, std::shared_ptr<const TCompiledList>> byText;
    // Callers ask about one list many times in a row (every payee of a statement): comparing with the last
    // list is cheaper still. The last list is an entry of byAddress, which keeps its text and compiled form.
    static const QChar* lastData = nullptr;
    static qsizetype lastSize = 0;
    static const TCompiledList* lastCompiled = nullptr;
    if (lastCompiled != nullptr && list.constData() == lastData && list.size() == lastSize)
        return *lastCompiled;
    const auto known = byAddress.constFind(list.constData());
    if (known != byAddress.constEnd() && known->List.size() == list.size()) {
        lastData = known->List.constData();
        lastSize = known->List.size();
        lastCompiled = known->Compiled.get();
        return *lastCompiled;
    }
    auto it = byText.constFind(list);
    if (it == byText.constEnd()) {
        if (byText.size() >= MaxCachedLists)
            byText.clear();
        it = byText.insert(list, Compile(list));
    }
    if (byAddress.size() >= MaxCachedLists)
        byAddress.clear();
    const TByAddress& entry = *byAddress.insert(list.constData(), TByAddress{list, *it});
    lastData = entry.List.constData();
    lastSize = entry.List.size();
    lastCompiled = entry.Compiled.get();
    return *lastCompiled;
}

QString CleanValueSlow(const QString& value)
{
    QString clean;
    clean.reserve(value.size());
    for (const QChar ch : value) {
        if (!IsRemovedFromValue(ch))
            clean.append(ch);
    }

    // Payment Summary must not contain the phrase PAYMENTS once the blanks are gone.
    if (clean.size() > 5) {
        static constexpr QStringView payment = u"payment s";
        for (qsizetype at = clean.indexOf(payment, 0, Qt::CaseInsensitive); at >= 0;
             at = clean.indexOf(payment, at + payment.size(), Qt::CaseInsensitive))
            clean[at + payment.size() - 2] = u'_';
    }

    clean.remove(u' ');
    return std::move(clean).toUpper();
}

char16_t AsciiUpper(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
}

// The same for a text of ASCII characters (nearly all), where case folding is plain ASCII: a few passes
// over one buffer instead of appends and a case-insensitive search. `clean` is overwritten; its buffer is
// reused when it is large enough.
void CleanValue(const QString& value, QString& clean)
{
    const auto* in = reinterpret_cast<const char16_t*>(value.constData());
    const qsizetype n = value.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (in[i] >= 0x80) {
            clean = CleanValueSlow(value);
            return;
        }
    }

    clean.resize(n);
    auto* out = reinterpret_cast<char16_t*>(clean.data());
    qsizetype kept = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (!IsRemovedFromValue(QChar(in[i])))
            out[kept++] = in[i];
    }

    // "PAYMENT S": found by its blank, which is what gets marked. The phrase cannot overlap itself, so
    // marking each occurrence in turn finds what a search would.
    static constexpr std::u16string_view payment = u"PAYMENT";
    const auto size = static_cast<qsizetype>(payment.size());
    for (qsizetype blank = size; blank + 1 < kept; ++blank) {
        if (out[blank] != u' ' || AsciiUpper(out[blank + 1]) != u'S')
            continue;
        qsizetype k = 0;
        while (k < size && AsciiUpper(out[blank - size + k]) == payment[std::size_t(k)])
            ++k;
        if (k == size)
            out[blank] = u'_';
    }

    qsizetype written = 0;
    for (qsizetype i = 0; i < kept; ++i) {
        if (out[i] != u' ')
            out[written++] = AsciiUpper(out[i]);
    }
    clean.truncate(written);
}

bool PhraseMatches(const QString& value, const QString& phrase, bool hasToBeExact, bool hastoStartWith)
{
    if (hasToBeExact)
        return phrase == value;
    if (phrase.isEmpty())
        return false;
    return hastoStartWith ? value.startsWith(phrase) : value.contains(phrase);
}

// Whether one of `phrases` (all non-empty) starts the `size` characters at `text`: a case-sensitive
// startsWith, compared in place. Searches run over every position of every text, so the call overhead counts.
bool AnyStartsAt(const QList<QString>& phrases, const char16_t* text, qsizetype size)
{
    for (const QString& phrase : phrases) {
        const qsizetype m = phrase.size();
        if (m <= size && std::equal(text, text + m, reinterpret_cast<const char16_t*>(phrase.constData())))
            return true;
    }
    return false;
}

bool Search(const TCompiledList& list, const QString& value, bool hasToBeExact, bool hastoStartWith)
{
    if (hasToBeExact)
        return list.All.contains(value);
    const auto* text = reinterpret_cast<const char16_t*>(value.constData());
    const qsizetype size = value.size();
    if (hastoStartWith) {
        const QList<QString>* phrases = value.isEmpty() ? nullptr : list.StartingWith(value.front());
        return phrases != nullptr && AnyStartsAt(*phrases, text, size);
    }
    for (qsizetype at = 0; at < size; ++at) {
        const QList<QString>* phrases = list.StartingWith(QChar(text[at]));
        if (phrases != nullptr && !phrases->isEmpty() && AnyStartsAt(*phrases, text + at, size - at))
            return true;
    }
    return false;
}

} // namespace

bool TMatchHelper::Match(const QString& sValue, const QString& matchesAsString, bool hasToBeExact, bool hastoStartWith,
                         const QString& extraValue)
{
    // A text is mostly asked about several lists in a row: it is cleaned once. The copy kept holds the text, so
    // the same address and length mean the same text.
    static QString lastValue;
    static QString lastClean;
    if (sValue.constData() != lastValue.constData() || sValue.size() != lastValue.size() || sValue.isNull()) {
        CleanValue(sValue, lastClean);
        lastValue = sValue;
    }
    const QString& value = lastClean;
    const TCompiledList& list = CachedList(matchesAsString);
    const bool found = Search(list, value, hasToBeExact, hastoStartWith);
    if (found)
        return true;
    // The extra phrase comes last, so whether the list already holds it does not change the answer.
    return !extraValue.isEmpty() && PhraseMatches(value, extraValue.toUpper(), hasToBeExact, hastoStartWith);
}

int TMatchHelper::MatchList(const QStringList& list, const QString& matchesAsString, bool hasToBeExact,
                            bool hastoStartWith, const QString& extraValue, QStringList* excludeList,
                            const QString& negativeMatch, bool negativeMatchStart, bool dry)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString line = list.at(i).toUpper();
        if (excludeList && excludeList->contains(line, Qt::CaseInsensitive))
            continue;
        if (!negativeMatch.isEmpty() && Match(line, negativeMatch, false, negativeMatchStart, QString()))
            continue;

        // Column headers carry occurrence numbers (AMOUNT#2) and still meet the phrase AMOUNT.
        QString text = line;
        const qsizetype hash = line.indexOf(u'#');
        if (hash >= 0) {
            bool isNumber = false;
            (void)QStringView(line).sliced(hash + 1).toInt(&isNumber);
            if (isNumber)
                text = line.left(hash).trimmed();
        }

        // Matching has no side effects, so the lines after the first match need no visit.
        if (Match(text, matchesAsString, hasToBeExact, hastoStartWith, extraValue)) {
            if (excludeList && !dry)
                excludeList->append(line);
            return static_cast<int>(i);
        }
    }
    return -1;
}
