// Quorble - the translation editor: users create or edit a language file, save it and may send it.
#include "i18n/forms/fmSelfTranslate.h"

#include "i18n/LanguageMenu.h"
#include "i18n/LintavoTranslator.h"
#include "i18n/TranslationKeys.h"
#include "i18n/forms/TranslatePrompts.h"
#include "update/LanguageFileUpload.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// English defaults used when the translator has no text for a key.
const QString SaveDialogTitle = QStringLiteral("Save the language file");
const QString DefaultSendFailedText =
    QStringLiteral("The language file could not be sent. Please e-mail it to our support at "
                   "support@quorble.example.com.");
const QString DefaultReceivedResponseText = QStringLiteral("Received response:");

// Looks the key up in the self-translate section and falls back to the given English text when the
// section has no entry for it.
QString SectionText(int key, const QString& fallback)
{
    return Translator().TranslatedText(QString::fromUtf16(TranslationSection::SelfTranslate), key, fallback);
}

// A "[" would turn the saved line into a section header and lose the entries after it, and a line break
// would add lines (entries) to the file, so the cell editor takes neither.
bool HasLineBreak(const QString& text)
{
    // Besides CR and LF, this catches NEL (U+0085) and the Unicode line and paragraph separators
    // (U+2028, U+2029). These are the same characters the cell validator rejects, apart from "[".
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == u'\r' || c == u'\n' || c == QChar(0x85) || c == QChar(0x2028) || c == QChar(0x2029);
    });
}

// Installed only on the translation column, so only editable translation cells get the restricted
// editor.
class TTranslationCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The validator accepts any text without "[" or a line-break character, so typing one is
        // refused while the edit is in progress. Editors that are not QLineEdit are returned
        // unchanged.
        if (auto* lineEdit = qobject_cast<QLineEdit*>(editor))
            lineEdit->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[^\\[\\r\\n\\x{85}\\x{2028}\\x{2029}]*")), lineEdit));
        return editor;
    }
};

// Blocking signals keeps clear() and addItem() from firing currentIndexChanged, which would reload
// the editor while the list is half filled. If several items are checked, the last one wins. If
// none is, QComboBox keeps its first item current.
void FillCombo(QComboBox* combo, const std::vector<TLanguageItem>& items)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const TLanguageItem& item : items) {
        combo->addItem(item.Caption, item.Language);
        if (item.Checked)
            combo->setCurrentIndex(combo->count() - 1);
    }
}

QString SelectedCode(const QComboBox* combo)
{
    // Returns an empty code when the list has no selection, which is index -1.
    return combo->currentIndex() < 0 ? QString() : combo->currentData().toString();
}

} // namespace

// The order matters. Widgets must exist before the lists are filled. The editor is loaded before
// the signals are connected, so the first load happens exactly once. The translation pass comes
// last so it can replace the English defaults.
TfmSelfTranslate::TfmSelfTranslate(QWidget* parent)
    : QDialog(parent),
      FCouldNotSaveText(QStringLiteral("Could not save the language file. Please select another location")),
      FAskSendText(
          QStringLiteral("Would you like to send the language file to us to be included in the official release?"))
{
    setObjectName(QStringLiteral("fmSelfTranslate"));
    BuildLayout();
    FillLanguageLists();
    LoadEditor();
    connect(cbLanguageLocale, &QComboBox::currentIndexChanged, this, &TfmSelfTranslate::SelectionChanged);
    connect(cbExistingLanguageLocale, &QComboBox::currentIndexChanged, this, &TfmSelfTranslate::SelectionChanged);
    connect(rbCreateNewTranslation, &QRadioButton::toggled, this, &TfmSelfTranslate::ModeChanged);
    connect(btLoad, &QPushButton::clicked, this, &TfmSelfTranslate::LoadEditor);
    connect(btSave, &QPushButton::clicked, this, [this] { Save(); });
    connect(listTranslation, &QTableWidget::itemChanged, this, &TfmSelfTranslate::CellChanged);
    // Hands the dialog to the translator, which can replace its texts through Translate.
    Translator().Translate(*this);
}

// Leaving the translator's windows is the business of ITranslatable's destructor.
TfmSelfTranslate::~TfmSelfTranslate() = default;

