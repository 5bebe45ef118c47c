// Quorble - the PDF statement reader: extraction, the walk over the pages and the transactions.
#include "pdf/PDFStatementParser.h"

#include "pdf/DayMonthDates.h"
#include "pdf/LayoutUnits.h"
#include "pdf/PDFExtractorMuPDF.h"
#include "pdf/PDFExtractorPoppler.h"
#include "pdf/StatementKeywords.h"
#include "pdf/StatementMatch.h"
#include "recognition/DateHelper.h"
#include "recognition/PayeeCleanup.h"

#include <QDate>
#include <QSet>

#include <algorithm>
#include <cstdlib>
#include <span>
#include <vector>

using namespace StatementKeywords;
using namespace StatementMatch;

namespace {

// Tolerates nullptr, so callers can pass the result of TextAt directly, since the code elsewhere
// compares that result against nullptr. A number is recognised only by its element type, not by
// its text.
bool IsNumber(const TTextElement* e)
{
    return e != nullptr && e->ElementType == TTextElementType::tenumber;
}

bool IsText(const TTextElement* e)
{
    return e != nullptr && e->isText();
}

bool IsDate(const TTextElement* e)
{
    return e != nullptr && e->isDate();
}

bool HasDigit(const QString& s)
{
    return Contains(s, Digits);
}

// Dot leaders: a text of nothing but dots.
bool OnlyDots(const QString& s)
{
    // An empty string gives false. For example, "...." is true, while ". ." is false because of
    // the space.
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c == QLatin1Char('.'); });
}

// f takes L's text after a space and L's right edge; L leaves the page.
void JoinNext(TPage& page, int i, TTextElement* f, TTextElement* l)
{
    // Width runs from f's left edge to l's right edge inclusive. For example, f->Left 100 and
    // l->Right() 179 give Width 80. The caller must pass l as the element at index i + 1, because
    // that is the index removed.
    f->SetValue(f->Value() + QLatin1Char(' ') + l->Value());
    f->Width = LayoutUnits::Clamp(qint64(l->Right()) - f->Left + 1);
    page.RemoveText(i + 1);
}

int YearOf(TDateTime d)
{
    return DateValue::ToQDate(d).year();
}

// "L is missing, a text, or lower than f": nothing on f's line that is not text follows.
bool NothingBesides(const TTextElement* f, const TTextElement* l)
{
    // Used by the section rules to decide that a title stands alone on its line. A following
    // element that starts below f's bottom edge belongs to a later line and so does not count.
    return l == nullptr || l->isText() || l->Top > f->Bottom();
}

} // namespace

TPDFStatementParser::TPDFStatementParser(int pdfLibrary, TPasswordPrompt passwordPrompt)
{
    // Any value other than PopplerLibrary selects MuPDF, including an out-of-range setting. The
    // password prompt is moved into whichever extractor is built.
    if (pdfLibrary == PopplerLibrary)
        FExtractor = std::make_unique<TPDFExtractorPoppler>(std::move(passwordPrompt));
    else
        FExtractor = std::make_unique<TPDFExtractorMuPDF>(std::move(passwordPrompt));
}

TPDFStatementParser::~TPDFStatementParser() = default;

namespace {

// The elements of each page in reading order: an element whose middle lies within the first element's box of
// the line joins that line.
std::vector<QStringList> PageTextLines(const TPages& pages)
{
    // Holds one list of line strings per page, in page order. Parse stores it in FPageLines.
    std::vector<QStringList> result;
    result.reserve(pages.size());
    for (const auto& page : pages) {
        std::vector<const TTextElement*> elements;
        elements.reserve(page->Texts.size());
        // Null elements and elements with empty text are left out, so they never produce empty
        // words or double spaces.
        for (const auto& t : page->Texts)
            if (t && !t->Value().isEmpty())
                elements.push_back(t.get());
        // Sorts by top, then left. The stable sort keeps extraction order for elements with the
        // same top and left.
        std::stable_sort(elements.begin(), elements.end(), [](const TTextElement* a, const TTextElement* b) {
            return a->Top != b->Top ? a->Top < b->Top : a->Left < b->Left;
        });
        QStringList lines;
        std::vector<const TTextElement*> line;
        // Orders the collected line by left edge and joins the values with single spaces, so the
        // line reads left to right even if tops differ slightly.
        const auto flush = [&lines, &line] {
            if (line.empty())
                return;
            std::stable_sort(line.begin(), line.end(),
                             [](const TTextElement* a, const TTextElement* b) { return a->Left < b->Left; });
            QString text;
            for (const TTextElement* t : line) {
                if (!text.isEmpty())
                    text += u' ';
                text += t->Value();
            }
            lines << text;
            line.clear();
        };
        for (const TTextElement* t : elements) {
            // Membership is tested against the line's first element only, not the line so far.
            // With first Top 100 and Bottom() 110, an element whose Middle() is 108 joins the
            // line, and one at 112 starts a new line.
            if (!line.empty() && (t->Middle() < line.front()->Top || t->Middle() > line.front()->Bottom()))
                flush();
            line.push_back(t);
        }
        flush();
        result.push_back(lines);
    }
    return result;
}

// The texts of the lines that read as transactions: a line that starts with a date and holds an amount, or a
// single text that does both.
QSet<const TTextElement*> TransactionLineTexts(const TPage& page)
{
    // Unlike PageTextLines, this works on page.Texts in stored order without sorting. An element
    // starts a new line when its top differs from the line's first top by more than half of that
    // element's height.
    QSet<const TTextElement*> texts;
    std::vector<const TTextElement*> line;
    const auto flush = [&texts, &line] {
        if (line.empty())
            return;
        const TTextElement* first = line.front();
        const bool dated = first->isDate() || first->StartsWithDate();
        // An amount anywhere after the first element qualifies the line. A line of one element
        // qualifies when the last space-separated word of its text is an amount, e.g. a single
        // text ending in "12.50".
        const bool amount =
            std::any_of(line.begin() + 1, line.end(), [](const TTextElement* e) { return e->isAmount(); }) ||
            (line.size() == 1 && TTextElement::CheckIfAmount(first->Value().section(QLatin1Char(' '), -1)));
        if (dated && amount)
            for (const TTextElement* e : line)
                texts.insert(e);
        line.clear();
    };
    for (const auto& owned : page.Texts) {
        const TTextElement* e = owned.get();
        // Half the height uses integer division. With a first Top of 100 and Height 10, a Top of
        // 105 stays on the line and a Top of 106 starts the next.
        if (!line.empty() && std::abs(qint64(e->Top) - line.front()->Top) > line.front()->Height / 2)
            flush();
        line.push_back(e);
    }
    flush();
    return texts;
}

} // namespace

bool TPDFStatementParser::Parse(const QString& fileName, TTransactionRefs& transactions,
                                const TPDFParserCallback& callback)
{
    // The texts are classified while the pages are extracted: a new file starts from the same state as the
    // first, whatever the file before it switched.
    FContext.Reset();
    // Declared outside the try block, so the elements still exist when DropTables clears the
    // tables that point into them on every path below.
    TPages pages;
    try {
        FExtractor->Process(fileName, pages);
        FPageLines = PageTextLines(pages);
        // The progress report comes after extraction and line building but before the walk, so a
        // callback that throws is wrapped like any other failure.
        if (callback)
            callback(1, QStringLiteral("extract"));
        Run(pages, transactions);
    } catch (const EConvertError&) {
        DropTables();
        throw;
    } catch (const std::exception& e) {
        // Whatever else failed (a callback, memory), the caller sees one kind of error.
        DropTables();
        throw EPdfError(QString::fromUtf8(e.what()));
    }
    DropTables();
    // Always true: every failure leaves the function as an exception.
    return true;
}

