// The achievements that can be read off the state of the town.
#pragma once

#include "progress/Achievement.h"

class cGameManager;

/// False for an achievement that only an event can grant.
bool isAchievementConditionMet(Achievement achievement, cGameManager& game);
