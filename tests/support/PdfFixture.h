// Quorble - writes small PDF files for the tests: pages of a given size with Helvetica text at given places.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace PdfFixture {

/// One text drawn with Helvetica; X, Y is the start of the baseline in points from the bottom-left corner.
struct TFixtureText
{
    double X = 0;
    double Y = 0;
    double FontSize = 10;
    QString Text;
    /// Counter-clockwise turn of the baseline in degrees.
    double Angle = 0;
    /// Helvetica-Bold instead of Helvetica.
    bool Bold = false;
};

/// A grey image of `Columns` x `Rows` pixels drawn into the box X, Y (bottom-left), Width, Height in points.
struct TFixtureImage
{
    double X = 0;
    double Y = 0;
    double Width = 100;
    double Height = 100;
    int Columns = 8;
    int Rows = 8;
};

struct TFixturePage
{
    double Width = 612;
    double Height = 792;
    std::vector<TFixtureText> Texts{};
    /// Content-stream operators drawn before the texts (rules, shaded boxes), e.g. from Rule() and Shade().
    QByteArray Drawing{};
    /// The page's /Rotate entry: 0, 90, 180 or 270.
    int Rotate = 0;
    std::vector<TFixtureImage> Images{};
};

/// Width in points of `text` set in Helvetica (or Helvetica-Bold) at `fontSize`; the files carry the same widths.
[[nodiscard]] double TextWidth(const QString& text, double fontSize, bool bold = false);

/// Operators for a horizontal rule from x1 to x2 at y, `width` points thick.
[[nodiscard]] QByteArray Rule(double x1, double x2, double y, double width = 0.5);

/// Operators for a box filled with a grey level (0 black, 1 white).
[[nodiscard]] QByteArray Shade(double x, double y, double width, double height, double grey = 0.9);

/// A complete PDF with the pages (none is allowed). Texts must be Latin-1. A non-empty user password encrypts
/// the file with the standard 40-bit RC4 handler, so it opens only with that password (or "owner").
[[nodiscard]] QByteArray Make(const std::vector<TFixturePage>& pages, const QByteArray& userPassword = {});

/// A statement-like document: every page has a title, a column header and `rowsPerPage` rows of
/// date, description and amount, with a varying description and amount per row.
[[nodiscard]] QByteArray MakeStatement(int pageCount, int rowsPerPage = 40);

} // namespace PdfFixture
