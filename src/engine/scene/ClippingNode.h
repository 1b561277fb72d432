// Shows its children only where a stencil node is opaque, or, without a stencil, only inside its content box.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    /// The stencil is placed in this node's space and is not a child.
    explicit ClippingNode(Node* stencil = nullptr) : mStencil(stencil) {}

    Node* stencil() const { return mStencil; }
    /// Shows the children only where the stencil is not.
    void setInverted(bool inverted) { mInverted = inverted; }

protected:
    void drawTree(DrawContext& context, const DrawState& state) override;
    bool clipsChildren() const override { return !mStencil; }

private:
    Ref<Node> mStencil;
    bool mInverted = false;
};

/// While it lives, drawing is cut to one box of a node.
class ScopedScissor {
public:
    ScopedScissor(DrawContext& context, const DrawState& state, Size box);
    ScopedScissor(const ScopedScissor&) = delete;
    ScopedScissor& operator=(const ScopedScissor&) = delete;
    ~ScopedScissor();

private:
    DrawContext& mContext;
};

} // namespace engine
