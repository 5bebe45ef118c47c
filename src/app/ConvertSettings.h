// Quorble - the conversion options as the settings store them.
#pragma once

#include "app/Conversion.h"

class TStorage;

/// The entries of the input date order box, first = default.
[[nodiscard]] const QStringList& InputDateFormatItems();

/// Reads the options a conversion uses from the product's settings, as the window's creation reads them.
/// A missing, unknown or out-of-range value gives the default.
void ReadConvertSettings(const TStorage& storage, TConversion& conversion);
