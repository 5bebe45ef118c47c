// Quorble - the translator: finds the language file of the current language and translates the windows.
#include "i18n/LintavoTranslator.h"

#include "base/Storage.h"
#include "i18n/QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <memory>

namespace {

// Built-in language files are resources under this prefix, named "LNG_" + the upper-case code.
const QString ResourcePrefix = QStringLiteral(":/lng/");
// Appended to the lower-case code to name a file in a search folder: "de" becomes "de.lng".
const QString LanguageFileExtension = QStringLiteral(".lng");

// The translator once created, and the values it is created from; an empty UserLocale or Folders
// means the system's interface locale or the program's folders.
struct TTranslatorState
{
    std::unique_ptr<TLintavoTranslator> Instance;
    QString AppName;
    std::optional<QLocale> UserLocale;
    std::optional<QStringList> Folders;
};

TTranslatorState& State()
{
    static TTranslatorState state;
    return state;
}

QString WithSeparator(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder;
    return folder + u'/';
}

bool SameFolder(const QString& a, const QString& b)
{
    // cleanPath drops a trailing separator and "." parts, so "/a/b/" and "/a/./b" are one folder;
    // case counts.
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

// Reads a language file; a file that cannot be read gives no lines.
QStringList ReadLanguageFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return DecodeLanguageFile(file.readAll());
}

// For a code without country the native name of the language itself, not of one of its countries:
// Qt names the language of en_US "American English" and of es_ES "español de España". The shortest
// native name among the language's locales is the plain one ("English", "español").
QString PlainNativeLanguageName(QLocale::Language language)
{
    // Kept per language for the process; an empty result is cached too, so each language is
    // searched once.
    static QMap<QLocale::Language, QString> cache;
    const auto found = cache.constFind(language);
    if (found != cache.constEnd())
        return *found;
    QString best;
    for (const QLocale& locale : QLocale::matchingLocales(language, QLocale::AnyScript, QLocale::AnyTerritory)) {
        const QString name = locale.nativeLanguageName();
        if (!name.isEmpty() && (best.isEmpty() || name.size() < best.size()))
            best = name;
    }
    cache.insert(language, best);
    return best;
}

} // namespace

ITranslatable::~ITranslatable()
{
    // Uses the instance only when it exists: destroying a window never creates a translator, and
    // after ResetTranslator there is none to forget it.
    if (auto& instance = State().Instance)
        instance->RemoveForm(this);
}

TLintavoTranslator::TLintavoTranslator(const QString& appName, const QLocale& currentLocale, const QStringList& folders)
    : FLanguage(QString::fromUtf16(NoTranslationCode)), FCurrentLocale(currentLocale), FAppName(appName)
{
    // A folder listed twice keeps its first place; each stored folder ends in "/", ready for a
    // file name.
    for (const QString& folder : folders)
        if (!folder.isEmpty() && std::none_of(FPathList.cbegin(), FPathList.cend(),
                                              [&folder](const QString& f) { return SameFolder(f, folder); }))
            FPathList << WithSeparator(folder);
}

void TLintavoTranslator::AddFolder(const QString& folder)
{
    if (folder.isEmpty())
        return;
    for (const QString& listed : std::as_const(FPathList))
        if (SameFolder(listed, folder))
            return;
    // Put first, the folder is searched before the others and becomes GetPathToWrite.
    FPathList.prepend(WithSeparator(folder));
}

QString TLintavoTranslator::Code(const QString& language) const
{
    return language.isEmpty() ? FLanguage : language.toLower();
}

