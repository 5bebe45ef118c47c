// Quorble - fictional bank and card statements laid out as real ones are, each with the transactions it holds.
//
// Every bank, person, merchant and number here is made up. The layouts follow what banks print: a title block,
// an account summary, sections with their own column headers, totals, running balances, continued pages and
// the small print. What the statement shows and what the truth lists come from the same entries, so they
// cannot drift apart.
#include "StatementSet.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using PdfFixture::TFixturePage;
using PdfFixture::TFixtureText;

namespace StatementSet {

namespace {

// ---------------------------------------------------------------------------------------------------------------
// Numbers, dates and chance

/// SplitMix64: the same sequence on every platform (the standard distributions are not).
class TRandom
{
public:
    // The state starts as the seed itself. A fixed seed per statement makes each fixture's
    // entries, and so its pages and truth file, come out the same on every run.
    explicit TRandom(quint64 seed) : FState(seed) {}
    quint64 Next()
    {
        // The state advances by a fixed increment and a copy of it is mixed with shifts and
        // multiplications. quint64 arithmetic wraps modulo 2^64 by the language's rules, so the
        // overflow here is defined and identical on every platform.
        quint64 z = (FState += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    /// 0 .. n-1.
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<quint64>(n)); }
    // Both ends are included: Between(2, 5) reduces Next() modulo 4 and adds 2, giving 2, 3, 4 or
    // 5. Callers pass low <= high.
    qint64 Between(qint64 low, qint64 high) { return low + static_cast<qint64>(Next() % quint64(high - low + 1)); }
    // Below(100) yields 0..99, so Chance(25) holds for the 25 values 0..24. Chance(0) never holds
    // and Chance(100) always does. Each call consumes one draw.
    bool Chance(int percent) { return Below(100) < percent; }
    // Picks one element of a fixed-size array through Below and consumes one draw. N is deduced
    // from the array, so adding a name to one of the lists below changes which names every later
    // pick returns.
    template<typename T, size_t N>
    const T& Pick(const T (&items)[N])
    {
        return items[Below(static_cast<int>(N))];
    }
    // Same as the array form, for a non-empty vector.
    template<typename T>
    const T& Pick(const std::vector<T>& items)
    {
        return items[static_cast<size_t>(Below(static_cast<int>(items.size())))];
    }

private:
    quint64 FState;
};

// Formats the absolute value of `cents`, leaving any sign to the callers. The separator goes in
// every three digits counted from the right. For example, 123456789 cents gives the whole part
// "1234567", which becomes "1234,567" and then "1,234,567" with ",". The cents are padded to two
// digits, so 5 cents prints as "0.05".
QString Digits(qint64 cents, const QString& thousands, QChar decimal)
{
    const qint64 a = std::llabs(cents);
    QString whole = QString::number(a / 100);
    if (!thousands.isEmpty())
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, thousands);
    // rightJustified turns a remainder of 5 into "05". Without it, 1205 cents would print as
    // "12.5".
    return whole + decimal + QString::number(a % 100).rightJustified(2, u'0');
}

/// 1,234.56 (no sign).
QString Us(qint64 cents)
{
    return Digits(cents, u","_s, u'.');
}

/// -1,234.56 or 1,234.56.
QString UsSigned(qint64 cents)
{
    // Only negative values get a minus, so zero prints as "0.00".
    return (cents < 0 ? u"-"_s : QString()) + Us(cents);
}

/// -$1,234.56 or $1,234.56.
QString Dollars(qint64 cents)
{
    // The minus goes before the dollar sign: -500 gives "-$5.00".
    return (cents < 0 ? u"-$"_s : u"$"_s) + Us(cents);
}

/// 1.234,56 (no sign).
QString Eu(qint64 cents)
{
    return Digits(cents, u"."_s, u',');
}

/// 1 234,56 (no sign).
QString Fr(qint64 cents)
{
    return Digits(cents, u" "_s, u',');
}

// Month and day only, zero-padded. Statements that cross a year end use it to print dates without
// a year.
QString MonthDay(const QDate& d)
{
    return d.toString(u"MM/dd"_s);
}

// Used by the layouts whose date column carries a four-digit year.
QString Mdy(const QDate& d)
{
    return d.toString(u"MM/dd/yyyy"_s);
}

// ---------------------------------------------------------------------------------------------------------------
// Pages

/// Pages under construction; y is measured from the bottom of the page as in PDF.
class TDocument
{
public:
    // Starts with one empty page, so drawing has a page to go to before the first NewPage call.
    TDocument(double width, double height) : FWidth(width), FHeight(height) { NewPage(); }

    // Appends a page of the document's fixed size. Drawing moves to it only while OnPage is 0, so
    // every layout calls its footer loop, which sets OnPage, after its last NewPage.
    void NewPage()
    {
        TFixturePage page;
        page.Width = FWidth;
        page.Height = FHeight;
        Pages.push_back(std::move(page));
    }
    // The count of pages so far, which is also the 1-based number of the newest page. The layouts
    // print "of %2" with it only after every page exists.
    [[nodiscard]] int PageNumber() const { return static_cast<int>(Pages.size()); }
    [[nodiscard]] double Width() const { return FWidth; }
    [[nodiscard]] double Height() const { return FHeight; }

    /// Later drawing goes to the 1-based page `number` (the last page when 0).
    void OnPage(int number) { FOn = number; }

    // Empty strings add nothing. This lets callers pass QString() for blank cells and optional
    // texts without creating empty text runs.
    void Text(double x, double y, const QString& text, double size = 8, bool bold = false)
    {
        if (!text.isEmpty())
            Current().Texts.push_back(TFixtureText{x, y, size, text, 0, bold});
    }
    /// Text ending at `right`.
    void Right(double right, double y, const QString& text, double size = 8, bool bold = false)
    {
        // The left edge is the right edge minus the text's measured width at its size and weight,
        // so right-aligned amounts line up on their last digit.
        Text(right - PdfFixture::TextWidth(text, size, bold), y, text, size, bold);
    }
    void Center(double middle, double y, const QString& text, double size = 8, bool bold = false)
    {
        // Half the measured width goes to the left of `middle`.
        Text(middle - PdfFixture::TextWidth(text, size, bold) / 2, y, text, size, bold);
    }
    void Line(double x1, double x2, double y, double width = 0.5)
    {
        // Rules and shades are appended to the page's Drawing rather than to Texts, so they add
        // nothing to the page's list of text runs.
        Current().Drawing += PdfFixture::Rule(x1, x2, y, width);
    }
    void Shade(double x, double y, double width, double height, double grey = 0.88)
    {
        Current().Drawing += PdfFixture::Shade(x, y, width, height, grey);
    }
    /// Words of `text` set on lines no wider than `width`; returns the y below the last line.
    double Paragraph(double x, double y, double width, const QString& text, double size = 7, double step = 9)
    {
        // Greedy fill: a word joins the current line while the joined text measures within
        // `width`; otherwise the line is printed and the word starts the next one. A single word
        // wider than `width` still gets a line of its own, because the width test is skipped while
        // the line is empty.
        QString line;
        for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            if (!line.isEmpty() && PdfFixture::TextWidth(candidate, size) > width) {
                Text(x, y, line, size);
                y -= step;
                line = word;
            } else {
                line = candidate;
            }
        }
        // Prints the pending last line. For empty text it is empty and Text draws nothing, yet the
        // returned y still drops by one step.
        Text(x, y, line, size);
        return y - step;
    }

    // Public so that each statement can move the finished pages into TStatement::Pages at its end.
    std::vector<TFixturePage> Pages;

private:
    // With FOn above 0, drawing goes to page FOn (1-based); with 0 it goes to the newest page.
    // Nothing resets FOn by itself, so drawing after a footer loop lands on the page that loop
    // chose last.
    TFixturePage& Current() { return FOn > 0 ? Pages[static_cast<size_t>(FOn - 1)] : Pages.back(); }

    double FWidth;
    double FHeight;
    int FOn = 0;
};

/// A table column: left-aligned texts start at X, right-aligned ones end at X.
struct TColumn
{
    // The left edge for left-aligned cells and the right edge for right-aligned ones, in points
    // from the page's left side.
    double X = 0;
    bool RightAligned = false;
};

/// One table line; empty cells draw nothing.
void Row(TDocument& doc, double y, const std::vector<TColumn>& columns, const QStringList& cells, double size = 8,
         bool bold = false)
{
    // Cells pair with columns by position, only as far as the shorter list reaches. A row may
    // therefore give fewer cells than columns, leaving the trailing columns blank, and extra cells
    // are ignored.
    for (size_t i = 0; i < columns.size() && i < static_cast<size_t>(cells.size()); ++i) {
        const QString& cell = cells[static_cast<qsizetype>(i)];
        if (columns[i].RightAligned)
            doc.Right(columns[i].X, y, cell, size, bold);
        else
            doc.Text(columns[i].X, y, cell, size, bold);
    }
}

/// Cuts `text` into lines no wider than `width` at `size` (words are never split).
QStringList Wrap(const QString& text, double width, double size = 8)
{
    // Uses the same greedy rule as TDocument::Paragraph but returns the lines instead of drawing
    // them. A word wider than `width` still gets its own line.
    QStringList lines;
    QString line;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        const QString candidate = line.isEmpty() ? word : line + u' ' + word;
        if (!line.isEmpty() && PdfFixture::TextWidth(candidate, size) > width) {
            lines << line;
            line = word;
        } else {
            line = candidate;
        }
    }
    // The pending line is added only when it is non-empty, so empty text or text of only spaces
    // yields an empty list.
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// ---------------------------------------------------------------------------------------------------------------
// What happens on an account

enum class TKind
{
    // In the entries Activity makes, the first five kinds are money in and the rest money out.
    // TEntry::In() decides by the sign of Cents, though, not by kind. Activity never produces
    // Interest or Fee; only Quillon's dividend uses Interest.
    Payroll,
    Deposit,
    TransferIn,
    Refund,
    Interest,
    Card,
    Debit,
    TransferOut,
    Atm,
    Check,
    Fee
};

// One posting whose Cents is signed from the holder's side: credits are positive and debits
// negative. The same entry feeds both the printed row and its TTrueTransaction, which is why the
// two cannot disagree.
struct TEntry
{
    QDate Date;
    qint64 Cents = 0;
    QString Text;
    // Set only on Check entries. It stays empty otherwise, and the truth file then leaves out the
    // check key.
    QString CheckNumber;
    // Entries built by hand without a kind, such as Greyfield's coffees, count as Card. That sends
    // them down the card paths for value dates and texts.
    TKind Kind = TKind::Card;
    // Zero counts as money out. Activity never makes a zero amount, because every range it draws
    // from starts above zero.
    [[nodiscard]] bool In() const { return Cents > 0; }
};

// Thirty names. Thornbury indexes this list directly with a value modulo 30, so its length must
// stay at 30.
const char* const Merchants[] = {
    "GREENLEAF GROCERY",  "NORTHWIND FUEL",    "BLUE HERON CAFE",   "PAGE TURNER BOOKS", "RIVERSIDE PHARMACY",
    "HILLSIDE HARDWARE",  "LAKESIDE DINER",    "STREAMWAVE MEDIA",  "CORNERSTONE PIZZA", "SUMMIT OUTFITTERS",
    "MAPLE LEAF BAKERY",  "COPPER KETTLE",     "TIDEWATER MARKET",  "PINECREST AUTO",    "QUICKSTOP 24",
    "ORCHARD FRESH",      "HARBOR CINEMA",     "EVERGREEN FLORIST", "GALAXY GAMES",      "SILVER SPOON DELI",
    "TWIN PINES NURSERY", "BRASS LANTERN PUB", "FOXGLOVE BOUTIQUE", "RED CANOE RENTALS", "MOONLIGHT LAUNDRY",
    "BAYSIDE SEAFOOD",    "IRONWOOD GYM",      "PAPER CRANE SUSHI", "OLD MILL BREWING",  "WILLOW PET SUPPLY"};
// Ten cities, indexed modulo 10 by Thornbury. Each ends in a two-letter state code, which
// SandpiperText and Meadowlark split off with QString::section.
const char* const Cities[] = {"PORTLAND OR", "SALEM OR",   "EUGENE OR",  "BEND OR",    "TACOMA WA",
                              "OLYMPIA WA",  "MEDFORD OR", "ASTORIA OR", "SPOKANE WA", "BOISE ID"};
const char* const Billers[] = {"NORTHWIND ENERGY",    "CITY WATER DEPT", "CASCADE TELECOM", "SUMMIT INSURANCE CO",
                               "VALLEY MORTGAGE SVC", "CLEARVIEW CABLE", "STATE FARMSTEAD", "BRIGHTPATH LOANS"};
const char* const Employers[] = {"ACME FABRICATION", "BLUE RIVER SCHOOLS", "CEDAR HEALTH SYSTEMS", "OAKLINE LOGISTICS"};
const char* const Subscriptions[] = {"STREAMWAVE MEDIA", "CLOUDBOX STORAGE", "TUNEHALL MUSIC", "DAILY LEDGER NEWS"};

// Draws three picks in a fixed order (form, merchant, city) and then formats by form. CHECKCARD
// adds the purchase day as MMdd, so the date appears in the description as well as in the date
// column.
QString CardText(TRandom& rnd, const QDate& date)
{
    static const char* const forms[] = {"POS PURCHASE", "DEBIT CARD PURCHASE", "CARD PURCHASE", "CHECKCARD"};
    const QString form = QString::fromLatin1(rnd.Pick(forms));
    const QString merchant = QString::fromLatin1(rnd.Pick(Merchants));
    const QString city = QString::fromLatin1(rnd.Pick(Cities));
    if (form == u"CHECKCARD"_s)
        return form + u' ' + date.toString(u"MMdd"_s) + u' ' + merchant + u' ' + city;
    if (form == u"POS PURCHASE"_s)
        return form + u' ' + merchant + u' ' + city;
    return form + u' ' + merchant + u' ' + city + u" CARD 4821"_s;
}

/// About `count` entries between `from` and `to`, in date order, with checks numbered from `firstCheck`.
std::vector<TEntry> Activity(TRandom& rnd, const QDate& from, const QDate& to, int count, int firstCheck = 0)
{
    std::vector<TEntry> entries;
    // Dates come from Between(0, days), so an entry can fall on `from` or on `to` itself. Most
    // callers pass from.addDays(1) and to.addDays(-1) to keep entries off the days where their
    // opening and closing balance rows stand.
    const qint64 days = from.daysTo(to);
    int check = firstCheck;
    // One employer pays the salary, as on a real account.
    const QString employer = QString::fromLatin1(rnd.Pick(Employers));
    // Makes exactly `count` entries. Each draws its date first, then a roll of 0..99 that picks
    // the kind: 0-7 payroll, 8-12 mobile deposit, 13-16 transfer in, 17-18 refund, 19-54 card,
    // 55-67 ACH debit, 68-73 transfer out, 74-79 ATM, 80-84 recurring card, 85-96 check, and the
    // rest card. Every branch consumes draws, so changing one shifts all later values for that
    // seed.
    for (int i = 0; i < count; ++i) {
        TEntry e;
        e.Date = from.addDays(rnd.Between(0, days));
        const int roll = rnd.Below(100);
        if (roll < 8) {
            e.Kind = TKind::Payroll;
            e.Cents = rnd.Between(120000, 310000);
            e.Text = u"DIRECT DEPOSIT "_s + employer + u" PAYROLL"_s;
        } else if (roll < 13) {
            e.Kind = TKind::Deposit;
            e.Cents = rnd.Between(2000, 90000);
            e.Text = u"MOBILE DEPOSIT REF "_s + QString::number(rnd.Between(100000000, 999999999));
        } else if (roll < 17) {
            e.Kind = TKind::TransferIn;
            e.Cents = rnd.Between(5000, 150000);
            e.Text = u"ONLINE TRANSFER FROM SAVINGS XXXXXX"_s + QString::number(rnd.Between(1000, 9999));
        } else if (roll < 19) {
            e.Kind = TKind::Refund;
            e.Cents = rnd.Between(500, 12000);
            e.Text =
                u"REFUND "_s + QString::fromLatin1(rnd.Pick(Merchants)) + u' ' + QString::fromLatin1(rnd.Pick(Cities));
        } else if (roll < 55) {
            e.Kind = TKind::Card;
            e.Cents = -rnd.Between(250, 18000);
            e.Text = CardText(rnd, e.Date);
        } else if (roll < 68) {
            e.Kind = TKind::Debit;
            e.Cents = -rnd.Between(2500, 140000);
            e.Text = u"ACH DEBIT "_s + QString::fromLatin1(rnd.Pick(Billers)) + u" PMT ID "_s +
                     QString::number(rnd.Between(1000000, 9999999));
        } else if (roll < 74) {
            e.Kind = TKind::TransferOut;
            e.Cents = -rnd.Between(5000, 100000);
            e.Text = u"ONLINE TRANSFER TO SAVINGS XXXXXX"_s + QString::number(rnd.Between(1000, 9999));
        } else if (roll < 80) {
            e.Kind = TKind::Atm;
            // Whole amounts from $20 to $300 in $10 steps: Between(2, 30) times 1000 cents.
            e.Cents = -rnd.Between(2, 30) * 1000;
            e.Text = u"ATM WITHDRAWAL "_s + QString::number(rnd.Between(100, 9999)) + u' ' +
                     QString::fromLatin1(rnd.Pick(Cities));
        } else if (roll < 85) {
            e.Kind = TKind::Card;
            e.Cents = -rnd.Between(499, 2999);
            e.Text = u"RECURRING CARD PURCHASE "_s + QString::fromLatin1(rnd.Pick(Subscriptions));
        } else if (roll < 97 && firstCheck > 0) {
            e.Kind = TKind::Check;
            e.Cents = -rnd.Between(1500, 60000);
            // Numbers are handed out in the order entries are made, which is not date order. After
            // the sort below, checks can therefore appear with out-of-order numbers, and the
            // layouts that list checks by number sort them again.
            e.CheckNumber = QString::number(check++);
            e.Text = u"CHECK "_s + e.CheckNumber;
        } else {
            e.Kind = TKind::Card;
            e.Cents = -rnd.Between(300, 9000);
            e.Text = CardText(rnd, e.Date);
        }
        entries.push_back(e);
    }
    // The sort is stable, so entries on the same day keep the order they were made in. Layouts
    // that find a day's first and last row depend on same-day entries being adjacent.
    std::stable_sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) { return a.Date < b.Date; });
    return entries;
}

// The net change over the entries. Each statement's closing balance is its opening balance plus
// this.
qint64 Sum(const std::vector<TEntry>& entries)
{
    qint64 total = 0;
    for (const TEntry& e : entries)
        total += e.Cents;
    return total;
}

/// `opening`, raised where needed so that the running balance never falls below $100.
qint64 Cushioned(qint64 opening, const std::vector<TEntry>& entries)
{
    // Walks the running balance once to find its lowest point, counting the opening itself.
    // Example: an opening of 421587 with a lowest balance of 5000 cents returns 421587 + 10000 -
    // 5000 = 426587. That lifts every balance by 5000, so the lowest becomes exactly 10000. An
    // opening whose balances never dip under 10000 comes back unchanged.
    qint64 balance = opening;
    qint64 lowest = opening;
    for (const TEntry& e : entries) {
        balance += e.Cents;
        lowest = std::min(lowest, balance);
    }
    return lowest < 10000 ? opening + 10000 - lowest : opening;
}

// The truth keeps the entry's own date, signed cents and check number. Only the payee and the type
// come from the caller, so a layout can record the description exactly as it printed it.
TTrueTransaction Truth(const TEntry& e, const QString& payee, const QString& type = QString())
{
    return {e.Date, e.Cents, payee, e.CheckNumber, type};
}

TTrueTransaction Truth(const TEntry& e)
{
    // Uses the entry's own text as the payee, for layouts that print it unchanged.
    return Truth(e, e.Text);
}

} // namespace

