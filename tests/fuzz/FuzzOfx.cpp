// Quorble - fuzz target: any bytes read as an OFX-family file must neither crash, leak nor hang.
#include "app/TextLoader.h"
#include "model/ParsedAccount.h"
#include "model/Security.h"
#include "readers/LineReaders.h"
#include "readers/OFXParser.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList lines = DecodeTextLines(bytes);
    int reported = 0;
    const int count = TOFXParser::ParseStrings(
        lines, QStringLiteral("fuzz.ofx"), [](int, int) { return true; },
        [&reported](TParsedTransaction* t) {
            // Reported transactions belong to an account and are complete.
            if (!t || !t->GetAccount())
                __builtin_trap();
            // Never the empty date: a date that does not read is replaced and marked.
            if (t->GetDate() == 0)
                __builtin_trap();
            ++reported;
        });
    if (count != reported)
        __builtin_trap();
    ParsedAccounts().Clear();
    ResetSecurityList();
    // The same bytes read a line at a time, as the program reads files: the same transactions.
    const int fromBytes = ReadOFXLines(
        TTextLines(bytes), QStringLiteral("fuzz.ofx"), [](int, int) { return true; }, [](TParsedTransaction*) {});
    if (fromBytes != count)
        __builtin_trap();
    // Every input starts from an empty model, so memory does not grow over a run.
    ParsedAccounts().Clear();
    ResetSecurityList();
    return 0;
}
