// Quorble - the conversion options as the settings store them.
#include "app/ConvertSettings.h"

#include "app/Storage.h"
#include "output/QIFParser.h"
#include "pdf/PDFStatementParser.h"

namespace {

int ReadBounded(const TStorage& storage, const QString& key, int defaultValue, int low, int high)
{
    const int value = storage.ReadInteger(key, defaultValue);
    return value < low || value > high ? defaultValue : value;
}

QString ReadChoice(const TStorage& storage, const QString& key, const QStringList& items)
{
    const QString value = storage.ReadString(key, items.first());
    return items.contains(value) ? value : items.first();
}

} // namespace

const QStringList& InputDateFormatItems()
{
    static const QStringList items{QStringLiteral("M/D/Y"), QStringLiteral("D/M/Y"), QStringLiteral("Y/M/D")};
    return items;
}

void ReadConvertSettings(const TStorage& storage, TConversion& conversion)
{
    TConvertOptions& options = conversion.Options;

    QStringList targets;
    TQIFParser::FillQIFTargets(targets);
    options.Target = qMax(0, targets.indexOf(storage.ReadString(QStringLiteral("FileTarget"), targets.first())));

    const QString dateFormat = storage.ReadString(QStringLiteral("DateFormat"), QStringLiteral("MM/DD'YYYY"));
    options.DateFormat = dateFormat.trimmed().isEmpty() ? QStringLiteral("MM/DD'YYYY") : dateFormat;
    options.MarkAllCleared = storage.ReadBoolean(QStringLiteral("MarkAllCleared"), true);
    options.Encoding = ReadChoice(storage, QStringLiteral("qifoutputencoding"),
                                  {QStringLiteral("Western"), QStringLiteral("Japanese"), QStringLiteral("Hebrew")});
    options.AmountDecimals = ReadBounded(storage, QStringLiteral("qifoutputdecimals"), 2, 0, 6);
    options.ShareDecimals = ReadBounded(storage, QStringLiteral("qifoutputsharedecimals"), 6, 0, 10);
    options.CommaDecimalSeparator = storage.ReadBoolean(QStringLiteral("qifoutputdecimalseparator"), false);
    options.InputDateFormat = ReadChoice(storage, QStringLiteral("inputdateformat"), InputDateFormatItems());
    options.PdfLibrary =
        TPDFStatementParser::PDFLibraryFromSetting(storage.ReadString(QStringLiteral("pdflib"), QString()));

    conversion.RowOptions.DuplicatePayeeMemo = storage.ReadBoolean(QStringLiteral("payeememoduplicate"), true);
    conversion.RowOptions.SwitchPayeeMemo = storage.ReadBoolean(QStringLiteral("switchpayeedescription"), false);

    QStringList lines;
    storage.ReadStringList(QStringLiteral("payeemapping"), lines);
    conversion.Tables.PayeeMapping.SetLines(lines);
    lines.clear();
    storage.ReadStringList(QStringLiteral("payeecategorymapping"), lines);
    conversion.Tables.PayeeCategoryMapping.SetLines(lines);
    lines.clear();
    storage.ReadStringList(QStringLiteral("categorymapping"), lines);
    conversion.Tables.CategoryMapping.SetLines(lines);
}
