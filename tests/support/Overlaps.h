// What lies over what on screen: a popup and the HUD's foot, the narrator and the other bars.
#pragma once

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/GenericPopup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace test {

/// The visible nodes of that kind at and below `node`.
template <class T>
std::vector<const T*> shown(const engine::Node& node)
{
    std::vector<const T*> found;
    if (!node.isVisible())
        return found;
    if (const auto* own = dynamic_cast<const T*>(&node))
        found.push_back(own);
    for (const engine::Node* child : node.children())
        std::ranges::copy(shown<T>(*child), std::back_inserter(found));
    return found;
}

/// The two share more than an edge on screen.
inline bool overlapOnScreen(const engine::Rect& a, const engine::Rect& b)
{
    const engine::Rect screen = engine::Director::instance().visibleRect();
    const float left = std::max({a.left(), b.left(), screen.left()});
    const float right = std::min({a.right(), b.right(), screen.right()});
    const float bottom = std::max({a.bottom(), b.bottom(), screen.bottom()});
    const float top = std::min({a.top(), b.top(), screen.top()});
    return left < right && bottom < top;
}

/// What of a popup the HUD's foot must not lie under: its frame, its words and the tutorial's note beside the frame.
inline std::vector<const engine::Node*> solidPartsOf(const cGenericPopup& popup)
{
    std::vector<const engine::Node*> parts;
    for (const char* path : {"bgsprite", "tutorial_note/backing"}) {
        if (const engine::Node* part = popup.findPart(path); part && part->isShown())
            parts.push_back(part);
    }
    std::ranges::copy(shown<engine::Text>(popup), std::back_inserter(parts));
    return parts;
}

/// No picture or word of the HUD's foot lies under the popup's solid parts.
inline void expectFooterClearOf(const cGenericPopup& popup, const std::string& where)
{
    const cControls hud(cGameManager::getInstance()->getSceneLayout());
    const std::vector<const engine::Node*> solid = solidPartsOf(popup);
    for (const char* group : {"footer_left", "footer_right"}) {
        const engine::Node* footer = hud.findPart(group);
        if (!footer)
            continue;
        std::vector<const engine::Node*> parts;
        std::ranges::copy(shown<engine::Sprite>(*footer), std::back_inserter(parts));
        std::ranges::copy(shown<engine::Text>(*footer), std::back_inserter(parts));
        for (const engine::Node* part : parts)
            for (const engine::Node* cover : solid)
                EXPECT_FALSE(overlapOnScreen(part->worldBox(), cover->worldBox()))
                    << part->path() << " lies under " << cover->path() << ' ' << where;
    }
}

} // namespace test
