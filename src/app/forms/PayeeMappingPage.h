// Quorble - the "Payee and Category Mapping" page: the three rename tables and their note.
#pragma once

#include "app/MappingTable.h"

#include <QString>
#include <QWidget>

class QSplitter;
class TKeyValueEditor;
class TStorage;

/// The page of the three rename tables, top to bottom: payee to payee (`PayeeMapping`), payee to category
/// (`PayeeCategoryMapping`), category to category (`CategoryMapping`), between two splitters, with the
/// note on the supported key forms under them. The editors edit the tables they are given; the tables
/// must outlive the page. The page's object name is "tsPayeeMapping", so it can be the tab itself.
class TPayeeMappingPage : public QWidget
{
    Q_OBJECT
public:
    explicit TPayeeMappingPage(TMappingTables& tables, QWidget* parent = nullptr);
    ~TPayeeMappingPage() override;

    [[nodiscard]] TKeyValueEditor* PayeeMapping() const { return FPayeeMapping; }
    [[nodiscard]] TKeyValueEditor* PayeeCategoryMapping() const { return FPayeeCategoryMapping; }
    [[nodiscard]] TKeyValueEditor* CategoryMapping() const { return FCategoryMapping; }

    /// Shows the tables again; call after each load, which added rows for new payees and categories.
    void UpdateEditors();
    /// Shows the titles and the note in the current language.
    void Retranslate();
    /// Tidies the tables, adds an empty row for every payee and category of `transactions` that has none,
    /// and shows them.
    void FillPayeeCategoryMapping(const TTransactionRefs& transactions);
    /// Ends an edit still open in an editor and, when rules changed since an editor was last left, emits
    /// PayeeMappingExit as leaving would (call before converting from a shortcut, which moves no focus).
    void CommitEdits();

    /// Reads the heights of the payee and the category editor ("PayeeMapping.height",
    /// "CategoryMapping.height"); missing or unusable values keep the built-in heights.
    void ReadSettings(const TStorage& storage);
    /// Tidies the three tables (payee, payee-to-category, category) and writes them with the two heights.
    void WriteSettings(TStorage& storage);

    /// The heights the two outer editors have (or will have once shown).
    [[nodiscard]] int PayeeMappingHeight() const;
    [[nodiscard]] int CategoryMappingHeight() const;

Q_SIGNALS:
    /// The focus left one of the editors after its rules changed: the window refills its rows.
    void PayeeMappingExit();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ApplyHeights();
    void RememberHeights();

    TMappingTables& FTables;
    QSplitter* FSplitter = nullptr;
    TKeyValueEditor* FPayeeMapping = nullptr;
    TKeyValueEditor* FPayeeCategoryMapping = nullptr;
    TKeyValueEditor* FCategoryMapping = nullptr;
    int FPayeeHeight;
    int FCategoryHeight;
    bool FHeightsApplied = false;
};

/// Opens the folder of the user's mapping files in the file manager, creating it when missing; false
/// when it could not be opened.
bool OpenMappingFolder(const QString& profilesFolder);
