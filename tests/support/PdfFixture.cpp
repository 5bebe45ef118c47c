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
constexpr int Permissions = -4;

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

QByteArray Content(const TFixturePage& page)
{
    QByteArray content;
    for (const TFixtureText& text : page.Texts) {
        const double radians = text.Angle * std::numbers::pi / 180;
        const double c = std::cos(radians);
        const double s = std::sin(radians);
        content += "BT /F1 " + Number(text.FontSize) + " Tf " + Number(c) + ' ' + Number(s) + ' ' + Number(-s) + ' ' +
                   Number(c) + ' ' + Number(text.X) + ' ' + Number(text.Y) + " Tm (" + Escaped(text.Text) + ") Tj ET\n";
    }
    return content;
}

/// Keeps the objects and their offsets while the file grows.
class TWriter
{
public:
    explicit TWriter(const QByteArray& key) : FKey(key) { FOut = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"; }

    void Object(int number, const QByteArray& body)
    {
        Offset(number);
        FOut += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
    }

    void Stream(int number, const QByteArray& data)
    {
        const QByteArray bytes = FKey.isEmpty() ? data : Rc4(ObjectKey(number), data);
        Offset(number);
        FOut += QByteArray::number(number) + " 0 obj\n<< /Length " + QByteArray::number(bytes.size()) +
                " >>\nstream\n" + bytes + "\nendstream\nendobj\n";
    }

    QByteArray Finish(const QByteArray& trailerExtra)
    {
        const qsizetype xref = FOut.size();
        FOut += "xref\n0 " + QByteArray::number(static_cast<qsizetype>(FOffsets.size())) + "\n0000000000 65535 f \n";
        for (size_t i = 1; i < FOffsets.size(); ++i)
            FOut += QByteArray::number(FOffsets[i]).rightJustified(10, '0') + " 00000 n \n";
        FOut += "trailer\n<< /Size " + QByteArray::number(static_cast<qsizetype>(FOffsets.size())) + " /Root 1 0 R" +
                trailerExtra + " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
        return FOut;
    }

private:
    void Offset(int number)
    {
        if (FOffsets.size() <= static_cast<size_t>(number))
            FOffsets.resize(static_cast<size_t>(number) + 1, 0);
        FOffsets[static_cast<size_t>(number)] = FOut.size();
    }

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
    std::vector<qsizetype> FOffsets{0};
};

} // namespace

QByteArray Make(const std::vector<TFixturePage>& pages, const QByteArray& userPassword)
{
    const QByteArray id = Md5("quorble fixture " + QByteArray::number(static_cast<qsizetype>(pages.size())));
    QByteArray key;
    QByteArray ownerHash;
    if (!userPassword.isEmpty()) {
        // Standard security handler, revision 2.
        ownerHash = Rc4(Md5(Padded("owner")).left(5), Padded(userPassword));
        QByteArray seed = Padded(userPassword) + ownerHash;
        for (int shift = 0; shift < 32; shift += 8)
            seed.append(static_cast<char>((static_cast<unsigned>(Permissions) >> shift) & 0xFF));
        key = Md5(seed + id).left(5);
    }

    TWriter writer(key);
    const int count = static_cast<int>(pages.size());
    QByteArray kids;
    for (int i = 0; i < count; ++i)
        kids += QByteArray::number(4 + 2 * i) + " 0 R ";
    writer.Object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    writer.Object(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(count) + " >>");
    writer.Object(3, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    for (int i = 0; i < count; ++i) {
        const TFixturePage& page = pages[static_cast<size_t>(i)];
        writer.Object(4 + 2 * i, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Number(page.Width) + ' ' +
                                     Number(page.Height) + "] /Resources << /Font << /F1 3 0 R >> >> /Contents " +
                                     QByteArray::number(5 + 2 * i) + " 0 R >>");
        writer.Stream(5 + 2 * i, Content(page));
    }
    QByteArray trailer = " /ID [<" + id.toHex() + "> <" + id.toHex() + ">]";
    if (!key.isEmpty()) {
        const int encrypt = 4 + 2 * count;
        writer.Object(encrypt, "<< /Filter /Standard /V 1 /R 2 /O <" + ownerHash.toHex() + "> /U <" +
                                   Rc4(key, Padded({})).toHex() + "> /P " + QByteArray::number(Permissions) + " >>");
        trailer += " /Encrypt " + QByteArray::number(encrypt) + " 0 R";
    }
    return writer.Finish(trailer);
}

QByteArray MakeStatement(int pageCount, int rowsPerPage)
{
    static const char* const payees[] = {"COFFEE SHOP",      "ONLINE BANKING TRANSFER", "GROCERY MARKET 1042",
                                         "FUEL STATION",     "PAYMENT - THANK YOU",     "BOOKSTORE DOWNTOWN",
                                         "PHARMACY 22 MAIN", "RESTAURANT LA MESA"};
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
            const int cents = (row * 7919) % 250000 + 1;
            page.Texts.push_back({40, y, 9,
                                  QStringLiteral("%1/%2")
                                      .arg(row % 12 + 1, 2, 10, QLatin1Char('0'))
                                      .arg(row % 28 + 1, 2, 10, QLatin1Char('0'))});
            page.Texts.push_back({110, y, 9, QString::fromLatin1(payees[row % 8])});
            page.Texts.push_back(
                {480, y, 9, QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'))});
        }
    }
    return Make(pages);
}

} // namespace PdfFixture
