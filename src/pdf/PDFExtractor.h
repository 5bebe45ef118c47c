// Quorble - turns a PDF file into pages of positioned text.
#pragma once

#include "pdf/Page.h"
#include "pdf/PdfEngine.h"

#include <QString>

/// Base of the engine extractors: Parse reads the raw fragments of every page, PostParse builds lines and
/// merges fragments into words and phrases. The base Parse produces no pages.
class TPDFExtractor
{
public:
    /// `passwordPrompt` is asked when a document needs a password; an empty prompt means no password.
    explicit TPDFExtractor(TPasswordPrompt passwordPrompt = {});
    virtual ~TPDFExtractor();
    TPDFExtractor(const TPDFExtractor&) = delete;
    TPDFExtractor& operator=(const TPDFExtractor&) = delete;

    /// Appends the pages of `fileName` to `pages`, post-processed. When Parse throws, nothing is appended.
    void Process(const QString& fileName, TPages& pages);

    /// Sorts each page's Chars, groups them into Lines and fills Texts with the merged elements.
    static void PostParse(TPages& pages);
    static void PostParse(TPage& page);

    /// Turns no-break spaces (U+00A0, and U+C2A0 as read in the wrong code page) into plain ones.
    static void PlainSpaces(QString& text);

protected:
    /// Appends one page per page of the document, each with its raw fragments in Chars.
    virtual void Parse(const QString& fileName, TPages& pages);

    [[nodiscard]] const TPasswordPrompt& PasswordPrompt() const { return FPasswordPrompt; }

private:
    TPasswordPrompt FPasswordPrompt;
};
