// Quorble - keyword lists: does a text meet one of the phrases of a list.
#include "recognition/MatchHelper.h"

bool TMatchHelper::Match(const QString&, const QString&, bool, bool, const QString&)
{
    return false; // TODO(recognition): implement
}

int TMatchHelper::MatchList(const QStringList&, const QString&, bool, bool, const QString&, QStringList*,
                            const QString&, bool, bool)
{
    return -1; // TODO(recognition): implement
}
