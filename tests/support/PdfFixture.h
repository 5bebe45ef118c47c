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
};

struct TFixturePage
{
    double Width = 612;
    double Height = 792;
    std::vector<TFixtureText> Texts;
};

/// A complete PDF with the pages (none is allowed). Texts must be Latin-1. A non-empty user password encrypts
/// the file with the standard 40-bit RC4 handler, so it opens only with that password (or "owner").
[[nodiscard]] QByteArray Make(const std::vector<TFixturePage>& pages, const QByteArray& userPassword = {});

/// A statement-like document: every page has a title, a column header and `rowsPerPage` rows of
/// date, description and amount, with a varying description and amount per row.
[[nodiscard]] QByteArray MakeStatement(int pageCount, int rowsPerPage = 40);

} // namespace PdfFixture
