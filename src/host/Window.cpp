/*
 * Opens an SDL window with a GL ES 2 context, either on the desktop or hidden with the offscreen
 * driver, and tells the engine when the context comes and goes. The constructor keeps a fixed
 * order: hints, video subsystem, GL attributes, window, context. Failing to get the subsystem, a
 * display, the window or the context runs close() and throws. After that, the methods read sizes
 * or swap buffers.
 */
#include "host/Window.h"

#include "engine/render/GlContext.h"
#include "engine/render/View.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#ifdef __SANITIZE_ADDRESS__
// Keeps the GL driver loaded to the end. Once it is unloaded, the leak check takes all that it holds for our leaks.
extern "C" int dlclose(void*)
{
    return 0;
}

// SDL loses the error of a desktop that has no session bus.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
#endif

namespace host {
namespace {

using engine::Size;

constexpr const char* kTitle = "Kelvara";
constexpr float kShareOfDisplay = 0.9f;
constexpr int kSmallestWidth = 180;
constexpr int kSmallestHeight = 320;

// SDL reads these attributes while it creates the window and the context, so setting them
// afterwards would have no effect on either.
void request(const engine::GlAttributes& wanted)
{
    const std::pair<SDL_GLattr, int> attributes[] = {
        {SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES},
        {SDL_GL_CONTEXT_MAJOR_VERSION, 2},
        {SDL_GL_CONTEXT_MINOR_VERSION, 0},
        {SDL_GL_RED_SIZE, wanted.red},
        {SDL_GL_GREEN_SIZE, wanted.green},
        {SDL_GL_BLUE_SIZE, wanted.blue},
        {SDL_GL_ALPHA_SIZE, wanted.alpha},
        {SDL_GL_DEPTH_SIZE, wanted.depth},
        {SDL_GL_STENCIL_SIZE, wanted.stencil},
        {SDL_GL_MULTISAMPLESAMPLES, wanted.samples},
    };
    for (const auto& [attribute, value] : attributes)
        SDL_GL_SetAttribute(attribute, value);
}

// Scales by the smaller of the two ratios, so both sides stay within the share. A 720x1280 frame
// on 1920x1080 usable pixels takes 0.9 * 0.84375, which gives about 547x972. When SDL cannot tell
// the bounds, the frame keeps its size.
Size fittedToDisplay(Size frame)
{
    SDL_Rect display{};
    if (SDL_GetDisplayUsableBounds(0, &display) != 0)
        return frame;
    return frame * (kShareOfDisplay * std::min(display.w / frame.width, display.h / frame.height));
}

/// Without a display SDL falls back on a driver that shows nothing.
bool hasDisplay()
{
    // The offscreen driver passes only when the hint asked for it, as the constructor does for
    // Kind::Offscreen.
    return std::string_view(SDL_GetCurrentVideoDriver()) != "offscreen" || SDL_GetHint(SDL_HINT_VIDEODRIVER);
}

} // namespace

Window::Window(Kind kind, const engine::GlAttributes& attributes)
{
    const auto require = [this](bool succeeded) {
        if (succeeded)
            return;
        // Copied before close(), whose SDL calls may replace the error text. The destructor does
        // not run for a constructor that throws, so close() has to be called here.
        const std::string reason = SDL_GetError();
        close();
        throw std::runtime_error("cannot open a window: " + reason);
    };

    const bool onDesktop = kind == Kind::Desktop;
    // The override priority also beats a driver named in the environment.
    if (!onDesktop)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    require(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0);
    // SDL_SetError() returns -1, so the comparison is false and require() throws with this text.
    require(hasDisplay() || SDL_SetError("there is no display") == 0);
    request(attributes);

    const Size frame = engine::View::instance().frameSize();
    const Size size = onDesktop ? fittedToDisplay(frame) : frame;
    const Uint32 flags = onDesktop ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN;
    mWindow = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::lround(size.width),
                               std::lround(size.height), SDL_WINDOW_OPENGL | flags);
    require(mWindow);
    mContext = SDL_GL_CreateContext(mWindow);
    require(mContext);

    if (onDesktop) {
        SDL_SetWindowMinimumSize(mWindow, kSmallestWidth, kSmallestHeight);
        SDL_GL_SetSwapInterval(1);
    }
    engine::glContextCreated();
}

Window::~Window()
{
    close();
}

// Also serves a half-built window, so the context and the window are each tested for null. The
// engine is told first, and the context goes before the window it belongs to.
void Window::close()
{
    engine::glContextDestroyed();
    if (mContext)
        SDL_GL_DeleteContext(mContext);
    if (mWindow)
        SDL_DestroyWindow(mWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Size Window::pixelSize() const
{
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(mWindow, &width, &height);
    return {width, height};
}

// The window's size is in mouse units and the drawable's is in pixels: 1600 pixels across an 800
// unit window give 2.
float Window::pixelDensity() const
{
    int width = 0;
    SDL_GetWindowSize(mWindow, &width, nullptr);
    return pixelSize().width / static_cast<float>(width);
}

void Window::present()
{
    SDL_GL_SwapWindow(mWindow);
}

} // namespace host
