// The news ticker in the HUD's footer: one line that scrolls off to the left and comes back with other news.
#pragma once

#include "core/Types.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

#include <memory>
#include <string>

namespace engine {
class Text;
}

class cNewsFeed {
public:
    /// Hides the template and starts scrolling a copy of it. Every new line starts where the template stands.
    static std::unique_ptr<cNewsFeed> create(engine::Text* templateText);
    ~cNewsFeed();

    /// Makes the scrolling copy anew, in the style of the current language.
    void initScrollText();
    /// One step of the scroll.
    void scrollText();
    void timeUpdate(Seconds) { scrollText(); }
    /// Shows a new line.
    void randomText();
    void disableNewsFeed();
    void enableNewsFeed();

    /// Fills in the first kind of placeholder found: "XXXX" with distinct clones, "YYYY" with one building or
    /// "ZZZZ" with one job. Empty when the town cannot supply the names.
    static std::string fillPlaceholders(std::string news);

private:
    void startTimer();
    void startNewLine();

    engine::Weak<engine::Text> mLine;
    engine::Weak<engine::Text> mTemplate;
    engine::Vec2 mStart;
};
