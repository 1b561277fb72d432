// A rectangle that groups other nodes. It can be filled with a colour, clip its children and take touches.
#pragma once

#include "engine/ui/Widget.h"

namespace engine {

class Panel : public Widget {
public:
    void setBackground(Rgba color) { mBackground = color; }
    /// Clipped children take no touches outside the panel either.
    void setClipping(bool clipping) { mClipping = clipping; }

protected:
    void draw(DrawContext& context, const DrawState& state) override;
    void drawTree(DrawContext& context, const DrawState& state) override;
    bool clipsChildren() const override { return mClipping; }

private:
    Rgba mBackground{0, 0, 0, 0};
    bool mClipping = false;
};

} // namespace engine