namespace {

// ---------------------------------------------------------------------------------------------------------------
// 01: one transaction table with a signed amount and a running balance, opened and closed by balance rows.

TStatement HarborPoint()
{
    // Each statement seeds its own generator, so its content does not depend on the order in which
    // Statements() builds them.
    TRandom rnd(101);
    const QDate from(2025, 3, 1);
    const QDate to(2025, 3, 31);
    // Entries fall between the second and the second-to-last day of the period, so the beginning
    // and ending balance rows stand alone on the first and last day. Checks are numbered from
    // 2201.
    const std::vector<TEntry> entries = Activity(rnd, from.addDays(1), to.addDays(-1), 52, 2201);
    TStatement s;
    s.Name = u"01-harbor-point-running-balance"_s;
    s.Layout = u"checking: one table Date, Description, Amount (signed), Balance; beginning and ending balance rows; "
               u"two pages with the header repeated"_s;
    s.HasBalances = true;
    // The made-up opening is lifted by Cushioned so that no printed running balance falls below
    // $100. The closing follows from the same entries, so the summary, the balance column and the
    // truth all agree.
    s.OpeningCents = Cushioned(421587, entries);
    s.ClosingCents = s.OpeningCents + Sum(entries);

    TDocument doc(612, 792);
    // Date and description are left-aligned at 40 and 88. Amount and balance are right-aligned,
    // ending at 478 and 566.
    const std::vector<TColumn> columns{{40}, {88}, {478, true}, {566, true}};
    // Shades a band behind the titles and returns the y of the first table row, 15 points lower.
    const auto tableHeader = [&](double y) {
        doc.Shade(36, y - 3, 540, 13);
        Row(doc, y, columns, {u"Date"_s, u"Description"_s, u"Amount"_s, u"Balance"_s}, 8, true);
        return y - 15;
    };
    // The first page carries the title block, the address and the summary, and starts the table at
    // 532. Later pages repeat a shorter block and start the table at 684, leaving room for more
    // rows.
    const auto pageTop = [&](bool first) {
        doc.Text(40, 748, u"Harbor Point Bank"_s, first ? 16 : 11, true);
        if (!first) {
            doc.Text(40, 734, u"Everyday Checking - Account Number XXXXXX4821"_s, 8);
            doc.Text(40, 724, u"Statement Period 03/01/2025 - 03/31/2025"_s, 8);
            doc.Text(40, 700, u"Transaction History (continued)"_s, 10, true);
            return tableHeader(684);
        }
        doc.Text(40, 734, u"PO Box 4400, Harbor Point, ME 04999"_s, 7.5);
        doc.Text(40, 725, u"Customer Service 1-800-555-0142"_s, 7.5);
        doc.Text(400, 748, u"Statement Period"_s, 8, true);
        doc.Text(400, 738, u"03/01/2025 - 03/31/2025"_s, 8);
        doc.Text(400, 724, u"Account Number"_s, 8, true);
        doc.Text(400, 714, u"XXXXXX4821"_s, 8);
        doc.Text(60, 690, u"JORDAN A MERCER"_s, 9);
        doc.Text(60, 679, u"118 LIGHTHOUSE ROAD"_s, 9);
        doc.Text(60, 668, u"HARBOR POINT ME 04998"_s, 9);
        doc.Text(40, 630, u"EVERYDAY CHECKING"_s, 11, true);
        doc.Line(40, 572, 624);
        // These are the sums of the positive and of the negative entries. `out` stays negative, so
        // Dollars prints it with its minus sign.
        qint64 in = 0;
        qint64 out = 0;
        for (const TEntry& e : entries)
            (e.In() ? in : out) += e.Cents;
        doc.Text(40, 610, u"Beginning Balance on 03/01/2025"_s, 8);
        doc.Right(300, 610, Dollars(s.OpeningCents), 8);
        doc.Text(40, 599, u"Deposits and Other Credits"_s, 8);
        doc.Right(300, 599, u"+"_s + Dollars(in), 8);
        doc.Text(40, 588, u"Withdrawals and Other Debits"_s, 8);
        doc.Right(300, 588, Dollars(out), 8);
        doc.Text(40, 577, u"Ending Balance on 03/31/2025"_s, 8, true);
        doc.Right(300, 577, Dollars(s.ClosingCents), 8, true);
        doc.Text(340, 610, u"Overdraft Protection: Not enrolled"_s, 7.5);
        doc.Text(340, 599, u"Annual Percentage Yield Earned 0.01%"_s, 7.5);
        doc.Text(40, 548, u"Transaction History"_s, 10, true);
        return tableHeader(532);
    };

    // `balance` starts at the opening, and each row adds its entry before printing. The Balance
    // column thus shows the balance after that entry.
    double y = pageTop(true);
    qint64 balance = s.OpeningCents;
    Row(doc, y, columns, {MonthDay(from), u"Beginning Balance"_s, QString(), Us(balance)});
    y -= 11.5;
    for (const TEntry& e : entries) {
        // A new page starts when the next row would sit below 60 points. The test runs before the
        // row is drawn, so no row crosses the bottom margin.
        if (y < 60) {
            doc.NewPage();
            y = pageTop(false);
        }
        balance += e.Cents;
        Row(doc, y, columns, {MonthDay(e.Date), e.Text, UsSigned(e.Cents), Us(balance)});
        // Truth is recorded in the same loop that prints the row, so the truth file lists exactly
        // the rows on the pages, in their printed order.
        s.Transactions.push_back(Truth(e));
        y -= 11.5;
    }
    Row(doc, y, columns, {MonthDay(to), u"Ending Balance"_s, QString(), Us(balance)}, 8, true);
    y -= 30;
    y = doc.Paragraph(40, y, 530,
                      u"In case of errors or questions about your electronic transfers, call us at the number above "
                      u"or write to us as soon as you can if you think your statement or receipt is wrong. We must "
                      u"hear from you no later than 60 days after we sent you the first statement on which the "
                      u"problem appeared."_s);
    // Footers are drawn only after every page exists, so the page total is known. OnPage sends
    // each footer to its own page.
    const int count = doc.PageNumber();
    for (int p = 1; p <= count; ++p) {
        doc.OnPage(p);
        doc.Text(40, 28, u"Member FDIC  -  Equal Housing Lender"_s, 7);
        doc.Right(572, 28, u"Page %1 of %2"_s.arg(p).arg(count), 7);
    }
    s.Pages = std::move(doc.Pages);
    return s;
}

// ---------------------------------------------------------------------------------------------------------------
// 02: separate sections for deposits, checks, card withdrawals and electronic withdrawals, each with its own
// header and total, then a daily ending balance grid and a service charge summary that hold no transactions.

TStatement JuniperBay()
{
    TRandom rnd(202);
    const QDate from(2025, 3, 1);
    const QDate to(2025, 3, 31);
    // Entries fall between the second and the second-to-last day of the month; checks are numbered
    // from 1041.
    const std::vector<TEntry> entries = Activity(rnd, from.addDays(1), to.addDays(-1), 46, 1041);
    TStatement s;
    s.Name = u"02-juniper-bay-sections"_s;
    s.Layout = u"checking: sections Deposits and Additions, Checks Paid, ATM & Debit Card Withdrawals, Electronic "
               u"Withdrawals with totals; Daily Ending Balance grid and Service Charge Summary with no transactions"_s;
    s.HasBalances = true;
    s.OpeningCents = Cushioned(451230, entries);
    s.ClosingCents = s.OpeningCents + Sum(entries);

    std::vector<TEntry> deposits;
    std::vector<TEntry> checks;
    std::vector<TEntry> card;
    std::vector<TEntry> electronic;
    // Any positive entry is a deposit, whatever its kind. Among debits, checks get their own
    // section, card purchases and ATM withdrawals share one, and everything else (ACH debits,
    // transfers out) goes to electronic withdrawals.
    for (const TEntry& e : entries) {
        if (e.In())
            deposits.push_back(e);
        else if (e.Kind == TKind::Check)
            checks.push_back(e);
        else if (e.Kind == TKind::Card || e.Kind == TKind::Atm)
            card.push_back(e);
        else
            electronic.push_back(e);
    }
    // Activity numbers checks in creation order, so they are re-sorted numerically here. The sort
    // is stable, so equal numbers keep their date order. toInt() compares the numbers as values,
    // not as strings.
    std::stable_sort(checks.begin(), checks.end(),
                     [](const TEntry& a, const TEntry& b) { return a.CheckNumber.toInt() < b.CheckNumber.toInt(); });

    TDocument doc(612, 792);
    // Shared by pageTop and the section lambda, which both read and move it.
    double y = 0;
    // Repeated at the top of every page; it returns where the content below it starts.
    const auto pageTop = [&] {
        doc.Text(40, 750, u"Juniper Bay Bank, N.A."_s, 13, true);
        doc.Text(40, 738, u"P O Box 18205  Lakeport, OH 43299"_s, 7.5);
        doc.Right(572, 750, u"March 01, 2025 through March 31, 2025"_s, 8);
        doc.Right(572, 740, u"Account Number:  000000912384455"_s, 8);
        return 715.0;
    };
    // Chase-style tables print the dollar sign on a section's first amount only.
    const auto section = [&](const QString& title, const QStringList& header, const std::vector<TColumn>& columns,
                             const std::vector<TEntry>& items, const QString& totalText, bool checkTable) {
        // Prints the shaded title, the column titles and a rule. It is called again after a page
        // break with "(continued)" added to the title.
        const auto heading = [&](const QString& text) {
            doc.Shade(36, y - 4, 540, 16, 0.8);
            doc.Text(40, y, text, 9.5, true);
            y -= 20;
            Row(doc, y, columns, header, 7.5, true);
            doc.Line(40, 572, y - 3);
            y -= 14;
        };
        heading(title);
        bool first = true;
        qint64 total = 0;
        // Rows flow down the page, with a new page once y is under 70.
        for (const TEntry& e : items) {
            if (y < 70) {
                doc.NewPage();
                y = pageTop();
                heading(title + u" (continued)"_s);
            }
            // Only the section's first amount carries "$". `first` is not reset on a continued
            // page, so the rows after a break print bare. Us drops the sign, so withdrawals show
            // as positive amounts.
            const QString amount = (first ? u"$"_s : QString()) + Us(e.Cents);
            first = false;
            total += e.Cents;
            if (checkTable)
                Row(doc, y, columns, {e.CheckNumber, u"^"_s, MonthDay(e.Date), amount});
            else
                Row(doc, y, columns, {MonthDay(e.Date), e.Text, amount});
            // Check rows print only a caret as their description, so their truth payee is empty
            // rather than the entry's "CHECK n" text.
            s.Transactions.push_back(checkTable ? Truth(e, QString()) : Truth(e));
            y -= 11;
        }
        // The rule sits just above the total line; by now y points one row below the last item.
        doc.Line(40, 572, y + 7);
        doc.Text(40, y - 2, totalText, 8, true);
        // The section total also prints unsigned, because Us drops the sign of a negative sum.
        doc.Right(572, y - 2, u"$"_s + Us(total), 8, true);
        y -= 30;
    };

    y = pageTop();
    doc.Text(60, y, u"JORDAN A MERCER"_s, 9);
    doc.Text(60, y - 11, u"2207 SANDSTONE DR"_s, 9);
    doc.Text(60, y - 22, u"LAKEPORT OH 43297-1122"_s, 9);
    doc.Text(360, y, u"CUSTOMER SERVICE INFORMATION"_s, 7.5, true);
    doc.Text(360, y - 10, u"Web site:  juniperbay.example"_s, 7.5);
    doc.Text(360, y - 20, u"Service Center:  1-800-555-0199"_s, 7.5);
    y -= 60;
    doc.Shade(36, y - 4, 540, 16, 0.8);
    doc.Text(40, y, u"CHECKING SUMMARY"_s, 9.5, true);
    doc.Text(200, y, u"Premier Plus Checking"_s, 9.5, true);
    y -= 18;
    doc.Right(420, y, u"INSTANCES"_s, 7.5, true);
    doc.Right(572, y, u"AMOUNT"_s, 7.5, true);
    y -= 12;
    // A negative `instances` marks a balance line, which has no count and prints as dollars with
    // its sign. Count lines print the signed sum without a dollar sign.
    const auto summaryLine = [&](const QString& label, int instances, qint64 amount) {
        doc.Text(40, y, label, 8);
        if (instances >= 0)
            doc.Right(420, y, QString::number(instances), 8);
        doc.Right(572, y, instances < 0 ? Dollars(amount) : UsSigned(amount), 8);
        y -= 11;
    };
    summaryLine(u"Beginning Balance"_s, -1, s.OpeningCents);
    summaryLine(u"Deposits and Additions"_s, static_cast<int>(deposits.size()), Sum(deposits));
    summaryLine(u"Checks Paid"_s, static_cast<int>(checks.size()), Sum(checks));
    summaryLine(u"ATM & Debit Card Withdrawals"_s, static_cast<int>(card.size()), Sum(card));
    summaryLine(u"Electronic Withdrawals"_s, static_cast<int>(electronic.size()), Sum(electronic));
    doc.Text(40, y, u"Ending Balance"_s, 8, true);
    // The count on the ending line is the number of all entries, which equals the four section
    // counts added together.
    doc.Right(420, y, QString::number(entries.size()), 8, true);
    doc.Right(572, y, Dollars(s.ClosingCents), 8, true);
    y -= 30;

    const std::vector<TColumn> dated{{40}, {90}, {572, true}};
    section(u"DEPOSITS AND ADDITIONS"_s, {u"DATE"_s, u"DESCRIPTION"_s, u"AMOUNT"_s}, dated, deposits,
            u"Total Deposits and Additions"_s, false);
    section(u"CHECKS PAID"_s, {u"CHECK NO."_s, u"DESCRIPTION"_s, u"DATE PAID"_s, u"AMOUNT"_s},
            {{40}, {110}, {400, true}, {572, true}}, checks, u"Total Checks Paid"_s, true);
    // The note starts 18 points above y, which after the checks section's 30-point drop is 12
    // points under its total line. Paragraph returns the y under the note, and 14 more points
    // separate it from the next section.
    y = doc.Paragraph(40, y + 18, 530,
                      u"If you see a description in the Checks Paid section, it means that we received only "
                      u"electronic information about the check, not the original or an image of the check. ^ An "
                      u"image of this check may be available for you to view online."_s) -
        14;
    section(u"ATM & DEBIT CARD WITHDRAWALS"_s, {u"DATE"_s, u"DESCRIPTION"_s, u"AMOUNT"_s}, dated, card,
            u"Total ATM & Debit Card Withdrawals"_s, false);
    section(u"ELECTRONIC WITHDRAWALS"_s, {u"DATE"_s, u"DESCRIPTION"_s, u"AMOUNT"_s}, dated, electronic,
            u"Total Electronic Withdrawals"_s, false);

    // The balance at the end of every day with activity, four date and amount pairs across.
    std::vector<std::pair<QDate, qint64>> daily;
    // Walks all entries in date order. Same-day entries overwrite the day's pair, so each day
    // keeps only its final balance: three entries on one day give one pair holding the balance
    // after the third.
    qint64 balance = s.OpeningCents;
    for (const TEntry& e : entries) {
        balance += e.Cents;
        if (!daily.empty() && daily.back().first == e.Date)
            daily.back().second = balance;
        else
            daily.emplace_back(e.Date, balance);
    }
    // Rounds up to whole rows of four: 10 days give 3 rows.
    const int rows = static_cast<int>((daily.size() + 3) / 4);
    // The grid is never split across pages. A new page starts unless all its rows, its heading and
    // a margin fit above 60 points.
    if (y < 60 + rows * 11 + 40) {
        doc.NewPage();
        y = pageTop();
    }
    doc.Shade(36, y - 4, 540, 16, 0.8);
    doc.Text(40, y, u"DAILY ENDING BALANCE"_s, 9.5, true);
    y -= 20;
    for (int c = 0; c < 4; ++c) {
        doc.Text(40 + c * 135, y, u"DATE"_s, 7.5, true);
        doc.Right(160 + c * 135, y, u"AMOUNT"_s, 7.5, true);
    }
    y -= 13;
    for (int r = 0; r < rows; ++r, y -= 11)
        for (int c = 0; c < 4; ++c) {
            // The grid fills column by column. With 3 rows, column 0 holds days 0-2, column 1 days
            // 3-5, column 2 days 6-8 and column 3 day 9. Indexes past the end leave their cells
            // empty.
            const size_t k = static_cast<size_t>(c * rows + r);
            if (k >= daily.size())
                continue;
            doc.Text(40 + c * 135, y, MonthDay(daily[k].first), 8);
            doc.Right(160 + c * 135, y, Us(daily[k].second), 8);
        }
    y -= 20;
    doc.Shade(36, y - 4, 540, 16, 0.8);
    doc.Text(40, y, u"SERVICE CHARGE SUMMARY"_s, 9.5, true);
    y -= 18;
    // These lines are fixed texts, so nothing goes into the truth here.
    for (const auto& [label, amount] :
         {std::pair{u"Monthly Service Fee"_s, u"$0.00"_s}, std::pair{u"Other Service Charges"_s, u"$0.00"_s},
          std::pair{u"Total Service Charges"_s, u"$0.00"_s}}) {
        doc.Text(40, y, label, 8);
        doc.Right(572, y, amount, 8);
        y -= 11;
    }
    const int count = doc.PageNumber();
    for (int p = 1; p <= count; ++p) {
        doc.OnPage(p);
        doc.Right(572, 24, u"Page %1 of %2"_s.arg(p).arg(count), 7);
    }
    s.Pages = std::move(doc.Pages);
    return s;
}

// ---------------------------------------------------------------------------------------------------------------
// 03: a community bank: a summary line, deposits, checks three across (a star marks a gap in the numbers),
// other debits, and the daily balances three across.

TStatement AlderValley()
{
    TRandom rnd(303);
    const QDate from(2025, 3, 1);
    const QDate to(2025, 3, 31);
    // Entries start on the third day of the month, leaving the first two empty; checks are
    // numbered from 1201.
    std::vector<TEntry> entries = Activity(rnd, from.addDays(2), to.addDays(-1), 40, 1201);
    // Skip a few check numbers, as checks do not all clear in the same month.
    std::vector<TEntry*> byNumber;
    // Pointers into `entries` let the numbers be rewritten in place. Nothing is added to `entries`
    // while they are held, so the pointers stay valid.
    for (TEntry& e : entries)
        if (e.Kind == TKind::Check)
            byNumber.push_back(&e);
    // The checks are visited in number order so that the shifted numbers keep increasing.
    std::sort(byNumber.begin(), byNumber.end(),
              [](const TEntry* a, const TEntry* b) { return a->CheckNumber.toInt() < b->CheckNumber.toInt(); });
    // `skip` only grows, so each check moves up by all the skips drawn so far. Example: 1201, 1202
    // and 1203 with a skip on the second become 1201, 1203 and 1204. That leaves one gap, which
    // the grid marks with a star.
    int skip = 0;
    for (TEntry* e : byNumber) {
        if (rnd.Chance(25))
            ++skip;
        e->CheckNumber = QString::number(e->CheckNumber.toInt() + skip);
        // The description is rebuilt so that it shows the shifted number.
        e->Text = u"CHECK "_s + e->CheckNumber;
    }
    TStatement s;
    s.Name = u"03-alder-valley-check-grid"_s;
    s.Layout = u"checking: Deposits and Other Credits, Checks three across (Number Date Amount, a star marks a gap), "
               u"Other Debits, Daily Balance three across"_s;
    s.HasBalances = true;
    // The balances are set after renumbering, but only numbers and texts changed, not amounts.
    s.OpeningCents = Cushioned(421055, entries);
    s.ClosingCents = s.OpeningCents + Sum(entries);
    std::vector<TEntry> credits;
    std::vector<TEntry> checks;
    std::vector<TEntry> debits;
    for (const TEntry& e : entries)
        (e.In() ? credits : e.Kind == TKind::Check ? checks : debits).push_back(e);
    // Sorted by number for the grid and the gap test, since date order and number order differ.
    std::stable_sort(checks.begin(), checks.end(),
                     [](const TEntry& a, const TEntry& b) { return a.CheckNumber.toInt() < b.CheckNumber.toInt(); });

    TDocument doc(612, 792);
    doc.Text(40, 748, u"ALDER VALLEY BANK"_s, 14, true);
    doc.Text(40, 736, u"1 Courthouse Square  Alder Valley, KS 67999  (620) 555-0180"_s, 7.5);
    doc.Text(400, 748, u"Statement Date"_s, 8);
    doc.Right(572, 748, u"03/31/25"_s, 8);
    doc.Text(400, 738, u"Account Number"_s, 8);
    doc.Right(572, 738, u"4410-2287"_s, 8);
    doc.Text(400, 728, u"Page"_s, 8);
    doc.Right(572, 728, u"1"_s, 8);
    doc.Text(70, 700, u"JORDAN A MERCER"_s, 9);
    doc.Text(70, 689, u"RR 2 BOX 118"_s, 9);
    doc.Text(70, 678, u"ALDER VALLEY KS 67998"_s, 9);

    double y = 630;
    doc.Text(40, y, u"PERSONAL CHECKING"_s, 10, true);
    doc.Right(572, y, u"Account 4410-2287"_s, 8);
    y -= 18;
    // Eight columns: a label column and seven right-aligned figures. The title row leaves blanks
    // where the value row holds counts.
    const std::vector<TColumn> summary{{40},        {160, true}, {210, true}, {270, true},
                                       {320, true}, {380, true}, {470, true}, {566, true}};
    Row(doc, y, summary,
        {u"Previous Balance"_s, QString(), u"Deposits/Credits"_s, QString(), u"Checks/Debits"_s, QString(),
         u"Service Charge"_s, u"Ending Balance"_s},
        7, true);
    y -= 10;
    // Holds the counts and sums of credits and of all debits, the closing balance and a fixed zero
    // service charge. The sums print unsigned through Us.
    Row(doc, y, summary,
        {u"02/28/25"_s, Us(s.OpeningCents), QString::number(credits.size()), Us(Sum(credits)),
         QString::number(checks.size() + debits.size()), Us(Sum(checks) + Sum(debits)), u".00"_s, Us(s.ClosingCents)});
    y -= 30;

    // Prints a titled table of date, description and amount. On a page break it prints a short
    // bank line with the page number and repeats the title with "(Continued)".
    const auto listing = [&](const QString& title, const std::vector<TEntry>& items) {
        doc.Text(40, y, title, 9, true);
        doc.Line(40, 572, y - 3);
        y -= 15;
        Row(doc, y, {{40}, {100}, {566, true}}, {u"Date"_s, u"Description"_s, u"Amount"_s}, 7.5, true);
        y -= 12;
        for (const TEntry& e : items) {
            if (y < 60) {
                doc.NewPage();
                doc.Text(40, 748, u"ALDER VALLEY BANK"_s, 10, true);
                doc.Right(572, 748, u"Account 4410-2287  Page %1"_s.arg(doc.PageNumber()), 8);
                y = 720;
                doc.Text(40, y, title + u" (Continued)"_s, 9, true);
                y -= 15;
                Row(doc, y, {{40}, {100}, {566, true}}, {u"Date"_s, u"Description"_s, u"Amount"_s}, 7.5, true);
                y -= 12;
            }
            Row(doc, y, {{40}, {100}, {566, true}}, {MonthDay(e.Date), e.Text, Us(e.Cents)});
            s.Transactions.push_back(Truth(e));
            y -= 11;
        }
        // An extra 16 points separate the listing from the next heading.
        y -= 16;
    };
    listing(u"DEPOSITS AND OTHER CREDITS"_s, credits);

    doc.Text(40, y, u"CHECKS"_s, 9, true);
    doc.Line(40, 572, y - 3);
    y -= 15;
    // Rounds up to rows of three: 7 checks give 3 rows.
    const int rows = static_cast<int>((checks.size() + 2) / 3);
    for (int c = 0; c < 3; ++c)
        Row(doc, y, {{40.0 + c * 180}, {92.0 + c * 180}, {190.0 + c * 180, true}},
            {u"Number"_s, u"Date"_s, u"Amount"_s}, 7.5, true);
    y -= 12;
    for (int r = 0; r < rows; ++r, y -= 11)
        for (int c = 0; c < 3; ++c) {
            // Column-major like the daily grid: with 3 rows, the first column holds the checks at
            // sorted positions 0-2.
            const size_t k = static_cast<size_t>(c * rows + r);
            if (k >= checks.size())
                continue;
            const TEntry& e = checks[k];
            // A star marks a number that does not follow the one before it in the sorted list, so
            // the first check never gets one. After 1201, the number 1203 is starred.
            const bool gap = k > 0 && checks[k - 1].CheckNumber.toInt() + 1 != e.CheckNumber.toInt();
            Row(doc, y, {{40.0 + c * 180}, {92.0 + c * 180}, {190.0 + c * 180, true}},
                {e.CheckNumber + (gap ? u"*"_s : QString()), MonthDay(e.Date), Us(e.Cents)});
        }
    // The grid's truth is added after drawing, in number order and with no payee, because the grid
    // prints no description.
    for (const TEntry& e : checks)
        s.Transactions.push_back(Truth(e, QString()));
    doc.Text(40, y - 2, u"* Indicates a gap in check sequence"_s, 7);
    y -= 28;

    listing(u"OTHER DEBITS"_s, debits);

    // End-of-day balances built the same way as in JuniperBay, here for a grid three across.
    std::vector<std::pair<QDate, qint64>> daily;
    qint64 balance = s.OpeningCents;
    for (const TEntry& e : entries) {
        balance += e.Cents;
        if (!daily.empty() && daily.back().first == e.Date)
            daily.back().second = balance;
        else
            daily.emplace_back(e.Date, balance);
    }
    // Rounds up to rows of three.
    const int balanceRows = static_cast<int>((daily.size() + 2) / 3);
    if (y < 60 + balanceRows * 11 + 30) {
        doc.NewPage();
        doc.Text(40, 748, u"ALDER VALLEY BANK"_s, 10, true);
        doc.Right(572, 748, u"Account 4410-2287  Page %1"_s.arg(doc.PageNumber()), 8);
        y = 720;
    }
    doc.Text(40, y, u"DAILY BALANCE"_s, 9, true);
    doc.Line(40, 572, y - 3);
    y -= 15;
    for (int c = 0; c < 3; ++c)
        Row(doc, y, {{40.0 + c * 180}, {190.0 + c * 180, true}}, {u"Date"_s, u"Balance"_s}, 7.5, true);
    y -= 12;
    for (int r = 0; r < balanceRows; ++r, y -= 11)
        for (int c = 0; c < 3; ++c) {
            const size_t k = static_cast<size_t>(c * balanceRows + r);
            if (k < daily.size())
                Row(doc, y, {{40.0 + c * 180}, {190.0 + c * 180, true}},
                    {MonthDay(daily[k].first), Us(daily[k].second)});
        }
    s.Pages = std::move(doc.Pages);
    return s;
}

// ---------------------------------------------------------------------------------------------------------------
// 04: Withdrawals, Deposits and Balance columns with empty cells; the date only on a day's first row and the
// balance only on its last; some descriptions on two lines.

QString CanadianText(TRandom& rnd, const TEntry& e)
{
    // A merchant is drawn first for every kind, whether or not the case uses it.
    const QString merchant = QString::fromLatin1(rnd.Pick(Merchants));
    switch (e.Kind) {
    case TKind::Payroll:
        // Takes words 2 through the second-to-last of Activity's payroll text. Those are the
        // employer's name between "DIRECT DEPOSIT" and "PAYROLL".
        return u"Payroll Deposit "_s + e.Text.section(u' ', 2, -2);
    case TKind::Deposit:
        return u"Mobile cheque deposit"_s;
    case TKind::TransferIn:
        // section(u' ', 0, 0) keeps only the first word of a merchant name.
        return u"e-Transfer received "_s + QString::fromLatin1(rnd.Pick(Merchants)).section(u' ', 0, 0);
    case TKind::Refund:
        return u"Interac purchase refund - "_s + QString::number(rnd.Between(1000, 9999)) + u' ' + merchant;
    case TKind::Interest:
        return u"Interest"_s;
    case TKind::Debit:
        return u"Online Banking payment - "_s + QString::number(rnd.Between(1000, 9999)) + u' ' +
               QString::fromLatin1(rnd.Pick(Billers));
    case TKind::TransferOut:
        return u"e-Transfer sent "_s + QString::fromLatin1(rnd.Pick(Merchants)).section(u' ', 0, 0);
    case TKind::Atm:
        return u"Withdrawal Branch #"_s + QString::number(rnd.Between(100, 999));
    case TKind::Check:
        return u"Cheque - "_s + e.CheckNumber;
    case TKind::Fee:
        return u"Monthly fee"_s;
    case TKind::Card:
        break;
    }
    return u"Interac purchase - "_s + QString::number(rnd.Between(1000, 9999)) + u' ' + merchant;
}

TStatement Kestrel()
{
    TRandom rnd(404);
    const QDate from(2025, 3, 1);
    const QDate to(2025, 3, 31);
    std::vector<TEntry> entries = Activity(rnd, from.addDays(1), to.addDays(-1), 58, 311);
    // Texts are replaced after Activity, drawing from the same generator. They therefore depend on
    // every draw made while the entries were created.
    for (TEntry& e : entries)
        e.Text = CanadianText(rnd, e);
    TStatement s;
    s.Name = u"04-kestrel-withdrawals-deposits-balance"_s;
    s.Layout = u"chequing: Date, Description, Withdrawals ($), Deposits ($), Balance ($) with empty cells; the date on "
               u"a day's first row, the balance on its last; two-line descriptions; opening and closing balance rows"_s;
    s.HasBalances = true;
    s.OpeningCents = Cushioned(231045, entries);
    s.ClosingCents = s.OpeningCents + Sum(entries);

    TDocument doc(612, 792);
    const std::vector<TColumn> columns{{40}, {92}, {402, true}, {482, true}, {566, true}};
    const auto tableHeader = [&](double y) {
        doc.Line(36, 576, y + 11);
        Row(doc, y, columns, {u"Date"_s, u"Description"_s, u"Withdrawals ($)"_s, u"Deposits ($)"_s, u"Balance ($)"_s},
            7.5, true);
        doc.Line(36, 576, y - 4);
        return y - 16;
    };
    const auto pageTop = [&](bool first) {
        doc.Text(40, 750, u"Kestrel Savings Bank"_s, first ? 15 : 10, true);
        doc.Right(572, 750, u"Your Chequing Account statement"_s, 9, true);
        doc.Right(572, 739, u"From March 1, 2025 to March 31, 2025"_s, 8);
        if (!first) {
            doc.Text(40, 712, u"Details of your account activity - continued"_s, 10, true);
            return tableHeader(694);
        }
        doc.Text(40, 736, u"Kestrel Savings Bank, PO Box 1020, Station A, Lakehead ON  P7A 0Z9"_s, 7);
        doc.Text(70, 700, u"JORDAN MERCER"_s, 9);
        doc.Text(70, 689, u"45 BIRCHWOOD CRES"_s, 9);
        doc.Text(70, 678, u"LAKEHEAD ON  P7B 0Z1"_s, 9);
        doc.Text(340, 700, u"Your account number:"_s, 8);
        doc.Right(572, 700, u"00123-5029981"_s, 8);
        double y = 640;
        doc.Text(40, y, u"Summary of your account for this period"_s, 10, true);
        y -= 16;
        qint64 in = 0;
        qint64 out = 0;
        for (const TEntry& e : entries)
            (e.In() ? in : out) += e.Cents;
        doc.Text(40, y, u"Opening balance on March 1, 2025"_s, 8);
        doc.Right(330, y, Dollars(s.OpeningCents), 8);
        doc.Text(40, y - 11, u"Total deposits into your account"_s, 8);
        doc.Right(330, y - 11, u"+ "_s + Us(in), 8);
        doc.Text(40, y - 22, u"Total withdrawals from your account"_s, 8);
        doc.Right(330, y - 22, u"- "_s + Us(out), 8);
        doc.Text(40, y - 33, u"Closing balance on March 31, 2025"_s, 8, true);
        doc.Right(330, y - 33, u"= "_s + Dollars(s.ClosingCents), 8, true);
        doc.Text(40, 560, u"Details of your account activity"_s, 10, true);
        return tableHeader(542);
    };

    double y = pageTop(true);
    Row(doc, y, columns, {u"01 Mar"_s, u"Opening balance"_s, QString(), QString(), Us(s.OpeningCents)});
    y -= 12;
    qint64 balance = s.OpeningCents;
    for (size_t i = 0; i < entries.size(); ++i) {
        const TEntry& e = entries[i];
        // A text longer than 34 characters is wrapped at 170 points half the time. The Chance draw
        // happens only for long texts, because && stops at the length test, so short texts consume
        // no draw.
        QStringList lines = e.Text.size() > 34 && rnd.Chance(50) ? Wrap(e.Text, 170) : QStringList{e.Text};
        // The break test uses the entry's full height of 12 points per line, so a two-line entry
        // never splits across pages.
        if (y - 12.0 * lines.size() < 60) {
            doc.NewPage();
            y = pageTop(false);
        }
        // Same-day entries are adjacent because Activity sorted them by date. The date prints only
        // on a day's first row and the balance only on its last.
        const bool firstOfDay = i == 0 || entries[i - 1].Date != e.Date;
        const bool lastOfDay = i + 1 == entries.size() || entries[i + 1].Date != e.Date;
        balance += e.Cents;
        // After a page break the date is not repeated unless the entry also starts a new day.
        const QString date = firstOfDay ? e.Date.toString(u"dd MMM"_s) : QString();
        // On a two-line row the amounts stand on the last line.
        for (qsizetype k = 0; k + 1 < lines.size(); ++k) {
            // Leading lines carry only the text, plus the date on the first line. For a one-line
            // entry this loop does not run.
            Row(doc, y, columns, {k == 0 ? date : QString(), lines[k]});
            y -= 10;
        }
        // The last line carries the unsigned amount under Withdrawals or Deposits, and the balance
        // when the day ends with this entry.
        Row(doc, y, columns,
            {lines.size() == 1 ? date : QString(), lines.back(), e.In() ? QString() : Us(e.Cents),
             e.In() ? Us(e.Cents) : QString(), lastOfDay ? Us(balance) : QString()});
        y -= 12;
        // Joining the wrapped lines with spaces rebuilds the description with single spaces, which
        // is the form the truth records.
        s.Transactions.push_back(Truth(e, lines.join(u' ')));
    }
    // After the loop `balance` equals s.ClosingCents.
    Row(doc, y, columns, {u"31 Mar"_s, u"Closing balance"_s, QString(), QString(), Us(balance)}, 8, true);
    doc.Line(36, 576, y - 5);
    const int count = doc.PageNumber();
    for (int p = 1; p <= count; ++p) {
        doc.OnPage(p);
        doc.Text(40, 30, u"(R) Trademark of Kestrel Savings Bank."_s, 6.5);
        doc.Right(572, 30, u"%1 of %2"_s.arg(p).arg(count), 7);
    }
    s.Pages = std::move(doc.Pages);
    return s;
}

// ---------------------------------------------------------------------------------------------------------------
// 05: a credit card with one amount column; payments and refunds carry a CR mark after the amount.

struct TCardEntry
{
    QDate Date;
    QDate Posted;
    qint64 Cents = 0; // signed for the account: purchases negative
    QString Text;
    QString Reference;
};

// Returns purchases and returns over the cycle plus one payment of `payment` cents. Transaction
// dates stop one day before `to`, through Between(0, days - 1), and posting dates fall 0 to 2 days
// later, clamped to `to`.
std::vector<TCardEntry> CardActivity(TRandom& rnd, const QDate& from, const QDate& to, int count, qint64 payment)
{
    std::vector<TCardEntry> entries;
    const qint64 days = from.daysTo(to);
    for (int i = 0; i < count; ++i) {
        TCardEntry e;
        e.Date = from.addDays(rnd.Between(0, days - 1));
        e.Posted = e.Date.addDays(rnd.Between(0, 2));
        if (e.Posted > to)
            e.Posted = to;
        const int roll = rnd.Below(100);
        const QString merchant = QString::fromLatin1(rnd.Pick(Merchants));
        // Rolls 0-5 give a return, which is positive; 6-15 give a subscription and the rest a
        // purchase, both negative as the account sees them.
        if (roll < 6) {
            e.Cents = rnd.Between(500, 9000);
            e.Text = u"RETURN "_s + merchant + u' ' + QString::fromLatin1(rnd.Pick(Cities));
        } else if (roll < 16) {
            e.Cents = -rnd.Between(899, 2999);
            e.Text =
                QString::fromLatin1(rnd.Pick(Subscriptions)) + u" 800-555-0"_s + QString::number(rnd.Between(100, 199));
        } else {
            e.Cents = -rnd.Between(300, 24000);
            e.Text = merchant + u' ' + QString::fromLatin1(rnd.Pick(Cities));
        }
        // Three numbers joined digit to digit, 8 + 9 + 5 = 22 digits.
        e.Reference = QString::number(rnd.Between(24000000, 24999999)) +
                      QString::number(rnd.Between(100000000, 999999999)) + QString::number(rnd.Between(10000, 99999));
        entries.push_back(e);
    }
    TCardEntry pay;
    // The payment falls a third of the way into the cycle; a 29-day span puts it 9 days after
    // `from`.
    pay.Date = from.addDays(days / 3);
    pay.Posted = pay.Date;
    pay.Cents = payment;
    pay.Text = u"PAYMENT - THANK YOU"_s;
    pay.Reference = u"74431005B2L9QX7"_s;
    entries.push_back(pay);
    // Stable sort by posting date, so the table and the truth list run in posting order while each
    // row still shows both dates.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TCardEntry& a, const TCardEntry& b) { return a.Posted < b.Posted; });
    return entries;
}

TStatement Brightwater()
{
    TRandom rnd(505);
    const QDate from(2025, 2, 27);
    const QDate to(2025, 3, 28);
    // A card balance is stored from the holder's side: owing $1,245.30 is -124530. The payment of
    // the same amount passed to CardActivity clears that debt.
    const qint64 previous = -124530;
    const std::vector<TCardEntry> entries = CardActivity(rnd, from, to, 34, 124530);
    TStatement s;
    s.Name = u"05-brightwater-visa-cr"_s;
    s.Layout =
        u"credit card: Trans Date, Post Date, Reference Number, Description, Amount; credits marked CR after the "
        u"amount; account summary with previous and new balance"_s;
    s.HasBalances = true;
    s.OpeningCents = previous;
    qint64 credits = 0;
    qint64 purchases = 0;
    // Splits by sign: returns and the payment are credits, and purchases stay negative.
    for (const TCardEntry& e : entries)
        (e.Cents > 0 ? credits : purchases) += e.Cents;
    s.ClosingCents = previous + credits + purchases;

    TDocument doc(612, 792);
    // Turns a negative balance, a debt, into a positive amount owed: -124530 prints as
    // "$1,245.30".
    const auto owed = [](qint64 cents) -> QString { return u"$"_s + Us(-cents); };
    doc.Text(40, 748, u"BRIGHTWATER"_s, 16, true);
    doc.Text(40, 736, u"Card Services"_s, 9);
    doc.Right(572, 748, u"Brightwater Visa Signature(R) Card"_s, 9, true);
    doc.Right(572, 737, u"Account Number Ending in 4821"_s, 8);
    doc.Right(572, 727, u"Statement Closing Date 03/28/2025"_s, 8);
    doc.Text(40, 700, u"JORDAN A MERCER"_s, 9);
    doc.Text(40, 689, u"118 LIGHTHOUSE ROAD"_s, 9);
    doc.Text(40, 678, u"HARBOR POINT ME 04998"_s, 9);

    double y = 640;
    doc.Shade(36, y - 4, 260, 15, 0.8);
    doc.Text(40, y, u"Account Summary"_s, 9, true);
    doc.Shade(316, y - 4, 260, 15, 0.8);
    doc.Text(320, y, u"Payment Information"_s, 9, true);
    y -= 16;
    const auto pair = [&](double x, double right, double at, const QString& label, const QString& value,
                          bool bold = false) {
        doc.Text(x, at, label, 8, bold);
        doc.Right(right, at, value, 8, bold);
    };
    pair(40, 290, y, u"Previous Balance"_s, owed(previous));
    pair(40, 290, y - 11, u"Payments and Credits"_s, Us(credits) + u" CR"_s);
    pair(40, 290, y - 22, u"Purchases and Debits"_s, Us(purchases));
    pair(40, 290, y - 33, u"Fees Charged"_s, u"0.00"_s);
    pair(40, 290, y - 44, u"Interest Charged"_s, u"0.00"_s);
    pair(40, 290, y - 55, u"New Balance"_s, owed(s.ClosingCents), true);
    pair(40, 290, y - 70, u"Credit Limit"_s, u"$7,500.00"_s);
    // Closing is negative, so the limit plus it is the credit left: 750000 + (-50000) gives
    // $7,000.00.
    pair(40, 290, y - 81, u"Available Credit"_s, u"$"_s + Us(750000 + s.ClosingCents));
    pair(40, 290, y - 92, u"Days in Billing Cycle"_s, u"30"_s);
    pair(320, 572, y, u"New Balance"_s, owed(s.ClosingCents), true);
    pair(320, 572, y - 11, u"Minimum Payment Due"_s, u"$35.00"_s);
    pair(320, 572, y - 22, u"Payment Due Date"_s, u"04/25/2025"_s);
    doc.Paragraph(320, y - 40, 250,
                  u"Late Payment Warning: If we do not receive your minimum payment by the date listed above, you "
                  u"may have to pay a late fee of up to $40.00."_s);
    y -= 125;

    const std::vector<TColumn> columns{{40}, {88}, {136}, {250}, {548, true}};
    const auto tableHeader = [&](double at) {
        doc.Shade(36, at - 4, 540, 15, 0.8);
        Row(doc, at, columns,
            {u"Trans Date"_s, u"Post Date"_s, u"Reference Number"_s, u"Transaction Description"_s, u"Amount"_s}, 7.5,
            true);
        return at - 16;
    };
    doc.Text(40, y, u"Transactions"_s, 10, true);
    y = tableHeader(y - 16);
    for (const TCardEntry& e : entries) {
        if (y < 70) {
            doc.NewPage();
            doc.Text(40, 748, u"BRIGHTWATER"_s, 11, true);
            doc.Right(572, 748, u"Account Number Ending in 4821"_s, 8);
            doc.Text(40, 720, u"Transactions (continued)"_s, 10, true);
            y = tableHeader(704);
        }
        // Us drops the sign, so purchases and credits look alike in the Amount column. The CR mark
        // added next is what tells credits apart.
        Row(doc, y, columns, {MonthDay(e.Date), MonthDay(e.Posted), e.Reference, e.Text, Us(e.Cents)});
        // CR sits 4 points to the right of the amount column's right edge at 548.
        if (e.Cents > 0)
            doc.Text(552, y, u"CR"_s, 8);
        // The truth keeps the transaction date rather than the posting date, with the amount
        // signed from the account side.
        s.Transactions.push_back({e.Date, e.Cents, e.Text, QString(), QString()});
        y -= 11.5;
    }
    doc.Line(40, 572, y + 6);
    doc.Text(250, y - 4, u"TOTAL PURCHASES FOR THIS PERIOD"_s, 8, true);
    // Us drops the purchases' minus sign.
    doc.Right(548, y - 4, Us(purchases), 8, true);
    doc.Text(250, y - 15, u"TOTAL PAYMENTS AND CREDITS FOR THIS PERIOD"_s, 8, true);
    doc.Right(548, y - 15, Us(credits), 8, true);
    doc.Text(552, y - 15, u"CR"_s, 8, true);
    const int count = doc.PageNumber();
    for (int p = 1; p <= count; ++p) {
        doc.OnPage(p);
        doc.Right(572, 28, u"Page %1 of %2"_s.arg(p).arg(count), 7);
    }
    s.Pages = std::move(doc.Pages);
    return s;
}

// ---------------------------------------------------------------------------------------------------------------
// 06: a card statement over the year end: dates without a year, payments and purchases under their own
// headings inside one activity table with signed amounts, year-to-date totals and an interest table.

TStatement Larkspur()
{
    TRandom rnd(606);
    const QDate from(2025, 12, 12);
    const QDate to(2026, 1, 11);
    // The span crosses the year end, and the payment equals the previous debt.
    std::vector<TCardEntry> entries = CardActivity(rnd, from, to, 30, 231014);
    TStatement s;
    s.Name = u"06-larkspur-mastercard-year-end"_s;
    s.Layout = u"credit card over the year end (12/12/25 - 01/11/26), dates without year; Account Activity with "
               u"headings Payments and Other Credits / Purchase; signed amounts; year-to-date totals and interest "
               u"table"_s;
    s.HasBalances = true;
    s.OpeningCents = -231014;
    // The closing balance is the opening plus every signed entry, summed by a lambda that is
    // called in place.
    s.ClosingCents = s.OpeningCents + [&] {
        qint64 total = 0;
        for (const TCardEntry& e : entries)
            total += e.Cents;
        return total;
    }();

    TDocument doc(612, 792);
    doc.Text(40, 750, u"LARKSPUR BANK"_s, 15, true);
    doc.Text(40, 738, u"Larkspur Rewards Mastercard(R)"_s, 9);
    doc.Right(572, 750, u"Manage your account online: larkspurbank.example"_s, 7.5);
    doc.Right(572, 740, u"Customer Service: 1-800-555-0117"_s, 7.5);

    double y = 710;
    doc.Shade(36, y - 4, 300, 15, 0.8);
    doc.Text(40, y, u"ACCOUNT SUMMARY"_s, 9, true);
    y -= 16;
    // Split by sign: payments are positive and purchases negative.
    qint64 payments = 0;
    qint64 purchases = 0;
    for (const TCardEntry& e : entries)
        (e.Cents > 0 ? payments : purchases) += e.Cents;
    const auto line = [&](const QString& label, const QString& value, bool bold = false) {
        doc.Text(40, y, label, 8, bold);
        doc.Right(330, y, value, 8, bold);
        y -= 11;
    };
    // Us drops the sign, so the negative opening debt prints as a positive amount owed.
    line(u"Previous Balance"_s, u"$"_s + Us(s.OpeningCents));
    line(u"Payment, Credits"_s, u"-$"_s + Us(payments));
    line(u"Purchases"_s, u"+$"_s + Us(purchases));
    line(u"Cash Advances"_s, u"$0.00"_s);
    line(u"Balance Transfers"_s, u"$0.00"_s);
    line(u"Fees Charged"_s, u"$0.00"_s);
    line(u"Interest Charged"_s, u"$0.00"_s);
    line(u"New Balance"_s, u"$"_s + Us(s.ClosingCents), true);
    line(u"Opening/Closing Date"_s, u"12/12/25 - 01/11/26"_s);
    line(u"Credit Limit"_s, u"$9,000"_s);
    // The limit plus the negative closing balance gives the credit still available.
    line(u"Available Credit"_s, u"$"_s + Us(900000 + s.ClosingCents));
    doc.Shade(356, 694, 220, 15, 0.8);
    doc.Text(360, 698, u"PAYMENT INFORMATION"_s, 9, true);
    doc.Text(360, 682, u"New Balance"_s, 8);
    doc.Right(572, 682, u"$"_s + Us(s.ClosingCents), 8);
    doc.Text(360, 671, u"Payment Due Date"_s, 8);
    doc.Right(572, 671, u"02/08/26"_s, 8);
    doc.Text(360, 660, u"Minimum Payment Due"_s, 8);
    doc.Right(572, 660, u"$40.00"_s, 8);
    y -= 20;

    doc.Shade(36, y - 4, 540, 15, 0.8);
    doc.Text(40, y, u"ACCOUNT ACTIVITY"_s, 9.5, true);
    y -= 18;
    const std::vector<TColumn> columns{{40}, {130}, {572, true}};
    Row(doc, y, columns, {u"Date of Transaction"_s, u"Merchant Name or Transaction Description"_s, u"$ Amount"_s}, 7.5,
        true);
    y -= 16;
    // Called once for credits and once for debits. Each call scans all entries and keeps those of
    // its sign, so rows stay in posting order within each group and the truth lists credits first.
    const auto group = [&](const QString& title, bool credits) {
        doc.Text(130, y, title, 8, true);
        y -= 12;
        for (const TCardEntry& e : entries) {
            if ((e.Cents > 0) != credits)
                continue;
            if (y < 70) {
                doc.NewPage();
                doc.Text(40, 750, u"LARKSPUR BANK"_s, 10, true);
                y = 720;
                doc.Text(40, y, u"ACCOUNT ACTIVITY (CONTINUED)"_s, 9.5, true);
                y -= 18;
                Row(doc, y, columns,
                    {u"Date of Transaction"_s, u"Merchant Name or Transaction Description"_s, u"$ Amount"_s}, 7.5,
                    true);
                y -= 16;
            }
            // Card statements print what the card owes: purchases plain, credits with a minus.
            Row(doc, y, columns, {MonthDay(e.Date), e.Text, UsSigned(-e.Cents)});
            // The truth stays signed from the account side, while the row prints the opposite
            // sign. A purchase of -1234 prints "12.34"; a payment of 231014 prints "-2,310.14".
            s.Transactions.push_back({e.Date, e.Cents, e.Text, QString(), QString()});
            y -= 11;
        }
        y -= 6;
    };
    group(u"PAYMENTS AND OTHER CREDITS"_s, true);
    group(u"PURCHASE"_s, false);

    // The year-to-date block and the interest table are kept together, which needs about 200
    // points.
    if (y < 200) {
        doc.NewPage();
        y = 740;
    }
    doc.Text(40, y, u"2026 Totals Year-to-Date"_s, 9, true);
    y -= 12;
    doc.Text(40, y, u"Total fees charged in 2026"_s, 8);
    doc.Right(330, y, u"$0.00"_s, 8);
    y -= 11;
    doc.Text(40, y, u"Total interest charged in 2026"_s, 8);
    doc.Right(330, y, u"$0.00"_s, 8);
    y -= 24;
    doc.Shade(36, y - 4, 540, 15, 0.8);
    doc.Text(40, y, u"INTEREST CHARGES"_s, 9.5, true);
    y -= 16;
    doc.Text(40, y, u"Your Annual Percentage Rate (APR) is the annual interest rate on your account."_s, 7.5);
    y -= 14;
    const std::vector<TColumn> rates{{40}, {250, true}, {400, true}, {566, true}};
    Row(doc, y, rates,
        {u"Balance Type"_s, u"Annual Percentage Rate (APR)"_s, u"Balance Subject To Interest Rate"_s,
         u"Interest Charges"_s},
        7, true);
    y -= 12;
    Row(doc, y, rates, {u"Purchases"_s, u"24.99%(v)(d)"_s, u"- 0 -"_s, u"- 0 -"_s}, 7.5);
    y -= 11;
    Row(doc, y, rates, {u"Cash Advances"_s, u"29.99%(v)(d)"_s, u"- 0 -"_s, u"- 0 -"_s}, 7.5);
    y -= 11;
    Row(doc, y, rates, {u"Balance Transfers"_s, u"24.99%(v)(d)"_s, u"- 0 -"_s, u"- 0 -"_s}, 7.5);
    const int count = doc.PageNumber();
    for (int p = 1; p <= count; ++p) {
        doc.OnPage(p);
        doc.Text(40, 26, u"JORDAN A MERCER"_s, 7);
        doc.Center(306, 26, u"Page %1 of %2"_s.arg(p).arg(count), 7);
        doc.Right(572, 26, u"Statement Date: 01/11/26"_s, 7);
    }
    s.Pages = std::move(doc.Pages);
    return s;
}

// ---------------------------------------------------------------------------------------------------------------
// 07: long descriptions wrapped in a narrow column over two or three lines; column titles set on two lines;
// a check number column; the ending daily balance on a day's last row; an ending balance and a totals row.

QString SandpiperText(TRandom& rnd, const TEntry& e)
{
    // Lower-cases the text and capitalises each word's first letter, so "BLUE HERON CAFE" becomes
    // "Blue Heron Cafe". Empty words from double spaces are skipped.
    const auto title = [](const QString& upper) {
        QStringList words = upper.toLower().split(u' ');
        for (QString& w : words)
            if (!w.isEmpty())
                w[0] = w[0].toUpper();
        return words.join(u' ');
    };
    // The merchant and the city are drawn for every kind, whether or not the case uses them.
    const QString merchant = title(QString::fromLatin1(rnd.Pick(Merchants)));
    const QString city = QString::fromLatin1(rnd.Pick(Cities));
    // Every word but the last is title-cased, and the last, a state code, stays upper-case:
    // "SPOKANE WA" becomes "Spokane WA".
    const QString place = title(city.section(u' ', 0, -2)) + u' ' + city.section(u' ', -1);
    const QString day = e.Date.toString(u"MM/dd"_s);
    switch (e.Kind) {
    case TKind::Payroll:
        // Reuses the employer name from Activity's payroll text, title-cased, followed by the date
        // as yyMMdd and a number.
        return title(e.Text.section(u' ', 2, -2)) + u" Payroll "_s + e.Date.toString(u"yyMMdd"_s) + u" 000047"_s +
               QString::number(rnd.Between(1000, 9999)) + u" Jordan Mercer"_s;
    case TKind::Deposit:
        return u"Mobile Deposit : Ref Number :"_s + QString::number(rnd.Between(100000000, 999999999));
    case TKind::TransferIn:
        return u"Online Transfer From Mercer J Way2Save Savings xxxxxx2290 Ref #Ib0"_s +
               QString::number(rnd.Between(10000, 99999)) + u" on "_s + e.Date.toString(u"MM/dd/yy"_s);
    case TKind::TransferOut:
        return u"Online Transfer to Mercer J Way2Save Savings xxxxxx2290 Ref #Ib0"_s +
               QString::number(rnd.Between(10000, 99999)) + u" on "_s + e.Date.toString(u"MM/dd/yy"_s);
    case TKind::Debit:
        return title(QString::fromLatin1(rnd.Pick(Billers))) + u" Pymt "_s + e.Date.toString(u"yyMMdd"_s) + u' ' +
               QString::number(rnd.Between(1000000, 9999999)) + u" Jordan Mercer"_s;
    case TKind::Atm:
        return u"ATM Withdrawal authorized on "_s + day + u' ' + QString::number(rnd.Between(100, 9999)) +
               u" Main St "_s + place + u" 000"_s + QString::number(rnd.Between(1000, 9999)) + u" ATM ID "_s +
               QString::number(rnd.Between(1000, 9999)) + u"H Card 4821"_s;
    case TKind::Check:
        // A check's description is only "Check"; its number stands in the Check Number column.
        return u"Check"_s;
    case TKind::Fee:
    case TKind::Interest:
        // Activity makes neither Fee nor Interest entries.
        return u"Monthly Service Fee"_s;
    case TKind::Refund:
        return u"Purchase Return authorized on "_s + day + u' ' + merchant + u' ' + place + u" S"_s +
               QString::number(rnd.Between(100000000, 999999999)) + u" Card 4821"_s;
    case TKind::Card:
        break;
    }
    return u"Purchase authorized on "_s + day + u' ' + merchant + u' ' + place + u" S"_s +
           QString::number(rnd.Between(100000000, 999999999)) + QString::number(rnd.Between(1000000, 9999999)) +
           u" Card 4821"_s;
}

TStatement Sandpiper()
{
    TRandom rnd(707);
    const QDate from(2025, 3, 1);
    const QDate to(2025, 3, 31);
    std::vector<TEntry> entries = Activity(rnd, from.addDays(1), to.addDays(-1), 44, 1301);
    for (TEntry& e : entries)
        e.Text = SandpiperText(rnd, e);
    TStatement s;
    s.Name = u"07-sandpiper-wrapped-descriptions"_s;
    s.Layout = u"checking: Date, Check Number, Description wrapped over two or three lines, Deposits/Additions, "
               u"Withdrawals/Subtractions, Ending daily balance; titles on two lines; ending balance and totals rows"_s;
    s.HasBalances = true;
    s.OpeningCents = Cushioned(312844, entries);
    s.ClosingCents = s.OpeningCents + Sum(entries);

    TDocument doc(612, 792);
    // Six columns: date, check number and description on the left, then deposits, withdrawals and
    // the day's ending balance right-aligned.
    const std::vector<TColumn> columns{{40}, {78}, {120}, {412, true}, {490, true}, {566, true}};
    // The column titles take two rows, the upper one 10 points above `y`. Blank cells leave the
    // columns whose title fits on one row.
    const auto tableHeader = [&](double y) {
        doc.Line(36, 576, y + 22);
        Row(doc, y + 10, columns,
            {QString(), u"Check"_s, QString(), u"Deposits/"_s, u"Withdrawals/"_s, u"Ending daily"_s}, 7, true);
        Row(doc, y, columns,
            {u"Date"_s, u"Number"_s, u"Description"_s, u"Additions"_s, u"Subtractions"_s, u"balance"_s}, 7, true);
        doc.Line(36, 576, y - 4);
        return y - 15;
    };
    const auto pageTop = [&](bool first) {
        doc.Text(40, 752, u"Everyday Checking"_s, first ? 14 : 10, true);
        doc.Right(572, 752, u"Sandpiper Community Bank"_s, 10, true);
        if (!first) {
            doc.Text(40, 728, u"Transaction history (continued)"_s, 10, true);
            return tableHeader(700);
        }
        doc.Text(40, 738, u"March 1, 2025 - March 31, 2025  -  Page 1"_s, 8);
        doc.Text(60, 705, u"JORDAN A MERCER"_s, 9);
        doc.Text(60, 694, u"2207 SANDSTONE DR"_s, 9);
        doc.Text(60, 683, u"SALEM OR 97399-1122"_s, 9);
        doc.Text(340, 705, u"Questions?"_s, 9, true);
        doc.Text(340, 694, u"Available by phone 24 hours a day, 7 days a week"_s, 7);
        doc.Text(340, 684, u"1-800-555-0123"_s, 7);
        double y = 640;
        doc.Text(40, y, u"Activity summary"_s, 10, true);
        y -= 15;
        qint64 in = 0;
        qint64 out = 0;
        for (const TEntry& e : entries)
            (e.In() ? in : out) += e.Cents;
        doc.Text(40, y, u"Beginning balance on 3/1"_s, 8);
        doc.Right(300, y, Dollars(s.OpeningCents), 8);
        doc.Text(40, y - 11, u"Deposits/Additions"_s, 8);
        doc.Right(300, y - 11, Us(in), 8);
        doc.Text(40, y - 22, u"Withdrawals/Subtractions"_s, 8);
        doc.Right(300, y - 22, u"- "_s + Us(out), 8);
        doc.Text(40, y - 33, u"Ending balance on 3/31"_s, 8, true);
        doc.Right(300, y - 33, Dollars(s.ClosingCents), 8, true);
        doc.Text(340, y, u"Account number: 9942017733"_s, 8);
        doc.Text(340, y - 11, u"JORDAN A MERCER"_s, 8);
        doc.Text(340, y - 22, u"Oregon account terms and conditions apply"_s, 7);
        doc.Text(40, 560, u"Transaction history"_s, 10, true);
        return tableHeader(532);
    };

    double y = pageTop(true);
    qint64 balance = s.OpeningCents;
    qint64 in = 0;
    qint64 out = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const TEntry& e = entries[i];
        // Wrapped at 200 points at size 7.5, most descriptions take two or three lines.
        const QStringList lines = Wrap(e.Text, 200, 7.5);
        // The break tests the whole wrapped entry at 9 points per line, so an entry never splits
        // across pages.
        if (y - 9.0 * lines.size() < 70) {
            doc.NewPage();
            y = pageTop(false);
        }
        const bool lastOfDay = i + 1 == entries.size() || entries[i + 1].Date != e.Date;
        balance += e.Cents;
        (e.In() ? in : out) += e.Cents;
        // The amounts stand on the first line, as the date does.
        Row(doc, y, columns,
            {e.Date.toString(u"M/d"_s), e.CheckNumber, lines.front(), e.In() ? Us(e.Cents) : QString(),
             e.In() ? QString() : Us(e.Cents), lastOfDay ? Us(balance) : QString()},
            7.5);
        for (qsizetype k = 1; k < lines.size(); ++k)
            doc.Text(120, y - 9 * k, lines[k], 7.5);
        // Each entry advances 9 points per line plus a 4-point gap.
        y -= 9.0 * lines.size() + 4;
        s.Transactions.push_back(Truth(e, lines.join(u' ')));
    }
    doc.Line(36, 576, y + 6);
    doc.Text(40, y - 3, u"Ending balance on 3/31"_s, 7.5, true);
    doc.Right(566, y - 3, Us(balance), 7.5, true);
    y -= 13;
    doc.Text(40, y - 3, u"Totals"_s, 7.5, true);
    // `in` sums the positive and `out` the negative amounts. Both totals print unsigned through
    // Us.
    doc.Right(412, y - 3, u"$"_s + Us(in), 7.5, true);
    doc.Right(490, y - 3, u"$"_s + Us(out), 7.5, true);
    doc.Line(36, 576, y - 8);
    doc.Paragraph(40, y - 26, 530,
                  u"The Ending Daily Balance does not reflect any pending withdrawals or holds on deposited funds "
                  u"that may have been outstanding on your account when your transactions posted. If you had "
                  u"insufficient available funds when a transaction posted, fees may have been assessed."_s);
    const int count = doc.PageNumber();
    for (int p = 1; p <= count; ++p) {
        doc.OnPage(p);
        // The sheet number and the page number share %1, so each page gets its own sheet sequence;
        // page 2 prints "00212".
        doc.Right(572, 26, u"Sheet Seq = 0021%1  -  Page %2 of %3"_s.arg(p).arg(p).arg(count), 6.5);
    }
    s.Pages = std::move(doc.Pages);
    return s;
}

