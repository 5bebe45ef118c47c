// Quorble - the review grid's search: the rows whose texts contain what the user typed.
#pragma once

#include "app/ReviewRows.h"

#include <QHash>
#include <QString>

#include <vector>

/// Finds rows by text in the date, payee, memo, category, amount or check number, without regard to case.
/// Each row's searchable text is made once and kept until Forget or Clear, so that each key typed scans
/// the kept texts only.
class TRowSearch
{
public:
    /// The positions in `rows` of the rows that contain `needle`; every position when it is blank.
    [[nodiscard]] std::vector<int> Filter(const TReviewRows& rows, const QString& needle);
    /// Whether one transaction contains `needle` (already folded with Fold).
    [[nodiscard]] bool Contains(const TParsedTransaction& t, const QString& foldedNeedle);
    /// A row's texts changed (its sign was reversed).
    void Forget(const TParsedTransaction* t) { FTexts.remove(t); }
    /// Every row's texts may have changed (a refill, another date pattern) or the rows are gone.
    void Clear() { FTexts.clear(); }

    [[nodiscard]] static QString Fold(const QString& text) { return text.trimmed().toCaseFolded(); }

private:
    const QString& Text(const TParsedTransaction& t);

    QHash<const TParsedTransaction*, QString> FTexts;
};
