// Quorble - chooses the reader for a text statement by its file name and runs it.
#include "readers/TextStatement.h"

int ParseTextStatement(const QStringList&, const QString&, const QString&, const QString&, const TImportResetCallback&,
                       const TImportMemorizedItemCallback&, const TImportCategoryItemCallback&,
                       const TImportItemCallback&, const TLoadCallback&)
{
    return 0; // the readers arrive later
}
