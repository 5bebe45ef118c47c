// Quorble - the review grid's tools: search, totals, row and header menus, the Edit menu and its history.
#pragma once

#include "app/ReviewTotals.h"
#include "model/ParsedTransaction.h"

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPoint;
class QTableView;
class QTimer;
class QWidget;
class TConversion;
class TDialogs;
class TMappingTable;
class TStorage;
class TTransactionModel;
enum class TSelectionCommand;

/// Everything around the review grid that helps to find and fix rows: the search box above it, the totals
/// under it, the row's context menu (check, uncheck, reverse, rename the payee, set its category), the
/// commands of the Edit menu with undo and redo, and the columns chosen from the header's context menu.
class TGridTools : public QObject
{
    Q_OBJECT
public:
    TGridTools(QTableView* grid, TTransactionModel* model, TConversion& conversion, TDialogs& dialogs, QWidget* window);

    [[nodiscard]] QLineEdit* SearchBox() const { return edSearch; }
    [[nodiscard]] QLabel* TotalsLabel() const { return laTotals; }
    /// Check, Uncheck, Change + / -, Select All, Undo and Redo answer their keys only while the focus is inside
    /// `scope` (the grid's page), so that the keys keep their meaning in the mapping tables.
    void SetShortcutScope(QWidget* scope);
    /// Adds Check, Uncheck, Change + / -, Select All, Undo and Redo to the Edit menu.
    void AddEditActions(QMenu* menu);
    /// Called after a rule was set or taken back from the grid: the editors and the rows show it.
    void SetRulesChanged(std::function<void()> rulesChanged) { FRulesChanged = std::move(rulesChanged); }
    /// Called before a rule is set, so that a rule still being typed in an editor is kept.
    void SetBeforeRuleChange(std::function<void()> before) { FBeforeRuleChange = std::move(before); }

    /// After a file was loaded: the rows it repeats are unchecked, the columns follow the loaded rows.
    void AfterLoad(const TTransactionRefs& repeated);
    /// The user renamed an account: its cells and totals read differently.
    void AccountsRenamed();
    /// The grid was emptied.
    void Clear();
    /// Commands that change rows wait while a load runs.
    void SetLoading(bool loading);

    /// The checked rows were written into a QIF file.
    void MarkConverted(const TTransactionRefs& written);
    /// Checked rows that no conversion wrote.
    [[nodiscard]] int UnconvertedChecked() const;
    /// The question asked when the window closes with such rows.
    [[nodiscard]] QString CloseQuestion(int count) const;

    /// The row at `row` of the grid: asks for the new payee name and sets it as a payee rule.
    void RenamePayee(int row);
    /// The row at `row`: asks for the category and sets it as a payee-to-category rule.
    void SetCategory(int row);

    void ReadSettings(const TStorage& storage);
    void WriteSettings(TStorage& storage) const;
    /// Takes a translated text; false when the key is not one of these tools'.
    bool Translate(int key, const QString& text);

    /// The columns as the defaults of the loaded rows have them (also the header menu's "Default Columns").
    void DefaultColumnLayout();
    [[nodiscard]] QAction* UndoAction() const { return acUndo; }
    [[nodiscard]] QAction* RedoAction() const { return acRedo; }

private:
    void BuildActions();
    void CheckSelected(TSelectionCommand command);
    void ShowRowMenu(const QPoint& at);
    void ShowHeaderMenu(const QPoint& at);
    /// `sums`: checks, signs or rows changed, not only which rows the search shows.
    void ScheduleTotals(bool sums = true);
    void UpdateTotals();
    void UpdateHistoryActions();
    /// Asks for the value of `payee`'s rule in `table` (starting from what the row shows) and sets it.
    void AskRule(int row, TMappingTable& table, const QString& question,
                 const QString& (TParsedTransaction::*current)() const);
    void SetRule(TMappingTable& table, const QString& key, const QString& value);
    void ApplyColumnDefaults();

    QTableView* lvImport;
    TTransactionModel* FModel;
    TConversion& FConversion;
    TDialogs& FDialogs;
    QWidget* FWindow;
    std::function<void()> FRulesChanged;
    std::function<void()> FBeforeRuleChange;

    QLineEdit* edSearch = nullptr;
    QLabel* laTotals = nullptr;
    QTimer* FSearchTexts = nullptr;
    QAction* acCheck = nullptr;
    QAction* acUncheck = nullptr;
    QAction* acChangeSign = nullptr;
    QAction* acSelectAll = nullptr;
    QAction* acUndo = nullptr;
    QAction* acRedo = nullptr;
    QAction* acRenamePayee = nullptr;
    QAction* acSetCategory = nullptr;

    bool FTotalsPending = false;
    bool FSumsStale = true;
    bool FFiltering = false;
    TReviewTotals FTotals;
    bool FLoading = false;
    QSet<const TParsedTransaction*> FConverted;
    // The header's layout across model resets, and whether the user chose it (then it is kept and stored).
    QByteArray FHeaderState;
    bool FUserLayout = false;
    bool FApplyingLayout = false;

    // Texts the translator replaces.
    QString FCheckedText;
    QString FShownText;
    QString FAccountText;
    QString FNoAccountText;
    QString FDuplicatesText;
    QString FRenameText;
    QString FCategoryText;
    QString FRuleRefusedText;
    QString FCloseText;
    QString FDefaultColumnsText;
};
