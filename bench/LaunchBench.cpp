// From nothing to a first drawn frame, each time in a new process. They must run before any other benchmark has made
// the game's systems, which the children would inherit; the file's name sees to that.
#include "engine/io/Files.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "game/GameScene.h"
#include "playtest/Driver.h"
#include "playtest/Game.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace engine;

namespace {

void inNewProcess(benchmark::State& state, void (*reach)(playtest::Driver&))
{
    const std::string home = files::makeTemporaryDirectory("kelvara-bench").value();
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) {
            files::setWritablePath(home);
            View::instance().setFrameSize({426, 568});
            playtest::Driver driver;
            reach(driver);
            driver.screenshot();
            std::_Exit(EXIT_SUCCESS);
        }
        if (int status = 0; waitpid(child, &status, 0) != child || status != 0)
            state.SkipWithError("the launch failed");
    }
    files::removeDirectory(home);
}

void bareWindow(playtest::Driver& driver)
{
    driver.showEmptyScene();
}

void firstTown(playtest::Driver& driver)
{
    playtest::launchGame(driver);
    driver.screenshot();
    Director::instance().runScene(cGameScene::createScene());
    driver.step();
}

void measure(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK_CAPTURE(inNewProcess, bareWindow, bareWindow)->Apply(measure);
BENCHMARK_CAPTURE(inNewProcess, startScreen, playtest::launchGame)->Apply(measure);
BENCHMARK_CAPTURE(inNewProcess, firstTown, firstTown)->Apply(measure);
