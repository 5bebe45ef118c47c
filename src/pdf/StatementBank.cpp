// Quorble - the banks the PDF statement reader knows by name, their markers and the quirks of their layouts.
#include "pdf/StatementBank.h"

#include "pdf/StatementMatch.h"

#include <array>
#include <iterator>
#include <vector>

using namespace StatementMatch;

namespace {

// Chooses which of StatementMatch's Exact, StartsWith or Contains DetermineBank asks about a
// rule's phrases; most rows keep the Contains default.
enum class TMode
{
    Contains,
    StartsWith,
    Exact
};

// One marker rule of a bank row. DetermineBank tries a rule only while the bank found so far is
// Unknown or equals `Replaces`, so a rule with `Replaces` set can refine an earlier guess. For
// example, once "BMO" has given TBank::BMO, a later "BMOHARRIS" still turns it into BMO Harris.
struct TMarkers
{
    /// Quoted phrases; null for no rule, an empty phrase never matches.
    const char* Phrases = nullptr;
    TMode Mode = TMode::Contains;
    /// Besides an unknown bank, the bank the rule may replace.
    TBank Replaces = TBank::Unknown;
};

// A bank's profile and its rules. Rows that give one rule leave the second default-built, with
// null Phrases, so DetermineBank skips it.
struct TBankRow
{
    // What BankProfile hands out for this bank. Its Bank is also what DetermineBank returns when
    // one of the row's rules fires.
    TBankProfile Profile;
    /// Tried in order, before the markers of the rows below.
    std::array<TMarkers, 2> Markers;
};

using Q = TBankQuirk;
using S = TStatementType;

// In the order the markers are tried: the first that fires wins (a card of a bank before the bank, the TD card
// before TD Bank, BMO Harris before BMO). Web addresses are given by their letters and digits as the banks
// print them; where the bank is known only by an address we do not have, the marker stays empty.
const TBankRow BankRows[] = {
    {{TBank::RBCCard, "RBC credit cards", S::CreditCard,
      Q::NoSectionTitles | Q::KeptHeaderLosesDirection | Q::PointColumnsIgnored | Q::HeaderRightLimit |
          Q::FarRightCellsDropped},
     {{{R"("VISA Business Platinum Avion","ESSO VISA CLASSIC","RBC REWARDS VISA","RBC BUISNESS CASH BACK MASTERCARD",)"
        R"("RBC Rewards","VISA PLATINUM")",
        TMode::Contains, TBank::RBC}}}},
    {{TBank::RBC, "RBC", S::Unknown, Q::OpenToRefinement | Q::DoubledTexts | Q::RowEndsAtFirstColumn},
     {{{R"("RBC","ROYALBANKOFCANADA")"}}}},
    {{TBank::TDCanadaCard, "TD Canada credit card", S::CreditCard,
      Q::NoRestartAtSecondHeader | Q::NoSectionTitles | Q::RowsStartAtDatesOnly | Q::ActivityTitles |
          Q::HeaderRightLimit | Q::EarlyHeaderEnd},
     {{{R"("EMERALD")", TMode::Contains, TBank::TDBank}, {R"("TDCANADA","18009838472","TDSTM")"}}}},
    {{TBank::TDBank, "TD Bank", S::Unknown, Q::OpenToRefinement | Q::CheckDepositSectionsStartFresh},
     {{{R"("TDBANK","TDCANADA")"}}}},
    {{TBank::BMOHarris, "BMO Harris", S::Unknown, TBankQuirks(Q::NewTablesKeepNoHeader)},
     {{{R"("BMOHARRIS","HARRISBANK")", TMode::Contains, TBank::BMO}}}},
    {{TBank::BMO, "BMO", S::Unknown, Q::NewTablesStartWithoutDirection | Q::CardTablesLoseCredits},
     {{{R"("BMO","Bank of Montreal")"}}}},
    {{TBank::HSBC, "HSBC", S::Unknown, TBankQuirks(Q::RowEndsAtTransactionCode)}, {{{R"("HSBC")"}}}},
    {{TBank::FNB, "FNB", S::BankAccount, Q::KeptHeaderLosesDirection | Q::AmountsReversed},
     {{{R"("FNBCOZA","FNBBusiness")"}}}},
    {{TBank::Chase, "Chase", S::Unknown,
      Q::SectionsKeepNoHeader | Q::HeadersInCheckTablesOnly | Q::TotalsKeepTable | Q::SectionsStartFresh |
          Q::SecondDateIsMemo},
     {{{R"("CHASE","JPMorgan Chase")", TMode::StartsWith}}}},
    {{TBank::CapitalOne, "Capital One", S::Unknown,
      Q::TypeAskedOfEveryElement | Q::NoMoneySections | Q::NumberedRows | Q::FarRightCellsDropped |
          Q::RowEndsBelowAmount | Q::RowEndsAtAmount | Q::NoCheckColumnInMadeUpHeader},
     {{{R"("CAPITALONE")"}}}},
    {{TBank::NAB, "NAB", S::Unknown, {}}, {{{R"("NAB")", TMode::Exact}}}},
    {{TBank::PhoneNumberBank, "a bank known by its telephone number", S::Unknown,
      Q::RowEndsBelowAmount | Q::EarlyHeaderEnd},
     {{{R"("18662223456")", TMode::Exact}}}},
    {{TBank::ANZ, "ANZ", S::Unknown, {}}, {{{R"("ANZCOM")"}}}},
    {{TBank::AmericanExpress, "American Express", S::Unknown,
      Q::TotalsKeepTable | Q::NoMoneySections | Q::SectionsStartFresh},
     {{{R"("American Express")"}}}},
    {{TBank::PNC, "PNC", S::Unknown, Q::KeptHeaderLosesDirection | Q::CheckSectionsStartFresh}, {{{R"("PNC")"}}}},
    {{TBank::NCB, "NCB", S::Unknown, TBankQuirks(Q::BalanceTitleIsColumn)}, {{{R"("NCB")"}}}},
    {{TBank::WebAddressBank12, "a bank known by its web address", S::Unknown, {}}, {{{R"("")"}}}},
    {{TBank::BBT, "BB&T", S::Unknown, Q::SectionsKeepNoHeader | Q::SectionsStartFresh}, {{{R"("BBT")"}}}},
    {{TBank::KeyBank, "KeyBank", S::Unknown, Q::SectionsKeepNoHeader | Q::TransfersTakeDirection},
     {{{R"("KEYBANK")"}}}},
    {{TBank::BankOfAmerica, "Bank of America", S::Unknown, Q::NewTablesKeepNoHeader | Q::SectionsStartFresh},
     {{{R"("bank of america")"}}}},
    {{TBank::WebAddressBank18, "a bank known by its web address", S::Unknown, {}}, {{{R"("")"}}}},
    {{TBank::Citizens, "Citizens", S::Unknown, TBankQuirks(Q::SectionsStartFresh)}, {{{R"("CITIZENS")"}}}},
    {{TBank::Smile, "Smile", S::Unknown, TBankQuirks(Q::SummaryKeepsTable)}, {{{R"("SMILE CURRENT ACCOUNT")"}}}},
    {{TBank::AAdvantage, "AAdvantage cards", S::Unknown,
      Q::UntitledTablesKeepNoHeader | Q::NewTablesStartWithoutDirection},
     {{{R"("AAdvantage")"}}}},
    {{TBank::ABSA, "ABSA", S::Unknown, TBankQuirks(Q::UntitledTablesKeepNoHeader)}, {{{R"("ABSA")"}}}},
    {{TBank::Achieva, "Achieva", S::Unknown, Q::UntitledTablesKeepNoHeader | Q::NewTablesStartWithoutDirection},
     {{{R"("achievacu")"}}}},
    {{TBank::Santander, "Santander", S::Unknown, TBankQuirks(Q::SectionsStartFresh)}, {{{R"("santander")"}}}},
    {{TBank::WebAddressBank14, "a bank known by its web address", S::Unknown, TBankQuirks(Q::DayDotMonthDates)},
     {{{R"("")"}}}},
    {{TBank::Discover, "Discover", S::Unknown, {}}, {{{R"("discover")"}}}},
    {{TBank::Barclays, "Barclays", S::Unknown, TBankQuirks(Q::LaterPageHeaderKeepsTitle)}, {{{R"("BARCLAYS")"}}}},
    {{TBank::TrueEarnings, "a card known by its product name", S::Unknown,
      Q::NewTablesKeepNoHeader | Q::NoHeaderSearch},
     {{{R"("TRUEEARNINGS")"}}}},
    {{TBank::USBank, "US Bank", S::Unknown, TBankQuirks(Q::NewTablesKeepNoHeader)}, {{{R"("USBANKCOM")"}}}},
    {{TBank::Guilford, "Guilford", S::Unknown, {}}, {{{R"("Guilford")"}}}},
};

// BankProfile's answer for any bank with no row, TBank::Unknown included. Its OpenToRefinement
// quirk is shared with the RBC and TD Bank rows.
const TBankProfile UnknownProfile{TBank::Unknown, "unknown", S::Unknown, TBankQuirks(Q::OpenToRefinement)};

} // namespace

