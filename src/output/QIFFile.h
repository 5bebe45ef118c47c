// Quorble - a whole QIF file: account order, account list, securities, records, code page.
#pragma once

#include "model/ParsedTransaction.h"

#include <QString>
#include <QStringList>

/// What the output controls of the window decide about a file.
struct TQIFFileOptions
{
    int Target = 0;                                     ///< index of the target program; out of range means the first
    QString DatePattern = QStringLiteral("MM/DD'YYYY"); ///< the output date box, for targets without their own
    bool CommaDecimal = false;
    int AmountDecimals = 2;
    int ShareDecimals = 6;
    bool MarkAllCleared = true;
    QString Encoding = QStringLiteral("Western"); ///< "Western", "Hebrew" or "Japanese"; ignored for YNAB
};

/// Outcome of writing a file.
struct TQIFWriteResult
{
    bool Success = false;
    qint64 ReplacedCharacters = 0; ///< characters the code page cannot hold, written as "?"
    QString ErrorText;             ///< why writing failed; empty on success
};

/// Assembles and writes QIF files. Class operations only.
class TQIFFile
{
public:
    TQIFFile() = delete;

    /// The lines of the file (without line ends) for `transactions`, which are sorted into account order.
    /// Sets the writer's date pattern as Save does. Meant for tests and small files.
    [[nodiscard]] static QStringList Lines(TTransactionRefs transactions, const TQIFFileOptions& options);

    /// Writes the file: every line ended by CR LF, in the code page of the options (UTF-8 with byte-order mark
    /// for YNAB). Written beside `fileName` and renamed over it at the end, so a failure leaves no partial
    /// file behind; where the folder allows no new file, an existing writable `fileName` is written in place.
    /// Records are encoded and written one batch at a time, so memory does not grow with the file.
    /// The encoding a target always writes ("UTF-8" for YNAB); empty when the chosen one counts.
    [[nodiscard]] static QString EncodingForTarget(int target);
    static TQIFWriteResult Save(const QString& fileName, TTransactionRefs transactions, const TQIFFileOptions& options);
};
