// Quorble - the OFX and QIF readers over a file's lines kept as bytes (TTextLines).
#pragma once

#include "readers/TextLines.h"
#include "readers/TextStatement.h"

/// TOFXParser::ParseStrings over lines decoded one at a time from the file's bytes.
int ReadOFXLines(const TTextLines& lines, const QString& filename, const TLoadCallback& loadCallback,
                 const TImportItemCallback& viewCallback);

/// TQIFReader::ParseStrings over lines decoded one at a time from the file's bytes.
int ReadQIFLines(const TTextLines& lines, const QString& filename, const TLoadCallback& loadCallback,
                 const TImportItemCallback& viewCallback, const TImportCategoryItemCallback& viewCategoryCallback,
                 const TImportMemorizedItemCallback& viewMemorizedCallback, const QString& aDateFormat,
                 const QString& aCurrency);
