// Quorble - the conversion options as the settings store them.
#pragma once

#include "app/Conversion.h"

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

/// A setting of the product's settings file that holds one value and that a conversion reads.
struct TSettingKey
{
    QString Name;
    TSettingKind Kind = TSettingKind::Choice;
    QStringList Choices;
    int Low = 0;
    int High = 0;
    /// What the value means, for --help.
    QString Meaning;
    /// The accepted values in words when the list of choices would be too long for --help.
    QString Values;
    /// The accepted values in words, for --help.
    [[nodiscard]] QString ValuesText() const;
};

/// The settings that a conversion reads and that can be given for one run (--set), in --help order.
[[nodiscard]] const std::vector<TSettingKey>& ConversionSettingKeys();

/// Checks `value` for the setting `key` (found without regard to case, as the settings file finds keys).
/// True with the key's own name and the value as the file would hold it (a choice in its own spelling, a
/// Boolean as "1" or "0"); false with `error` naming the key or the value when the setting is unknown or
/// cannot hold the value.
[[nodiscard]] bool CheckSettingValue(const QString& key, const QString& value, QString& storedKey, QString& storedValue,
                                     QString& error);

/// Reads the options a conversion uses from the product's settings, as the window's creation reads them.
/// A missing, unknown or out-of-range value gives the default.
void ReadConvertSettings(const TStorage& storage, TConversion& conversion);
