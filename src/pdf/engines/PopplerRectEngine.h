// Quorble - the rectangle engine on Poppler's word list.
#pragma once

#include "pdf/PdfEngine.h"

#include <memory>
#include <vector>

namespace Poppler {
class Document;
}

/// Text rectangles, bounded text and character boxes of a PDF read through Poppler. A text rectangle is a run of
/// words that Poppler chains on one line, cut where a gap is wider than the chain's spaces by more than a fifth of
/// the text height (Poppler does not say which words one text operation drew); between words that Poppler separates by
/// a space the character list holds a generated space, and between runs a generated line break, both with an empty box
/// at the end of the character before them.
class TPopplerRectEngine final : public IRectEngine
{
public:
    TPopplerRectEngine();
    ~TPopplerRectEngine() override;
    TPopplerRectEngine(const TPopplerRectEngine&) = delete;
    TPopplerRectEngine& operator=(const TPopplerRectEngine&) = delete;

    void Activate(const QString& fileName, const QString& password) override;
    [[nodiscard]] bool IsActive() const override;
    int PageCount() override;
    /// Throws EPdfError when no document is open; a page that cannot be read is empty with size 0, and a page
    /// larger than 14400 points (the most a PDF may declare) has no text.
    void SelectPage(int pageNumber) override;
    double PageWidth() override;
    double PageHeight() override;
    int RectangleCount() override;
    /// An empty rectangle for an index out of range.
    TPdfRect GetRectangle(int index) override;
    /// The characters whose centre lies inside the rectangle, in reading order.
    QString TextInRectangle(const TPdfRect& rect) override;
    int CharacterIndexAtPos(double x, double y, double xTolerance, double yTolerance) override;
    int CharacterCount() override;
    char32_t GetCharacter(int index) override;
    TPdfRect GetCharacterRectangle(int index) override;

private:
    struct TChar
    {
        char32_t Code = 0;
        TPdfRect Box;
        bool Generated = false;
    };
    struct TRun
    {
        TPdfRect Box;
        int FirstChar = 0;
        int EndChar = 0;
    };

    [[noreturn]] void ThrowInactive() const;
    void ClearPage();
    void IndexRuns();
    /// Indexes of the runs that may reach into the band from `bottom` to `top`, ascending; every run that does
    /// is among them.
    const std::vector<int>& RunsInBand(double bottom, double top);

    std::unique_ptr<Poppler::Document> FDocument;
    QString FFailure;
    double FPageWidth = 0;
    double FPageHeight = 0;
    std::vector<TChar> FChars;
    std::vector<TRun> FRuns;
    // The runs by height on the page: bucket k holds the runs that reach into the band from
    // FBandOrigin + k * FBandStep to the next band; runs taller than a few bands, or without a finite box, are
    // in FTallRuns and belong to every band. Looking up a rectangle then reads its line, not the whole page.
    double FBandOrigin = 0;
    double FBandStep = 1;
    std::vector<std::vector<int>> FBands;
    std::vector<int> FTallRuns;
    std::vector<int> FCandidates;
};