// ---------------------------------------------------------------------------------------------------------------
// 08: a quarterly statement over four pages: the header repeated on every page, a balance brought forward at
// the top of each page after the first, "Continued on next page" at the bottom.

TStatement Osprey()
{
    TRandom rnd(808);
    const QDate from(2025, 1, 1);
    const QDate to(2025, 3, 31);
    // 140 entries over the quarter, at 12 points per row, fill about four pages.
    const std::vector<TEntry> entries = Activity(rnd, from.addDays(1), to.addDays(-1), 140, 5101);
    TStatement s;
    s.Name = u"08-osprey-multipage"_s;
    s.Layout = u"quarterly statement over four pages: Date (MM/DD/YYYY), Description, Debit, Credit, Balance; header "
               u"repeated on every page; Balance Forward at the top of later pages; Continued on next page"_s;
    s.HasBalances = true;
    s.OpeningCents = Cushioned(840217, entries);
    s.ClosingCents = s.OpeningCents + Sum(entries);

    TDocument doc(612, 792);
    const std::vector<TColumn> columns{{40}, {100}, {420, true}, {495, true}, {570, true}};
    const auto tableHeader = [&](double y) {
        doc.Shade(36, y - 4, 540, 14, 0.85);
        Row(doc, y, columns, {u"Date"_s, u"Description"_s, u"Debit"_s, u"Credit"_s, u"Balance"_s}, 8, true);
        return y - 16;
    };
    const auto pageTop = [&](bool first) {
        doc.Text(40, 750, u"OSPREY NATIONAL BANK"_s, first ? 14 : 10, true);
        doc.Right(572, 750, u"Statement of Account"_s, 10, true);
        doc.Right(572, 738, u"Period: 01/01/2025 to 03/31/2025"_s, 8);
        doc.Right(572, 728, u"Account: 0047-118820-3"_s, 8);
        if (!first)
            return tableHeader(704);
        doc.Text(60, 710, u"JORDAN A MERCER"_s, 9);
        doc.Text(60, 699, u"9 OSPREY LANE"_s, 9);
        doc.Text(60, 688, u"KITTERY ME 03999"_s, 9);
        doc.Text(40, 650, u"Statement Summary"_s, 10, true);
        qint64 in = 0;
        qint64 out = 0;
        for (const TEntry& e : entries)
            (e.In() ? in : out) += e.Cents;
        // Six columns holding three pairs of label and figure.
        const std::vector<TColumn> summary{{40}, {170, true}, {190}, {320, true}, {340}, {470, true}};
        Row(doc, 634, summary,
            {u"Opening Balance"_s, Us(s.OpeningCents), u"Total Debits"_s, Us(out), u"Total Credits"_s, Us(in)}, 8);
        Row(doc, 622, summary, {u"Closing Balance"_s, Us(s.ClosingCents)}, 8, true);
        return tableHeader(590);
    };

    double y = pageTop(true);
    qint64 balance = s.OpeningCents;
    Row(doc, y, columns, {Mdy(from), u"OPENING BALANCE"_s, QString(), QString(), Us(balance)});
    y -= 12;
    for (const TEntry& e : entries) {
        // The note is drawn before NewPage, so it lands at the foot of the page being left. The
        // next page opens with a balance forward row that holds the balance before the next entry.
        if (y < 70) {
            doc.Center(306, 50, u"Continued on next page"_s, 7.5);
            doc.NewPage();
            y = pageTop(false);
            Row(doc, y, columns, {QString(), u"BALANCE FORWARD"_s, QString(), QString(), Us(balance)});
            y -= 12;
        }
        balance += e.Cents;
        Row(doc, y, columns,
            {Mdy(e.Date), e.Text, e.In() ? QString() : Us(e.Cents), e.In() ? Us(e.Cents) : QString(), Us(balance)});
        s.Transactions.push_back(Truth(e));
        y -= 12;
    }
    Row(doc, y, columns, {Mdy(to), u"CLOSING BALANCE"_s, QString(), QString(), Us(balance)}, 8, true);
    const int count = doc.PageNumber();
    for (int p = 1; p <= count; ++p) {
        doc.OnPage(p);
        doc.Text(40, 30, u"Osprey National Bank - Member FDIC"_s, 7);
        doc.Right(572, 30, u"Page %1 of %2"_s.arg(p).arg(count), 7);
    }
    s.Pages = std::move(doc.Pages);
    return s;
}

