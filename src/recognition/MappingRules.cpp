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
    return TMappingRules(rules).Apply(text, defaultValue);
}

TMappingRules::TMappingRules(const QStringList& rules)
{
    for (const QString& rule : rules) {
        const qsizetype equals = rule.indexOf(u'=');
        if (equals < 0)
            continue;
        TRule compiled;
        compiled.Key = UpperKeepingPositions(QStringView(rule).first(equals)).trimmed();
        compiled.Value = rule.mid(equals + 1);
        if (compiled.Key.isEmpty() || compiled.Value.isEmpty())
            continue;
        compiled.LeadingStar = compiled.Key.startsWith(u'*');
        if (compiled.LeadingStar)
            compiled.Key.remove(0, 1);
        compiled.TrailingStar = compiled.Key.endsWith(u'*');
        if (compiled.TrailingStar)
            compiled.Key.chop(1);
        FRules.push_back(std::move(compiled));
    }
}

QString TMappingRules::Apply(const QString& text, const QString& defaultValue) const
{
    QString upperText;
    for (const TRule& rule : FRules) {
        if (rule.Key.isEmpty())
            return rule.Value;
        if (upperText.isNull())
            upperText = UpperKeepingPositions(text);
        const qsizetype at = upperText.indexOf(rule.Key);
        if (at < 0)
            continue;
        if (rule.LeadingStar && rule.TrailingStar)
            return rule.Value;
        // The position comes from the subject, the kept part from the fallback: the category tables match
        // the payee but keep from the category.
        if (rule.LeadingStar)
            return rule.Value + QStringView(defaultValue).mid(at + rule.Key.size());
        if (rule.TrailingStar)
            return QStringView(defaultValue).left(at) + rule.Value;
        QString result = text;
        return result.replace(at, rule.Key.size(), rule.Value);
    }
    return defaultValue;
}
