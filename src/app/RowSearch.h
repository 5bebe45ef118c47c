// Quorble - the review grid's search: the rows whose texts contain what the user typed.
#pragma once

#include "app/ReviewRows.h"

#include <QHash>
#include <QString>

#include <string>
#include <vector>

/// Finds rows by text in the date, payee, memo, category, amount or check number, without regard to case.
/// The searchable texts of all rows are made once, case-folded, into one UTF-8 buffer that each key typed
/// scans; they can be made a slice of rows at a time while the window is idle, so that the first key typed
/// only scans them. They are made again after Clear (the rows or their texts changed).
class TRowSearch
{
public:
    /// The positions in `rows` of the rows that contain `needle`; every position when it is blank.
    [[nodiscard]] std::vector<int> Filter(const TReviewRows& rows, const QString& needle);
    /// Makes the texts of all rows now.
    void Prepare(const TReviewRows& rows);
    /// Makes the texts of at most `count` more rows; true when the texts of every row are made.
    bool PrepareSome(const TReviewRows& rows, int count);
    [[nodiscard]] bool Prepared() const { return FStarted && FNext == FOrder.size(); }
    /// Every row's texts may have changed (a refill, a sign, another date pattern) or the rows are gone; the
    /// kept texts are freed.
    void Clear();

    [[nodiscard]] static QString Fold(const QString& text) { return text.trimmed().toCaseFolded(); }

private:
    void Start(const TReviewRows& rows);
    /// Where each row of FOrder is shown now.
    void Place(const TReviewRows& rows);
    void Append(const TParsedTransaction& t);

    bool FStarted = false;
    size_t FNext = 0;            // the first row of FOrder whose texts are not made yet
    std::string FBuffer;         // each row's texts, folded, separated and ended by "\n"
    std::vector<size_t> FStarts; // where each made row's texts start, and the buffer's end
    // The rows in the order of their place in memory, which reads them faster than the order shown after a sort;
    // FPlace holds where each is shown, and is worked out again when a sort moved them.
    std::vector<const TParsedTransaction*> FOrder;
    std::vector<int> FPlace;
    // Many rows share a day or an amount: each is formatted once.
    QHash<qint64, std::string> FDays;
    QHash<qint64, std::string> FAmounts;
};
