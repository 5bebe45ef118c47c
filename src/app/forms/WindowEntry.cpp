// Quorble - starts the main window.
#include "app/forms/WindowEntry.h"

#include "app/forms/fmMain.h"
#include "recognition/DateHelper.h"

#include <QApplication>
#include <QTimer>

namespace {

const QString ApplicationId = QStringLiteral("com.example.quorble");

} // namespace

QIcon ProgramIcon()
{
    return QIcon::fromTheme(ApplicationId, QIcon(QStringLiteral(":/icons/com.example.quorble.svg")));
}

void SetDesktopIdentity()
{
    QGuiApplication::setDesktopFileName(ApplicationId);
    QGuiApplication::setWindowIcon(ProgramIcon());
}

int RunMainWindow(int argc, char** argv, const QStringList& files)
{
    QApplication app(argc, argv);
    SetDesktopIdentity();
    TDateHelper::Initialize();
    SetDefaultYear(TDateHelper::CurrentYear());

    TfmMain window;
    window.show();
    // Once the window shows: what the user must know about the settings and the installation notice, the
    // files of the command line (their load shows its progress), then the first-run notice and the open
    // dialog.
    QTimer::singleShot(0, &window, [&window, files] {
        window.WindowShown();
        window.LoadFromCommandLine(files);
        window.ApplicationEvents1Idle();
    });
    // The settings are written when the user closes the window, not here: an update that started the new
    // program ends the loop with the window still open, and that run keeps nothing.
    return app.exec();
}
