// Quorble - the block engine on MuPDF's structured text.
#include "pdf/engines/MuPdfBlockEngine.h"

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <QFile>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

void Quiet(void* /*user*/, const char* /*message*/) {}

// MuPDF reports failures with longjmp, which skips C++ destructors. So each helper below holds exactly one
// fz_try, no object with a destructor, and hands its results out through pointers into the caller's frame.

bool TryOpen(fz_context* ctx, const char* path, pdf_document** document)
{
    fz_try(ctx)
    {
        *document = pdf_open_document(ctx, path);
    }
    fz_catch(ctx)
    {
        return false;
    }
    return true;
}

bool TryNeedsPassword(fz_context* ctx, pdf_document* document, int* needed)
{
    fz_try(ctx)
    {
        *needed = pdf_needs_password(ctx, document);
    }
    fz_catch(ctx)
    {
        return false;
    }
    return true;
}

bool TryAuthenticate(fz_context* ctx, pdf_document* document, const char* password, int* granted)
{
    fz_try(ctx)
    {
        *granted = pdf_authenticate_password(ctx, document, password);
    }
    fz_catch(ctx)
    {
        return false;
    }
    return true;
}

bool TryCountPages(fz_context* ctx, pdf_document* document, int* count)
{
    fz_try(ctx)
    {
        *count = pdf_count_pages(ctx, document);
    }
    fz_catch(ctx)
    {
        return false;
    }
    return true;
}

bool TryLoadPage(fz_context* ctx, pdf_document* document, int index, fz_page** page, fz_rect* bounds)
{
    fz_try(ctx)
    {
        *page = fz_load_page(ctx, &document->super, index);
        *bounds = fz_bound_page(ctx, *page);
    }
    fz_catch(ctx)
    {
        fz_drop_page(ctx, *page);
        *page = nullptr;
        return false;
    }
    return true;
}

bool TryStructuredText(fz_context* ctx, fz_page* page, const fz_stext_options* options, fz_stext_page** text)
{
    fz_try(ctx)
    {
        *text = fz_new_stext_page_from_page(ctx, page, options);
    }
    fz_catch(ctx)
    {
        return false;
    }
    return true;
}

struct TStructuredTextDrop
{
    fz_context* Context;
    void operator()(fz_stext_page* text) const { fz_drop_stext_page(Context, text); }
};

// Everything below works on the finished structured text and calls nothing in MuPDF that can raise.

bool EndsBlock(int c)
{
    return c == '\t' || c == '\r' || c == '\n';
}

// How far a glyph box reaches above and below the baseline, in ems: one em in all, as much as a line of text of
// that size takes. MuPDF's own boxes span the font's ascender to descender, which for the standard fonts is the
// font's bounding box (about 1.4 em): taller than the line pitch of small print, so the boxes of consecutive
// lines would overlap.
constexpr float GlyphAscent = 0.8f;
constexpr float GlyphDescent = 0.2f;

// The glyph's box, one em tall, in the direction MuPDF's quad has (so skewed or scaled text keeps its shape).
// MuPDF builds the quad from the origin and the glyph's "up" vector times the font's ascender minus descender;
// multiplied by `perSpan`, one over that, it gives the vector of one em back (0 when the font has no height).
fz_quad EmQuad(const fz_stext_char& ch, float perSpan, float dirX, float dirY)
{
    fz_point up{(ch.quad.ul.x - ch.quad.ll.x) * perSpan, (ch.quad.ul.y - ch.quad.ll.y) * perSpan};
    if (!(std::isfinite(up.x) && std::isfinite(up.y)) || (up.x == 0 && up.y == 0)) {
        // A font without a usable height: a right angle to the baseline, as long as the font size (y grows
        // downwards, so "up" from (1, 0) is (0, -1)).
        up.x = dirY * ch.size;
        up.y = -dirX * ch.size;
    }
    const fz_point advance{ch.quad.lr.x - ch.quad.ll.x, ch.quad.lr.y - ch.quad.ll.y};
    fz_quad quad;
    quad.ll = fz_make_point(ch.origin.x - GlyphDescent * up.x, ch.origin.y - GlyphDescent * up.y);
    quad.ul = fz_make_point(ch.origin.x + GlyphAscent * up.x, ch.origin.y + GlyphAscent * up.y);
    quad.lr = fz_make_point(quad.ll.x + advance.x, quad.ll.y + advance.y);
    quad.ur = fz_make_point(quad.ul.x + advance.x, quad.ul.y + advance.y);
    return quad;
}

// fz_rect_from_quad and fz_union_rect (an empty box adds nothing), here so that they cost no call for every
// character of a page.
fz_rect QuadBounds(const fz_quad& q)
{
    return {std::min({q.ll.x, q.lr.x, q.ul.x, q.ur.x}), std::min({q.ll.y, q.lr.y, q.ul.y, q.ur.y}),
            std::max({q.ll.x, q.lr.x, q.ul.x, q.ur.x}), std::max({q.ll.y, q.lr.y, q.ul.y, q.ur.y})};
}

