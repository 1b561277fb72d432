/*
 * Builds live nodes and timelines from parsed layout documents. document() parses a file on its
 * first use and keeps the result, so loadLayout and loadTimeline work from one shared read-only
 * description and make new objects from it at each call. build() walks that description from the
 * root down: makeNode creates a node and sets what is special to its kind, then build() sets what
 * the kinds share and goes on to the children. A parent has its size before its children are
 * built, because their percentages are worked out against it. Attributes is the view through which
 * these steps read values and defaults.
 */
#include "engine/layout/Layout.h"

#include "engine/base/Log.h"
#include "engine/base/StringMap.h"
#include "engine/io/Files.h"
#include "engine/layout/Document.h"
#include "engine/render/Font.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::string_view kExtension = ".csb";
constexpr float kDefaultPoints = 12;

/// Null for a file that is missing or malformed, which is reported once.
std::shared_ptr<const LayoutDocument> document(std::string_view file)
{
    static StringMap<std::shared_ptr<const LayoutDocument>> cache;
    if (const auto found = cache.find(file); found != cache.end())
        return found->second;

    // The slot exists before the parsing and stays null when that fails, so a bad file is found in
    // the cache next time and is neither read nor reported again.
    auto& slot = cache[std::string(file)];
    try {
        // The extension comes off here and is put back by the reader, so names inside a layout go
        // without it. A `file` with no extension passes whole, since rfind then gives npos.
        const std::string name(file.substr(0, file.rfind(kExtension)));
        slot = std::make_shared<const LayoutDocument>(
            parseLayout(name, [](const std::string& wanted) { return files::read(wanted + std::string(kExtension)); }));
    } catch (const LayoutError& error) {
        warn("cannot load {}: {}", file, error.what());
    }
    return slot;
}

/// Reads one node's attributes, each with the value that it has when it is left out.
class Attributes {
public:
    // Keeps a reference, so the description must outlive this object. `parent` is what percentages
    // in size() refer to.
    Attributes(const NodeDescription& description, Size parent) : mDescription(description), mParent(parent) {}

    const LayoutValue* operator[](std::string_view name) const { return mDescription[name]; }

    float number(std::string_view name, float fallback = 0) const
    {
        const LayoutValue* value = mDescription[name];
        return value ? value->number() : fallback;
    }
    /// Held within a range that an int can take.
    int integer(std::string_view name, int fallback = 0) const
    {
        constexpr float kLargest = 1e9f;
        return static_cast<int>(std::clamp(number(name, static_cast<float>(fallback)), -kLargest, kLargest));
    }
    // The parser stores 1 for "yes" and 0 for "no".
    bool flag(std::string_view name, bool fallback = false) const { return number(name, fallback) != 0; }
    // The stored number is the word's place in the attribute's list of choices, so the enumerators
    // must keep the order of that list. An attribute left out gives the enumerator 0.
    template <class Enum>
    Enum choice(std::string_view name) const
    {
        return static_cast<Enum>(integer(name));
    }
    std::string text(std::string_view name) const
    {
        const LayoutValue* value = mDescription[name];
        return value ? value->text : std::string();
    }
    std::optional<Size> size(std::string_view name) const
    {
        const LayoutValue* value = mDescription[name];
        return value ? std::optional(value->size(mParent)) : std::nullopt;
    }
    Slices slices() const
    {
        const LayoutValue* value = mDescription["slices"];
        return value ? Slices{value->number(0), value->number(1), value->number(2), value->number(3)} : Slices{};
    }

private:
    const NodeDescription& mDescription;
    Size mParent;
};

template <class T>
T* makeSized(const Attributes& attributes)
{
    auto* node = make<T>();
    node->setContentSize(attributes.size("size").value_or(Size{}));
    return node;
}