void TfmSelfTranslate::BuildLayout()
{
    setWindowTitle(QStringLiteral("Translate yourself! (Thank you in advance!)"));
    setSizeGripEnabled(true);

    rbCreateNewTranslation = new QRadioButton(QStringLiteral("Create New Translation"), this);
    rbCreateNewTranslation->setObjectName(QStringLiteral("rbCreateNewTranslation"));
    // The dialog starts in create mode. ShowSelfTranslate may switch it to edit mode afterwards.
    rbCreateNewTranslation->setChecked(true);
    cbLanguageLocale = new QComboBox(this);
    cbLanguageLocale->setObjectName(QStringLiteral("cbLanguageLocale"));
    rbEditExistingTranslation = new QRadioButton(QStringLiteral("Edit Existing Translation"), this);
    rbEditExistingTranslation->setObjectName(QStringLiteral("rbEditExistingTranslation"));
    laBasedOn = new QLabel(QStringLiteral("Based on:"), this);
    laBasedOn->setObjectName(QStringLiteral("laBasedOn"));
    cbExistingLanguageLocale = new QComboBox(this);
    cbExistingLanguageLocale->setObjectName(QStringLiteral("cbExistingLanguageLocale"));
    laBasedOn->setBuddy(cbExistingLanguageLocale);
    btLoad = new QPushButton(QStringLiteral("Load"), this);
    btLoad->setObjectName(QStringLiteral("btLoad"));

    laTranslation = new QLabel(QStringLiteral("Translation:"), this);
    laTranslation->setObjectName(QStringLiteral("laTranslation"));
    // The table starts with no rows and two columns, original and translation. ShowRows sets the
    // row count.
    listTranslation = new QTableWidget(0, 2, this);
    listTranslation->setObjectName(QStringLiteral("listTranslation"));
    listTranslation->setHorizontalHeaderLabels({QStringLiteral("Original"), QStringLiteral("Translation")});
    listTranslation->verticalHeader()->hide();
    // Each row is one text line high plus a little padding, since word wrap is off.
    listTranslation->verticalHeader()->setDefaultSectionSize(listTranslation->fontMetrics().height() + 6);
    listTranslation->setColumnWidth(0, 243);
    listTranslation->horizontalHeader()->setStretchLastSection(true);
    listTranslation->setWordWrap(false);
    listTranslation->setItemDelegateForColumn(1, new TTranslationCellDelegate(listTranslation));
    laTranslation->setBuddy(listTranslation);
    btSave = new QPushButton(QStringLiteral("Save"), this);
    btSave->setObjectName(QStringLiteral("btSave"));

    auto* choice = new QGridLayout;
    choice->addWidget(rbCreateNewTranslation, 0, 0, 1, 2);
    choice->addWidget(cbLanguageLocale, 1, 1);
    choice->addWidget(rbEditExistingTranslation, 2, 0, 1, 2);
    auto* basedOn = new QHBoxLayout;
    basedOn->addWidget(laBasedOn);
    basedOn->addWidget(cbExistingLanguageLocale, 1);
    choice->addLayout(basedOn, 3, 1);
    // The narrow first column indents the combos under their radio buttons, and the second column
    // takes all extra width.
    choice->setColumnMinimumWidth(0, 20);
    choice->setColumnStretch(1, 1);
    auto* load = new QHBoxLayout;
    load->addStretch();
    load->addWidget(btLoad);
    auto* save = new QHBoxLayout;
    save->addStretch();
    save->addWidget(btSave);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addLayout(load);
    layout->addWidget(laTranslation);
    layout->addWidget(listTranslation, 1);
    layout->addLayout(save);
    resize(580, 520);
}

// The existing-language list supplies the base texts in both modes. The new-language list is used
// only as the target in create mode.
void TfmSelfTranslate::FillLanguageLists()
{
    const TLintavoTranslator& translator = Translator();
    FillCombo(cbExistingLanguageLocale, ExistingLanguageItems(translator));
    FillCombo(cbLanguageLocale, NewLanguageItems(translator));
}

QString TfmSelfTranslate::ShowSelfTranslate(QWidget* parent, const QString& currentLanguage, const QString& productName,
                                            const QString& version, const QString& productPage)
{
    TfmSelfTranslate dialog(parent);
    dialog.UrlHome = productPage;
    dialog.AppName = productName;
    dialog.AppVer = version;
    // When the current language is the default one, the dialog opens in edit mode. Checking the
    // radio fires toggled, so the editor reloads for the new target before the dialog is shown.
    if (currentLanguage == Translator().GetDefaultLanguage())
        dialog.SetEditMode(true);
    // Only Save calls accept(), so Accepted means a file was written, and the saved target's code
    // is returned.
    if (dialog.exec() == QDialog::Accepted)
        return dialog.TargetLanguage();
    return currentLanguage;
}

