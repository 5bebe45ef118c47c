// Quorble - fictional bank and card statements laid out as real ones are, each with the transactions it holds.
#pragma once

#include "PdfFixture.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <vector>

namespace StatementSet {

/// One transaction as the statement prints it.
struct TTrueTransaction
{
    QDate Date;
    /// Signed, money into the account positive (a card purchase is negative, a payment to the card positive).
    qint64 Cents = 0;
    /// The description as printed, its lines joined by one space; empty for a check listed without one.
    QString Payee;
    QString CheckNumber;
    /// The text of the row's type column, on statements that have one.
    QString Type;
};

/// A statement: its pages and what a careful reader would type in from them.
struct TStatement
{
    /// File stem, such as "01-harbor-point-running-balance".
    QString Name;
    /// One line on how the statement is laid out.
    QString Layout;
    /// The input date order its reader would choose: "M/D/Y" or "D/M/Y".
    QString DateOrder = QStringLiteral("M/D/Y");
    std::vector<PdfFixture::TFixturePage> Pages;
    std::vector<TTrueTransaction> Transactions;
    /// Printed opening and closing balances, as the account's value (what a card owes is negative).
    bool HasBalances = false;
    qint64 OpeningCents = 0;
    qint64 ClosingCents = 0;

    [[nodiscard]] QByteArray Pdf() const { return PdfFixture::Make(Pages); }
    /// The truth as JSON: name, layout, dateOrder, opening/closing (when printed) and the transactions with
    /// date (ISO), amount (text with two decimals), payee, check and type.
    [[nodiscard]] QByteArray Truth() const;
};

/// The whole set, the same on every call.
[[nodiscard]] std::vector<TStatement> Statements();

/// A long statement of one checking account: `pageCount` pages of `rowsPerPage` rows under one repeated header,
/// thousands of distinct payees, dates over several years, money in and out.
[[nodiscard]] TStatement LongStatement(int pageCount, int rowsPerPage = 40);

/// Writes every statement as <name>.pdf and <name>.truth.json into `folder` (created when missing); false
/// with `error` set when a file cannot be written.
bool WriteSet(const QString& folder, QString& error);

} // namespace StatementSet
