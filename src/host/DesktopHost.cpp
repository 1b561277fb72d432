#include "host/DesktopHost.h"

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Renderer.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "host/DesktopInput.h"
#include "host/Lifecycle.h"
#include "host/Window.h"

#include <SDL.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include <malloc.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace host {
namespace {

using namespace engine;
using SteadyClock = std::chrono::steady_clock;
using Duration = std::chrono::duration<float>;

/// A longer hitch, such as loading a scene, must not skip the animation that follows it.
constexpr float kLongestFrame = 0.25f;
/// Waking this much early leaves the last word to the display's refresh.
constexpr Duration kRefreshSlack{0.001f};
/// How soon a signal is noticed while nothing is drawn.
constexpr int kIdlePollMilliseconds = 250;
constexpr std::chrono::seconds kReturnMemoryEvery{30};
constexpr char kFatalTitle[] = "Kelvara cannot go on";
/// Where a build folder keeps the baked resources, beside the executable.
constexpr char kBuiltResources[] = "res";
constexpr std::size_t kPasswordBufferBytes = 16 << 10;

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

std::atomic<bool> sQuitRequested = false;
/// The process group of the message box while it is up.
std::atomic<pid_t> sMessageBox = 0;
static_assert(decltype(sMessageBox)::is_always_lock_free, "read by a signal handler");

void onQuitSignal(int /*signal*/)
{
    sQuitRequested = true;
    if (const pid_t box = sMessageBox; box > 0)
        ::kill(-box, SIGTERM);
}

class MainLoop {
public:
    MainLoop(Application& application, Window& window) : mWindow(window), mInput(window), mLifecycle(application) {}

    void run()
    {
        while (!sQuitRequested && !mDirector.isEnded()) {
            if (isIdle()) {
                SDL_WaitEventTimeout(nullptr, kIdlePollMilliseconds);
                mFrameStart = SteadyClock::now();
            }
            for (SDL_Event event; SDL_PollEvent(&event);)
                handle(event);
            if (!isIdle())
                runFrame();
        }
        mLifecycle.enterBackground();
    }

private:
    bool isIdle() const { return mLifecycle.isInBackground() || !mDirector.isAnimating(); }

    void handle(const SDL_Event& event)
    {
        if (event.type == SDL_QUIT)
            sQuitRequested = true;
        else if (event.type == SDL_WINDOWEVENT)
            handle(event.window);
        else if (!mLifecycle.isInBackground())
            mInput.handle(event);
    }

    void handle(const SDL_WindowEvent& event)
    {
        switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            mInput.reset();
            mLifecycle.enterBackground();
            returnFreedMemory();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: mLifecycle.enterForeground(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: View::instance().setWindowSize(mWindow.pixelSize()); break;
        }
    }

    void runFrame()
    {
        const auto previous = std::exchange(mFrameStart, SteadyClock::now());
        mInput.update();
        mDirector.tick(std::min(Duration(mFrameStart - previous).count(), kLongestFrame));
        mDirector.draw(mRenderer);
        mRenderer.submit();
        mWindow.present();
        if (mFrameStart - mMemoryReturned > kReturnMemoryEvery) {
            returnFreedMemory();
            mMemoryReturned = mFrameStart;
        }
        const Duration spent = SteadyClock::now() - mFrameStart;
        std::this_thread::sleep_for(Duration(mDirector.frameInterval()) - kRefreshSlack - spent);
    }

    Director& mDirector = Director::instance();
    Window& mWindow;
    DesktopInput mInput;
    Lifecycle mLifecycle;
    Renderer mRenderer;
    SteadyClock::time_point mFrameStart = SteadyClock::now();
    SteadyClock::time_point mMemoryReturned = mFrameStart;
};

bool launchAndRun(Application& application)
{
    files::setWritablePath(dataFolder());
    if (!files::directoryExists(files::writablePath()))
        throw std::runtime_error("cannot create the folder for saves, " + files::writablePath());

    Window window(Window::Kind::Desktop, application.glAttributes());
    View::instance().setWindowSize(window.pixelSize());
    Audio::instance().openDevice();
    MainLoop loop(application, window);
    if (!application.didFinishLaunching())
        return false;
    loop.run();
    return true;
}

sigset_t quitSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : kQuitSignals)
        sigaddset(&signals, signal);
    return signals;
}

