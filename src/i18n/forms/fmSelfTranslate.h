// Quorble - the translation editor: users create or edit a language file, save it and may send it.
#pragma once

#include "i18n/Translatable.h"
#include "i18n/TranslationEditorLines.h"

#include <QDialog>
#include <QString>

#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTableWidgetItem;

/// The dialog "Translate yourself!": in create mode a new language based on an existing translation, in edit
/// mode an existing translation itself, edited entry by entry and saved into the settings folder.
class TfmSelfTranslate : public QDialog, public ITranslatable
{
    Q_OBJECT
public:
    /// Fills both language lists, loads the editor and translates the dialog.
    explicit TfmSelfTranslate(QWidget* parent = nullptr);
    ~TfmSelfTranslate() override;

    /// Shows the dialog modally; the saved language's code, or `currentLanguage` when it was cancelled.
    static QString ShowSelfTranslate(QWidget* parent, const QString& currentLanguage, const QString& productName,
                                     const QString& version, const QString& productPage);
    /// Sends a language file to the product server and tells the user the answer or the failure; true when
    /// the server answered.
    static bool SendLanguageFile(QWidget* parent, const QString& language, const QString& fileName,
                                 const QString& productName, const QString& productPage, const QString& version);

    void Translate(int key, const QString& text) override;
    [[nodiscard]] QString GetTranslateSectionName() const override;
    void PostTranslate() override {}

    /// The language being written: the new language in create mode, the existing one in edit mode.
    [[nodiscard]] QString TargetLanguage() const;
    /// The language whose texts show as "Original": always the existing-language list's selection.
    [[nodiscard]] QString BaseLanguage() const;
    [[nodiscard]] bool IsEditMode() const;
    void SetEditMode(bool edit);
    [[nodiscard]] bool IsDirty() const { return FDirty; }
    /// The editor's content as file lines.
    [[nodiscard]] QStringList EditorLines() const;
    /// The file the last successful save wrote.
    [[nodiscard]] QString SavedFileName() const { return FSavedFileName; }

    /// "Load": the target's lines, else the base's, with the base's texts as "Original".
    void LoadEditor();
    /// "Save": writes the editor into the settings folder (or where the user then chooses), offers to send
    /// the file and closes the dialog with OK. False when nothing was saved.
    bool Save();

    QString UrlHome;
    QString AppName;
    QString AppVer;

private:
    void BuildLayout();
    void FillLanguageLists();
    void ShowRows();
    void SelectionChanged();
    void ModeChanged();
    void CellChanged(QTableWidgetItem* item);

    QRadioButton* rbCreateNewTranslation = nullptr;
    QRadioButton* rbEditExistingTranslation = nullptr;
    QComboBox* cbLanguageLocale = nullptr;
    QLabel* laBasedOn = nullptr;
    QComboBox* cbExistingLanguageLocale = nullptr;
    QPushButton* btLoad = nullptr;
    QLabel* laTranslation = nullptr;
    QTableWidget* listTranslation = nullptr;
    QPushButton* btSave = nullptr;

    bool FDirty = false;
    std::vector<TTranslationRow> FRows;
    QString FSavedFileName;
    QString FCouldNotSaveText;
    QString FAskSendText;
};
