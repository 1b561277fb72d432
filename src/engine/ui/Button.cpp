/*
 * Picks one of up to three pictures by the widget's state each time it draws, so a change of state
 * needs no other work here. The normal picture sets the content size until a fixed size is given,
 * and stands in, shaded, for the ones that are absent.
 */
#include "engine/ui/Button.h"

namespace engine {
namespace {

constexpr Rgba kPressedShade{205, 205, 215, 255};
constexpr Rgba kDisabledShade{150, 150, 160, 255};

} // namespace

Button* Button::create(std::string_view normal, std::string_view pressed, std::string_view disabled)
{
    auto* button = make<Button>();
    button->setPictures(normal, pressed, disabled);
    return button->mNormal ? button : nullptr;
}

Button::Button()
{
    setAnchor(kAnchorCenter);
    setTouchEnabled(true);
}

void Button::setPictures(std::string_view normal, std::string_view pressed, std::string_view disabled)
{
    const auto load = [](FramePtr& slot, std::string_view name) {
        // A failed lookup keeps the old picture, so one picture can be replaced by passing empty
        // names for the others.
        if (FramePtr frame = findPicture(name))
            slot = std::move(frame);
    };
    load(mNormal, normal);
    load(mPressed, pressed);
    load(mDisabled, disabled);
    if (mNormal && !mFixedSize)
        setContentSize(mNormal->size);
}

void Button::setFixedSize(Size size)
{
    mFixedSize = true;
    setContentSize(size);
}

void Button::draw(DrawContext& context, const DrawState& state)
{
    // Disabled outranks pressed: a button that is not bright ignores its highlight.
    const FramePtr& own = !isBright() ? mDisabled : isHighlighted() ? mPressed : mNormal;
    if (own)
        drawPicture(context, state, *own, contentSize(), {mSlices});
    else if (mNormal)
        drawPicture(context, tinted(state, isBright() ? kPressedShade : kDisabledShade), *mNormal, contentSize(),
                    {mSlices});
}

void Button::copySpecialProperties(const Widget& other)
{
    // A widget of another type leaves this button's pictures and sizing as they are.
    if (const auto* button = dynamic_cast<const Button*>(&other)) {
        mNormal = button->mNormal;
        mPressed = button->mPressed;
        mDisabled = button->mDisabled;
        mSlices = button->mSlices;
        mFixedSize = button->mFixedSize;
    }
}

} // namespace engine
