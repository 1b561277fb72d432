// Runs the sample application in a real window of a virtual X server, with xdotool for a player.
#include "host/DesktopHost.h"
#include "engine/io/Files.h"
#include "engine/render/Renderer.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "playtest/Inspector.h"
#include "support/SampleApplication.h"
#include "support/TestEnvironment.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <csignal>
#include <ctime>
#include <future>
#include <pwd.h>
#include <source_location>
#include <thread>

using namespace engine;
using namespace std::chrono_literals;

namespace {

/// Wider than the view, which then lies between bars at one pixel a point.
constexpr Size kWindow{800, 568};

// Owns an X server for the length of one test. Declare it before the application, so that it is
// destroyed last and the window's server is still there while the application goes.
class VirtualDisplay {
public:
    // The shell prints its own pid and `exec` keeps that pid for Xvfb, so the first number is the
    // server's. With -displayfd the server picks a free display and writes its number to the same
    // pipe once it is ready, which the read below waits for.
    VirtualDisplay() : mOutput(popen("echo $$; exec Xvfb -noreset -displayfd 1 -screen 0 1280x900x24 2>/dev/null", "r"))
    {
        int number = 0;
        if (std::fscanf(mOutput, "%d %d", &mServer, &number) != 2)
            throw std::runtime_error("Xvfb did not start");
        setenv("DISPLAY", fmt::format(":{}", number).c_str(), 1);
    }

    ~VirtualDisplay()
    {
        // The signal has to come first: pclose waits for the process to exit and would block on a
        // running server.
        kill(mServer, SIGTERM);
        pclose(mOutput);
    }

private:
    FILE* mOutput;
    pid_t mServer = 0;
};

class WatchedApplication : public test::SampleApplication {
public:
    // Draws the scene and copies the view before the base class reacts. A second trip to the
    // background overwrites the picture, so the test sees the last one.
    void didEnterBackground() override
    {
        Renderer renderer;
        Director::instance().draw(renderer);
        renderer.submit();
        lastLook = Image::ofView();
        SampleApplication::didEnterBackground();
    }

    Image lastLook;
};

/// Blocks another thread until `condition` holds on the main one. It takes at least one frame.
void await(const std::function<bool()>& condition, std::source_location place = std::source_location::current())
{
    for (int attempt = 0; attempt < 600; ++attempt) {
        // Shared with the job by value: if the wait is given up, the job may still run later and
        // needs a promise that is alive.
        const auto holds = std::make_shared<std::promise<bool>>();
        runOnMainThread([holds, condition] { holds->set_value(condition()); });
        auto answer = holds->get_future();
        // A job that has not run after 60 seconds means that the main loop is stuck or gone, so no
        // further attempt is made.
        if (answer.wait_for(60s) != std::future_status::ready)
            break;
        if (answer.get())
            return;
    }
    throw std::runtime_error(fmt::format("waited in vain at line {}", place.line()));
}

void xdotool(const std::string& commands)
{
    if (std::system(("xdotool " + commands + " >/dev/null").c_str()) != 0)
        throw std::runtime_error("xdotool failed: " + commands);
}

// Turns a world point into xdotool's pixels. The y axis is flipped, and world x 213 falls on the
// middle of the window: {120, 340} becomes 400 + 120 - 213 = 307 and 568 - 340 = 228. The trailing
// space lets another command follow.
std::string moveTo(Vec2 world)
{
    return fmt::format("mousemove {:.0f} {:.0f} ", kWindow.width / 2 + world.x - 213, kWindow.height - world.y);
}

void playByHand(const WatchedApplication& application)
{
    // Compares the latest event only, on the main thread. An input must therefore be heard before
    // the next one is sent, or its event could be buried.
    const auto hears = [&](const char* event) {
        await([&application, event] { return !application.events.empty() && application.events.back() == event; });
    };
    await([] { return Director::instance().runningScene(); });
    // The window goes to the corner of the screen because mousemove counts from there, while
    // moveTo counts from the window's corner.
    xdotool(fmt::format("search --sync --name Kelvara windowmove 0 0 windowsize {} {} windowfocus", kWindow.width,
                        kWindow.height));
    await([] { return View::instance().windowSize() == kWindow; });

    xdotool(moveTo({120, 340}) + "click 1");
    hears("play");
    xdotool("key Escape");
    hears("back");
    xdotool(moveTo({130, 200}) + "mousedown 1 " + moveTo({130, 220}) + "sleep 0.1 " + moveTo({130, 250}) + "mouseup 1");
    await([] { return playtest::find("foot").worldBox().bottom() > 100; });
    // X reports the wheel as clicks: button 4 is a turn up, button 5 a turn down.
    xdotool("click --repeat 3 --delay 10 5");
    await([] { return playtest::find("foot").worldBox().bottom() == 180; });

    xdotool(moveTo({120, 340}) + "click 4");
    hears("spread");
    xdotool("click --repeat 2 --delay 10 5");
    hears("pinch");

    xdotool(moveTo({213, 60}) + "click 1");
    await([] { return View::instance().isTextInputOn(); });
    xdotool("key a d a m BackSpace");
    await([] { return playtest::textOf(playtest::find("name")) == "ada"; });
    await([] { return playtest::find("flag").position().x == 300; });

    // In the background the main loop runs no jobs of other threads, so the test cannot ask it whether it is there.
    xdotool("search --name Kelvara windowunmap --sync");
    std::this_thread::sleep_for(500ms);
    // Counts the CPU time of the whole process, not the time that passes: a sleeping player adds
    // next to nothing, while a main loop that spins in the background would show.
    const auto cpuTime = [] {
        timespec time{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
        return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
    };
    const auto before = cpuTime();
    std::this_thread::sleep_for(1s);
    EXPECT_LT(cpuTime() - before, 50ms) << "of CPU in a second while minimised";
    xdotool("search --name Kelvara windowmap --sync");
    hears("foreground");
}

} // namespace

// The main thread is taken by runOnDesktop until it returns, so the input comes from a second
// thread, which ends the run with SIGTERM. The first "background" stems from the unmapped window,
// the last from the end of the run.
TEST(DesktopHostTest, MouseKeysAndSignalsReachTheApplicationInAWideWindow)
{
    const VirtualDisplay display;
    const std::string data = test::home() + "data";
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "none", 1);

