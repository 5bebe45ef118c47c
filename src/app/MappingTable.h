// Quorble - one of the user's rename tables (payee, payee-to-category, category).
#pragma once

#include "model/ParsedTransaction.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TStorage;

/// Ordered rows of key and value; keys are unique without regard to case. A row with an empty key or value
/// is no rule.
class TMappingTable
{
public:
    using TRow = QPair<QString, QString>;

    /// Rows from lines "key=value" (SplitMappingLine: the first "=" not escaped separates).
    void SetLines(const QStringList& lines);
    /// The rows as lines "key=value" (MappingLine: "=" and "\\" in a key escaped).
    [[nodiscard]] QStringList Lines() const;
    [[nodiscard]] const QList<TRow>& Rows() const { return FRows; }
    /// Replaces the rows as they are (an editor's content).
    void SetRows(const QList<TRow>& rows) { FRows = rows; }
    [[nodiscard]] bool HasKey(const QString& key) const;
    /// Appends a row unless a row with that key (compared without regard to case) exists.
    void AddIfMissing(const QString& key, const QString& value = QString());
    void Append(const QString& key, const QString& value) { FRows.append({key, value}); }
    /// Removes the rows that are no rules.
    void MappingCleanup();

private:
    QList<TRow> FRows;
};

/// The three tables of the mapping page.
struct TMappingTables
{
    TMappingTable PayeeMapping;
    TMappingTable PayeeCategoryMapping;
    TMappingTable CategoryMapping;

    /// Tidies the tables and adds an empty row for every payee and category of `transactions` that has none.
    void FillPayeeCategoryMapping(const TTransactionRefs& transactions);
    /// Tidies the three tables and writes them as "payeemapping", "payeecategorymapping" and
    /// "categorymapping".
    void WriteSettings(TStorage& storage);
};
