// Quorble - reading fixtures through the text dispatch and describing what came out, for reader tests.
#pragma once

#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ReaderTestSupport {

/// What one read handed to its callbacks.
struct TRead
{
    int result = 0;
    TTransactionRefs transactions;
    QList<int> loadModes; // every loadmode reported, in order
};

/// Reads `lines` as the file `fileName` through ParseTextStatement.
TRead ReadLines(const QStringList& lines, const QString& fileName);

/// Reads the file tests/data/readers/<name>.
TRead ReadFixture(const QString& name);

/// The accounts of the transactions, in order of first appearance.
QList<TParsedAccount*> AccountsOf(const TTransactionRefs& transactions);

/// One line with the fields a reader fills, for comparing two reads.
QString Describe(const TParsedTransaction& t);

} // namespace ReaderTestSupport
