// Quorble - the one table of statement file extensions, and the text dispatch that runs the reader for one.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class TParsedCategory;
class TTextLines;
class TParsedTransaction;

/// Progress of a reader: loadmode 0 = reading starts, 1 = still working (progress = a count),
/// 2 = reading ended (progress = the number of transactions). Returning false in mode 1 asks it to stop.
using TLoadCallback = std::function<bool(int loadmode, int progress)>;
/// One finished transaction; the receiver takes it into its list (the account still owns it).
using TImportItemCallback = std::function<void(TParsedTransaction* t)>;
/// One category of a QIF category list.
using TImportCategoryItemCallback = std::function<void(TParsedCategory* c)>;
/// One memorized transaction of a QIF memorized list.
using TImportMemorizedItemCallback = std::function<void(TParsedTransaction* t)>;

/// The reader a statement file goes to.
enum class TStatementKind
{
    None,
    Pdf,
    Ofx,
    Qif,
};

/// The reader for `fileName`, by its extension alone (any case; a dot in a folder name does not count):
/// PDF; OFX, QFX, OFC, QBO and ASO; QIF and QMTF; None for every other name, one without extension included.
/// Both the load of a file and the text dispatch ask this one table.
[[nodiscard]] TStatementKind StatementKindOf(const QString& fileName);

/// What a text reader is asked to do besides reading the lines. Every callback may be left empty.
struct TTextStatementRequest
{
    /// The file's name: its extension chooses the reader, and accounts and messages name it.
    QString FileName;
    /// Input date order such as "m/d/y" (QIF only); empty keeps the order the date recognition prefers.
    QString DateFormat;
    /// Currency of every account the QIF reader creates; empty for none.
    QString Currency;
    /// Each finished transaction.
    TImportItemCallback ViewCallback;
    /// Each category of a QIF category list (it lives only for the call).
    TImportCategoryItemCallback ViewCategoryCallback;
    /// Each transaction of a QIF memorized list.
    TImportMemorizedItemCallback ViewMemorizedCallback;
    /// Progress, and the way to stop a long read.
    TLoadCallback LoadCallback;
};

/// Runs the OFX-family or QIF reader on `list`, the file's lines, as `request.FileName`'s extension says; the
/// number of transactions read, 0 for a file no text reader takes. Errors raised inside a reader reach the
/// caller as EConvertError.
int ParseTextStatement(const QStringList& list, const TTextStatementRequest& request);

/// The same over a file's lines kept as its bytes (TTextLines), which the readers decode one at a time.
int ParseTextStatement(const TTextLines& lines, const TTextStatementRequest& request);
