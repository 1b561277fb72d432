#include "core/UIButton.h"

#include "core/Utilities.h"

#include <fmt/core.h>

using namespace engine;

namespace {

constexpr const char* kSortedMarker = "cBtnSorted";

/// With a z-order of its own for each child, a replacement lands exactly where the replaced node was drawn.
void giveChildrenDistinctZ(Node& parent)
{
    if (parent.child(kSortedMarker))
        return;
    const std::vector<Node*> children = parent.childrenInDrawOrder();
    int z = children.front()->localZ();
    for (Node* child : children)
        child->setLocalZ(z++);
    parent.addChild(make<Node>(kSortedMarker));
}

} // namespace

std::vector<cUIButton*> cUIButton::sCustomBtnVec;

cUIButton* cUIButton::create(Node* node)
{
    if (auto* custom = dynamic_cast<cUIButton*>(node))
        return custom;
    auto* button = dynamic_cast<Button*>(node);
    if (!button || !button->parent())
        return nullptr;

    giveChildrenDistinctZ(*button->parent());
    auto* custom = make<cUIButton>();
    custom->copyProperties(*button);
    custom->setSwallowTouches(button->swallowsTouches());
    button->parent()->addChild(custom, button->localZ());

    // The two buttons have the same transform, so the children keep their place and size as they are.
    for (Node* child : std::vector(button->children()))
        custom->addChild(child);
    button->removeFromParent();
    return custom;
}

cUIButton::cUIButton()
{
    sCustomBtnVec.push_back(this);
}

cUIButton::~cUIButton()
{
    // A button that was never shown never leaves the scene.
    std::erase(sCustomBtnVec, this);
}

void cUIButton::onExit()
{
    std::erase(sCustomBtnVec, this);
    Button::onExit();
}

void cUIButton::releaseUpEvent()
{
    Button::releaseUpEvent();
    // A copy, because letting go of a finger may run a handler that makes or removes buttons.
    for (cUIButton* button : std::vector(sCustomBtnVec)) {
        cUtilities::restartBtnTouchListener(button);
        button->setHighlighted(false);
    }
}

std::string cUIButton::printPath() const
{
    std::string path;
    for (const Node* node = this; node; node = node->parent())
        path += '/' + node->name();
    return path;
}

std::string cUIButton::printAllPaths(std::string_view prefix)
{
    std::string text =
        fmt::format("{}[custom = {}] | Custom button Names & Hierarchies: ", prefix, sCustomBtnVec.size());
    for (const cUIButton* button : sCustomBtnVec)
        text += button->printPath() + ',';
    return text;
}
