// Quorble - the conversion pipeline: statement files in, a QIF file out.
#pragma once

#include "app/AccountMapping.h"
#include "app/Duplicates.h"
#include "app/MappingTable.h"
#include "app/RowFill.h"
#include "model/ParsedTransaction.h"
#include "pdf/PdfEngine.h"
#include "readers/TextLines.h"

#include <QString>
#include <QStringList>

#include <functional>

/// Messages the pipeline has for the user; the window or the command line shows them.
enum class TConversionMessage
{
    RenameFile,     ///< a text file named for loading does not exist
    NoPdfText,      ///< a PDF gave no transactions
    CannotSave,     ///< the output file could not be written
    LoadFailed,     ///< a reader failed on a file (detail: file and reason)
    NoTransactions, ///< an OFX-family or QIF file gave no transactions (detail: the file)
    Unencodable,    ///< characters the output code page cannot hold were written as "?" (detail: count)
};

/// The English text of a message.
[[nodiscard]] QString ConversionMessageText(TConversionMessage message);

/// Output and input options of a conversion.
struct TConvertOptions
{
    int Target = 0;
    QString DateFormat = QStringLiteral("MM/DD'YYYY");
    bool MarkAllCleared = true;
    QString Encoding = QStringLiteral("Western");
    int AmountDecimals = 2;
    int ShareDecimals = 6;
    bool CommaDecimalSeparator = false;
    QString InputDateFormat = QStringLiteral("M/D/Y");
    int PdfLibrary = 0;
    /// The year given to dates without one ("Set year if missing"); 0 = this year.
    int Year = 0;
};

/// Outcome of writing a QIF file.
struct TSaveResult
{
    bool Ok = false;
    int Unencodable = 0;
    QString Error;
};

/// The loaded transactions of a run and the steps that load, review and write them. The transactions are
/// owned by their accounts; this list refers to them in load order.
class TConversion
{
public:
    using TMessageSink = std::function<void(TConversionMessage message, const QString& detail)>;
    /// Called often while a file loads, so a window can stay responsive; returning false cancels the load.
    using TProgressSink = std::function<bool(int transactionCount)>;

    TConversion();
    ~TConversion();
    TConversion(const TConversion&) = delete;
    TConversion& operator=(const TConversion&) = delete;

    void SetMessageSink(TMessageSink sink) { FMessageSink = std::move(sink); }
    void SetProgressSink(TProgressSink sink) { FProgressSink = std::move(sink); }
    /// Asks for the password of the PDF `fileName`, saying that the last one was wrong when `retry`; false
    /// when the user cancelled (the file is then skipped without a message).
    using TFilePasswordPrompt = std::function<bool(const QString& fileName, bool retry, QString& password)>;
    /// Asked when a PDF needs a password; without one such a PDF gives no pages.
    void SetPasswordPrompt(TFilePasswordPrompt prompt) { FPasswordPrompt = std::move(prompt); }

    /// Loads one file by its extension, then refreshes mapping tables, rows and accounts. Errors of a
    /// reader propagate (the transactions handed over before stay loaded). A load that the progress sink
    /// cancelled keeps nothing of the file; Cancelled() then tells so.
    void LoadStatementFile(const QString& fileName);
    /// Reads an OFX-family or QIF file.
    void LoadFile(const QString& fileName);
    /// Reads a PDF statement through the chosen engine; errors of the engine propagate.
    void ParsePDFFile(const QString& fileName);
    /// Takes a finished transaction of a reader.
    void AddTransactionCallback(TParsedTransaction* t);

    /// Refreshes what a load changes: mapping tables, rows, accounts (also after a reader failed, so
    /// that what it handed over is filled like the rest).
    void RefreshAfterLoad();
    /// Renumbers and refills every row, then lists the payees and categories shown for new rules.
    void UpdateTransactionsView();
    /// Refills every row without renumbering (a rule changed; a sorted grid keeps its numbers).
    void RepopulateItems();
    /// Frees every loaded transaction and forgets the listed accounts.
    void ClearTransactions();
    /// Gives every loaded date the year `year`, makes it the year of dates read later without one, then
    /// refills the rows.
    void AdjustYear(int year);
    /// The year box's value: Options.Year, or this year when unset.
    [[nodiscard]] int Year() const;

    /// Writes `list` (in any order; sorted here by account order) as a QIF file.
    TSaveResult SaveQIFFile(const QString& fileName, const TTransactionRefs& list);

    [[nodiscard]] const TTransactionRefs& Transactions() const { return FTransactions; }
    [[nodiscard]] const QStringList& LoadList() const { return FLoadList; }
    /// The lines of the last file loaded (the window's raw view): a text file's lines, or a PDF's extracted
    /// text page by page. A text file is kept as its bytes and its lines are made when asked for.
    [[nodiscard]] QStringList SourceLines() const;
    /// The lines of each page of the last file loaded when it was a PDF; empty for a text file.
    [[nodiscard]] const std::vector<QStringList>& SourcePages() const { return FSourcePages; }
    /// True when the last LoadStatementFile was cancelled.
    [[nodiscard]] bool Cancelled() const { return FCancelled; }

    TConvertOptions Options;
    TRowFillOptions RowOptions;
    TMappingTables Tables;
    TAccountMapping Accounts;
    /// Rows that repeat rows of an earlier file; marked after each load.
    TDuplicateFinder Duplicates;
    /// What the last load's check for repeated rows found.
    TDuplicateFinder::TFound LastDuplicates;
    /// The last PDF loaded prints no period, statement date or year: its dates without a year took Year().
    bool LastYearFromRun = false;

private:
    void Message(TConversionMessage message, const QString& detail = QString()) const;
    [[nodiscard]] bool Progress();
    /// Frees the transactions from position `first` of the list on.
    void DiscardFrom(size_t first);

    TTransactionRefs FTransactions;
    QStringList FLoadList;
    TTextLines FSource;       // a text file's own bytes; its lines are decoded only when read or shown
    QStringList FSourceLines; // a PDF's lines
    std::vector<QStringList> FSourcePages;
    bool FCancelled = false;
    size_t FDuplicatesCheckedUpTo = 0; // rows before this position were checked for repeats
    TMessageSink FMessageSink;
    TProgressSink FProgressSink;
    TFilePasswordPrompt FPasswordPrompt;
};
