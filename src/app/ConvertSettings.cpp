// Quorble - the conversion options as the settings store them.
#include "app/ConvertSettings.h"

#include "base/Storage.h"
#include "output/QIFParser.h"
#include "pdf/PDFStatementParser.h"

#include <algorithm>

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

QStringList QIFTargets()
{
    QStringList targets;
    TQIFParser::FillQIFTargets(targets);
    return targets;
}

QStringList PDFLibraries()
{
    QStringList libraries;
    TPDFStatementParser::FillPDFLibraries(libraries);
    return libraries;
}

TSettingKey Key(const QString& name, TSettingKind kind, const QString& meaning)
{
    TSettingKey key;
    key.Name = name;
    key.Kind = kind;
    key.Meaning = meaning;
    return key;
}

TSettingKey Choice(const QString& name, const QStringList& choices, const QString& meaning)
{
    TSettingKey key = Key(name, TSettingKind::Choice, meaning);
    key.Choices = choices;
    return key;
}

TSettingKey Integer(const QString& name, int low, int high, const QString& meaning)
{
    TSettingKey key = Key(name, TSettingKind::Integer, meaning);
    key.Low = low;
    key.High = high;
    return key;
}

bool IsDatePattern(const QString& value)
{
    bool day = false;
    bool month = false;
    bool year = false;
    for (const QChar c : value) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
        const QChar upper = c.toUpper();
        day = day || upper == u'D';
        month = month || upper == u'M';
        year = year || upper == u'Y';
    }
    return day && month && year;
}

} // namespace

const QStringList& OutputEncodingItems()
{
    static const QStringList items{QStringLiteral("Western"), QStringLiteral("Japanese"), QStringLiteral("Hebrew")};
    return items;
}

QString TSettingKey::ValuesText() const
{
    if (!Values.isEmpty())
        return Values;
    switch (Kind) {
    case TSettingKind::Choice:
        if (Choices.size() == 1)
            return Choices.first();
        return Choices.mid(0, Choices.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + Choices.last();
    case TSettingKind::Integer:
        return QStringLiteral("%1 to %2").arg(Low).arg(High);
    case TSettingKind::Boolean:
        return QStringLiteral("1 or 0");
    case TSettingKind::DatePattern:
        return QStringLiteral("a pattern of D, M and Y such as MM/DD'YYYY or YYYY-MM-DD");
    }
    return QString();
}

const std::vector<TSettingKey>& ConversionSettingKeys()
{
    static const std::vector<TSettingKey> keys = [] {
        // The target list is long; --list-targets prints it.
        TSettingKey target =
            Choice(QStringLiteral("FileTarget"), QIFTargets(), QStringLiteral("the program the QIF file is for"));
        target.Values = QStringLiteral("a target program as --list-targets shows it");
        return std::vector<TSettingKey>{
            target,
            Key(QStringLiteral("DateFormat"), TSettingKind::DatePattern,
                QStringLiteral("output dates; targets with a pattern of their own ignore it")),
            Key(QStringLiteral("MarkAllCleared"), TSettingKind::Boolean,
                QStringLiteral("1: mark every transaction as cleared")),
            Choice(QStringLiteral("qifoutputencoding"), OutputEncodingItems(),
                   QStringLiteral("code page of the output; YNAB always gets UTF-8")),
            Integer(QStringLiteral("qifoutputdecimals"), 0, 6, QStringLiteral("decimals of amounts")),
            Integer(QStringLiteral("qifoutputsharedecimals"), 0, 10,
                    QStringLiteral("decimals of prices, shares and commission")),
            Key(QStringLiteral("qifoutputdecimalseparator"), TSettingKind::Boolean,
                QStringLiteral("1: decimal comma, 0: decimal dot")),
            Key(QStringLiteral("payeememoduplicate"), TSettingKind::Boolean,
                QStringLiteral("1: a missing memo repeats the payee")),
            Key(QStringLiteral("switchpayeedescription"), TSettingKind::Boolean,
                QStringLiteral("1: switch payee and memo")),
            Choice(QStringLiteral("inputdateformat"), InputDateFormatItems(),
                   QStringLiteral("order of day and month in PDF statements")),
            Choice(QStringLiteral("pdflib"), PDFLibraries(), QStringLiteral("the PDF engine")),
        };
    }();
    return keys;
}

bool CheckSettingValue(const QString& key, const QString& value, QString& storedKey, QString& storedValue,
                       QString& error)
{
    const auto& keys = ConversionSettingKeys();
    const auto found = std::find_if(keys.begin(), keys.end(), [&key](const TSettingKey& k) {
        return k.Name.compare(key.trimmed(), Qt::CaseInsensitive) == 0;
    });
    if (found == keys.end()) {
        error = QStringLiteral("unknown setting \"%1\"").arg(key);
        return false;
    }
    // The settings file drops blanks around a value too.
    const QString text = value.trimmed();
    storedKey = found->Name;
    storedValue.clear();
    switch (found->Kind) {
    case TSettingKind::Choice:
        for (const QString& choice : found->Choices) {
            if (choice.compare(text, Qt::CaseInsensitive) == 0)
                storedValue = choice;
        }
        break;
    case TSettingKind::Integer: {
        bool ok = false;
        const int number = text.toInt(&ok);
        if (ok && number >= found->Low && number <= found->High)
            storedValue = QString::number(number);
        break;
    }
    case TSettingKind::Boolean:
        for (const auto* yes : {u"1", u"true", u"yes"}) {
            if (text.compare(QStringView(yes), Qt::CaseInsensitive) == 0)
                storedValue = QStringLiteral("1");
        }
        for (const auto* no : {u"0", u"false", u"no"}) {
            if (text.compare(QStringView(no), Qt::CaseInsensitive) == 0)
                storedValue = QStringLiteral("0");
        }
        break;
    case TSettingKind::DatePattern:
        if (IsDatePattern(text))
            storedValue = text;
        break;
    }
    if (storedValue.isEmpty()) {
        error = QStringLiteral("%1 cannot be \"%2\"; it takes %3").arg(found->Name, value, found->ValuesText());
        return false;
    }
    return true;
}

const QStringList& InputDateFormatItems()
{
    static const QStringList items{QStringLiteral("M/D/Y"), QStringLiteral("D/M/Y"), QStringLiteral("Y/M/D")};
    return items;
}

void ReadConvertSettings(const TStorage& storage, TConversion& conversion)
{
    TConvertOptions& options = conversion.Options;

    const QStringList targets = QIFTargets();
    options.Target = qMax(0, targets.indexOf(storage.ReadString(QStringLiteral("FileTarget"), targets.first())));

    const QString dateFormat = storage.ReadString(QStringLiteral("DateFormat"), QStringLiteral("MM/DD'YYYY"));
    options.DateFormat = dateFormat.trimmed().isEmpty() ? QStringLiteral("MM/DD'YYYY") : dateFormat;
    options.MarkAllCleared = storage.ReadBoolean(QStringLiteral("MarkAllCleared"), true);
    options.Encoding = ReadChoice(storage, QStringLiteral("qifoutputencoding"), OutputEncodingItems());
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
