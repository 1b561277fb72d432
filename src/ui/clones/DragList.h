// A list that the finger drags up and down inside a window, as the splicers have on each side. Its entries hang below
// the content node's origin, which rests at the middle of the window's top edge. The owner feeds it the touches.
#pragma once

#include "engine/action/Easing.h"
#include "engine/scene/Node.h"

class cDragList {
public:
    /// A finger that stays this close to where it came down is tapping.
    static constexpr float kTapReach = 16;

    /// The touch box and the content node of one side of a splicer's layout; `side` is "left" or "right".
    cDragList(const engine::Node* layout, std::string_view side);
    cDragList() = default;

    /// Null when the layout lacks the list; every other call then does nothing.
    engine::Node* content() const { return mContent; }
    /// Whether a point of the screen lies in the window. Entries outside it are clipped and take no taps.
    bool contains(engine::Vec2 worldPoint) const;
    void setLength(float length);
    float length() const { return mContent ? mContent->contentSize().height : 0; }
    float windowHeight() const { return mWindow ? mWindow->contentSize().height : 0; }
    /// Takes that much off the window's foot, for a list that never needs the room.
    void shortenWindow(float by);

    /// How far the content has been pulled up from its resting place.
    float scrolled() const;
    void scrollTo(float distance);
    /// Follows a finger that drags inside the window, without bounds. False for any other.
    bool follow(const engine::Touch& touch);
    /// Glides back to the nearer end when the content was dragged past it.
    void snapBack(float seconds, engine::Easing easing = {});

private:
    float restingY() const { return mWindow->contentSize().height; }

    engine::Node* mWindow = nullptr;
    engine::Node* mContent = nullptr;
};
