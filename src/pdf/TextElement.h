// Quorble - a positioned piece of text on a PDF page and what kind of value it holds.
#pragma once

#include "model/DateValue.h"
#include "pdf/PdfEngine.h"
#include "recognition/DateHelper.h"

#include <QString>

#include <memory>
#include <vector>

class TCompleteTable;
class TLine;
class TPage;

/// Layout rectangle of the engine in points, as read (filled by the rectangle engine only).
using TPDFRect = TPdfRect;

/// Kind of value an element holds, decided when its text is set.
enum class TTextElementType : quint8
{
    tenull,
    tetext,
    tenumber,
    tedate
};

/// A piece of text with its box in layout units (1/300 inch, origin top-left, y downwards; right and bottom
/// edges inclusive). Setting the text classifies it as text, number or date.
class TTextElement
{
public:
    explicit TTextElement(const QString& aValue);
    TTextElement(const QString& aValue, int aTop, int aLeft, int aHeight, int aWidth);

    [[nodiscard]] const QString& Value() const { return FValue; }
    /// Stores the trimmed text and classifies it. A date written with "/" and an amount written with "."
    /// switch off dots as date separators for the rest of the document.
    void SetValue(const QString& value);
    /// A new element with `source`'s text and box (nothing else of it), classified as one made from that text.
    [[nodiscard]] static std::unique_ptr<TTextElement> CopyOf(const TTextElement& source);

    /// Year to assume when the text is a date without a year; 0 at creation.
    [[nodiscard]] int Year() const { return FYear; }
    void SetYear(int year) { FYear = year; }

    /// True for an element made up by the table logic, not read from the page.
    [[nodiscard]] bool IsArtificial() const { return FIsArtificial; }
    void SetIsArtificial(bool value) { FIsArtificial = value; }

    int Top = 0;
    int Height = 0;
    int Left = 0;
    int Width = 0;
    TTextElementType ElementType = TTextElementType::tenull;
    /// Header cell this element has been assigned to; not owned.
    TTextElement* HeaderElement = nullptr;
    /// Number of the extraction line the element came from; 0 unless set.
    int LineNumber = 0;
    TPDFRect OriginalRect;

    [[nodiscard]] int Right() const;
    [[nodiscard]] int Bottom() const;
    [[nodiscard]] int Middle() const;
    [[nodiscard]] int HMiddle() const;
    /// The amount the text holds; 0 when it holds none.
    [[nodiscard]] double AmountValue() const;
    /// The date the text holds (using Year() for a date without one); 0 when it holds none.
    [[nodiscard]] TDateTime DateValue() const;
    [[nodiscard]] const QString& OutputValue() const { return FValue; }

    [[nodiscard]] bool isText() const { return ElementType == TTextElementType::tetext; }
    [[nodiscard]] bool isDate() const { return ElementType == TTextElementType::tedate; }
    /// An amount with a decimal separator followed by digits (CheckIfAmount of the text).
    [[nodiscard]] bool isAmount() const;
    [[nodiscard]] bool isWholeNumber() const;

    /// True when `s` is an amount whose first "." (or, without a ".", first ",") is followed by digits.
    [[nodiscard]] static bool CheckIfAmount(const QString& s);
    [[nodiscard]] static bool CheckIfDate(const QString& s);

    /// Splits the text into a leading date and the rest; the longest date followed by a space within the
    /// first 19 characters wins. False (both outputs empty) when there is none.
    bool ExtractDate(QString& sdate, QString& smemo) const;
    /// The same for a leading amount.
    bool ExtractAmount(QString& samount, QString& smemo) const;
    [[nodiscard]] bool StartsWithDate() const;

    /// Same column: the two elements overlap horizontally.
    [[nodiscard]] bool FitsElementVertically(const TTextElement& t) const;
    /// Same band: the element overlaps the line vertically.
    [[nodiscard]] bool FitsLineHorizontally(const TLine& line) const;
    /// The element overlaps the line's horizontal extent.
    [[nodiscard]] bool FitsLineVertically(const TLine& header) const;
    [[nodiscard]] bool UnderLine(const TLine& line) const;
    /// The table has a description column and the element overlaps it horizontally.
    [[nodiscard]] bool FitsMemoColumn(const TCompleteTable& c) const;

