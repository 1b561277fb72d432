#include "host/DesktopHost.h"

// TODO(cGameApplication): include "game/GameApplication.h" in place of this.
engine::Application& createApplication();

int main()
{
    return host::runOnDesktop(createApplication());
}