void TPDFStatementParser::DropTables()
{
    // The tables refer to the pages' elements: they go before the pages.
    FLastGoodTable = nullptr;
    FCurrentTable = nullptr;
    FCompleteTables.clear();
}

void TPDFStatementParser::FillPDFLibraries(QStringList& list)
{
    // The list index must equal the library number passed to the constructor. The assertion stops
    // a reordering of the constants from silently mismatching the names.
    static_assert(MuPDFLibrary == 0 && PopplerLibrary == 1, "names are added in index order");
    list.clear();
    list << QStringLiteral("MuPDF") << QStringLiteral("Poppler");
}

int TPDFStatementParser::PDFLibraryFromSetting(const QString& value)
{
    // Compared case-insensitively after trimming, so " poppler " selects Poppler. An empty or
    // unknown value falls back to MuPDF.
    const QString name = value.trimmed();
    // "Foxit" and "PDFium" are what settings written by earlier versions hold.
    for (const auto* rect : {u"Poppler", u"PDFium"})
        if (name.compare(QStringView(rect), Qt::CaseInsensitive) == 0)
            return PopplerLibrary;
    return MuPDFLibrary;
}

QString TPDFStatementParser::SectionCleanUp(const QString& s)
{
    // Removes a leading count word. For example, "3 WITHDRAWALS" becomes "WITHDRAWALS" when
    // PositiveInteger accepts "3". A text with no space, or one starting with a space (index 0),
    // is returned as is.
    const qsizetype space = s.indexOf(QLatin1Char(' '));
    int count = 0;
    if (space > 0 && PositiveInteger(s.left(space), count))
        return s.mid(space + 1);
    return s;
}

bool TPDFStatementParser::HasBalanceList(const TCompleteTable& table)
{
    // A skipped table (an account summary with a balance column) gives no transactions, so it is no full list.
    return table.alltransactions && !table.skip && !table.Lines().empty() &&
           table.Header.HasText(QStringLiteral("Balance"));
}

void TPDFStatementParser::BalanceSkipRule()
{
    // A statement with the full transaction list and its balances ignores separate deposit and withdrawal lists.
    if (FCurrentTable != nullptr && (FClosedBalanceList || HasBalanceList(*FCurrentTable)))
        FCurrentTable->skip = true;
}

void TPDFStatementParser::FlushTable(bool keepheader, const QString& NewHeaderText, bool keepskip)
{
    TCompleteTable* old = FCurrentTable;
    // A skipped table that is followed by an untitled one never passes on its header, so rows
    // under the new table are not tied to the skipped table's columns.
    if (old != nullptr && old->skip && keepheader && NewHeaderText.isEmpty())
        keepheader = false;
    if (FContext.Quirk(TBankQuirk::NewTablesKeepNoHeader))
        keepheader = false;
    if (NewHeaderText.isEmpty() && FContext.Quirk(TBankQuirk::UntitledTablesKeepNoHeader))
        keepheader = false;
    if (old != nullptr) {
        // A table that claimed to be the full list but took no rows loses that claim before it is
        // judged. Only a table with rows that is not skipped becomes the last good table.
        if (old->alltransactions && old->Lines().empty())
            old->alltransactions = false;
        if (!old->Lines().empty() && !old->skip)
            FLastGoodTable = old;
        FClosedBalanceList = FClosedBalanceList || HasBalanceList(*old);
    }

    // FlushTable is the only place in the walk that creates tables. The new table replaces
    // FCurrentTable, and the closed one stays owned by FCompleteTables, so raw pointers such as
    // FLastGoodTable stay valid until DropTables.
    auto table = std::make_unique<TCompleteTable>(FContext);
    if (old != nullptr) {
        table->Direction = old->Direction;
        table->alltransactions = old->alltransactions;
        table->fromdate = old->fromdate;
        table->todate = old->todate;
        // Skip is inherited only when both keepskip and keepheader are requested and the old table
        // was skipped. In every other case the new table starts unskipped.
        table->skip = keepskip && keepheader && old->skip;
        // The cells are shared: the old table still maps its columns by them.
        if (keepheader) {
            for (TTextElement* cell : old->Header.Texts) {
                // The zeroed top is seen through the old table's header as well, because both
                // headers hold the same cell objects.
                cell->Top = 0;
                table->Header.AddText(cell);
            }
        }
        if (!old->Lines().empty() && keepheader && FContext.Quirk(TBankQuirk::KeptHeaderLosesDirection))
            table->Direction.ClearMoney();
        // An untitled table without a kept header starts blank: no direction, no full-list claim,
        // no skip.
        if (!keepheader && NewHeaderText.isEmpty()) {
            table->Direction = {};
            table->alltransactions = false;
            table->skip = false;
        }
        if (FContext.Quirk(TBankQuirk::NewTablesStartWithoutDirection))
            table->Direction = {};
        // The new table has no title yet: an untitled last good table passes its direction on.
        if (FLastGoodTable != nullptr && FLastGoodTable->HeaderText == table->HeaderText)
            table->Direction = FLastGoodTable->Direction;
    }
    // The title is set only after the inheritance check above, so that check compares against an
    // empty title.
    table->HeaderText = NewHeaderText;
    FCompleteTables.push_back(std::move(table));
    FCurrentTable = FCompleteTables.back().get();
}

void TPDFStatementParser::Run(TPages& pages, TTransactionRefs& transactions)
{
    // All per-file state is cleared here too, so Run gives the same result whether it is called
    // from Parse or after an earlier run on this object.
    FContext.Reset();
    FWebPrinted = false;
    FLastGoodTable = nullptr;
    FCurrentTable = nullptr;
    FCompleteTables.clear();
    FClosedBalanceList = false;
    // Dates and the statement period are read from the raw pages, before CleanUpPage splits and
    // removes texts.
    ReadDayMonthDates(pages);
    ReadStatementPeriod(pages);
    FFileName = pages.empty() ? QString() : pages.front()->Filename;
    FBalances = TStatementBalances();
    // Balances are read before the walk changes the pages. They are located and proved only after
    // every page has been walked.
    FBalances.Read(pages);
    FYearlessRows = 0;

    for (size_t p = 0; p < pages.size(); ++p) {
        TPage& page = *pages[p];
        const bool firstPage = p == 0;
        // Classification runs once, on the first page, before that page's clean-up. It handles the
        // first page's web-address and RBPDA texts that CleanUpPage handles only on later pages.
        if (firstPage)
            ClassifyStatement(pages);
        CleanUpPage(page, firstPage);
        // On the first page StartPageTable creates the first table, so FCurrentTable is never null
        // once WalkPage runs.
        StartPageTable(page, firstPage);
        WalkPage(page, firstPage);
    }
    FBalances.Locate(pages);
    MakeTransactions(transactions);
    FBalances.Prove(FContext.StatementType, FFileName);
    FContext.Finish();
}

