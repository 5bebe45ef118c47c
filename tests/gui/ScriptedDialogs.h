// Quorble - dialogs that answer from a script, so the window's tests never block on a dialog.
#pragma once

#include "app/forms/Dialogs.h"
#include "update/SelfUpdater.h"

#include <QList>
#include <QUrl>

/// Answers each question with the next prepared answer (cancel when none is left) and records what the
/// window asked and showed.
class TScriptedDialogs : public TDialogs
{
public:
    // Each call counts itself, records its arguments and takes the next queued answer. An empty
    // queue returns an empty list, which is the cancel answer.
    QStringList OpenFileNames(QWidget*, const QString& title, const QString& folder, const QString& fileName,
                              const QString& filter) override
    {
        ++OpenCalls;
        LastOpenTitle = title;
        LastOpenFolder = folder;
        LastOpenFileName = fileName;
        LastOpenFilter = filter;
        return OpenAnswers.isEmpty() ? QStringList() : OpenAnswers.takeFirst();
    }
    // The filter argument is not recorded here, unlike in OpenFileNames.
    QString SaveFileName(QWidget*, const QString& title, const QString& folder, const QString& fileName,
                         const QString&) override
    {
        ++SaveCalls;
        LastSaveTitle = title;
        LastSaveFolder = folder;
        LastSaveFileName = fileName;
        return SaveAnswers.isEmpty() ? QString() : SaveAnswers.takeFirst();
    }
    void Message(QWidget*, const QString& text) override { Messages << text; }
    bool AskYesNo(QWidget*, const QString& text) override
    {
        Questions << text;
        // An empty queue answers No. Otherwise the first queued bool is taken and returned.
        return !YesNoAnswers.isEmpty() && YesNoAnswers.takeFirst();
    }
    // When no password is queued, the call returns false and leaves password untouched. File names
    // and retry flags are kept in call order, so a test can check that the second call had retry
    // set.
    bool AskPassword(QWidget*, const QString& fileName, bool retry, QString& password) override
    {
        ++PasswordCalls;
        PasswordFiles << fileName;
        PasswordRetries << retry;
        if (Passwords.isEmpty())
            return false;
        password = Passwords.takeFirst();
        return true;
    }
    // Closing is allowed unless a test prepared an answer.
    bool AskCloseUnconverted(QWidget*, const QString& text) override
    {
        CloseQuestions << text;
        // A queued false keeps the window open once. The following call, with the queue empty
        // again, allows closing.
        return CloseAnswers.isEmpty() || CloseAnswers.takeFirst();
    }
    bool AskText(QWidget*, const QString& label, QString& text) override
    {
        TextQuestions << label;
        // On false, text keeps whatever the caller passed in.
        if (TextAnswers.isEmpty())
            return false;
        text = TextAnswers.takeFirst();
        return true;
    }
    bool OpenUrl(const QUrl& url) override
    {
        // Each URL is recorded even when OpenSucceeds is false, so a test can check both the
        // attempt and the failure path.
        Opened << url;
        return OpenSucceeds;
    }
    void ShowFirstRunNotice(QWidget*) override { ++NoticeCalls; }
    void ShowAbout(QWidget*) override { ++AboutCalls; }
    // The offer is recorded, and the update dialog is answered with Cancel without using the
    // updater.
    TModalResult ShowUpdate(QWidget*, const TUpdateOffer& offer, TSelfUpdater&) override
    {
        Offers << offer;
        return TModalResult::Cancel;
    }

    // Queues of answers, consumed from the front. A test appends to them before it triggers the
    // action that asks.
    QList<QStringList> OpenAnswers;
    QStringList SaveAnswers;
    QList<bool> YesNoAnswers;
    QStringList Passwords;
    QStringList TextAnswers;
    QList<bool> CloseAnswers;
    bool OpenSucceeds = true;

    // Records of the calls made. The Last* fields hold only the most recent call's arguments,
    // while the lists grow with each call.
    int OpenCalls = 0;
    int SaveCalls = 0;
    int PasswordCalls = 0;
    QStringList PasswordFiles;
    QList<bool> PasswordRetries;
    int NoticeCalls = 0;
    int AboutCalls = 0;
    QString LastOpenTitle;
    QString LastOpenFolder;
    QString LastOpenFileName;
    QString LastOpenFilter;
    QString LastSaveTitle;
    QString LastSaveFolder;
    QString LastSaveFileName;
    QStringList Messages;
    QStringList Questions;
    QStringList TextQuestions;
    QStringList CloseQuestions;
    QList<QUrl> Opened;
    QList<TUpdateOffer> Offers;
};
