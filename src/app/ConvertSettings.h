// Quorble - the conversion options as the settings store them.
#pragma once

#include "app/Conversion.h"

#include <QHash>

#include <functional>
#include <vector>

class TStorage;

/// The entries of the input date order box, first = default.
[[nodiscard]] const QStringList& InputDateFormatItems();
/// The output encodings, first = default.
[[nodiscard]] const QStringList& OutputEncodingItems();

/// What kind of value a setting holds.
enum class TSettingKind
{
    Choice,     ///< one of Choices, stored as written there
    Integer,    ///< a whole number from Low to High
    Boolean,    ///< stored as "1" or "0"
    DatePattern ///< an output date pattern: runs of D, M and Y with separators
};

/// A setting of the product's settings file that holds one value and that a conversion reads: its name,
/// default, bounds or choices, and where the value lives in the conversion's options.
struct TSettingKey
{
    QString Name;
    TSettingKind Kind = TSettingKind::Choice;
    QStringList Choices;
    /// Other spellings that earlier versions stored, lower case, and the choice each stands for.
    QHash<QString, QString> Aliases;
    int Low = 0;
    int High = 0;
    /// The value when the settings hold none or one that cannot be used, as the file would hold it.
    QString Default;
    /// The value of the options, as the file holds it.
    std::function<QString(const TConvertOptions&, const TRowFillOptions&)> Get;
    /// Gives the options a value as `StoredSettingValue` returns it.
    std::function<void(TConvertOptions&, TRowFillOptions&, const QString&)> Set;
    /// What the value means, for --help.
    QString Meaning;
    /// The accepted values in words when the list of choices would be too long for --help.
    QString Values;
    /// The accepted values in words, for --help.
    [[nodiscard]] QString ValuesText() const;
};

/// The settings that a conversion reads and that can be given for one run (--set), in --help order.
[[nodiscard]] const std::vector<TSettingKey>& ConversionSettingKeys();

/// The entry of `ConversionSettingKeys` named `name` (exact spelling); a name that is none is a programming error.
[[nodiscard]] const TSettingKey& ConversionSettingKey(const QString& name);

/// The value the settings hold for `key`, as the file would hold it: the default when there is none, or when
/// it is out of range, no choice (nor an earlier spelling of one) or an empty date pattern.
[[nodiscard]] QString StoredSettingValue(const TStorage& storage, const TSettingKey& key);

/// Checks `value` for the setting `key` (found without regard to case, as the settings file finds keys).
/// True with the key's own name and the value as the file would hold it (a choice in its own spelling, a
/// Boolean as "1" or "0"); false with `error` naming the key or the value when the setting is unknown or
/// cannot hold the value.
[[nodiscard]] bool CheckSettingValue(const QString& key, const QString& value, QString& storedKey, QString& storedValue,
                                     QString& error);

/// Reads the options a conversion uses from the product's settings, as the window's creation reads them.
/// A missing, unknown or out-of-range value gives the default.
void ReadConvertSettings(const TStorage& storage, TConversion& conversion);
/// Writes every setting of `ConversionSettingKeys` from `options` and `rowOptions`.
void WriteConvertSettings(TStorage& storage, const TConvertOptions& options, const TRowFillOptions& rowOptions);