bool TfmSelfTranslate::SendLanguageFile(QWidget* parent, const QString& language, const QString& fileName,
                                        const QString& productName, const QString& productPage, const QString& version)
{
    // The upload blocks, so a wait cursor shows for its length. It is restored before any message
    // box appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TLanguageFileUploadResult result =
        PostLanguageFile(TranslationEndpoint(productPage), productName, version, language, fileName);
    QApplication::restoreOverrideCursor();
    // On failure the user gets the support message, in translation if one exists.
    if (!result.Sent) {
        TranslatePrompts().Inform(parent, SectionText(SelfTranslateKey::SendFailed, DefaultSendFailedText));
        return false;
    }
    // The server's reply text follows the translated label on a new line.
    TranslatePrompts().Inform(parent, SectionText(SelfTranslateKey::ReceivedResponse, DefaultReceivedResponseText) +
                                          u'\n' + result.Answer);
    return true;
}

void TfmSelfTranslate::Translate(int key, const QString& text)
{
    // Keys with no case here are ignored.
    switch (key) {
    case SelfTranslateKey::Caption:
        setWindowTitle(text);
        break;
    case SelfTranslateKey::CreateNew:
        rbCreateNewTranslation->setText(text);
        break;
    case SelfTranslateKey::EditExisting:
        rbEditExistingTranslation->setText(text);
        break;
    case SelfTranslateKey::TranslationLabel:
        laTranslation->setText(text);
        break;
    case SelfTranslateKey::Load:
        btLoad->setText(text);
        break;
    case SelfTranslateKey::ColumnOriginal:
        // The header items exist because setHorizontalHeaderLabels created them in BuildLayout.
        listTranslation->horizontalHeaderItem(0)->setText(text);
        break;
    case SelfTranslateKey::ColumnTranslation:
        listTranslation->horizontalHeaderItem(1)->setText(text);
        break;
    case SelfTranslateKey::Save:
        btSave->setText(text);
        break;
    // The two message texts are only stored. Save shows them later.
    case SelfTranslateKey::CouldNotSave:
        FCouldNotSaveText = text;
        break;
    case SelfTranslateKey::AskSend:
        FAskSendText = text;
        break;
    default:
        break;
    }
}

QString TfmSelfTranslate::GetTranslateSectionName() const
{
    return QString::fromUtf16(TranslationSection::SelfTranslate);
}

QString TfmSelfTranslate::TargetLanguage() const
{
    // In edit mode the target and the base are the same selection, so the editor shows a
    // translation against itself.
    return SelectedCode(IsEditMode() ? cbExistingLanguageLocale : cbLanguageLocale);
}

QString TfmSelfTranslate::BaseLanguage() const
{
    return SelectedCode(cbExistingLanguageLocale);
}

bool TfmSelfTranslate::IsEditMode() const
{
    return rbEditExistingTranslation->isChecked();
}

// The two radios share a parent and are auto-exclusive, so checking one unchecks the other and
// fires toggled.
void TfmSelfTranslate::SetEditMode(bool edit)
{
    (edit ? rbEditExistingTranslation : rbCreateNewTranslation)->setChecked(true);
}

void TfmSelfTranslate::ModeChanged()
{
    const bool create = rbCreateNewTranslation->isChecked();
    // The "Based on" label and the new-language list show only in create mode. The
    // existing-language list stays visible, since it is the base in both modes.
    laBasedOn->setVisible(create);
    cbLanguageLocale->setVisible(create);
    // The target changes with the mode; an untouched editor follows it like a list selection would.
    SelectionChanged();
}

// After any cell edit, list and mode changes no longer reload, so the edits are kept. The Load
// button calls LoadEditor directly and reloads even then.
void TfmSelfTranslate::SelectionChanged()
{
    if (!FDirty)
        LoadEditor();
}

