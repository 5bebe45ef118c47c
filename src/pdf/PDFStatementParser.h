// Quorble - the PDF statement reader's choice of engine.
#pragma once

#include "model/ParsedTransaction.h"
#include "pdf/PDFExtractor.h"
#include "pdf/PdfEngine.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

/// Told of each stage of a PDF read (1 = text extracted), so a window can stay responsive.
using TPDFParserCallback = std::function<void(int stage, const QString& stext)>;

/// Reads PDF statements through the engine chosen by index.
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
    /// Returns true; errors of the rectangle engine on a document it cannot open propagate (EPdfError).
    bool Parse(const QString& fileName, TTransactionRefs& transactions, const TPDFParserCallback& callback);

    /// Index of the block engine in the engine list.
    static constexpr int MuPDFLibrary = 0;
    /// Index of the rectangle engine in the engine list.
    static constexpr int PopplerLibrary = 1;

    /// Replaces the content of `list` by the engine names, in index order.
    static void FillPDFLibraries(QStringList& list);
    /// The engine index for a stored setting value; names used by earlier versions map to the engine of
    /// the same kind, anything unknown to the block engine.
    [[nodiscard]] static int PDFLibraryFromSetting(const QString& value);

private:
    std::unique_ptr<TPDFExtractor> FExtractor;
};
