// Quorble - the update window: what is new, a link to the download page, the download's progress, and the
// choice between updating now and later.
#pragma once

#include "i18n/Translatable.h"
#include "update/SelfUpdater.h"

#include <QDialog>
#include <QUrl>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

/// The window TSelfUpdater shows when a newer version exists. Closes with Accepted (Ok), Rejected (Cancel)
/// or AbortResult (Abort). Its texts come from the section "TfmSelfUpdate" of the current language.
class TfmSelfUpdate : public QDialog, public ITranslatable
{
    Q_OBJECT
public:
    /// The dialog code of an update that failed or was cancelled during its download.
    static constexpr int AbortResult = 3;

    explicit TfmSelfUpdate(QWidget* parent = nullptr);

    /// Fills the window from `offer`; "Update Now" runs `proceed` with the window's callbacks. Without
    /// offer.CanReplace the window offers the download page instead.
    void Prepare(const TUpdateOffer& offer,
                 std::function<bool(const TFailureProc&, const TCancelProc&, const TProgressProc&)> proceed);

    /// Shows the window modally over `parent` for `offer`, with `updater`.Proceed behind "Update Now".
    static TModalResult ShowUpdate(QWidget* parent, const TUpdateOffer& offer, TSelfUpdater& updater);
    /// The window's dialog code as a TModalResult.
    [[nodiscard]] static TModalResult ModalResult(int dialogCode);

    /// Opens an address in the browser; tests replace it.
    std::function<void(const QUrl&)> FOpenUrl;

    void reject() override;

    void Translate(int key, const QString& text) override;
    [[nodiscard]] QString GetTranslateSectionName() const override;
    void PostTranslate() override {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void btUpdateNowClick();
    void btLaterClick();
    void btDownloadPageClick();
    void FailureCallback();
    [[nodiscard]] bool CancelCallback() const;
    void ProgressCallback(int percent);

    QLabel* laVersion = nullptr;
    QLabel* laDetails = nullptr;
    QPlainTextEdit* edDescription = nullptr;
    QLabel* www = nullptr;
    QProgressBar* pbDownload = nullptr;
    QPushButton* btUpdateNow = nullptr;
    QPushButton* btDownloadPage = nullptr;
    QPushButton* btLater = nullptr;

    QString FNewVersionFormat; // "%s" stands for the version
    QString FVersion;
    QString FLinkTarget;
    std::function<bool(const TFailureProc&, const TCancelProc&, const TProgressProc&)> ProceedProc;
    bool FDownloading = false;
    bool FCancelled = false;
    bool FFailed = false;
};

/// The "Check For Updates..." action of the window: runs the check with the update window and the
/// information boxes over `parent`. Returns the TUpdateResult.
int RunUpdateCheck(QWidget* parent);
