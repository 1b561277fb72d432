// Fixtures that play: `PlayedSceneTest` on an empty scene, `GameTest` on the whole game. See also TestEnvironment.h.
#pragma once

#include "playtest/Driver.h"
#include "playtest/Inspector.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace test {

/// The game starts with the first script command that needs it, so a test can prepare its folder and services before.
class GameTest : public testing::Test {
protected:
    /// Runs script lines (docs/playtest.md): `ASSERT_TRUE(play("tap shop_button\nwait 1"))`. `include` and `put` look
    /// in tests/scripts/.
    testing::AssertionResult play(const std::string& script);

    /// The same in a process of its own, on this test's folder and clock: a restart, or the session before one.
    testing::AssertionResult playInNewProcess(const std::string& script);

    /// What the last script printed.
    const std::string& output() const { return mOutput; }

    playtest::Driver driver;

private:
    std::string mOutput;
};

class PlayedSceneTest : public GameTest {
protected:
    engine::Scene& scene = driver.showEmptyScene();
};

} // namespace test