// ---------------------------------------------------------------------------------------------------------------
// 09: a British current account: day-first dates printed once per day, a payment type code before the details,
// Paid out / Paid in / Balance with the balance at the end of each day, balances carried and brought forward
// between pages.

TStatement Whitlow()
{
    TRandom rnd(909);
    const QDate from(2025, 3, 1);
    const QDate to(2025, 3, 31);
    // No first check number is passed, so the statement has no checks.
    std::vector<TEntry> entries = Activity(rnd, from.addDays(1), to.addDays(-1), 60);
    // A payment type code and one or two detail lines; rows[i] belongs to entries[i].
    struct TUkRow
    {
        QString Code;
        QStringList Lines;
    };
    std::vector<TUkRow> rows;
    static const char* const shops[] = {"GREENLEAF GROCERS", "NORTHGATE FUEL", "BLUE HERON COFFEE", "PAGE TURNER BOOKS",
                                        "RIVERSIDE CHEMIST", "HILLSIDE DIY",   "LAKESIDE CAFE",     "COPPER KETTLE",
                                        "TIDEWATER FOODS",   "MAPLE BAKERY",   "ORCHARD FARM SHOP", "HARBOUR CINEMA"};
    static const char* const towns[] = {"LEEDS", "YORK", "HARROGATE", "RIPON", "SKIPTON", "OTLEY", "ILKLEY"};
    // Rows are built in the entries' date order, and the entries are not re-sorted afterwards, so
    // the indexes pair up in the loop below.
    for (TEntry& e : entries) {
        TUkRow row;
        switch (e.Kind) {
        case TKind::Payroll:
            row = {u"CR"_s, {u"OAKLINE LOGISTICS"_s, u"SALARY MAR"_s}};
            break;
        case TKind::Deposit:
        case TKind::Refund:
            row = {u"CR"_s, {QString::fromLatin1(rnd.Pick(shops)), u"REFUND"_s}};
            break;
        case TKind::TransferIn:
            row = {u"TFR"_s, {u"FROM A/C 40-11-22 31872244"_s}};
            break;
        case TKind::Debit:
            row = {u"DD"_s, {QString::fromLatin1(rnd.Pick(Billers))}};
            break;
        case TKind::TransferOut:
            row = {u"SO"_s, {u"J MERCER SAVINGS"_s, u"MONTHLY SAVING"_s}};
            break;
        case TKind::Atm:
            row = {u"ATM"_s, {u"CASH WHITLOW "_s + QString::fromLatin1(rnd.Pick(towns))}};
            break;
        // Every other kind, here only card purchases, is split by two draws: 30% get the
        // contactless code, half of the rest get VIS with shop and town, and the remainder get BP.
        // The second Chance is drawn only when the first fails.
        default:
            if (rnd.Chance(30))
                row = {u")))"_s, {QString::fromLatin1(rnd.Pick(shops)) + u' ' + QString::fromLatin1(rnd.Pick(towns))}};
            else if (rnd.Chance(50))
                row = {u"VIS"_s, {QString::fromLatin1(rnd.Pick(shops)), QString::fromLatin1(rnd.Pick(towns))}};
            else
                row = {u"BP"_s, {u"J SMITH"_s, u"REF "_s + QString::number(rnd.Between(1000, 9999))}};
        }
        rows.push_back(row);
    }
    TStatement s;
    s.Name = u"09-whitlow-uk-brought-forward"_s;
    s.Layout = u"UK current account: Date (dd Mmm yy) once per day, Payment type and details (code, one or two lines), "
               u"Paid out, Paid in, Balance at the end of each day; balance carried and brought forward"_s;
    // Tells the reader of the truth file that this statement's dates are day-first.
    s.DateOrder = u"D/M/Y"_s;
    s.HasBalances = true;
    s.OpeningCents = Cushioned(184312, entries);
    s.ClosingCents = s.OpeningCents + Sum(entries);

    TDocument doc(595, 842);
    const std::vector<TColumn> columns{{40}, {92}, {122}, {410, true}, {480, true}, {555, true}};
    const auto tableHeader = [&](double y) {
        doc.Line(36, 559, y + 11, 1);
        Row(doc, y, columns,
            {u"Date"_s, u"Payment type and details"_s, QString(), u"Paid out"_s, u"Paid in"_s, u"Balance"_s}, 8, true);
        doc.Line(36, 559, y - 4);
        return y - 16;
    };
    const auto pageTop = [&](bool first) {
        doc.Text(40, 800, u"Whitlow Bank plc"_s, first ? 16 : 11, true);
        doc.Right(555, 800, u"Your Statement"_s, 11, true);
        doc.Right(555, 788, u"1 March to 31 March 2025"_s, 8);
        doc.Right(555, 778, u"Sortcode 40-11-22   Account Number 31872233"_s, 8);
        if (!first) {
            doc.Text(40, 750, u"Your Bank Account details"_s, 10, true);
            return tableHeader(732);
        }
        doc.Text(60, 740, u"Mr Jordan Mercer"_s, 9);
        doc.Text(60, 729, u"14 Wharfedale Road"_s, 9);
        doc.Text(60, 718, u"Otley  LS21 9ZZ"_s, 9);
        qint64 in = 0;
        qint64 out = 0;
        for (const TEntry& e : entries)
            (e.In() ? in : out) += e.Cents;
        doc.Text(330, 740, u"Account Summary"_s, 9, true);
        doc.Text(330, 728, u"Opening Balance"_s, 8);
        doc.Right(555, 728, Us(s.OpeningCents), 8);
        doc.Text(330, 717, u"Payments In"_s, 8);
        doc.Right(555, 717, Us(in), 8);
        doc.Text(330, 706, u"Payments Out"_s, 8);
        doc.Right(555, 706, Us(out), 8);
        doc.Text(330, 695, u"Closing Balance"_s, 8, true);
        doc.Right(555, 695, Us(s.ClosingCents), 8, true);
        doc.Text(40, 650, u"Your Bank Account details"_s, 10, true);
        return tableHeader(632);
    };

    double y = pageTop(true);
    Row(doc, y, columns,
        {u"01 Mar 25"_s, u"BALANCE BROUGHT FORWARD"_s, QString(), QString(), QString(), Us(s.OpeningCents)});
    y -= 13;
    qint64 balance = s.OpeningCents;
    bool dateShown = false;
    for (size_t i = 0; i < entries.size(); ++i) {
        const TEntry& e = entries[i];
        const TUkRow& row = rows[i];
        // Before a break, the balance carried forward is printed at the current y on the old page,
        // and the same balance is brought forward on the new page. Both show the balance before
        // this entry.
        if (y - 11.0 * row.Lines.size() < 80) {
            Row(doc, y, columns,
                {QString(), u"BALANCE CARRIED FORWARD"_s, QString(), QString(), QString(), Us(balance)});
            doc.NewPage();
            y = pageTop(false);
            Row(doc, y, columns,
                {QString(), u"BALANCE BROUGHT FORWARD"_s, QString(), QString(), QString(), Us(balance)});
            y -= 13;
            // Clearing dateShown makes the first row of a new page print its date, even in the
            // middle of a day.
            dateShown = false;
        }
        const bool firstOfDay = i == 0 || entries[i - 1].Date != e.Date;
        const bool lastOfDay = i + 1 == entries.size() || entries[i + 1].Date != e.Date;
        // dateShown is cleared at each new day. Once an entry's first line has printed the date,
        // it is held back for the rest of that day on the page.
        if (firstOfDay)
            dateShown = false;
        balance += e.Cents;
        // Amounts and the day's balance stand on the entry's last line.
        for (qsizetype k = 0; k < row.Lines.size(); ++k) {
            const bool last = k + 1 == row.Lines.size();
            Row(doc, y, columns,
                {dateShown ? QString() : e.Date.toString(u"dd MMM yy"_s), k == 0 ? row.Code : QString(), row.Lines[k],
                 last && !e.In() ? Us(e.Cents) : QString(), last && e.In() ? Us(e.Cents) : QString(),
                 last && lastOfDay ? Us(balance) : QString()});
            dateShown = true;
            y -= 11;
        }
        y -= 2;
        // The truth payee joins the code and the detail lines with spaces, e.g. "DD" followed by a
        // biller's name.
        s.Transactions.push_back(Truth(e, row.Code + u' ' + row.Lines.join(u' ')));
    }
    Row(doc, y, columns,
        {to.toString(u"dd MMM yy"_s), u"BALANCE CARRIED FORWARD"_s, QString(), QString(), QString(), Us(balance)});
    const int count = doc.PageNumber();
    for (int p = 1; p <= count; ++p) {
        doc.OnPage(p);
        doc.Text(40, 40,
                 u"Whitlow Bank plc. Registered in England. Authorised by the Prudential Regulation Authority."_s, 6.5);
        doc.Right(555, 40, u"Page %1 of %2"_s.arg(p).arg(count), 7);
    }
    s.Pages = std::move(doc.Pages);
    return s;
}

