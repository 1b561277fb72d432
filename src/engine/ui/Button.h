// A widget with a normal, a pressed and a disabled picture. Its label is a Text beside or inside it.
// Without a pressed or disabled picture it shades the normal one; without any picture it is an invisible touch area.
#pragma once

#include "engine/scene/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {

class Button : public Widget {
public:
    /// Null when the normal picture is missing.
    static Button* create(std::string_view normal, std::string_view pressed = {}, std::string_view disabled = {});

    Button();

    /// An empty name, or one that is not found, leaves that picture as it is. The content size follows the normal
    /// picture unless `setFixedSize` was called.
    void setPictures(std::string_view normal, std::string_view pressed = {}, std::string_view disabled = {});
    const FramePtr& normalFrame() const { return mNormal; }
    void setFixedSize(Size size);
    void setSlices(Slices slices) { mSlices = slices; }

protected:
    void draw(DrawContext& context, const DrawState& state) override;
    void copySpecialProperties(const Widget& other) override;

private:
    FramePtr mNormal;
    FramePtr mPressed;
    FramePtr mDisabled;
    Slices mSlices;
    bool mFixedSize = false;
};

} // namespace engine
