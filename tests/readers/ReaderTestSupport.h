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

/// The QIF file that the conversion pipeline writes for `inputs` (paths) with the default options and the
/// target `target` (and "Mark All Transactions as cleared" as given): loading, row fill, account mapping and the file
/// writer, as the program runs them.
QByteArray ConvertFiles(const QStringList& inputs, int target, bool markAllCleared = true);

/// Compares `actual` with the expected file tests/data/readers/expected/<name>; when they differ, writes
/// `actual` beside the build for inspection and returns false.
bool MatchesExpected(const QByteArray& actual, const QString& name);

} // namespace ReaderTestSupport