void TPDFStatementParser::ClassifyStatement(TPages& pages)
{
    TPage& page = *pages.front();
    // The file name gives the first guess. Texts on the page can refine it below only while the
    // bank's quirk OpenToRefinement allows.
    FContext.SetBank(DetermineBank(page.Filename, FContext.Bank()));
    // Texts of dated lines with amounts are collected first, so words inside transaction
    // descriptions never set the statement type.
    const QSet<const TTextElement*> transactionLines = TransactionLineTexts(page);
    int dates = 0;
    // The index advances only at the loop's end. A removal at k continues without advancing, so
    // the text that moved into k is examined next.
    for (qint64 k = 0; k < qint64(page.Texts.size());) {
        TTextElement* e = page.Texts[size_t(k)].get();
        TTextElement* next = page.TextAt(k + 1);
        if (k == 0 && e->Value().startsWith(QLatin1String("https://")))
            FWebPrinted = true;
        if (e->Value() == QLatin1String("TD") && next != nullptr && next->Value() == QLatin1String("CANADA")) {
            e->SetValue(e->Value() + QLatin1Char(' ') + next->Value());
            page.RemoveText(int(k + 1));
        }
        if (e->Value().startsWith(QLatin1String("RBPDA")) && e->Value().size() > 20) {
            page.RemoveText(int(k));
            continue;
        }
        // Read again because the join above may have removed the previous neighbour.
        next = page.TextAt(k + 1);
        // The match functions take comma-separated quoted alternatives, as the lists used
        // throughout this file show. Here a lone "CREDIT" followed by a text starting with "LIMIT"
        // becomes one text.
        if (Exact(e->Value(), QStringLiteral("\"CREDIT\"")) && next != nullptr &&
            StartsWith(next->Value(), QStringLiteral("\"LIMIT\""))) {
            e->SetValue(e->Value() + QLatin1Char(' ') + next->Value());
            page.RemoveText(int(k + 1));
        }
        // Settled only here: a bank named by the file name alone does not settle them.
        if (dates < 10 && e->Top < page.Height / 2 && FContext.Quirk(TBankQuirk::OpenToRefinement)) {
            FContext.SetBank(DetermineBank(e->Value(), FContext.Bank()));
            if (FContext.Quirk(TBankQuirk::SectionsKeepNoHeader))
                FContext.KeepSectionHeader = false;
            if (FContext.Quirk(TBankQuirk::HeadersInCheckTablesOnly))
                FContext.CheckHeadersOnly = true;
            if (const TStatementType type = BankProfile(FContext.Bank()).Type; type != TStatementType::Unknown)
                FContext.StatementType = type;
        }
        // The type comes from the statement's headings: a card word in a transaction's description ("VISA
        // KARTENZAHLUNG", "CARD PURCHASE") tells how one payment was made.
        if ((FContext.StatementType == TStatementType::Unknown ||
             FContext.Quirk(TBankQuirk::TypeAskedOfEveryElement)) &&
            !transactionLines.contains(e))
            FContext.StatementType = DetermineType(e->Value(), FContext.StatementType);
        if (e->isDate())
            ++dates;
        ++k;
    }

    if (FContext.StatementType == TStatementType::Unknown) {
        // The bank may be named only at the end of the statement; the first page was read above.
        for (qint64 p = qint64(pages.size()) - 1; p >= 1 && p >= qint64(pages.size()) - 3; --p)
            for (const auto& e : pages[size_t(p)]->Texts)
                if (e->isText())
                    FContext.SetBank(DetermineBank(e->Value(), FContext.Bank()));
    }
}

void TPDFStatementParser::ReadStatementPeriod(const TPages& pages)
{
    // Read before the clean-up splits the texts. Page headers and footers repeat on every page and summary
    // boxes sit on the first, so the first two pages and the last are enough: a long statement costs no more.
    QDate statementDate;
    const auto period = [this, &statementDate](const QString& text, bool firstPage,
                                               std::span<const TTextElement* const> from) {
        // Texts shorter than six characters or without a digit cannot hold a period or a date and
        // are skipped without searching.
        if (text.size() < 6 || !HasDigit(text))
            return false;
        const TStatementPeriod found = FindStatementPeriod(text);
        // A period is accepted only when its end year is plausible. Its source texts are
        // remembered in PeriodTexts so that HeaderSearch never opens a row at them.
        if (found.IsValid() && TPDFRunContext::PlausibleYear(found.To.year())) {
            FContext.Period = found;
            for (const TTextElement* e : from)
                FContext.PeriodTexts.insert(e);
            return true;
        }
        // The statement date is taken from the first page only, and the first one found wins. It
        // is used only if no period turns up at all.
        if (firstPage && !statementDate.isValid()) {
            const QDate date = FindStatementDate(text);
            if (date.isValid() && TPDFRunContext::PlausibleYear(date.year()))
                statementDate = date;
        }
        return false;
    };
    std::vector<const TTextElement*> lineTexts;
    for (size_t p = 0; p < pages.size(); ++p) {
        // Keeps pages 0, 1 and the last one. For five pages that is 0, 1 and 4; for three pages
        // all three are read.
        if (p >= 2 && p + 1 < pages.size())
            continue;
        const bool firstPage = p == 0;
        // Each text, and each line of texts: a period is often printed in several pieces.
        QString line;
        lineTexts.clear();
        for (const auto& owned : pages[p]->Texts) {
            const TTextElement* e = owned.get();
            // The span covers the local pointer e, which outlives the call. A single text is tried
            // before it is merged into a line.
            if (period(e->Value(), firstPage, std::span(&e, 1)))
                return;
            const TTextElement* start = lineTexts.empty() ? nullptr : lineTexts.front();
            // Uses the same half-height tolerance as TransactionLineTexts, measured against the
            // first text of the line being built.
            if (start != nullptr && std::abs(qint64(e->Top) - start->Top) <= start->Height / 2) {
                line += QLatin1Char(' ') + e->Value();
                lineTexts.push_back(e);
                continue;
            }
            // Only lines of two or more texts are tried as lines, since each single text has
            // already been tried on its own.
            if (lineTexts.size() > 1 && period(line, firstPage, lineTexts))
                return;
            line = e->Value();
            lineTexts.assign(1, e);
        }
        if (lineTexts.size() > 1 && period(line, firstPage, lineTexts))
            return;
    }
    if (statementDate.isValid())
        FContext.Period = {statementDate, statementDate, false};
}

