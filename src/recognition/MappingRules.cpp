// Quorble - the user's rename rules with "*" wildcards.
#include "recognition/PayeeCleanup.h"

QString ApplyMappingRules(const QString&, const QStringList&, const QString& defaultValue)
{
    return defaultValue; // TODO(recognition): implement
}
