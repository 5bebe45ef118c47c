// Quorble - registers the MuPDF block engine and the Poppler rectangle engine with the core.
#pragma once

/// Makes CreateBlockEngine and CreateRectEngine return the MuPDF and Poppler engines.
void RegisterPdfEngines();