// Searches the table linearly and returns the first row whose profile names `bank`. The reference
// stays valid because the table and UnknownProfile are namespace-level constants.
const TBankProfile& BankProfile(TBank bank)
{
    for (const TBankRow& row : BankRows)
        if (row.Profile.Bank == bank)
            return row.Profile;
    return UnknownProfile;
}

// Scans the rows in table order and each row's rules in order, and returns the first row's bank
// whose eligible rule fires on `s`. For example, with current TDBank and a text holding "EMERALD",
// the RBC rows are skipped: their rules replace only RBC or an unknown bank. The TD Canada card's
// first rule replaces TDBank, so the result is TDCanadaCard. The TD Bank row's own rule is never
// reached then, and would be skipped anyway.
TBank DetermineBank(const QString& s, TBank current)
{
    // The marker texts made once: the keyword matcher knows a list it has seen by where its text is.
    static const std::vector<std::array<QString, 2>> markerLists = [] {
        // Kept parallel to BankRows, one entry per row and one slot per rule, so markerLists[r][k]
        // always belongs to BankRows[r].Markers[k]. A rule with null Phrases leaves its slot an
        // empty QString, which is never read because that rule is skipped first.
        std::vector<std::array<QString, 2>> lists;
        for (const TBankRow& row : BankRows) {
            std::array<QString, 2> texts;
            for (size_t k = 0; k < row.Markers.size(); ++k)
                if (row.Markers[k].Phrases != nullptr)
                    texts[k] = QString::fromUtf8(row.Markers[k].Phrases);
            lists.push_back(texts);
        }
        return lists;
    }();
    // Table order decides ties, so a card's row must stay above its bank's row.
    for (size_t r = 0; r < std::size(BankRows); ++r) {
        const TBankRow& row = BankRows[r];
        for (size_t k = 0; k < row.Markers.size(); ++k) {
            const TMarkers& rule = row.Markers[k];
            // Once a bank is known, only rules naming it in `Replaces` may change it. Rules with
            // the default Unknown `Replaces` can fire only while nothing has been found.
            if (rule.Phrases == nullptr || (current != TBank::Unknown && current != rule.Replaces))
                continue;
            // The static string is passed rather than a fresh conversion, so each call hands the
            // matcher the same object for the same rule.
            const QString& markers = markerLists[r][k];
            const bool fires = rule.Mode == TMode::Exact        ? Exact(s, markers)
                               : rule.Mode == TMode::StartsWith ? StartsWith(s, markers)
                                                                : Contains(s, markers);
            if (fires)
                return row.Profile.Bank;
        }
    }
    // No eligible rule fired: the earlier result stands, so feeding texts one at a time keeps the
    // best bank found so far.
    return current;
}
