// Quorble - what the text recogniser fuzz targets share: a fixed clock and the input read as text.
#pragma once

#include "recognition/DateHelper.h"

#include <QString>

#include <cstdint>
#include <cstring>

namespace FuzzText {

/// Sets the date recogniser up once, with a fixed clock so that findings replay on any day.
inline void InitializeDates()
{
    static const bool initialized = [] {
        TDateHelper::SetTodayForTests(QDate(2018, 6, 15));
        TDateHelper::Initialize();
        return true;
    }();
    (void)initialized;
}

/// The bytes after the first (which the caller reads as options): UTF-8, or raw UTF-16 when the first
/// byte's top bit is set, so that lone surrogates arrive too. `size` must be at least 1.
inline QString Decode(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const auto length = static_cast<qsizetype>(size - 1);
    if (!(data[0] & 0x80))
        return QString::fromUtf8(bytes, length);
    // The input need not be aligned for QChar.
    QString text(length / 2, Qt::Uninitialized);
    std::memcpy(text.data(), bytes, static_cast<size_t>(length / 2) * 2);
    return text;
}

} // namespace FuzzText
