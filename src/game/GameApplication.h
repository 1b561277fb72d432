// The game as its host sees it: what happens at launch, on leaving for the background and on coming back.
#pragma once

#include "engine/Application.h"

/// Makes the process's application object, in place of any earlier one.
engine::Application& createApplication();
