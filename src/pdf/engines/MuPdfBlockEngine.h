// Quorble - the block engine on MuPDF's structured text.
#pragma once

#include "pdf/PdfEngine.h"

struct fz_context;
struct fz_page;
struct pdf_document;

/// Text blocks of a PDF read through MuPDF. One instance holds one document and its own MuPDF context; every
/// MuPDF failure becomes a return value, so nothing MuPDF raises reaches the caller.
class TMuPdfBlockEngine final : public IBlockEngine
{
public:
    TMuPdfBlockEngine() = default;
    ~TMuPdfBlockEngine() override;
    TMuPdfBlockEngine(const TMuPdfBlockEngine&) = delete;
    TMuPdfBlockEngine& operator=(const TMuPdfBlockEngine&) = delete;

    bool Open(const QString& fileName, const QString& password, bool& needsPassword) override;
    /// 0 when no document is open; never more than the document's object count, whatever the file claims.
    int PageCount() override;
    bool FindPage(int pageNumber) override;
    /// 0 when the page cannot be loaded.
    double PageWidth(int pageNumber) override;
    double PageHeight(int pageNumber) override;
    std::vector<TTextBlock> ExtractPageTextBlocks(int pageNumber) override;

private:
    void Close();
    void DropPage();
    /// Loads the page into the one-page cache; false when it does not exist or cannot be read.
    bool LoadPage(int pageNumber);

    fz_context* FContext = nullptr;
    pdf_document* FDocument = nullptr;
    fz_page* FPage = nullptr;
    int FPageNumber = 0;
    // Page box in MuPDF's space (y down); the block corners are turned into PDF points from it.
    double FPageX0 = 0;
    double FPageY0 = 0;
    double FPageX1 = 0;
    double FPageY1 = 0;
};