// ---------------------------------------------------------------------------------------------------------------
// 10: totals and balance rows: an Australian-style statement with OPENING and CLOSING BALANCE rows, balances
// marked CR, a TOTALS row under the table and a summary box that repeats the figures.

TStatement Meadowlark()
{
    TRandom rnd(1010);
    const QDate from(2025, 3, 1);
    const QDate to(2025, 3, 31);
    std::vector<TEntry> entries = Activity(rnd, from.addDays(1), to.addDays(-1), 60);
    static const char* const forms[] = {"EFTPOS", "Card xx4821", "Direct Debit", "Transfer to", "Salary"};
    for (TEntry& e : entries) {
        const QString merchant = QString::fromLatin1(rnd.Pick(Merchants));
        switch (e.Kind) {
        case TKind::Payroll:
            e.Text = u"Salary OAKLINE LOGISTICS PTY LTD"_s;
            break;
        case TKind::Debit:
            e.Text = u"Direct Debit "_s + QString::number(rnd.Between(100000, 999999)) + u' ' +
                     QString::fromLatin1(rnd.Pick(Billers));
            break;
        case TKind::TransferIn:
            e.Text = u"Transfer from NetBank Savings"_s;
            break;
        case TKind::TransferOut:
            e.Text = u"Transfer to other Bank NetBank Rent"_s;
            break;
        case TKind::Atm:
            e.Text = u"Wdl ATM MEADOWLARK "_s + QString::fromLatin1(rnd.Pick(Cities)).section(u' ', 0, 0);
            break;
        default:
            // The list only decides between an EFTPOS text and a card text; one form in five is
            // EFTPOS.
            if (QString::fromLatin1(rnd.Pick(forms)) == u"EFTPOS"_s)
                e.Text = u"EFTPOS "_s + merchant;
            else
                e.Text = merchant + u" Card xx4821 Value Date: "_s + e.Date.addDays(-1).toString(u"dd/MM/yyyy"_s);
        }
    }
    TStatement s;
    s.Name = u"10-meadowlark-totals-cr-balances"_s;
    s.Layout = u"Australian-style: Date (dd Mmm, no year), Transaction, Debit, Credit, Balance with CR marks; OPENING "
               u"and CLOSING BALANCE rows, a TOTALS row and a summary box"_s;
    s.DateOrder = u"D/M/Y"_s;
    s.HasBalances = true;
    s.OpeningCents = Cushioned(123456, entries);
    s.ClosingCents = s.OpeningCents + Sum(entries);
    // A negative balance is marked DR and anything else, zero included, CR. The amount itself
    // prints unsigned.
    const auto balanceText = [](qint64 cents) -> QString {
        return u"$"_s + Us(cents) + (cents < 0 ? u" DR"_s : u" CR"_s);
    };

    TDocument doc(595, 842);
    doc.Text(40, 800, u"Meadowlark Bank"_s, 16, true);
    doc.Text(40, 788, u"Meadowlark Bank Limited ABN 00 123 456 789"_s, 7);
    doc.Text(60, 750, u"MR JORDAN MERCER"_s, 9);
    doc.Text(60, 739, u"7 WATTLE ST"_s, 9);
    doc.Text(60, 728, u"GOULBURN NSW 2599"_s, 9);
    doc.Text(340, 750, u"Your Statement"_s, 11, true);
    doc.Text(340, 726, u"Account Number  06 2999 10448821"_s, 8);
    doc.Text(340, 715, u"Statement Period  1 Mar 2025 - 31 Mar 2025"_s, 8);
    doc.Text(340, 704, u"Closing Balance  "_s + balanceText(s.ClosingCents), 8);
    doc.Text(40, 670, u"Smart Access"_s, 11, true);
    doc.Text(40, 658, u"Name: JORDAN MERCER"_s, 8);

    const std::vector<TColumn> columns{{40}, {90}, {390, true}, {460, true}, {555, true}};
    const auto tableHeader = [&](double y) {
        doc.Shade(36, y - 4, 523, 14, 0.85);
        Row(doc, y, columns, {u"Date"_s, u"Transaction"_s, u"Debit"_s, u"Credit"_s, u"Balance"_s}, 8, true);
        return y - 16;
    };
    double y = tableHeader(630);
    Row(doc, y, columns, {u"01 Mar"_s, u"2025 OPENING BALANCE"_s, QString(), QString(), balanceText(s.OpeningCents)}, 8,
        true);
    y -= 12;
    qint64 balance = s.OpeningCents;
    qint64 in = 0;
    qint64 out = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const TEntry& e = entries[i];
        // Breaks at 90 points. Later pages get a short header and the column titles again from
        // 760.
        if (y < 90) {
            doc.NewPage();
            doc.Text(40, 800, u"Meadowlark Bank"_s, 11, true);
            doc.Right(555, 789, u"Account Number  06 2999 10448821"_s, 8);
            y = tableHeader(760);
        }
        balance += e.Cents;
        (e.In() ? in : out) += e.Cents;
        // The balance prints only on a day's last row, which relies on entries being in date
        // order.
        const bool lastOfDay = i + 1 == entries.size() || entries[i + 1].Date != e.Date;
        Row(doc, y, columns,
            {e.Date.toString(u"dd MMM"_s), e.Text, e.In() ? QString() : Us(e.Cents), e.In() ? Us(e.Cents) : QString(),
             lastOfDay ? balanceText(balance) : QString()});
        s.Transactions.push_back(Truth(e));
        y -= 12;
    }
    Row(doc, y, columns, {u"31 Mar"_s, u"2025 CLOSING BALANCE"_s, QString(), QString(), balanceText(balance)}, 8, true);
    y -= 14;
    doc.Line(36, 559, y + 9);
    // Totals of money out and in, both unsigned. The balance column stays blank here.
    Row(doc, y, columns, {QString(), u"TOTALS AT END OF PERIOD"_s, u"$"_s + Us(out), u"$"_s + Us(in)}, 8, true);
    y -= 34;
    const std::vector<TColumn> box{{60}, {190}, {300}, {420}};
    Row(doc, y, box, {u"Opening balance"_s, u"- Total debits"_s, u"+ Total credits"_s, u"= Closing balance"_s}, 8,
        true);
    Row(doc, y - 12, box, {balanceText(s.OpeningCents), u"$"_s + Us(out), u"$"_s + Us(in), balanceText(balance)}, 8);
    doc.Paragraph(40, y - 40, 515,
                  u"Should you have any queries about the transactions on this statement, please call 13 00 00 "
                  u"(Meadowlark Bank) between 8am and 8pm. Transactions are listed in the order we processed them."_s);
    const int count = doc.PageNumber();
    for (int p = 1; p <= count; ++p) {
        doc.OnPage(p);
        // On the first page the page number joins the statement details on the right; later pages
        // put it at the top right.
        if (p == 1)
            doc.Text(340, 737, u"Statement 14  (page %1 of %2)"_s.arg(p).arg(count), 8);
        else
            doc.Right(555, 800, u"Statement 14  (page %1 of %2)"_s.arg(p).arg(count), 8);
    }
    s.Pages = std::move(doc.Pages);
    return s;
}

// ---------------------------------------------------------------------------------------------------------------
// 11: a German account statement: day-first dates, comma decimals, German titles, a booking text over two or
// three lines, old and new balance, a carry-over between pages.

