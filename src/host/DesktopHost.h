// Runs an application in a window of the desktop.
#pragma once

#include "engine/Application.h"

#include <string>

namespace host {

/// "kelvara" in the user's XDG data folder. Throws std::runtime_error when the user has no home folder.
std::string dataFolder();
/// The game's resources, relative to the executable: res/ beside it in a build folder, else where they are installed.
std::string resourceFolder();
/// HOME when it is an absolute path, else the user's home in the password database.
std::string homeFolder();

/// Returns the process's exit code once the window is closed, a signal asks to quit or the application ends.
/// Each of these sends the application to the background first.
int runOnDesktop(engine::Application& application);

/// Has the allocator keep a few megabytes of freed memory. Otherwise a large town's save buffers go back to the system
/// after every save, and faulting them in again costs more than the save itself. It also has all threads share one
/// arena, so call it before any thread starts. `runOnDesktop` calls it.
void keepFreedMemory();
/// Gives the system back the freed memory that lies between blocks in use, which the GL driver leaves plenty of. It
/// takes a few milliseconds: the main loop calls it every half minute and when the window is minimised.
void returnFreedMemory();

} // namespace host
