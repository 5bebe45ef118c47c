// Quorble - program entry.
#include <QCoreApplication>

#ifdef QUORBLE_HAVE_GUI
#include "app/forms/WindowEntry.h"
#endif

int main(int argc, char** argv)
{
#ifdef QUORBLE_HAVE_GUI
    return RunMainWindow(argc, argv);
#else
    QCoreApplication app(argc, argv);
    return 0;
#endif
}
