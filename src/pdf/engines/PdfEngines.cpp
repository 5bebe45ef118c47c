// Quorble - registers the MuPDF block engine and the Poppler rectangle engine with the core.
#include "pdf/engines/PdfEngines.h"

#include "pdf/PdfEngineFactory.h"
#include "pdf/engines/MuPdfBlockEngine.h"
#include "pdf/engines/PopplerRectEngine.h"

void RegisterPdfEngines()
{
    SetPdfEngineFactory([] { return std::make_unique<TMuPdfBlockEngine>(); },
                        [] { return std::make_unique<TPopplerRectEngine>(); });
}
