// Quorble - fuzz target: payee clean-up and rename rules must answer every text without crash or hang.
#include "recognition/DateHelper.h"
#include "recognition/PayeeCleanup.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Raw UTF-16 from any byte position (the input need not be aligned for QChar).
QString FromUtf16Bytes(const char* bytes, qsizetype length)
{
    QString text(length / 2, Qt::Uninitialized);
    std::memcpy(text.data(), bytes, static_cast<size_t>(length / 2) * 2);
    return text;
}

} // namespace

// The first line is the description; further lines are rename rules "key=value". The first byte chooses
// UTF-8 or raw UTF-16 (which lets lone surrogates through).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = [] {
        TDateHelper::SetTodayForTests(QDate(2018, 6, 15));
        TDateHelper::Initialize();
        return true;
    }();
    (void)initialized;
    if (size == 0)
        return 0;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const qsizetype length = static_cast<qsizetype>(size - 1);
    const QString input = (data[0] & 0x80) ? FromUtf16Bytes(bytes, length) : QString::fromUtf8(bytes, length);
    QStringList lines = input.split(u'\n');
    const QString text = lines.takeFirst();

    // Only an empty description cleans to an empty payee.
    if (CleanPayee(text).isEmpty() != text.isEmpty())
        std::abort();
    for (QChar c : ExtractCheckNumber(text)) {
        if (c < u'0' || c > u'9')
            std::abort();
    }
    (void)StripBankPhrases(text);
    (void)StripDigits(text);
    (void)StripMarkers(text);
    (void)ApplyMappingRules(text, lines, text);
    return 0;
}