    WatchedApplication application;
    std::thread player([&application] {
        // An exception that left the thread would end the process. Caught here, it fails the test
        // and the signal is still sent, so the main thread returns.
        EXPECT_NO_THROW(playByHand(application));
        kill(getpid(), SIGTERM);
    });
    EXPECT_EQ(host::runOnDesktop(application), 0);
    player.join();

    EXPECT_THAT(application.events,
                testing::ElementsAre("play", "back", "spread", "pinch", "background", "foreground", "background"));
    EXPECT_EQ(files::writablePath(), data + "/kelvara/");
    ASSERT_EQ(application.lastLook.width, 320);
    test::SampleApplication::expectPlayedLook(application.lastLook);
}

TEST(DesktopHostTest, AFaultThatStopsTheGameIsShownInAMessageBox)
{
    struct BrokenApplication : test::SampleApplication {
        bool didFinishLaunching() override { throw std::runtime_error("The table staticdata/x.tsv is cut short"); }
    };
    const VirtualDisplay display;
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "none", 1);

    // Started before the game: a process that starts while the message opens would hold the pipe that the message
    // box reads, and stall it until that process ends.
    FILE* player = popen("timeout 30 xdotool search --sync --name 'Kelvara cannot go on' windowfocus --sync "
                         "key Return >/dev/null",
                         "re");
    ASSERT_TRUE(player);
    BrokenApplication application;
    EXPECT_EQ(host::runOnDesktop(application), EXIT_FAILURE);
    // The status is that of `timeout`, which is not 0 when xdotool found no such window within 30
    // seconds.
    EXPECT_EQ(pclose(player), 0) << "no message box was shown";
}

TEST(DesktopHostTest, ASignalEndsTheGameAndClosesTheBoxOfAFaultAtStart)
{
    const VirtualDisplay display;
    const std::string data = test::home() + "data";
    files::write(data, "a file where the folder for saves would go");
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "none", 1);

    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        std::atomic<bool> ended = false;
        std::thread player([&ended, signal] {
            EXPECT_EQ(std::system("timeout 30 xdotool search --sync --name 'Kelvara cannot go on' >/dev/null"), 0);
            kill(getpid(), signal);
            // The signal has 100 times 50 ms, five seconds, to end the game. After that Return
            // closes the box, so that the test fails instead of hanging.
            for (int wait = 0; wait < 100 && !ended; ++wait)
                std::this_thread::sleep_for(50ms);
            if (!ended) {
                ADD_FAILURE() << "the game waited for a click";
                xdotool("search --name 'Kelvara cannot go on' windowfocus --sync key Return");
            }
        });
        test::SampleApplication application;
        EXPECT_EQ(host::runOnDesktop(application), EXIT_FAILURE);
        ended = true;
        player.join();
        // Without --sync the search returns at once, with a status other than 0 when no window
        // matches.
        EXPECT_NE(std::system("xdotool search --name 'Kelvara cannot go on' >/dev/null"), 0) << "the box is still up";
        EXPECT_THAT(application.events, testing::IsEmpty());
    }
}

TEST(DesktopHostTest, WithoutAUsableHomeTheSavesGoToTheUsersHomeFolder)
{
    // Comes from the user database and not from HOME, which the loop below unsets, empties or
    // makes relative.
    const std::string home = getpwuid(getuid())->pw_dir;
    unsetenv("XDG_DATA_HOME");
    for (const char* value : {static_cast<const char*>(nullptr), "", "relative"}) {
        SCOPED_TRACE(value ? value : "unset");
        value ? setenv("HOME", value, 1) : unsetenv("HOME");
        EXPECT_EQ(host::dataFolder(), home + "/.local/share/kelvara");
    }
    setenv("HOME", "/elsewhere", 1);
    EXPECT_EQ(host::dataFolder(), "/elsewhere/.local/share/kelvara");
}
