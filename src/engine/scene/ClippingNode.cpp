/*
 * Draws a subtree cut to a box or masked by another node. The stencil must be drawn between
 * beginStencil and beginMasked, and the children between beginMasked and endMasked.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

void ClippingNode::drawTree(DrawContext& context, const DrawState& state)
{
    if (!mStencil) {
        // Lives until the return has drawn the subtree, then takes its box off again.
        const ScopedScissor scissor(context, state, contentSize());
        return Node::drawTree(context, state);
    }
    context.renderer.beginStencil(state.globalZ);
    mStencil->visit(context, {state.toWorld, {}, state.globalZ});
    context.renderer.beginMasked(mInverted);
    Node::drawTree(context, state);
    context.renderer.endMasked();
}

ScopedScissor::ScopedScissor(DrawContext& context, const DrawState& state, Size box) : mContext(context)
{
    mContext.renderer.pushScissor(state.toWorld.apply(Rect{{}, box}));
}

ScopedScissor::~ScopedScissor()
{
    mContext.renderer.popScissor();
}

} // namespace engine
