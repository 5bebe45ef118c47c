// Quorble - Qt's own texts (message-box and file-dialog buttons) in the chosen language.
#include "i18n/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace {

// Owned by the application object, so it goes with it; the pointer then turns null.
QPointer<QTranslator>& Installed()
{
    static QPointer<QTranslator> installed;
    return installed;
}

} // namespace

bool FollowLanguageWithQtTexts(const QString& code)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return false;
    if (QTranslator* previous = Installed().data()) {
        QCoreApplication::removeTranslator(previous);
        delete previous;
    }
    if (code.isEmpty() || code == u"default")
        return false;
    auto* translator = new QTranslator(application);
    // The locale's own fallbacks find "qtbase_pt_BR" and then "qtbase_pt".
    const QLocale locale(QString(code).replace(u'-', u'_'));
    if (locale.language() == QLocale::C || !translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                                                             QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    Installed() = translator;
    return true;
}
