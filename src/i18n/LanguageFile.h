// Quorble - language files: plain UTF-8 text, one section per window, one numbered line per text.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

/// Name of the section that holds the entries written before the first section header.
inline constexpr char16_t DefaultSectionName[] = u"---default---";

/// The lines of a language file: UTF-8 with or without a byte-order mark, lines ended by LF or CR LF.
/// Bytes that are no UTF-8 become replacement characters; nothing fails.
[[nodiscard]] QStringList DecodeLanguageFile(const QByteArray& bytes);
/// The bytes of a language file written by this program: byte-order mark, UTF-8, each line ended by CR LF.
[[nodiscard]] QByteArray EncodeLanguageFile(const QStringList& lines);

/// True for a section header line (a line that holds "[" anywhere); `name` receives the text between the
/// first "[" and the next "]", or up to the end of the line without one.
bool IsSectionHeader(const QString& line, QString* name = nullptr);

/// One entry line "key = text": the key (1 to 65535; 0 for anything else, and for a line without "=")
/// and the text, both trimmed.
struct TLanguageEntry
{
    int Key = 0;
    QString Text;
};
[[nodiscard]] TLanguageEntry ParseLanguageEntry(const QString& line);
/// The trimmed part before the first "=" as a key; 0 when it is no decimal number from 1 to 65535.
[[nodiscard]] int LanguageKey(const QString& keyText);

/// A parsed language file: its sections in file order, each with its entry lines as written.
class TLanguageFileContent
{
public:
    struct TSection
    {
        QString Name;
        QStringList Lines;
    };

    /// Replaces the content with the sections of `lines`. Empty lines are skipped; a header followed by no
    /// entry makes no section; entries before the first header go to the section "---default---".
    void Parse(const QStringList& lines);
    void Clear() { FSections.clear(); }

    /// The entry lines of the first section of that name (compared without regard to case); null when none.
    [[nodiscard]] const QStringList* Section(const QString& name) const;
    /// The named section, else the "---default---" section, else null.
    [[nodiscard]] const QStringList* SectionOrDefault(const QString& name) const;
    [[nodiscard]] const std::vector<TSection>& Sections() const { return FSections; }

private:
    std::vector<TSection> FSections;
};
