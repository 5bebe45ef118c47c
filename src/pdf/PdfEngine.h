// Quorble - what the PDF extractors need of a PDF engine. Coordinates are PDF points with the origin at the
// bottom-left corner of the page and y growing upwards.
#pragma once

#include "readers/ConvertError.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

/// Asks the user for a document password; returns false when the user cancelled.
using TPasswordPrompt = std::function<bool(QString& password)>;
/// How often a document's password is asked for before the document is given up.
inline constexpr int MaxPasswordTries = 10;

/// Raised by an engine that cannot work on a document (not open, damaged beyond reading). `PasswordRequired`
/// tells a missing or wrong password apart from a file that is no readable PDF.
class EPdfError : public EConvertError
{
public:
    explicit EPdfError(const QString& message, bool passwordRequired = false)
        : EConvertError(message), FPasswordRequired(passwordRequired)
    {}
    [[nodiscard]] bool PasswordRequired() const { return FPasswordRequired; }

private:
    bool FPasswordRequired;
};

/// The text an engine's error starts with when asked about a document that is not open.
[[nodiscard]] inline QString InactiveComponentMessage(const QString& name)
{
    return QStringLiteral("Cannot perform this operation on an inactive ") + name + QStringLiteral(" component");
}

/// One text block: a run of characters on one line, ended by a gap wider than 0.2 of the font size or by two
/// spaces in a row (a single space stays inside, so a phrase is one block), with its four corners (1 top-left,
/// 2 top-right, 3 bottom-right, 4 bottom-left as drawn).
struct TTextBlock
{
    QString Text;
    double X[4] = {0, 0, 0, 0};
    double Y[4] = {0, 0, 0, 0};
};

/// The block engine: text blocks with four corner points.
class IBlockEngine
{
public:
    virtual ~IBlockEngine() = default;
    /// Opens the document read-only; false on failure, with `needsPassword` set when a password is missing
    /// or wrong.
    virtual bool Open(const QString& fileName, const QString& password, bool& needsPassword) = 0;
    virtual int PageCount() = 0;
    /// True when the 1-based page exists.
    virtual bool FindPage(int pageNumber) = 0;
    virtual double PageWidth(int pageNumber) = 0;
    virtual double PageHeight(int pageNumber) = 0;
    /// The page's text blocks in reading order; empty when the page cannot be read.
    virtual std::vector<TTextBlock> ExtractPageTextBlocks(int pageNumber) = 0;
};

/// A rectangle in points: Left < Right, Bottom < Top.
struct TPdfRect
{
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
};

/// The rectangle engine: text rectangles (runs of words of one line), bounded text and character boxes.
class IRectEngine
{
public:
    virtual ~IRectEngine() = default;
    /// Opens the document; throws EPdfError when it cannot (wrong or missing password included).
    virtual void Activate(const QString& fileName, const QString& password) = 0;
    [[nodiscard]] virtual bool IsActive() const = 0;
    /// Number of pages; throws EPdfError on a document that is not open.
    virtual int PageCount() = 0;
    /// Selects the 1-based page that the operations below read.
    virtual void SelectPage(int pageNumber) = 0;
    virtual double PageWidth() = 0;
    virtual double PageHeight() = 0;
    virtual int RectangleCount() = 0;
    virtual TPdfRect GetRectangle(int index) = 0;
    virtual QString TextInRectangle(const TPdfRect& rect) = 0;
    /// Index of the character at the point, negative when none.
    virtual int CharacterIndexAtPos(double x, double y, double xTolerance, double yTolerance) = 0;
    virtual int CharacterCount() = 0;
    /// The character's code point; 0 for an index out of range.
    virtual char32_t GetCharacter(int index) = 0;
    virtual TPdfRect GetCharacterRectangle(int index) = 0;
};
