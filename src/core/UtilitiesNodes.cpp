// cUtilities: nodes of the scene graph.
#include "core/ShaderSprite.h"
#include "core/Utilities.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace engine;

bool cUtilities::IsThisNodeHitByTouchOfWorldPos(const Node* node, Vec2 worldPoint)
{
    constexpr float kTouchMargin = 5;
    // The box is tested in the parent's space, so the point has to be brought there first. A node
    // without a parent takes the world point as it is.
    const Vec2 point = node->parent() ? node->parent()->convertToLocal(worldPoint) : worldPoint;
    return node->boundingBox().grown(kTouchMargin).contains(point);
}

float cUtilities::distance(Vec2 a, Vec2 b)
{
    return a.distance(b);
}

Vec2 cUtilities::offsetToNode(const Node* a, const Node* b)
{
    return a->worldPosition() - b->worldPosition();
}

float cUtilities::GetNodeGlobalScale(const Node* node)
{
    const Transform toWorld = node->toWorld();
    // The length of (a, b) does not change with rotation, but it drops the sign of a mirrored
    // scale: a = 0, b = -2 gives 2.
    return std::hypot(toWorld.a, toWorld.b);
}

void cUtilities::TransferNodeMaintainWorldSpaceAndScale(Node* node, Node* newParent)
{
    if (!node || !newParent || node->parent() == newParent)
        return;

    // Both scales and the world position have to be read before addChild changes the parent. With
    // the old parent at 2 and the new one at 0.5, the node's own scale is multiplied by 4.
    const float oldParentScale = node->parent() ? GetNodeGlobalScale(node->parent()) : 1;
    const float newParentScale = GetNodeGlobalScale(newParent);
    // Under a parent scaled to nothing, no place or size would look any different.
    if (newParentScale != 0) {
        node->setPosition(newParent->convertToLocal(node->worldPosition()));
        node->setScale(node->scale() * (oldParentScale / newParentScale));
    }
    newParent->addChild(node);
}

NormalSprite* cUtilities::ReplaceSpriteWithNormalSprite(Sprite* sprite, std::string_view picture)
{
    // If no twin can be made, the sprite stays where it is and the caller gets null.
    auto* twin = picture.empty() ? NormalSprite::createWithSpriteFrame(sprite->frame()) : NormalSprite::create(picture);
    if (!twin)
        return nullptr;

    // Only the properties copied here carry over; whatever else was set on the sprite has to be
    // set on the twin again.
    twin->setScale(sprite->scale());
    twin->setPosition(sprite->position());
    twin->setOpacity(sprite->opacity());
    twin->setAnchor(sprite->anchor());
    twin->setColor(sprite->color());
    twin->setVisible(sprite->isVisible());
    if (Node* parent = sprite->parent())
        parent->addChild(twin, sprite->localZ(), sprite->name());
    sprite->removeFromParent();
    return twin;
}

void cUtilities::setRecursiveCascadeOpacityEnabled(Node* node, bool enabled)
{
    if (!node)
        return;
    node->setCascadeOpacity(enabled);
    for (Node* child : node->children())
        setRecursiveCascadeOpacityEnabled(child, enabled);
}

void cUtilities::setRecursiveCascadeColorEnabled(Node* node, bool enabled)
{
    if (!node)
        return;
    node->setCascadeColor(enabled);
    for (Node* child : node->children())
        setRecursiveCascadeColorEnabled(child, enabled);
}

void cUtilities::wrapTextByMaxLength(Text* text)
{
    // The area is measured before scaling: a text 300 wide at scale 0.5 gets an area 600 wide.
    if (text && text->scaleX() != 0)
        text->setTextArea({text->contentSize().width / text->scaleX(), 0});
}

void cUtilities::scaleLabelForLanguage(Node* label, float scale)
{
    if (!label || scale <= 0)
        return;
    label->setScale(scale);
    // Dividing the point size cancels the scale, so 24 points at 0.5 become 48. The division
    // starts from the current size, so a second call would make it 96.
    if (auto* text = dynamic_cast<Text*>(label))
        text->setPointSize(text->pointSize() / scale);
}

void cUtilities::restartBtnTouchListener(Button* button)
{
    if (!button)
        return;
    // Remembered so that a disabled button does not come out enabled.
    const bool wasEnabled = button->isTouchEnabled();
    button->setTouchEnabled(false);
    button->setTouchEnabled(wasEnabled);
}
