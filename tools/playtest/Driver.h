// Plays an application without a window, on the virtual clock. Touches go through the real dispatcher, and nothing is
// drawn unless a picture is asked for. A step that cannot be done throws a Failure.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"
#include "host/Lifecycle.h"

#include <memory>
#include <optional>
#include <string_view>

namespace engine {
class Node;
class Scene;
} // namespace engine

namespace host {
class Window;
}

namespace playtest {

class Driver {
public:
    static constexpr int kFramesPerSecond = 60;

    Driver();
    ~Driver();

    /// Starts the application and runs its first frame.
    void launch(engine::Application& application);
    /// Shows a new, empty scene in the place of an application's.
    engine::Scene& showEmptyScene();

    /// Other threads' answers arrive by the next frame. In the background only the clock moves.
    void step(int frames = 1);
    void wait(double seconds);

    /// The finger stays down for that long, and at least one frame; one more frame follows its release.
    void tap(engine::Vec2 point, double seconds = 0);
    /// Taps the node, or the first button in it. Fails when that is off screen or another node takes the touch.
    void tap(engine::Node& node, double seconds = 0);
    /// The finger rests before it lifts, so that nothing coasts on.
    void drag(engine::Vec2 from, engine::Vec2 to);
    void pressBack();
    void type(std::string_view text);

    void enterBackground();
    void enterForeground();

    engine::Image screenshot();

private:
    void press(engine::Vec2 point);
    void release(engine::Vec2 point, double afterSeconds);
    host::Lifecycle& lifecycle();
    void requireInput() const;

    std::optional<host::Lifecycle> mLifecycle;
    std::unique_ptr<host::Window> mWindow;
};

} // namespace playtest
