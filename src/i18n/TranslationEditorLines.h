// Quorble - the rows of the translation editor and the file it saves.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

/// One row of the translation editor: an entry, or a read-only line (a section header).
struct TTranslationRow
{
    bool IsEntry = false;
    QString Key;         // the trimmed text before "=" of an entry
    QString Original;    // the base language's text of the same key, or the entry's own text
    QString Translation; // the entry's text; for a read-only row the line as written
};

/// The rows for the editor's lines: a line with "=" is an entry whose "Original" is the text `baseLines` has
/// for the same key (its first entry of that key), or the line's own text when the base has none or an
/// empty one; any other line is a read-only row.
[[nodiscard]] std::vector<TTranslationRow> TranslationRows(const QStringList& lines, const QStringList& baseLines);
/// The lines the rows stand for: "key=translation" for an entry, read-only rows unchanged.
[[nodiscard]] QStringList TranslationLines(const std::vector<TTranslationRow>& rows);

/// Writes a language file as UTF-8 with a byte-order mark, replacing an existing file only once the new one
/// is complete. False when it could not be written.
bool WriteLanguageFile(const QString& fileName, const QStringList& lines);
