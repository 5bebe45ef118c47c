// Quorble - the user's rename rules with "*" wildcards.
#include "recognition/MappingRules.h"

#include "recognition/PayeeCleanup.h"

#include <algorithm>
#include <deque>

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

bool SplitMappingLine(QStringView line, QString& key, QString& value)
{
    value.clear();
    // Nearly every line has no backslash before its "=": no escapes to read then.
    const qsizetype equals = line.indexOf(u'=');
    const qsizetype slash = line.indexOf(u'\\');
    if (slash < 0 || (equals >= 0 && equals < slash)) {
        key = (equals < 0 ? line : line.first(equals)).toString();
        if (equals >= 0)
            value = line.sliced(equals + 1).toString();
        return equals >= 0;
    }
    key.clear();
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == u'\\' && i + 1 < line.size() && (line.at(i + 1) == u'=' || line.at(i + 1) == u'\\')) {
            key += line.at(++i);
        } else if (c == u'=') {
            value = line.sliced(i + 1).toString();
            return true;
        } else {
            key += c;
        }
    }
    return false;
}

QString MappingLine(const QString& key, const QString& value)
{
    QString line;
    line.reserve(key.size() + value.size() + 1);
    for (const QChar c : key) {
        if (c == u'=' || c == u'\\')
            line += u'\\';
        line += c;
    }
    return line + u'=' + value;
}

namespace {

struct TParsedRule
{
    QString Key;
    QString Value;
    bool LeadingStar = false;
    bool TrailingStar = false;
};

// A line "key=value" as a rule; false for a line that is no rule (no "=", empty key or value).
bool ParseRule(const QString& line, TParsedRule& rule)
{
    QString key;
    if (!SplitMappingLine(line, key, rule.Value) || rule.Value.isEmpty())
        return false;
    rule.Key = UpperKeepingPositions(key).trimmed();
    if (rule.Key.isEmpty())
        return false;
    rule.LeadingStar = rule.Key.startsWith(u'*');
    if (rule.LeadingStar)
        rule.Key.remove(0, 1);
    rule.TrailingStar = rule.Key.endsWith(u'*');
    if (rule.TrailingStar)
        rule.Key.chop(1);
    return true;
}

// The answer of a rule whose key was found at `at` in `text`.
QString Compose(const QString& key, const QString& value, bool leadingStar, bool trailingStar, qsizetype at,
                const QString& text, const QString& defaultValue)
{
    if (key.isEmpty() || (leadingStar && trailingStar))
        return value;
    // The position comes from the subject, the kept part from the fallback: the category tables match the
    // payee but keep from the category.
    if (leadingStar)
        return value + QStringView(defaultValue).mid(at + key.size());
    if (trailingStar)
        return QStringView(defaultValue).left(at) + value;
    QString result = text;
    return result.replace(at, key.size(), value);
}

} // namespace

QString ApplyMappingRules(const QString& text, const QStringList& rules, const QString& defaultValue)
{
    QString upperText;
    TParsedRule rule;
    for (const QString& line : rules) {
        if (!ParseRule(line, rule))
            continue;
        if (rule.Key.isEmpty())
            return rule.Value;
        if (upperText.isNull())
            upperText = UpperKeepingPositions(text);
        const qsizetype at = upperText.indexOf(rule.Key);
        if (at >= 0)
            return Compose(rule.Key, rule.Value, rule.LeadingStar, rule.TrailingStar, at, text, defaultValue);
    }
    return defaultValue;
}

TMappingRules::TMappingRules(const QStringList& lines)
{
    TParsedRule parsed;
    for (const QString& line : lines) {
        if (!ParseRule(line, parsed))
            continue;
        FRules.push_back({parsed.Key, parsed.Value, parsed.LeadingStar, parsed.TrailingStar});
        // A key of stars only matches everything: no later row is ever reached.
        if (parsed.Key.isEmpty()) {
            FEndsWithCatchAll = true;
            break;
        }
    }
    Build();
}

int TMappingRules::Child(int node, char16_t letter) const
{
    const TNode& n = FNodes[static_cast<std::size_t>(node)];
    const auto first = FEdges.begin() + n.FirstEdge;
    const auto last = first + n.EdgeCount;
    const auto it =
        std::lower_bound(first, last, letter, [](const TEdge& edge, char16_t c) { return edge.Letter < c; });
    return it != last && it->Letter == letter ? it->Target : -1;
}

