// Quorble - a positioned piece of text on a PDF page and what kind of value it holds.
#include "pdf/TextElement.h"

#include "pdf/CompleteTable.h"
#include "pdf/Line.h"
#include "pdf/Page.h"
#include "pdf/StatementKeywords.h"
#include "recognition/Amounts.h"
#include "recognition/DateHelper.h"
#include "recognition/MatchHelper.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace {

bool IsDateText(const QString& s)
{
    return TDateHelper::IsDate(s, false);
}

// Coordinates come from arbitrary documents: derived values saturate instead of overflowing.
int Saturate(qint64 value)
{
    return static_cast<int>(
        std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int Compare(qint64 a, qint64 b)
{
    return (a > b) - (a < b);
}

// Reads a whole decimal number the way a plain integer conversion does: optional sign, digits, blanks
// around it allowed.
bool ReadsAsInteger(const QString& s, int& value)
{
    bool ok = false;
    value = s.toInt(&ok, 10);
    return ok;
}

bool IsNonNegativeInteger(const QString& s)
{
    int value = 0;
    return ReadsAsInteger(s, value) && value >= 0;
}

// A leading value (date or amount) followed by a space within the first 19 characters; the longest wins.
template<class IsValue>
bool SplitLeadingValue(const QString& text, IsValue isValue, QString& head, QString& rest)
{
    head.clear();
    rest.clear();
    for (qsizetype p = std::min<qsizetype>(text.size(), 20); p >= 2; --p) {
        if (text.at(p - 1) != QLatin1Char(' '))
            continue;
        const QString candidate = text.left(p - 1);
        if (isValue(candidate)) {
            head = candidate;
            rest = text.mid(p).trimmed();
            return true;
        }
    }
    return false;
}

// Where `t` sits in the page's Texts: `tindex` when it points at it, else wherever it is (-1 when absent).
int ResolveIndex(const TTextElement* t, int tindex, const TPage& page)
{
    if (tindex >= 0 && static_cast<size_t>(tindex) < page.Texts.size() && page.Texts[tindex].get() == t)
        return tindex;
    return page.IndexOfText(t);
}

// Width of `word` in an element of width `totalWidth` holding `totalLength` characters.
int WordWidth(qint64 totalWidth, qsizetype wordLength, qsizetype totalLength)
{
    return Saturate(totalWidth * wordLength / totalLength);
}

void InsertAfter(TPage& page, int index, const QString& word, const TTextElement& t, int width)
{
    auto element = std::make_unique<TTextElement>(word, t.Top, Saturate(qint64(t.Right()) - width), t.Height, width);
    page.Texts.insert(static_cast<size_t>(index) + 1, std::move(element));
}

bool MatchesHeaderTitle(const QString& s)
{
    return TMatchHelper::Match(s, StatementKeywords::AllHeaderWords, true);
}

// A header text qualifies for splitting when it holds a description title or two titles of other kinds.
bool QualifiesAsHeader(const QString& s)
{
    using namespace StatementKeywords;
    if (TMatchHelper::Match(s, HeaderWords, true) || TMatchHelper::Match(s, DetailsHeaderWords))
        return true;
    const int kinds = int(TMatchHelper::Match(s, ShortDateHeaderWords)) +
                      int(TMatchHelper::Match(s, QStringLiteral("\"TRANSPOST\""), true)) +
                      int(TMatchHelper::Match(s, AmountHeaderWords)) + int(TMatchHelper::Match(s, DebitHeaderWords)) +
                      int(TMatchHelper::Match(s, CreditHeaderWords)) + int(TMatchHelper::Match(s, CheckHeaderWords));
    return kinds >= 2;
}

template<class T>
TTextElement* Raw(T& item)
{
    if constexpr (std::is_pointer_v<T>)
        return item;
    else
        return item.get();
}

// Bottom-up merge sort. It only ever compares elements of two adjacent runs and bounds every index by the
// run ends, so a comparer that is not a strict weak order (the column comparer is not transitive) gives some
// order instead of undefined behaviour as with std::sort. Taking from the right run only when it is strictly
// smaller keeps equal elements in their order.
template<class T>
void MergeSort(std::vector<T>& list, TTextElementComparer comparer)
{
    const size_t n = list.size();
    if (n < 2)
        return;
    std::vector<T> buffer(n);
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            const size_t mid = std::min(lo + width, n);
            const size_t hi = std::min(lo + 2 * width, n);
            size_t i = lo;
            size_t j = mid;
            size_t k = lo;
            while (i < mid && j < hi) {
                if (comparer(Raw(list[j]), Raw(list[i])) < 0)
                    buffer[k++] = std::move(list[j++]);
                else
                    buffer[k++] = std::move(list[i++]);
            }
            while (i < mid)
                buffer[k++] = std::move(list[i++]);
            while (j < hi)
                buffer[k++] = std::move(list[j++]);
        }
        list.swap(buffer);
    }
}

