// Quorble - page extraction through the block engine (MuPDF in the program).
#pragma once

#include "pdf/PDFExtractor.h"

/// Reads each page as text blocks with four corners and turns every upright block into one raw fragment, with
/// the height corrected for blocks whose box is far taller than their text. The engine comes from
/// CreateBlockEngine; without one, and for a file that cannot be opened, no pages are produced.
class TPDFExtractorMuPDF : public TPDFExtractor
{
public:
    using TPDFExtractor::TPDFExtractor;

protected:
    void Parse(const QString& fileName, TPages& pages) override;
};
