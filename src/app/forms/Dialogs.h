// Quorble - what the window asks of the user and of the desktop, behind one seam that tests answer.
#pragma once

#include <QString>
#include <QStringList>

class QUrl;
class QWidget;
class TSelfUpdater;
struct TUpdateOffer;
enum class TModalResult;

/// Dialogs, message boxes and desktop services of the main window. The window calls nothing else that
/// blocks or leaves the program, so a test replaces this object and answers in advance.
class TDialogs
{
public:
    virtual ~TDialogs();

    /// The files the user picked in the open dialog; empty when cancelled.
    [[nodiscard]] virtual QStringList OpenFileNames(QWidget* parent, const QString& title, const QString& folder,
                                                    const QString& fileName, const QString& filter);
    /// The file the user confirmed in the save dialog, which asks before overwriting; empty when cancelled.
    [[nodiscard]] virtual QString SaveFileName(QWidget* parent, const QString& title, const QString& folder,
                                               const QString& fileName, const QString& filter);
    /// An information box captioned with the product name.
    virtual void Message(QWidget* parent, const QString& text);
    /// A question with Yes and No; true for Yes.
    [[nodiscard]] virtual bool AskYesNo(QWidget* parent, const QString& text);
    /// Whether to close the window with checked rows that were never converted; true closes.
    [[nodiscard]] virtual bool AskCloseUnconverted(QWidget* parent, const QString& text);
    /// A one-line input box asking `label`, starting with `text`; false when cancelled.
    [[nodiscard]] virtual bool AskText(QWidget* parent, const QString& label, QString& text);
    /// The password box for the PDF `fileName` with masked input, saying first that the last password was
    /// wrong when `retry`; false when cancelled.
    [[nodiscard]] virtual bool AskPassword(QWidget* parent, const QString& fileName, bool retry, QString& password);
    /// Opens a file, folder or web address with the program the desktop associates with it; false when no
    /// program could be started.
    [[nodiscard]] virtual bool OpenUrl(const QUrl& url);
    /// The notice shown at the first start on this computer.
    virtual void ShowFirstRunNotice(QWidget* parent);
    /// The About box.
    virtual void ShowAbout(QWidget* parent);
    /// The update window for `offer`, with `updater`.Proceed behind "Update Now"; how it closed.
    virtual TModalResult ShowUpdate(QWidget* parent, const TUpdateOffer& offer, TSelfUpdater& updater);
};
