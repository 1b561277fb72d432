// Claiming a large gift from the support desk: the reply is read, its packets queued and the save written, all on the
// main thread. Each claim runs in a new process, which has an empty reward queue; they must run before any other
// benchmark has made the game's systems, which the children would inherit. The file's name sees to that.
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/io/Files.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "platform/support/BugReportNetworkHelper.h"
#include "playtest/Driver.h"
#include "playtest/Game.h"
#include "playtest/Home.h"
#include "save/PacketItem.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace engine;

namespace {

/// The most packets that a gift may hold, each of as many buildings as the argument.
std::string claimReply(std::int64_t buildingsEach)
{
    const std::vector packets(support::limits::kMostPackets,
                              fmt::format(R"({{"id":"Law Firm","key":6,"amount":{}}})", buildingsEach));
    return fmt::format(R"({{"data":{{"gift_id":"big","is_collected":true,"packets":[{}]}}}})", fmt::join(packets, ","));
}

/// In a town past its tutorial: the seconds from the reply's arrival to the end of the frame that saved it.
double secondsToClaim(const std::string& reply, std::size_t packets)
{
    playtest::Driver driver;
    clock::set(playtest::kDefaultEpoch);
    seedRandom(playtest::kDefaultSeed);
    playtest::writeSave("SaveData", "GQKSAVE Bench#150\nCURRENT_TUTORIAL -1\nGQKENDSAVE\n");
    playtest::launchGame(driver);
    Director::instance().runScene(cGameScene::createScene());
    driver.wait(1);

    const auto start = std::chrono::steady_clock::now();
    cBugReportNetworkHelper::getInstance()->HandleNetworkCallback("POST ClaimGift", "200", reply);
    driver.step();
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    if (cGameManager::getInstance()->getPacketQueue().size() != packets)
        return -1;
    return taken.count();
}

/// The argument is the buildings in each of the gift's hundred packets.
void claimOfALargeGift(benchmark::State& state)
{
    const std::string reply = claimReply(state.range(0));
    const auto packets = static_cast<std::size_t>(state.range(0)) * support::limits::kMostPackets;
    for (auto _ : state) {
        int pipe[2];
        if (::pipe(pipe) != 0)
            return state.SkipWithError("no pipe");
        // A folder of its own: the last claim's save would have the new town start with its packets.
        const std::string home = files::makeTemporaryDirectory("kelvara-bench").value();
        const pid_t child = fork();
        if (child == 0) {
            close(pipe[0]);
            files::setWritablePath(home);
            View::instance().setFrameSize({426, 568});
            const double seconds = secondsToClaim(reply, packets);
            const bool written = write(pipe[1], &seconds, sizeof(seconds)) == sizeof(seconds);
            std::_Exit(written ? EXIT_SUCCESS : EXIT_FAILURE);
        }
        close(pipe[1]); // So that a child that dies unheard ends the read.
        double seconds = -1;
        const bool read = ::read(pipe[0], &seconds, sizeof(seconds)) == sizeof(seconds);
        close(pipe[0]);
        files::removeDirectory(home);
        if (int status = 0; waitpid(child, &status, 0) != child || status != 0 || !read || seconds < 0)
            return state.SkipWithError("the claim failed");
        state.SetIterationTime(seconds);
    }
    state.counters["packets"] = static_cast<double>(packets);
}

} // namespace

BENCHMARK(claimOfALargeGift)
    ->ArgName("buildingsEach")
    ->Arg(25)
    ->Arg(100)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