void TfmSelfTranslate::LoadEditor()
{
    const TLintavoTranslator& translator = Translator();
    const QString base = BaseLanguage();
    const QString target = TargetLanguage();
    QStringList baseLines;
    // The base counts only when it is available and its file could be read.
    const bool haveBase = translator.IsTranslationAvailable(base) && translator.GetLanguageFile(base, baseLines);
    QStringList lines;
    if (translator.IsTranslationAvailable(target))
        translator.GetLanguageFile(target, lines);
    // A target with no lines of its own starts from the base. For example, a new language in
    // create mode shows the base texts in both columns.
    if (lines.isEmpty()) {
        if (!haveBase)
            return; // neither language has lines: the editor keeps what it shows
        lines = baseLines;
    }
    // TranslationRows pairs each target line with the base's text as the original.
    FRows = TranslationRows(lines, baseLines);
    ShowRows();
}

void TfmSelfTranslate::ShowRows()
{
    // Blocking signals keeps the new items from firing itemChanged, which would run CellChanged
    // and mark the editor dirty.
    const QSignalBlocker blocker(listTranslation);
    // Old spans are cleared first, because a section span left from the previous content would
    // cover an entry row in the new one.
    listTranslation->clearSpans();
    listTranslation->setRowCount(static_cast<int>(FRows.size()));
    for (int i = 0; i < listTranslation->rowCount(); ++i) {
        const TTranslationRow& row = FRows[static_cast<size_t>(i)];
        // Entries show the base text on the left. Other lines, such as section headers, keep their
        // whole text in Translation and show it there.
        auto* original = new QTableWidgetItem(row.IsEntry ? row.Original : row.Translation);
        original->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        auto* translation = new QTableWidgetItem(row.IsEntry ? row.Translation : QString());
        if (row.IsEntry) {
            translation->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            original->setToolTip(row.Key);
        } else {
            // Non-entry rows cannot be edited. They are bolded and spanned across both columns.
            translation->setFlags(Qt::ItemIsEnabled);
            QFont bold = original->font();
            bold.setBold(true);
            original->setFont(bold);
        }
        listTranslation->setItem(i, 0, original);
        listTranslation->setItem(i, 1, translation);
        if (!row.IsEntry)
            listTranslation->setSpan(i, 0, 1, 2);
    }
}

void TfmSelfTranslate::CellChanged(QTableWidgetItem* item)
{
    // Only the translation column of rows that FRows covers is handled.
    if (!item || item->column() != 1 || item->row() < 0 || static_cast<size_t>(item->row()) >= FRows.size())
        return;
    TTranslationRow& row = FRows[static_cast<size_t>(item->row())];
    if (!row.IsEntry)
        return;
    // A line break pasted past the editor's check would add entries to the file: the cell keeps its text.
    if (HasLineBreak(item->text())) {
        // Signals are blocked so that restoring the old text does not call this method again.
        const QSignalBlocker blocker(listTranslation);
        item->setText(row.Translation);
        return;
    }
    // The row keeps the text, and the dirty flag stops list and mode changes from reloading over
    // it.
    row.Translation = item->text();
    FDirty = true;
}

QStringList TfmSelfTranslate::EditorLines() const
{
    return TranslationLines(FRows);
}

bool TfmSelfTranslate::Save()
{
    const QStringList lines = EditorLines();
    const TLintavoTranslator& translator = Translator();
    // The proposed file is the target language's file in the translator's write folder.
    QString fileName = translator.GetFileName(TargetLanguage(), translator.GetPathToWrite());
    // An empty editor is never written: an empty user file would hide the built-in file of that language.
    const auto write = [this, &lines](const QString& name) {
        // An empty editor fails silently. The loop below then keeps asking until the user picks a
        // file or cancels.
        if (lines.isEmpty())
            return false;
        if (WriteLanguageFile(name, lines))
            return true;
        TranslatePrompts().Inform(this, FCouldNotSaveText);
        return false;
    };
    // With no write folder, the first attempt is skipped and the user is asked for a file right
    // away.
    bool saved = !translator.GetPathToWrite().isEmpty() && write(fileName);
    // Each failed write shows the "could not save" text and asks again, proposing the last name.
    // Cancelling returns false and leaves the dialog open.
    while (!saved) {
        const QString chosen = TranslatePrompts().AskSaveFileName(this, SaveDialogTitle, fileName);
        if (chosen.isEmpty())
            return false;
        fileName = chosen;
        saved = write(fileName);
    }
    FSavedFileName = fileName;
    // The send result is not checked. The dialog closes with OK whether or not the file was sent.
    if (TranslatePrompts().AskYesNo(this, FAskSendText))
        SendLanguageFile(this, TargetLanguage(), fileName, AppName, UrlHome, AppVer);
    // accept() makes exec() in ShowSelfTranslate return Accepted.
    accept();
    return true;
}