int TMappingRules::Step(int node, char16_t letter) const
{
    for (;;) {
        const int child = Child(node, letter);
        if (child >= 0)
            return child;
        if (node == 0)
            return 0;
        node = FNodes[static_cast<std::size_t>(node)].Fail;
    }
}

void TMappingRules::Build()
{
    // The trie of the keys; where keys repeat (AMAZON* and *AMAZON), the first row keeps the key.
    std::vector<std::vector<TEdge>> children(1);
    FNodes.assign(1, TNode());
    const int keyed = static_cast<int>(FRules.size()) - (FEndsWithCatchAll ? 1 : 0);
    for (int r = 0; r < keyed; ++r) {
        const QString& key = FRules[static_cast<std::size_t>(r)].Key;
        int node = 0;
        for (const QChar c : key) {
            std::vector<TEdge>& edges = children[static_cast<std::size_t>(node)];
            const auto it =
                std::find_if(edges.begin(), edges.end(), [c](const TEdge& edge) { return edge.Letter == c.unicode(); });
            if (it != edges.end()) {
                node = it->Target;
                continue;
            }
            const int created = static_cast<int>(FNodes.size());
            edges.push_back({c.unicode(), created});
            FNodes.emplace_back();
            children.emplace_back();
            node = created;
        }
        TNode& end = FNodes[static_cast<std::size_t>(node)];
        if (end.Rule == INT_MAX) {
            end.Rule = r;
            end.KeyLength = static_cast<int>(key.size());
        }
    }
    for (std::size_t n = 0; n < FNodes.size(); ++n) {
        std::vector<TEdge>& edges = children[n];
        std::sort(edges.begin(), edges.end(), [](const TEdge& a, const TEdge& b) { return a.Letter < b.Letter; });
        FNodes[n].FirstEdge = static_cast<int>(FEdges.size());
        FNodes[n].EdgeCount = static_cast<int>(edges.size());
        FEdges.insert(FEdges.end(), edges.begin(), edges.end());
    }

    // Fall-back links, breadth first: a node's fall-back is shallower, so it is finished before the node,
    // and the node takes over its lowest rule when that comes first in the table.
    std::deque<int> queue{0};
    while (!queue.empty()) {
        const int u = queue.front();
        queue.pop_front();
        const TNode node = FNodes[static_cast<std::size_t>(u)];
        for (int e = node.FirstEdge; e < node.FirstEdge + node.EdgeCount; ++e) {
            const TEdge edge = FEdges[static_cast<std::size_t>(e)];
            int fail = 0;
            if (u != 0) {
                int f = node.Fail;
                while (f != 0 && Child(f, edge.Letter) < 0)
                    f = FNodes[static_cast<std::size_t>(f)].Fail;
                fail = std::max(Child(f, edge.Letter), 0);
            }
            TNode& child = FNodes[static_cast<std::size_t>(edge.Target)];
            child.Fail = fail;
            const TNode& suffix = FNodes[static_cast<std::size_t>(fail)];
            if (suffix.Rule < child.Rule) {
                child.Rule = suffix.Rule;
                child.KeyLength = suffix.KeyLength;
            }
            queue.push_back(edge.Target);
        }
    }
}

TMappingRules::TMatch TMappingRules::Match(QStringView subject) const
{
    TMatch match;
    if (FRules.empty())
        return match;
    int best = INT_MAX;
    if (FNodes.size() > 1) {
        int node = 0;
        for (qsizetype i = 0; i < subject.size(); ++i) {
            node = Step(node, subject.at(i).toUpper().unicode());
            const TNode& n = FNodes[static_cast<std::size_t>(node)];
            // The first time a rule is seen is its key's first occurrence; only an earlier row beats it.
            if (n.Rule < best) {
                best = n.Rule;
                match.At = i + 1 - n.KeyLength;
                if (best == 0)
                    break;
            }
        }
    }
    if (best != INT_MAX)
        match.Rule = best;
    else if (FEndsWithCatchAll)
        match.Rule = static_cast<int>(FRules.size()) - 1;
    return match;
}

QString TMappingRules::Result(const TMatch& match, const QString& subject, const QString& defaultValue) const
{
    if (match.Rule < 0 || match.Rule >= static_cast<int>(FRules.size()))
        return defaultValue;
    const TRule& rule = FRules[static_cast<std::size_t>(match.Rule)];
    return Compose(rule.Key, rule.Value, rule.LeadingStar, rule.TrailingStar, match.At, subject, defaultValue);
}
