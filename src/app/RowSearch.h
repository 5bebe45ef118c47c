// Quorble - the review grid's search: the rows whose texts contain what the user typed.
#pragma once

#include "app/ReviewRows.h"

#include <QHash>
#include <QString>

#include <vector>

/// Finds rows by text in the date, payee, memo, category, amount or check number, without regard to case.
/// The searchable texts of all rows are made once, case-folded, into one buffer that each key typed scans;
/// they are made again after Clear (the rows or their texts changed).
class TRowSearch
{
public:
    /// The positions in `rows` of the rows that contain `needle`; every position when it is blank.
    [[nodiscard]] std::vector<int> Filter(const TReviewRows& rows, const QString& needle);
    /// Makes the texts now (the search box got the focus), so that the first key typed only scans them.
    void Prepare(const TReviewRows& rows);
    /// Every row's texts may have changed (a refill, a sign, another date pattern) or the rows are gone; the
    /// kept texts are freed.
    void Clear();

    [[nodiscard]] static QString Fold(const QString& text) { return text.trimmed().toCaseFolded(); }

private:
    void Build(const TReviewRows& rows);
    void Append(const TParsedTransaction& t);

    bool FBuilt = false;
    QString FBuffer;                // each row's texts, separated and ended by "\n"
    std::vector<qsizetype> FStarts; // where each row's texts start, and the buffer's end
    std::vector<const TParsedTransaction*> FOrder;
    QHash<const TParsedTransaction*, int> FIndex;
    // Many rows share a day or an amount: each is formatted once.
    QHash<qint64, QString> FDays;
    QHash<qint64, QString> FAmounts;
};
