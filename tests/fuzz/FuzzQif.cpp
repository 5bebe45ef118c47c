// Quorble - fuzz target: any bytes read as a QIF file must neither crash, leak nor hang.
#include "app/TextLoader.h"
#include "model/ParsedAccount.h"
#include "model/ParsedCategory.h"
#include "model/Security.h"
#include "recognition/DateHelper.h"
#include "output/QIFParser.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The same start for every input (the date order read from one file would otherwise reach the next).
    TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList lines = DecodeTextLines(bytes);
    int reported = 0;
    const auto take = [&reported](TParsedTransaction* t) {
        if (!t || !t->GetAccount())
            __builtin_trap();
        for (const TParsedTransaction* part : t->GetSplit())
            if (!part->GetSplitPart() || part->GetAccount() != t->GetAccount())
                __builtin_trap();
        ++reported;
    };
    const int count = TQIFParser::ParseStrings(
        lines, QStringLiteral("fuzz.qif"), [](int, int) { return true; }, take, [](TParsedCategory*) {}, take, {},
        QString(), QString());
    if (count != reported)
        __builtin_trap();
    // Every input starts from an empty model, so memory does not grow over a run.
    ParsedAccounts().Clear();
    ResetSecurityList();
    return 0;
}
