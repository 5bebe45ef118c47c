// Quorble - the items of the "Language" menu and of the translation editor's language lists.
#pragma once

#include <QList>
#include <QLocale>
#include <QString>

#include <vector>

class TLintavoTranslator;
class TStorage;

/// One language as a menu or list item.
struct TLanguageItem
{
    QString Language; // the code: "de", "en-ca"
    QString Caption;
    bool Checked = false;
};

/// What the "Language" menu shows after its fixed items.
struct TLanguageMenuData
{
    std::vector<TLanguageItem> Items; // sorted by caption
    bool SubmitEnabled = false;       // "Submit selected translation": the current language is a file
};

/// The locales the menu and the lists are built from: every locale Qt knows.
[[nodiscard]] QList<QLocale> KnownLocales();

/// Every available language once (a locale's code with country when available, else without), sorted by
/// caption; the current language is checked (codes compared without regard to case).
[[nodiscard]] TLanguageMenuData BuildLanguageMenu(const TLintavoTranslator& translator,
                                                  const QList<QLocale>& locales = KnownLocales());

/// The translation editor's "Based on:" list: every language that has a translation, each locale's code
/// without country and then with country, once per caption, sorted; `Checked` marks the current language.
[[nodiscard]] std::vector<TLanguageItem> ExistingLanguageItems(const TLintavoTranslator& translator,
                                                               const QList<QLocale>& locales = KnownLocales());
/// The editor's list of languages to create: the same walk without asking for a translation;
/// `Checked` marks the user's own language (with country).
[[nodiscard]] std::vector<TLanguageItem> NewLanguageItems(const TLintavoTranslator& translator,
                                                          const QList<QLocale>& locales = KnownLocales());

/// A language the user picked from the menu: when it differs from the current one (without regard to case),
/// it becomes current and is stored under "language". True when it changed.
bool ChooseLanguage(TLintavoTranslator& translator, const QString& code, TStorage& storage);
