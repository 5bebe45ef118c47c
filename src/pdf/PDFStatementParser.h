// Quorble - the PDF statement reader: extraction, the walk over the pages and the transactions.
#pragma once

#include "model/ParsedTransaction.h"
#include "pdf/CompleteTable.h"
#include "pdf/PDFExtractor.h"
#include "pdf/PDFRunContext.h"
#include "pdf/PdfEngine.h"
#include "pdf/StatementBalances.h"
#include "pdf/WalkStep.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

/// Told of each stage of a PDF read (1 = text extracted), so a window can stay responsive.
using TPDFParserCallback = std::function<void(int stage, const QString& stext)>;

/// Reads PDF statements through the engine chosen by index: extracts the pages, recognises the bank, the kind
/// of statement and the column headers, gathers the rows of the statement tables and turns them into
/// transactions of the "Default" account. One parser serves one file.
class TPDFStatementParser
{
public:
    /// `pdfLibrary` selects the engine (the rectangle engine's index selects it, anything else the block
    /// engine); `passwordPrompt` is asked when a document needs a password.
    explicit TPDFStatementParser(int pdfLibrary, TPasswordPrompt passwordPrompt = {});
    ~TPDFStatementParser();
    TPDFStatementParser(const TPDFStatementParser&) = delete;
    TPDFStatementParser& operator=(const TPDFStatementParser&) = delete;

    /// Extracts the pages of `fileName` and appends the statement's transactions to `transactions`.
    /// Returns true; every error on the way (a document an engine cannot open, memory) reaches the caller as
    /// EPdfError, an EConvertError.
    bool Parse(const QString& fileName, TTransactionRefs& transactions, const TPDFParserCallback& callback);
    /// Walks `pages` and appends the transactions of their tables to `transactions`. The pages must outlive
    /// the parser's tables, which refer to their elements.
    void Run(TPages& pages, TTransactionRefs& transactions);

    /// Index of the block engine in the engine list.
    static constexpr int MuPDFLibrary = 0;
    /// Index of the rectangle engine in the engine list.
    static constexpr int PopplerLibrary = 1;

    /// Replaces the content of `list` by the engine names, in index order.
    static void FillPDFLibraries(QStringList& list);
    /// The engine index for a stored setting value; names used by earlier versions map to the engine of
    /// the same kind, anything unknown to the block engine.
    [[nodiscard]] static int PDFLibraryFromSetting(const QString& value);

    /// The bank that text `s` names, given the bank known so far; `current` when none.
    [[nodiscard]] static TBank DetermineBank(const QString& s, TBank current);
    /// With no type known yet: CreditCard for a credit-card text, BankAccount for a bank-account text, else
    /// Unknown. With a type known: Unknown.
    [[nodiscard]] static TStatementType DetermineType(const QString& s, TStatementType currentType);
    /// `s` may be (part of) a column title.
    [[nodiscard]] static bool HeaderMatch(const QString& s);
    /// `t` is a column title, judged with the element after it (may be null), the section's title and the bank.
    [[nodiscard]] static bool HeaderMatchSure(const TTextElement* t, const TTextElement* tnext,
                                              const QString& lastheader, TBank bank);
    /// Collects the header of `table` starting at `first` (at `ifirst` in the page's Texts). True when a usable
    /// header was found; `ifirst` is then the index after the last header cell. Otherwise the header is empty.
    bool FindHeader(TPage& page, TCompleteTable& table, int& ifirst, TTextElement* first);
    /// Closes the current table and starts a new one titled `NewHeaderText`.
    void FlushTable(bool keepheader, const QString& NewHeaderText, bool keepskip);
    /// `s` without a count in front ("3 WITHDRAWALS" gives "WITHDRAWALS").
    [[nodiscard]] static QString SectionCleanUp(const QString& s);

    /// The text of each page of the last Parse as the engine extracted it, one entry per line (elements left
    /// to right, separated by a space), for the user to look at.
    [[nodiscard]] const std::vector<QStringList>& PageLines() const { return FPageLines; }

    /// Every table started so far, in order.
    [[nodiscard]] const std::vector<std::unique_ptr<TCompleteTable>>& CompleteTables() const { return FCompleteTables; }
    [[nodiscard]] TCompleteTable* CurrentTable() const { return FCurrentTable; }
    [[nodiscard]] TPDFRunContext& Context() { return FContext; }
    /// The file prints no period, statement date or year, and some of its dates print no year: those took the
    /// year given for the run.
    [[nodiscard]] bool YearFromRun() const { return FYearlessRows > 0; }
    /// The statement was printed from a web browser.
    [[nodiscard]] bool WebPrinted() const { return FWebPrinted; }

private:
    using TStep = TWalkStep;

    void DropTables();

    void ClassifyStatement(TPages& pages);
    void ReadStatementPeriod(const TPages& pages);
    void CleanUpPage(TPage& page, bool firstPage);
    void StartPageTable(TPage& page, bool firstPage);
    void WalkPage(TPage& page, bool firstPage);
    TStep JoinsAndRepairs(TPage& page, int& i);
    TStep YearRules(TPage& page, int i);
    bool PeriodRule(TDateTime d1, TDateTime d2, bool formB);
    void YearWordRule(const QString& text);
    TStep SplitSectionTitles(TPage& page, int i);
    TStep SectionRules(TPage& page, int& i, bool& abandon);
    TStep RowsUnderHeader(TPage& page, int& i);
    TStep HeaderSearch(TPage& page, int& i);
    void BalanceSkipRule();
    [[nodiscard]] static bool HasBalanceList(const TCompleteTable& table);
    void MakeTransactions(TTransactionRefs& transactions);

    std::unique_ptr<TPDFExtractor> FExtractor;
    std::vector<QStringList> FPageLines;
    TPDFRunContext FContext;
    /// The last table that received rows and is not skipped; not owned.
    TCompleteTable* FLastGoodTable = nullptr;
    /// The table being filled; not owned (it is the last of FCompleteTables).
    TCompleteTable* FCurrentTable = nullptr;
    std::vector<std::unique_ptr<TCompleteTable>> FCompleteTables;
    bool FWebPrinted = false;
    /// A closed table lists all transactions with a balance column and has rows: tables closed are not changed
    /// again, so this is decided once for each when it closes.
    bool FClosedBalanceList = false;
    /// The accounts and balances the statement prints; the transactions are proven by them.
    TStatementBalances FBalances;
    int FYearlessRows = 0;
    QString FFileName;
};
