// Quorble - reads a text statement file into lines, and re-reads dates once their order is known.
#include "app/TextLoader.h"

#include "readers/PendingDateHelper.h"

#include <QFile>
#include <QStringDecoder>

namespace {

// Splits at CR, LF and CR LF; a break at the very end opens no further line.
QStringList SplitLines(const QString& text)
{
    QStringList lines;
    const QChar* const data = text.constData();
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i].unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(QString(data + start, i - start));
        if (c == u'\r' && i + 1 < size && data[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(QString(data + start, size - start));
    return lines;
}

QString DecodeAnsi(QByteArrayView bytes)
{
    QStringDecoder decoder("windows-1252");
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

// Text of a file that starts with a byte-order mark; false when there is none or the rest does not decode.
bool DecodeWithByteOrderMark(const QByteArray& bytes, QString& text)
{
    QStringConverter::Encoding encoding;
    qsizetype markSize = 0;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        encoding = QStringConverter::Utf8;
        markSize = 3;
    } else if (bytes.startsWith("\xFF\xFE")) {
        encoding = QStringConverter::Utf16LE;
        markSize = 2;
    } else if (bytes.startsWith("\xFE\xFF")) {
        encoding = QStringConverter::Utf16BE;
        markSize = 2;
    } else {
        return false;
    }
    QByteArrayView body = QByteArrayView(bytes).sliced(markSize);
    if (encoding != QStringConverter::Utf8)
        body.chop(body.size() % 2); // a stray last byte is no character
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    text = decoder.decode(body);
    // Broken UTF-8 behind the mark: the mark lied, so the bytes are read as ANSI instead.
    return !decoder.hasError();
}

} // namespace

QStringList DecodeTextLines(const QByteArray& bytes)
{
    QString text;
    if (DecodeWithByteOrderMark(bytes, text))
        return SplitLines(text);
    // No mark, or a mark that lies: every byte is a character of the ANSI code page.
    return SplitLines(DecodeAnsi(bytes));
}

QStringList LoadTextLines(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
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
    for (TParsedTransaction* t : transactions) {
        if (!t)
            continue;
        TDateTime date = 0;
        if (TDateHelper::ConvertDate(t->GetRawDate(), date, 0))
            t->SetDate(date);
    }
    return true;
}
