// Gives each test of a run a process of its own, as CTest does. The game's singletons last as long as the process, so
// a second test that plays in the same process would find the first one's game.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {

/// When more than one test is to run, or the run is repeated, the listener runs them one by one in fresh copies of this
/// program, repeats and shuffles that run itself as the flags ask, reports them and ends the program. `arguments` is
/// the command line as it was given, before GoogleTest took its flags out.
testing::TestEventListener* makeProcessPerTest(std::vector<std::string> arguments);

} // namespace test
