// The reactions that a game gives to its host. All of them run on the main thread.
#pragma once

namespace engine {

/// Bits a channel, as asked of the GL context.
struct GlAttributes {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
    int samples = 0;
};

class Application {
public:
    virtual ~Application() = default;

    /// Asked before the view is made.
    virtual GlAttributes glAttributes() const { return {}; }

    /// Runs once, after the host has made the view. False ends the process.
    virtual bool didFinishLaunching() = 0;

    /// Also sent before the process ends, so this is the place to save.
    virtual void didEnterBackground() = 0;
    virtual void willEnterForeground() = 0;
};

} // namespace engine
