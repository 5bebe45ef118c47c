// Quorble - the lines of a text statement file, kept as the file's bytes until a line is read.
#include "readers/TextLines.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace {

// Windows-1252 is Latin-1 except for 0x80-0x9F, where it has typographic marks and the euro sign. Bytes
// the code page leaves undefined keep their Latin-1 value, as Windows itself decodes them.
constexpr char16_t Cp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                     0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Calls `take(start, length)` for every line of `size` units; lines end at CR, LF or CR LF, and a break
// at the very end opens no further line.
template<typename Unit, typename Take>
void ForEachLine(const Unit* data, qsizetype size, Take take)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const Unit c = data[i];
        if (c != Unit('\r') && c != Unit('\n'))
            continue;
        take(start, i - start);
        if (c == Unit('\r') && i + 1 < size && data[i + 1] == Unit('\n'))
            ++i;
        start = i + 1;
    }
    if (start < size)
        take(start, size - start);
}

// The same for bytes, finding the breaks with memchr. The next feed and the next return are each looked
// for once and kept until passed: a file with returns only (old Mac line ends) would otherwise scan for a
// feed to its end on every line.
template<typename Take>
void ForEachByteLine(const char* data, qsizetype size, Take take)
{
    const auto next = [data, size](char c, qsizetype from) {
        const auto* hit = static_cast<const char*>(std::memchr(data + from, c, size_t(size - from)));
        return hit ? qsizetype(hit - data) : size;
    };
    qsizetype start = 0;
    qsizetype feed = -1;
    qsizetype ret = -1;
    while (start < size) {
        if (feed < start)
            feed = next('\n', start);
        if (ret < start)
            ret = next('\r', start);
        const qsizetype end = qMin(feed, ret);
        take(start, end - start);
        if (end == size)
            return;
        start = (data[end] == '\r' && end + 1 < size && data[end + 1] == '\n') ? end + 2 : end + 1;
    }
}

// About the number of lines, so that a large file's list is allocated once.
qsizetype LineEstimate(QByteArrayView bytes)
{
    const auto feeds = std::count(bytes.begin(), bytes.end(), '\n');
    return 1 + (feeds > 0 ? feeds : std::count(bytes.begin(), bytes.end(), '\r'));
}

// The Windows-1252 character of every byte, with the line breaks CR and LF mapped to a null.
const std::array<char16_t, 256>& AnsiTable()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[b] = (b >= 0x80 && b < 0xA0) ? Cp1252High[b - 0x80] : char16_t(b);
        t['\r'] = 0;
        t['\n'] = 0;
        return t;
    }();
    return table;
}

// The whole file is decoded into one block and every line is a QString that points into it and holds a
// reference to it: a large download costs one allocation instead of one per line, and about a third less
// memory. The block lives as long as any line does (a copy kept by a reader included), and a line that is
// changed detaches like any shared QString. Breaks are nulls, so each line is null-terminated as usual.
QStringList AnsiLines(QByteArrayView bytes)
{
    QString block(bytes.size() + 1, Qt::Uninitialized);
    char16_t* text = reinterpret_cast<char16_t*>(block.data());
    const std::array<char16_t, 256>& table = AnsiTable();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        text[i] = table[static_cast<unsigned char>(bytes[i])];
    text[bytes.size()] = 0;

    QStringList lines;
    lines.reserve(LineEstimate(bytes));
    ForEachByteLine(bytes.data(), bytes.size(), [&](qsizetype start, qsizetype length) {
        QString::DataPointer line = block.data_ptr(); // a counted reference to the block
        line.setBegin(text + start);
        line.size = length;
        lines.append(QString(std::move(line)));
    });
    return lines;
}

// Lines of a file that starts with a byte-order mark; false when there is none or the rest does not decode.
bool LinesWithByteOrderMark(QByteArrayView bytes, QStringList& lines)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        // CR and LF bytes never occur inside a UTF-8 sequence, so lines can be cut before decoding.
        const QByteArrayView body = bytes.sliced(3);
        lines.reserve(LineEstimate(body));
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        ForEachByteLine(body.data(), body.size(), [&](qsizetype start, qsizetype length) {
            lines.append(decoder.decode(body.sliced(start, length)));
        });
        // Broken UTF-8 behind the mark: the mark lied, so the bytes are read as ANSI instead.
        return !decoder.hasError();
    }
    QStringConverter::Encoding encoding;
    if (bytes.startsWith("\xFF\xFE"))
        encoding = QStringConverter::Utf16LE;
    else if (bytes.startsWith("\xFE\xFF"))
        encoding = QStringConverter::Utf16BE;
    else
        return false;
    QByteArrayView body = bytes.sliced(2);
    body.chop(body.size() % 2); // a stray last byte is no character
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(body);
    ForEachLine(reinterpret_cast<const char16_t*>(text.constData()), text.size(),
                [&](qsizetype start, qsizetype length) { lines.append(text.sliced(start, length)); });
    return true;
}

} // namespace