void TPDFStatementParser::CleanUpPage(TPage& page, bool firstPage)
{
    if (!firstPage) {
        for (qint64 k = 0; k < qint64(page.Texts.size());) {
            const QString& value = page.Texts[size_t(k)]->Value();
            // A page that opens with a web address marks the file as web-printed and leaves the
            // removal scan at once, so nothing on that page is removed here.
            if (k == 0 && value.startsWith(QLatin1String("https://"))) {
                FWebPrinted = true;
                break;
            }
            if ((value.startsWith(QLatin1String("RBPDA")) && value.size() > 20) ||
                QString(value).remove(QLatin1String("..")).isEmpty()) {
                page.RemoveText(int(k));
                continue;
            }
            ++k;
        }
    }

    bool dateTitleSeen = false;
    bool yearSearchDone = false;
    // Stops two short of the end, so f, l and n below always exist. A removal or a split continues
    // without advancing, so the element at k is looked at again.
    for (qint64 k = 0; k < qint64(page.Texts.size()) - 2;) {
        TTextElement* f = page.Texts[size_t(k)].get();
        if (f->Value().contains(QLatin1Char('_')) || f->Value().contains(QLatin1Char('|'))) {
            QString value = f->Value();
            value.replace(QLatin1Char('_'), QLatin1Char(' ')).replace(QLatin1Char('|'), QLatin1Char(' '));
            f->SetValue(value.trimmed());
            if (f->Value().isEmpty()) {
                page.RemoveText(int(k));
                continue;
            }
        }
        if ((StartsWith(f->Value(), HeaderWords) && !StartsWith(f->Value(), SectionStops)) ||
            (f->isText() && f->StartsWithDate()))
            TTextElement::BreakIt(f, int(k), page);

        // The year of the dates under a date title, when no period said it.
        if (!yearSearchDone) {
            if (dateTitleSeen && f->isDate()) {
                const int y = YearOf(FContext.DateOf(*f));
                if (y != FContext.Year && TPDFRunContext::PlausibleYear(y)) {
                    FContext.Year = y;
                    yearSearchDone = true;
                }
            }
            // The date title is looked for only while no period has fixed the year. The first
            // later date with a different plausible year sets it once for this page.
            if (!dateTitleSeen && !FContext.YearFound && StartsWith(f->Value(), DateHeaderWords))
                dateTitleSeen = true;
        }

        QString d1;
        QString d2;
        // Two dates side by side are four words: a text with fewer blanks is none.
        if (f->Value().count(QLatin1Char(' ')) >= 3 && TDateHelper::TwoDatesTogether(f->Value(), d1, d2)) {
            // Each half gets half the width, with integer division. A Width of 81 gives two
            // elements of width 40, the second starting 40 units right of f's left edge.
            const int width = f->Width / 2;
            f->SetValue(d1);
            f->Width = width;
            page.InsertText(int(k + 1), std::make_unique<TTextElement>(
                                            d2, f->Top, LayoutUnits::Clamp(qint64(f->Left) + width), f->Height, width));
            continue;
        }

        TTextElement* l = page.Texts[size_t(k + 1)].get();
        TTextElement* n = page.Texts[size_t(k + 2)].get();
        // Three cells of one line whose tops differ by a unit or two get one top.
        if (f->Top == l->Top && n->Top != f->Top && std::abs(qint64(n->Top) - f->Top) <= 2)
            n->Top = f->Top;
        else if (f->Top == n->Top && l->Top != f->Top && std::abs(qint64(l->Top) - f->Top) <= 2)
            l->Top = f->Top;
        else if (l->Top == n->Top && f->Top != l->Top && std::abs(qint64(f->Top) - l->Top) <= 2)
            f->Top = l->Top;
        // When an amount's box starts left of a date on the same line and ends past it, the
        // amount's left edge is moved to two units right of the date. This keeps the two cells
        // from overlapping.
        if (l->Top == f->Top && f->Left < l->Left && f->Right() > l->Right() && l->isDate() && f->isAmount())
            f->Left = LayoutUnits::Clamp(qint64(l->Right()) + 2);
        ++k;
    }
}

void TPDFStatementParser::StartPageTable(TPage& page, bool firstPage)
{
    if (FCurrentTable == nullptr) {
        FlushTable(false, QString(), false);
        return;
    }
    if (firstPage)
        return;
    // Only the first sure header on a later page counts. A header that is the last or
    // second-to-last text is never tested as f.
    for (qint64 k = 0; k + 2 < qint64(page.Texts.size()); ++k) {
        TTextElement* f = page.Texts[size_t(k)].get();
        if (HeaderMatchSure(f, page.Texts[size_t(k + 1)].get(), QString(), FContext.Bank()) &&
            TTextElement::TextOnlyOnLine(*f, int(k), page)) {
            // Web-printed statements, and banks with LaterPageHeaderKeepsTitle, carry the old
            // title and header into the new page's table. Other statements start untitled and must
            // find their header again.
            if (FWebPrinted || FContext.Quirk(TBankQuirk::LaterPageHeaderKeepsTitle))
                FlushTable(true, FCurrentTable->HeaderText, false);
            else
                FlushTable(false, QString(), false);
            return;
        }
    }
}

void TPDFStatementParser::WalkPage(TPage& page, bool firstPage)
{
    // Every rule that goes on with the same element changes something first, but a page must never keep the
    // walk forever: an element examined again and again is passed at last, and the walk has a budget.
    constexpr int MaxVisitsOfOneElement = 16;
    // The budget is 32 steps per text plus a constant. A page of 100 texts allows 32 × 164 = 5248
    // steps before the walk stops.
    qint64 steps = 0;
    int lastIndex = -1;
    int visits = 0;
    int i = 0;
    bool abandon = false;
    bool continuationChecked = firstPage;
    // The last element is never taken as f; it is only seen as the neighbour of the one before it.
    while (!abandon && qint64(i) < qint64(page.Texts.size()) - 1) {
        if (++steps > 32 * (qint64(page.Texts.size()) + 64))
            break;
        if (i == lastIndex) {
            if (++visits > MaxVisitsOfOneElement) {
                ++i;
                continue;
            }
        } else {
            lastIndex = i;
            visits = 0;
        }
        TTextElement* f = page.Texts[size_t(i)].get();

        // Joins and repairs.
        if (!OnlyDots(f->Value())) {
            const TStep step = JoinsAndRepairs(page, i);
            if (step == TStep::Next) {
                ++i;
                continue;
            }
            if (step == TStep::Again)
                continue;
            // Read again because a repair may have broken or replaced the element at i.
            f = page.Texts[size_t(i)].get();
        }

        // A page that goes on with the table.
        // Looked at once: the walk may come back to the first element after a join.
        if (i == 0 && !continuationChecked) {
            continuationChecked = true;
            // Only a page that follows a table with a header and without skip is checked. A date
            // among the texts, not counting the last one, keeps the header for the new table; no
            // date starts an untitled table.
            if (FCurrentTable->HeaderFound() && !FCurrentTable->skip) {
                bool hasDate = false;
                for (qint64 k = 0; k + 1 < qint64(page.Texts.size()) && !hasDate; ++k)
                    hasDate = page.Texts[size_t(k)]->isDate();
                if (hasDate)
                    FlushTable(true, FCurrentTable->HeaderText, false);
                else
                    FlushTable(false, QString(), false);
                // This is the new table's header, which is empty unless it was kept. So a year
                // printed left of the first header cell is read only when the header carried over.
                const auto& header = FCurrentTable->Header.Texts;
                int year = 0;
                if (IsNumber(f) && !header.empty() && f->Left < header.front()->Right() &&
                    PositiveInteger(f->Value(), year) && TPDFRunContext::PlausibleYear(year))
                    FContext.Year = year;
            }
        }

        // The statement period and year, until a header is found.
        if (!FCurrentTable->HeaderFound() && YearRules(page, i) == TStep::Next) {
            ++i;
            continue;
        }

        // Section titles split in two, and a second header.
        (void)SplitSectionTitles(page, i);
        f = page.Texts[size_t(i)].get();
        TTextElement* l = page.TextAt(i + 1);
        // Both f with its neighbour and the neighbour alone must match as a sure header. The table
        // then restarts under the same title with no kept header, so HeaderSearch reads the new
        // one.
        if (FCurrentTable->HeaderFound() && !FContext.Quirk(TBankQuirk::NoRestartAtSecondHeader) &&
            HeaderMatchSure(f, l, FCurrentTable->HeaderText, FContext.Bank()) &&
            HeaderMatchSure(l, nullptr, FCurrentTable->HeaderText, FContext.Bank()))
            FlushTable(false, FCurrentTable->HeaderText, false);

        TStep step = SectionRules(page, i, abandon);
        if (step == TStep::Next) {
            ++i;
            continue;
        }
        // Again repeats the loop at the same or a moved i without advancing. Abandon ends the page
        // without looking at the remaining texts.
        if (step == TStep::Again || abandon)
            continue;

        // Once a table has a header, texts are read as its rows; before that, they are searched
        // for a header or for rows without one.
        step = FCurrentTable->HeaderFound() ? RowsUnderHeader(page, i) : HeaderSearch(page, i);
        if (step == TStep::Again)
            continue;
        ++i;
    }
}

