// Quorble - the help texts that explain the window's controls.
#include "app/HintHelper.h"

#include "recognition/MatchHelper.h"

#include <QHash>

namespace {

// One keyword row: the text fragment looked for in a control's name, the language id that SetText
// can replace, and the built-in text.
struct THintRow
{
    const char* Keyword;
    int Id; // 0: not translatable
    const char* Text;
};

// Checked in this order; the first keyword found in a control's name decides.
constexpr THintRow HintTable[] = {
    {"Cleared", 10447,
     "To set imported transactions as cleared, use the \"Mark All Transactions as cleared\" checkbox."},
    {"DateFormat", 10449,
     "Quicken expects date format as MM/DD'YYYY, regardless of your system settings, and other software may "
     "expect your system date format."},
    {"Duplicate", 10453,
     "When a transaction has no name (payee), its memo becomes the name. This helps as some software shows only "
     "the name during import."},
    {"Encoding", 10454, "For non-Latin characters, use Encoding to read or save the file in expected codepage."},
    {"OpenAfter", 10459,
     "Set \"Open After Save\" to open application handling converted files to start import right after the "
     "conversion."},
    {"PDFLIBRARY", 33052, "Try a different library if your PDF file is not parsed correctly by the selected library."},
    {"Target", 10460,
     "Accounting software has different expectations for the same format. Choose correct application before "
     "converting."},
};

// The default text has no keyword row. BuiltIn and Text know it by this id, and TextIds lists it
// after the table's ids.
constexpr int DefaultTextId = 10461;
constexpr const char* DefaultHintText = "Hover your mouse over things that are not clear. Visit Help page to see a "
                                        "brief introduction about how the process works.";

// Texts a loaded language replaced, by id.
QHash<int, QString>& Replaced()
{
    // A function-local static: one map shared by every THintHelper call for the rest of the run,
    // built on first use and emptied only by ResetTexts.
    static QHash<int, QString> texts;
    return texts;
}

// Checks the default id first, then the rows. Rows with Id 0 are skipped, so 0 never finds a text.
// An unknown id gives an empty string, which SetText uses to refuse it.
QString BuiltIn(int id)
{
    if (id == DefaultTextId)
        return QString::fromUtf8(DefaultHintText);
    for (const THintRow& row : HintTable)
        if (row.Id != 0 && row.Id == id)
            return QString::fromUtf8(row.Text);
    return QString();
}

// A replacement can apply only to a translatable row. A row with Id 0 always shows its built-in
// text.
QString RowText(const THintRow& row)
{
    if (row.Id != 0) {
        const auto it = Replaced().constFind(row.Id);
        if (it != Replaced().cend())
            return *it;
    }
    return QString::fromUtf8(row.Text);
}

} // namespace

THintPackage THintHelper::GetHint(const QString& name, const QString& product)
{
    Q_UNUSED(product);
    THintPackage package;
    if (name.isEmpty())
        return package;
    // The table order decides between keywords: a name holding both "Cleared" and "Target" gets
    // the "Cleared" text, because that row comes first.
    for (const THintRow& row : HintTable) {
        // Match compares the cleaned, upper-cased name with the phrase as given.
        if (TMatchHelper::Match(name, u'"' + QString::fromLatin1(row.Keyword).toUpper() + u'"')) {
            package.Hint = RowText(row);
            break;
        }
    }
    return package;
}

QString THintHelper::DefaultText()
{
    // Goes through Text, so a loaded language's replacement of the default text applies here too.
    return Text(DefaultTextId);
}

QList<int> THintHelper::TextIds()
{
    QList<int> ids;
    for (const THintRow& row : HintTable)
        if (row.Id != 0)
            ids << row.Id;
    ids << DefaultTextId;
    return ids;
}

QString THintHelper::Text(int id)
{
    const auto it = Replaced().constFind(id);
    // The replaced text wins; otherwise the built-in one, which is empty for an unknown id.
    return it != Replaced().cend() ? *it : BuiltIn(id);
}

bool THintHelper::SetText(int id, const QString& text)
{
    // Keeps Replaced to known ids only, and stops a language from blanking a hint with an empty
    // text.
    if (text.isEmpty() || BuiltIn(id).isEmpty())
        return false;
    Replaced().insert(id, text);
    return true;
}

void THintHelper::ResetTexts()
{
    Replaced().clear();
}
