// Quorble - the review grid's search: the rows whose texts contain what the user typed.
#include "app/RowSearch.h"

#include "app/ParsedTransactionView.h"

using View = TParsedTransactionView;

const QString& TRowSearch::Text(const TParsedTransaction& t)
{
    auto it = FTexts.find(&t);
    if (it == FTexts.end()) {
        // The texts as the grid shows them, and the amount without thousands separators as people type it.
        const QChar gap = u'\n';
        const QString text = View::ColumnValue(t, View::ColDate) + gap + View::ColumnValue(t, View::ColAmount) + gap +
                             QString::number(t.GetAmount(), 'f', 2) + gap + t.GetMappedPayee() + gap + t.GetMemo() +
                             gap + t.GetMappedCategory() + gap + t.GetCheckNum();
        it = FTexts.insert(&t, text.toCaseFolded());
    }
    return *it;
}

bool TRowSearch::Contains(const TParsedTransaction& t, const QString& foldedNeedle)
{
    return Text(t).contains(foldedNeedle);
}

std::vector<int> TRowSearch::Filter(const TReviewRows& rows, const QString& needle)
{
    const QString folded = Fold(needle);
    std::vector<int> found;
    found.reserve(static_cast<size_t>(rows.Count()));
    for (int row = 0; row < rows.Count(); ++row)
        if (folded.isEmpty() || Contains(*rows.Transaction(row), folded))
            found.push_back(row);
    return found;
}
