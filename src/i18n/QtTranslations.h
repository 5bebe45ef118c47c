// Quorble - Qt's own texts (message-box and file-dialog buttons) in the chosen language.
#pragma once

#include <QString>

/// Replaces Qt's own texts with those of a language code ("de", "pt-br") from Qt's installed translations.
/// "default", and a language Qt has no translation for, give Qt's English. Does nothing before the
/// application object exists. True when a translation was loaded.
bool FollowLanguageWithQtTexts(const QString& code);
