// Quorble - the translator: finds the language file of the current language and translates the windows.
#pragma once

#include "i18n/LanguageFile.h"
#include "i18n/Translatable.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

/// Where the texts of a language come from.
enum class TTranlationLanguageFileType
{
    tlftFile,     // a file in one of the language folders
    tlftResource, // a built-in file
    tlftNotAvailable,
};

/// A locale as the translator names it.
struct TMyLocaleInfo
{
    QLocale LocaleID;
    QString Language;        // ISO 639, lower case
    QString Country;         // ISO 3166, lower case; empty without country
    QString CountryLanguage; // the language code: "de", "en-ca"
    QString Caption;         // menu text
};

/// The code that means: no translation, windows keep the texts they were built with.
inline constexpr char16_t NoTranslationCode[] = u"default";

/// Finds the language file of the current language (a user file in one of the language folders, else the
/// built-in file) and runs translation passes over the registered windows. Main thread only.
class TLintavoTranslator
{
public:
    /// Language "default"; `folders` become the search folders in that order (empty entries are dropped).
    TLintavoTranslator(const QString& appName, const QLocale& currentLocale, const QStringList& folders);
    TLintavoTranslator(const TLintavoTranslator&) = delete;
    TLintavoTranslator& operator=(const TLintavoTranslator&) = delete;

    /// Puts the folder in front of the search folders unless it is listed already.
    void AddFolder(const QString& folder);
    [[nodiscard]] const QStringList& PathList() const { return FPathList; }

    /// True for a language code: "default", or two or three letters followed by up to three parts of "-" and
    /// two to eight letters or digits ("de", "de-at", "zh-hans-cn"), in any case. Nothing else names a file.
    [[nodiscard]] static bool IsLanguageCode(const QString& code);

    /// The file of a language (empty = the current one): in `folder` when given; otherwise in the first
    /// search folder that has it; when none has it, the candidate in the last folder. Empty without folders
    /// and for a text that is no language code (IsLanguageCode).
    [[nodiscard]] QString GetFileName(const QString& language = QString(), const QString& folder = QString()) const;
    /// Where new language files go: the first search folder.
    [[nodiscard]] QString GetPathToWrite() const;

    /// "en-ca" -> "EN_CA".
    [[nodiscard]] static QString GetResourceLanguageName(const QString& code);
    /// "en-ca" -> "LNG_EN_CA".
    [[nodiscard]] static QString GetResourceLanguageFileName(const QString& code);
    [[nodiscard]] static bool IsResourceLanguageFileAvailable(const QString& code);

    [[nodiscard]] TTranlationLanguageFileType GetTranslationType(const QString& code) const;
    [[nodiscard]] bool IsTranslationAvailable(const QString& code) const;
    /// Fills `list` with the lines of the language's file (empty code = current language), else of its
    /// built-in file; leaves it unchanged when there is neither. False when it left it unchanged.
    bool GetLanguageFile(const QString& code, QStringList& list) const;

    /// "de", or "de-at" with the country; empty for a locale without language (the C locale).
    [[nodiscard]] static QString GetLanguageForLocale(const QLocale& locale, bool withCountry);
    /// Code and menu caption of a locale: "German - Deutsch ( Österreich )" with the country,
    /// "German - Deutsch" without.
    [[nodiscard]] static TMyLocaleInfo GetMyLocaleInfo(const QLocale& locale, bool withCountry);
    /// The code with country of the user's locale.
    [[nodiscard]] QString GetDefaultLanguage() const;
    /// The country of the user's locale, lower case.
    [[nodiscard]] QString GetDefaultCountry() const;
    /// The locale an installer chose; Linux has none, so it is the user's locale.
    [[nodiscard]] QLocale GetInstallerLocale() const;
    /// The language to start with: the user's locale with country, then without, else "default".
    [[nodiscard]] QString GetDefaultAvailableLanguage() const;
    /// The built-in file of `code`'s language that is named after one country ("pt-br" for "pt" or "pt-pt");
    /// empty when there is none.
    [[nodiscard]] static QString RegionalBuiltInLanguage(const QString& code);

    [[nodiscard]] QString GetLanguage() const { return FLanguage; }
    /// Makes `code` (in lower case) current and translates every registered window again, in registration order.
    /// A text that is no language code (a hand-edited setting such as "../x") changes nothing.
    void SetLanguage(const QString& code);

    /// One pass over a window: its section's entries, then PostTranslate; registers the window.
    void Translate(ITranslatable& window);
    /// Forgets a window; nothing when it is not registered.
    void RemoveForm(const ITranslatable* window);
    [[nodiscard]] bool IsRegistered(const ITranslatable* window) const;

    /// The entry lines of a section of the current language's file, read anew: the named section, else
    /// "---default---", else none.
    [[nodiscard]] QStringList GetTranslateStrings(const QString& section);
    /// The text of one key in a section of the current language; `fallback` when the file has none.
    [[nodiscard]] QString TranslatedText(const QString& section, int key, const QString& fallback);

    [[nodiscard]] QString AppName() const { return FAppName; }
    [[nodiscard]] QLocale CurrentLocale() const { return FCurrentLocale; }

private:
    void LoadLanguageFile();
    [[nodiscard]] QString Code(const QString& language) const;

    QString FLanguage;
    QLocale FCurrentLocale;
    QString FAppName;
    std::vector<ITranslatable*> FTranslatedForms; // not owned
    TLanguageFileContent FLanguageFileContent;
    QStringList FPathList;
};

/// The application name the translator is created with (the product name); set before first use.
void SetTranslatorAppName(const QString& name);
/// The process-wide translator. The first call creates it with the program's folder and the installed
/// data folder as search folders and the start-up language.
TLintavoTranslator& Translator();
/// Puts a folder (the settings folder) in front of the translator's search folders.
TLintavoTranslator& AddTranslatorFolder(const QString& folder);
/// Drops the translator (tests). The next one is created with the given user locale and search folders
/// instead of the user's and the program's.
void ResetTranslator(std::optional<QLocale> userLocale = std::nullopt,
                     std::optional<QStringList> folders = std::nullopt);

/// The user's interface-language locale: the first of the system's interface languages.
[[nodiscard]] QLocale UserInterfaceLocale();
/// The program's folder and the installed data folder "<program folder>/../share/quorble/languages".
[[nodiscard]] QStringList ProgramLanguageFolders();

class TStorage;
/// The settings key that holds the language the user chose.
inline constexpr char16_t LanguageSettingKey[] = u"language";
/// At window creation: the stored language, when there is one and it differs from the current language,
/// becomes current.
void ApplyLanguageSetting(const TStorage& storage);
