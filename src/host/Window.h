// A window with a GL ES 2 context, which is current while it lives. There is one at a time.
#pragma once

#include "engine/Application.h"
#include "engine/base/Geometry.h"

struct SDL_Window;

namespace host {

class Window {
public:
    /// Offscreen needs no display and has the size of the view's frame. Desktop is resizable and fits the display.
    enum class Kind { Desktop, Offscreen };

    /// Throws std::runtime_error when no window or no context can be had.
    explicit Window(Kind kind, const engine::GlAttributes& attributes = {});
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    engine::Size pixelSize() const;
    /// Pixels for each unit of the mouse's coordinates: above 1 on a scaled display.
    float pixelDensity() const;
    void present();

private:
    void close();

    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr;
};

} // namespace host
