// Quorble - fuzz target: payee clean-up and rename rules must answer every text without crash or hang, and a
// prepared rename table must answer what the plain scan answers.
#include "FuzzText.h"
#include "recognition/DateHelper.h"
#include "recognition/MappingRules.h"
#include "recognition/PayeeCleanup.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

// The first line is the description; further lines are rename rules "key=value". The first byte chooses
// UTF-8 or raw UTF-16 (which lets lone surrogates through).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzText::InitializeDates();
    if (size == 0)
        return 0;
    const QString input = FuzzText::Decode(data, size);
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
    // The table prepared for many subjects answers what the plain scan answers, with the subject as its
    // own fallback (payee table) and with another one (category tables).
    const TMappingRules prepared(lines);
    const QString other = lines.isEmpty() ? QString() : lines.first();
    if (prepared.Apply(text, text) != ApplyMappingRules(text, lines, text) ||
        prepared.Apply(text, other) != ApplyMappingRules(text, lines, other))
        std::abort();
    return 0;
}
