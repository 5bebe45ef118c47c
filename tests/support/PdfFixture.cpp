// Quorble - writes small PDF files for the tests: pages of a given size with Helvetica text at given places.
#include "PdfFixture.h"

#include <QCryptographicHash>

#include <array>
#include <cmath>
#include <numbers>

namespace PdfFixture {

namespace {

// The standard security handler pads every password to 32 bytes with these.
constexpr std::array<unsigned char, 32> PasswordPadding = {
    0x28, 0xBF, 0x4E, 0x5E, 0x4E, 0x75, 0x8A, 0x41, 0x64, 0x00, 0x4E, 0x56, 0xFF, 0xFA, 0x01, 0x08,
    0x2E, 0x2E, 0x00, 0xB6, 0xD0, 0x68, 0x3E, 0x80, 0x2F, 0x0C, 0xA9, 0xFE, 0x64, 0x53, 0x69, 0x7A};
// This value is written into the encryption dictionary's /P entry and, as four little-endian
// bytes, into the key seed. The two must agree, or a reader derives a different key.
constexpr int Permissions = -4;

// Advance widths (1/1000 of the font size) of WinAnsi codes 32 to 255 in Helvetica and Helvetica-Bold. The font
// dictionaries carry them, so both engines measure text as TextWidth does.
constexpr std::array<int, 224> RegularWidths = {
    278,  278, 355, 556,  556, 889, 667, 191, 333, 333, 389, 584,  278, 333, 278,  278, 556,  556,  556, 556,  556,
    556,  556, 556, 556,  556, 278, 278, 584, 584, 584, 556, 1015, 667, 667, 722,  722, 667,  611,  778, 722,  278,
    500,  667, 556, 833,  722, 778, 667, 778, 722, 667, 611, 722,  667, 944, 667,  667, 611,  278,  278, 278,  333,
    556,  333, 556, 556,  500, 556, 556, 278, 556, 556, 222, 222,  500, 222, 833,  556, 556,  556,  556, 333,  500,
    278,  556, 500, 722,  500, 500, 500, 334, 260, 334, 333, 0,    556, 0,   222,  556, 333,  1000, 556, 556,  333,
    1000, 667, 333, 1000, 0,   611, 0,   0,   222, 222, 333, 333,  350, 556, 1000, 333, 1000, 500,  333, 944,  0,
    500,  667, 278, 333,  556, 556, 556, 556, 260, 556, 333, 737,  370, 556, 584,  333, 737,  333,  400, 584,  333,
    333,  333, 578, 537,  278, 333, 333, 365, 556, 834, 834, 834,  611, 667, 667,  667, 667,  667,  667, 1000, 722,
    667,  667, 667, 667,  278, 278, 278, 278, 722, 722, 778, 778,  778, 778, 778,  584, 778,  722,  722, 722,  722,
    667,  667, 611, 556,  556, 556, 556, 556, 556, 889, 500, 556,  556, 556, 556,  278, 278,  278,  278, 556,  556,
    556,  556, 556, 556,  556, 584, 611, 556, 556, 556, 556, 500,  556, 500};
constexpr std::array<int, 224> BoldWidths = {
    278,  333, 474, 556,  556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278,  278, 556,  556,  556, 556,  556,
    556,  556, 556, 556,  556, 333, 333, 584, 584, 584, 611, 975, 722, 722, 722,  722, 667,  611,  778, 722,  278,
    556,  722, 611, 833,  722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667,  667, 611,  333,  278, 333,  333,
    556,  333, 556, 611,  556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889,  611, 611,  611,  611, 389,  556,
    333,  611, 556, 778,  556, 556, 500, 389, 280, 389, 333, 0,   556, 0,   278,  556, 500,  1000, 556, 556,  333,
    1000, 667, 333, 1000, 0,   611, 0,   0,   278, 278, 500, 500, 350, 556, 1000, 333, 1000, 556,  333, 944,  0,
    500,  667, 278, 333,  556, 556, 556, 556, 280, 556, 333, 737, 370, 556, 584,  333, 737,  333,  400, 584,  333,
    333,  333, 611, 556,  278, 333, 333, 365, 556, 834, 834, 834, 611, 722, 722,  722, 722,  722,  722, 1000, 722,
    667,  667, 667, 667,  278, 278, 278, 278, 722, 722, 778, 778, 778, 778, 778,  584, 778,  722,  722, 722,  722,
    667,  667, 611, 556,  556, 556, 556, 556, 556, 889, 556, 556, 556, 556, 556,  278, 278,  278,  278, 611,  611,
    611,  611, 611, 611,  611, 584, 611, 611, 611, 611, 611, 556, 611, 556};

// Cuts the password to 32 bytes and fills any shortfall from the start of the padding table. An
// empty password gives the whole table, and a 40-byte password gives its own first 32 bytes.
QByteArray Padded(const QByteArray& password)
{
    QByteArray padded = password.left(32);
    for (int i = 0; padded.size() < 32; ++i)
        padded.append(static_cast<char>(PasswordPadding[static_cast<size_t>(i)]));
    return padded;
}

QByteArray Md5(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

// RC4: the key schedule permutes 0 to 255 using the key bytes in turn, then each data byte is
// XORed with the next keystream byte. Encrypting and decrypting are the same call, and each call
// builds its state afresh, so calls never affect one another.
QByteArray Rc4(const QByteArray& key, const QByteArray& data)
{
    std::array<unsigned char, 256> s{};
    for (int i = 0; i < 256; ++i)
        s[static_cast<size_t>(i)] = static_cast<unsigned char>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[static_cast<size_t>(i)] + static_cast<unsigned char>(key.at(i % key.size()))) & 0xFF;
        std::swap(s[static_cast<size_t>(i)], s[static_cast<size_t>(j)]);
    }
    QByteArray out(data.size(), '\0');
    for (qsizetype k = 0, i = 0, j = 0; k < data.size(); ++k) {
        i = (i + 1) & 0xFF;
        j = (j + s[static_cast<size_t>(i)]) & 0xFF;
        std::swap(s[static_cast<size_t>(i)], s[static_cast<size_t>(j)]);
        const unsigned char pad = s[(s[static_cast<size_t>(i)] + s[static_cast<size_t>(j)]) & 0xFF];
        out[k] = static_cast<char>(static_cast<unsigned char>(data.at(k)) ^ pad);
    }
    return out;
}

QByteArray Number(double value)
{
    QByteArray text = QByteArray::number(value, 'f', 3);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text == "-0" ? QByteArray("0") : text;
}

// Converts to Latin-1 and puts a backslash before each bracket and backslash, since these would
// end or corrupt a PDF literal string.
QByteArray Escaped(const QString& text)
{
    QByteArray out;
    for (const char c : text.toLatin1()) {
        if (c == '(' || c == ')' || c == '\\')
            out.append('\\');
        out.append(c);
    }
    return out;
}

// Gives readers one width per code from 32 to 255, so they lay out text with these widths rather
// than their own font metrics.
QByteArray WidthArray(const std::array<int, 224>& widths)
{
    QByteArray out = "/FirstChar 32 /LastChar 255 /Widths [";
    for (const int w : widths)
        out += QByteArray::number(w) + ' ';
    out += ']';
    return out;
}

// The content stream holds the raw Drawing operators first, then each image as /Im0, /Im1 and so
// on in the same order in which Make registers them, then each text in its own BT/ET block.
QByteArray Content(const TFixturePage& page)
{
    QByteArray content = page.Drawing;
    for (size_t i = 0; i < page.Images.size(); ++i) {
        const TFixtureImage& image = page.Images[i];
        // The cm matrix maps the image's unit square onto a Width by Height box whose corner is X,
        // Y.
        content += "q " + Number(image.Width) + " 0 0 " + Number(image.Height) + ' ' + Number(image.X) + ' ' +
                   Number(image.Y) + " cm /Im" + QByteArray::number(static_cast<qsizetype>(i)) + " Do Q\n";
    }
    for (const TFixtureText& text : page.Texts) {
        // The text matrix c s -s c X Y turns the baseline counter-clockwise around its start. At
        // 90 degrees it is 0 1 -1 0, because Number writes the tiny cosine as 0.
        const double radians = text.Angle * std::numbers::pi / 180;
        const double c = std::cos(radians);
        const double s = std::sin(radians);
        // /F1 and /F2 are the regular and bold fonts that Make puts into every page's resources.
        content += QByteArray(text.Bold ? "BT /F2 " : "BT /F1 ") + Number(text.FontSize) + " Tf " + Number(c) + ' ' +
                   Number(s) + ' ' + Number(-s) + ' ' + Number(c) + ' ' + Number(text.X) + ' ' + Number(text.Y) +
                   " Tm (" + Escaped(text.Text) + ") Tj ET\n";
    }
    return content;
}

/// Keeps the objects and their offsets while the file grows.
class TWriter
{
public:
    // The second header line holds bytes above 127 so that tools treat the file as binary. An
    // empty key writes every stream unencrypted.
    explicit TWriter(const QByteArray& key) : FKey(key) { FOut = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"; }

    // Records the offset before writing, so the cross-reference entry points at the start of the
    // object.
    void Object(int number, const QByteArray& body)
    {
        Offset(number);
        FOut += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
    }

    // With a key, only the stream bytes are encrypted, each object under its own key; /Length
    // counts the bytes actually written.
    void Stream(int number, const QByteArray& data, const QByteArray& dictionary = {})
    {
        const QByteArray bytes = FKey.isEmpty() ? data : Rc4(ObjectKey(number), data);
        Offset(number);
        FOut += QByteArray::number(number) + " 0 obj\n<< " + dictionary + (dictionary.isEmpty() ? "" : " ") +
                "/Length " + QByteArray::number(bytes.size()) + " >>\nstream\n" + bytes + "\nendstream\nendobj\n";
    }

    // Entry 0 is the head of the free list, and every later entry is a ten-digit byte offset. Each
    // number from 1 to the highest must have been written, because an unwritten number keeps
    // offset 0 and is still listed as in use.
    QByteArray Finish(const QByteArray& trailerExtra)
    {
        // startxref must hold the offset where the table begins, so it is taken before the table
        // is appended.
        const qsizetype xref = FOut.size();
        FOut += "xref\n0 " + QByteArray::number(static_cast<qsizetype>(FOffsets.size())) + "\n0000000000 65535 f \n";
        for (size_t i = 1; i < FOffsets.size(); ++i)
            FOut += QByteArray::number(FOffsets[i]).rightJustified(10, '0') + " 00000 n \n";
        FOut += "trailer\n<< /Size " + QByteArray::number(static_cast<qsizetype>(FOffsets.size())) + " /Root 1 0 R" +
                trailerExtra + " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
        return FOut;
    }

private:
    // Grows the table on demand, so objects may be written in any order of numbers.
    void Offset(int number)
    {
        if (FOffsets.size() <= static_cast<size_t>(number))
            FOffsets.resize(static_cast<size_t>(number) + 1, 0);
        FOffsets[static_cast<size_t>(number)] = FOut.size();
    }

    // The per-object key of the revision-2 handler is the file key plus the low three bytes of the
    // object number and two zero generation bytes, hashed with MD5 and cut to the key length plus
    // 5. For the 5-byte key that is 10 bytes.
    QByteArray ObjectKey(int number) const
    {
        QByteArray salt = FKey;
        salt.append(static_cast<char>(number & 0xFF));
        salt.append(static_cast<char>((number >> 8) & 0xFF));
        salt.append(static_cast<char>((number >> 16) & 0xFF));
        salt.append(2, '\0');
        return Md5(salt).left(FKey.size() + 5);
    }

    QByteArray FKey;
    QByteArray FOut;
    // Index 0 is the free entry, and index n holds the byte offset of object n.
    std::vector<qsizetype> FOffsets{0};
};

// One byte per grey pixel, row by row. The shade is (x + y) * 255 / (columns + rows); for 8 by 8
// it runs from 0 to 14 * 255 / 16 = 223 at the last pixel. Sizes below 1 count as 1, matching the
// /Width and /Height that Make writes.
QByteArray ImagePixels(const TFixtureImage& image)
{
    // A soft diagonal pattern, so the picture is not blank.
    const int columns = std::max(image.Columns, 1);
    const int rows = std::max(image.Rows, 1);
    QByteArray pixels(static_cast<qsizetype>(columns) * rows, '\0');
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            pixels[static_cast<qsizetype>(y) * columns + x] = static_cast<char>((x + y) * 255 / (columns + rows));
    return pixels;
}

} // namespace

// Adds up the table entry of each Latin-1 code, ignoring codes below 32, and scales by fontSize /
// 1000. An entry of 667 at size 10 gives 6.67 points.
double TextWidth(const QString& text, double fontSize, bool bold)
{
    const std::array<int, 224>& widths = bold ? BoldWidths : RegularWidths;
    int total = 0;
    for (const char c : text.toLatin1()) {
        const int code = static_cast<unsigned char>(c);
        if (code >= 32)
            total += widths[static_cast<size_t>(code - 32)];
    }
    return total * fontSize / 1000;
}

// Sets the line width, then strokes one straight segment from x1 to x2 at height y.
QByteArray Rule(double x1, double x2, double y, double width)
{
    return Number(width) + " w " + Number(x1) + ' ' + Number(y) + " m " + Number(x2) + ' ' + Number(y) + " l S\n";
}

// The q and Q around the fill restore the graphics state, so the grey does not carry over into
// later text.
QByteArray Shade(double x, double y, double width, double height, double grey)
{
    return "q " + Number(grey) + " g " + Number(x) + ' ' + Number(y) + ' ' + Number(width) + ' ' + Number(height) +
           " re f Q\n";
}

QByteArray Make(const std::vector<TFixturePage>& pages, const QByteArray& userPassword)
{
    // The ID depends only on the page count, so the same pages give the same bytes on every run;
    // it also feeds the encryption key.
    const QByteArray id = Md5("quorble fixture " + QByteArray::number(static_cast<qsizetype>(pages.size())));
    QByteArray key;
    QByteArray ownerHash;
    if (!userPassword.isEmpty()) {
        // Standard security handler, revision 2.
        ownerHash = Rc4(Md5(Padded("owner")).left(5), Padded(userPassword));
        // The file key is the MD5 of the padded user password, the owner entry, the permissions as
        // four little-endian bytes and the ID, cut to 5 bytes, which makes 40 bits.
        QByteArray seed = Padded(userPassword) + ownerHash;
        for (int shift = 0; shift < 32; shift += 8)
            seed.append(static_cast<char>((static_cast<unsigned>(Permissions) >> shift) & 0xFF));
        key = Md5(seed + id).left(5);
    }

    // Objects: 1 catalog, 2 page tree, 3 and 4 the fonts, then per page its page object and its content stream,
    // then the images of all pages, then the encryption dictionary.
    TWriter writer(key);
    const int count = static_cast<int>(pages.size());
    // Page i is object 5 + 2i and its content stream is 6 + 2i, so pages 0 and 1 use objects 5, 6
    // and 7, 8.
    const auto pageObject = [](int i) { return 5 + 2 * i; };
    QByteArray kids;
    for (int i = 0; i < count; ++i)
        kids += QByteArray::number(pageObject(i)) + " 0 R ";
    writer.Object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    writer.Object(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(count) + " >>");
    writer.Object(3, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding " +
                         WidthArray(RegularWidths) + " >>");
    writer.Object(4, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding " +
                         WidthArray(BoldWidths) + " >>");
    // Images take the numbers after the last content stream, in page order. Once the loop ends,
    // next is one past the last image and is used for the encryption dictionary.
    int next = pageObject(count);
    for (int i = 0; i < count; ++i) {
        const TFixturePage& page = pages[static_cast<size_t>(i)];
        QByteArray images;
        for (size_t k = 0; k < page.Images.size(); ++k) {
            const TFixtureImage& image = page.Images[k];
            images += "/Im" + QByteArray::number(static_cast<qsizetype>(k)) + ' ' + QByteArray::number(next) + " 0 R ";
            // Sizes below 1 are raised to 1 here as in ImagePixels, so the declared size matches
            // the number of bytes.
            writer.Stream(next++, ImagePixels(image),
                          "/Type /XObject /Subtype /Image /Width " + QByteArray::number(std::max(image.Columns, 1)) +
                              " /Height " + QByteArray::number(std::max(image.Rows, 1)) +
                              " /ColorSpace /DeviceGray /BitsPerComponent 8");
        }
        QByteArray resources = "<< /Font << /F1 3 0 R /F2 4 0 R >>";
        if (!images.isEmpty())
            resources += " /XObject << " + images + ">>";
        resources += " >>";
        QByteArray extra;
        if (page.Rotate != 0)
            extra = " /Rotate " + QByteArray::number(page.Rotate);
        writer.Object(pageObject(i), "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Number(page.Width) + ' ' +
                                         Number(page.Height) + "] /Resources " + resources + extra + " /Contents " +
                                         QByteArray::number(pageObject(i) + 1) + " 0 R >>");
        // The content stream takes the number right after its page, which matches the /Contents
        // reference.
        writer.Stream(pageObject(i) + 1, Content(page));
    }
    // Both halves of the ID are the same bytes.
    QByteArray trailer = " /ID [<" + id.toHex() + "> <" + id.toHex() + ">]";
    if (!key.isEmpty()) {
        const int encrypt = next;
        // /U is the 32 padding bytes RC4-encrypted with the file key, which a reader recomputes to
        // accept a password. The dictionary is written through Object, so none of it is encrypted.
        writer.Object(encrypt, "<< /Filter /Standard /V 1 /R 2 /O <" + ownerHash.toHex() + "> /U <" +
                                   Rc4(key, Padded({})).toHex() + "> /P " + QByteArray::number(Permissions) + " >>");
        trailer += " /Encrypt " + QByteArray::number(encrypt) + " 0 R";
    }
    return writer.Finish(trailer);
}

// Each page gets a title, a header row at y 720 and rows 16 points apart going down from y 700;
// with the default 40 rows the last one sits at 76. The row counter carries across pages, so
// dates, payees and amounts keep varying.
QByteArray MakeStatement(int pageCount, int rowsPerPage)
{
    static const char* const payees[] = {"COFFEE SHOP",      "ONLINE BANKING TRANSFER", "GROCERY MARKET 1042",
                                         "FUEL STATION",     "PAYMENT - THANK YOU",     "BOOKSTORE DOWNTOWN",
                                         "PHARMACY 22 MAIN", "RESTAURANT LA MESA"};
    // A negative page count gives a document with no pages.
    std::vector<TFixturePage> pages(static_cast<size_t>(std::max(pageCount, 0)));
    int row = 0;
    for (int p = 0; p < pageCount; ++p) {
        TFixturePage& page = pages[static_cast<size_t>(p)];
        page.Texts.push_back({40, 750, 14, QStringLiteral("ACCOUNT STATEMENT page %1").arg(p + 1)});
        page.Texts.push_back({40, 720, 9, QStringLiteral("Date")});
        page.Texts.push_back({110, 720, 9, QStringLiteral("Description")});
        page.Texts.push_back({480, 720, 9, QStringLiteral("Amount")});
        for (int r = 0; r < rowsPerPage; ++r, ++row) {
            const double y = 700 - r * 16.0;
            // Amounts run from 0.01 to 2500.00: row 1 gives 7919 % 250000 + 1 = 7920 cents,
            // written as 79.20.
            const int cents = (row * 7919) % 250000 + 1;
            // Dates are MM/DD, with the month cycling through 1 to 12 and the day through 1 to 28,
            // so row 13 gives 02/14.
            page.Texts.push_back({40, y, 9,
                                  QStringLiteral("%1/%2")
                                      .arg(row % 12 + 1, 2, 10, QLatin1Char('0'))
                                      .arg(row % 28 + 1, 2, 10, QLatin1Char('0'))});
            page.Texts.push_back({110, y, 9, QString::fromLatin1(payees[row % 8])});
            page.Texts.push_back(
                {480, y, 9, QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'))});
        }
    }
    // The statement is written without a password, so it is not encrypted.
    return Make(pages);
}

} // namespace PdfFixture
