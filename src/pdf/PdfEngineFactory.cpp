// Quorble - the place where the program registers its PDF engines, so the core builds and tests without them.
#include "pdf/PdfEngineFactory.h"

#include <utility>

namespace {

struct TFactories
{
    TBlockEngineFactory Block;
    TRectEngineFactory Rect;
};

TFactories& Factories()
{
    static TFactories factories;
    return factories;
}

} // namespace

void SetPdfEngineFactory(TBlockEngineFactory blockFactory, TRectEngineFactory rectFactory)
{
    Factories().Block = std::move(blockFactory);
    Factories().Rect = std::move(rectFactory);
}

std::unique_ptr<IBlockEngine> CreateBlockEngine()
{
    return Factories().Block ? Factories().Block() : nullptr;
}

std::unique_ptr<IRectEngine> CreateRectEngine()
{
    return Factories().Rect ? Factories().Rect() : nullptr;
}
