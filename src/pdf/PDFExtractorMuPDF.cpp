// Quorble - page extraction through the block engine (MuPDF in the program).
#include "pdf/PDFExtractorMuPDF.h"

#include "pdf/LayoutUnits.h"
#include "pdf/PdfEngineFactory.h"
#include "recognition/Amounts.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

using LayoutUnits::Scale;

// Longer blocks are running text, not statement cells.
constexpr qsizetype MaxBlockLength = 1000;
// A page whose size reads as 0 is treated as this large.
constexpr int UnknownPageSize = 10000;

int PageSize(double points)
{
    const int size = LayoutUnits::Round(points * Scale);
    return size == 0 ? UnknownPageSize : size;
}

// A box taller than twice the estimated character width holds text drawn in a tall frame; the character
// width estimate is a better height then.
int CorrectedHeight(int height, int width, qsizetype characters)
{
    if (height < 8)
        height = 8;
    if (height > 10) {
        const double w = double(width) / double(characters) * 8 / 5;
        if (w <= 0)
            height = 1;
        else if (height / w > 2)
            height = std::max(LayoutUnits::Round(w), 1);
    }
    return std::min(height, 100);
}

void AddBlock(TTextBlock& block, TPage& page)
{
    // The block's text is not needed afterwards: it becomes the element's text without a copy.
    QString text = std::move(block.Text);
    TPDFExtractor::PlainSpaces(text);
    text = std::move(text).trimmed();
    if (text.isEmpty() || text.size() > MaxBlockLength)
        return;

    double x[4];
    double y[4];
    for (int i = 0; i < 4; ++i) {
        x[i] = std::fabs(block.X[i] * Scale);
        y[i] = std::fabs(block.Y[i] * Scale);
    }
    // Turned text: its left edge is not vertical.
    if (x[0] != x[3])
        return;
    const double left = x[0];
    const double right = std::max(x[1], x[2]);
    const double yTop = std::min(y[0], y[1]);
    const double yBottom = std::max(y[2], y[3]);

    const int top = LayoutUnits::Clamp(static_cast<long long>(page.Height) - LayoutUnits::Trunc(yTop));
    // A block running off the page ends at the page's edge; it never reaches back across the page.
    const int width =
        right > page.Width
            ? std::max(LayoutUnits::Clamp(static_cast<long long>(page.Width) - LayoutUnits::Trunc(left)), 1)
            : LayoutUnits::Trunc(std::fabs(left - right));
    const int height = CorrectedHeight(LayoutUnits::Trunc(std::fabs(yTop - yBottom)), width, text.size());
    page.AddChar(std::make_unique<TTextElement>(text, top, LayoutUnits::Trunc(left), height, width));
}

} // namespace

void TPDFExtractorMuPDF::Parse(const QString& fileName, TPages& pages)
{
    if (!QFileInfo(fileName).isFile())
        return;
    const std::unique_ptr<IBlockEngine> engine = CreateBlockEngine();
    if (!engine)
        return;
    bool needsPassword = false;
    bool open = engine->Open(fileName, QString(), needsPassword);
    // A wrong password asks again, until the user gives up (or a prompt that never learns has had its tries).
    for (int tries = 0; !open && needsPassword && PasswordPrompt() && tries < MaxPasswordTries; ++tries) {
        QString password;
        const bool confirmed = PasswordPrompt()(password);
        if (confirmed)
            open = engine->Open(fileName, password, needsPassword);
        password.fill(QChar(0));
        if (!confirmed)
            break;
    }
    if (!open)
        return;

    // Every fragment's text is classified; no events are processed from here on, so the locale stays as it is.
    const TDecimalSeparatorSnapshot separator;
    const int count = engine->PageCount();
    for (int number = 1; number <= count; ++number) {
        if (!engine->FindPage(number))
            continue;
        auto page = std::make_unique<TPage>();
        page->Number = number;
        page->Height = PageSize(engine->PageHeight(number));
        page->Width = PageSize(engine->PageWidth(number));
        if (number == 1)
            page->Filename = fileName;
        std::vector<TTextBlock> blocks = engine->ExtractPageTextBlocks(number);
        page->Chars.reserve(blocks.size());
        for (TTextBlock& block : blocks)
            AddBlock(block, *page);
        pages.push_back(std::move(page));
    }
}
