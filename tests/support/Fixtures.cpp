/*
 * Runs playtest scripts, either in the test process through the fixture's driver or in the
 * separate playtest program on the same home folder. Both ways turn a failure into an assertion
 * result that carries its text, and keep what was printed for `output()`.
 */
#include "support/Fixtures.h"

#include "engine/io/Files.h"
#include "host/Services.h"
#include "playtest/Failure.h"
#include "playtest/Home.h"
#include "playtest/Script.h"

#include <fmt/format.h>

#include <sstream>

namespace test {

namespace files = engine::files;

testing::AssertionResult GameTest::play(const std::string& script)
{
    std::istringstream lines(script);
    std::ostringstream printed;
    testing::AssertionResult result = testing::AssertionSuccess();
    try {
        playtest::Script(driver, printed).run(lines, sourcePath("tests/scripts/script"));
    } catch (const playtest::Failure& failure) {
        result = testing::AssertionFailure() << failure.what();
    }
    mOutput = printed.str();
    return result;
}

testing::AssertionResult GameTest::playInNewProcess(const std::string& script)
{
    const std::string input = putResource("process/in", script);
    const std::string output = putResource("process/out", "");
    const std::string errors = putResource("process/err", "");
    // The playtest program is expected in the same folder as the running test binary.
    const auto playtest = std::filesystem::read_symlink("/proc/self/exe").replace_filename("playtest");

    // The other process works on the same folder and clock, so pending service work must end and
    // the clock be stored before it starts.
    host::gamesServices().waitUntilIdle();
    playtest::storeClock();
    const int status =
        std::system(fmt::format("cd '{}' && '{}' --home '{}' - <'{}' >'{}' 2>'{}'", sourcePath("tests/scripts"),
                                playtest.string(), home(), input, output, errors)
                        .c_str());
    playtest::restoreClock();
    mOutput = files::read(output).value_or("");
    return testing::AssertionResult(status == 0) << files::read(errors).value_or("");
}

} // namespace test