TPDFStatementParser::TStep TPDFStatementParser::JoinsAndRepairs(TPage& page, int& i)
{
    TTextElement* f = page.Texts[size_t(i)].get();
    TTextElement* l = page.TextAt(i + 1);
    TTextElement* n = page.TextAt(i + 2);

    // A lone dash with the next element at or below it is passed over. A dash on a higher line is
    // left for the trailing-minus join further down.
    if (f->Value() == QLatin1String("-") && l != nullptr && l->Top >= f->Top)
        return TStep::Next;

    const QString& title = FCurrentTable->HeaderText;
    // Header words are broken apart here. Check header words are broken only under a
    // deposit-and-check section title.
    if ((StartsWith(f->Value(), HeaderWords) ||
         (StartsWith(f->Value(), CheckHeaderWords) && StartsWith(title, DepositAndCheckSections))) &&
        !StartsWith(f->Value(), SectionStops))
        TTextElement::BreakIt(f, i, page);
    else if (f->isText() && f->StartsWithDate())
        TTextElement::BreakIt(f, i, page);

    if (f->isText() && f->Value().contains(QLatin1Char('.')) && !HasDigit(f->Value()) &&
        Contains(f->Value(), HeaderWordsWithCheck)) {
        f->SetValue(QString(f->Value()).replace(QLatin1Char('.'), QLatin1Char(' ')));
        if (StartsWith(f->Value(), ShortDateAndCheckWords))
            TTextElement::BreakHeader(f, i, page);
    }

    l = page.TextAt(i + 1);
    n = page.TextAt(i + 2);
    // A period written "date date THROUGH": the word goes between the dates.
    if (f->isDate() && IsDate(l) && n != nullptr && Exact(n->Value(), QStringLiteral("\"THROUGH\",\"TO\""))) {
        const QString word = n->Value();
        n->SetValue(l->Value());
        l->SetValue(word);
        if (FCurrentTable->Lines().empty())
            FlushTable(false, QString(), false);
    }

    if (f->Value().contains(QLatin1Char('=')))
        f->SetValue(QString(f->Value()).remove(QLatin1Char('=')));

    if (FContext.Quirk(TBankQuirk::DoubledTexts)) {
        const QString& v = f->Value();
        // Under DoubledTexts, a 12-character value whose first two characters equal its last two
        // keeps only its first six.
        if (v.size() == 12 && v.left(2) == v.right(2))
            f->SetValue(v.left(6));
    } else if (FContext.Quirk(TBankQuirk::DayDotMonthDates)) {
        // Under DayDotMonthDates, f and l are both rewritten, e.g. "05.03" becomes "05/03", so
        // they read as slash dates.
        for (TTextElement* e : {f, l})
            if (e != nullptr && e->Value().size() == 5 && e->Value().at(2) == QLatin1Char('.'))
                e->SetValue(QString(e->Value()).replace(2, 1, QLatin1Char('/')));
    }

    // A day and a month (and a year) written apart.
    int day = 0;
    l = page.TextAt(i + 1);
    // For example, "5" followed by "March" on the same top becomes "5 March". A whole number from
    // 2001 to 2099 that follows is appended as the year.
    if (IsNumber(f) && f->Value().size() <= 2 && PositiveInteger(f->Value(), day) && day <= 31 && l != nullptr &&
        l->Top == f->Top && Exact(l->Value(), MonthNames)) {
        f->SetValue(f->Value() + QLatin1Char(' ') + l->Value());
        page.RemoveText(i + 1);
        l = page.TextAt(i + 1);
        int year = 0;
        if (l != nullptr && l->isWholeNumber() && PositiveInteger(l->Value(), year) && year > 2000 && year < 2100) {
            f->SetValue(f->Value() + QLatin1Char(' ') + l->Value());
            page.RemoveText(i + 1);
        }
    } else if (f->isText() && Exact(f->Value(), MonthAbbreviations) && IsText(l) && l->Top == f->Top &&
               l->Value().size() <= 2 && PositiveInteger(l->Value(), day) && day <= 31) {
        f->SetValue(f->Value() + QLatin1Char(' ') + l->Value());
        page.RemoveText(i + 1);
    }

    l = page.TextAt(i + 1);
    // A trailing minus becomes a sign: "12.50" followed by "-" becomes "-12.50", and the width
    // grows to cover the dash.
    if (IsNumber(f) && l != nullptr && l->Value() == QLatin1String("-")) {
        f->SetValue(QLatin1Char('-') + f->Value());
        f->Width = LayoutUnits::Clamp(qint64(l->Right()) - f->Left + 1);
        page.RemoveText(i + 1);
    }

    // Titles split in two elements.
    l = page.TextAt(i + 1);
    if (l != nullptr) {
        static const struct
        {
            QString First;
            QString Second;
        } titlePairs[] = {
            {QStringLiteral("\"Daily\""), QStringLiteral("\"Balance\"")},
            {QStringLiteral("\"Statement\""), QStringLiteral("\"Date\"")},
            {QStringLiteral("\"Summary of\""), QStringLiteral("\"Checks\"")},
            {QStringLiteral("\"Other\""), QStringLiteral("\"Debits\"")},
            {QStringLiteral("\"Cardholder\""), QStringLiteral("\"Summary\"")},
            {QStringLiteral("\"YOUR TRANSACTION\""), QStringLiteral("\"DETAILS\"")},
            {QStringLiteral("\"DAILY\""), QStringLiteral("\"ENDING\",\"ACCOUNT\"")},
            {QStringLiteral("\"DAILYACCOUNT\""), QStringLiteral("\"ACTIVITY\"")},
            {QStringLiteral("\"HERES\""), QStringLiteral("\"WHAT\"")},
            {QStringLiteral("\"HERESWHAT\""), QStringLiteral("\"HAPPENED\"")},
        };
        // At most one pair is joined per pass. l is read again so the checks below see the element
        // now following the joined title.
        for (const auto& pair : titlePairs) {
            if (Exact(f->Value(), pair.First) && Exact(l->Value(), pair.Second)) {
                JoinNext(page, i, f, l);
                l = page.TextAt(i + 1);
                break;
            }
        }
    }
    // The tops must differ by less than two units. The joined text is checked after
    // SectionCleanUp, so "2 Deposits" counts like "Deposits"; a header word may also be split with
    // no space between its halves.
    if (l != nullptr && std::abs(qint64(f->Top) - l->Top) < 2 &&
        (StartsWith(SectionCleanUp(f->Value() + QLatin1Char(' ') + l->Value()), SectionTitles) ||
         Exact(f->Value() + l->Value(), HeaderWords))) {
        JoinNext(page, i, f, l);
        l = page.TextAt(i + 1);
    }

    if (l != nullptr && Exact(f->Value(), QStringLiteral("\"Transaction\"")) &&
        Exact(l->Value(), QStringLiteral("\"details\""))) {
        JoinNext(page, i, f, l);
        // Starts a titled, unskipped table with credits and checks turned off. Again then repeats
        // the loop at i, now under the new table.
        FlushTable(false, f->Value(), false);
        FCurrentTable->skip = false;
        FCurrentTable->Direction.Credits = false;
        FCurrentTable->Direction.Checks = false;
        return TStep::Again;
    }

    if (l != nullptr &&
        ((Exact(f->Value(), QStringLiteral("\"Balance\"")) && Exact(l->Value(), QStringLiteral("\"forward\""))) ||
         (Exact(f->Value(), QStringLiteral("\"Transactions by\"")) && Exact(l->Value(), QStringLiteral("\"date\""))) ||
         (Exact(f->Value(), QStringLiteral("\"Your Transaction\"")) &&
          Exact(l->Value(), QStringLiteral("\"details\""))))) {
        JoinNext(page, i, f, l);
        l = page.TextAt(i + 1);
    }
    n = page.TextAt(i + 2);
    if (f->isDate() && l != nullptr && Exact(l->Value(), QStringLiteral("\"through\",\"to\"")) && IsDate(n)) {
        JoinNext(page, i, f, l);
        // After the first join, n has moved to index i + 1, which is the index JoinNext removes.
        // The result is one "date through date" text.
        JoinNext(page, i, f, n);
        if (FCurrentTable->Lines().empty())
            FlushTable(false, QString(), false);
        l = page.TextAt(i + 1);
    }
    // For example, "March" followed by "2024" becomes "March 2024", so that date functions see the
    // month and year together.
    if (f->isText() && TDateHelper::HasMonth(f->Value()) && l != nullptr && l->isWholeNumber())
        JoinNext(page, i, f, l);
    return TStep::Continue;
}

