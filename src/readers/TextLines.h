// Quorble - the lines of a text statement file, kept as the file's bytes until a line is read.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <vector>

/// The lines of file bytes: a byte-order mark selects UTF-8 or UTF-16, otherwise the bytes are Windows-1252;
/// lines end at CR, LF or both. A byte-order mark followed by bytes that do not decode falls back to
/// Windows-1252 for the whole file.
[[nodiscard]] QStringList DecodeTextLines(QByteArrayView bytes);

/// The same lines without a text per line: the file's bytes and where each line starts. A line is decoded
/// when it is read, so a reader walking a large download touches one line's worth of fresh memory at a
/// time. (A file with a byte-order mark is decoded whole, and its lines refer into that text.)
class TTextLines
{
public:
    TTextLines() = default;
    explicit TTextLines(QByteArray bytes);

    [[nodiscard]] qsizetype size() const { return static_cast<qsizetype>(FStarts.size()); }
    /// Line `index` as text, decoded into `buffer` where needed; valid until the buffer changes.
    [[nodiscard]] QStringView Line(qsizetype index, QString& buffer) const;
    /// Every line, as DecodeTextLines makes them (for the raw view).
    [[nodiscard]] QStringList ToStringList() const { return DecodeTextLines(FBytes); }
    [[nodiscard]] const QByteArray& Bytes() const { return FBytes; }

private:
    QByteArray FBytes;
    QString FDecoded;             // the text of a file with a byte-order mark; empty for Windows-1252 bytes
    bool FUnicode = false;        // lines are positions in FDecoded rather than in FBytes
    std::vector<quint32> FStarts; // where each line starts (files of 4 GB and more give no lines)
};

/// The TTextLines interface over a list of lines, so that readers take either.
struct TStringListLines
{
    const QStringList& List;
    [[nodiscard]] qsizetype size() const { return List.size(); }
    [[nodiscard]] QStringView Line(qsizetype index, QString&) const { return List.at(index); }
};