using TClassification = TTextElement::TClassification;

bool HasAsciiDigit(QStringView s)
{
    for (const QChar c : s)
        if (c.unicode() >= u'0' && c.unicode() <= u'9')
            return true;
    return false;
}

// An amount written with a decimal point (12.50, 1,234.56): its last "." comes after any "," and has one or two
// digits after it. The dot of 1.234,56 or 1.500 groups thousands; such a statement still writes dates with dots.
bool HasDecimalPoint(QStringView s)
{
    const qsizetype point = s.lastIndexOf(QLatin1Char('.'));
    if (point < 0 || point < s.lastIndexOf(QLatin1Char(',')))
        return false;
    qsizetype digits = 0;
    while (point + 1 + digits < s.size() && s.at(point + 1 + digits).isDigit())
        ++digits;
    return digits == 1 || digits == 2;
}

// NIL is how some banks write a zero amount. The keyword matcher drops punctuation and blanks and compares in
// upper case, so a text without an L is never NIL; that spares most texts the matcher.
bool IsNil(const QString& r)
{
    for (const QChar c : r)
        if (c == u'L' || c == u'l')
            return TMatchHelper::Match(r, QStringLiteral("\"NIL\""), true, true);
    return false;
}

// "D 12.00", "S 12,00": a debit mark set apart from an unsigned amount.
bool IsDebitMarkBefore(const QString& r)
{
    return r.size() > 2 && (r.front() == QLatin1Char('D') || r.front() == QLatin1Char('S')) && r.at(1) == u' ' &&
           r.at(2).isDigit();
}

// The S or H after "12,00 S" / "12,00 H" (a blank between); null when there is none.
QChar SollHabenMark(const QString& r)
{
    if (r.size() < 4 || r.at(r.size() - 2) != u' ' || !r.at(r.size() - 3).isDigit())
        return {};
    const QChar mark = r.back().toUpper();
    return mark == QLatin1Char('S') || mark == QLatin1Char('H') ? mark : QChar();
}

void ConfirmAgain(const TClassification& classification)
{
    if (classification.Confirmation.Order >= 0)
        TDateHelper::ConfirmAgain(classification.Confirmation);
}

bool StillHolds(const TClassification& classification)
{
    return classification.Generation == TDateHelper::Generation() &&
           (classification.Separator.isNull() || classification.Separator == SystemDecimalSeparator());
}

