// Quorble - reads a text statement file into lines.
#include "app/TextLoader.h"

QStringList LoadTextLines(const QString&)
{
    return {}; // the readers arrive later
}
