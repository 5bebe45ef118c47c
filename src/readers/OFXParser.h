// Quorble - reads OFX, QFX and QBO downloads (SGML and XML forms) into accounts and transactions.
#pragma once

#include "model/DateValue.h"
#include "readers/TextStatement.h"

#include <QString>
#include <QStringList>

/// The OFX-family reader. Scans tags, keeps what it knows and ignores the rest, so malformed and mixed
/// files give what can be read. Class operations only.
class TOFXParser
{
public:
    TOFXParser() = delete;

    /// Reads the body of an OFX-family file (`list` holds its lines) into new accounts of ParsedAccounts;
    /// every finished transaction goes to `viewCallback`. Returns the number of transactions created.
    /// Errors raised on the way (by a callback, out of memory) reach the caller as EOFXError after the
    /// clean-up: loadmode 2 is reported and accounts left empty are destroyed.
    static int ParseStrings(const QStringList& list, const QString& filename, const TLoadCallback& loadCallback,
                            const TImportItemCallback& viewCallback);

    /// The date and time of an OFX date-time text ("20180105123000.000[-5:EST]"), the zone ignored;
    /// 0 when it does not encode a valid date and time.
    [[nodiscard]] static TDateTime OFXStrToDate(const QString& s);
};
