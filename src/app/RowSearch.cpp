// Quorble - the review grid's search: the rows whose texts contain what the user typed.
#include "app/RowSearch.h"

#include "app/ParsedTransactionView.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

using View = TParsedTransactionView;

namespace {

/// Appends `text` case-folded as UTF-8. A byte string search in UTF-8 finds whole characters only.
void AppendFolded(std::string& out, QStringView text)
{
    // Walks UTF-16 code units; a surrogate pair is read as one character below.
    const char16_t* data = text.utf16();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i];
        if (c < 0x80) {
            // ASCII takes one byte; only A–Z change, by adding 32.
            out.push_back(static_cast<char>(c >= u'A' && c <= u'Z' ? c + 32 : c));
            continue;
        }
        char32_t code = c;
        // A valid pair is joined into one code point. A lone surrogate becomes U+FFFD, so the
        // output stays valid UTF-8.
        if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(data[i + 1]))
            code = QChar::surrogateToUcs4(c, data[++i]);
        else if (QChar::isSurrogate(c))
            code = 0xFFFD;
        code = QChar::toCaseFolded(code);
        // Encodes as UTF-8: below 0x800 two bytes, below 0x10000 three, else four. Example: é
        // (U+00E9) → 0xC3 0xA9.
        if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        } else {
            if (code < 0x10000) {
                out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            } else {
                out.push_back(static_cast<char>(0xF0 | (code >> 18)));
                out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            }
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        }
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

std::string Folded(QStringView text)
{
    std::string out;
    AppendFolded(out, text);
    return out;
}

} // namespace

void TRowSearch::Clear()
{
    FStarted = false;
    FNext = 0;
    // Assigning empty containers instead of clearing them also gives up their capacity.
    FBuffer = std::string();
    FStarts = {};
    FOrder = {};
    FPlace = {};
    FDays.clear();
    FAmounts.clear();
}

void TRowSearch::Append(const TParsedTransaction& t)
{
    const char gap = '\n';
    // The whole day is the key, so rows of one day share one formatted date text.
    const qint64 day = static_cast<qint64>(std::floor(t.GetDate()));
    auto date = FDays.find(day);
    if (date == FDays.end())
        date = FDays.insert(day, Folded(View::ColumnValue(t, View::ColDate)));
    // The amount as shown and as people type it, without thousands separators.
    const qint64 cents = std::llround(t.GetAmount() * 100);
    auto amount = FAmounts.find(cents);
    if (amount == FAmounts.end())
        amount = FAmounts.insert(cents, Folded(QString(View::ColumnValue(t, View::ColAmount) + u'\n' +
                                                       QString::number(t.GetAmount(), 'f', 2))));
    FBuffer += *date;
    FBuffer += gap;
    FBuffer += *amount;
    FBuffer += gap;
    // Each field ends in a newline, so a needle without a line break cannot match across two
    // fields or two rows.
    for (const QString* text : {&t.GetMappedPayee(), &t.GetMemo(), &t.GetMappedCategory(), &t.GetCheckNum()}) {
        AppendFolded(FBuffer, *text);
        FBuffer += gap;
    }
}

void TRowSearch::Place(const TReviewRows& rows)
{
    std::vector<std::pair<const TParsedTransaction*, int>> shown;
    shown.reserve(static_cast<size_t>(rows.Count()));
    for (int row = 0; row < rows.Count(); ++row)
        shown.emplace_back(rows.Transaction(row), row);
    // std::less gives a total order on pointers, even for unrelated objects.
    std::sort(shown.begin(), shown.end(),
              [](const auto& a, const auto& b) { return std::less<const TParsedTransaction*>()(a.first, b.first); });
    FOrder.resize(shown.size());
    FPlace.resize(shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        FOrder[i] = shown[i].first;
        FPlace[i] = shown[i].second;
    }
}

void TRowSearch::Start(const TReviewRows& rows)
{
    Clear();
    Place(rows);
    const size_t count = FOrder.size();
    FStarts.reserve(count + 1);
    FBuffer.reserve(count * 96);
    FStarted = true;
}

bool TRowSearch::PrepareSome(const TReviewRows& rows, int count)
{
    // The search starts over when it has never started or the number of rows changed.
    if (!FStarted || FOrder.size() != static_cast<size_t>(rows.Count()))
        Start(rows);
    // A negative count adds no rows.
    const size_t end = std::min(FOrder.size(), FNext + static_cast<size_t>(std::max(count, 0)));
    for (; FNext < end; ++FNext) {
        // A row's start is recorded before its texts are appended, so FStarts[i] and FStarts[i +
        // 1] bound row i.
        FStarts.push_back(FBuffer.size());
        Append(*FOrder[FNext]);
    }
    if (FNext < FOrder.size())
        return false;
    // The buffer's end is appended once, giving count + 1 entries; later calls find the sizes
    // differ and add nothing.
    if (FStarts.size() == FOrder.size())
        FStarts.push_back(FBuffer.size());
    return true;
}

void TRowSearch::Prepare(const TReviewRows& rows)
{
    (void)PrepareSome(rows, rows.Count());
}

std::vector<int> TRowSearch::Filter(const TReviewRows& rows, const QString& needle)
{
    // The needle is trimmed and folded first, so spaces around it and its case do not matter.
    const QString folded = Fold(needle);
    std::vector<int> found;
    // A blank needle returns every position without making any texts.
    if (folded.isEmpty()) {
        found.resize(static_cast<size_t>(rows.Count()));
        for (int row = 0; row < rows.Count(); ++row)
            found[static_cast<size_t>(row)] = row;
        return found;
    }
    Prepare(rows);

    // One scan of the buffer; a row is done with at its first hit. Hits only move forward, so the row of a
    // hit is found by walking on from the last one.
    const std::string wanted = Folded(folded);
    std::vector<quint8> hit(FOrder.size(), 0);
    const char* const buffer = FBuffer.data();
    const size_t size = FBuffer.size();
    size_t at = 0;
    size_t row = 0;
    while (at < size) {
        // memmem searches only the bytes not yet scanned.
        const void* match = memmem(buffer + at, size - at, wanted.data(), wanted.size());
        if (!match)
            break;
        const auto pos = static_cast<size_t>(static_cast<const char*>(match) - buffer);
        // Walks on from the row of the last hit. Example: starts [0,40,90,130], hit at 95 → row
        // moves from 0 to 2.
        while (FStarts[row + 1] <= pos)
            ++row;
        hit[row] = 1;
        // Scanning goes on from the next row's start, so each row is counted at most once.
        at = FStarts[row + 1];
    }

    // The rows as they are shown now: a sort since the texts were made moved them.
    const size_t count = FOrder.size();
    // If any row is no longer shown where FPlace says, a sort moved it, and the places are worked
    // out again.
    for (size_t i = 0; i < count; ++i)
        if (rows.Transaction(FPlace[i]) != FOrder[i]) {
            Place(rows);
            break;
        }
    std::vector<quint8> shown(count, 0);
    // Marks are set by shown position and then collected in ascending order, so the result follows
    // the display order.
    for (size_t i = 0; i < count; ++i)
        if (hit[i])
            shown[static_cast<size_t>(FPlace[i])] = 1;
    for (size_t r = 0; r < count; ++r)
        if (shown[r])
            found.push_back(static_cast<int>(r));
    return found;
}
