// Quorble - the review grid's tools: search, totals, row and header menus, the Edit menu and its history.
#include "app/forms/GridTools.h"

#include "app/Conversion.h"
#include "app/GridColumns.h"
#include "app/GridEdits.h"
#include "app/ParsedTransactionView.h"
#include "app/ReviewTotals.h"
#include "base/Storage.h"
#include "app/forms/Dialogs.h"
#include "app/forms/TransactionModel.h"
#include "i18n/TranslationKeys.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QTableView>
#include <QTimer>

using View = TParsedTransactionView;

namespace {

// The column layout is stored under this key as the header's state in base64.
const QString ColumnsKey = QStringLiteral("gridcolumns");
// Rows whose search texts are made per idle moment: a few milliseconds, well within a frame.
constexpr int SearchSlice = 5000;

QString Money(double value)
{
    return View::AmountText(value);
}

} // namespace

// The texts start as English defaults, which Translate replaces later. The tools become a child of
// `window` and act on `grid` and `model`, which must both outlive them.
TGridTools::TGridTools(QTableView* grid, TTransactionModel* model, TConversion& conversion, TDialogs& dialogs,
                       QWidget* window)
    : QObject(window), lvImport(grid), FModel(model), FConversion(conversion), FDialogs(dialogs), FWindow(window),
      FCheckedText(QStringLiteral("%1 of %2 checked")), FShownText(QStringLiteral("%1 shown")),
      FAccountText(QStringLiteral("%1: in %2, out %3, net %4")), FNoAccountText(QStringLiteral("(no account)")),
      FDuplicatesText(QStringLiteral("Colored rows repeat rows of another file and were unchecked; point at one to "
                                     "see which.")),
      FRenameText(QStringLiteral("New name for the payee \"%1\" (every row with this payee changes):")),
      FCategoryText(QStringLiteral("Category for the payee \"%1\":")),
      FRuleRefusedText(QStringLiteral("This payee cannot be a rule: it is empty or holds \"=\".")),
      FCloseText(QStringLiteral("%1 checked transactions were never converted. Close anyway?")),
      FDefaultColumnsText(QStringLiteral("Default Columns"))
{
    setObjectName(QStringLiteral("GridTools"));
    // The model is given the conversion's duplicate list. That list lives in `conversion`, which
    // this object also holds by reference.
    FModel->SetDuplicates(&FConversion.Duplicates);

    edSearch = new QLineEdit;
    edSearch->setObjectName(QStringLiteral("edSearch"));
    edSearch->setPlaceholderText(QStringLiteral("Search date, payee, memo, category, amount or check number"));
    edSearch->setClearButtonEnabled(true);
    connect(edSearch, &QLineEdit::textChanged, this, [this](const QString& text) {
        // FFiltering is raised only while SetFilter runs, so the model reset that a search causes
        // keeps the sums (see the modelReset handler).
        FFiltering = true;
        FModel->SetFilter(text);
        FFiltering = false;
    });
    // The texts of a large grid take a moment to make: they are made a slice at a time while the window is idle,
    // so that the first key typed only scans them.
    FSearchTexts = new QTimer(this);
    // With interval 0 the timer fires whenever the event loop is idle. It keeps going until
    // PrepareSearch returns true, or it stops early while a load runs. SetLoading(false) starts it
    // again.
    FSearchTexts->setInterval(0);
    connect(FSearchTexts, &QTimer::timeout, this, [this] {
        if (FLoading || FModel->PrepareSearch(SearchSlice))
            FSearchTexts->stop();
    });

    laTotals = new QLabel;
    laTotals->setObjectName(QStringLiteral("laTotals"));
    laTotals->setWordWrap(true);
    // The totals can be selected with the mouse and copied.
    laTotals->setTextInteractionFlags(Qt::TextSelectableByMouse);

    BuildActions();

    lvImport->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lvImport, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { ShowRowMenu(at); });
    QHeaderView* header = lvImport->horizontalHeader();
    header->setSectionsMovable(true);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { ShowHeaderMenu(at); });
    // Only moves the user makes count. Moves made while a layout is applied are skipped, and a
    // user layout is what WriteSettings saves and what blocks ApplyColumnDefaults.
    connect(header, &QHeaderView::sectionMoved, this, [this] {
        if (!FApplyingLayout)
            FUserLayout = true;
    });

    // A reset of the model (a load, the search) would give the header its first layout again.
    connect(FModel, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { FHeaderState = lvImport->horizontalHeader()->saveState(); });
    // The restore runs under FApplyingLayout, so its section moves are not taken as the user's.
    connect(FModel, &QAbstractItemModel::modelReset, this, [this] {
        if (!FHeaderState.isEmpty()) {
            FApplyingLayout = true;
            lvImport->horizontalHeader()->restoreState(FHeaderState);
            FApplyingLayout = false;
        }
        // The search changes only which rows are shown, not the sums.
        ScheduleTotals(!FFiltering);
        // Rows may have changed, so the search texts are made again in idle slices.
        FSearchTexts->start();
    });
    // Checks and edits change both the sums and what the search finds.
    connect(FModel, &QAbstractItemModel::dataChanged, this, [this] {
        ScheduleTotals();
        FSearchTexts->start();
    });
    connect(FModel, &QAbstractItemModel::layoutChanged, this, [this] { ScheduleTotals(); });
    connect(FModel, &TTransactionModel::HistoryChanged, this, [this] { UpdateHistoryActions(); });
    // This fills the totals label once before any model signal arrives.
    UpdateTotals();
}

