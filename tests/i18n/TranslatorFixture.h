// Quorble - what the translator tests share: language folders in a temporary directory and a small window
// that records what the translator tells it.
#pragma once

#include "i18n/LintavoTranslator.h"
#include "i18n/Translatable.h"

#include "TestSupport.h"

#include <QDir>
#include <QLocale>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

/// A window with a few known keys and their built-in texts; it logs every call of the translator.
class TTestWindow : public ITranslatable
{
public:
    explicit TTestWindow(QString section, QStringList* log = nullptr) : FSection(std::move(section)), FLog(log)
    {
        Texts = {{10003, QStringLiteral("Browse")},
                 {10015, QStringLiteral("Transactions")},
                 {31001, QStringLiteral("Auto Update")},
                 {31005, QStringLiteral("Later")}};
    }

    void Translate(int key, const QString& text) override
    {
        if (FLog)
            *FLog << FSection + u':' + QString::number(key);
        if (Texts.contains(key))
            Texts[key] = text;
    }
    [[nodiscard]] QString GetTranslateSectionName() const override { return FSection; }
    void PostTranslate() override
    {
        ++PostCount;
        if (FLog)
            *FLog << FSection + QStringLiteral(":post");
        if (OnPostTranslate)
            OnPostTranslate();
    }

    QMap<int, QString> Texts;
    int PostCount = 0;
    std::function<void()> OnPostTranslate;

private:
    QString FSection;
    QStringList* FLog;
};

/// Three language folders, as the program has them: the settings folder, the program's folder and the
/// installed data folder. The translator is made anew with them and a chosen user locale.
class TLanguageFolders
{
public:
    TLanguageFolders()
    {
        QVERIFY(FDir.isValid());
        for (const QString& folder : {Settings(), Program(), Share()})
            QDir().mkpath(folder);
    }
    ~TLanguageFolders() { ResetTranslator(); }
    TLanguageFolders(const TLanguageFolders&) = delete;
    TLanguageFolders& operator=(const TLanguageFolders&) = delete;

    [[nodiscard]] QString Settings() const { return FDir.filePath(QStringLiteral("settings")); }
    [[nodiscard]] QString Program() const { return FDir.filePath(QStringLiteral("program")); }
    [[nodiscard]] QString Share() const { return FDir.filePath(QStringLiteral("share/quorble/languages")); }

    /// A new translator for a user of `locale`; the settings folder is put in front as the window does.
    TLintavoTranslator& Start(const QLocale& locale = QLocale(QStringLiteral("en_US")), bool withSettings = true)
    {
        ResetTranslator(locale, QStringList{Program(), Share()});
        TLintavoTranslator& translator = Translator();
        if (withSettings)
            AddTranslatorFolder(Settings());
        return translator;
    }

    /// Writes a language file with LF line ends.
    static void Write(const QString& folder, const QString& code, const QString& text)
    {
        QVERIFY(TestSupport::WriteBytes(folder + u'/' + code + QStringLiteral(".lng"), text.toUtf8()));
    }

private:
    QTemporaryDir FDir;
};
