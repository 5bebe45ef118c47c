// Quorble - fuzz target for keyword matching. The first byte holds the flags; the rest, as UTF-8, is split
// at line ends into the value, the phrase list, the extra phrase and the negative list. The value split at
// "|" gives the lines for the list search.
#include "recognition/MatchHelper.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const bool exact = data[0] & 1;
    const bool startWith = data[0] & 2;
    const bool negativeStart = data[0] & 4;
    const bool dry = data[0] & 8;
    const QStringList parts =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1)).split(u'\n');
    const QString value = parts.value(0);
    const QString list = parts.value(1);
    const QString extra = parts.value(2);
    const QString negative = parts.value(3);

    const bool matched = TMatchHelper::Match(value, list, exact, startWith, extra);
    if (!exact && startWith && matched)
        Require(TMatchHelper::Match(value, list, false, false, extra));

    const QStringList lines = value.split(u'|');
    QStringList excluded;
    const int found =
        TMatchHelper::MatchList(lines, list, exact, startWith, extra, &excluded, negative, negativeStart, dry);
    Require(found >= -1 && found < lines.size());
    Require(excluded.size() == (dry || found < 0 ? 0 : 1));
    Require(TMatchHelper::MatchList(lines, list, exact, startWith, extra, nullptr, negative, negativeStart, dry) ==
            found);
    if (found >= 0 && !dry) {
        const int next =
            TMatchHelper::MatchList(lines, list, exact, startWith, extra, &excluded, negative, negativeStart, dry);
        Require(next != found);
    }
    return 0;
}