bool TPDFStatementParser::PeriodRule(TDateTime d1, TDateTime d2, bool formB)
{
    if (d1 > 0 && d2 > 0) {
        // A period that crosses one year end, such as December 2023 to January 2024, keeps its
        // bounds on the table. Any other pair clears them and takes its year from the start date.
        if (YearOf(d2) == YearOf(d1) + 1) {
            FCurrentTable->fromdate = d1;
            FCurrentTable->todate = d2;
        } else {
            FCurrentTable->fromdate = 0;
            FCurrentTable->todate = 0;
            const int y = YearOf(d1);
            if (TPDFRunContext::PlausibleYear(y) && y != FContext.Year) {
                FContext.Year = y;
                // Only a period seen before the table settles the year for good.
                if (formB)
                    FContext.YearFound = true;
            }
        }
    }
    // A missing date is filled from the other one, and the earlier date is used below, so one
    // valid date is enough to set the year.
    if (d1 <= 0)
        d1 = d2;
    if (d2 <= 0)
        d2 = d1;
    if (d1 > d2)
        d1 = d2;
    if (d1 > 0) {
        const QDate date = DateValue::ToQDate(d1);
        const int y = date.year();
        // A new plausible year also sets the month and marks the year found, whatever formB is.
        // True is returned only when formB was asked for and the year changed.
        if (TPDFRunContext::PlausibleYear(y) && y != FContext.Year) {
            FContext.Year = y;
            FContext.Month = date.month();
            FContext.YearFound = true;
            return formB;
        }
    }
    return false;
}

void TPDFStatementParser::YearWordRule(const QString& text)
{
    // Reads four characters from the first "20". For example, "as of March 2024" gives 2024, but
    // "as of 20 March 2024" reads "20 M", which fails to convert, so nothing is set.
    const qsizetype at = text.indexOf(QLatin1String("20"));
    if (at < 0 || !Contains(text, QStringLiteral("\"as of\",\"year\",\"TO\",\"THROUGH\",\"TOTAL\"")))
        return;
    bool ok = false;
    const int y = text.mid(at, 4).toInt(&ok);
    if (ok && TPDFRunContext::PlausibleYear(y) && y != FContext.Year) {
        FContext.Year = y;
        FContext.YearFound = true;
    }
}

TPDFStatementParser::TStep TPDFStatementParser::YearRules(TPage& page, int i)
{
    TTextElement* f = page.Texts[size_t(i)].get();
    TDateTime d1 = 0;
    TDateTime d2 = 0;
    // A text with both FROM and TO that holds a date range sets the year but never marks it found
    // through formB.
    if (f->isText() && Contains(f->Value(), QStringLiteral("\"FROM\"")) &&
        Contains(f->Value(), QStringLiteral("\"TO\"")) && TDateHelper::FindDateRange(f->Value(), d1, d2))
        (void)PeriodRule(d1, d2, false);

    if (!f->isDate() || FContext.YearFound) {
        const auto& header = FCurrentTable->Header.Texts;
        int year = 0;
        // A plausible year number printed left of the first cell of a header of at least two cells
        // sets the year, without marking it found.
        if (IsNumber(f) && header.size() >= 2 && f->Left < header.front()->Right() &&
            PositiveInteger(f->Value(), year) && TPDFRunContext::PlausibleYear(year)) {
            FContext.Year = year;
        } else if (f->isText()) {
            // Only when the period changes the year does the text count as read; the walk then
            // moves past it.
            if (TDateHelper::FindDateRange(f->Value(), d1, d2) && PeriodRule(d1, d2, true))
                return TStep::Next;
            if (!FContext.YearFound)
                YearWordRule(f->Value());
        }
    } else {
        QString text = f->Value();
        TTextElement* l = page.TextAt(i + 1);
        TTextElement* n = page.TextAt(i + 2);
        const TDateTime first = FContext.DateOf(*f);
        // A date followed within two elements by a date more than 20 later is read as a range "d1
        // - d2", so the pair sets the year like a printed period.
        if (IsDate(l) && FContext.DateOf(*l) > first + 20)
            text = f->Value() + QStringLiteral(" - ") + l->Value();
        else if (IsDate(n) && FContext.DateOf(*n) > first + 20)
            text = f->Value() + QStringLiteral(" - ") + n->Value();
        if (TDateHelper::FindDateRange(text, d1, d2))
            (void)PeriodRule(d1, d2, false);
        if (!FContext.YearFound)
            YearWordRule(f->Value());
    }
    return TStep::Continue;
}

TPDFStatementParser::TStep TPDFStatementParser::SplitSectionTitles(TPage& page, int i)
{
    TTextElement* f = page.Texts[size_t(i)].get();
    TTextElement* l = page.TextAt(i + 1);
    TTextElement* n = page.TextAt(i + 2);
    const QString& title = FCurrentTable->HeaderText;
    const TBank bank = FContext.Bank();
    // Only two plain texts on the same top, neither a sure header and together under 40
    // characters, are candidates.
    if (!f->isText() || !IsText(l) || l->Top != f->Top || HeaderMatchSure(f, l, title, bank) ||
        HeaderMatchSure(l, nullptr, title, bank) || QString(f->Value() + l->Value()).size() >= 40)
        return TStep::Continue;
    QString probe = f->Value() + l->Value();
    if (IsText(n) && n->Top == f->Top && !HeaderMatchSure(n, nullptr, title, bank) &&
        QString(probe + n->Value()).size() < 40)
        probe += n->Value();
    // A title that names both deposits and withdrawals is left split. After the join, the next
    // text on the same top is joined too, whether or not it was part of probe.
    if (Contains(probe, SectionStops) && !(Contains(probe, DepositSections) && Contains(probe, WithdrawalSections))) {
        f->SetValue(f->Value() + QLatin1Char(' ') + l->Value());
        page.RemoveText(i + 1);
        TTextElement* after = page.TextAt(i + 1);
        if (IsText(after) && after->Top == f->Top) {
            f->SetValue(f->Value() + QLatin1Char(' ') + after->Value());
            page.RemoveText(i + 1);
        }
    }
    return TStep::Continue;
}

