// Quorble - reads a text statement file into lines, and re-reads dates once their order is known.
#include "app/TextLoader.h"

#include "recognition/DateHelper.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>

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

QStringList LoadTextLines(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const qint64 size = file.size();
    if (size == 0)
        return {};
    // Mapping spares a copy of a large download; reading is the fallback where mapping is not possible.
    if (const uchar* mapped = file.map(0, size))
        return DecodeTextLines(QByteArrayView(mapped, size));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {};
    return DecodeTextLines(bytes);
}

bool RescanDates(const TTransactionRefs& transactions)
{
    if (!TDateHelper::RescanNeeded())
        return false;
    TDateHelper::SetConfirmedAsPreferredDateFormat();
    // Consecutive transactions often share a date text, which converts the same way each time.
    const QString* lastText = nullptr;
    bool lastOk = false;
    TDateTime lastDate = 0;
    for (TParsedTransaction* t : transactions) {
        if (!t)
            continue;
        const QString& text = t->GetRawDate();
        if (!lastText || text != *lastText) {
            lastOk = TDateHelper::ConvertDate(text, lastDate, 0);
            lastText = &text;
        }
        if (lastOk) {
            t->SetDate(lastDate);
            t->SetDateUnread(false);
        }
    }
    return true;
}