/// The process of the message box, which ends as a signal to quit says, or once the box is closed.
[[noreturn]] void runMessageBox(const char* message, const sigset_t& signalsToLet)
{
    ::setpgid(0, 0);
    for (const int signal : kQuitSignals)
        std::signal(signal, SIG_DFL);
    pthread_sigmask(SIG_SETMASK, &signalsToLet, nullptr);
    const bool shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kFatalTitle, message, nullptr) == 0;
    if (!shown)
        log("cannot show the message: {}", SDL_GetError());
    ::_exit(shown ? EXIT_SUCCESS : EXIT_FAILURE);
}

/// A player who starts the game from the desktop's menu never sees standard error. Without a display this fails at
/// once. The box waits for a click through every signal, so it has a process group of its own, which a signal to
/// quit ends: the game then ends at once, as it does anywhere else.
void showFatalMessage(const char* message)
{
    // Held back until the box's process can be ended by them: caught there by the game's handlers, they would be lost.
    const sigset_t held = quitSignals();
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &held, &previous);
    const pid_t box = ::fork();
    if (box == 0)
        runMessageBox(message, previous);
    if (box > 0) {
        ::setpgid(box, box);
        sMessageBox = box;
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (box < 0) {
        log("cannot show the message: {}", std::strerror(errno));
        return;
    }
    if (sQuitRequested)
        ::kill(-box, SIGTERM);
    while (::waitpid(box, nullptr, 0) < 0 && errno == EINTR) {
    }
    sMessageBox = 0;
}

} // namespace

std::string dataFolder()
{
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return std::string(data) + "/kelvara";
    return homeFolder() + "/.local/share/kelvara";
}

std::string homeFolder()
{
    // Only an absolute HOME counts: an empty one would put the saves at the root of the disk, a relative one in
    // whatever folder the game was started from.
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return home;
    std::vector<char> buffer(kPasswordBufferBytes);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        *found->pw_dir == '/')
        return found->pw_dir;
    throw std::runtime_error("cannot find the home folder: HOME is not set, and the user has none");
}

std::string resourceFolder()
{
    std::error_code error;
    const auto beside = std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / kBuiltResources;
    return std::filesystem::is_directory(beside, error) ? kBuiltResources : KELVARA_INSTALLED_RESOURCES;
}

void keepFreedMemory()
{
#ifdef __GLIBC__
    constexpr int kMegabyte = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, 4 * kMegabyte);
    mallopt(M_TRIM_THRESHOLD, 16 * kMegabyte);
    // One arena for all threads: the GL driver's rasteriser threads and the page decoders each kept an arena of their
    // own, 20 MB in all that freeing never gave back, and sharing one costs the frame no measurable time.
    mallopt(M_ARENA_MAX, 1);
#endif
}

void returnFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

int runOnDesktop(Application& application)
{
    keepFreedMemory();
    sQuitRequested = false;
    for (const int signal : kQuitSignals)
        std::signal(signal, onQuitSignal);
    std::signal(SIGPIPE, SIG_IGN);

    bool succeeded = false;
    std::optional<std::string> fault;
    try {
        succeeded = launchAndRun(application);
    } catch (const std::exception& error) {
        fault = error.what();
        logLine(*fault);
    }
    Audio::instance().closeDevice();
    SDL_Quit();
    // The box needs no part of SDL, and its process takes fewer threads and devices along once they are closed.
    if (fault)
        showFatalMessage(fault->c_str());
    return succeeded ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace host