void TGridTools::BuildActions()
{
    // Every action is owned by this object and has an object name, so tests can find it.
    const auto make = [this](const QString& text, const char* name) {
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    acCheck = make(QStringLiteral("Check"), "acCheck");
    acUncheck = make(QStringLiteral("Uncheck"), "acUncheck");
    acChangeSign = make(QStringLiteral("Change + / -"), "acChangeSign");
    // Space, Delete and a double click keep their meaning in the grid; these keys act on the selection.
    acCheck->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    acUncheck->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
    acChangeSign->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    acSelectAll = make(QStringLiteral("Select All"), "acSelectAll");
    acSelectAll->setShortcut(QKeySequence::SelectAll);
    acUndo = make(QStringLiteral("Undo"), "acUndo");
    acUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    acRedo = make(QStringLiteral("Redo"), "acRedo");
    // Redo answers both Ctrl+Shift+Z and Ctrl+Y.
    acRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    acRenamePayee = make(QStringLiteral("Rename payee..."), "acRenamePayee");
    acSetCategory = make(QStringLiteral("Set category..."), "acSetCategory");

    connect(acCheck, &QAction::triggered, this, [this] { CheckSelected(TSelectionCommand::Check); });
    connect(acUncheck, &QAction::triggered, this, [this] { CheckSelected(TSelectionCommand::Uncheck); });
    connect(acChangeSign, &QAction::triggered, this, [this] { CheckSelected(TSelectionCommand::ChangeSign); });
    connect(acSelectAll, &QAction::triggered, this, [this] {
        lvImport->selectAll();
        lvImport->setFocus();
    });
    // Undo and Redo do nothing during a load, even when invoked while disabled.
    connect(acUndo, &QAction::triggered, this, [this] {
        if (!FLoading)
            FModel->Undo();
    });
    connect(acRedo, &QAction::triggered, this, [this] {
        if (!FLoading)
            FModel->Redo();
    });
    // Rename and category act on the current row only, not on the whole selection.
    connect(acRenamePayee, &QAction::triggered, this, [this] { RenamePayee(lvImport->currentIndex().row()); });
    connect(acSetCategory, &QAction::triggered, this, [this] { SetCategory(lvImport->currentIndex().row()); });
    UpdateHistoryActions();
}

void TGridTools::SetShortcutScope(QWidget* scope)
{
    // Only the actions with shortcuts are listed. As WidgetWithChildrenShortcut, their keys act
    // only while focus is inside `scope`.
    for (QAction* action : {acCheck, acUncheck, acChangeSign, acSelectAll, acUndo, acRedo}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        scope->addAction(action);
    }
}

void TGridTools::AddEditActions(QMenu* menu)
{
    // These are the same action objects as in the row menu, so translated texts and enabled states
    // show in both.
    menu->addAction(acUndo);
    menu->addAction(acRedo);
    menu->addSeparator();
    menu->addAction(acCheck);
    menu->addAction(acUncheck);
    menu->addAction(acChangeSign);
    menu->addSeparator();
    menu->addAction(acRenamePayee);
    menu->addAction(acSetCategory);
    menu->addSeparator();
    menu->addAction(acSelectAll);
}

void TGridTools::UpdateHistoryActions()
{
    // The history's state counts only outside a load.
    acUndo->setEnabled(!FLoading && FModel->History().CanUndo());
    acRedo->setEnabled(!FLoading && FModel->History().CanRedo());
}

void TGridTools::SetLoading(bool loading)
{
    // During a load, rename, category, undo and redo are disabled. When the load ends, the search
    // texts are made anew.
    FLoading = loading;
    for (QAction* action : {acRenamePayee, acSetCategory})
        action->setEnabled(!loading);
    UpdateHistoryActions();
    if (!loading)
        FSearchTexts->start();
}

void TGridTools::CheckSelected(TSelectionCommand command)
{
    // The command applies to the selected ranges as the model interprets them.
    FModel->Apply(command, lvImport->selectionModel()->selection());
}

void TGridTools::ShowRowMenu(const QPoint& at)
{
    const QModelIndex index = lvImport->indexAt(at);
    // A right click below the last row shows no menu.
    if (!index.isValid())
        return;
    // The menu acts on the selection; a row outside it becomes the selection, as in file managers.
    if (!lvImport->selectionModel()->isRowSelected(index.row(), QModelIndex()))
        lvImport->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The current index moves to the clicked row without changing the selection, because rename
    // and category use the current row.
    lvImport->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    QMenu menu(lvImport);
    menu.addAction(acCheck);
    menu.addAction(acUncheck);
    menu.addAction(acChangeSign);
    menu.addSeparator();
    menu.addAction(acRenamePayee);
    menu.addAction(acSetCategory);
    // exec blocks until the menu closes; the menu lives on the stack.
    menu.exec(lvImport->viewport()->mapToGlobal(at));
}

// ---- Rules from the grid -------------------------------------------------------------------------------

void TGridTools::RenamePayee(int row)
{
    // The payee rule's starting answer is the row's mapped payee.
    AskRule(row, FConversion.Tables.PayeeMapping, FRenameText, &TParsedTransaction::GetMappedPayee);
}

void TGridTools::SetCategory(int row)
{
    // The category rule's starting answer is the row's mapped category.
    AskRule(row, FConversion.Tables.PayeeCategoryMapping, FCategoryText, &TParsedTransaction::GetMappedCategory);
}

void TGridTools::AskRule(int row, TMappingTable& table, const QString& question,
                         const QString& (TParsedTransaction::*current)() const)
{
    // If no row is found or a load is running, nothing is asked.
    const TParsedTransaction* t = FModel->Transaction(row);
    if (!t || FLoading)
        return;
    const QString payee = t->GetPayee().trimmed();
    // Rules are keyed by the trimmed payee. A key that RuleKeyProblem objects to is refused with a
    // message, and no question is asked.
    if (!RuleKeyProblem(payee).isEmpty()) {
        FDialogs.Message(FWindow, FRuleRefusedText);
        return;
    }
    QString value = (t->*current)();
    // A cancel, or an answer of only spaces, changes nothing, so a rule cannot be emptied from
    // here.
    if (!FDialogs.AskText(FWindow, question.arg(payee), value) || value.trimmed().isEmpty())
        return;
    SetRule(table, payee, value);
}

void TGridTools::SetRule(TMappingTable& table, const QString& key, const QString& value)
{
    // FBeforeRuleChange runs before the table changes and FRulesChanged after. Both are optional
    // and are checked for empty.
    if (FBeforeRuleChange)
        FBeforeRuleChange();
    // The leading :: calls the free function SetRule, not this member; it returns what it changed.
    const TRuleChange change = ::SetRule(table, key, value);
    if (FRulesChanged)
        FRulesChanged();
    // The undo step holds the change by value. Undo and redo each report the rules as changed
    // again, so the grid follows the table both ways.
    FModel->PushStep({[this, change] {
                          UndoRule(change);
                          if (FRulesChanged)
                              FRulesChanged();
                      },
                      [this, change] {
                          RedoRule(change);
                          if (FRulesChanged)
                              FRulesChanged();
                      }});
}

// ---- Loads and conversions -----------------------------------------------------------------------------

void TGridTools::AfterLoad(const TTransactionRefs& repeated)
{
    // The rows repeated from other files are passed to the model with false. The default columns
    // are then chosen for the newly loaded transactions.
    FModel->SetLoadedChecks(repeated, false);
    ApplyColumnDefaults();
    ScheduleTotals();
}

void TGridTools::AccountsRenamed()
{
    // Account names come from the mapping, not from model data, so the rows are repainted by hand.
    lvImport->viewport()->update();
    ScheduleTotals();
}

void TGridTools::Clear()
{
    // Clearing the search also resets the filter through textChanged. The converted set is emptied
    // along with the rows it pointed to.
    edSearch->clear();
    FConverted.clear();
    ScheduleTotals();
}

void TGridTools::MarkConverted(const TTransactionRefs& written)
{
    // Rows are remembered by address, so UnconvertedChecked matches only the same transaction
    // objects.
    for (const TParsedTransaction* t : written)
        FConverted.insert(t);
}

int TGridTools::UnconvertedChecked() const
{
    const TReviewRows& rows = FModel->Rows();
    int count = 0;
    // A row counts when it is checked and was not written. Example: 10 checked rows of which 4
    // were written give 6.
    for (int row = 0; row < rows.Count(); ++row)
        if (rows.IsChecked(row) && !FConverted.contains(rows.Transaction(row)))
            ++count;
    return count;
}

QString TGridTools::CloseQuestion(int count) const
{
    // The count is formatted in the user's locale, for instance 1,234 in English.
    return FCloseText.arg(QLocale().toString(count));
}

// ---- Totals --------------------------------------------------------------------------------------------

void TGridTools::ScheduleTotals(bool sums)
{
    // A stale flag stays raised until UpdateTotals, even if a later call in the same burst passes
    // false.
    if (sums)
        FSumsStale = true;
    // Many changes arrive in one burst (a check of every row); the sums are made once after it.
    if (FTotalsPending)
        return;
    FTotalsPending = true;
    // A zero-delay shot runs after the current events. Many calls in one burst therefore lead to
    // one UpdateTotals.
    QTimer::singleShot(0, this, [this] {
        FTotalsPending = false;
        UpdateTotals();
    });
}

void TGridTools::UpdateTotals()
{
    // The sums are made again only when stale. A search only rewrites the head with the new shown
    // count.
    if (FSumsStale) {
        FTotals = ComputeTotals(FModel->Rows());
        FSumsStale = false;
    }
    const TReviewTotals& totals = FTotals;
    QStringList parts;
    QString head = FCheckedText.arg(QLocale().toString(totals.Checked), QLocale().toString(totals.Rows));
    // The "shown" part appears only while the search text holds more than spaces. rowCount is then
    // the number of matching rows.
    if (!FModel->Filter().trimmed().isEmpty())
        head += QStringLiteral(" (") + FShownText.arg(QLocale().toString(FModel->rowCount())) + u')';
    parts << head;
    for (const TAccountTotal& total : totals.Accounts) {
        // Totals without an account appear under FNoAccountText.
        const QString name = total.Account ? TotalsAccountName(total.Account) : FNoAccountText;
        // A long line breaks between accounts, not inside one.
        parts
            << FAccountText.arg(name, Money(total.In), Money(total.Out), Money(total.Net())).replace(u' ', QChar::Nbsp);
    }
    // Accounts are parted by five spaces while each account's own spaces are non-breaking, so word
    // wrap breaks only between accounts.
    QString text = parts.join(QStringLiteral("     "));
    if (!FConversion.Duplicates.IsEmpty())
        text += u'\n' + FDuplicatesText;
    laTotals->setText(text);
}

// ---- Columns -------------------------------------------------------------------------------------------

void TGridTools::ShowHeaderMenu(const QPoint& at)
{
    QHeaderView* header = lvImport->horizontalHeader();
    QMenu menu(header);
    // The shown columns are counted first, so that the last shown one can be kept from being
    // hidden.
    int shown = 0;
    for (int column = 0; column < View::ColumnCount(); ++column)
        shown += header->isSectionHidden(column) ? 0 : 1;
    // In the order the user sees the columns.
    for (int visual = 0; visual < View::ColumnCount(); ++visual) {
        // visual maps to logical, so the menu lists the columns in screen order while each action
        // hides its logical column.
        const int column = header->logicalIndex(visual);
        QAction* action = menu.addAction(FModel->headerData(column, Qt::Horizontal).toString());
        action->setCheckable(true);
        action->setChecked(!header->isSectionHidden(column));
        // The last column shown stays.
        action->setEnabled(header->isSectionHidden(column) || shown > 1);
        connect(action, &QAction::toggled, this, [this, header, column](bool on) {
            FUserLayout = true;
            header->setSectionHidden(column, !on);
            // A column shown again with a width under 20 pixels is sized to its contents, so it
            // does not come back almost invisible.
            if (on && header->sectionSize(column) < 20)
                lvImport->resizeColumnToContents(column);
        });
    }
    menu.addSeparator();
    QAction* defaults = menu.addAction(FDefaultColumnsText);
    connect(defaults, &QAction::triggered, this, [this] { DefaultColumnLayout(); });
    menu.exec(header->mapToGlobal(at));
}

void TGridTools::DefaultColumnLayout()
{
    // Dropping the user layout also makes WriteSettings delete the stored layout.
    FUserLayout = false;
    ApplyColumnDefaults();
}

void TGridTools::ApplyColumnDefaults()
{
    // A layout the user made or restored wins over the defaults.
    if (FUserLayout)
        return;
    QHeaderView* header = lvImport->horizontalHeader();
    const TColumnDefaults defaults = DefaultColumns(FConversion.Transactions());
    FApplyingLayout = true;
    for (int column = 0; column < View::ColumnCount(); ++column) {
        // Going left to right, each logical column is moved to its own position, which gives back
        // the logical order. Hiding then follows the defaults for the loaded transactions.
        if (header->visualIndex(column) != column)
            header->moveSection(header->visualIndex(column), column);
        header->setSectionHidden(column, defaults.Hidden.contains(column));
    }
    if (defaults.AccountNameFirst)
        header->moveSection(header->visualIndex(View::ColAccountName), AccountNamePlace);
    FApplyingLayout = false;
}

void TGridTools::ReadSettings(const TStorage& storage)
{
    // A missing value or bad base64 gives an empty state. That, or a failed restoreState, leaves
    // FUserLayout false, and the defaults apply.
    const QByteArray state = QByteArray::fromBase64(storage.ReadString(ColumnsKey, QString()).toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
    FApplyingLayout = true;
    FUserLayout = !state.isEmpty() && lvImport->horizontalHeader()->restoreState(state);
    FApplyingLayout = false;
    if (!FUserLayout)
        ApplyColumnDefaults();
}

void TGridTools::WriteSettings(TStorage& storage) const
{
    // Only a user layout is stored. Otherwise the key is removed, so a later start applies the
    // defaults.
    if (FUserLayout)
        storage.WriteString(ColumnsKey, QString::fromLatin1(lvImport->horizontalHeader()->saveState().toBase64()));
    else
        storage.DeleteValue(ColumnsKey);
}

// ---- Translation ---------------------------------------------------------------------------------------

bool TGridTools::Translate(int key, const QString& text)
{
    // True means the key was handled here. ChangeSign sets the action's text but returns false so
    // the caller also sets its button, and unknown keys return false.
    switch (key) {
    case MainKey::GridCheck:
        acCheck->setText(text);
        break;
    case MainKey::GridUncheck:
        acUncheck->setText(text);
        break;
    case MainKey::ChangeSign:
        // Shared with the button under the grid; the window sets that one.
        acChangeSign->setText(text);
        return false;
    case MainKey::GridSelectAll:
        acSelectAll->setText(text);
        break;
    case MainKey::GridUndo:
        acUndo->setText(text);
        break;
    case MainKey::GridRedo:
        acRedo->setText(text);
        break;
    case MainKey::GridRenamePayee:
        acRenamePayee->setText(text);
        break;
    case MainKey::GridSetCategory:
        acSetCategory->setText(text);
        break;
    case MainKey::SearchPlaceholder:
        edSearch->setPlaceholderText(text);
        break;
    case MainKey::TotalsChecked:
        FCheckedText = text;
        break;
    case MainKey::TotalsShown:
        FShownText = text;
        break;
    case MainKey::TotalsAccount:
        FAccountText = text;
        break;
    case MainKey::TotalsNoAccount:
        FNoAccountText = text;
        break;
    case MainKey::TotalsDuplicates:
        FDuplicatesText = text;
        break;
    case MainKey::AskRenamePayee:
        FRenameText = text;
        break;
    case MainKey::AskSetCategory:
        FCategoryText = text;
        break;
    case MainKey::RuleRefused:
        FRuleRefusedText = text;
        break;
    case MainKey::CloseUnconverted:
        FCloseText = text;
        break;
    case MainKey::DefaultColumns:
        FDefaultColumnsText = text;
        break;
    case MainKey::HintDuplicateRow:
        FModel->DuplicateText = text;
        break;
    case MainKey::HintPossibleDuplicate:
        FModel->PossibleDuplicateText = text;
        break;
    case MainKey::HintChangedByUser:
        FModel->ChangedText = text;
        break;
    default:
        return false;
    }
    // The totals texts may have changed, so the label is rebuilt.
    ScheduleTotals();
    return true;
}