// Classifies the trimmed text `r`, with the effects on the date recogniser that this has.
TClassification Classify(const QString& r)
{
    TClassification result;
    result.Generation = TDateHelper::Generation();
    const auto turnOffDotsForAmount = [](QStringView s) {
        if (HasDecimalPoint(s) && TDateHelper::IsDotConsideredAsSeparator())
            TDateHelper::ConsiderDotAsSeparator(false);
    };

    if (IsNil(r)) {
        result.Type = TTextElementType::tenumber;
        return result;
    }
    if (TDateHelper::IsDate(r, result.Confirmation) && !r.contains(QLatin1Char('$'))) {
        const bool twoDots = r.count(QLatin1Char('.')) >= 2;
        const bool separated =
            twoDots || r.contains(QLatin1Char('/')) || r.contains(QLatin1Char('-')) || r.contains(QLatin1Char(' '));
        // Compact forms such as 05JAN or 05JAN18; a bare year or a long run of digits is no date.
        const bool compact = (r.size() == 5 || r.size() == 7 || r.size() == 9) && !r.contains(QLatin1Char(',')) &&
                             !r.contains(QLatin1Char('.'));
        if (separated || compact) {
            result.Type = TTextElementType::tedate;
            if (r.contains(QLatin1Char('/')))
                TDateHelper::ConsiderDotAsSeparator(false);
            return result;
        }
    }
    // Amounts need digits, and `r` without its first character has none when `r` has none.
    if (HasAsciiDigit(r)) {
        result.Separator = SystemDecimalSeparator();
        if (IsAmount(r, result.Separator)) {
            result.Type = TTextElementType::tenumber;
            turnOffDotsForAmount(r);
            return result;
        }
        // One stray character glued in front of an amount (a marker or a currency letter). A debit mark (D, or
        // S for Soll) set apart by a blank makes the amount negative.
        if (r.size() > 1 && IsAmount(r.mid(1), result.Separator)) {
            result.Type = TTextElementType::tenumber;
            result.Cut = IsDebitMarkBefore(r) ? TClassification::TCut::FirstNegative : TClassification::TCut::First;
            turnOffDotsForAmount(QStringView(r).mid(1).trimmed());
            return result;
        }
        // A Soll or Haben mark after an amount: "12,00 S", "12,00 H".
        if (const QChar mark = SollHabenMark(r); !mark.isNull() && IsAmount(r.chopped(2), result.Separator)) {
            result.Type = TTextElementType::tenumber;
            result.Cut = mark == QLatin1Char('S') ? TClassification::TCut::LastNegative : TClassification::TCut::Last;
            turnOffDotsForAmount(QStringView(r).chopped(2));
            return result;
        }
    }
    result.Type = TTextElementType::tetext;
    return result;
}

// The classifications of recent texts: statements repeat their dates, words and phrases many times. Entries
// hold only while the date recogniser's state stays as it was; the first classification under a new state
// empties the cache. Long texts rarely repeat and are not kept.
class TClassificationCache
{
public:
    const TClassification* Find(const QString& r)
    {
        const quint64 generation = TDateHelper::Generation();
        if (generation != FGeneration) {
            FEntries.clear();
            FGeneration = generation;
        }
        const auto found = FEntries.constFind(r);
        return found != FEntries.constEnd() && StillHolds(*found) ? &*found : nullptr;
    }

    void Add(const QString& r, const TClassification& classification)
    {
        // A classification that changed the state (it switched dots off) holds no longer. Amounts rarely
        // repeat: kept, they would only push out the dates and words that do and regrow the table every few pages.
        if (r.size() > MaxTextLength || classification.Type == TTextElementType::tenumber ||
            classification.Generation != FGeneration || TDateHelper::Generation() != FGeneration)
            return;
        if (FEntries.size() >= MaxEntries)
            FEntries.clear();
        FEntries.insert(r, classification);
    }

private:
    static constexpr qsizetype MaxTextLength = 64;
    static constexpr qsizetype MaxEntries = 4096;

    QHash<QString, TClassification> FEntries;
    quint64 FGeneration = 0;
};

TClassificationCache& ClassificationCache()
{
    static TClassificationCache cache;
    return cache;
}

} // namespace

TTextElement::TTextElement(const QString& aValue)
{
    SetValue(aValue);
}

TTextElement::TTextElement(const QString& aValue, int aTop, int aLeft, int aHeight, int aWidth)
    : Top(aTop), Height(aHeight), Left(aLeft), Width(aWidth)
{
    SetValue(aValue);
}

