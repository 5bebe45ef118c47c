// Quorble - the update window: what is new, a link to the download page, the download's progress, and the
// choice between updating now and later.
#include "update/forms/fmSelfUpdate.h"

#include "base/MyApp.h"
#include "i18n/LintavoTranslator.h"
#include "i18n/TranslationKeys.h"
#include "update/VersionFile.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

// Links open in the system browser through FOpenUrl. The version caption is a format in which
// every "%s" is replaced by the version.
TfmSelfUpdate::TfmSelfUpdate(QWidget* parent)
    : QDialog(parent), FOpenUrl([](const QUrl& url) { QDesktopServices::openUrl(url); }),
      FNewVersionFormat(QStringLiteral("New version %s is available!"))
{
    setObjectName(QStringLiteral("fmSelfUpdate"));
    setWindowTitle(QStringLiteral("Auto Update"));

    laVersion = new QLabel(this);
    laVersion->setObjectName(QStringLiteral("laVersion"));
    // The version comes from the server: never markup.
    laVersion->setTextFormat(Qt::PlainText);
    QFont large = laVersion->font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    large.setBold(true);
    laVersion->setFont(large);

    laDetails = new QLabel(QStringLiteral("Additional details:"), this);
    laDetails->setObjectName(QStringLiteral("laDetails"));

    edDescription = new QPlainTextEdit(this);
    edDescription->setObjectName(QStringLiteral("edDescription"));
    edDescription->setReadOnly(true);
    edDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The description box shows six lines and is at least 60 average characters wide.
    edDescription->setFixedHeight(edDescription->fontMetrics().lineSpacing() * 6);
    edDescription->setMinimumWidth(edDescription->fontMetrics().averageCharWidth() * 60);

    www = new QLabel(this);
    www->setObjectName(QStringLiteral("www"));
    www->setTextFormat(Qt::RichText);
    www->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Link clicks are not opened by the label itself; they go through FOpenUrl via linkActivated.
    www->setOpenExternalLinks(false);
    www->setCursor(Qt::PointingHandCursor);
    // The event filter makes the link bold while the pointer is over it.
    www->installEventFilter(this);
    connect(www, &QLabel::linkActivated, this, [this](const QString& link) { FOpenUrl(QUrl(link)); });

    pbDownload = new QProgressBar(this);
    pbDownload->setObjectName(QStringLiteral("pbDownload"));
    pbDownload->setRange(0, 100);
    pbDownload->setValue(0);
    pbDownload->hide();

    btUpdateNow = new QPushButton(QStringLiteral("Update Now"), this);
    btUpdateNow->setObjectName(QStringLiteral("btUpdateNow"));
    btDownloadPage = new QPushButton(QStringLiteral("Open Download Page"), this);
    btDownloadPage->setObjectName(QStringLiteral("btDownloadPage"));
    // Prepare decides which of the two buttons, Update Now or Open Download Page, is shown.
    btDownloadPage->hide();
    btLater = new QPushButton(QStringLiteral("Later"), this);
    btLater->setObjectName(QStringLiteral("btLater"));
    connect(btUpdateNow, &QPushButton::clicked, this, &TfmSelfUpdate::btUpdateNowClick);
    connect(btDownloadPage, &QPushButton::clicked, this, &TfmSelfUpdate::btDownloadPageClick);
    connect(btLater, &QPushButton::clicked, this, &TfmSelfUpdate::btLaterClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btUpdateNow);
    buttons->addWidget(btDownloadPage);
    buttons->addWidget(btLater);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(laVersion);
    layout->addWidget(laDetails);
    layout->addWidget(edDescription);
    layout->addWidget(www);
    layout->addWidget(pbDownload);
    layout->addLayout(buttons);
    // SetFixedSize lets the window resize to its contents when the progress bar or a button
    // appears or hides.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Translation runs only after every widget exists, since Translate writes into them.
    Translator().Translate(*this);
}

QString TfmSelfUpdate::GetTranslateSectionName() const
{
    return QString::fromUtf16(TranslationSection::SelfUpdate);
}

// Keys not listed are ignored. A new NewVersion format is applied at once only when a version is
// already set; otherwise Prepare applies it later. For example, "Version %s ready" with version
// "2.1" gives "Version 2.1 ready".
void TfmSelfUpdate::Translate(int key, const QString& text)
{
    switch (key) {
    case SelfUpdateKey::Caption:
        setWindowTitle(text);
        break;
    case SelfUpdateKey::NewVersion:
        FNewVersionFormat = text;
        if (!FVersion.isEmpty())
            laVersion->setText(QString(FNewVersionFormat).replace(QStringLiteral("%s"), FVersion));
        break;
    case SelfUpdateKey::AdditionalDetails:
        laDetails->setText(text);
        break;
    case SelfUpdateKey::UpdateNow:
        btUpdateNow->setText(text);
        break;
    case SelfUpdateKey::Later:
        btLater->setText(text);
        break;
    default:
        break;
    }
}

