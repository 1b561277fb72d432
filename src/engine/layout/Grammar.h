// The vocabulary of the layout format, as tables.
#pragma once

#include "engine/action/Easing.h"
#include "engine/layout/Syntax.h"

namespace engine::syntax {

struct KindWord {
    std::string_view word;
    NodeKind kind;
};

// Each NodeKind has one word here; a kind added to the enum needs its own before a layout can name
// it.
inline constexpr KindWord kKinds[] = {
    {"node", NodeKind::Node},     {"sprite", NodeKind::Sprite}, {"bar", NodeKind::Bar},
    {"text", NodeKind::Text},     {"button", NodeKind::Button}, {"panel", NodeKind::Panel},
    {"scroll", NodeKind::Scroll}, {"pages", NodeKind::Pages},   {"field", NodeKind::Field},
};

// Packs kinds into a mask, one bit each at the enum's value: Sprite is 1 and Bar is 2, so together
// they give 2 | 4 = 6. The enum must keep fewer values than unsigned has bits, and the fold needs
// at least one kind.
template <class... Kinds>
constexpr unsigned kindSet(Kinds... kinds)
{
    return ((1u << static_cast<unsigned>(kinds)) | ...);
}

// Every bit is set, so a kind added later is included without a change here.
inline constexpr unsigned kAnyKind = ~0u;
inline constexpr unsigned kSprites = kindSet(NodeKind::Sprite, NodeKind::Bar);
inline constexpr unsigned kTexts = kindSet(NodeKind::Text);
inline constexpr unsigned kButtons = kindSet(NodeKind::Button);
inline constexpr unsigned kFields = kindSet(NodeKind::Field);
// Pages counts as a scroll, so both take the scroll attributes: 64 | 128 = 192.
inline constexpr unsigned kScrolls = kindSet(NodeKind::Scroll, NodeKind::Pages);
// Built on the set above, so the order of these lines matters; a kind added to kScrolls gains the
// attributes of panels and widgets too.
inline constexpr unsigned kPanels = kScrolls | kindSet(NodeKind::Panel);
inline constexpr unsigned kWidgets = kPanels | kButtons | kFields;

// One row tells how an attribute's value is read and which kinds may carry it. A word stands once
// in the table, so its type is the same for all its kinds: "picture" is text on sprites, bars and
// buttons alike.
struct AttributeWord {
    std::string_view word;
    ValueType type;
    // A mask as kindSet() makes it.
    unsigned kinds;
    std::string_view choices = {}; ///< Joined by "|"; the value's number is the place of its choice.
};

// The choices stand in the order of the enums that they are read into.
inline constexpr AttributeWord kAttributes[] = {
    {"at", ValueType::Pair, kAnyKind},
    {"anchor", ValueType::Pair, kAnyKind},
    {"size", ValueType::Pair, kAnyKind},
    {"scale", ValueType::Pair, kAnyKind},
    {"rotation", ValueType::Number, kAnyKind},
    {"z", ValueType::Number, kAnyKind},
    {"tag", ValueType::Number, kAnyKind},
    {"color", ValueType::Color, kAnyKind},
    {"opacity", ValueType::Number, kAnyKind},
    {"hidden", ValueType::Flag, kAnyKind},
    {"cascade", ValueType::Text, kAnyKind, "none|color|opacity|both"},
    {"picture", ValueType::Text, kSprites | kButtons},
    {"slices", ValueType::Sides, kSprites | kButtons},
    {"fit", ValueType::Pair, kSprites | kTexts},
    {"flip_x", ValueType::Flag, kSprites},
    {"flip_y", ValueType::Flag, kSprites},
    {"additive", ValueType::Flag, kSprites},
    {"percent", ValueType::Number, kindSet(NodeKind::Bar)},
    {"from", ValueType::Text, kindSet(NodeKind::Bar), "left|right|bottom|top"},
    {"font", ValueType::Text, kTexts | kFields},
    {"string", ValueType::Text, kTexts},
    {"area", ValueType::Pair, kTexts},
    {"align", ValueType::Text, kTexts, "left|center|right"},
    {"valign", ValueType::Text, kTexts, "top|center|bottom"},
    {"outline", ValueType::NumberAndColor, kTexts},
    {"shadow", ValueType::PairAndColor, kTexts},
    {"spacing", ValueType::Number, kTexts},
    {"pressed", ValueType::Text, kButtons},
    {"disabled", ValueType::Text, kButtons},
    {"touch", ValueType::Flag, kWidgets},
    {"swallow", ValueType::Flag, kWidgets},
    {"fill", ValueType::Color, kPanels},
    {"clip", ValueType::Flag, kPanels},
    {"inner", ValueType::Pair, kScrolls},
    {"horizontal", ValueType::Flag, kScrolls},
    {"scrollbar", ValueType::Flag, kScrolls},
    {"points", ValueType::Number, kFields},
    {"placeholder", ValueType::Text, kFields},
    {"max_length", ValueType::Number, kFields},
    {"multiline", ValueType::Flag, kFields},
};

// What a track may animate. A property that shares its word with an attribute has the same type
// there, so change both together; "x", "y" and "visible" have no such twin, and "visible" runs
// opposite to the "hidden" attribute.
struct PropertyWord {
    std::string_view word;
    Property property;
    ValueType type;
};

inline constexpr PropertyWord kProperties[] = {
    {"at", Property::At, ValueType::Pair},
    {"x", Property::X, ValueType::Number},
    {"y", Property::Y, ValueType::Number},
    {"scale", Property::Scale, ValueType::Pair},
    {"rotation", Property::Rotation, ValueType::Number},
    {"opacity", Property::Opacity, ValueType::Number},
    {"color", Property::Color, ValueType::Color},
    {"percent", Property::Percent, ValueType::Number},
    {"visible", Property::Visible, ValueType::Flag},
    {"picture", Property::Picture, ValueType::Text},
};

struct EasingWord {
    std::string_view word;
    // The same signature as Keyframe::easing, so only a plain function or a lambda without
    // captures fits.
    float (*curve)(float);
};

// "step" gives 0 for any input, so a value eased by it makes no progress from its start.
inline constexpr EasingWord kEasings[] = {
    {"linear", ease::linear},       {"step", [](float) { return 0.0f; }},
    {"quadIn", ease::quadIn},       {"quadOut", ease::quadOut},
    {"sineInOut", ease::sineInOut}, {"expoIn", ease::expoIn},
    {"expoOut", ease::expoOut},     {"backIn", ease::backIn},
    {"backOut", ease::backOut},
};

} // namespace engine::syntax
