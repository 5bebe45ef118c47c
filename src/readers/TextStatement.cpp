// Quorble - chooses the reader for a text statement by its file name and runs it.
#include "readers/TextStatement.h"

#include "readers/OFXParser.h"
#include "output/QIFParser.h"
#include "readers/LineReaders.h"

namespace {

enum class TReaderKind
{
    None,
    OFX,
    QIF
};

TReaderKind ReaderForName(const QString& filename)
{
    // The extension of the name (a dot in a folder name does not count), with a "," appended. The OFX
    // family is found by a substring test, so a name without extension (",") and tails such as "FX,"
    // go to the OFX reader too.
    const qsizetype slash = qMax(filename.lastIndexOf(QLatin1Char('/')), filename.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = filename.lastIndexOf(QLatin1Char('.'));
    const QString extension = (dot > slash ? filename.mid(dot + 1) : QString()).toUpper();
    if (QStringLiteral("OFX,QFX,OFC,QBO,ASO,").contains(extension + QLatin1Char(',')))
        return TReaderKind::OFX;
    if (extension == u"QIF" || extension == u"QMTF")
        return TReaderKind::QIF;
    return TReaderKind::None;
}

} // namespace

int ParseTextStatement(const QStringList& list, const QString& filename, const QString& aDateFormat,
                       const QString& aCurrency, const TImportResetCallback& resetCallback,
                       const TImportMemorizedItemCallback& viewMemorizedCallback,
                       const TImportCategoryItemCallback& viewCategoryCallback, const TImportItemCallback& viewCallback,
                       const TLoadCallback& loadCallback)
{
    switch (ReaderForName(filename)) {
    case TReaderKind::OFX:
        return TOFXParser::ParseStrings(list, filename, loadCallback, viewCallback);
    case TReaderKind::QIF:
        return TQIFParser::ParseStrings(list, filename, loadCallback, viewCallback, viewCategoryCallback,
                                        viewMemorizedCallback, resetCallback, aDateFormat, aCurrency);
    case TReaderKind::None:
        break;
    }
    return 0;
}

int ParseTextStatement(const TTextLines& lines, const QString& filename, const QString& aDateFormat,
                       const QString& aCurrency, const TImportResetCallback&,
                       const TImportMemorizedItemCallback& viewMemorizedCallback,
                       const TImportCategoryItemCallback& viewCategoryCallback, const TImportItemCallback& viewCallback,
                       const TLoadCallback& loadCallback)
{
    switch (ReaderForName(filename)) {
    case TReaderKind::OFX:
        return ReadOFXLines(lines, filename, loadCallback, viewCallback);
    case TReaderKind::QIF:
        return ReadQIFLines(lines, filename, loadCallback, viewCallback, viewCategoryCallback, viewMemorizedCallback,
                            aDateFormat, aCurrency);
    case TReaderKind::None:
        break;
    }
    return 0;
}