fz_rect Unite(const fz_rect& a, const fz_rect& b)
{
    if (fz_is_empty_rect(b))
        return a;
    if (fz_is_empty_rect(a))
        return b;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// A block's text is collected in a plain buffer and becomes a QString once, when the block ends.
using TTextBuffer = QVarLengthArray<char16_t, 256>;

// U+FEFF (a zero-width no-break space, also the byte order mark) adds nothing to the text.
void AppendCodePoint(TTextBuffer& text, int c)
{
    const bool valid = c > 0 && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
    const char32_t code = valid ? static_cast<char32_t>(c) : U'\uFFFD';
    if (code == U'\uFEFF')
        return;
    if (QChar::requiresSurrogates(code)) {
        text.append(QChar::highSurrogate(code));
        text.append(QChar::lowSurrogate(code));
    } else {
        text.append(static_cast<char16_t>(code));
    }
}

/// Collects one line's characters into blocks. A block ends at a gap wider than 0.2 of the font size, at two
/// spaces in a row and at a tab; a single space stays inside, so a phrase is one block.
class TBlockCollector
{
public:
    TBlockCollector(fz_context* context, std::vector<TTextBlock>& blocks, double originX, double originY)
        : FContext(context), FBlocks(blocks), FOriginX(originX), FOriginY(originY)
    {}

    void StartLine(const fz_stext_line& line)
    {
        Flush();
        FDirX = line.dir.x;
        FDirY = line.dir.y;
        FHorizontal = line.wmode == 0 && line.dir.x > 0 && std::fabs(line.dir.y) < 1e-3f;
        FVertical = line.wmode != 0;
    }

    void Add(const fz_stext_char& ch)
    {
        if (EndsBlock(ch.c)) {
            Flush();
            return;
        }
        const bool space = ch.c == ' ';
        // Vertical writing has no baseline box to shorten; its quads stay as they are.
        const TGlyph glyph{FVertical ? ch.quad : EmQuad(ch, PerFontSpan(ch.font), FDirX, FDirY), ch.size};
        if (FCount == 0) {
            if (!space)
                Start(glyph, ch.c);
            return;
        }
        // Distance along the baseline from the previous glyph's end (a space is a glyph too) to this one's start.
        const TGlyph& previous = FPendingSpace ? FSpace : FLast;
        const float gap =
            FDirX * (glyph.Quad.ll.x - previous.Quad.lr.x) + FDirY * (glyph.Quad.ll.y - previous.Quad.lr.y);
        const float limit = 0.2f * previous.Size;
        if (gap > limit || gap < -limit) {
            Flush();
            if (!space)
                Start(glyph, ch.c);
            return;
        }
        if (space) {
            // One space separates words of a phrase; a second one is layout and ends the block.
            if (FPendingSpace) {
                Flush();
                return;
            }
            FSpace = glyph;
            FPendingSpace = true;
            return;
        }
        if (FPendingSpace)
            FText.append(u' ');
        FPendingSpace = false;
        FBox = Unite(FBox, QuadBounds(glyph.Quad));
        FLast = glyph;
        ++FCount;
        AppendCodePoint(FText, ch.c);
    }

    void Flush()
    {
        FPendingSpace = false;
        if (FCount == 0)
            return;
        TTextBlock block;
        block.Text = QString(reinterpret_cast<const QChar*>(FText.constData()), FText.size());
        if (FHorizontal) {
            SetCorner(block, 0, FBox.x0, FBox.y0);
            SetCorner(block, 1, FBox.x1, FBox.y0);
            SetCorner(block, 2, FBox.x1, FBox.y1);
            SetCorner(block, 3, FBox.x0, FBox.y1);
        } else {
            // Turned text keeps its true corners, so the caller sees it is not upright.
            SetCorner(block, 0, FFirst.Quad.ul.x, FFirst.Quad.ul.y);
            SetCorner(block, 1, FLast.Quad.ur.x, FLast.Quad.ur.y);
            SetCorner(block, 2, FLast.Quad.lr.x, FLast.Quad.lr.y);
            SetCorner(block, 3, FFirst.Quad.ll.x, FFirst.Quad.ll.y);
        }
        FBlocks.push_back(std::move(block));
        FText.clear();
        FCount = 0;
    }

private:
    // What the block needs of a character besides its code: its box and font size.
    struct TGlyph
    {
        fz_quad Quad{};
        float Size = 0;
    };

    // One over the font's ascender minus descender in ems, 0 when that is no height; a line's characters mostly
    // share one font.
    float PerFontSpan(fz_font* font)
    {
        if (font != FFont) {
            FFont = font;
            const float span = font ? fz_font_ascender(FContext, font) - fz_font_descender(FContext, font) : 0;
            FPerFontSpan = std::isfinite(span) && span > 0.01f ? 1 / span : 0;
        }
        return FPerFontSpan;
    }

    void Start(const TGlyph& glyph, int c)
    {
        FFirst = glyph;
        FLast = glyph;
        FBox = QuadBounds(glyph.Quad);
        FCount = 1;
        AppendCodePoint(FText, c);
    }

    // MuPDF's y grows downwards from the top of the page; points grow upwards from the bottom.
    void SetCorner(TTextBlock& block, int corner, float x, float y) const
    {
        block.X[corner] = static_cast<double>(x) - FOriginX;
        block.Y[corner] = FOriginY - static_cast<double>(y);
    }

    fz_context* FContext;
    std::vector<TTextBlock>& FBlocks;
    double FOriginX;
    double FOriginY;
    float FDirX = 1;
    float FDirY = 0;
    bool FHorizontal = true;
    bool FVertical = false;
    fz_font* FFont = nullptr;
    float FPerFontSpan = 0;
    TTextBuffer FText;
    int FCount = 0;
    TGlyph FFirst;
    TGlyph FLast;
    bool FPendingSpace = false;
    TGlyph FSpace;
    fz_rect FBox{};
};

} // namespace

