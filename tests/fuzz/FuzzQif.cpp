// Quorble - fuzz target: any bytes read as a QIF file must neither crash, leak nor hang.
#include "app/TextLoader.h"
#include "model/ParsedAccount.h"
#include "model/ParsedCategory.h"
#include "model/Security.h"
#include "recognition/DateHelper.h"
#include "readers/LineReaders.h"
#include "readers/QIFReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The same start for every input (the date order read from one file would otherwise reach the next).
    TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList lines = DecodeTextLines(bytes);
    // Read twice: as the reader stands alone, and with the rules the program reads files with, under which
    // no register transaction is left without a date.
    for (const bool rules : {false, true}) {
        TQIFReader::SetSkipNonRecords(rules);
        int reported = 0;
        const auto take = [&reported](TParsedTransaction* t) {
            if (!t || !t->GetAccount())
                __builtin_trap();
            for (const TParsedTransaction* part : t->GetSplit())
                if (!part->GetSplitPart() || part->GetAccount() != t->GetAccount())
                    __builtin_trap();
            ++reported;
        };
        const auto view = [&take, rules](TParsedTransaction* t) {
            take(t);
            if (rules && t->GetDate() == 0)
                __builtin_trap();
        };
        const int count = TQIFReader::ParseStrings(
            lines, QStringLiteral("fuzz.qif"), [](int, int) { return true; }, view, [](TParsedCategory*) {}, take,
            QString(), QString());
        if (count != reported)
            __builtin_trap();
        ParsedAccounts().Clear();
        ResetSecurityList();
        // The same bytes read a line at a time, as the program reads files: the same transactions.
        const int fromBytes = ReadQIFLines(
            TTextLines(bytes), QStringLiteral("fuzz.qif"), [](int, int) { return true; }, [](TParsedTransaction*) {},
            [](TParsedCategory*) {}, [](TParsedTransaction*) {}, QString(), QString());
        if (fromBytes != count)
            __builtin_trap();
        ParsedAccounts().Clear();
        ResetSecurityList();
    }
    // Every input started from an empty model (cleared above), so memory does not grow over a run.
    return 0;
}