Sprite* dressSprite(Sprite* sprite, const Attributes& attributes)
{
    sprite->setPicture(attributes.text("picture"));
    // A fixed size wins: when both are given, "fit" is ignored.
    if (const auto size = attributes.size("size"))
        sprite->setFixedSize(*size);
    else if (const auto box = attributes.size("fit"))
        sprite->setFitBox(*box);
    sprite->setSlices(attributes.slices());
    sprite->setFlippedX(attributes.flag("flip_x"));
    sprite->setFlippedY(attributes.flag("flip_y"));
    sprite->setAdditive(attributes.flag("additive"));
    return sprite;
}

Node* makeBar(const Attributes& attributes)
{
    auto* bar = make<ProgressBar>(nullptr, attributes.choice<ProgressBar::From>("from"));
    bar->setPercent(attributes.number("percent"));
    return dressSprite(bar, attributes);
}

// The "font" value carries two things: its text is the font file and its number the nominal size
// from a `font` declaration. With a nominal size of 40 and `points` of 20, the font size is set to
// 40 and the point size to 20; with no nominal size both are 20.
void setFont(Text& text, const Attributes& attributes, float points)
{
    const float nominal = attributes.number("font");
    text.setFont(attributes.text("font"));
    text.setFontSize(nominal > 0 ? nominal : points);
    text.setPointSize(points);
}

Node* makeText(const Attributes& attributes)
{
    auto* text = make<Text>();
    // In a text "size" is a number of points, not the width and height that it is for a sprite or
    // panel, so makeSized does not fit here.
    setFont(*text, attributes, attributes.number("size", kDefaultPoints));
    text->setTextArea(attributes.size("area").value_or(Size{}));
    text->setFitBox(attributes.size("fit").value_or(Size{}));
    text->setAlignment(attributes.choice<TextAlign>("align"));
    text->setVerticalAlignment(attributes.choice<VerticalAlign>("valign"));
    text->setLineSpacing(attributes.number("spacing", 1));
    if (const LayoutValue* outline = attributes["outline"])
        text->setOutline(outline->number(), outline->color);
    if (const LayoutValue* shadow = attributes["shadow"])
        text->setShadow(shadow->point(), shadow->color);
    text->setString(attributes.text("string"));
    return text;
}

Widget* dressWidget(Widget* widget, const Attributes& attributes)
{
    // Without "touch" the widget keeps the setting it was created with.
    widget->setTouchEnabled(attributes.flag("touch", widget->isTouchEnabled()));
    widget->setSwallowTouches(attributes.flag("swallow", true));
    return widget;
}

Node* makeButton(const Attributes& attributes)
{
    auto* button = make<Button>();
    button->setPictures(attributes.text("picture"), attributes.text("pressed"), attributes.text("disabled"));
    button->setSlices(attributes.slices());
    if (const auto size = attributes.size("size"))
        button->setFixedSize(*size);
    return dressWidget(button, attributes);
}

// `clips` is the default for "clip": false for a plain panel, true for scroll views and pages.
Node* dressPanel(Panel* panel, const Attributes& attributes, bool clips)
{
    if (const LayoutValue* fill = attributes["fill"])
        panel->setBackground(fill->color);
    panel->setClipping(attributes.flag("clip", clips));
    return dressWidget(panel, attributes);
}

Node* dressScrollView(ScrollView* view, const Attributes& attributes)
{
    if (attributes.flag("horizontal"))
        view->setDirection(ScrollView::Direction::Horizontal);
    view->setInnerSize(attributes.size("inner").value_or(Size{}));
    view->setScrollBarEnabled(attributes.flag("scrollbar"));
    return dressPanel(view, attributes, true);
}

Node* makeField(const Attributes& attributes)
{
    auto* field = makeSized<TextField>(attributes);
    // The box has already taken "size", so the letters get theirs from "points".
    setFont(field->label(), attributes, attributes.number("points", kDefaultPoints));
    field->setMultiline(attributes.flag("multiline"));
    field->setMaxLength(attributes.integer("max_length"));
    field->setPlaceholder(attributes.text("placeholder"));
    if (const LayoutValue* color = attributes["color"])
        field->setTextColor(color->rgb());
    return dressWidget(field, attributes);
}

