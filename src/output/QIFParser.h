// Quorble - writes QIF: records, account headers and the target programs (reading QIF is readers/QIFReader.h).
#pragma once

#include "model/DateValue.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

class TParsedAccount;
class TParsedTransaction;

/// The target programs, by their index in the target list (the window's target box uses the same index).
enum class TQIFTarget : int
{
    Quicken2018Win = 0,
    Quicken2017Win = 1,
    Quicken2015Win = 2,
    Quicken2014OrEarlier = 3,
    Banktivity = 4,
    MSMoneyOrOther = 5,
    NetSuite = 6,
    MYOB = 7,
    Reckon = 8,
    YNAB = 9,
    Quicken2007Mac = 10,
    QuickenUK = 11,
    AccountEdge = 12,
    OldMSMoneyNonUS = 13,
    Quicken4 = 14,
    QuickenFrench2015 = 15,
    QuickenFrenchBefore2015 = 16,
};

/// Number of target programs.
inline constexpr int QIFTargetCount = 17;

/// The index of a target.
[[nodiscard]] constexpr int QIFTargetIndex(TQIFTarget target)
{
    return static_cast<int>(target);
}

/// Receives the lines of a record one by one, so that a file writer needs no list of lines.
class IQIFLineSink
{
public:
    virtual ~IQIFLineSink() = default;
    /// One line: `letter` followed by `value` (which may be empty, as for "^").
    virtual void AddLine(QChar letter, QStringView value) = 0;
};

/// Writes QIF. Class operations and class-level options only; there are no instances.
class TQIFParser
{
public:
    TQIFParser() = delete;

    // ---- Writing -------------------------------------------------------------------------------------------

    /// Replaces the contents of `targets` with the names of the target programs, in index order.
    static void FillQIFTargets(QStringList& targets);
    /// The date pattern a target always uses; empty when it uses the user's pattern (or the index is unknown).
    [[nodiscard]] static QString OutputDateFormatForTarget(int target);
    /// The pattern a target writes when the user chose `chosen`: its fixed pattern, `chosen` with four-digit
    /// years for a target that reads no other (YNAB), else `chosen`.
    [[nodiscard]] static QString DateFormatForTarget(int target, const QString& chosen);
    /// The QIF type name ("Bank", "CCard", "Cash", "Invst", "Oth A", "Oth L") of an account type text.
    [[nodiscard]] static QString QIFAccountType(const QString& rawType);
    /// Replaces `lines` with the header of `account` ("!Type:..." alone, or after an "!ACCOUNT" block that is
    /// also appended to `accountList`). A null account gets an unnamed "Bank" header.
    static void QIFAccountInfo(const TParsedAccount* account, QStringList& lines, QStringList& accountList, int target,
                               int accountCount);
    /// Replaces `lines` with the record of `t`. Strips "+" from the transaction's reference as a side effect.
    static void TransactionToQIF(TParsedTransaction& t, QStringList& lines, bool commaDecimal, int amountDecimals,
                                 int shareDecimals, bool markAllCleared, int target);
    /// The same record handed line by line to `sink`.
    static void TransactionToQIF(TParsedTransaction& t, IQIFLineSink& sink, bool commaDecimal, int amountDecimals,
                                 int shareDecimals, bool markAllCleared, int target);
    /// Appends letter + value to `lines` unless value is empty.
    static void TransactionItemToQIF(QStringList& lines, QChar letter, const QString& value);
    /// The action upper-cased and trimmed, with "BUY..." and "SELL..." (other than "BUYX", "SELLX") shortened.
    [[nodiscard]] static QString GetInvestmentAction(const QString& rawAction);
    /// Payee, memo and split texts made safe for QIF: "*" to "-", "…" and "!" to ".", "'" to a space.
    [[nodiscard]] static QString Cleanup(const QString& text);
    /// `date` written with a date pattern (see QIFParser.cpp for the letters); empty for a date out of range.
    [[nodiscard]] static QString FormatDate(TDateTime date, const QString& pattern);

    // ---- Class-level options (kept between calls) ----------------------------------------------------------

    static void SetDateFormat(const QString& pattern);
    [[nodiscard]] static QString GetDateFormat();
    static void SetLimitMemo(bool value);
    [[nodiscard]] static bool GetLimitMemo();
    static void SetLimitCategory(bool value);
    [[nodiscard]] static bool GetLimitCategory();
    static void SetPassTransactionID(bool value);
    [[nodiscard]] static bool GetPassTransactionID();
    /// Puts every option back to its initial value (tests).
    static void ResetOptions();
};
