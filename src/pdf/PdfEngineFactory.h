// Quorble - the place where the program registers its PDF engines, so the core builds and tests without them.
#pragma once

#include "pdf/PdfEngine.h"

#include <functional>
#include <memory>

using TBlockEngineFactory = std::function<std::unique_ptr<IBlockEngine>()>;
using TRectEngineFactory = std::function<std::unique_ptr<IRectEngine>()>;

/// Registers the factories that create a fresh engine for each document; an empty function unregisters.
void SetPdfEngineFactory(TBlockEngineFactory blockFactory, TRectEngineFactory rectFactory);

/// A new block engine, or null when the program registered none.
[[nodiscard]] std::unique_ptr<IBlockEngine> CreateBlockEngine();

/// A new rectangle engine, or null when the program registered none.
[[nodiscard]] std::unique_ptr<IRectEngine> CreateRectEngine();