QStringList DecodeTextLines(QByteArrayView bytes)
{
    QStringList lines;
    if (LinesWithByteOrderMark(bytes, lines))
        return lines;
    // No mark, or a mark that lies: every byte is a character of the ANSI code page.
    return AnsiLines(bytes);
}

TTextLines::TTextLines(QByteArray bytes) : FBytes(std::move(bytes))
{
    if (FBytes.size() >= qsizetype(std::numeric_limits<quint32>::max()))
        return;
    const auto addStart = [this](qsizetype start, qsizetype) { FStarts.push_back(quint32(start)); };
    const QByteArrayView view(FBytes);
    if (view.startsWith("\xEF\xBB\xBF") || view.startsWith("\xFF\xFE") || view.startsWith("\xFE\xFF")) {
        // As DecodeTextLines reads them: CR and LF never occur inside a UTF-8 sequence, so decoding the whole
        // body gives the lines that decoding line by line gives, and the same verdict on broken bytes.
        QStringDecoder decoder(view.startsWith("\xEF\xBB\xBF") ? QStringConverter::Utf8
                               : view.startsWith("\xFF\xFE")   ? QStringConverter::Utf16LE
                                                               : QStringConverter::Utf16BE,
                               QStringConverter::Flag::Stateless);
        QByteArrayView body = view.sliced(view.startsWith("\xEF\xBB\xBF") ? 3 : 2);
        if (!view.startsWith("\xEF\xBB\xBF"))
            body.chop(body.size() % 2); // a stray last byte is no character
        FDecoded = decoder.decode(body);
        if (!decoder.hasError()) {
            FUnicode = true;
            ForEachLine(reinterpret_cast<const char16_t*>(FDecoded.constData()), FDecoded.size(), addStart);
            return;
        }
        // Broken UTF-8 behind the mark: the mark lied, so the bytes are read as ANSI instead.
        FDecoded = QString();
    }
    FStarts.reserve(size_t(LineEstimate(view)));
    ForEachByteLine(FBytes.constData(), FBytes.size(), addStart);
}

// Where line `index` ends: before the break that precedes the next line's start (or the end of the text).
template<typename Unit>
qsizetype LineEnd(const Unit* data, qsizetype start, qsizetype next)
{
    qsizetype end = next;
    if (end > start && (data[end - 1] == Unit('\n') || data[end - 1] == Unit('\r'))) {
        --end;
        if (data[end] == Unit('\n') && end > start && data[end - 1] == Unit('\r'))
            --end;
    }
    return end;
}

QStringView TTextLines::Line(qsizetype index, QString& buffer) const
{
    const qsizetype start = FStarts[size_t(index)];
    const bool last = size_t(index) + 1 >= FStarts.size();
    if (FUnicode) {
        const char16_t* text = reinterpret_cast<const char16_t*>(FDecoded.constData());
        const qsizetype end = LineEnd(text, start, last ? FDecoded.size() : qsizetype(FStarts[size_t(index) + 1]));
        return QStringView(text + start, end - start);
    }
    const char* data = FBytes.constData();
    const qsizetype length = LineEnd(data, start, last ? FBytes.size() : qsizetype(FStarts[size_t(index) + 1])) - start;
    buffer.resize(length);
    char16_t* out = reinterpret_cast<char16_t*>(buffer.data());
    const auto* in = reinterpret_cast<const unsigned char*>(data + start);
    // Nearly every line is ASCII, which widens without the table.
    unsigned char high = 0;
    for (qsizetype i = 0; i < length; ++i)
        high |= in[i];
    if (high < 0x80) {
        for (qsizetype i = 0; i < length; ++i)
            out[i] = in[i];
    } else {
        const std::array<char16_t, 256>& table = AnsiTable();
        for (qsizetype i = 0; i < length; ++i)
            out[i] = table[in[i]];
    }
    return QStringView(buffer);
}
