// Quorble - starts the main window.
#include "app/forms/WindowEntry.h"

#include "app/forms/fmMain.h"
#include "recognition/DateHelper.h"

#include <QApplication>
#include <QTimer>

int RunMainWindow(int argc, char** argv, const QStringList& files)
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("com.example.quorble"));
    TDateHelper::Initialize();
    SetDefaultYear(TDateHelper::CurrentYear());

    TfmMain window;
    window.show();
    // Once the window shows: the files of the command line (their load shows its progress), then the
    // first-run notice and the open dialog.
    QTimer::singleShot(0, &window, [&window, files] {
        window.LoadFromCommandLine(files);
        window.ApplicationEvents1Idle();
    });
    return app.exec();
}
