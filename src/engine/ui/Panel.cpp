/*
 * Fills the panel's box with its background and can clip everything drawn in its subtree.
 */
#include "engine/ui/Panel.h"

#include "engine/scene/ClippingNode.h"
#include "engine/scene/Picture.h"

namespace engine {

void Panel::draw(DrawContext& context, const DrawState& state)
{
    drawColor(context, state, {{}, contentSize()}, mBackground);
}

void Panel::drawTree(DrawContext& context, const DrawState& state)
{
    // Declared out here so that it lives until the subtree is drawn.
    std::optional<ScopedScissor> scissor;
    if (mClipping)
        scissor.emplace(context, state, contentSize());
    Widget::drawTree(context, state);
}

} // namespace engine