void TTextElement::SetValue(const QString& value)
{
    // The element's own text handed back (post-processing normalises a text that needs nothing, copies an
    // element): it is stored trimmed, so there is nothing to trim or compare.
    if (FReusable && value.constData() == FValue.constData() && value.size() == FValue.size() &&
        StillHolds(FClassification)) {
        ConfirmAgain(FClassification);
        ElementType = FClassification.Type;
        return;
    }
    // Most texts come trimmed already; trimmed() would be a call all the same.
    const bool trimmed = value.isEmpty() || (!value.front().isSpace() && !value.back().isSpace());
    const QString r = trimmed ? value : value.trimmed();
    // The same text classified again (post-processing normalises a text that needs nothing, copies an element)
    // finds the same as before while nothing else changed.
    if (FReusable && r == FValue && StillHolds(FClassification)) {
        ConfirmAgain(FClassification);
        ElementType = FClassification.Type;
        return;
    }
    TClassificationCache& cache = ClassificationCache();
    if (const TClassification* known = cache.Find(r)) {
        ConfirmAgain(*known);
        Apply(r, *known);
        return;
    }
    const TClassification classification = Classify(r);
    cache.Add(r, classification);
    Apply(r, classification);
}

std::unique_ptr<TTextElement> TTextElement::CopyOf(const TTextElement& source)
{
    std::unique_ptr<TTextElement> copy(new TTextElement());
    copy->Top = source.Top;
    copy->Height = source.Height;
    copy->Left = source.Left;
    copy->Width = source.Width;
    copy->FValue = source.FValue;
    copy->FClassification = source.FClassification;
    copy->FReusable = source.FReusable;
    copy->SetValue(source.FValue);
    return copy;
}

void TTextElement::Apply(const QString& r, const TClassification& classification)
{
    FIsAmount = -1;
    FNoLeadingDate = false;
    ElementType = classification.Type;
    using TCut = TClassification::TCut;
    switch (classification.Cut) {
    case TCut::None:
        FValue = r;
        break;
    case TCut::First:
        FValue = r.mid(1).trimmed();
        break;
    case TCut::FirstNegative:
        FValue = QLatin1Char('-') + r.mid(1).trimmed();
        break;
    case TCut::Last:
        FValue = r.chopped(1).trimmed();
        break;
    case TCut::LastNegative:
        FValue = QLatin1Char('-') + r.chopped(1).trimmed();
        break;
    }
    FClassification = classification;
    FReusable = classification.Cut == TCut::None;
}

int TTextElement::Right() const
{
    return Saturate(qint64(Left) + Width - 1);
}

int TTextElement::Bottom() const
{
    return Saturate(qint64(Top) + Height - 1);
}

int TTextElement::Middle() const
{
    return Saturate(qint64(Top) + std::max(Height / 2 - 1, 0));
}

int TTextElement::HMiddle() const
{
    return Saturate(qint64(Left) + std::max(Width / 2 - 1, 0));
}

double TTextElement::AmountValue() const
{
    return StrToAmount(FValue);
}

TDateTime TTextElement::DateValue() const
{
    TDateTime date = 0;
    return TDateHelper::ConvertDate(FValue, date, FYear) ? date : 0;
}

bool TTextElement::isWholeNumber() const
{
    // A whole number never holds a decimal point or a group separator; most elements that get here are amounts.
    if (FValue.contains(QLatin1Char('.')) || FValue.contains(QLatin1Char(',')))
        return false;
    if (ElementType == TTextElementType::tenumber && FValue.size() < 6)
        return true;
    QString digits = FValue;
    digits.remove(QLatin1Char('^')).remove(QLatin1Char('*'));
    int value = 0;
    return ReadsAsInteger(digits.trimmed(), value) && value > 0;
}

bool TTextElement::isAmount() const
{
    const QChar separator = SystemDecimalSeparator();
    if (FIsAmount < 0 || separator != FAmountSeparator) {
        FIsAmount = CheckIfAmount(FValue) ? 1 : 0;
        FAmountSeparator = separator;
    }
    return FIsAmount == 1;
}

bool TTextElement::CheckIfAmount(const QString& s)
{
    if (!IsAmount(s))
        return false;
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    if (dot >= 0 && IsNonNegativeInteger(s.mid(dot + 1, 2)))
        return true;
    const qsizetype comma = s.indexOf(QLatin1Char(','));
    return comma >= 0 && IsNonNegativeInteger(s.mid(comma + 1, 2));
}

bool TTextElement::CheckIfDate(const QString& s)
{
    return IsDateText(s);
}