    /// Whether an amount follows `tfirst` (at `tindex` in the page's Texts) on its row, looking at most 21
    /// elements ahead. Text elements met on the way are split with BreakIt.
    [[nodiscard]] static bool AmountOnLine(const TTextElement& tfirst, int tindex, TPage& page);
    /// Whether a date follows `tfirst` on its row, as AmountOnLine.
    [[nodiscard]] static bool DateOnLine(const TTextElement& tfirst, int tindex, TPage& page);
    /// Whether the up to four elements after and before `tfirst` on its row are all text.
    [[nodiscard]] static bool TextOnlyOnLine(const TTextElement& tfirst, int tindex, TPage& page);

    /// Splits `t` (at `tindex` in the page's Texts) at its spaces into one element per value, keeping dates
    /// and amounts written with spaces together; the new elements follow `t` in the page's Texts.
    static void BreakIt(TTextElement* t, int tindex, TPage& page);
    /// Splits a header element that holds several column titles into one element per title.
    static void BreakHeader(TTextElement* t, int tindex, TPage& page);

    /// What classifying a text found and what it depended on. Classifying the same text again finds the same
    /// and has the same effects while TDateHelper::Generation and the decimal separator stay as they were.
    struct TClassification
    {
        /// TDateHelper::Generation before classifying.
        quint64 Generation = 0;
        TDateHelper::TConfirmation Confirmation;
        /// The decimal separator the amount tests read; null when they read none.
        QChar Separator;
        TTextElementType Type = TTextElementType::tenull;
        /// How the stored text differs from the text classified.
        enum class TCut : quint8
        {
            None,
            /// Without its first character.
            First,
            /// Without its first character (a debit mark: D, S) and negative.
            FirstNegative,
            /// Without its last character (a credit mark after a blank: H).
            Last,
            /// Without its last character (a debit mark after a blank: S) and negative.
            LastNegative
        };
        TCut Cut = TCut::None;
    };
    static_assert(sizeof(TClassification) == 16, "kept with every element");

private:
    TTextElement() = default;
    void Apply(const QString& r, const TClassification& classification);

    QString FValue;
    int FYear = 0;
    bool FIsArtificial = false;
    /// FClassification is how FValue was classified (FValue is the text that was classified).
    bool FReusable = false;
    TClassification FClassification;
    /// isAmount of FValue under the decimal separator FAmountSeparator; -1 when not known. The table logic asks
    /// it of the same cells many times.
    mutable qint8 FIsAmount = -1;
    mutable QChar FAmountSeparator;
    /// ExtractDate found no leading date under TDateHelper::Generation FNoLeadingDateGeneration.
    mutable bool FNoLeadingDate = false;
    mutable quint64 FNoLeadingDateGeneration = 0;
};

/// Compares two elements for sorting: negative when `a` goes first, 0 when they are equal, positive else.
using TTextElementComparer = int (*)(const TTextElement* a, const TTextElement* b);

/// By Top, then by Left.
[[nodiscard]] int TextElementCharComparer(const TTextElement* a, const TTextElement* b);
/// By Left only.
[[nodiscard]] int TextElementStrictLeftComparer(const TTextElement* a, const TTextElement* b);
/// Into table columns: by row within one header cell, otherwise by column with a tolerance for cells that
/// overlap. Not transitive: sort with SortTextElements only.
[[nodiscard]] int TextElementColumnComparer(const TTextElement* a, const TTextElement* b);

/// Stable merge sort that stays well defined for comparers that are not strict weak orders.
void SortTextElements(std::vector<TTextElement*>& list, TTextElementComparer comparer);
void SortTextElements(std::vector<std::unique_ptr<TTextElement>>& list, TTextElementComparer comparer);
