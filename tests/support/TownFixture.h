// Fixtures for tests that need a town on screen, past the tutorial. Scripts get the same with
// `include steps/new_town.play`.
#pragma once

#include "game/GameManager.h"
#include "save/CityLayoutData.h"
#include "save/UserData.h"
#include "support/Fixtures.h"

#include <functional>

namespace test {

/// The game has not started yet, so the test can prepare its folder and services, or play an earlier session.
class SessionTest : public GameTest {
protected:
    static cGameManager& game() { return *cGameManager::getInstance(); }
    static cUserData& user() { return *cUserData::getInstance(); }
    static cCityLayoutData& city() { return *game().getCityLayoutSystem(); }

    /// Enters the first town with 14,000 coins, 25 Utopium and 100 Chroma.
    void startTown();
    /// Enters the town that an earlier session saved.
    void continueTown();
    /// Runs `session` in a process of its own, on this test's folder and clock, and kills it without a last save.
    /// Call it before this process starts its own game.
    void earlierSession(const std::function<void()>& session);

    /// Unlocks jobs, in table order, until there are that many.
    static void unlockJobs(int count);
    /// How often a sound effect has been played.
    static int timesPlayed(std::string_view sound);
};

class TownTest : public SessionTest {
protected:
    void SetUp() override { startTown(); }
};

} // namespace test