bool TTextElement::ExtractDate(QString& sdate, QString& smemo) const
{
    // The walk asks whether a text starts with a date several times; a "no" holds while the date recogniser's
    // state is the same (and finding none changed nothing there).
    const quint64 generation = TDateHelper::Generation();
    if (FNoLeadingDate && FNoLeadingDateGeneration == generation) {
        sdate.clear();
        smemo.clear();
        return false;
    }
    const bool found = SplitLeadingValue(FValue, IsDateText, sdate, smemo);
    FNoLeadingDate = !found;
    FNoLeadingDateGeneration = generation;
    return found;
}

bool TTextElement::ExtractAmount(QString& samount, QString& smemo) const
{
    return SplitLeadingValue(
        FValue, [](const QString& s) { return IsAmount(s); }, samount, smemo);
}

bool TTextElement::StartsWithDate() const
{
    QString sdate;
    QString smemo;
    return ExtractDate(sdate, smemo);
}

bool TTextElement::FitsElementVertically(const TTextElement& t) const
{
    return Right() >= t.Left && t.Right() >= Left;
}

bool TTextElement::FitsLineHorizontally(const TLine& line) const
{
    return Bottom() >= line.Top && line.Bottom >= Top;
}

bool TTextElement::FitsLineVertically(const TLine& header) const
{
    return Right() >= header.Left && header.Right >= Left;
}

bool TTextElement::UnderLine(const TLine& line) const
{
    return line.Left < Right() && Left < line.Right && line.Left < HMiddle();
}

bool TTextElement::FitsMemoColumn(const TCompleteTable& c) const
{
    const TTextElement* memo = c.MemoColumn();
    return memo != nullptr && FitsElementVertically(*memo);
}

bool TTextElement::AmountOnLine(const TTextElement& tfirst, int tindex, TPage& page)
{
    const int bottom = tfirst.Bottom();
    for (qint64 i = qint64(tindex) + 1; i <= qint64(tindex) + 21 && i < qint64(page.Texts.size()); ++i) {
        TTextElement* q = page.Texts[i].get();
        if (q->isText())
            BreakIt(q, static_cast<int>(i), page);
        if (q->Top >= bottom)
            return false;
        if (q->isAmount())
            return true;
    }
    return false;
}

bool TTextElement::DateOnLine(const TTextElement& tfirst, int tindex, TPage& page)
{
    const int bottom = tfirst.Bottom();
    for (qint64 i = qint64(tindex) + 1; i <= qint64(tindex) + 21 && i < qint64(page.Texts.size()); ++i) {
        TTextElement* q = page.Texts[i].get();
        if (q->isText())
            BreakIt(q, static_cast<int>(i), page);
        if (q->Top > bottom)
            return false;
        if (q->isDate())
            return true;
    }
    return false;
}

bool TTextElement::TextOnlyOnLine(const TTextElement& tfirst, int tindex, TPage& page)
{
    const int bottom = tfirst.Bottom();
    const qint64 count = qint64(page.Texts.size());
    for (qint64 i = qint64(tindex) + 1; i <= qint64(tindex) + 4 && i < count; ++i) {
        const TTextElement* q = page.Texts[i].get();
        if (q->Top > bottom)
            break;
        if (!q->isText())
            return false;
    }
    for (qint64 i = std::min<qint64>(tindex, count) - 1; i >= qint64(tindex) - 4 && i >= 0; --i) {
        const TTextElement* q = page.Texts[i].get();
        if (q->Bottom() >= bottom && !q->isText())
            return false;
    }
    return true;
}