TStatement Erlengrund()
{
    TRandom rnd(1111);
    const QDate from(2025, 3, 1);
    const QDate to(2025, 3, 31);
    // Entries start on the third day of the month, and there are no check numbers.
    std::vector<TEntry> entries = Activity(rnd, from.addDays(2), to.addDays(-1), 36);
    // Holds two or three lines per entry, in the same order as `entries`.
    std::vector<QStringList> texts;
    static const char* const shops[] = {"REWE MARKT ERLENGRUND", "BAECKEREI KORNBLUME",     "DROGERIE LINDENHOF",
                                        "TANKSTELLE AM RING",    "BUCHHANDLUNG SEITENWIND", "APOTHEKE AM MARKT",
                                        "CAFE ZUM ERLENHOF",     "BAUMARKT HOLZWURM"};
    for (TEntry& e : entries) {
        const QString shop = QString::fromLatin1(rnd.Pick(shops));
        switch (e.Kind) {
        case TKind::Payroll:
            texts.push_back({u"Gutschrift"_s, u"Oakline Logistik GmbH"_s, u"Lohn/Gehalt 03/2025"_s});
            break;
        case TKind::Deposit:
        case TKind::TransferIn:
        case TKind::Refund:
            texts.push_back({u"Überweisungsgutschrift"_s, u"Mercer, Jordan"_s, u"Umbuchung Tagesgeld"_s});
            break;
        case TKind::Debit:
            texts.push_back({u"Lastschrift"_s, u"Stadtwerke Erlengrund"_s,
                             u"Abschlag Strom März 2025 Kd-Nr. "_s + QString::number(rnd.Between(100000, 999999))});
            break;
        case TKind::TransferOut:
            texts.push_back({u"Dauerauftrag"_s, u"Hausverwaltung Lindenhof"_s, u"Miete März 2025"_s});
            break;
        case TKind::Atm:
            texts.push_back({u"Auszahlung Geldautomat"_s, u"Volksbank Erlengrund Filiale Markt"_s});
            break;
        default:
            texts.push_back({u"Kartenzahlung girocard"_s, shop,
                             e.Date.addDays(-1).toString(u"dd.MM.yyyy"_s) + u" "_s +
                                 QString::number(rnd.Between(10, 19)) + u':' + QString::number(rnd.Between(10, 59)) +
                                 u" Uhr"_s});
        }
    }
    TStatement s;
    s.Name = u"11-erlengrund-kontoauszug"_s;
    s.Layout = u"German Kontoauszug: Buchungsdatum, Valutadatum, Buchungstext (two or three lines), Betrag EUR with "
               u"comma decimals; alter and neuer Kontostand; Übertrag between pages"_s;
    s.DateOrder = u"D/M/Y"_s;
    s.HasBalances = true;
    s.OpeningCents = Cushioned(184250, entries);
    s.ClosingCents = s.OpeningCents + Sum(entries);
    // Signed for the Betrag column: -12345 prints "-123,45".
    const auto betrag = [](qint64 cents) -> QString { return (cents < 0 ? u"-"_s : QString()) + Eu(cents); };

    TDocument doc(595, 842);
    const std::vector<TColumn> columns{{40}, {110}, {180}, {555, true}};
    const auto tableHeader = [&](double y) {
        doc.Line(36, 559, y + 11);
        Row(doc, y, columns, {u"Buchungsdatum"_s, u"Valutadatum"_s, u"Buchungstext"_s, u"Betrag EUR"_s}, 8, true);
        doc.Line(36, 559, y - 4);
        return y - 17;
    };
    const auto pageTop = [&](int page) {
        doc.Text(40, 800, u"Erlengrunder Volksbank eG"_s, 14, true);
        doc.Right(555, 800, u"Kontoauszug 3/2025"_s, 11, true);
        doc.Right(555, 788, u"Blatt %1"_s.arg(page), 8);
        doc.Text(40, 786, u"Marktplatz 4, 99999 Erlengrund"_s, 7.5);
        if (page > 1)
            return tableHeader(760);
        doc.Text(60, 750, u"Herrn"_s, 9);
        doc.Text(60, 739, u"Jordan Mercer"_s, 9);
        doc.Text(60, 728, u"Lindenstraße 12"_s, 9);
        doc.Text(60, 717, u"99999 Erlengrund"_s, 9);
        doc.Text(330, 750, u"Girokonto"_s, 9, true);
        doc.Text(330, 739, u"IBAN DE00 9999 0000 0012 3456 78"_s, 8);
        doc.Text(330, 728, u"BIC GENODEF9XXX"_s, 8);
        doc.Text(330, 717, u"Zeitraum 01.03.2025 - 31.03.2025"_s, 8);
        return tableHeader(670);
    };

    double y = pageTop(1);
    doc.Text(180, y, u"Alter Kontostand vom 28.02.2025"_s, 8, true);
    // " H" follows every balance; Cushioned keeps the balance at $100 or more.
    doc.Right(555, y, Eu(s.OpeningCents) + u" H"_s, 8, true);
    y -= 16;
    qint64 balance = s.OpeningCents;
    for (size_t i = 0; i < entries.size(); ++i) {
        const TEntry& e = entries[i];
        const QStringList& lines = texts[i];
        // The break keeps each entry whole on one page. Before it, the carry-over line names the
        // next page and shows the current balance; the new page then repeats that balance as
        // carried from the previous page.
        if (y - 10.0 * lines.size() < 90) {
            doc.Text(180, y - 4, u"Übertrag auf Blatt %1"_s.arg(doc.PageNumber() + 1), 8);
            doc.Right(555, y - 4, Eu(balance) + u" H"_s, 8);
            doc.NewPage();
            y = pageTop(doc.PageNumber());
            doc.Text(180, y, u"Übertrag von Blatt %1"_s.arg(doc.PageNumber() - 1), 8);
            doc.Right(555, y, Eu(balance) + u" H"_s, 8);
            y -= 16;
        }
        balance += e.Cents;
        // Card payments take a value date one day before the booking date; other entries are
        // valued on the booking date.
        const QDate valuta = e.Kind == TKind::Card ? e.Date.addDays(-1) : e.Date;
        Row(doc, y, columns,
            {e.Date.toString(u"dd.MM.yyyy"_s), valuta.toString(u"dd.MM.yyyy"_s), lines.front(), betrag(e.Cents)});
        for (qsizetype k = 1; k < lines.size(); ++k)
            doc.Text(180, y - 10 * k, lines[k], 8);
        // Each line takes 10 points, plus 5 between entries.
        y -= 10.0 * lines.size() + 5;
        s.Transactions.push_back(Truth(e, lines.join(u' ')));
    }
    doc.Line(36, 559, y + 6);
    doc.Text(180, y - 6, u"Neuer Kontostand vom 31.03.2025"_s, 8, true);
    doc.Right(555, y - 6, Eu(balance) + u" H"_s, 8, true);
    y -= 40;
    doc.Paragraph(40, y, 515,
                  u"Bitte erheben Sie Einwendungen gegen einzelne Buchungen unverzüglich. Schecks, Wechsel und "
                  u"sonstige Lastschriften schreiben wir unter dem Vorbehalt des Eingangs gut. Der Kontostand "
                  u"berücksichtigt nicht die Wertstellung der Buchungen."_s);
    s.Pages = std::move(doc.Pages);
    return s;
}

// ---------------------------------------------------------------------------------------------------------------
// 12: a French statement: dates as day.month without a year, a value date column, Débit and Crédit with
// space-grouped comma amounts, the old balance as the first row, movement totals and the new balance.

TStatement Rivemont()
{
    TRandom rnd(1212);
    const QDate from(2025, 3, 1);
    const QDate to(2025, 3, 31);
    // A first check number of 4471201 gives seven-digit check numbers.
    std::vector<TEntry> entries = Activity(rnd, from.addDays(2), to.addDays(-1), 42, 4471201);
    std::vector<QStringList> texts;
    static const char* const shops[] = {"EPICERIE DU VAL",   "BOULANGERIE DES SAULES", "PHARMACIE CENTRALE",
                                        "STATION RIVEMONT",  "LIBRAIRIE LE SIGNET",    "CAFE DE LA GARE",
                                        "MARCHE DES HALLES", "QUINCAILLERIE MOREAU"};
    for (TEntry& e : entries) {
        const QString shop = QString::fromLatin1(rnd.Pick(shops));
        // Card and cash texts carry the day before posting as dd/MM.
        const QString day = e.Date.addDays(-1).toString(u"dd/MM"_s);
        switch (e.Kind) {
        case TKind::Payroll:
            texts.push_back({u"VIR SEPA RECU /DE OAKLINE LOGISTIQUE SAS"_s, u"/MOTIF SALAIRE MARS 2025"_s});
            break;
        case TKind::Deposit:
        case TKind::TransferIn:
        case TKind::Refund:
            texts.push_back({u"VIR SEPA RECU /DE MERCER JORDAN"_s, u"/MOTIF EPARGNE"_s});
            break;
        case TKind::Debit:
            texts.push_back({u"PRLV SEPA ENERGIES DU VAL"_s, u"ECH/"_s + e.Date.toString(u"ddMMyy"_s) +
                                                                 u" ID EMETTEUR/FR99ZZZ"_s +
                                                                 QString::number(rnd.Between(100000, 999999))});
            break;
        case TKind::TransferOut:
            texts.push_back({u"VIR PERMANENT LOYER M. DURAND"_s});
            break;
        case TKind::Atm:
            texts.push_back({u"RETRAIT DAB "_s + day + u" RIVEMONT GARE"_s});
            break;
        case TKind::Check:
            texts.push_back({u"CHEQUE N° "_s + e.CheckNumber});
            break;
        default:
            texts.push_back({u"CB "_s + shop + u' ' + day});
        }
    }
    TStatement s;
    s.Name = u"12-rivemont-releve"_s;
    s.Layout = u"French relevé: DATE (dd.mm), LIBELLE (one or two lines), VALEUR, DEBIT, CREDIT with amounts like "
               u"1 234,56; ANCIEN SOLDE row, TOTAUX DES MOUVEMENTS, NOUVEAU SOLDE"_s;
    s.DateOrder = u"D/M/Y"_s;
    s.HasBalances = true;
    s.OpeningCents = Cushioned(243075, entries);
    s.ClosingCents = s.OpeningCents + Sum(entries);

    TDocument doc(595, 842);
    const std::vector<TColumn> columns{{40}, {80}, {378}, {485, true}, {555, true}};
    const auto tableHeader = [&](double y) {
        doc.Shade(36, y - 4, 523, 14, 0.85);
        Row(doc, y, columns, {u"DATE"_s, u"LIBELLE"_s, u"VALEUR"_s, u"DEBIT"_s, u"CREDIT"_s}, 8, true);
        return y - 17;
    };
    doc.Text(40, 800, u"BANQUE RIVEMONT"_s, 15, true);
    doc.Text(40, 788, u"Agence Rivemont Gare - 2 place de la Gare - 99999 RIVEMONT"_s, 7.5);
    doc.Right(555, 800, u"RELEVE DE COMPTE COURANT"_s, 10, true);
    doc.Right(555, 789, u"du 01.03.2025 au 31.03.2025"_s, 8);
    doc.Text(330, 750, u"M. JORDAN MERCER"_s, 9);
    doc.Text(330, 739, u"12 RUE DES SAULES"_s, 9);
    doc.Text(330, 728, u"99999 RIVEMONT"_s, 9);
    doc.Text(40, 700, u"COMPTE COURANT N° 00012345678"_s, 9, true);
    doc.Text(40, 689, u"IBAN FR00 9999 9000 0100 0123 4567 890"_s, 7.5);
    double y = tableHeader(660);
    doc.Text(80, y, u"ANCIEN SOLDE CREDITEUR AU 28.02.2025"_s, 8, true);
    doc.Right(555, y, Fr(s.OpeningCents), 8, true);
    y -= 15;
    qint64 in = 0;
    qint64 out = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const TEntry& e = entries[i];
        const QStringList& lines = texts[i];
        // The subtotal on the page being left covers only entries already printed, because `in`
        // and `out` grow after this check. The "./.." mark at the foot shows that the statement
        // goes on.
        if (y - 10.0 * lines.size() < 90) {
            doc.Text(80, y - 4, u"SOUS TOTAL"_s, 8, true);
            doc.Right(485, y - 4, Fr(out), 8, true);
            doc.Right(555, y - 4, Fr(in), 8, true);
            doc.Right(555, 60, u"./.."_s, 8);
            doc.NewPage();
            doc.Text(40, 800, u"BANQUE RIVEMONT"_s, 11, true);
            doc.Right(555, 800, u"RELEVE DE COMPTE COURANT - suite"_s, 9, true);
            y = tableHeader(770);
        }
        (e.In() ? in : out) += e.Cents;
        // Card payments value one day before their booking date.
        const QDate valeur = e.Kind == TKind::Card ? e.Date.addDays(-1) : e.Date;
        Row(doc, y, columns,
            {e.Date.toString(u"dd.MM"_s), lines.front(), valeur.toString(u"dd.MM.yy"_s),
             e.In() ? QString() : Fr(e.Cents), e.In() ? Fr(e.Cents) : QString()});
        for (qsizetype k = 1; k < lines.size(); ++k)
            doc.Text(80, y - 10 * k, lines[k], 8);
        // Each line takes 10 points, plus 3 between entries.
        y -= 10.0 * lines.size() + 3;
        s.Transactions.push_back(Truth(e, lines.join(u' ')));
    }
    doc.Line(36, 559, y + 6);
    doc.Text(80, y - 4, u"TOTAUX DES MOUVEMENTS"_s, 8, true);
    doc.Right(485, y - 4, Fr(out), 8, true);
    doc.Right(555, y - 4, Fr(in), 8, true);
    doc.Text(80, y - 17, u"NOUVEAU SOLDE CREDITEUR AU 31.03.2025"_s, 8, true);
    doc.Right(555, y - 17, Fr(s.ClosingCents), 8, true);
    doc.Paragraph(40, y - 50, 515,
                  u"Sauf erreur ou omission. Les opérations sont présentées par date de comptabilisation. En cas de "
                  u"réclamation, adressez-vous à votre conseiller dans un délai de deux mois."_s);
    const int count = doc.PageNumber();
    for (int p = 1; p <= count; ++p) {
        doc.OnPage(p);
        doc.Right(555, 30, u"Page %1 / %2"_s.arg(p).arg(count), 7);
    }
    s.Pages = std::move(doc.Pages);
    return s;
}

// ---------------------------------------------------------------------------------------------------------------
// 13: a Spanish statement: Fecha and Fecha valor, Descripción, Cargos and Abonos with comma decimals, a running
// Saldo, the opening and closing balance as rows.

TStatement Alcazaba()
{
    TRandom rnd(1313);
    const QDate from(2025, 3, 1);
    const QDate to(2025, 3, 31);
    std::vector<TEntry> entries = Activity(rnd, from.addDays(1), to.addDays(-1), 45);
    static const char* const shops[] = {"MERCADO SAN ROQUE",  "PANADERIA LA ESPIGA", "FARMACIA DEL CARMEN",
                                        "GASOLINERA EL ALTO", "LIBRERIA EL FARO",    "CAFETERIA LA PLAZA",
                                        "FERRETERIA GOMEZ",   "FRUTERIA LA HUERTA"};
    for (TEntry& e : entries) {
        switch (e.Kind) {
        case TKind::Payroll:
            e.Text = u"NOMINA OAKLINE LOGISTICA SL"_s;
            break;
        case TKind::Deposit:
        case TKind::TransferIn:
        case TKind::Refund:
            e.Text = u"TRANSFERENCIA RECIBIDA MERCER JORDAN"_s;
            break;
        case TKind::Debit:
            e.Text = u"RECIBO ELECTRICIDAD DEL SUR SA REF "_s + QString::number(rnd.Between(100000, 999999));
            break;
        case TKind::TransferOut:
            e.Text = u"TRANSFERENCIA A ALQUILERES ALCAZABA SL"_s;
            break;
        case TKind::Atm:
            e.Text = u"REINTEGRO CAJERO OFICINA 0412"_s;
            break;
        default:
            e.Text = u"COMPRA TARJ. 4821 "_s + QString::fromLatin1(rnd.Pick(shops));
        }
    }
    TStatement s;
    s.Name = u"13-alcazaba-extracto"_s;
    s.Layout = u"Spanish extracto: Fecha, Fecha valor (dd/mm/yyyy), Descripción, Cargos, Abonos, Saldo with comma "
               u"decimals; Saldo inicial and Saldo final rows"_s;
    s.DateOrder = u"D/M/Y"_s;
    s.HasBalances = true;
    s.OpeningCents = Cushioned(315040, entries);
    s.ClosingCents = s.OpeningCents + Sum(entries);

    TDocument doc(595, 842);
    const std::vector<TColumn> columns{{40}, {98}, {156}, {410, true}, {480, true}, {555, true}};
    const auto tableHeader = [&](double y) {
        doc.Shade(36, y - 4, 523, 14, 0.85);
        Row(doc, y, columns, {u"Fecha"_s, u"Fecha valor"_s, u"Descripción"_s, u"Cargos"_s, u"Abonos"_s, u"Saldo"_s}, 8,
            true);
        return y - 17;
    };
    const auto pageTop = [&](int page) {
        doc.Text(40, 800, u"Banco Alcazaba"_s, 15, true);
        doc.Right(555, 800, u"EXTRACTO DE CUENTA"_s, 10, true);
        doc.Right(555, 789, u"Periodo: 01/03/2025 - 31/03/2025"_s, 8);
        doc.Right(555, 779, u"Hoja %1"_s.arg(page), 8);
        if (page > 1)
            return tableHeader(750);
        doc.Text(40, 788, u"Calle Mayor 1, 99999 Alcazaba"_s, 7.5);
        doc.Text(330, 740, u"D. JORDAN MERCER"_s, 9);
        doc.Text(330, 729, u"CALLE DEL FARO 8, 2 B"_s, 9);
        doc.Text(330, 718, u"99999 ALCAZABA"_s, 9);
        doc.Text(40, 690, u"Cuenta Corriente"_s, 10, true);
        doc.Text(40, 679, u"IBAN ES00 9999 0000 1100 0123 4567"_s, 8);
        return tableHeader(650);
    };
    // Signed amounts with comma decimals, for the balance column.
    const auto money = [](qint64 cents) -> QString { return (cents < 0 ? u"-"_s : QString()) + Eu(cents); };

    double y = pageTop(1);
    Row(doc, y, columns, {u"01/03/2025"_s, QString(), u"SALDO INICIAL"_s, QString(), QString(), money(s.OpeningCents)},
        8, true);
    y -= 13;
    qint64 balance = s.OpeningCents;
    for (const TEntry& e : entries) {
        if (y < 80) {
            doc.NewPage();
            y = pageTop(doc.PageNumber());
        }
        balance += e.Cents;
        const QDate valor = e.Kind == TKind::Card ? e.Date.addDays(-1) : e.Date;
        // Cargos and Abonos print unsigned through Eu; only Saldo carries a sign.
        Row(doc, y, columns,
            {e.Date.toString(u"dd/MM/yyyy"_s), valor.toString(u"dd/MM/yyyy"_s), e.Text,
             e.In() ? QString() : Eu(e.Cents), e.In() ? Eu(e.Cents) : QString(), money(balance)});
        s.Transactions.push_back(Truth(e));
        y -= 13;
    }
    Row(doc, y, columns, {u"31/03/2025"_s, QString(), u"SALDO FINAL"_s, QString(), QString(), money(balance)}, 8, true);
    s.Pages = std::move(doc.Pages);
    return s;
}

// ---------------------------------------------------------------------------------------------------------------
// 14: an account activity page printed from a web browser: the browser's date and title at the top, the
// address and page count at the bottom, the site's navigation, newest transactions first, a type column and
// dollar amounts with a minus sign.

TStatement CedarRidgeWeb()
{
    TRandom rnd(1414);
    const QDate from(2025, 2, 1);
    const QDate to(2025, 2, 28);
    // The whole period is passed, so entries may fall on its first and last day, since no balance
    // rows stand there.
    std::vector<TEntry> entries = Activity(rnd, from, to, 48, 3301);
    // Reversing puts the newest entries first; entries on the same day reverse too.
    std::reverse(entries.begin(), entries.end());
    TStatement s;
    s.Name = u"14-cedar-ridge-web-print"_s;
    s.Layout = u"online banking activity printed from a browser: browser header and footer with the address, "
               u"newest first, Date, Description, Type, Amount (-$), Balance; no printed opening balance"_s;
    // Maps kinds to the Type column; card purchases and ACH debits share "Debit".
    const auto typeOf = [](const TEntry& e) {
        switch (e.Kind) {
        case TKind::Payroll:
        case TKind::Deposit:
            return u"Deposit"_s;
        case TKind::TransferIn:
        case TKind::TransferOut:
            return u"Transfer"_s;
        case TKind::Check:
            return u"Check"_s;
        case TKind::Atm:
            return u"ATM"_s;
        case TKind::Fee:
            return u"Fee"_s;
        case TKind::Refund:
        case TKind::Interest:
            return u"Credit"_s;
        case TKind::Card:
        case TKind::Debit:
            break;
        }
        return u"Debit"_s;
    };
    // The balance now, chosen so that no earlier balance falls below $500.
    qint64 current = 341255;
    {
        // Walks backwards from the current balance, so subtracting each entry gives the balance
        // before it. If any such balance falls under 50000, the current balance is raised by the
        // shortfall: a lowest of 20000 adds 30000.
        qint64 balance = current;
        qint64 lowest = balance;
        for (const TEntry& e : entries) {
            balance -= e.Cents;
            lowest = std::min(lowest, balance);
        }
        if (lowest < 50000)
            current += 50000 - lowest;
    }

    TDocument doc(612, 792);
    const std::vector<TColumn> columns{{40}, {100}, {424}, {508, true}, {572, true}};
    const auto pageTop = [&](bool first) {
        // Later pages have no site header and start the table at 740.
        if (!first)
            return 740.0;
        doc.Text(40, 740, u"Cedar Ridge Bank"_s, 14, true);
        doc.Text(250, 742, u"Accounts    Transfers    Bill Pay    Statements    Help    Sign Off"_s, 8);
        doc.Line(36, 576, 730);
        doc.Text(40, 710, u"Everyday Checking ...4821"_s, 12, true);
        doc.Text(40, 694, u"Available balance"_s, 8);
        doc.Text(130, 694, Dollars(current), 8, true);
        doc.Text(250, 694, u"Current balance"_s, 8);
        doc.Text(330, 694, Dollars(current), 8, true);
        doc.Text(40, 672, u"Transactions"_s, 10, true);
        doc.Text(140, 672, u"Statements & Documents"_s, 10);
        doc.Text(280, 672, u"Account Details"_s, 10);
        doc.Line(36, 576, 666);
        doc.Text(40, 652, u"Showing transactions from 02/01/2025 to 02/28/2025"_s, 8);
        doc.Right(572, 652, u"Download  |  Print"_s, 8);
        return 630.0;
    };
    const auto tableHeader = [&](double y) {
        doc.Shade(36, y - 5, 540, 16, 0.93);
        Row(doc, y, columns, {u"Date"_s, u"Description"_s, u"Type"_s, u"Amount"_s, u"Balance"_s}, 8.5, true);
        return y - 20;
    };
    double y = tableHeader(pageTop(true));
    qint64 balance = current;
    for (const TEntry& e : entries) {
        if (y < 60) {
            doc.NewPage();
            y = tableHeader(pageTop(false));
        }
        // The Balance column shows the balance after the entry, and subtracting the amount
        // afterwards gives the balance for the next, older row. Example: a current balance of
        // 341255 and a newest entry of -2000 print 3,412.55, and the next row shows 3,432.55.
        Row(doc, y, columns, {Mdy(e.Date), e.Text, typeOf(e), Dollars(e.Cents), Dollars(balance)}, 7.5);
        doc.Line(36, 576, y - 6, 0.25);
        // The truth carries the printed Type as well as the text.
        s.Transactions.push_back(Truth(e, e.Text, typeOf(e)));
        balance -= e.Cents;
        y -= 18;
    }
    doc.Text(40, y - 6, u"Transactions are shown in the order they posted, newest first."_s, 7.5);
    const int count = doc.PageNumber();
    for (int p = 1; p <= count; ++p) {
        doc.OnPage(p);
        doc.Text(24, 774, u"3/12/25, 9:41 AM"_s, 7);
        doc.Center(306, 774, u"Account Activity | Cedar Ridge Bank"_s, 7);
        doc.Text(24, 14, u"https://online.cedarridgebank.example/accounts/checking-4821/activity?range=2025-02"_s, 7);
        doc.Right(588, 14, u"%1/%2"_s.arg(p).arg(count), 7);
    }
    s.Pages = std::move(doc.Pages);
    return s;
}

