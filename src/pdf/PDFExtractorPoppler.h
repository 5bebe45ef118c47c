// Quorble - page extraction through the rectangle engine (Poppler in the program).
#pragma once

#include "pdf/PDFExtractor.h"

/// Reads each page as text rectangles and turns each into one raw fragment; a fragment holding spaces is rebuilt
/// from the page's characters and cut where a gap is wider than its height, since one rectangle may span several
/// table columns. The engine comes from CreateRectEngine; without one no pages are produced. A document that
/// cannot be opened raises EPdfError, except when the user cancels the password prompt: then there are no pages.
class TPDFExtractorPoppler : public TPDFExtractor
{
public:
    using TPDFExtractor::TPDFExtractor;

protected:
    void Parse(const QString& fileName, TPages& pages) override;
};
