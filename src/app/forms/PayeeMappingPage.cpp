// Quorble - the "Payee and Category Mapping" page: the three rename tables and their note.
#include "app/forms/PayeeMappingPage.h"

#include "base/Storage.h"
#include "app/forms/DesktopSeam.h"
#include "app/forms/KeyValueEditor.h"
#include "i18n/TranslationKeys.h"

#include <QDir>
#include <QLabel>
#include <QShowEvent>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// Heights of the outer editors until the settings or the user set others.
constexpr int DefaultEditorHeight = 150;
// An editor keeps at least its title row and a row or two.
constexpr int MinimumEditorHeight = 60;

// Only the two outer editors' heights are stored under these keys; the middle editor takes
// whatever height the splitter has left, so its height is never saved.
const QString PayeeHeightKey = QStringLiteral("PayeeMapping.height");
const QString CategoryHeightKey = QStringLiteral("CategoryMapping.height");

} // namespace

// Both outer heights start at 150 until ReadSettings or a drag of a splitter handle replaces them;
// FTables is held by reference, so the tables must outlive the page.
TPayeeMappingPage::TPayeeMappingPage(TMappingTables& tables, QWidget* parent)
    : QWidget(parent), FTables(tables), FPayeeHeight(DefaultEditorHeight), FCategoryHeight(DefaultEditorHeight)
{
    setObjectName(QStringLiteral("tsPayeeMapping"));
    auto* layout = new QVBoxLayout(this);

    FSplitter = new QSplitter(Qt::Vertical, this);
    FSplitter->setObjectName(QStringLiteral("spMapping"));
    FSplitter->setChildrenCollapsible(false);
    FPayeeMapping = new TKeyValueEditor(MainText(MainKey::InputPayee), MainText(MainKey::OutputPayee), FSplitter);
    FPayeeMapping->setObjectName(QStringLiteral("PayeeMapping"));
    FPayeeCategoryMapping =
        new TKeyValueEditor(MainText(MainKey::InputPayee), MainText(MainKey::OutputCategory), FSplitter);
    FPayeeCategoryMapping->setObjectName(QStringLiteral("PayeeCategoryMapping"));
    FCategoryMapping =
        new TKeyValueEditor(MainText(MainKey::InputCategory), MainText(MainKey::OutputCategory), FSplitter);
    FCategoryMapping->setObjectName(QStringLiteral("CategoryMapping"));
    // The editors enter the splitter in this order, which fixes their indices as 0, 1 and 2 for
    // the stretch factors and for sizes() below; each editor's Exited is routed to the page's
    // single PayeeMappingExit signal.
    for (TKeyValueEditor* editor : {FPayeeMapping, FPayeeCategoryMapping, FCategoryMapping}) {
        editor->setMinimumHeight(MinimumEditorHeight);
        FSplitter->addWidget(editor);
        connect(editor, &TKeyValueEditor::Exited, this, &TPayeeMappingPage::PayeeMappingExit);
    }
    // The middle editor takes what the window gives or takes.
    FSplitter->setStretchFactor(0, 0);
    FSplitter->setStretchFactor(1, 1);
    FSplitter->setStretchFactor(2, 0);
    // Each drag stores the new outer heights at once, so PayeeMappingHeight and
    // CategoryMappingHeight report the dragged sizes before any WriteSettings.
    connect(FSplitter, &QSplitter::splitterMoved, this, [this] { RememberHeights(); });
    layout->addWidget(FSplitter, 1);

    auto* note = new QLabel(MainText(MainKey::MappingNote), this);
    note->setObjectName(QStringLiteral("laMappingNote"));
    note->setWordWrap(true);
    layout->addWidget(note);

    // From here on each editor writes every edit straight into its member of FTables, so the grids
    // and the tables never need a separate copy step.
    FPayeeMapping->SetTable(&FTables.PayeeMapping);
    FPayeeCategoryMapping->SetTable(&FTables.PayeeCategoryMapping);
    FCategoryMapping->SetTable(&FTables.CategoryMapping);
}

TPayeeMappingPage::~TPayeeMappingPage() = default;

void TPayeeMappingPage::Retranslate()
{
    FPayeeMapping->SetTitles(MainText(MainKey::InputPayee), MainText(MainKey::OutputPayee));
    FPayeeCategoryMapping->SetTitles(MainText(MainKey::InputPayee), MainText(MainKey::OutputCategory));
    FCategoryMapping->SetTitles(MainText(MainKey::InputCategory), MainText(MainKey::OutputCategory));
    // The page keeps no member for the note, so it is found by the object name given in the
    // constructor; both names must stay the same.
    if (auto* note = findChild<QLabel*>(QStringLiteral("laMappingNote")))
        note->setText(MainText(MainKey::MappingNote));
}

