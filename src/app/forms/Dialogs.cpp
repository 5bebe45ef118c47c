// Quorble - what the window asks of the user and of the desktop, behind one seam that tests answer.
#include "app/forms/Dialogs.h"

#include "base/MyApp.h"
#include "app/forms/ConverterFirstNotice.h"
#include "app/forms/DesktopSeam.h"
#include "app/forms/fmAbout.h"
#include "i18n/TranslationKeys.h"
#include "update/forms/fmSelfUpdate.h"

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QUrl>

TDialogs::~TDialogs() = default;

QStringList TDialogs::OpenFileNames(QWidget* parent, const QString& title, const QString& folder,
                                    const QString& fileName, const QString& filter)
{
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    // Any close but Accepted, such as Cancel or the window's close button, gives an empty list,
    // which callers take as cancelled.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

QString TDialogs::SaveFileName(QWidget* parent, const QString& title, const QString& folder, const QString& fileName,
                               const QString& filter)
{
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without extension gets ".qif" before the dialog checks for an existing file.
    dialog.setDefaultSuffix(QStringLiteral("qif"));
    // The name is joined to the folder so that the dialog opens in that folder with the name
    // filled in.
    if (!fileName.isEmpty())
        dialog.selectFile(QDir(folder).filePath(fileName));
    // An accepted dialog with no selected file also counts as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

void TDialogs::Message(QWidget* parent, const QString& text)
{
    // MyApp().Name is the box's caption.
    QMessageBox::information(parent, MyApp().Name, text);
}

bool TDialogs::AskYesNo(QWidget* parent, const QString& text)
{
    // No is the default button, so Enter alone does not answer Yes. Every answer but Yes,
    // including closing the box, gives false.
    return QMessageBox::question(parent, MyApp().Name, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

bool TDialogs::AskPassword(QWidget* parent, const QString& fileName, bool retry, QString& password)
{
    // The prompt is the file's path with native separators and a blank line, then the
    // wrong-password line with its own blank line when `retry`, then the request itself.
    QString label = QDir::toNativeSeparators(fileName) + QStringLiteral("\n\n");
    if (retry)
        label += MainText(MainKey::WrongPassword) + QStringLiteral("\n\n");
    label += MainText(MainKey::PdfPassword);
    bool ok = false;
    // `password` is overwritten even when the box is cancelled, so callers must go by the returned
    // flag before using it.
    password = QInputDialog::getText(parent, MyApp().Name, label, QLineEdit::Password, QString(), &ok);
    return ok;
}

bool TDialogs::AskCloseUnconverted(QWidget* parent, const QString& text)
{
    // This is the same Yes/No question as AskYesNo, but a separate virtual lets a test answer the
    // close question apart from the others.
    return AskYesNo(parent, text);
}

bool TDialogs::AskText(QWidget* parent, const QString& label, QString& text)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(parent, MyApp().Name, label, QLineEdit::Normal, text, &ok);
    // `text` changes only on OK, so a cancel leaves the caller's starting text as it was.
    if (ok)
        text = answer;
    return ok;
}

bool TDialogs::OpenUrl(const QUrl& url)
{
    return DesktopSeam::OpenUrl(url);
}

void TDialogs::ShowFirstRunNotice(QWidget* parent)
{
    TConverterFirstNotice::Show(parent);
}

void TDialogs::ShowAbout(QWidget* parent)
{
    TfmAbout::ShowAbout(parent);
}

TModalResult TDialogs::ShowUpdate(QWidget* parent, const TUpdateOffer& offer, TSelfUpdater& updater)
{
    return TfmSelfUpdate::ShowUpdate(parent, offer, updater);
}
