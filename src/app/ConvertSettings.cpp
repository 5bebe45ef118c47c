// Quorble - the conversion options as the settings store them.
#include "app/ConvertSettings.h"

#include "base/Storage.h"
#include "output/QIFParser.h"
#include "pdf/PDFStatementParser.h"

#include <algorithm>

namespace {

// Builds the list of QIF targets that the FileTarget setting stores by text and holds by index.
// Positions in this list are the indices kept in TConvertOptions::Target.
QStringList QIFTargets()
{
    QStringList targets;
    TQIFParser::FillQIFTargets(targets);
    return targets;
}

// Builds the list of PDF engines for the pdflib setting. Positions in this list are the indices
// kept in TConvertOptions::PdfLibrary.
QStringList PDFLibraries()
{
    QStringList libraries;
    TPDFStatementParser::FillPDFLibraries(libraries);
    return libraries;
}

using TGet = std::function<QString(const TConvertOptions&, const TRowFillOptions&)>;
using TSet = std::function<void(TConvertOptions&, TRowFillOptions&, const QString&)>;

// Shared constructor for every entry of ConversionSettingKeys. Kind picks how StoredSettingValue
// and CheckSettingValue test a value. Get and Set convert between the options and the text form
// that the settings file holds.
TSettingKey Key(const QString& name, TSettingKind kind, const QString& defaultValue, const QString& meaning, TGet get,
                TSet set)
{
    TSettingKey key;
    key.Name = name;
    key.Kind = kind;
    key.Default = defaultValue;
    key.Meaning = meaning;
    key.Get = std::move(get);
    key.Set = std::move(set);
    return key;
}

// A choice stored as its text and held in the options as its index.
TSettingKey IndexChoice(const QString& name, const QStringList& choices, const QString& meaning,
                        int TConvertOptions::*field)
{
    // `choices` must not be empty, because its first entry is the default and the fallback of both
    // lambdas.
    TSettingKey key = Key(
        name, TSettingKind::Choice, choices.first(), meaning,
        [choices, field](const TConvertOptions& options, const TRowFillOptions&) {
            // An index outside the list reads back as the first choice. For example, index 5 with
            // three choices gives choices[0].
            return choices.value(options.*field, choices.first());
        },
        [choices, field](TConvertOptions& options, TRowFillOptions&, const QString& value) {
            // indexOf gives -1 for text that is not a choice, and qMax turns that into 0, the
            // first choice.
            options.*field = qMax(0, choices.indexOf(value));
        });
    key.Choices = choices;
    return key;
}

// A choice held in the options as its text.
TSettingKey TextChoice(const QString& name, const QStringList& choices, const QString& meaning,
                       QString TConvertOptions::*field)
{
    // The options hold the text itself, so Set copies any string it is given. StoredSettingValue
    // is what limits the text to a choice.
    TSettingKey key = Key(
        name, TSettingKind::Choice, choices.first(), meaning,
        [field](const TConvertOptions& options, const TRowFillOptions&) { return options.*field; },
        [field](TConvertOptions& options, TRowFillOptions&, const QString& value) { options.*field = value; });
    key.Choices = choices;
    return key;
}

TSettingKey Integer(const QString& name, int low, int high, int defaultValue, const QString& meaning,
                    int TConvertOptions::*field)
{
    // value.toInt() gives 0 for text that is not a number. ReadConvertSettings only passes values
    // that StoredSettingValue has already checked against Low and High.
    TSettingKey key = Key(
        name, TSettingKind::Integer, QString::number(defaultValue), meaning,
        [field](const TConvertOptions& options, const TRowFillOptions&) { return QString::number(options.*field); },
        [field](TConvertOptions& options, TRowFillOptions&, const QString& value) { options.*field = value.toInt(); });
    // Low and High bound the value in StoredSettingValue and CheckSettingValue, and ValuesText
    // shows them.
    key.Low = low;
    key.High = high;
    return key;
}

QString BooleanText(bool value)
{
    // This "1"/"0" form is what the file stores. Both Boolean setters treat any text other than
    // "1" as false.
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

TSettingKey Boolean(const QString& name, bool defaultValue, const QString& meaning, bool TConvertOptions::*field)
{
    return Key(
        name, TSettingKind::Boolean, BooleanText(defaultValue), meaning,
        [field](const TConvertOptions& options, const TRowFillOptions&) { return BooleanText(options.*field); },
        [field](TConvertOptions& options, TRowFillOptions&, const QString& value) { options.*field = value == u"1"; });
}

// Same as Boolean, but the field lives in TRowFillOptions rather than TConvertOptions.
TSettingKey RowBoolean(const QString& name, bool defaultValue, const QString& meaning, bool TRowFillOptions::*field)
{
    return Key(
        name, TSettingKind::Boolean, BooleanText(defaultValue), meaning,
        [field](const TConvertOptions&, const TRowFillOptions& rowOptions) { return BooleanText(rowOptions.*field); },
        [field](TConvertOptions&, TRowFillOptions& rowOptions, const QString& value) {
            rowOptions.*field = value == u"1";
        });
}

// Accepts any text with at least one D, one M and one Y, in either case, and no control character,
// line separator or paragraph separator. The order of the letters and the other characters are not
// checked. For example, "dd.mm.yy" passes, while "DD/MM" fails for lack of a Y.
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

// Builds the phrase that --help and the error of CheckSettingValue use. An explicit Values text
// comes first.
QString TSettingKey::ValuesText() const
{
    if (!Values.isEmpty())
        return Values;
    switch (Kind) {
    case TSettingKind::Choice:
        if (Choices.size() == 1)
            return Choices.first();
        // Joins all choices but the last with commas, then adds "or" and the last one. For
        // example, the input date choices give "M/D/Y, D/M/Y or Y/M/D".
        return Choices.mid(0, Choices.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + Choices.last();
    case TSettingKind::Integer:
        return QStringLiteral("%1 to %2").arg(Low).arg(High);
    case TSettingKind::Boolean:
        return QStringLiteral("1 or 0");
    case TSettingKind::DatePattern:
        return QStringLiteral("a pattern of D, M and Y such as MM/DD'YYYY or YYYY-MM-DD");
    }
    // Reached only for a Kind value outside the four enumerators.
    return QString();
}

const std::vector<TSettingKey>& ConversionSettingKeys()
{
    // The static vector is built once, on the first call, by the immediately invoked lambda. Its
    // order is the --help order, the order in which ReadConvertSettings applies the settings, and
    // the order in which WriteConvertSettings writes them.
    static const std::vector<TSettingKey> keys = [] {
        // The target list is long; --list-targets prints it.
        TSettingKey target = IndexChoice(QStringLiteral("FileTarget"), QIFTargets(),
                                         QStringLiteral("the program the QIF file is for"), &TConvertOptions::Target);
        // Replaces the joined target list in ValuesText.
        target.Values = QStringLiteral("a target program as --list-targets shows it");
        TSettingKey pdfLibrary = IndexChoice(QStringLiteral("pdflib"), PDFLibraries(), QStringLiteral("the PDF engine"),
                                             &TConvertOptions::PdfLibrary);
        // The names earlier versions stored for the two engines.
        pdfLibrary.Aliases = {{QStringLiteral("foxit"), QStringLiteral("MuPDF")},
                              {QStringLiteral("pdfium"), QStringLiteral("Poppler")}};
        // Adds each engine's own name in lower case, so StoredSettingValue's trimmed, lower-cased
        // lookup also accepts a current name in any case or with blanks around it.
        for (const QString& library : pdfLibrary.Choices)
            pdfLibrary.Aliases.insert(library.toLower(), library);
        return std::vector<TSettingKey>{
            target,
            Key(
                QStringLiteral("DateFormat"), TSettingKind::DatePattern, QStringLiteral("MM/DD'YYYY"),
                QStringLiteral("output dates; targets with a pattern of their own ignore it"),
                [](const TConvertOptions& options, const TRowFillOptions&) { return options.DateFormat; },
                [](TConvertOptions& options, TRowFillOptions&, const QString& value) { options.DateFormat = value; }),
            Boolean(QStringLiteral("MarkAllCleared"), true, QStringLiteral("1: mark every transaction as cleared"),
                    &TConvertOptions::MarkAllCleared),
            TextChoice(QStringLiteral("qifoutputencoding"), OutputEncodingItems(),
                       QStringLiteral("code page of the output; YNAB always gets UTF-8"), &TConvertOptions::Encoding),
            Integer(QStringLiteral("qifoutputdecimals"), 0, 6, 2, QStringLiteral("decimals of amounts"),
                    &TConvertOptions::AmountDecimals),
            Integer(QStringLiteral("qifoutputsharedecimals"), 0, 10, 6,
                    QStringLiteral("decimals of prices, shares and commission"), &TConvertOptions::ShareDecimals),
            Boolean(QStringLiteral("qifoutputdecimalseparator"), false,
                    QStringLiteral("1: decimal comma, 0: decimal dot"), &TConvertOptions::CommaDecimalSeparator),
            RowBoolean(QStringLiteral("payeememoduplicate"), true,
                       QStringLiteral("1: a missing memo repeats the payee"), &TRowFillOptions::DuplicatePayeeMemo),
            RowBoolean(QStringLiteral("switchpayeedescription"), false, QStringLiteral("1: switch payee and memo"),
                       &TRowFillOptions::SwitchPayeeMemo),
            TextChoice(QStringLiteral("inputdateformat"), InputDateFormatItems(),
                       QStringLiteral("order of day and month in PDF statements"), &TConvertOptions::InputDateFormat),
            pdfLibrary,
        };
    }();
    return keys;
}

// Matches the name exactly and with case. An unknown name trips Q_ASSERT in debug builds and
// yields the first key otherwise.
const TSettingKey& ConversionSettingKey(const QString& name)
{
    const auto& keys = ConversionSettingKeys();
    const auto found =
        std::find_if(keys.begin(), keys.end(), [&name](const TSettingKey& key) { return key.Name == name; });
    Q_ASSERT(found != keys.end());
    return found != keys.end() ? *found : keys.front();
}

// Result is always text that the key's Set can take and that lies within the key's rules, so the
// options never receive an unchecked value.
QString StoredSettingValue(const TStorage& storage, const TSettingKey& key)
{
    switch (key.Kind) {
    case TSettingKind::Choice: {
        const QString value = storage.ReadString(key.Name, key.Default);
        if (key.Choices.contains(value))
            return value;
        // Only pdflib has Aliases, so for other choices anything that is not an exact choice gives
        // the default. For example, a stored " d/m/y " for inputdateformat gives "M/D/Y".
        return key.Aliases.value(value.trimmed().toLower(), key.Default);
    }
    case TSettingKind::Integer: {
        const int value = storage.ReadInteger(key.Name, key.Default.toInt());
        // An out-of-range value falls back to the default instead of being clamped. For example,
        // qifoutputdecimals read as 9 against the range 0 to 6 gives "2".
        return value < key.Low || value > key.High ? key.Default : QString::number(value);
    }
    case TSettingKind::Boolean:
        // The default is passed to ReadBoolean as a bool, and the result is converted back to
        // "1"/"0".
        return BooleanText(storage.ReadBoolean(key.Name, key.Default == u"1"));
    case TSettingKind::DatePattern: {
        const QString value = storage.ReadString(key.Name, key.Default);
        // Only a blank pattern is replaced here. IsDatePattern is not applied to stored values.
        return value.trimmed().isEmpty() ? key.Default : value;
    }
    }
    return key.Default;
}

// Used for values given on the command line. The key is found by a trimmed, case-insensitive
// match, and aliases are not accepted here.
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
    // Cleared so that an empty storedValue after the switch means the value was rejected.
    storedValue.clear();
    switch (found->Kind) {
    case TSettingKind::Choice:
        // A match is case-insensitive, but the choice's own spelling is stored. For example,
        // "d/m/y" becomes "D/M/Y".
        for (const QString& choice : found->Choices) {
            if (choice.compare(text, Qt::CaseInsensitive) == 0)
                storedValue = choice;
        }
        break;
    case TSettingKind::Integer: {
        bool ok = false;
        // The value goes back through QString::number, so "007" is stored as "7". Text that is not
        // a whole number leaves ok false.
        const int number = text.toInt(&ok);
        if (ok && number >= found->Low && number <= found->High)
            storedValue = QString::number(number);
        break;
    }
    case TSettingKind::Boolean:
        // "1", "true" and "yes" in any case become "1", and "0", "false" and "no" become "0". Any
        // other text, including empty, is rejected.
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
        // The message uses the key's own name but the value as given, untrimmed. For example:
        // qifoutputdecimals cannot be "9"; it takes 0 to 6.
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

// Each Set receives a value that StoredSettingValue has already reduced to a valid one. After
// that, the three mapping tables are loaded from their own list keys.
void ReadConvertSettings(const TStorage& storage, TConversion& conversion)
{
    for (const TSettingKey& key : ConversionSettingKeys())
        key.Set(conversion.Options, conversion.RowOptions, StoredSettingValue(storage, key));

    QStringList lines;
    storage.ReadStringList(QStringLiteral("payeemapping"), lines);
    conversion.Tables.PayeeMapping.SetLines(lines);
    // `lines` is emptied between reads, so each SetLines call sees only the list read for its own
    // key.
    lines.clear();
    storage.ReadStringList(QStringLiteral("payeecategorymapping"), lines);
    conversion.Tables.PayeeCategoryMapping.SetLines(lines);
    lines.clear();
    storage.ReadStringList(QStringLiteral("categorymapping"), lines);
    conversion.Tables.CategoryMapping.SetLines(lines);
}

// Every key is written as text, including integers and booleans. The mapping tables are not
// written here.
void WriteConvertSettings(TStorage& storage, const TConvertOptions& options, const TRowFillOptions& rowOptions)
{
    for (const TSettingKey& key : ConversionSettingKeys())
        storage.WriteString(key.Name, key.Get(options, rowOptions));
}
