// Quorble - fuzz target for the language file reader: the bytes as a language file, parsed into sections,
// every entry read as a translation pass would, and the editor's rows built from it and written back.
#include "i18n/LanguageFile.h"
#include "i18n/TranslationEditorLines.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList lines = DecodeLanguageFile(bytes);

    TLanguageFileContent content;
    content.Parse(lines);
    qsizetype entries = 0;
    for (const TLanguageFileContent::TSection& section : content.Sections()) {
        Require(!section.Lines.isEmpty());
        Require(content.Section(section.Name) != nullptr);
        for (const QString& line : section.Lines) {
            Require(!IsSectionHeader(line));
            const TLanguageEntry entry = ParseLanguageEntry(line);
            Require(entry.Key >= 0 && entry.Key <= 65535);
            Require(entry.Text == entry.Text.trimmed());
            ++entries;
        }
    }
    Require(entries <= lines.size());
    (void)content.SectionOrDefault(QStringLiteral("TfmMain"));

    // What the editor shows and saves stands for the same lines, and reads back as them.
    const std::vector<TTranslationRow> rows = TranslationRows(lines, lines);
    Require(rows.size() == static_cast<size_t>(lines.size()));
    const QStringList written = TranslationLines(rows);
    Require(TranslationLines(TranslationRows(written, lines)) == written);
    Require(DecodeLanguageFile(EncodeLanguageFile(written)) == written);
    return 0;
}
