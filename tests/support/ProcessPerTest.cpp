#include "support/ProcessPerTest.h"

#include <fmt/format.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>

namespace test {
namespace {

constexpr char kFilterFlag[] = "--gtest_filter=";
/// A copy runs its test once: the passes of a repeated run are the parent's, and a pass needs a fresh game.
constexpr char kOnePass[] = "--gtest_repeat=1";
constexpr int kExecFailed = 127;
/// GoogleTest's seeds run from 1 to this, and each pass of a run takes the next one.
constexpr int kLargestSeed = 99999;

struct sOutcome {
    bool passed = false;
    std::string output;
};

/// Runs this program again on the one test, and collects everything that it printed.
sOutcome runAlone(std::vector<std::string> arguments, const std::string& name)
{
    arguments.push_back(kFilterFlag + name);
    arguments.emplace_back(kOnePass);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int ends[2];
    if (pipe(ends) != 0)
        return {false, "cannot make a pipe for the test's output\n"};
    const pid_t child = fork();
    if (child == 0) {
        dup2(ends[1], STDOUT_FILENO);
        dup2(ends[1], STDERR_FILENO);
        close(ends[0]);
        close(ends[1]);
        execv("/proc/self/exe", argv.data());
        _exit(kExecFailed);
    }
    close(ends[1]);
    sOutcome outcome;
    char buffer[4096];
    for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;)
        outcome.output.append(buffer, static_cast<std::size_t>(got));
    close(ends[0]);
    if (child < 0)
        return {false, "cannot start a process for the test\n"};

    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        outcome.output += fmt::format("The test's process ended on signal {}.\n", WTERMSIG(status));
    outcome.passed = WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
    return outcome;
}

std::string countOf(std::size_t tests)
{
    return fmt::format("{} test{}", tests, tests == 1 ? "" : "s");
}

std::vector<std::string> testsToRun(const testing::UnitTest& unit)
{
    std::vector<std::string> names;
    for (int suite = 0; suite < unit.total_test_suite_count(); ++suite) {
        const testing::TestSuite& tests = *unit.GetTestSuite(suite);
        for (int test = 0; test < tests.total_test_count(); ++test) {
            if (const testing::TestInfo& info = *tests.GetTestInfo(test); info.should_run())
                names.push_back(std::string(tests.name()) + "." + info.name());
        }
    }
    return names;
}

/// Runs the tests one by one, prints a line for each and a summary, and tells whether all of them passed.
bool runPass(const std::vector<std::string>& arguments, const std::vector<std::string>& names)
{
    std::vector<std::string> failed;
    for (const std::string& name : names) {
        const auto start = std::chrono::steady_clock::now();
        const sOutcome outcome = runAlone(arguments, name);
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        if (!outcome.passed) {
            std::cout << outcome.output;
            failed.push_back(name);
        }
        std::cout << (outcome.passed ? "[       OK ] " : "[  FAILED  ] ") << name << " (" << took.count() << " ms)"
                  << std::endl;
    }

    std::cout << "[==========] " << countOf(names.size()) << " ran.\n"
              << "[  PASSED  ] " << countOf(names.size() - failed.size()) << ".\n";
    if (!failed.empty()) {
        std::cout << "[  FAILED  ] " << countOf(failed.size()) << ", listed below:\n";
        for (const std::string& name : failed)
            std::cout << "[  FAILED  ] " << name << "\n";
    }
    return failed.empty();
}

class ProcessPerTest : public testing::EmptyTestEventListener {
public:
    explicit ProcessPerTest(std::vector<std::string> arguments) : mArguments(std::move(arguments)) {}

private:
    void OnTestIterationStart(const testing::UnitTest& unit, int /*iteration*/) override
    {
        const int passes = GTEST_FLAG_GET(repeat);
        if (unit.test_to_run_count() < 2 && passes == 1)
            return;
        std::cout << "Each test runs in a process of its own, because the game lasts as long as its process.\n";

        bool passed = true;
        int seed = unit.random_seed();
        // A negative count repeats until the run is stopped.
        for (int pass = 0; passes < 0 || pass < passes; ++pass) {
            if (pass > 0)
                std::cout << "\nRepeating all tests (iteration " << pass + 1 << ") . . .\n\n";
            std::vector<std::string> names = testsToRun(unit);
            if (GTEST_FLAG_GET(shuffle)) {
                if (pass > 0)
                    std::cout << "Note: Randomizing tests' orders with a seed of " << seed << " .\n";
                std::ranges::shuffle(names, std::mt19937(static_cast<std::mt19937::result_type>(seed)));
                seed = seed == kLargestSeed ? 1 : seed + 1;
            }
            passed = runPass(mArguments, names) && passed;
        }
        std::cout.flush();
        std::fflush(nullptr);
        // Nothing of the game was made in this process, so there is nothing to take down.
        std::_Exit(passed ? EXIT_SUCCESS : EXIT_FAILURE);
    }

    std::vector<std::string> mArguments;
};

} // namespace

testing::TestEventListener* makeProcessPerTest(std::vector<std::string> arguments)
{
    // Each copy is given a filter of its own.
    std::erase_if(arguments, [](const std::string& argument) { return argument.starts_with(kFilterFlag); });
    return new ProcessPerTest(std::move(arguments));
}

} // namespace test