bool TLintavoTranslator::IsLanguageCode(const QString& code)
{
    // Anchored at both ends, so the whole text must match: "DE-AT" and "DEFAULT" pass, "de/x" and
    // "../x" do not.
    static const QRegularExpression form(QStringLiteral("^(default|[a-z]{2,3}(-[a-z0-9]{2,8}){0,3})$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return form.match(code).hasMatch();
}

QString TLintavoTranslator::GetFileName(const QString& language, const QString& folder) const
{
    // The code becomes part of a path: "../" or a separator would read any ".lng" file anywhere.
    if (!IsLanguageCode(Code(language)))
        return {};
    const QString name = Code(language) + LanguageFileExtension;
    if (!folder.isEmpty())
        return WithSeparator(folder) + name;
    // Example: with folders "/s/", "/p/", "/d/" and "de.lng" only in "/p/" the result is
    // "/p/de.lng"; with it nowhere, "/d/de.lng", which GetTranslationType then finds to be no
    // file.
    for (const QString& candidateFolder : FPathList) {
        const QString candidate = candidateFolder + name;
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return FPathList.isEmpty() ? QString() : FPathList.last() + name;
}

QString TLintavoTranslator::GetPathToWrite() const
{
    return FPathList.value(0);
}

QString TLintavoTranslator::GetResourceLanguageName(const QString& code)
{
    return code.toUpper().replace(u'-', u'_');
}

QString TLintavoTranslator::GetResourceLanguageFileName(const QString& code)
{
    return QStringLiteral("LNG_") + GetResourceLanguageName(code);
}

bool TLintavoTranslator::IsResourceLanguageFileAvailable(const QString& code)
{
    // A code with a separator would name a resource outside the language resources.
    if (!IsLanguageCode(code))
        return false;
    // Resource names are upper case, so "De" and "de" find the same "LNG_DE".
    return QFileInfo(ResourcePrefix + GetResourceLanguageFileName(code)).isFile();
}

TTranlationLanguageFileType TLintavoTranslator::GetTranslationType(const QString& code) const
{
    const QString fileName = GetFileName(code);
    // A file in a search folder comes before the built-in file of the same code, so a user file
    // overrides it.
    if (!fileName.isEmpty() && QFileInfo(fileName).isFile())
        return TTranlationLanguageFileType::tlftFile;
    if (IsResourceLanguageFileAvailable(Code(code)))
        return TTranlationLanguageFileType::tlftResource;
    return TTranlationLanguageFileType::tlftNotAvailable;
}

bool TLintavoTranslator::IsTranslationAvailable(const QString& code) const
{
    return GetTranslationType(code) != TTranlationLanguageFileType::tlftNotAvailable;
}

bool TLintavoTranslator::GetLanguageFile(const QString& code, QStringList& list) const
{
    switch (GetTranslationType(code)) {
    case TTranlationLanguageFileType::tlftFile:
        // A listed file that cannot be read still gives true, with an empty list.
        list = ReadLanguageFile(GetFileName(code));
        return true;
    case TTranlationLanguageFileType::tlftResource:
        list = ReadLanguageFile(ResourcePrefix + GetResourceLanguageFileName(Code(code)));
        return true;
    case TTranlationLanguageFileType::tlftNotAvailable:
        break;
    }
    return false;
}

QString TLintavoTranslator::GetLanguageForLocale(const QLocale& locale, bool withCountry)
{
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return QString();
    // languageToCode gives the ISO 639 code, which can have three letters; de_AT gives "de", with
    // country "de-at"; a locale without territory gets no country.
    QString code = QLocale::languageToCode(locale.language()).toLower();
    if (withCountry && locale.territory() != QLocale::AnyTerritory)
        code += u'-' + QLocale::territoryToCode(locale.territory()).toLower();
    return code;
}

TMyLocaleInfo TLintavoTranslator::GetMyLocaleInfo(const QLocale& locale, bool withCountry)
{
    TMyLocaleInfo info;
    info.LocaleID = locale;
    info.CountryLanguage = GetLanguageForLocale(locale, withCountry);
    if (info.CountryLanguage.isEmpty())
        return info;
    info.Language = QLocale::languageToCode(locale.language()).toLower();
    const QString languageName = QLocale::languageToString(locale.language());
    // A longer code means a country was added: "en-ca" with language "en" (2 letters) gives mid(3)
    // = "ca".
    if (info.CountryLanguage.size() > info.Language.size()) {
        info.Country = info.CountryLanguage.mid(info.Language.size() + 1);
        info.Caption = QStringLiteral("%1 - %2 ( %3 )")
                           .arg(languageName, locale.nativeLanguageName(), locale.nativeTerritoryName());
    } else {
        // Without country the caption uses the shortest native name among all locales of the
        // language, not this locale's own.
        info.Caption = QStringLiteral("%1 - %2").arg(languageName, PlainNativeLanguageName(locale.language()));
    }
    return info;
}

QString TLintavoTranslator::GetDefaultLanguage() const
{
    return GetLanguageForLocale(FCurrentLocale, true);
}

QString TLintavoTranslator::GetDefaultCountry() const
{
    return GetMyLocaleInfo(FCurrentLocale, true).Country;
}

QLocale TLintavoTranslator::GetInstallerLocale() const
{
    return FCurrentLocale;
}

QString TLintavoTranslator::RegionalBuiltInLanguage(const QString& code)
{
    // Built-in files named after one country of a language ("pt-br") serve its other countries too; the
    // language menu names that country, so the user knows which variant it is.
    const QString language = code.section(u'-', 0, 0).toLower();
    if (language.isEmpty())
        return QString();
    const QString prefix = GetResourceLanguageFileName(language) + u'_';
    // Listed by name, so with several countries the first in name order wins: "LNG_PT_BR" with
    // prefix "LNG_PT_" gives "pt-br"; "LNG_PT" alone does not match.
    const QStringList resources = QDir(ResourcePrefix).entryList(QDir::Files, QDir::Name);
    for (const QString& resource : resources)
        if (resource.startsWith(prefix))
            return language + u'-' + resource.mid(prefix.size()).toLower();
    return QString();
}

QString TLintavoTranslator::GetDefaultAvailableLanguage() const
{
    // GetInstallerLocale returns FCurrentLocale, so both passes see the same locale; within one,
    // "de-at" is tried before "de".
    for (const QLocale& locale : {GetInstallerLocale(), FCurrentLocale})
        for (const bool withCountry : {true, false}) {
            const QString code = GetLanguageForLocale(locale, withCountry);
            if (!code.isEmpty() && IsTranslationAvailable(code))
                return code;
        }
    // Only when neither form has a translation does a built-in file named after another country
    // count: pt_PT with no "pt-pt" or "pt" but "LNG_PT_BR" starts with "pt-br".
    for (const QLocale& locale : {GetInstallerLocale(), FCurrentLocale}) {
        const QString regional = RegionalBuiltInLanguage(GetLanguageForLocale(locale, false));
        if (!regional.isEmpty())
            return regional;
    }
    return QString::fromUtf16(NoTranslationCode);
}

void TLintavoTranslator::SetLanguage(const QString& code)
{
    // An invalid code leaves the language and the windows as they are.
    if (!IsLanguageCode(code))
        return;
    // Codes are lower case; a setting edited by hand may not be, and file names on Linux keep their case.
    FLanguage = code.toLower();
    // A language stored before its built-in file was named after a country ("pt") takes that file.
    if (!IsTranslationAvailable(FLanguage) && !FLanguage.contains(u'-')) {
        // Only a code without country that has no translation is replaced; "pt-pt" without a file
        // stays as it is.
        const QString regional = RegionalBuiltInLanguage(FLanguage);
        if (!regional.isEmpty())
            FLanguage = regional;
    }
    FollowLanguageWithQtTexts(FLanguage);
    // A window's pass may close another window: walk a copy and skip windows that are gone.
    const std::vector<ITranslatable*> windows = FTranslatedForms;
    for (ITranslatable* window : windows)
        if (IsRegistered(window))
            Translate(*window);
}

void TLintavoTranslator::Translate(ITranslatable& window)
{
    // Read anew for this pass; a window whose section and the default section are both missing
    // gets no Translate calls, only PostTranslate.
    const QStringList lines = GetTranslateStrings(window.GetTranslateSectionName());
    for (const QString& line : lines) {
        const TLanguageEntry entry = ParseLanguageEntry(line);
        // Every line goes through in file order; a line without "=" or with a bad key arrives with
        // key 0.
        window.Translate(entry.Key, entry.Text);
    }
    window.PostTranslate();
    // Registered after its first pass, at the end, so SetLanguage passes follow registration
    // order; a second call does not register twice.
    if (!IsRegistered(&window))
        FTranslatedForms.push_back(&window);
}

void TLintavoTranslator::RemoveForm(const ITranslatable* window)
{
    std::erase(FTranslatedForms, window);
}

bool TLintavoTranslator::IsRegistered(const ITranslatable* window) const
{
    return std::find(FTranslatedForms.cbegin(), FTranslatedForms.cend(), window) != FTranslatedForms.cend();
}

void TLintavoTranslator::LoadLanguageFile()
{
    // Clearing first keeps no sections of the previous language when the new one has no file.
    FLanguageFileContent.Clear();
    QStringList lines;
    if (GetLanguageFile(FLanguage, lines))
        FLanguageFileContent.Parse(lines);
}

QStringList TLintavoTranslator::GetTranslateStrings(const QString& section)
{
    // Read anew for every pass, so a file edited on disk takes effect at the next one.
    LoadLanguageFile();
    const QStringList* lines = FLanguageFileContent.SectionOrDefault(section);
    return lines ? *lines : QStringList();
}

QString TLintavoTranslator::TranslatedText(const QString& section, int key, const QString& fallback)
{
    QString text = fallback;
    // Every line is checked and the last entry with the key wins: "3=A" then "3=B" give "B".
    for (const QString& line : GetTranslateStrings(section)) {
        const TLanguageEntry entry = ParseLanguageEntry(line);
        if (entry.Key == key)
            text = entry.Text;
    }
    return text;
}

void SetTranslatorAppName(const QString& name)
{
    // Only a translator created after this call takes the name; an existing one keeps its own.
    State().AppName = name;
}

TLintavoTranslator& Translator()
{
    TTranslatorState& state = State();
    if (!state.Instance) {
        state.Instance =
            std::make_unique<TLintavoTranslator>(state.AppName, state.UserLocale.value_or(UserInterfaceLocale()),
                                                 state.Folders.value_or(ProgramLanguageFolders()));
        // A new translator starts as "default" with no windows registered, so this pass translates
        // no window; only the language and FollowLanguageWithQtTexts change.
        state.Instance->SetLanguage(state.Instance->GetDefaultAvailableLanguage());
    }
    return *state.Instance;
}

TLintavoTranslator& AddTranslatorFolder(const QString& folder)
{
    TLintavoTranslator& translator = Translator();
    // Creating the translator here picks the start language before this folder is added; the
    // folder counts for later lookups and SetLanguage calls.
    translator.AddFolder(folder);
    return translator;
}

void ResetTranslator(std::optional<QLocale> userLocale, std::optional<QStringList> folders)
{
    TTranslatorState& state = State();
    // The old instance's registered windows are dropped with it; their destructors later find only
    // a new instance or none.
    state.Instance.reset();
    state.UserLocale = std::move(userLocale);
    state.Folders = std::move(folders);
    FollowLanguageWithQtTexts(QString::fromUtf16(NoTranslationCode));
}

QLocale UserInterfaceLocale()
{
    const QStringList languages = QLocale::system().uiLanguages();
    // Example: a first interface language "de-AT" gives QLocale("de-AT"); an empty list falls back
    // to the system locale.
    return languages.isEmpty() ? QLocale::system() : QLocale(languages.first());
}

QStringList ProgramLanguageFolders()
{
    // applicationDirPath needs the application object; without it there are no folders, so
    // GetFileName gives empty and only built-in files serve.
    if (!QCoreApplication::instance())
        return {};
    const QString programFolder = QCoreApplication::applicationDirPath();
    return {programFolder, QDir::cleanPath(programFolder + QStringLiteral("/../share/quorble/languages"))};
}

void ApplyLanguageSetting(const TStorage& storage)
{
    TLintavoTranslator& translator = Translator();
    // The current language is the read default, so a missing setting compares equal and changes
    // nothing; surrounding spaces are dropped.
    const QString stored =
        storage.ReadString(QString::fromUtf16(LanguageSettingKey), translator.GetLanguage()).trimmed();
    // The comparison counts case: "DE" against "de" calls SetLanguage, which lower-cases it and
    // translates the windows again.
    if (!stored.isEmpty() && stored != translator.GetLanguage())
        translator.SetLanguage(stored);
}
