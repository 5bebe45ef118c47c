// Quorble - language files: plain UTF-8 text, one section per window, one numbered line per text.
#include "i18n/LanguageFile.h"

#include <QStringDecoder>
#include <QStringView>

QStringList DecodeLanguageFile(const QByteArray& bytes)
{
    // The decoder drops one byte-order mark at the start and nothing else: a second one is text.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    if (text.isEmpty())
        return {};
    // Example: "a\r\nb\r\n" splits into "a\r", "b\r" and "", the empty last piece is dropped below
    // and the loop strips each "\r", giving "a" and "b"; a lone "\r" does not end a line.
    QStringList lines = text.split(u'\n');
    // The line end of the last line starts no further line.
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return lines;
}

QByteArray EncodeLanguageFile(const QStringList& lines)
{
    // Starts with the byte-order mark, which DecodeLanguageFile drops again; every line, the last
    // too, gets CR LF, so an empty list gives only the mark.
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

bool IsSectionHeader(const QString& line, QString* name)
{
    // Only the first "[" counts: "  [Main] x" gives "Main", and "[Main" gives "Main" too.
    const qsizetype open = line.indexOf(u'[');
    if (open < 0)
        return false;
    if (name) {
        const qsizetype close = line.indexOf(u']', open + 1);
        *name = close < 0 ? line.mid(open + 1) : line.mid(open + 1, close - open - 1);
    }
    return true;
}

int LanguageKey(const QString& keyText)
{
    const QStringView key = QStringView(keyText).trimmed();
    // Five digits cannot overflow int; " 70000 " passes this check, parses to 70000 and is turned
    // into 0 at the end.
    if (key.isEmpty() || key.size() > 5)
        return 0;
    int value = 0;
    for (const QChar c : key) {
        // Any sign, inner space or non-ASCII digit gives 0, as does "0" itself.
        if (c < u'0' || c > u'9')
            return 0;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value <= 65535 ? value : 0;
}

TLanguageEntry ParseLanguageEntry(const QString& line)
{
    TLanguageEntry entry;
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return entry;
    // For "12 = Open" the key part "12 " becomes 12 and the text "Open"; any further "=" stays in
    // the text.
    entry.Key = LanguageKey(line.left(equals));
    entry.Text = line.mid(equals + 1).trimmed();
    return entry;
}

void TLanguageFileContent::Parse(const QStringList& lines)
{
    FSections.clear();
    TSection current{QString::fromUtf16(DefaultSectionName), {}};
    const auto flush = [this, &current] {
        // A section without entries is dropped; the moved-from section is reset so the next one
        // starts empty, and the call after the loop stores the last one.
        if (!current.Lines.isEmpty())
            FSections.push_back(std::move(current));
        current = TSection{};
    };
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        QString name;
        if (IsSectionHeader(line, &name)) {
            flush();
            current.Name = name;
            continue;
        }
        current.Lines << line;
    }
    flush();
}

const QStringList* TLanguageFileContent::Section(const QString& name) const
{
    // A name used twice is stored twice, and only its first section is found.
    for (const TSection& section : FSections)
        if (section.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &section.Lines;
    return nullptr;
}

const QStringList* TLanguageFileContent::SectionOrDefault(const QString& name) const
{
    if (const QStringList* section = Section(name))
        return section;
    return Section(QString::fromUtf16(DefaultSectionName));
}