TMuPdfBlockEngine::~TMuPdfBlockEngine()
{
    Close();
}

void TMuPdfBlockEngine::Close()
{
    DropPage();
    if (FContext) {
        pdf_drop_document(FContext, FDocument);
        fz_drop_context(FContext);
    }
    FDocument = nullptr;
    FContext = nullptr;
}

void TMuPdfBlockEngine::DropPage()
{
    if (FContext)
        fz_drop_page(FContext, FPage);
    FPage = nullptr;
    FPageNumber = 0;
    FPageX0 = FPageY0 = FPageX1 = FPageY1 = 0;
}

bool TMuPdfBlockEngine::Open(const QString& fileName, const QString& password, bool& needsPassword)
{
    Close();
    needsPassword = false;
    FContext = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    if (!FContext)
        return false;
    fz_set_error_callback(FContext, Quiet, nullptr);
    fz_set_warning_callback(FContext, Quiet, nullptr);

    const QByteArray path = QFile::encodeName(fileName);
    if (!TryOpen(FContext, path.constData(), &FDocument) || !FDocument) {
        Close();
        return false;
    }
    // Opening already tried the empty password.
    int locked = 1;
    if (!TryNeedsPassword(FContext, FDocument, &locked)) {
        Close();
        return false;
    }
    if (locked) {
        QByteArray secret = password.toUtf8();
        int granted = 0;
        const bool unlocked =
            !secret.isEmpty() && TryAuthenticate(FContext, FDocument, secret.constData(), &granted) && granted != 0;
        secret.fill('\0');
        if (!unlocked) {
            needsPassword = true;
            Close();
            return false;
        }
    }
    return true;
}

int TMuPdfBlockEngine::PageCount()
{
    if (!FDocument)
        return 0;
    int count = 0;
    if (!TryCountPages(FContext, FDocument, &count))
        return 0;
    // The page count is a number in the file; every real page takes an object, so a larger count is a lie
    // that would only make us ask for pages that are not there.
    return std::clamp(count, 0, std::max(pdf_xref_len(FContext, FDocument), 0));
}

bool TMuPdfBlockEngine::LoadPage(int pageNumber)
{
    if (!FDocument || pageNumber < 1)
        return false;
    if (FPage && FPageNumber == pageNumber)
        return true;
    DropPage();
    fz_rect bounds{};
    if (!TryLoadPage(FContext, FDocument, pageNumber - 1, &FPage, &bounds))
        return false;
    FPageNumber = pageNumber;
    FPageX0 = bounds.x0;
    FPageY0 = bounds.y0;
    FPageX1 = bounds.x1;
    FPageY1 = bounds.y1;
    return true;
}

bool TMuPdfBlockEngine::FindPage(int pageNumber)
{
    return LoadPage(pageNumber);
}

double TMuPdfBlockEngine::PageWidth(int pageNumber)
{
    return LoadPage(pageNumber) ? FPageX1 - FPageX0 : 0;
}

double TMuPdfBlockEngine::PageHeight(int pageNumber)
{
    return LoadPage(pageNumber) ? FPageY1 - FPageY0 : 0;
}

std::vector<TTextBlock> TMuPdfBlockEngine::ExtractPageTextBlocks(int pageNumber)
{
    std::vector<TTextBlock> blocks;
    if (!LoadPage(pageNumber))
        return blocks;
    // Our own gap rule makes the blocks, so MuPDF must not invent spaces; ligatures are spelt out.
    fz_stext_options options{};
    options.flags = FZ_STEXT_INHIBIT_SPACES;
    fz_stext_page* raw = nullptr;
    if (!TryStructuredText(FContext, FPage, &options, &raw))
        return blocks;
    const std::unique_ptr<fz_stext_page, TStructuredTextDrop> text(raw, TStructuredTextDrop{FContext});

    TBlockCollector collector(FContext, blocks, FPageX0, FPageY1);
    for (const fz_stext_block* block = text->first_block; block; block = block->next) {
        if (block->type != FZ_STEXT_BLOCK_TEXT)
            continue;
        for (const fz_stext_line* line = block->u.t.first_line; line; line = line->next) {
            collector.StartLine(*line);
            for (const fz_stext_char* ch = line->first_char; ch; ch = ch->next)
                collector.Add(*ch);
        }
    }
    collector.Flush();
    return blocks;
}
