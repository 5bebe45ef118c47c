// Quorble - chooses the reader for a text statement by its file name and runs it.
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
/// Passed through to the readers, never called by them.
using TImportResetCallback = std::function<void()>;

/// Runs the OFX-family or QIF reader on `list` by the extension of `filename`; the number of transactions
/// read, 0 for other extensions. Errors raised inside a reader reach the caller.
int ParseTextStatement(const QStringList& list, const QString& filename, const QString& aDateFormat,
                       const QString& aCurrency, const TImportResetCallback& resetCallback,
                       const TImportMemorizedItemCallback& viewMemorizedCallback,
                       const TImportCategoryItemCallback& viewCategoryCallback, const TImportItemCallback& viewCallback,
                       const TLoadCallback& loadCallback);

/// The same over a file's lines kept as its bytes (TTextLines), which the readers decode one at a time.
int ParseTextStatement(const TTextLines& lines, const QString& filename, const QString& aDateFormat,
                       const QString& aCurrency, const TImportResetCallback& resetCallback,
                       const TImportMemorizedItemCallback& viewMemorizedCallback,
                       const TImportCategoryItemCallback& viewCategoryCallback, const TImportItemCallback& viewCallback,
                       const TLoadCallback& loadCallback);