void TTextElement::BreakIt(TTextElement* t, int tindex, TPage& page)
{
    if (t == nullptr)
        return;
    const int index = ResolveIndex(t, tindex, page);
    const QString text = t->Value();
    const qint64 totalWidth = t->Width;
    const qsizetype totalLength = text.size();
    if (index < 0 || totalLength == 0)
        return;
    // One word (most texts the walk meets): it stays as it is, its text set again.
    if (!text.contains(QLatin1Char(' '))) {
        t->SetValue(text);
        return;
    }
    QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return;

    // A date or an amount written with spaces (12 Jan 2018, 1 234.56) stays one value.
    for (qsizetype i = 0; i + 1 < words.size();) {
        const QString joined = words.at(i) + QLatin1Char(' ') + words.at(i + 1);
        if (CheckIfDate(joined) || CheckIfAmount(joined)) {
            words[i] = joined;
            words.removeAt(i + 1);
        } else {
            ++i;
        }
    }
    for (qsizetype i = words.size() - 1; i >= 1; --i) {
        const int w = WordWidth(totalWidth, words.at(i).size(), totalLength);
        InsertAfter(page, index, words.at(i), *t, w);
        t->Width = Saturate(qint64(t->Width) - w);
    }
    t->SetValue(words.at(0));
    t->Width = WordWidth(totalWidth, words.at(0).size(), totalLength);
}

void TTextElement::BreakHeader(TTextElement* t, int tindex, TPage& page)
{
    if (t == nullptr)
        return;
    const QString text = t->Value();
    if (TMatchHelper::Match(text, StatementKeywords::NotTitleOpeners, false, true) || !QualifiesAsHeader(text))
        return;
    const int index = ResolveIndex(t, tindex, page);
    const qint64 totalWidth = t->Width;
    const qsizetype totalLength = text.size();
    QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (index < 0 || totalLength == 0 || words.isEmpty())
        return;

    // Titles of two or three words (POST DATE) are joined back; matching ignores the missing spaces.
    for (qsizetype i = 0; i + 1 < words.size();) {
        const QString two = words.at(i) + words.at(i + 1);
        if (MatchesHeaderTitle(two)) {
            words[i] = two;
            words.removeAt(i + 1);
        } else if (i + 2 < words.size() && MatchesHeaderTitle(two + words.at(i + 2))) {
            words[i] = two + words.at(i + 2);
            words.remove(i + 1, 2);
        } else {
            ++i;
        }
    }
    qint64 splitOff = 0;
    for (qsizetype i = words.size() - 1; i >= 1; --i) {
        const int w = WordWidth(totalWidth, words.at(i).size(), totalLength);
        InsertAfter(page, index, words.at(i), *t, w);
        splitOff += words.at(i).size() + 1;
        t->Width = Saturate((totalLength - splitOff) * totalWidth / totalLength);
    }
    t->SetValue(words.at(0));
    t->Width = WordWidth(totalWidth, words.at(0).size(), totalLength);
}

int TextElementCharComparer(const TTextElement* a, const TTextElement* b)
{
    if (const int byTop = Compare(a->Top, b->Top))
        return byTop;
    return Compare(a->Left, b->Left);
}

int TextElementStrictLeftComparer(const TTextElement* a, const TTextElement* b)
{
    return Compare(a->Left, b->Left);
}

int TextElementColumnComparer(const TTextElement* a, const TTextElement* b)
{
    if (a->Value() == b->Value() && a->Top == b->Top && a->Left == b->Left)
        return 0;
    if (a->HeaderElement != nullptr && a->HeaderElement == b->HeaderElement) {
        // Within one column: rows by Top, cells that overlap vertically count as one row.
        const bool sameRow = a->Top == b->Top || (b->Top < a->Bottom() && a->Top < b->Bottom());
        if (!sameRow)
            return Compare(a->Top, b->Top);
        return Compare(a->Left, b->Left);
    }
    const qint64 topDistance = std::abs(qint64(a->Top) - b->Top);
    const bool sameColumn =
        a->Left == b->Left || (b->Left < a->Right() && a->Left < b->Right() && topDistance > a->Height / 2);
    if (!sameColumn)
        return Compare(a->Left, b->Left);
    if (topDistance > 1)
        return Compare(a->Top, b->Top);
    return 0;
}

void SortTextElements(std::vector<TTextElement*>& list, TTextElementComparer comparer)
{
    MergeSort(list, comparer);
}

void SortTextElements(std::vector<std::unique_ptr<TTextElement>>& list, TTextElementComparer comparer)
{
    MergeSort(list, comparer);
}