TPDFStatementParser::TStep TPDFStatementParser::SectionRules(TPage& page, int& i, bool& abandon)
{
    TTextElement* f = page.Texts[size_t(i)].get();
    TTextElement* l = page.TextAt(i + 1);
    TTextElement* n = page.TextAt(i + 2);
    TTextElement* before = page.TextAt(qint64(i) - 1);
    const TBank bank = FContext.Bank();
    const QString& v = f->Value();
    const int headerRight = FCurrentTable->Header.Right;
    // A title must be plain text, alone as text on its line, and not to the right of the current
    // header's right edge. A right edge of 0 means no header yet.
    if (!f->isText() || !(headerRight == 0 || headerRight >= f->Left) || FContext.Quirk(TBankQuirk::NoSectionTitles) ||
        !TTextElement::TextOnlyOnLine(*f, i, page))
        return TStep::Continue;
    // A deposit title directly next to a withdrawal or check title, in either order, is read as
    // part of one heading rather than as a section.
    if ((l != nullptr && StartsWith(l->Value(), WithdrawalAndCheckSections) && StartsWith(v, DepositSections)) ||
        (StartsWith(v, WithdrawalAndCheckSections) && before != nullptr &&
         StartsWith(before->Value(), DepositSections)))
        return TStep::Continue;

    const bool noRates = !Contains(v, QStringLiteral("\"RATES\",\"TRANSIT\""));
    const bool alone = NothingBesides(f, l);
    // The flags name what to clear: true resets skip or alltransactions to false. Direction is
    // always cleared.
    const auto clearDirection = [this](bool skip, bool alltransactions) {
        FCurrentTable->Direction = {};
        if (skip)
            FCurrentTable->skip = false;
        if (alltransactions)
            FCurrentTable->alltransactions = false;
    };

    // Totals.
    if (Contains(v, TotalPhrases) && !FContext.Quirk(TBankQuirk::TotalsKeepTable) && alone) {
        FlushTable(false, v, false);
        return TStep::Next;
    }
    // Table stop.
    if (Contains(v, TableStopPhrases) && noRates && !FCurrentTable->Lines().empty()) {
        FlushTable(false, v, false);
        return TStep::Next;
    }
    // A gap below the last row.
    if (!FCurrentTable->Lines().empty()) {
        const TLine& last = *FCurrentTable->Lines().back();
        // A text more than two row heights below the last row closes the table but keeps its
        // header. With last.Bottom 500 and height 10, a Top of 521 does this. The check then falls
        // through to the title rules below.
        if (!last.Texts.empty() && qint64(f->Top) > qint64(last.Bottom) + 2 * qint64(last.Texts.back()->Height))
            FlushTable(true, QString(), false);
    }
    // A section without transactions.
    if (StartsWith(v, NonTransactionSections) && noRates) {
        // The new table is skipped with both directions set. FLastGoodTable is cleared so a later
        // untitled table inherits nothing from before this section.
        FlushTable(false, v, false);
        FCurrentTable->skip = true;
        FCurrentTable->Direction.Debits = true;
        FCurrentTable->Direction.Credits = true;
        FLastGoodTable = nullptr;
        return TStep::Next;
    }
    // Statement summary.
    static const QString summaries =
        QStringLiteral(R"("STATEMENT DATE","AVERAGE COLLECTED","AVERAGE LENDER","ACCOUNT NUMBER",)"
                       R"("CHEQUE ACCOUNT NUMBER","CLASSIC BUSINESS ACC","STATEMENT OF ACCOUNT","DETAILED STATEMENT")");
    if (StartsWith(v, summaries) && !FContext.Quirk(TBankQuirk::SummaryKeepsTable) && noRates) {
        FlushTable(false, FCurrentTable->HeaderText, false);
        clearDirection(false, false);
        return TStep::Next;
    }
    // Activity section.
    if (StartsWith(v, ActivitySections) && StripDigits(v).size() < 40 && alone && noRates) {
        // The header is kept only for titles starting with "STATEMENT". Digits are stripped before
        // the length test, so dates in a title do not push it over 40 characters.
        FlushTable(StartsWith(v, QStringLiteral("\"STATEMENT\"")), v, false);
        clearDirection(true, true);
        return TStep::Next;
    }
    const QString cleaned = SectionCleanUp(v);
    // Transfers.
    if (Exact(cleaned, QStringLiteral("\"TRANSFERS\"")) && alone && noRates) {
        const bool previousOut = FCurrentTable->Direction.Debits;
        FlushTable(FContext.KeepSectionHeader, v, false);
        clearDirection(true, true);
        if (FContext.Quirk(TBankQuirk::TransfersTakeDirection)) {
            // Under TransfersTakeDirection, a transfer section takes the opposite of the previous
            // table's direction: outgoing before gives incoming, and anything else gives outgoing.
            FCurrentTable->Direction = previousOut ? TTableDirection::Out() : TTableDirection::In();
        }
        return TStep::Next;
    }
    // Withdrawals.
    if ((StartsWith(cleaned, WithdrawalSections) ||
         (StartsWith(v, QStringLiteral("\"PAYMENTS\"")) && FContext.StatementType != TStatementType::CreditCard)) &&
        !FContext.Quirk(TBankQuirk::NoMoneySections) && !HasDigit(v) && alone && noRates) {
        // When the next two texts form a sure header, the old header is dropped because a new one
        // follows directly.
        if (l != nullptr && n != nullptr && HeaderMatchSure(l, n, QString(), bank))
            FlushTable(false, v, false);
        else if (FContext.Quirk(TBankQuirk::SectionsStartFresh))
            FlushTable(false, v, false);
        else
            FlushTable(FContext.KeepSectionHeader, v, false);
        clearDirection(true, true);
        FCurrentTable->Direction = TTableDirection::Out();
        BalanceSkipRule();
        return TStep::Next;
    }
    // Hard break.
    if (StartsWith(v, QStringLiteral(R"("CARDHOLDER SUMMARY","SUMMARY THIS PERIOD","STATEMENT OF ACCOUNT")"))) {
        FlushTable(false, v, false);
        clearDirection(true, true);
        return TStep::Next;
    }
    // Checks.
    const bool digit = HasDigit(v);
    if (StartsWith(cleaned, CheckSections) &&
        (StripDigits(v).size() <= 39 || StartsWith(v, QStringLiteral("\"CONTINUED\""))) &&
        !Contains(v, QStringLiteral("\"ENDING\",\"BALANCE\"")) && (digit ? FWebPrinted : (alone || FWebPrinted))) {
        if (FContext.Quirk(TBankQuirk::SectionsStartFresh) ||
            FContext.Quirk(TBankQuirk::CheckDepositSectionsStartFresh) ||
            FContext.Quirk(TBankQuirk::CheckSectionsStartFresh)) {
            FlushTable(false, v, false);
        } else {
            // Finding the header right under a check title clears KeepSectionHeader in the
            // context, and it stays cleared for the rest of the file.
            if (l != nullptr && n != nullptr && HeaderMatchSure(l, n, v, bank))
                FContext.KeepSectionHeader = false;
            FlushTable(FContext.KeepSectionHeader, v, false);
        }
        clearDirection(true, true);
        FCurrentTable->Direction = TTableDirection::ChecksOut();
        BalanceSkipRule();
        // The rest of the title line joins the title.
        qint64 k = qint64(i) + 1;
        // Texts on the title's top are joined into the title. The scan stops at a text below the
        // title line, or at a sure header cell on a lower top.
        while (k < qint64(page.Texts.size())) {
            TTextElement* e = page.Texts[size_t(k)].get();
            if (e->Top > f->Bottom() || (e->Top > f->Top && HeaderMatchSure(e, nullptr, QString(), bank)))
                break;
            if (e->Top == f->Top) {
                f->SetValue(f->Value() + QLatin1Char(' ') + e->Value());
                page.RemoveText(int(k));
                continue;
            }
            ++k;
        }
        // i moves past the title line, and Again lets the walk go on from there without advancing
        // again.
        i = int(k);
        return TStep::Again;
    }
    // Deposits.
    if ((StartsWith(cleaned, DepositSections) ||
         (StartsWith(v, QStringLiteral("\"PAYMENTS\"")) && FContext.StatementType == TStatementType::CreditCard)) &&
        !Contains(v, WithdrawalSections) && noRates && !FContext.Quirk(TBankQuirk::NoMoneySections) && !digit &&
        alone) {
        if (FContext.Quirk(TBankQuirk::SectionsStartFresh) ||
            FContext.Quirk(TBankQuirk::CheckDepositSectionsStartFresh))
            FlushTable(false, v, false);
        else
            FlushTable(FContext.KeepSectionHeader, v, false);
        clearDirection(true, true);
        FCurrentTable->Direction = TTableDirection::In();
        return TStep::Next;
    }
    // A page of check images holds no more transactions.
    if (StartsWith(v, QStringLiteral("\"IMAGES FOR YOUR PLATINUM BUSINESS CHECKING ACCOUNT\""))) {
        abandon = true;
        return TStep::Next;
    }
    return TStep::Continue;
}

