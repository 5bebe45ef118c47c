// Quorble - the rows of the translation editor and the file it saves.
#include "i18n/TranslationEditorLines.h"

#include "i18n/LanguageFile.h"

#include <QHash>
#include <QSaveFile>

// Builds one row per line of `lines`, in the same order, so TranslationLines can give the lines
// back. For example, the line "10003=Durchsuchen" with the base line "10003=Browse" gives Key
// "10003", Original "Browse" and Translation "Durchsuchen".
std::vector<TTranslationRow> TranslationRows(const QStringList& lines, const QStringList& baseLines)
{
    // Maps each base key to its trimmed text. Because of the contains check, the first base line
    // of a key wins and later lines with the same key are skipped.
    QHash<QString, QString> base;
    for (const QString& line : baseLines) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        if (!base.contains(key))
            base.insert(key, line.mid(equals + 1).trimmed());
    }
    std::vector<TTranslationRow> rows;
    rows.reserve(static_cast<size_t>(lines.size()));
    for (const QString& line : lines) {
        TTranslationRow row;
        const qsizetype equals = line.indexOf(u'=');
        // A line with no "=", such as a section header or a blank line, is kept exactly as written
        // and cannot be edited.
        if (equals < 0) {
            row.Translation = line;
        } else {
            row.IsEntry = true;
            row.Key = line.left(equals).trimmed();
            row.Translation = line.mid(equals + 1).trimmed();
            const QString original = base.value(row.Key);
            // Falls back to the entry's own text when the base has no such key or gives it an
            // empty text.
            row.Original = original.isEmpty() ? row.Translation : original;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Spaces around the key and the "=" are not kept, so an entry read from "a = b" is written back as
// "a=b".
QStringList TranslationLines(const std::vector<TTranslationRow>& rows)
{
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(rows.size()));
    for (const TTranslationRow& row : rows)
        lines << (row.IsEntry ? row.Key + u'=' + row.Translation : row.Translation);
    return lines;
}

bool WriteLanguageFile(const QString& fileName, const QStringList& lines)
{
    if (fileName.isEmpty())
        return false;
    // QSaveFile writes to a temporary file and replaces `fileName` only in commit. Any early
    // return before commit throws the temporary away and leaves an existing file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = EncodeLanguageFile(lines);
    // A short write counts as a failure.
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}
