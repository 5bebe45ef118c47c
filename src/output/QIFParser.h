// Quorble - QIF records, account headers and target programs; reading QIF lives in readers/QIFReader.cpp.
#pragma once

#include "model/DateValue.h"
#include "readers/TextStatement.h"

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

/// One QIF line taken apart: the field letter (two letters for "K" and "X" lines), the text after it, and
/// for "M" and "!" lines with a ":" the text before it (SubTag) and after it (Value), both trimmed.
struct TagValue
{
    QString Tag;
    QString SubTag;
    QString Value;
    QString FullValue;
};

/// Receives the lines of a record one by one, so that a file writer needs no list of lines.
class IQIFLineSink
{
public:
    virtual ~IQIFLineSink() = default;
    /// One line: `letter` followed by `value` (which may be empty, as for "^").
    virtual void AddLine(QChar letter, QStringView value) = 0;
};

/// Reads and writes QIF. Class operations and class-level options only; there are no instances.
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

    // ---- Reading (readers/QIFReader.cpp) -------------------------------------------------------------------

    /// Reads a QIF file (`list` holds its lines) into new accounts of ParsedAccounts. Finished transactions
    /// go to `viewCallback`, those of a memorized list to `viewMemorizedCallback`, categories of a category
    /// list to `viewCategoryCallback` (each category lives only for the duration of its call). `aDateFormat`
    /// is the input date order ("m/d/y"; empty keeps the preferred one), `aCurrency` the currency of every
    /// account created. Returns the number of transactions completed. Errors raised on the way (by a
    /// callback, out of memory) reach the caller as EQIFError after loadmode 2 was reported.
    static int ParseStrings(const QStringList& list, const QString& filename, const TLoadCallback& loadCallback,
                            const TImportItemCallback& viewCallback,
                            const TImportCategoryItemCallback& viewCategoryCallback,
                            const TImportMemorizedItemCallback& viewMemorizedCallback,
                            const TImportResetCallback& resetCallback, const QString& aDateFormat,
                            const QString& aCurrency);

    /// The rules for QIF files as other programs write them (off unless set; the program sets it): a
    /// register record with neither a "D" line nor an amount line is no transaction, one with an amount but
    /// no "D" line gets today's date and is marked (GetDateUnread), and a file in which no line is a known
    /// header and no record has a readable date or amount gives no transactions.
    static void SetSkipNonRecords(bool value);
    [[nodiscard]] static bool GetSkipNonRecords();

    /// Takes one QIF line apart; never fails (an empty line gives an empty tag).
    [[nodiscard]] static TagValue ReadQIFLine(const QString& line);
};
