// Quorble - reads QIF files: registers, splits, investment records and the lists a QIF file may carry.
#pragma once

#include "readers/TextStatement.h"

#include <QString>
#include <QStringList>

/// One QIF line taken apart: the field letter (two letters for "K" and "X" lines), the text after it, and
/// for "M" and "!" lines with a ":" the text before it (SubTag) and after it (Value), both trimmed.
struct TagValue
{
    QString Tag;
    QString SubTag;
    QString Value;
    QString FullValue;
};

/// The QIF reader. Class operations and one class-level option only; there are no instances.
class TQIFReader
{
public:
    TQIFReader() = delete;

    /// Reads a QIF file (`list` holds its lines) into new accounts of ParsedAccounts. Finished transactions
    /// go to `viewCallback`, those of a memorized list to `viewMemorizedCallback`, categories of a category
    /// list to `viewCategoryCallback` (each category lives only for the duration of its call). `aDateFormat`
    /// is the input date order ("m/d/y"; empty keeps the preferred one), `aCurrency` the currency of every
    /// account created. Returns the number of transactions completed. Errors raised on the way (by a
    /// callback, out of memory) reach the caller as EQIFError after loadmode 2 was reported.
    static int ParseStrings(const QStringList& list, const QString& filename, const TLoadCallback& loadCallback,
                            const TImportItemCallback& viewCallback,
                            const TImportCategoryItemCallback& viewCategoryCallback,
                            const TImportMemorizedItemCallback& viewMemorizedCallback, const QString& aDateFormat,
                            const QString& aCurrency);

    /// The rules for QIF files as other programs write them (off unless set; the program sets it): a
    /// register record with neither a "D" line nor an amount line is no transaction, one with an amount but
    /// no "D" line gets today's date and is marked (GetDateUnread), and a file in which no line is a known
    /// header and no record has a readable date or amount gives no transactions.
    static void SetSkipNonRecords(bool value);
    [[nodiscard]] static bool GetSkipNonRecords();

    /// Takes one QIF line apart; never fails (an empty line gives an empty tag).
    [[nodiscard]] static TagValue ReadQIFLine(const QString& line);
};