TPDFStatementParser::TStep TPDFStatementParser::RowsUnderHeader(TPage& page, int& i)
{
    TTextElement* f = page.Texts[size_t(i)].get();
    TCompleteTable& table = *FCurrentTable;
    TLine& header = table.Header;
    // A date printed left of a short-date header's first cell stretches the header's left edge to
    // that date, so the row is counted as under the header.
    if (f->isDate() && f->Right() < header.Left && Contains(header.Texts.front()->Value(), ShortDateHeaderWords)) {
        header.Texts.front()->Left = f->Left;
        header.Left = f->Left;
    }
    if (!f->UnderLine(header) || table.InLines(f))
        return TStep::Next;
    if (f->isDate())
        table.LastDate = f->Value();
    if (FContext.Quirk(TBankQuirk::RowsStartAtDatesOnly) && !f->isDate())
        return TStep::Next;
    // FindLine returns the row and sets end; i then moves at least one past the starting text,
    // which keeps the walk moving.
    int end = i;
    table.AddLine(table.FindLine(page, f, end));
    // A titled row makes this the last good table. An untitled table takes the last good table's
    // title and direction at its first row.
    if (!table.skip) {
        if (!table.HeaderText.isEmpty()) {
            FLastGoodTable = &table;
        } else if (FLastGoodTable != nullptr) {
            table.HeaderText = FLastGoodTable->HeaderText;
            table.Direction = FLastGoodTable->Direction;
        }
    }
    i = std::max(end, i + 1);
    return TStep::Again;
}

TPDFStatementParser::TStep TPDFStatementParser::HeaderSearch(TPage& page, int& i)
{
    TTextElement* f = page.Texts[size_t(i)].get();
    TTextElement* l = page.TextAt(i + 1);
    // Header repairs are skipped when an amount follows on the same line, since that pair reads as
    // a row, not a header.
    if (!Contains(f->Value(), QStringLiteral("\"SERIAL SEQUENCE\"")) &&
        !(l != nullptr && l->isAmount() && l->Top == f->Top)) {
        if (f->isText() && f->Value().contains(QLatin1Char('.')) && !HasDigit(f->Value()) &&
            Contains(f->Value(), HeaderWords))
            f->SetValue(QString(f->Value()).replace(QLatin1Char('.'), QLatin1Char(' ')));
        if (l == nullptr || !l->isAmount())
            TTextElement::BreakHeader(f, i, page);
        l = page.TextAt(i + 1);
    }

    // Banks whose headers appear only in check tables, per CheckHeadersOnly, search for a header
    // only under a check direction.
    if ((!FContext.CheckHeadersOnly || FCurrentTable->Direction.Checks) && l != nullptr &&
        HeaderMatchSure(f, l, FCurrentTable->HeaderText, FContext.Bank()) &&
        !FContext.Quirk(TBankQuirk::NoHeaderSearch)) {
        int end = i;
        if (!FindHeader(page, *FCurrentTable, end, f))
            return TStep::Next;
        TCompleteTable& table = *FCurrentTable;
        // A header with a Balance column marks the table as the full list unless it holds checks.
        // A table without one is subject to the balance skip rule.
        const bool balance = table.Header.HasText(QStringLiteral("Balance"));
        if (!table.alltransactions && !table.Direction.Checks && balance)
            table.alltransactions = true;
        if (!table.alltransactions && !balance)
            BalanceSkipRule();
        i = std::max(end, i + 1);
        return TStep::Again;
    }

    TCompleteTable& table = *FCurrentTable;
    std::unique_ptr<TLine> row;
    int end = i;
    // A row opens at a date, at a text that starts with a date, at any first-in-line text of a
    // check table, or at a whole number before a date. It does not open at a date followed by one
    // more than 20 later, nor at a text of the statement period.
    const bool opensRow =
        (f->isDate() || f->StartsWithDate() || table.Direction.Checks || (f->isWholeNumber() && IsDate(l))) &&
        !table.InLines(f) && table.FirstInLine(page, f, i) &&
        !(IsDate(l) && FContext.DateOf(*l) > FContext.DateOf(*f) + 20) && !FContext.PeriodTexts.contains(f);
    if (opensRow)
        row = table.FindLine(page, f, end);
    // A second chance for a whole number followed by a date or date-led text; this one leaves out
    // the period checks.
    if (!row && f->isWholeNumber() && !table.InLines(f) && table.FirstInLine(page, f, i) && l != nullptr &&
        (l->isDate() || l->StartsWithDate()))
        row = table.FindLine(page, f, end);
    if (!row)
        return TStep::Next;

    TLine* line = table.AddLine(std::move(row));
    if (!table.HeaderText.isEmpty()) {
        FLastGoodTable = &table;
    } else if (FLastGoodTable != nullptr && !FLastGoodTable->skip) {
        table.HeaderText = FLastGoodTable->HeaderText;
        table.Direction = FLastGoodTable->Direction;
    }
    // Each row found without a printed header gets an artificial header and then closes its table
    // at once. The next table keeps the title but, with keepheader false, starts unskipped and
    // with no header.
    table.ArtificialHeader(*line);
    BalanceSkipRule();
    table.AdjustAddedLine(*line);
    FlushTable(false, table.HeaderText, true);
    i = std::max(end, i + 1);
    return TStep::Again;
}
