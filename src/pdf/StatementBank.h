// Quorble - the banks the PDF statement reader knows by name, their markers and the quirks of their layouts.
#pragma once

#include <QString>

#include <cstdint>

/// A bank (or card issuer) whose statements the walk treats in a way of its own. The numbers are stable:
/// they are the codes earlier versions used, so that a fixture's note such as "code 15" still finds its bank.
enum class TBank
{
    Unknown = 0,
    RBC = 1,
    TDBank = 2,
    TDCanadaCard = 3,
    HSBC = 4,
    CapitalOne = 5,
    Chase = 6,
    NAB = 7,
    PhoneNumberBank = 8,
    ANZ = 9,
    AmericanExpress = 10,
    NCB = 11,
    WebAddressBank12 = 12,
    BBT = 13,
    WebAddressBank14 = 14,
    RBCCard = 15,
    KeyBank = 16,
    BankOfAmerica = 17,
    WebAddressBank18 = 18,
    Citizens = 19,
    FNB = 20,
    PNC = 21,
    Smile = 22,
    Santander = 23,
    AAdvantage = 24,
    Achieva = 25,
    BMO = 26,
    ABSA = 27,
    Discover = 29,
    BMOHarris = 30,
    Barclays = 31,
    TrueEarnings = 32,
    USBank = 33,
    Guilford = 34,
};

/// What kind of account a statement is for.
enum class TStatementType
{
    Unknown,
    BankAccount,
    CreditCard,
};

/// One way a bank's statements are read differently from the general rules.
enum class TBankQuirk : std::uint64_t
{
    /// A later marker on the first page may still name another bank.
    OpenToRefinement = 1ULL << 0,
    /// Section titles start tables without the header of the table before.
    SectionsKeepNoHeader = 1ULL << 1,
    /// Column headers are looked for inside check tables only.
    HeadersInCheckTablesOnly = 1ULL << 2,
    /// The statement type is asked of every element of the first page, even when known.
    TypeAskedOfEveryElement = 1ULL << 3,
    /// A new table never keeps the header of the table before.
    NewTablesKeepNoHeader = 1ULL << 4,
    /// A table started without a title keeps no header.
    UntitledTablesKeepNoHeader = 1ULL << 5,
    /// A table that keeps the header of a table with rows loses its direction.
    KeptHeaderLosesDirection = 1ULL << 6,
    /// A new table starts without direction and is no check table.
    NewTablesStartWithoutDirection = 1ULL << 7,
    /// A header at the top of a later page keeps the table's title.
    LaterPageHeaderKeepsTitle = 1ULL << 8,
    /// A second header under a found one does not start a new table.
    NoRestartAtSecondHeader = 1ULL << 9,
    /// A twelve-character text whose first two characters equal its last two is printed twice: cut to six.
    DoubledTexts = 1ULL << 10,
    /// day.month dates are read as day/month.
    DayDotMonthDates = 1ULL << 11,
    /// Section titles are not looked for.
    NoSectionTitles = 1ULL << 12,
    /// Total lines do not end a table.
    TotalsKeepTable = 1ULL << 13,
    /// Statement-summary phrases do not end a table.
    SummaryKeepsTable = 1ULL << 14,
    /// A transfers section takes the direction of the section before it.
    TransfersTakeDirection = 1ULL << 15,
    /// Withdrawal and deposit titles do not start tables.
    NoMoneySections = 1ULL << 16,
    /// Withdrawal, check and deposit sections start tables without the previous header.
    SectionsStartFresh = 1ULL << 17,
    /// Check and deposit sections start tables without the previous header.
    CheckDepositSectionsStartFresh = 1ULL << 18,
    /// Check sections start tables without the previous header.
    CheckSectionsStartFresh = 1ULL << 19,
    /// Rows under a header start only at dates.
    RowsStartAtDatesOnly = 1ULL << 20,
    /// No column header is looked for.
    NoHeaderSearch = 1ULL << 21,
    /// A balance title may be a column title.
    BalanceTitleIsColumn = 1ULL << 22,
    /// Header cells about reward points are no columns.
    PointColumnsIgnored = 1ULL << 23,
    /// "ACTIVITY" titles name the description.
    ActivityTitles = 1ULL << 24,
    /// Header cells right of the amount title, or of the first cell that is no title, are no columns.
    HeaderRightLimit = 1ULL << 25,
    /// A header with every kind of column ends at once.
    EarlyHeaderEnd = 1ULL << 26,
    /// A row may open at a number with the date glued to the text after it.
    NumberedRows = 1ULL << 27,
    /// Cells right of the header end are dropped once the row has its amount.
    FarRightCellsDropped = 1ULL << 28,
    /// A row ends at a text that starts in the column of the row's first text.
    RowEndsAtFirstColumn = 1ULL << 29,
    /// A row ends at a transaction-code cell.
    RowEndsAtTransactionCode = 1ULL << 30,
    /// A row ends at the first text below its amount.
    RowEndsBelowAmount = 1ULL << 31,
    /// A row ends right after its amount.
    RowEndsAtAmount = 1ULL << 32,
    /// A header made up from a row gets no check column.
    NoCheckColumnInMadeUpHeader = 1ULL << 33,
    /// A second date in a made-up header is a memo.
    SecondDateIsMemo = 1ULL << 34,
    /// The amounts of a bank-account statement are printed with the opposite sign.
    AmountsReversed = 1ULL << 35,
    /// The tables of a card statement lose their money-in flag.
    CardTablesLoseCredits = 1ULL << 36,
};

/// A set of quirks.
class TBankQuirks
{
public:
    constexpr TBankQuirks() = default;
    constexpr TBankQuirks(TBankQuirk q) : FBits(std::uint64_t(q)) {}
    [[nodiscard]] constexpr bool Has(TBankQuirk q) const { return (FBits & std::uint64_t(q)) != 0; }
    [[nodiscard]] constexpr TBankQuirks operator|(TBankQuirk q) const { return TBankQuirks(FBits | std::uint64_t(q)); }

private:
    constexpr explicit TBankQuirks(std::uint64_t bits) : FBits(bits) {}
    std::uint64_t FBits = 0;
};

[[nodiscard]] constexpr TBankQuirks operator|(TBankQuirk a, TBankQuirk b)
{
    return TBankQuirks(a) | b;
}

/// How a bank is recognised, what its name says about the statement's type, and how its layouts are read.
struct TBankProfile
{
    TBank Bank;
    /// For messages and tests.
    const char* Name;
    /// The statement type a marker found on the first page settles; Unknown when it settles none.
    TStatementType Type;
    TBankQuirks Quirks;
};

/// The profile of `bank`; the profile of TBank::Unknown for a value that names no bank.
[[nodiscard]] const TBankProfile& BankProfile(TBank bank);

/// The bank that text `s` names, given the bank known so far; `current` when none. Markers are tried in a
/// fixed order and the first that fires wins; most apply only while the bank is unknown.
[[nodiscard]] TBank DetermineBank(const QString& s, TBank current);
