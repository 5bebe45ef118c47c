// Quorble - the items of the "Language" menu and of the translation editor's language lists.
#include "i18n/LanguageMenu.h"

#include "base/Storage.h"
#include "i18n/LintavoTranslator.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

void SortByCaption(std::vector<TLanguageItem>& items)
{
    // stable_sort keeps the walk's order among captions that are equal without regard to case.
    std::stable_sort(items.begin(), items.end(), [](const TLanguageItem& a, const TLanguageItem& b) {
        return a.Caption.compare(b.Caption, Qt::CaseInsensitive) < 0;
    });
}

bool SameCode(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Availability asks the file system for every folder; the walk meets most codes many times.
class TAvailability
{
public:
    explicit TAvailability(const TLintavoTranslator& translator) : FTranslator(translator) {}
    // Caches by the exact code text, so "de" and "DE" are asked separately; the cache lives only
    // as long as one builder call.
    bool operator()(const QString& code)
    {
        const auto found = FKnown.constFind(code);
        if (found != FKnown.constEnd())
            return *found;
        const bool available = FTranslator.IsTranslationAvailable(code);
        FKnown.insert(code, available);
        return available;
    }

private:
    const TLintavoTranslator& FTranslator;
    QHash<QString, bool> FKnown;
};

// The editor's walk: each locale's code without country, then with country; one item per caption.
template<typename Accept>
std::vector<TLanguageItem> LanguageItems(const QList<QLocale>& locales, Accept accept)
{
    std::vector<TLanguageItem> items;
    QSet<QString> captions;
    // Example: de_AT adds "de" with the plain caption, then "de-at"; a later de_DE adds only
    // "de-de", because its plain caption is the same as de_AT's and is already listed.
    for (const QLocale& locale : locales)
        for (const bool withCountry : {false, true}) {
            const TMyLocaleInfo info = TLintavoTranslator::GetMyLocaleInfo(locale, withCountry);
            // The C locale gives no code; the caption check comes before accept, so a listed
            // caption costs no availability lookup.
            if (info.CountryLanguage.isEmpty() || captions.contains(info.Caption) || !accept(info.CountryLanguage))
                continue;
            captions.insert(info.Caption);
            items.push_back({info.CountryLanguage, info.Caption, false});
        }
    SortByCaption(items);
    return items;
}

void Mark(std::vector<TLanguageItem>& items, const QString& code)
{
    // Every item is written, so an earlier mark is cleared; nothing is checked when the code is
    // not listed.
    for (TLanguageItem& item : items)
        item.Checked = SameCode(item.Language, code);
}

} // namespace

QList<QLocale> KnownLocales()
{
    return QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
}

TLanguageMenuData BuildLanguageMenu(const TLintavoTranslator& translator, const QList<QLocale>& locales)
{
    TLanguageMenuData data;
    TAvailability available(translator);
    QSet<QString> codes;
    QSet<QString> captions;
    for (const QLocale& locale : locales) {
        // The code first: most locales have no translation, and their captions are not needed.
        bool withCountry = true;
        QString code = TLintavoTranslator::GetLanguageForLocale(locale, withCountry);
        if (code.isEmpty())
            continue;
        // Example: for de_AT without "de-at" the code becomes "de"; when "de" is missing too, or
        // an earlier locale listed it, the locale adds nothing.
        if (!available(code)) {
            withCountry = false;
            code = TLintavoTranslator::GetLanguageForLocale(locale, withCountry);
        }
        // A code is listed once even where its locales would name it differently.
        if (!available(code) || codes.contains(code))
            continue;
        // withCountry records which form was available, so the caption matches the code finally
        // chosen.
        const TMyLocaleInfo info = TLintavoTranslator::GetMyLocaleInfo(locale, withCountry);
        if (captions.contains(info.Caption))
            continue;
        codes.insert(code);
        captions.insert(info.Caption);
        data.Items.push_back({code, info.Caption, false});
    }
    SortByCaption(data.Items);
    Mark(data.Items, translator.GetLanguage());
    // An empty code means the current language, so this is true only when its texts come from a
    // file in a search folder, not a built-in one.
    data.SubmitEnabled = translator.GetTranslationType(QString()) == TTranlationLanguageFileType::tlftFile;
    return data;
}

std::vector<TLanguageItem> ExistingLanguageItems(const TLintavoTranslator& translator, const QList<QLocale>& locales)
{
    TAvailability available(translator);
    std::vector<TLanguageItem> items = LanguageItems(locales, available);
    Mark(items, translator.GetLanguage());
    return items;
}

std::vector<TLanguageItem> NewLanguageItems(const TLintavoTranslator& translator, const QList<QLocale>& locales)
{
    std::vector<TLanguageItem> items = LanguageItems(locales, [](const QString&) { return true; });
    Mark(items, translator.GetDefaultLanguage());
    return items;
}

bool ChooseLanguage(TLintavoTranslator& translator, const QString& code, TStorage& storage)
{
    // An empty pick, or the current code in another case, changes nothing and writes no setting.
    if (code.isEmpty() || SameCode(code, translator.GetLanguage()))
        return false;
    translator.SetLanguage(code);
    // Writes the translator's resulting code, not the picked text: it is lower case and may be a
    // regional built-in such as "pt-br" for "pt".
    storage.WriteString(QString::fromUtf16(LanguageSettingKey), translator.GetLanguage());
    return true;
}
