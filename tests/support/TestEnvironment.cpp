/*
 * Starts the test program and gives each test the same surroundings. main fixes the environment
 * variables and adds two listeners: the first takes over runs of several tests, the second resets
 * paths, clock, random seed and log when a test starts and removes the directory when it ends. The
 * helpers work on that state: putResource writes below the root, and logLines and warnings return
 * copies of the log, which a mutex guards.
 */
#include "support/TestEnvironment.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/Files.h"
#include "support/ProcessPerTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace test {
namespace {

namespace files = engine::files;

std::string sRoot;

/// The rights that pass over a file's mode: to read and write anything, and to read anything.
constexpr std::uint32_t kFileRights = (1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH);

struct Capabilities {
    // Process id 0 means the calling thread, so other threads keep their rights.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};

    Capabilities() { syscall(SYS_capget, &header, data); }
    void store() { syscall(SYS_capset, &header, data); }
};
std::mutex sLogMutex;
std::vector<std::string> sLog;

class Sandbox : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        // The root is empty until the first test, so the search paths are added once in a process.
        if (sRoot.empty())
            makeRoot();
        files::setWritablePath(sRoot + "/home");
        engine::clock::set(kTestEpoch);
        engine::seedRandom(kTestSeed);
        clearLog();
        engine::setLogSink([](std::string_view line) {
            const std::lock_guard lock(sLogMutex);
            sLog.emplace_back(line);
        });
    }

    void OnTestEnd(const testing::TestInfo& info) override
    {
        // The sink is taken out first, or logLine below would feed the lines back into sLog.
        engine::setLogSink({});
        if (info.result()->Failed())
            for (const std::string& line : logLines())
                engine::logLine(line);
        files::removeDirectory(sRoot);
    }

    static void makeRoot()
    {
        sRoot = files::makeTemporaryDirectory("kelvara-test").value();
        files::addSearchPath(sRoot + "/res");
        files::addSearchPath("res");
    }
};

} // namespace

WithoutFileRights::WithoutFileRights()
{
    Capabilities capabilities;
    mEffective = capabilities.data[0].effective;
    // Both rights have numbers below 32, so they sit in the first word. Just the effective set
    // changes; the permitted set keeps them, which lets the destructor raise them again.
    capabilities.data[0].effective &= ~kFileRights;
    capabilities.store();
}

WithoutFileRights::~WithoutFileRights()
{
    Capabilities capabilities;
    capabilities.data[0].effective = mEffective;
    capabilities.store();
}

const std::string& home()
{
    return files::writablePath();
}

std::string putResource(std::string_view name, std::string_view bytes)
{
    // The name has to be relative, as an absolute path on the right of "/" would replace the root.
    const auto path = std::filesystem::path(sRoot) / "res" / name;
    EXPECT_TRUE(files::createDirectory(path.parent_path().string()) && files::write(path.string(), bytes)) << path;
    return path.string();
}

std::string sourcePath(std::string_view relative)
{
    return (std::filesystem::path(KELVARA_SOURCE_DIR) / relative).string();
}

// The rchar figure counts what the process has read through system calls since it began, cached or
// not, so a single step is measured as the difference of two calls. Without the file the result is
// 0.
std::size_t bytesRead()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    std::size_t count = 0;
    while (io >> key >> count)
        if (key == "rchar:")
            return count;
    return 0;
}

std::vector<std::string> logLines()
{
    const std::lock_guard lock(sLogMutex);
    return sLog;
}

std::vector<std::string> warnings()
{
    auto lines = logLines();
    std::erase_if(lines, [](const std::string& line) { return !line.starts_with(engine::kWarningPrefix); });
    return lines;
}

void clearLog()
{
    const std::lock_guard lock(sLogMutex);
    sLog.clear();
}

} // namespace test

int main(int argc, char** argv)
{
    setenv("TZ", "UTC", 1);
    setenv("LC_ALL", "C", 1);
    // The software renderer draws on the calling thread: the leak checker's stop at exit trips over its workers.
    setenv("LP_NUM_THREADS", "0", 1);
    // Copied before InitGoogleMock takes its flags out of argv, since the fresh copies of the
    // program are started with them.
    const std::vector<std::string> arguments(argv, argv + argc);
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(test::makeProcessPerTest(arguments));
    testing::UnitTest::GetInstance()->listeners().Append(new test::Sandbox);
    return RUN_ALL_TESTS();
}
