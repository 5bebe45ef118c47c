// Quorble - the rectangle engine on Poppler's word list.
#include "pdf/engines/PopplerRectEngine.h"

#include <poppler-qt6.h>

#include <QFileInfo>
#include <QVarLengthArray>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// A page whose text takes longer than this is a damaged or hostile file; its text is dropped.
constexpr std::chrono::seconds PageTimeBudget{10};
// The largest page side a PDF may declare (200 inches). Poppler's text pool grows with the page, so the text of
// a larger page is not read.
constexpr double MaxPageSide = 14400;
// Height of one band of the run index, in points: about a line of small print. A run that spans more bands than
// TallRunBands is kept apart, and a look-up over more than WideQueryBands reads every run.
constexpr double BandStep = 6;
// With the 6-point step, bands run out only when the text spans more than 8191 × 6 = 49146 points;
// IndexRuns then widens the step so that the count stays at 8192.
constexpr size_t MaxBands = 8192;
// A run is tall when its first and last band differ by 16 or more (about 96 points at the 6-point
// step); tall runs sit in FTallRuns and are offered to every look-up.
constexpr long long TallRunBands = 16;
// A look-up whose bands differ by more than 64 returns every run of the page instead of merging
// band lists.
constexpr long long WideQueryBands = 64;
// Share of the text height that a gap may exceed a space by and still join two words of a phrase.
constexpr double WordGapShare = 0.2;

// Swallows every Poppler message.
void QuietPoppler(const QString& /*message*/, const QVariant& /*closure*/) {}

// Poppler calls this with the closure while it builds the word list; the closure holds the
// deadline as milliseconds on the steady clock, and true asks Poppler to stop.
bool PastDeadline(const QVariant& closure)
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() > closure.toLongLong();
}

// Uses the same steady clock and unit as PastDeadline, so the two values compare directly.
QVariant DeadlineFromNow()
{
    const auto deadline = std::chrono::steady_clock::now().time_since_epoch() + PageTimeBudget;
    return QVariant::fromValue(
        static_cast<qlonglong>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline).count()));
}

// Texts are collected in a plain buffer and become a QString once.
using TTextBuffer = QVarLengthArray<char16_t, 256>;

// A code point above U+FFFF becomes a surrogate pair; anything else is one UTF-16 unit.
void AppendCode(TTextBuffer& text, char32_t code)
{
    if (QChar::requiresSurrogates(code)) {
        text.append(QChar::highSurrogate(code));
        text.append(QChar::lowSurrogate(code));
    } else {
        text.append(static_cast<char16_t>(code));
    }
}