// ---------------------------------------------------------------------------------------------------------------
// 15: a credit union statement with two accounts, a share savings and a share draft checking, each with its
// previous and new balance rows and Withdrawals / Deposits / Balance columns.

TStatement Quillon()
{
    TRandom rnd(1515);
    const QDate from(2025, 3, 1);
    const QDate to(2025, 3, 31);
    std::vector<TEntry> savings;
    // Six transfers between the two accounts, each a coin flip between in and out, fall on days 2
    // to 29.
    for (int i = 0; i < 6; ++i) {
        TEntry e;
        e.Date = from.addDays(rnd.Between(1, 28));
        e.Cents = rnd.Chance(50) ? rnd.Between(5000, 50000) : -rnd.Between(5000, 30000);
        e.Kind = e.Cents > 0 ? TKind::TransferIn : TKind::TransferOut;
        e.Text = e.Cents > 0 ? u"TRANSFER FROM SHARE DRAFT 10"_s : u"TRANSFER TO SHARE DRAFT 10"_s;
        savings.push_back(e);
    }
    TEntry dividend;
    dividend.Date = to;
    dividend.Cents = 187;
    dividend.Kind = TKind::Interest;
    dividend.Text = u"DIVIDEND 0.25% APY EARNED"_s;
    savings.push_back(dividend);
    // The dividend on the last day sorts after the transfers; the sort is stable, so equal dates
    // keep the order they were added in.
    std::stable_sort(savings.begin(), savings.end(), [](const TEntry& a, const TEntry& b) { return a.Date < b.Date; });
    // Drawn from the same generator after the savings entries, so any change to the savings draws
    // changes the checking activity too.
    const std::vector<TEntry> checking = Activity(rnd, from.addDays(1), to.addDays(-1), 40, 1105);
    TStatement s;
    s.Name = u"15-quillon-two-accounts"_s;
    s.Layout = u"credit union: two accounts (Share Savings, Share Draft Checking) on one statement, each with "
               u"Previous Balance and New Balance rows; Date, Transaction Description, Withdrawals, Deposits, "
               u"Balance"_s;
    s.HasBalances = true;
    const qint64 savingsOpening = 250000;
    const qint64 checkingOpening = Cushioned(118422, checking);
    // The statement's balances are the two accounts added together, recorded in the truth as one
    // opening and one closing.
    s.OpeningCents = savingsOpening + checkingOpening;
    s.ClosingCents = s.OpeningCents + Sum(savings) + Sum(checking);

    TDocument doc(612, 792);
    const std::vector<TColumn> columns{{40}, {90}, {410, true}, {490, true}, {566, true}};
    double y = 0;
    const auto pageTop = [&] {
        doc.Text(40, 750, u"QUILLON FEDERAL CREDIT UNION"_s, 13, true);
        doc.Text(40, 738, u"PO Box 77  Quillon, MT 59999  -  (406) 555-0175"_s, 7.5);
        doc.Right(572, 750, u"Statement Period"_s, 8, true);
        doc.Right(572, 740, u"03/01/25 thru 03/31/25"_s, 8);
        doc.Right(572, 730, u"Member Number 22871"_s, 8);
        return 705.0;
    };
    // Prints one account's table from its own opening. The truth gets the savings rows first and
    // the checking rows after.
    const auto account = [&](const QString& title, const std::vector<TEntry>& entries, qint64 opening) {
        const auto header = [&] {
            doc.Shade(36, y - 4, 540, 15, 0.8);
            doc.Text(40, y, title, 9, true);
            y -= 16;
            Row(doc, y, columns,
                {u"Date"_s, u"Transaction Description"_s, u"Withdrawals"_s, u"Deposits"_s, u"Balance"_s}, 7.5, true);
            doc.Line(40, 572, y - 3);
            y -= 14;
        };
        header();
        Row(doc, y, columns, {u"03/01"_s, u"Previous Balance"_s, QString(), QString(), Us(opening)});
        y -= 11;
        qint64 balance = opening;
        for (const TEntry& e : entries) {
            if (y < 70) {
                doc.NewPage();
                y = pageTop();
                header();
            }
            balance += e.Cents;
            Row(doc, y, columns,
                {MonthDay(e.Date), e.Text, e.In() ? QString() : Us(e.Cents), e.In() ? Us(e.Cents) : QString(),
                 Us(balance)});
            s.Transactions.push_back(Truth(e));
            y -= 11;
        }
        Row(doc, y, columns, {u"03/31"_s, u"New Balance"_s, QString(), QString(), Us(balance)}, 8, true);
        y -= 12;
        doc.Text(90, y, u"Dividends Year To Date: 5.61"_s, 7);
        y -= 28;
    };
    y = pageTop();
    doc.Text(60, y, u"JORDAN A MERCER"_s, 9);
    doc.Text(60, y - 11, u"412 BITTERROOT AVE"_s, 9);
    doc.Text(60, y - 22, u"QUILLON MT 59998"_s, 9);
    y -= 60;
    doc.Text(40, y, u"Thank you for being a member! Our branches will be closed on Memorial Day."_s, 8);
    y -= 28;
    account(u"SHARE SAVINGS  00"_s, savings, savingsOpening);
    account(u"SHARE DRAFT CHECKING  10"_s, checking, checkingOpening);
    const int count = doc.PageNumber();
    for (int p = 1; p <= count; ++p) {
        doc.OnPage(p);
        doc.Text(40, 28, u"Federally insured by NCUA"_s, 7);
        doc.Right(572, 28, u"Page %1 of %2"_s.arg(p).arg(count), 7);
    }
    s.Pages = std::move(doc.Pages);
    return s;
}

// ---------------------------------------------------------------------------------------------------------------
// 16: a checking statement over the year end with dates without a year, Additions and Subtractions columns and
// the period written out in words.

TStatement Ferncliff()
{
    TRandom rnd(1616);
    const QDate from(2024, 12, 16);
    const QDate to(2025, 1, 15);
    // Entries fall between the day after `from` and the day before `to`, across the year end.
    // MonthDay prints them without a year.
    const std::vector<TEntry> entries = Activity(rnd, from.addDays(1), to.addDays(-1), 40, 801);
    TStatement s;
    s.Name = u"16-ferncliff-year-end-checking"_s;
    s.Layout = u"checking over the year end (December 16, 2024 through January 15, 2025): Date (MM/DD), Description, "
               u"Additions, Subtractions, Balance; beginning and ending balance rows"_s;
    s.HasBalances = true;
    s.OpeningCents = Cushioned(98765, entries);
    s.ClosingCents = s.OpeningCents + Sum(entries);

    TDocument doc(612, 792);
    const std::vector<TColumn> columns{{40}, {90}, {410, true}, {490, true}, {566, true}};
    const auto tableHeader = [&](double y) {
        doc.Line(36, 576, y + 11);
        Row(doc, y, columns, {u"Date"_s, u"Description"_s, u"Additions"_s, u"Subtractions"_s, u"Balance"_s}, 8, true);
        doc.Line(36, 576, y - 4);
        return y - 16;
    };
    const auto pageTop = [&](bool first) {
        doc.Text(40, 750, u"FERNCLIFF SAVINGS BANK"_s, first ? 14 : 10, true);
        doc.Right(572, 750, u"Statement Period December 16, 2024 through January 15, 2025"_s, 8);
        doc.Right(572, 740, u"Primary Account 7710023345"_s, 8);
        if (!first) {
            doc.Text(40, 712, u"Account Activity (continued)"_s, 10, true);
            return tableHeader(694);
        }
        doc.Text(60, 705, u"JORDAN A MERCER"_s, 9);
        doc.Text(60, 694, u"3 CLIFFSIDE TER"_s, 9);
        doc.Text(60, 683, u"FERNCLIFF NY 12999"_s, 9);
        doc.Text(40, 640, u"Regular Checking"_s, 11, true);
        doc.Text(40, 626, u"Beginning Balance"_s, 8);
        doc.Right(250, 626, Us(s.OpeningCents), 8);
        doc.Text(40, 615, u"Ending Balance"_s, 8);
        doc.Right(250, 615, Us(s.ClosingCents), 8);
        doc.Text(40, 580, u"Account Activity"_s, 10, true);
        return tableHeader(562);
    };

    double y = pageTop(true);
    qint64 balance = s.OpeningCents;
    Row(doc, y, columns, {MonthDay(from), u"Beginning Balance"_s, QString(), QString(), Us(balance)});
    y -= 12;
    for (const TEntry& e : entries) {
        if (y < 60) {
            doc.NewPage();
            y = pageTop(false);
        }
        balance += e.Cents;
        // Additions come before Subtractions, the reverse of the Debit/Credit order other layouts
        // use.
        Row(doc, y, columns,
            {MonthDay(e.Date), e.Text, e.In() ? Us(e.Cents) : QString(), e.In() ? QString() : Us(e.Cents),
             Us(balance)});
        s.Transactions.push_back(Truth(e));
        y -= 12;
    }
    Row(doc, y, columns, {MonthDay(to), u"Ending Balance"_s, QString(), QString(), Us(balance)}, 8, true);
    const int count = doc.PageNumber();
    for (int p = 1; p <= count; ++p) {
        doc.OnPage(p);
        doc.Right(572, 28, u"Page %1 of %2"_s.arg(p).arg(count), 7);
    }
    s.Pages = std::move(doc.Pages);
    return s;
}

// ---------------------------------------------------------------------------------------------------------------
// Layouts as data. Most statements are one table under a title block: the layout names its texts, columns and
// the forms of its dates and amounts, and Draw lays it out (the header repeated on every page, the opening and
// closing balance lines, the carry-over lines at a page break, page numbers). A new layout is a TLayout.

enum class TCellKind
{
    // The posting date, printed through TLayout::Date.
    Date,
    // The value date from TLayout::ValueDate when that is set, else the posting date; it is also
    // printed through TLayout::Date.
    ValueDate,
    Description,
    /// The signed amount.
    Amount,
    /// Money out or in, unsigned.
    Out,
    In,
    Balance
};

struct TLayoutColumn
{
    QString Title;
    double X = 0;
    bool RightAligned = false;
    TCellKind Kind = TCellKind::Description;
};

struct TLayout
{
    QString Name;
    QString Layout;
    // Written into the truth file so that a reader knows how to read this statement's dates.
    QString DateOrder = u"M/D/Y"_s;
    // Seeds TRandom; each layout uses its own seed, so its output stays fixed.
    quint64 Seed = 1;
    QDate From;
    QDate To;
    // The number of entries asked of Activity; Adjust may add more.
    int Count = 30;
    /// The bank's name, printed large at the top, and the lines under it (account, period).
    QString Bank;
    QStringList Head;
    std::vector<TLayoutColumn> Columns;
    // Formats both date columns, so it must be set whenever a Date or ValueDate column exists.
    std::function<QString(const QDate&)> Date;
    /// The value date of an entry; the posting date when unset.
    std::function<QDate(const TEntry&)> ValueDate;
    /// The text of an Amount cell (signed cents) or of an Out or In cell (cents as they are).
    std::function<QString(qint64)> Money;
    // Formats the balance column and the balance lines, so it must be set whenever either is
    // printed.
    std::function<QString(qint64)> Balance;
    /// The description of an entry; its own text when unset.
    std::function<QString(const TEntry&)> Text;
    /// Entries added to or changed in the made-up activity (kept in date order afterwards).
    std::function<void(std::vector<TEntry>&)> Adjust;
    /// The opening and closing balance lines' texts; no balances are printed when Opening is empty.
    QString Opening;
    QString Closing;
    /// The lines at the foot and the head of a page break ("%1": the other page's number); none when empty.
    QString CarryOut;
    QString CarryIn;
    QString Footer;
    QString PageNumber = u"Page %1 of %2"_s;
    /// The opening balance when it is not made up to keep the account above zero (a card's debt).
    std::optional<qint64> OpeningCents;
    /// The balances go on a summary page of their own before the table instead of into it.
    std::function<void(TDocument&, const TStatement&, const std::vector<TEntry>&)> SummaryPage;
    /// The section of the table an entry goes under; sections come in the order of their first entry.
    std::function<QString(const TEntry&)> Section;
};

TStatement Draw(const TLayout& l)
{
    // Activity is called without a first check number, so layouts drawn here have no checks.
    TRandom rnd(l.Seed);
    std::vector<TEntry> entries = Activity(rnd, l.From.addDays(1), l.To.addDays(-1), l.Count);
    // Adjust may append entries out of date order, so the sort afterwards restores the date order
    // that the running balance and sections rely on.
    if (l.Adjust) {
        l.Adjust(entries);
        std::stable_sort(entries.begin(), entries.end(),
                         [](const TEntry& a, const TEntry& b) { return a.Date < b.Date; });
    }
    TStatement s;
    s.Name = l.Name;
    s.Layout = l.Layout;
    s.DateOrder = l.DateOrder;
    // Sections are ordered by their first entry in date order. The stable sort then groups entries
    // by section while keeping date order inside each, so a credit on the first day puts the
    // credits first.
    if (l.Section) {
        QStringList order;
        for (const TEntry& e : entries)
            if (!order.contains(l.Section(e)))
                order << l.Section(e);
        std::stable_sort(entries.begin(), entries.end(), [&](const TEntry& a, const TEntry& b) {
            return order.indexOf(l.Section(a)) < order.indexOf(l.Section(b));
        });
    }
    // The truth gets balances when the statement prints an opening line or a summary page.
    s.HasBalances = !l.Opening.isEmpty() || l.SummaryPage;
    // A fixed opening, such as a card's negative debt, is used as given; otherwise 250000 is
    // lifted by Cushioned.
    s.OpeningCents = l.OpeningCents ? *l.OpeningCents : Cushioned(250000, entries);
    s.ClosingCents = s.OpeningCents + Sum(entries);

    TDocument doc(595, 842);
    std::vector<TColumn> columns;
    QStringList titles;
    for (const TLayoutColumn& c : l.Columns) {
        columns.push_back({c.X, c.RightAligned});
        titles << c.Title;
    }
    // Returns the index of the first column of that kind, or -1.
    const auto column = [&l](TCellKind kind) {
        for (size_t i = 0; i < l.Columns.size(); ++i)
            if (l.Columns[i].Kind == kind)
                return static_cast<qsizetype>(i);
        return qsizetype(-1);
    };
    // The balance lines put their amount in the balance column, or where money comes in.
    const qsizetype balanceAt = column(TCellKind::Balance) >= 0 ? column(TCellKind::Balance)
                                : column(TCellKind::In) >= 0    ? column(TCellKind::In)
                                                                : column(TCellKind::Amount);
    // Prints the bank name and the head lines from 786 downwards, 10 points apart, and the address
    // on the first page only. The column titles go at 680 on the first page and 20 points below
    // the last head line on later pages: two head lines end at 766 and put the titles at 746.
    const auto pageTop = [&](bool first) {
        doc.Text(40, 800, l.Bank, first ? 14 : 11, true);
        double y = 786;
        for (const QString& line : l.Head) {
            doc.Text(40, y, line, 8);
            y -= 10;
        }
        if (first) {
            doc.Text(330, 740, u"JORDAN MERCER"_s, 9);
            doc.Text(330, 729, u"12 LINDEN AVENUE"_s, 9);
            doc.Text(330, 718, u"99999 ASHBURY"_s, 9);
        }
        y = first ? 680 : y - 20;
        doc.Shade(36, y - 4, 523, 14, 0.85);
        Row(doc, y, columns, titles, 8, true);
        return y - 17;
    };
    // Builds a row of empty cells with the text in the description column and the formatted
    // balance at balanceAt. It needs a Description column and a Balance function.
    const auto balanceLine = [&](double y, const QString& text, qint64 cents) {
        QStringList cells(static_cast<qsizetype>(columns.size()));
        cells[column(TCellKind::Description)] = text;
        cells[balanceAt] = l.Balance(cents);
        Row(doc, y, columns, cells, 8, true);
    };

    // The summary fills page 1, and the table then starts as a later page, without the address.
    if (l.SummaryPage) {
        l.SummaryPage(doc, s, entries);
        doc.NewPage();
    }
    double y = pageTop(!l.SummaryPage);
    qint64 balance = s.OpeningCents;
    QString section;
    if (!l.Opening.isEmpty()) {
        balanceLine(y, l.Opening, balance);
        y -= 15;
    }
    for (const TEntry& e : entries) {
        // At a break, the carry-out line goes 4 points below y on the old page with the next
        // page's number. The carry-in line opens the new page with the previous page's number.
        // Both show the balance before this entry.
        if (y < 90) {
            if (!l.CarryOut.isEmpty())
                balanceLine(y - 4, l.CarryOut.arg(doc.PageNumber() + 1), balance);
            doc.NewPage();
            y = pageTop(false);
            if (!l.CarryIn.isEmpty()) {
                balanceLine(y, l.CarryIn.arg(doc.PageNumber() - 1), balance);
                y -= 15;
            }
        }
        // A section title prints whenever an entry's section differs from the last one, so each
        // section gets one title. It is not repeated after a page break.
        if (l.Section && l.Section(e) != section) {
            section = l.Section(e);
            y -= 6;
            doc.Text(40, y, section, 9, true);
            y -= 15;
        }
        balance += e.Cents;
        const QString text = l.Text ? l.Text(e) : e.Text;
        QStringList cells;
        for (const TLayoutColumn& c : l.Columns) {
            switch (c.Kind) {
            case TCellKind::Date:
                cells << l.Date(e.Date);
                break;
            case TCellKind::ValueDate:
                cells << l.Date(l.ValueDate ? l.ValueDate(e) : e.Date);
                break;
            case TCellKind::Description:
                cells << text;
                break;
            case TCellKind::Amount:
                cells << l.Money(e.Cents);
                break;
            case TCellKind::Out:
                // Out cells get the negated amount, so Money receives a positive number there;
                // Amount and In cells get the amount as it is.
                cells << (e.In() ? QString() : l.Money(-e.Cents));
                break;
            case TCellKind::In:
                cells << (e.In() ? l.Money(e.Cents) : QString());
                break;
            case TCellKind::Balance:
                cells << l.Balance(balance);
                break;
            }
        }
        Row(doc, y, columns, cells);
        // The truth payee is the description exactly as printed.
        s.Transactions.push_back(Truth(e, text));
        y -= 12;
    }
    // The closing line sits 4 points below the last row.
    if (!l.Closing.isEmpty())
        balanceLine(y - 4, l.Closing, balance);
    if (!l.Footer.isEmpty())
        doc.Paragraph(40, y - 40, 515, l.Footer);
    const int count = doc.PageNumber();
    for (int p = 1; p <= count; ++p) {
        doc.OnPage(p);
        doc.Right(555, 30, l.PageNumber.arg(p).arg(count), 7);
    }
    s.Pages = std::move(doc.Pages);
    return s;
}

