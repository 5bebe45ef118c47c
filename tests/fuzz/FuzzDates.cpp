// Quorble - fuzz target: date recognition must answer every text without crash, hang or a half result.
#include "FuzzText.h"
#include "recognition/DateHelper.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

// A date produced by a recogniser is 0 or a real day at 13:00.
void CheckDate(TDateTime value)
{
    if (value == 0)
        return;
    const QDateTime dateTime = DateValue::ToQDateTime(value);
    if (!dateTime.isValid() || dateTime.time() != QTime(13, 0))
        std::abort();
}

} // namespace

// The first byte picks the options: preferred order, dot switch, year to use and how the rest is decoded
// (UTF-8, or raw UTF-16 so that lone surrogates arrive too).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzText::InitializeDates();
    if (size == 0)
        return 0;
    const uint8_t options = data[0];
    const QString text = FuzzText::Decode(data, size);

    static const char* const formats[] = {"m/d/y", "d/m/y", "y/m/d", "Y/M/D"};
    const QString format = QString::fromLatin1(formats[options & 3]);
    TDateHelper::SetPreferredDateFormat(format);
    TDateHelper::ConsiderDotAsSeparator((options & 4) == 0);
    const int years[] = {0, -1, 2018, 1};
    const int yearToUse = years[(options >> 3) & 3];

    TDateTime d1 = -1;
    TDateTime d2 = -1;
    if (!TDateHelper::ConvertDate(text, d1, format, yearToUse) && d1 != 0)
        std::abort();
    CheckDate(d1);
    if (!TDateHelper::FindDateRange(text, d1, d2) && (d1 != 0 || d2 != 0))
        std::abort();
    CheckDate(d1);
    CheckDate(d2);
    QString s1;
    QString s2;
    if (!TDateHelper::TwoDatesTogether(text, s1, s2) && (!s1.isEmpty() || !s2.isEmpty()))
        std::abort();
    const int month = TDateHelper::LocateMonth(text);
    if (month < 0 || month > 12)
        std::abort();
    return 0;
}