// In points y grows upwards, so the union takes the larger Top and the smaller Bottom.
TPdfRect Unite(const TPdfRect& a, const TPdfRect& b)
{
    return {std::min(a.Left, b.Left), std::max(a.Top, b.Top), std::max(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

// The tolerances widen the rectangle on each side; all edges count as inside.
bool Contains(const TPdfRect& r, double x, double y, double xTolerance = 0, double yTolerance = 0)
{
    return x >= r.Left - xTolerance && x <= r.Right + xTolerance && y >= r.Bottom - yTolerance &&
           y <= r.Top + yTolerance;
}

// Boxes that only touch at an edge count as overlapping.
bool Overlaps(const TPdfRect& a, const TPdfRect& b)
{
    return a.Left <= b.Right && b.Left <= a.Right && a.Bottom <= b.Top && b.Bottom <= a.Top;
}

// Puts Left at or below Right and Top at or above Bottom, so a rectangle given with swapped
// corners selects the same area.
TPdfRect Normalised(const TPdfRect& r)
{
    return {std::min(r.Left, r.Right), std::max(r.Top, r.Bottom), std::max(r.Left, r.Right), std::min(r.Top, r.Bottom)};
}

// Measured in Poppler's space; negative when the two boxes overlap.
double WordGap(const Poppler::TextBox& left, const Poppler::TextBox& right)
{
    return right.boundingBox().left() - left.boundingBox().right();
}

} // namespace

// The error function is set for Poppler as a whole, not only for this instance.
TPopplerRectEngine::TPopplerRectEngine()
{
    // Poppler reports every oddity of a file on standard error; the core writes no log.
    Poppler::setDebugErrorFunction(QuietPoppler, QVariant());
}

TPopplerRectEngine::~TPopplerRectEngine() = default;

// The old document and page go first, so a failed open leaves the engine inactive and
// ThrowInactive reports FFailure; the password serves as both owner and user password, and its
// bytes are wiped once Poppler has them.
void TPopplerRectEngine::Activate(const QString& fileName, const QString& password)
{
    FDocument.reset();
    ClearPage();
    QByteArray secret = password.toUtf8();
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(fileName, secret, secret);
    secret.fill('\0');
    if (!document) {
        FFailure =
            QFileInfo::exists(fileName) ? u"the file is damaged or is not a PDF"_s : u"the file does not exist"_s;
        throw EPdfError(u"Cannot open the PDF file: "_s + FFailure);
    }
    // A document that loads but stays locked was not unlocked by the given password, or needs one
    // when none was given.
    if (document->isLocked()) {
        FFailure = password.isEmpty() ? u"the file needs a password"_s : u"the password is wrong"_s;
        throw EPdfError(u"Cannot open the PDF file: "_s + FFailure, true);
    }
    FFailure.clear();
    FDocument = std::move(document);
}

bool TPopplerRectEngine::IsActive() const
{
    return FDocument != nullptr;
}

void TPopplerRectEngine::ThrowInactive() const
{
    const QString reason = FFailure.isEmpty() ? u"no file was opened"_s : FFailure;
    throw EPdfError(InactiveComponentMessage(u"PDF"_s) + u": "_s + reason);
}

// Throws when no document is active; a negative count from Poppler becomes 0.
int TPopplerRectEngine::PageCount()
{
    if (!FDocument)
        ThrowInactive();
    return std::max(FDocument->numPages(), 0);
}

// FBandOrigin and FBandStep are not reset here; IndexRuns sets them again before any look-up reads
// them.
void TPopplerRectEngine::ClearPage()
{
    FPageWidth = FPageHeight = 0;
    FChars.clear();
    FRuns.clear();
    FBands.clear();
    FTallRuns.clear();
    FCandidates.clear();
}

// Buckets runs by vertical extent. Example: runs between 100 and 700 points give origin 100, step
// max(6, 600 / 8191) = 6 and 101 bands; a run from 112 to 121 goes into bands 2 and 3.
void TPopplerRectEngine::IndexRuns()
{
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    for (const TRun& run : FRuns)
        if (std::isfinite(run.Box.Bottom) && std::isfinite(run.Box.Top)) {
            low = std::min(low, run.Box.Bottom);
            high = std::max(high, run.Box.Top);
        }
    // Also true when no run has finite edges, which leaves a single band at origin 0.
    if (!(low <= high))
        low = high = 0;
    FBandOrigin = low;
    FBandStep = std::max(BandStep, (high - low) / static_cast<double>(MaxBands - 1));
    const size_t count = std::min(MaxBands, static_cast<size_t>((high - low) / FBandStep) + 1);
    FBands.assign(count, {});
    for (int i = 0; i < static_cast<int>(FRuns.size()); ++i) {
        const TPdfRect& box = FRuns[static_cast<size_t>(i)].Box;
        // A run with a non-finite edge cannot be placed in a band, so every look-up gets it.
        if (!std::isfinite(box.Bottom) || !std::isfinite(box.Top)) {
            FTallRuns.push_back(i);
            continue;
        }
        const auto first = static_cast<long long>((box.Bottom - FBandOrigin) / FBandStep);
        // Clamped because a top at the very end of the span can divide to one past the last band.
        const auto last =
            std::min(static_cast<long long>((box.Top - FBandOrigin) / FBandStep), static_cast<long long>(count) - 1);
        if (last - first >= TallRunBands) {
            FTallRuns.push_back(i);
            continue;
        }
        for (long long band = std::max(first, 0LL); band <= last; ++band)
            FBands[static_cast<size_t>(band)].push_back(i);
    }
}

// Returns run indices sorted and without duplicates (a run in two bands is listed in both); the
// list is FCandidates, so the reference holds only until the next call or ClearPage.
const std::vector<int>& TPopplerRectEngine::RunsInBand(double bottom, double top)
{
    FCandidates.clear();
    const double from = std::floor((bottom - FBandOrigin) / FBandStep);
    const double to = std::floor((top - FBandOrigin) / FBandStep);
    const double lastBand = static_cast<double>(FBands.size()) - 1;
    // The negated test also catches NaN limits and a bottom above the top.
    if (!(from <= to) || to - from > WideQueryBands) {
        // A tall or odd band: every run, as the page lists them.
        FCandidates.resize(FRuns.size());
        for (size_t i = 0; i < FRuns.size(); ++i)
            FCandidates[i] = static_cast<int>(i);
        return FCandidates;
    }
    // A range wholly above or below the bands adds no band runs; only the tall runs remain.
    if (to >= 0 && from <= lastBand)
        for (auto band = static_cast<long long>(std::max(from, 0.0));
             band <= static_cast<long long>(std::min(to, lastBand)); ++band) {
            const std::vector<int>& runs = FBands[static_cast<size_t>(band)];
            FCandidates.insert(FCandidates.end(), runs.begin(), runs.end());
        }
    FCandidates.insert(FCandidates.end(), FTallRuns.begin(), FTallRuns.end());
    std::sort(FCandidates.begin(), FCandidates.end());
    FCandidates.erase(std::unique(FCandidates.begin(), FCandidates.end()), FCandidates.end());
    return FCandidates;
}

// Throws when inactive; otherwise rebuilds the page state, which stays empty for a missing page
// number, an unloadable page or a side over MaxPageSide (the sizes are still kept then).
void TPopplerRectEngine::SelectPage(int pageNumber)
{
    if (!FDocument)
        ThrowInactive();
    ClearPage();
    if (pageNumber < 1 || pageNumber > FDocument->numPages())
        return;
    const std::unique_ptr<Poppler::Page> page = FDocument->page(pageNumber - 1);
    if (!page)
        return;
    const QSizeF size = page->pageSizeF();
    FPageWidth = size.width();
    FPageHeight = size.height();
    // Written negated so that NaN sizes skip the text too.
    if (!(FPageWidth <= MaxPageSide && FPageHeight <= MaxPageSide))
        return;
    const std::vector<std::unique_ptr<Poppler::TextBox>> words =
        page->textList(Poppler::Page::Rotate0, PastDeadline, DeadlineFromNow());

    // Poppler measures from the top of the page downwards.
    const auto toPoints = [this](const QRectF& r) {
        const QRectF n = r.normalized();
        return TPdfRect{n.left(), FPageHeight - n.top(), n.right(), FPageHeight - n.bottom()};
    };
    // Adds a zero-width separator at the right edge of the last character, flagged as generated;
    // it is called only after an earlier word has put at least one character into FChars.
    const auto generated = [this](char32_t code) {
        const TPdfRect& last = FChars.back().Box;
        FChars.push_back({code, {last.Right, last.Top, last.Right, last.Bottom}, true});
    };

    // Poppler chains words of one line whatever drew them, so a description and an amount drawn close after it
    // would make one run. Words that one text operation spaced are spaced alike: a gap wider than the narrowest
    // spaced gap of the chain by more than a fifth of the text height (the block engine's word gap) ends the run.
    std::vector<double> narrowestGap(words.size(), 0);
    // A chain is a stretch of consecutive list entries linked by nextWord. Example: spaced gaps 2,
    // 2.5 and 9 with 10-point text give narrowest 2; 2.5 exceeds it by 0.5 and joins, 9 exceeds it
    // by 7 (over 0.2 × 10) and ends the run. A chain without a spaced gap keeps infinity, so all
    // its links join.
    for (size_t first = 0; first < words.size();) {
        size_t last = first;
        double narrowest = std::numeric_limits<double>::infinity();
        while (last + 1 < words.size() && words[last]->nextWord() == words[last + 1].get()) {
            if (words[last]->hasSpaceAfter())
                narrowest = std::min(narrowest, WordGap(*words[last], *words[last + 1]));
            ++last;
        }
        std::fill(narrowestGap.begin() + static_cast<std::ptrdiff_t>(first),
                  narrowestGap.begin() + static_cast<std::ptrdiff_t>(last) + 1, std::max(narrowest, 0.0));
        first = last + 1;
    }

    const Poppler::TextBox* previous = nullptr;
    for (size_t w = 0; w < words.size(); ++w) {
        const std::unique_ptr<Poppler::TextBox>& word = words[w];
        const TPdfRect wordBox = toPoints(word->boundingBox());
        const bool chained =
            previous && previous->nextWord() == word.get() &&
            WordGap(*previous, *word) - narrowestGap[w] <=
                WordGapShare * std::max(previous->boundingBox().height(), word->boundingBox().height());
        if (chained) {
            if (previous->hasSpaceAfter())
                generated(U' ');
            FRuns.back().Box = Unite(FRuns.back().Box, wordBox);
        } else {
            if (previous)
                generated(U'\n');
            // The run starts at the current character count; EndChar is set once the word's
            // characters are in.
            FRuns.push_back({wordBox, static_cast<int>(FChars.size()), 0});
        }
        const QString text = word->text();
        int index = 0;
        for (const uint code : QStringView(text).toUcs4()) {
            // A null character box falls back to the whole word's box.
            const QRectF box = word->charBoundingBox(index++);
            FChars.push_back({static_cast<char32_t>(code), box.isNull() ? wordBox : toPoints(box), false});
        }
        // An empty word still gets one placeholder of code 0 with the word's box, so the run is
        // not empty; TextInRectangle writes nothing for it.
        if (text.isEmpty())
            FChars.push_back({0, wordBox, true});
        FRuns.back().EndChar = static_cast<int>(FChars.size());
        previous = word.get();
    }
    IndexRuns();
}

double TPopplerRectEngine::PageWidth()
{
    return FPageWidth;
}

double TPopplerRectEngine::PageHeight()
{
    return FPageHeight;
}

int TPopplerRectEngine::RectangleCount()
{
    return static_cast<int>(FRuns.size());
}

// An index out of range gives an empty rectangle.
TPdfRect TPopplerRectEngine::GetRectangle(int index)
{
    if (index < 0 || index >= RectangleCount())
        return {};
    return FRuns[static_cast<size_t>(index)].Box;
}

// Takes the characters whose centre lies in the area, from runs that overlap it, in run-index
// order; the separators a run carries count when their zero-width box sits inside.
QString TPopplerRectEngine::TextInRectangle(const TPdfRect& rect)
{
    const TPdfRect area = Normalised(rect);
    TTextBuffer text;
    const TRun* lastRun = nullptr;
    for (const int index : RunsInBand(area.Bottom, area.Top)) {
        const TRun& run = FRuns[static_cast<size_t>(index)];
        if (!Overlaps(run.Box, area))
            continue;
        for (int i = run.FirstChar; i < run.EndChar; ++i) {
            const TChar& ch = FChars[static_cast<size_t>(i)];
            if (!Contains(area, (ch.Box.Left + ch.Box.Right) / 2, (ch.Box.Top + ch.Box.Bottom) / 2))
                continue;
            // The separator depends on whether the new run's vertical middle lies within the
            // previous run's height.
            if (lastRun && lastRun != &run) {
                // Runs side by side on one line are joined by a space, runs below each other by a line break.
                const double middle = (run.Box.Top + run.Box.Bottom) / 2;
                text.append((middle >= lastRun->Box.Bottom && middle <= lastRun->Box.Top) ? u' ' : u'\n');
            }
            lastRun = &run;
            if (ch.Code != 0)
                AppendCode(text, ch.Code);
        }
    }
    return text.isEmpty() ? QString() : QString(reinterpret_cast<const QChar*>(text.constData()), text.size());
}

// An exact hit returns at once, the first one in run order; otherwise the character with the
// smallest distance within the tolerances wins, the earlier one on ties, and -1 when none
// qualifies. Example: a box 10..15 by 100..110, point (17, 105), tolerance 3: dx 2, dy 0, distance
// 2.
int TPopplerRectEngine::CharacterIndexAtPos(double x, double y, double xTolerance, double yTolerance)
{
    xTolerance = std::max(xTolerance, 0.0);
    yTolerance = std::max(yTolerance, 0.0);
    int nearest = -1;
    double nearestDistance = std::numeric_limits<double>::infinity();
    for (const int index : RunsInBand(y - yTolerance, y + yTolerance)) {
        const TRun& run = FRuns[static_cast<size_t>(index)];
        if (!Contains(run.Box, x, y, xTolerance, yTolerance))
            continue;
        for (int i = run.FirstChar; i < run.EndChar; ++i) {
            const TChar& ch = FChars[static_cast<size_t>(i)];
            // Separators and placeholders are never returned.
            if (ch.Generated)
                continue;
            if (Contains(ch.Box, x, y))
                return i;
            if (Contains(ch.Box, x, y, xTolerance, yTolerance)) {
                const double dx = std::max({ch.Box.Left - x, x - ch.Box.Right, 0.0});
                const double dy = std::max({ch.Box.Bottom - y, y - ch.Box.Top, 0.0});
                const double distance = std::hypot(dx, dy);
                if (distance < nearestDistance) {
                    nearestDistance = distance;
                    nearest = i;
                }
            }
        }
    }
    return nearest;
}

int TPopplerRectEngine::CharacterCount()
{
    return static_cast<int>(FChars.size());
}

// Returns 0 out of range, the same as for an empty word's placeholder.
char32_t TPopplerRectEngine::GetCharacter(int index)
{
    if (index < 0 || index >= CharacterCount())
        return 0;
    return FChars[static_cast<size_t>(index)].Code;
}

TPdfRect TPopplerRectEngine::GetCharacterRectangle(int index)
{
    if (index < 0 || index >= CharacterCount())
        return {};
    return FChars[static_cast<size_t>(index)].Box;
}
