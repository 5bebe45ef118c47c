// Quorble - the reading half of TQIFParser until the writer's header lands; merged into it then.
#pragma once

#include "readers/TextStatement.h"

#include <QDate>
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

class TQIFParser
{
public:
    TQIFParser() = delete;

    /// Reads a QIF file (`list` holds its lines) into new accounts of ParsedAccounts. Finished transactions
    /// go to `viewCallback`, those of a memorized list to `viewMemorizedCallback`, categories of a category
    /// list to `viewCategoryCallback` (each category lives only for the duration of its call). `aDateFormat`
    /// is the input date order ("m/d/y"; empty keeps the preferred one), `aCurrency` the currency of every
    /// account created. Returns the number of transactions completed. Errors raised on the way (by a
    /// callback, out of memory) reach the caller as EQIFError after loadmode 2 was reported.
    static int ParseStrings(const QStringList& list, const QString& filename, const TLoadCallback& loadCallback,
                            const TImportItemCallback& viewCallback,
                            const TImportCategoryItemCallback& viewCategoryCallback,
                            const TImportMemorizedItemCallback& viewMemorizedCallback,
                            const TImportResetCallback& resetCallback, const QString& aDateFormat,
                            const QString& aCurrency);

    /// Takes one QIF line apart; never fails (an empty line gives an empty tag).
    [[nodiscard]] static TagValue ReadQIFLine(const QString& line);

    /// The day a "D" line that does not read as a date gets; an invalid date (the default) means the
    /// system clock's today.
    static void SetTodayForTests(const QDate& today);
};
