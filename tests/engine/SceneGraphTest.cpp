/*
 * Builds small node trees in a running scene and checks how they convert points, order their
 * drawing, call their hooks and release their nodes. Being removed stops a node at once, but
 * destruction waits for the end of a frame, so the tests look at weak references before and after
 * frames(). What happens inside the tree is seen through probe nodes, whose hooks call functions
 * set by the test.
 */
#include "engine/render/Renderer.h"
#include "support/SceneFixture.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;

namespace {

using SceneGraph = test::SceneFixture;

// The functions start as empty lambdas because calling an unset std::function throws; a test sets
// just those it watches.
struct Probe : Node {
    std::function<void()> entered = [] {};
    std::function<void()> left = [] {};
    std::function<void(const DrawState&)> drawn = [](const DrawState&) {};

    void onEnter() override { entered(); }
    void onExit() override { left(); }
    void draw(DrawContext&, const DrawState& state) override { drawn(state); }
};

// Records a frame without submitting it, which is enough to run the nodes' draw hooks.
void drawFrame()
{
    Renderer renderer;
    Director::instance().draw(renderer);
}

} // namespace

TEST_F(SceneGraph, ConvertsThroughAnchorsMirroringAndRotation)
{
    Node* parent = add(scene);
    parent->setPosition({100, 100});
    parent->setScale(Vec2{-2, 2});
    Node* child = add(parent);
    child->setContentSize({20, 10});
    child->setAnchor(kAnchorCenter);
    child->setPosition({30, 0});

    // In the parent the child covers x 20 to 40 and y -5 to 5. Scaled by -2 and 2 from 100,100
    // this becomes x 60 down to 20 and y 90 to 110, so the child's own origin is at the right, at
    // 60,90.
    EXPECT_EQ(child->worldBox(), (Rect{{20, 90}, {40, 20}}));
    EXPECT_EQ(child->convertToLocal({60, 90}), Vec2(0, 0));

    child->setRotation(90); // Clockwise: the right edge's middle goes to the bottom.
    EXPECT_NEAR(child->convertToWorld({20, 5}).distance({40, 80}), 0, 1e-3);
}

TEST_F(SceneGraph, DrawsByLocalZThenArrivalAndCascadesOnlyWhenAsked)
{
    std::vector<std::string> order;
    Rgba lastTint;
    const auto probe = [&](Node* parent, const char* name, int z) {
        auto* node = add<Probe>(parent, z);
        // The name is captured by value because the parameter is gone by the time the node is
        // drawn; the two results outlive the nodes' drawing and are captured by reference.
        node->drawn = [&, name](const DrawState& state) {
            order.push_back(name);
            lastTint = state.tint;
        };
        return node;
    };
    Node* parent = probe(scene, "parent", 0);
    Node* moved = probe(parent, "moved", 5);
    probe(parent, "first", 0);
    probe(parent, "behind", -1);
    probe(parent, "second", 0);
    probe(parent, "hidden", 0)->setVisible(false);
    // Changing z counts as a new arrival, so this node comes after "second" although it was added
    // before it.
    moved->setLocalZ(0);
    parent->setColor({255, 0, 0});
    parent->setOpacity(51);
    parent->setCascadeOpacity(true);

    drawFrame();
    EXPECT_THAT(order, ElementsAre("behind", "parent", "first", "second", "moved"));
    // The last node drawn has the parent's opacity of 51 but not its red, as only the opacity was
    // told to cascade.
    EXPECT_EQ(lastTint, (Rgba{255, 255, 255, 51}));
}

TEST_F(SceneGraph, ARemovedNodeLivesToTheEndOfTheFrameUnlessItIsHeld)
{
    Node* popup = add(scene);
    const Weak<Node> inside = add(popup);
    Ref<Node> held = add(popup);
    const Weak<Node> watched = held.get();

    popup->removeFromParent();
    // Removing a node that has no parent any more does nothing.
    popup->removeFromParent();
    ASSERT_TRUE(inside);
    EXPECT_FALSE(inside->isRunning());

    frames(1);
    EXPECT_FALSE(inside);
    // The reference keeps this child alive beyond its parent's end, so its parent pointer must
    // have been cleared by then.
    ASSERT_TRUE(watched);
    EXPECT_EQ(watched->parent(), nullptr);

    held = nullptr;
    frames(1);
    EXPECT_FALSE(watched);
}

TEST_F(SceneGraph, HooksRunOnceEachEvenWhenTheyChangeTheTree)
{
    std::vector<std::string> events;
    auto* popup = make<Probe>();
    auto* doomed = add<Probe>(popup);
    auto* late = make<Probe>();
    doomed->entered = [&] { events.push_back("doomed in"); };
    late->entered = [&] { events.push_back("late in"); };
    late->left = [&] { events.push_back("late out"); };
    // Changes the children while they are being entered: "doomed" leaves before its turn and must
    // not be entered, and "late" must be entered once, not by both addChild and the walk over the
    // children.
    popup->entered = [&] {
        doomed->removeFromParent();
        popup->addChild(late);
    };
    popup->left = [&] {
        events.push_back("popup out");
        popup->removeFromParent();
    };

    scene->addChild(popup);
    popup->removeFromParent();
    EXPECT_THAT(events, ElementsAre("late in", "late out", "popup out"));
    EXPECT_TRUE(scene->children().empty());
    // Lets the removed nodes go while the locals their hooks refer to still exist.
    frames(1);
}

TEST_F(SceneGraph, AFadeSwapsScenesHalfWayAndHoldsInputBack)
{
    const Weak<Scene> old = scene;
    auto* next = make<Scene>();
    int keys = 0;
    next->addKeyListener([&](int) { ++keys; });
    Director::instance().runScene(next, 1);

    // The fade takes 60 frames and swaps at 30. Frames 28 and 32 lie on either side of the swap,
    // and the first key, at 32, is still held back. The second comes at 62, after the end.
    frames(28);
    EXPECT_TRUE(old && old->isRunning());
    frames(4);
    EXPECT_FALSE(old);
    input().keyReleased(kKeyBack);
    frames(30);
    input().keyReleased(kKeyBack);
    EXPECT_EQ(keys, 1);
}