Node* makeNode(NodeKind kind, const Attributes& attributes)
{
    switch (kind) {
    case NodeKind::Sprite: return dressSprite(make<Sprite>(), attributes);
    case NodeKind::Bar: return makeBar(attributes);
    case NodeKind::Text: return makeText(attributes);
    case NodeKind::Button: return makeButton(attributes);
    case NodeKind::Panel: return dressPanel(makeSized<Panel>(attributes), attributes, false);
    case NodeKind::Scroll: return dressScrollView(makeSized<ScrollView>(attributes), attributes);
    case NodeKind::Pages: return dressScrollView(makeSized<PageView>(attributes), attributes);
    case NodeKind::Field: return makeField(attributes);
    default: return makeSized<Node>(attributes);
    }
}

// `parent` is the room that the node's percentages refer to. The node comes back unattached, and
// the caller adds it to its parent.
Node* build(const NodeDescription& description, Size parent)
{
    const Attributes attributes(description, parent);
    Node* node = makeNode(description.kind, attributes);
    node->setName(description.name);
    if (const LayoutValue* at = attributes["at"])
        node->setPosition(at->point(parent));
    if (const LayoutValue* anchor = attributes["anchor"])
        node->setAnchor(anchor->point());
    if (const LayoutValue* scale = attributes["scale"])
        node->setScale(scale->point());
    // A field has used "color" for its text in makeField, so it is not tinted as well.
    if (const LayoutValue* color = attributes["color"]; color && description.kind != NodeKind::Field)
        node->setColor(color->rgb());
    node->setRotation(attributes.number("rotation"));
    node->setLocalZ(attributes.integer("z"));
    node->setTag(attributes.integer("tag", kNoTag));
    // Clamped before the cast, because converting a float that a byte cannot hold is undefined;
    // 300 becomes 255.
    node->setOpacity(static_cast<std::uint8_t>(std::clamp(attributes.number("opacity", 255), 0.0f, 255.0f)));
    node->setVisible(!attributes.flag("hidden"));

    std::string cascade = attributes.text("cascade");
    // Left out, a plain node passes both colour and opacity down and the other kinds opacity
    // alone. A word that matches none of the tests below turns both off.
    if (cascade.empty())
        cascade = description.kind == NodeKind::Node ? "both" : "opacity";
    node->setCascadeColor(cascade == "both" || cascade == "color");
    node->setCascadeOpacity(cascade == "both" || cascade == "opacity");

    auto* scroll = dynamic_cast<ScrollView*>(node);
    // Children of a scroll view are measured against its inner area: at 50% of an inner width of
    // 800 a child is 400 wide, even in a view 300 wide. Pages are measured against the view's own
    // size. `scroll` is null for kinds that are not scroll views, so the kind is tested before it
    // is used.
    const Size room = description.kind == NodeKind::Scroll ? scroll->innerSize() : node->contentSize();
    for (const NodeDescription& child : description.children) {
        if (description.kind == NodeKind::Pages)
            static_cast<PageView*>(scroll)->addPage(build(child, room));
        else
            node->addChild(build(child, room));
    }
    return node;
}

} // namespace

Node* loadLayout(std::string_view file)
{
    const auto layout = document(file);
    if (!layout)
        return nullptr;
    // The sheets are registered before build(), which is where sprites and buttons are given their
    // pictures.
    for (const std::string& sheet : layout->sheets)
        SpriteFrameCache::instance().addSheet(sheet);
    return build(layout->root, {});
}

Timeline* loadTimeline(std::string_view file)
{
    // Not const, so that the pointer can be moved into the timeline, which is handed the cached
    // document itself.
    auto layout = document(file);
    return layout ? make<Timeline>(std::move(layout)) : nullptr;
}

Timeline* playTimeline(Node* node, std::string_view file, std::string_view clip, Loop loop)
{
    // The node is tested first, so nothing is loaded for a null one.
    Timeline* timeline = node ? loadTimeline(file) : nullptr;
    if (timeline) {
        timeline->runOn(node);
        timeline->play(clip, loop);
    }
    return timeline;
}

} // namespace engine