void TfmSelfUpdate::Prepare(const TUpdateOffer& offer,
                            std::function<bool(const TFailureProc&, const TCancelProc&, const TProgressProc&)> proceed)
{
    // Server text is cut to 40 characters for the version and 2000 for the description.
    FVersion = offer.Version.left(MaxVersionTextLength);
    laVersion->setText(QString(FNewVersionFormat).replace(QStringLiteral("%s"), FVersion));
    edDescription->setPlainText(offer.Description.left(MaxDescriptionLength));
    FLinkTarget = offer.LinkTarget;
    // Target and text are HTML-escaped so quotes and angle brackets from the server stay literal
    // inside the link markup.
    www->setText(
        QStringLiteral("<a href=\"%1\">%2</a>").arg(offer.LinkTarget.toHtmlEscaped(), offer.LinkText.toHtmlEscaped()));
    ProceedProc = std::move(proceed);
    btUpdateNow->setVisible(offer.CanReplace);
    btDownloadPage->setVisible(!offer.CanReplace);
    // The visible button becomes the default and takes focus, so Enter triggers it.
    QPushButton* main = offer.CanReplace ? btUpdateNow : btDownloadPage;
    main->setDefault(true);
    main->setFocus();
}

// Accepted maps to Ok and AbortResult maps to Abort. Rejected and any other code map to Cancel.
TModalResult TfmSelfUpdate::ModalResult(int dialogCode)
{
    if (dialogCode == QDialog::Accepted)
        return TModalResult::Ok;
    if (dialogCode == AbortResult)
        return TModalResult::Abort;
    return TModalResult::Cancel;
}

TModalResult TfmSelfUpdate::ShowUpdate(QWidget* parent, const TUpdateOffer& offer, TSelfUpdater& updater)
{
    // The window lives on the stack, and the lambda holds `updater` by reference. This works
    // because exec() runs modally inside this call.
    TfmSelfUpdate window(parent);
    window.Prepare(offer,
                   [&updater](const TFailureProc& failure, const TCancelProc& cancel, const TProgressProc& progress) {
                       return updater.Proceed(failure, cancel, progress);
                   });
    return ModalResult(window.exec());
}

void TfmSelfUpdate::btUpdateNowClick()
{
    // FDownloading stops a second start while ProceedProc is still running.
    if (!ProceedProc || FDownloading)
        return;
    btUpdateNow->setEnabled(false);
    FDownloading = true;
    FFailed = false;
    // The callbacks only set flags or update the bar. The outcome is read afterwards: started
    // closes as Accepted, a reported failure as AbortResult, and anything else as Rejected.
    const bool started = ProceedProc([this] { FailureCallback(); }, [this] { return CancelCallback(); },
                                     [this](int percent) { ProgressCallback(percent); });
    // The flag is cleared before closing, so close requests after the download reach
    // QDialog::reject again.
    FDownloading = false;
    if (started)
        done(QDialog::Accepted);
    else if (FFailed)
        done(AbortResult);
    else
        done(QDialog::Rejected);
}

void TfmSelfUpdate::btLaterClick()
{
    reject();
}

void TfmSelfUpdate::reject()
{
    // During the download "Later" (and Escape, and closing the window) cancels it; the window closes when
    // the download has stopped.
    if (FDownloading) {
        // The window stays open. CancelCallback now answers true to the running download, and
        // btUpdateNowClick closes the window once ProceedProc returns.
        FCancelled = true;
        return;
    }
    QDialog::reject();
}

void TfmSelfUpdate::btDownloadPageClick()
{
    // Opens the download page, then closes the window as rejected, which becomes Cancel.
    FOpenUrl(QUrl(FLinkTarget));
    QDialog::reject();
}

void TfmSelfUpdate::FailureCallback()
{
    FFailed = true;
}

bool TfmSelfUpdate::CancelCallback() const
{
    return FCancelled;
}

void TfmSelfUpdate::ProgressCallback(int percent)
{
    // The bar appears at the first progress report and is updated only when the percentage
    // changes.
    if (pbDownload->isHidden())
        pbDownload->show();
    if (pbDownload->value() != percent)
        pbDownload->setValue(percent);
}

bool TfmSelfUpdate::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the link makes it bold and leaving makes it normal. The event is still passed on.
    if (watched == www && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        QFont font = www->font();
        font.setBold(event->type() == QEvent::Enter);
        www->setFont(font);
    }
    return QDialog::eventFilter(watched, event);
}

// Builds an updater whose offer is shown in this window under `parent` and whose messages are
// information boxes captioned with MyApp().Name, then runs the general RunUpdateCheck.
int RunUpdateCheck(QWidget* parent)
{
    TSelfUpdater updater;
    updater.SetShowUpdate([parent](const TUpdateOffer& offer, TSelfUpdater& self) {
        return TfmSelfUpdate::ShowUpdate(parent, offer, self);
    });
    return RunUpdateCheck(updater,
                          [parent](const QString& text) { QMessageBox::information(parent, MyApp().Name, text); });
}
