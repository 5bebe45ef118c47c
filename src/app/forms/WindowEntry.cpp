// Quorble - starts the main window.
#include "app/forms/WindowEntry.h"

#include <cstdio>

int RunMainWindow(int, char**)
{
    // The window arrives later; until then say so instead of failing.
    std::fputs("Quorble: the window is not built yet; convert with: quorble IN... OUT.qif\n", stderr);
    return 0;
}
