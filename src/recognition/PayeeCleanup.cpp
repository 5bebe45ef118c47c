// Quorble - payee and memo clean-up and the user's rename rules.
#include "recognition/PayeeCleanup.h"

QString NormalizeQuotes(const QString& text)
{
    // Untouched texts keep sharing their buffer, which keeps loaded statements small.
    if (!text.contains(QChar(0x00B7)) && !text.contains(QChar(0x2022)) && !text.contains(QChar(0x2018)))
        return text;
    QString result = text;
    result.replace(QChar(0x00B7), QLatin1Char('-'));
    result.replace(QChar(0x2022), QLatin1Char('-'));
    result.replace(QChar(0x2018), QLatin1Char('\''));
    return result;
}

QString StripBankPhrases(const QString& text)
{
    return text.trimmed(); // TODO(recognition): implement
}

QString CleanPayee(const QString& text)
{
    return text.trimmed(); // TODO(recognition): implement
}

QString StripDigits(const QString& text)
{
    return text; // TODO(recognition): implement
}

QString StripMarkers(const QString& text)
{
    return text; // TODO(recognition): implement
}

QString ExtractCheckNumber(const QString&)
{
    return QString(); // TODO(recognition): implement
}