/// Descriptions in a language of the shop names given, by kind of entry.
std::function<QString(const TEntry&)> Texts(const QString& salary, const QString& transferIn, const QString& debit,
                                            const QString& transferOut, const QString& atm, const QString& card,
                                            std::vector<QString> shops)
{
    // `shops` is captured by value, so the returned function keeps its own copy of the list.
    return [=](const TEntry& e) -> QString {
        // Picks a shop from the entry itself, without the generator. For debits, Cents % 7 lies in
        // -6..0, and adding 7 keeps the sum non-negative. Example: day 12 and -450 cents give 12 -
        // 2 + 7 = 17, and 17 % 4 selects the second of four shops.
        const QString shop = shops[static_cast<size_t>(e.Date.day() + e.Cents % 7 + 7) % shops.size()];
        switch (e.Kind) {
        case TKind::Payroll:
            return salary;
        case TKind::Deposit:
        case TKind::TransferIn:
        case TKind::Refund:
            return transferIn;
        case TKind::Debit:
            return debit;
        case TKind::TransferOut:
            return transferOut;
        case TKind::Atm:
            return atm;
        // Card, Check, Fee and Interest entries all take the card word followed by a shop.
        default:
            return card + u' ' + shop;
        }
    };
}

// 17: a German Girokonto: Buchung and Wert as day.month. with a trailing dot, Soll and Haben columns, a card
// word in the descriptions, old and new balance, carry-over lines between pages.
TStatement Tannhof()
{
    TLayout l;
    l.Name = u"17-tannhof-girokonto"_s;
    l.Layout = u"German Girokonto: Buchung and Wert as 19.01., Verwendungszweck with VISA KARTENZAHLUNG, Soll and "
               u"Haben in 1.234,56; Alter and Neuer Kontostand; Übertrag between pages"_s;
    l.DateOrder = u"D/M/Y"_s;
    l.Seed = 1717;
    l.From = QDate(2025, 3, 1);
    l.To = QDate(2025, 3, 31);
    l.Count = 48;
    l.Bank = u"Tannhofer Sparkasse"_s;
    l.Head = {u"Girokonto 4471 2290 - IBAN DE00 9999 0000 4471 2290 00"_s,
              u"Kontoauszug 3/2025 vom 01.03.2025 bis 31.03.2025"_s};
    l.Columns = {{u"Buchung"_s, 40, false, TCellKind::Date},
                 {u"Wert"_s, 95, false, TCellKind::ValueDate},
                 {u"Verwendungszweck"_s, 150, false, TCellKind::Description},
                 {u"Soll"_s, 480, true, TCellKind::Out},
                 {u"Haben"_s, 555, true, TCellKind::In}};
    // Day and month with a trailing dot and no year.
    l.Date = [](const QDate& d) { return d.toString(u"dd.MM."_s); };
    // Card payments value one day before their booking date.
    l.ValueDate = [](const TEntry& e) { return e.Kind == TKind::Card ? e.Date.addDays(-1) : e.Date; };
    // Eu prints unsigned amounts, and Out cells receive the negated, positive amount, so Soll and
    // Haben both show plain figures.
    l.Money = Eu;
    l.Balance = Eu;
    l.Text = Texts(u"LOHN GEHALT OAKLINE LOGISTIK GMBH"_s, u"GUTSCHRIFT MERCER JORDAN TAGESGELD"_s,
                   u"LASTSCHRIFT STADTWERKE TANNHOF"_s, u"DAUERAUFTRAG MIETE HAUSVERWALTUNG"_s,
                   u"BARGELDAUSZAHLUNG GA TANNHOF"_s, u"VISA KARTENZAHLUNG"_s,
                   {u"REWE MARKT"_s, u"BAECKEREI KORN"_s, u"APOTHEKE AM RING"_s, u"TANKSTELLE NORD"_s});
    l.Opening = u"Alter Kontostand"_s;
    l.Closing = u"Neuer Kontostand"_s;
    // Draw fills %1 with the next page's number here and with the previous page's number in
    // CarryIn.
    l.CarryOut = u"Übertrag auf Blatt %1"_s;
    l.CarryIn = u"Übertrag von Blatt %1"_s;
    l.PageNumber = u"Blatt %1 von %2"_s;
    return Draw(l);
}

// 18: a French relevé: Date and Valeur as day.month without a dot at the end, Débit and Crédit in 1 234,56,
// the previous and the new balance.
TStatement Belcombe()
{
    TLayout l;
    l.Name = u"18-belcombe-releve"_s;
    l.Layout = u"French relevé: Date and Valeur as 03.03, Libellé, Débit and Crédit in 1 234,56; SOLDE PRECEDENT "
               u"and NOUVEAU SOLDE"_s;
    l.DateOrder = u"D/M/Y"_s;
    l.Seed = 1818;
    l.From = QDate(2025, 3, 1);
    l.To = QDate(2025, 3, 31);
    l.Count = 40;
    l.Bank = u"BANQUE DE BELCOMBE"_s;
    l.Head = {u"RELEVE DE COMPTE CHEQUES N° 00044712290"_s, u"du 01/03/2025 au 31/03/2025"_s};
    l.Columns = {{u"Date"_s, 40, false, TCellKind::Date},
                 {u"Libellé"_s, 80, false, TCellKind::Description},
                 {u"Valeur"_s, 380, false, TCellKind::ValueDate},
                 {u"Débit"_s, 480, true, TCellKind::Out},
                 {u"Crédit"_s, 555, true, TCellKind::In}};
    l.Date = [](const QDate& d) { return d.toString(u"dd.MM"_s); };
    // Card payments value two days before their booking date.
    l.ValueDate = [](const TEntry& e) { return e.Kind == TKind::Card ? e.Date.addDays(-2) : e.Date; };
    l.Money = Fr;
    l.Balance = Fr;
    l.Text = Texts(u"VIR SEPA RECU OAKLINE SALAIRE"_s, u"VIR SEPA RECU MERCER EPARGNE"_s,
                   u"PRLV SEPA ENERGIES DE BELCOMBE"_s, u"VIR PERMANENT LOYER"_s, u"RETRAIT DAB BELCOMBE"_s, u"CB"_s,
                   {u"EPICERIE DU PONT"_s, u"BOULANGERIE DES TILLEULS"_s, u"PHARMACIE DU MARCHE"_s});
    // No CarryOut or CarryIn is set, so page breaks print no carry lines.
    l.Opening = u"SOLDE PRECEDENT"_s;
    l.Closing = u"NOUVEAU SOLDE"_s;
    l.PageNumber = u"Page %1 / %2"_s;
    return Draw(l);
}

// 19: a Spanish extracto: Fecha and Fecha valor (a card's value date before its posting date), the amount with
// its sign set apart ("- 580,06", "+ 154,00"), a running Saldo, the previous and the final balance.
TStatement Olivar()
{
    TLayout l;
    l.Name = u"19-olivar-extracto"_s;
    l.Layout = u"Spanish extracto: Fecha, Fecha valor (earlier than Fecha for cards), Concepto, Importe with a "
               u"detached sign (- 580,06, + 154,00), Saldo; Saldo anterior and Saldo final"_s;
    l.DateOrder = u"D/M/Y"_s;
    l.Seed = 1919;
    l.From = QDate(2025, 3, 1);
    l.To = QDate(2025, 3, 31);
    l.Count = 44;
    l.Bank = u"Banco del Olivar"_s;
    l.Head = {u"Extracto de cuenta corriente ES00 9999 0000 4471 2290"_s, u"Periodo: 01/03/2025 - 31/03/2025"_s};
    l.Columns = {{u"Fecha"_s, 40, false, TCellKind::Date},
                 {u"Fecha valor"_s, 95, false, TCellKind::ValueDate},
                 {u"Concepto"_s, 160, false, TCellKind::Description},
                 {u"Importe"_s, 470, true, TCellKind::Amount},
                 {u"Saldo"_s, 555, true, TCellKind::Balance}};
    l.Date = [](const QDate& d) { return d.toString(u"dd/MM/yyyy"_s); };
    l.ValueDate = [](const TEntry& e) { return e.Kind == TKind::Card ? e.Date.addDays(-2) : e.Date; };
    // A sign and a space go before the unsigned amount: -58006 gives "- 580,06" and 15400 gives "+
    // 154,00".
    l.Money = [](qint64 cents) -> QString { return (cents < 0 ? u"- "_s : u"+ "_s) + Eu(cents); };
    l.Balance = Eu;
    l.Text = Texts(u"TRANSFERENCIA RECIBIDA NOMINA OAKLINE"_s, u"TRANSFERENCIA RECIBIDA MERCER"_s,
                   u"RECIBO ENERGIAS DEL OLIVAR"_s, u"TRANSFERENCIA ALQUILER"_s, u"RETIRADA CAJERO OLIVAR"_s,
                   u"COMPRA TARJETA"_s, {u"MERCADO CENTRAL"_s, u"PANADERIA SOL"_s, u"FARMACIA PLAZA"_s});
    l.Opening = u"Saldo anterior"_s;
    l.Closing = u"Saldo final"_s;
    l.PageNumber = u"Página %1 de %2"_s;
    return Draw(l);
}

// 20: a current account with Dr and Cr marks after every amount, two equal coffees on one day, the balance
// brought and carried forward.
TStatement Greyfield()
{
    TLayout l;
    l.Name = u"20-greyfield-dr-cr-coffee"_s;
    l.Layout = u"current account: Date (03 Mar), Description, Amount with Dr or Cr after it, Balance; two equal "
               u"coffees on one day; Balance brought and carried forward"_s;
    l.DateOrder = u"D/M/Y"_s;
    l.Seed = 2020;
    l.From = QDate(2025, 3, 1);
    l.To = QDate(2025, 3, 31);
    l.Count = 40;
    l.Bank = u"GREYFIELD BANK"_s;
    l.Head = {u"Current Account 62-00-19 40118822"_s, u"Statement Period : 01 March 2025 to 31 March 2025"_s};
    l.Columns = {{u"Date"_s, 40, false, TCellKind::Date},
                 {u"Description"_s, 95, false, TCellKind::Description},
                 {u"Amount"_s, 470, true, TCellKind::Amount},
                 {u"Balance"_s, 555, true, TCellKind::Balance}};
    l.Date = [](const QDate& d) { return d.toString(u"dd MMM"_s); };
    // "Dr" goes after debits and "Cr" after anything else: -450 gives "4.50 Dr".
    l.Money = [](qint64 cents) -> QString { return Us(cents) + (cents < 0 ? u" Dr"_s : u" Cr"_s); };
    // The balance prints unsigned and without a mark; Cushioned keeps it positive.
    l.Balance = Us;
    // Two identical entries are appended on one day. Draw's date sort moves them after that day's
    // other entries, and both appear in the truth.
    l.Adjust = [](std::vector<TEntry>& entries) {
        // Its Kind stays at the default, Card.
        TEntry coffee;
        coffee.Date = QDate(2025, 3, 12);
        coffee.Cents = -450;
        coffee.Text = u"BLUE HERON CAFE ASHBURY"_s;
        entries.push_back(coffee);
        entries.push_back(coffee);
    };
    l.Opening = u"Balance brought forward"_s;
    l.Closing = u"Balance carried forward"_s;
    return Draw(l);
}

// 21: a card statement whose first page holds only summary boxes (balances, payment due, rewards); the table
// follows on the next page with section titles for payments and purchases.
TStatement Thornbury()
{
    TLayout l;
    l.Name = u"21-thornbury-card-summary-page"_s;
    l.Layout = u"card: a first page of summary boxes (previous and new balance, minimum payment, rewards), then "
               u"Trans Date, Description, Amount under PAYMENTS AND OTHER CREDITS and PURCHASES"_s;
    l.Seed = 2121;
    l.From = QDate(2025, 3, 1);
    l.To = QDate(2025, 3, 31);
    l.Count = 34;
    // The debt is given as a negative balance instead of being made up by Cushioned.
    l.OpeningCents = -148230;
    l.Bank = u"THORNBURY MASTERCARD"_s;
    l.Head = {u"Account ending in 7731"_s, u"Opening/Closing Date 03/01/25 - 03/31/25"_s};
    l.Columns = {{u"Trans Date"_s, 40, false, TCellKind::Date},
                 {u"Description"_s, 110, false, TCellKind::Description},
                 {u"Amount"_s, 555, true, TCellKind::Amount}};
    l.Date = MonthDay;
    // The column prints what the holder owes: a purchase of -1234 shows "12.34" and a payment of
    // 5000 shows "-50.00".
    l.Money = [](qint64 cents) { return UsSigned(-cents); };
    l.Adjust = [](std::vector<TEntry>& entries) {
        // Replaces kinds and texts but keeps dates and amounts. The merchant comes from |cents| %
        // 30 and the city from the day % 10, both within the lengths of their lists.
        for (TEntry& e : entries) {
            if (e.In()) {
                e.Kind = TKind::Refund;
                e.Text = u"PAYMENT THANK YOU"_s;
            } else {
                e.Kind = TKind::Card;
                e.Text = QString::fromLatin1(Merchants[static_cast<size_t>(std::llabs(e.Cents) % 30)]) + u' ' +
                         QString::fromLatin1(Cities[static_cast<size_t>(e.Date.day() % 10)]);
            }
        }
    };
    // Credits go under one title and purchases under the other; whichever has the earlier first
    // entry leads.
    l.Section = [](const TEntry& e) { return e.In() ? u"PAYMENTS AND OTHER CREDITS"_s : u"PURCHASES"_s; };
    // Draws page 1 before the table. It works out its own totals from the final entries, after
    // Adjust and the section sort.
    l.SummaryPage = [](TDocument& doc, const TStatement& s, const std::vector<TEntry>& entries) {
        qint64 payments = 0;
        qint64 purchases = 0;
        for (const TEntry& e : entries)
            (e.In() ? payments : purchases) += e.Cents;
        doc.Text(40, 800, u"THORNBURY MASTERCARD"_s, 14, true);
        doc.Text(40, 786, u"Account ending in 7731"_s, 8);
        doc.Text(40, 776, u"Opening/Closing Date 03/01/25 - 03/31/25"_s, 8);
        doc.Text(330, 740, u"JORDAN MERCER"_s, 9);
        doc.Text(330, 729, u"12 LINDEN AVENUE"_s, 9);
        doc.Shade(36, 676, 250, 14, 0.85);
        doc.Text(40, 680, u"ACCOUNT SUMMARY"_s, 9, true);
        const auto line = [&doc](double y, const QString& label, const QString& value) {
            doc.Text(40, y, label, 8);
            doc.Right(280, y, value, 8);
        };
        // Negated, so the debt prints as a positive amount.
        line(662, u"Previous Balance"_s, Dollars(-s.OpeningCents));
        line(651, u"Payments and Credits"_s, u"-"_s + Dollars(payments));
        // Purchases are negative, so the sum is negated for display.
        line(640, u"Purchases"_s, u"+"_s + Dollars(-purchases));
        line(618, u"New Balance"_s, Dollars(-s.ClosingCents));
        doc.Shade(316, 676, 250, 14, 0.85);
        doc.Text(320, 680, u"PAYMENT INFORMATION"_s, 9, true);
        doc.Text(320, 662, u"Minimum Payment Due"_s, 8);
        doc.Right(560, 662, u"$35.00"_s, 8);
        doc.Text(320, 651, u"Payment Due Date"_s, 8);
        doc.Right(560, 651, u"04/25/25"_s, 8);
        doc.Shade(36, 576, 530, 14, 0.85);
        doc.Text(40, 580, u"REWARDS"_s, 9, true);
        doc.Text(40, 562, u"Points earned this period"_s, 8);
        doc.Right(280, 562, u"1,204"_s, 8);
        doc.Paragraph(40, 520, 515,
                      u"Late Payment Warning: If we do not receive your minimum payment by the date listed above, "
                      u"you may have to pay a late fee of up to $40.00."_s);
    };
    return Draw(l);
}

} // namespace

// Builds the JSON the tests compare against: the name, the layout, the date order, the balances
// when the statement has them, and one object per recorded transaction, in the order recorded.
QByteArray TStatement::Truth() const
{
    QJsonObject root;
    root[u"name"_s] = Name;
    root[u"layout"_s] = Layout;
    root[u"dateOrder"_s] = DateOrder;
    if (HasBalances) {
        // Thousands separators are removed, so amounts read as plain signed decimals: -123456
        // becomes "-1234.56".
        root[u"opening"_s] = UsSigned(OpeningCents).remove(u','); // what the account held, a card's debt negative
        root[u"closing"_s] = UsSigned(ClosingCents).remove(u',');
    }
    QJsonArray list;
    for (const TTrueTransaction& t : Transactions) {
        QJsonObject item;
        // Dates are written as ISO dates, whatever form the statement printed.
        item[u"date"_s] = t.Date.toString(Qt::ISODate);
        item[u"amount"_s] = UsSigned(t.Cents).remove(u',');
        item[u"payee"_s] = t.Payee;
        // The check and type keys are left out when empty rather than written as empty strings.
        if (!t.CheckNumber.isEmpty())
            item[u"check"_s] = t.CheckNumber;
        if (!t.Type.isEmpty())
            item[u"type"_s] = t.Type;
        list.append(item);
    }
    root[u"transactions"_s] = list;
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::vector<TStatement> Statements()
{
    std::vector<TStatement> set;
    // Each maker seeds its own generator, so this order affects only the order of the returned
    // statements.
    for (TStatement (*make)() :
         {HarborPoint, JuniperBay, AlderValley, Kestrel,    Brightwater, Larkspur,  Sandpiper,
          Osprey,      Whitlow,    Meadowlark,  Erlengrund, Rivemont,    Alcazaba,  CedarRidgeWeb,
          Quillon,     Ferncliff,  Tannhof,     Belcombe,   Olivar,      Greyfield, Thornbury})
        set.push_back(make());
    return set;
}

TStatement LongStatement(int pageCount, int rowsPerPage)
{
    TRandom rnd(4242);
    // Values under 1 are raised to 1.
    pageCount = std::max(pageCount, 1);
    rowsPerPage = std::max(rowsPerPage, 1);
    const QDate from(2021, 1, 1);
    const QDate to(2024, 12, 31);
    // Asks for exactly pageCount * rowsPerPage entries, so every page gets rowsPerPage rows and
    // none are left over.
    const std::vector<TEntry> entries = Activity(rnd, from.addDays(1), to.addDays(-1), pageCount * rowsPerPage, 1001);
    TStatement s;
    s.Name = u"long-%1-pages"_s.arg(pageCount);
    s.Layout = u"long checking statement: Date (MM/DD/YYYY), Description, Debit, Credit, Balance; header on every "
               u"page"_s;
    s.HasBalances = true;
    s.OpeningCents = Cushioned(1250000, entries);
    s.ClosingCents = s.OpeningCents + Sum(entries);

    TDocument doc(612, 792);
    const std::vector<TColumn> columns{{40}, {100}, {420, true}, {495, true}, {570, true}};
    qint64 balance = s.OpeningCents;
    size_t next = 0;
    // Pages are filled by row count rather than by height, and the page total is known up front,
    // so each page's number is drawn with its header.
    for (int page = 1; page <= pageCount; ++page) {
        if (page > 1)
            doc.NewPage();
        doc.Text(40, 750, u"LONGMARSH COOPERATIVE BANK"_s, 11, true);
        doc.Right(572, 750, u"Statement of Account - Period 01/01/2021 to 12/31/2024"_s, 8);
        doc.Right(572, 740, u"Account 0099-445120-7   Page %1 of %2"_s.arg(page).arg(pageCount), 8);
        doc.Shade(36, 711, 540, 14, 0.85);
        Row(doc, 715, columns, {u"Date"_s, u"Description"_s, u"Debit"_s, u"Credit"_s, u"Balance"_s}, 8, true);
        double y = 698;
        if (page == 1) {
            Row(doc, y, columns, {Mdy(from), u"OPENING BALANCE"_s, QString(), QString(), Us(balance)});
            y -= 15;
        }
        // `next` runs across pages, so each page continues where the last one stopped.
        for (int r = 0; r < rowsPerPage && next < entries.size(); ++r, ++next) {
            const TEntry& e = entries[next];
            balance += e.Cents;
            Row(doc, y, columns,
                {Mdy(e.Date), e.Text, e.In() ? QString() : Us(e.Cents), e.In() ? Us(e.Cents) : QString(), Us(balance)});
            s.Transactions.push_back(Truth(e));
            y -= 15;
        }
        if (page == pageCount)
            Row(doc, y, columns, {Mdy(to), u"CLOSING BALANCE"_s, QString(), QString(), Us(balance)}, 8, true);
        doc.Center(306, 30, u"Longmarsh Cooperative Bank - Member FDIC"_s, 7);
    }
    s.Pages = std::move(doc.Pages);
    return s;
}

// Writes each statement as a PDF and a truth JSON named after it. It stops at the first failure
// with `error` set; files written before that stay in place.
bool WriteSet(const QString& folder, QString& error)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        error = u"cannot create "_s + folder;
        return false;
    }
    const QDir dir(folder);
    for (const TStatement& s : Statements()) {
        for (const auto& [name, bytes] : {std::pair<QString, QByteArray>{s.Name + u".pdf"_s, s.Pdf()},
                                          std::pair<QString, QByteArray>{s.Name + u".truth.json"_s, s.Truth()}}) {
            QFile file(dir.filePath(name));
            // Failing to open the file counts as a failure, and so does a short write.
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
                error = u"cannot write "_s + file.fileName();
                return false;
            }
        }
    }
    return true;
}

} // namespace StatementSet
