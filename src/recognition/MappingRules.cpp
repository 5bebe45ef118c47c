// Quorble - the user's rename rules with "*" wildcards.
#include "recognition/PayeeCleanup.h"

#include <QStringView>

namespace {

// Character by character, so a position found in the upper-cased text is the same position in the text
// (full upper-casing turns one character into two, as with the sharp s).
QString UpperKeepingPositions(QStringView text)
{
    QString upper(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        upper[i] = text.at(i).toUpper();
    return upper;
}

} // namespace

QString ApplyMappingRules(const QString& text, const QStringList& rules, const QString& defaultValue)
{
    QString upperText;
    for (const QString& rule : rules) {
        const qsizetype equals = rule.indexOf(u'=');
        if (equals < 0)
            continue;
        QString key = UpperKeepingPositions(QStringView(rule).first(equals)).trimmed();
        const QString value = rule.mid(equals + 1);
        if (key.isEmpty() || value.isEmpty())
            continue;

        const bool leadingStar = key.startsWith(u'*');
        if (leadingStar)
            key.remove(0, 1);
        const bool trailingStar = key.endsWith(u'*');
        if (trailingStar)
            key.chop(1);
        if (key.isEmpty())
            return value;

        if (upperText.isNull())
            upperText = UpperKeepingPositions(text);
        const qsizetype at = upperText.indexOf(key);
        if (at < 0)
            continue;
        if (leadingStar && trailingStar)
            return value;
        // The position comes from the subject, the kept part from the fallback: the category tables match
        // the payee but keep from the category.
        if (leadingStar)
            return value + QStringView(defaultValue).mid(at + key.size());
        if (trailingStar)
            return QStringView(defaultValue).left(at) + value;
        QString result = text;
        return result.replace(at, key.size(), value);
    }
    return defaultValue;
}
