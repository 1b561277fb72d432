/*
 * Creates the game's application and hands it to the desktop host, whose result becomes the exit
 * code.
 */
#include "game/GameApplication.h"
#include "host/DesktopHost.h"

int main()
{
    return host::runOnDesktop(createApplication());
}
