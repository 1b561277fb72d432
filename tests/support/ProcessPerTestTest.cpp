// Runs this program again, as a developer runs several tests or one test several times.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

namespace {

// The shuffled run below counts on this number: its two passes have to report twice as many names.
constexpr int kProbes = 6;
constexpr char kProbe[] = "Probes/ProcessProbe.FindsNoEarlierTestInItsProcess/";

/// Fails where a test of the game would find the game of an earlier one.
class ProcessProbe : public testing::TestWithParam<int> {};

TEST_P(ProcessProbe, FindsNoEarlierTestInItsProcess)
{
    // A static lives as long as the process, so a probe that runs alone sees 1, and a second one
    // in the same process would see 2 and fail.
    static int runs = 0;
    EXPECT_EQ(++runs, 1);
}

INSTANTIATE_TEST_SUITE_P(Probes, ProcessProbe, testing::Range(0, kProbes));

struct sRun {
    int status = -1;
    std::vector<std::string> passed;
};

sRun runThisProgram(const std::string& flags)
{
    // The link is resolved here because popen runs a shell, and in there /proc/self/exe would name
    // the shell.
    const std::string program = std::filesystem::read_symlink("/proc/self/exe");
    FILE* output = popen((program + " " + flags + " 2>&1").c_str(), "r");
    if (!output)
        return {};
    sRun run;
    std::string text;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, output)) > 0;)
        text.append(buffer, got);
    const int status = pclose(output);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("[       OK ] "))
            run.passed.push_back(line.substr(13, line.find(' ', 13) - 13));
    EXPECT_EQ(run.status, 0) << text;
    return run;
}

} // namespace

TEST(ProcessPerTest, EachPassOfARepeatedRunHasFreshProcesses)
{
    const std::string first = kProbe + std::string("0"), second = kProbe + std::string("1");
    // This run covers a single test, which the listener takes over just because the count of
    // passes isn't 1.
    EXPECT_THAT(runThisProgram(fmt::format("--gtest_filter={} --gtest_repeat=2", first)).passed,
                testing::ElementsAre(first, first));
    EXPECT_THAT(runThisProgram(fmt::format("--gtest_filter={}:{} --gtest_repeat=2", first, second)).passed,
                testing::ElementsAre(first, second, first, second));
}

TEST(ProcessPerTest, EachPassOfAShuffledRunHasAnOrderOfItsOwn)
{
    // With this seed the first two orders differ.
    const sRun run = runThisProgram("--gtest_filter='Probes/*' --gtest_shuffle --gtest_repeat=2 --gtest_random_seed=3");
    // This check has to stop the test, as the iterators below would run past the end of a shorter
    // list.
    ASSERT_EQ(run.passed.size(), 2u * kProbes);
    const std::vector<std::string> first(run.passed.begin(), run.passed.begin() + kProbes);
    const std::vector<std::string> second(run.passed.begin() + kProbes, run.passed.end());
    EXPECT_NE(first, second);
    EXPECT_TRUE(std::ranges::is_permutation(first, second));
}
