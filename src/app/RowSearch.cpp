// Quorble - the review grid's search: the rows whose texts contain what the user typed.
#include "app/RowSearch.h"

#include "app/ParsedTransactionView.h"

#include <algorithm>
#include <cmath>

using View = TParsedTransactionView;

void TRowSearch::Clear()
{
    FBuilt = false;
    FBuffer = QString();
    FStarts = {};
    FOrder = {};
    FIndex = {};
    FDays.clear();
    FAmounts.clear();
}

void TRowSearch::Append(const TParsedTransaction& t)
{
    const QChar gap = u'\n';
    const qint64 day = static_cast<qint64>(std::floor(t.GetDate()));
    auto date = FDays.find(day);
    if (date == FDays.end())
        date = FDays.insert(day, View::ColumnValue(t, View::ColDate).toCaseFolded());
    // The amount as shown and as people type it, without thousands separators.
    const qint64 cents = std::llround(t.GetAmount() * 100);
    auto amount = FAmounts.find(cents);
    if (amount == FAmounts.end())
        amount = FAmounts.insert(
            cents, QString(View::ColumnValue(t, View::ColAmount) + gap + QString::number(t.GetAmount(), 'f', 2)));
    FBuffer += *date;
    FBuffer += gap;
    FBuffer += *amount;
    FBuffer += gap;
    for (const QString* text : {&t.GetMappedPayee(), &t.GetMemo(), &t.GetMappedCategory(), &t.GetCheckNum()}) {
        // Folded in place: no allocation per text. Characters outside the basic plane stay as they are.
        const qsizetype from = FBuffer.size();
        FBuffer += *text;
        QChar* data = FBuffer.data();
        for (qsizetype i = from; i < FBuffer.size(); ++i) {
            const char16_t c = data[i].unicode();
            if (c < 0x80) {
                if (c >= u'A' && c <= u'Z')
                    data[i] = QChar(static_cast<char16_t>(c + 32));
            } else if (!QChar::isSurrogate(c)) {
                data[i] = QChar(static_cast<char16_t>(QChar::toCaseFolded(char32_t(c))));
            }
        }
        FBuffer += gap;
    }
}

void TRowSearch::Build(const TReviewRows& rows)
{
    Clear();
    const int count = rows.Count();
    FBuffer.reserve(static_cast<qsizetype>(count) * 160);
    FStarts.reserve(static_cast<size_t>(count) + 1);
    FOrder.reserve(static_cast<size_t>(count));
    for (int row = 0; row < count; ++row) {
        const TParsedTransaction* t = rows.Transaction(row);
        FStarts.push_back(FBuffer.size());
        FOrder.push_back(t);
        Append(*t);
    }
    FStarts.push_back(FBuffer.size());
    FBuilt = true;
}

void TRowSearch::Prepare(const TReviewRows& rows)
{
    if (!FBuilt || FOrder.size() != static_cast<size_t>(rows.Count()))
        Build(rows);
}

std::vector<int> TRowSearch::Filter(const TReviewRows& rows, const QString& needle)
{
    const QString folded = Fold(needle);
    std::vector<int> found;
    if (folded.isEmpty()) {
        found.resize(static_cast<size_t>(rows.Count()));
        for (int row = 0; row < rows.Count(); ++row)
            found[static_cast<size_t>(row)] = row;
        return found;
    }
    Prepare(rows);

    // One scan of the buffer; a row is done with at its first hit.
    std::vector<quint8> hit(FOrder.size(), 0);
    qsizetype at = 0;
    while ((at = FBuffer.indexOf(folded, at)) >= 0) {
        const auto next = std::upper_bound(FStarts.begin(), FStarts.end(), at);
        hit[static_cast<size_t>(next - FStarts.begin() - 1)] = 1;
        if (next == FStarts.end())
            break;
        at = *next;
    }

    // The rows as they are ordered now (a sort since the texts were made moves them).
    bool sameOrder = true;
    for (int row = 0; row < rows.Count() && sameOrder; ++row)
        sameOrder = FOrder[static_cast<size_t>(row)] == rows.Transaction(row);
    if (!sameOrder && FIndex.isEmpty()) {
        FIndex.reserve(static_cast<qsizetype>(FOrder.size()));
        for (size_t i = 0; i < FOrder.size(); ++i)
            FIndex.insert(FOrder[i], static_cast<int>(i));
    }
    for (int row = 0; row < rows.Count(); ++row) {
        const int index = sameOrder ? row : FIndex.value(rows.Transaction(row), -1);
        if (index >= 0 && hit[static_cast<size_t>(index)])
            found.push_back(row);
    }
    return found;
}
