// The little that scripts know of the game itself.
#pragma once

#include "engine/base/Geometry.h"

#include <string>

namespace playtest {

class Driver;

void launchGame(Driver& driver);

/// Throws a Failure unless a town is shown.
void requireTown();

/// Where the middle of a cell of the town lies on the screen.
engine::Vec2 cellPosition(int x, int y);

/// Save files of the writable folder, as plain text.
std::string readSave(const std::string& name);
void writeSave(const std::string& name, const std::string& text);

} // namespace playtest