void TPayeeMappingPage::UpdateEditors()
{
    FPayeeMapping->UpdateFromTable();
    FPayeeCategoryMapping->UpdateFromTable();
    FCategoryMapping->UpdateFromTable();
}

void TPayeeMappingPage::FillPayeeCategoryMapping(const TTransactionRefs& transactions)
{
    // Ending open edits first puts a key still being typed into its table before the fill adds
    // rows; UpdateEditors then shows the filled tables.
    CommitEdits();
    FTables.FillPayeeCategoryMapping(transactions);
    UpdateEditors();
}

void TPayeeMappingPage::CommitEdits()
{
    bool modified = false;
    // The call comes before `||` so that every editor is asked and each one's change is counted as
    // reported; written the other way round, short-circuiting would skip the later editors once
    // one had changed. The signal then fires at most once for all three.
    for (TKeyValueEditor* editor : {FPayeeMapping, FPayeeCategoryMapping, FCategoryMapping})
        modified = editor->TakeModified() || modified;
    if (modified)
        Q_EMIT PayeeMappingExit();
}

void TPayeeMappingPage::ReadSettings(const TStorage& storage)
{
    const auto read = [&storage](const QString& key, int fallback) {
        const int value = storage.ReadInteger(key, fallback);
        // Only heights from MinimumEditorHeight to 10000 are taken; a stored 40 or 20000 gives the
        // fallback, which is the height the page already had (150 on a new page).
        return value >= MinimumEditorHeight && value <= 10000 ? value : fallback;
    };
    FPayeeHeight = read(PayeeHeightKey, FPayeeHeight);
    FCategoryHeight = read(CategoryHeightKey, FCategoryHeight);
    // Clearing the flag lets the next show apply the heights just read; a page that is already
    // visible gets no new show event, so it applies them at once.
    FHeightsApplied = false;
    if (isVisible())
        ApplyHeights();
}

void TPayeeMappingPage::WriteSettings(TStorage& storage)
{
    // Open edits end first, then rows with an empty key or value are removed, and only then are
    // the tables written, so neither a half-typed cell nor an incomplete rule is saved.
    CommitEdits();
    FPayeeMapping->MappingCleanup();
    FPayeeCategoryMapping->MappingCleanup();
    FCategoryMapping->MappingCleanup();
    FTables.WriteSettings(storage);
    // The heights written come from the splitter as it is now, provided the page was ever shown.
    RememberHeights();
    storage.WriteInteger(PayeeHeightKey, FPayeeHeight);
    storage.WriteInteger(CategoryHeightKey, FCategoryHeight);
}

int TPayeeMappingPage::PayeeMappingHeight() const
{
    return FPayeeHeight;
}

int TPayeeMappingPage::CategoryMappingHeight() const
{
    return FCategoryHeight;
}

void TPayeeMappingPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Heights are applied only on the first show (or the first show after ReadSettings); later
    // shows leave the sizes the user set alone.
    if (!FHeightsApplied)
        ApplyHeights();
}

void TPayeeMappingPage::ApplyHeights()
{
    // The splitter spreads sizes over its real height, which exists only once the page is laid out.
    FHeightsApplied = true;
    // Example: a splitter 600 high with handles 5 wide gives total 590; with outer heights of 150
    // each, the middle gets 290, and never less than 60.
    const int total = FSplitter->height() - 2 * FSplitter->handleWidth();
    const int middle = std::max(MinimumEditorHeight, total - FPayeeHeight - FCategoryHeight);
    FSplitter->setSizes({FPayeeHeight, middle, FCategoryHeight});
}

void TPayeeMappingPage::RememberHeights()
{
    // A page never shown has no heights of its own: the ones read stay.
    if (!FHeightsApplied)
        return;
    const QList<int> sizes = FSplitter->sizes();
    // Sizes are kept only when all three editors are present and both outer sizes are above zero;
    // otherwise the last usable heights stay.
    if (sizes.size() == 3 && sizes[0] > 0 && sizes[2] > 0) {
        FPayeeHeight = sizes[0];
        FCategoryHeight = sizes[2];
    }
}

bool OpenMappingFolder(const QString& profilesFolder)
{
    // An empty folder name or a failed mkpath returns false before the file manager is asked;
    // mkpath also succeeds when the folder already exists.
    if (profilesFolder.isEmpty() || !QDir().mkpath(profilesFolder))
        return false;
    return DesktopSeam::OpenUrl(QUrl::fromLocalFile(profilesFolder));
}
