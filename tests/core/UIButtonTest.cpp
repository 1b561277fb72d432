/*
 * Checks how a plain layout button is exchanged for a custom one, how the custom buttons react to
 * several fingers, and when they leave the list of live buttons. The fixture puts a popup into a
 * running scene, since touches travel from the director through the scene to the buttons.
 * Conversion replaces the node, so tests look a button up again or use the pointer that create
 * returns.
 */
#include "core/UIButton.h"

#include "engine/scene/Director.h"

#include <gmock/gmock.h>

using namespace testing;
using namespace engine;

namespace {

class UIButton : public Test {
protected:
    UIButton()
    {
        auto* scene = make<Scene>();
        scene->addChild(popup);
        director.runScene(scene);
        director.tick(0);
    }

    Button* addButton(std::string name, Vec2 position, int z = 0)
    {
        auto* button = make<Button>();
        button->setFixedSize({40, 40});
        button->setPosition(position);
        popup->addChild(button, z, std::move(name));
        return button;
    }

    Director& director = Director::instance();
    Node* popup = make<Node>("popup");
};

} // namespace

TEST_F(UIButton, TakesThePlaceOfALayoutButton)
{
    Button* first = addButton("first", {100, 100}, 3);
    Button* second = addButton("second", {200, 100}, 3);
    addButton("behind", {300, 100}, -1);
    auto* label = make<Node>();
    label->setContentSize({10, 5});
    first->addChild(label, 0, "label");
    // A mirrored, uneven scale shows whether the label stays in place on screen when it moves to
    // the new parent.
    first->setScale({-2, 3});
    const Rect labelBox = label->worldBox();

    cUIButton::create(second);
    cUIButton* custom = cUIButton::create(first);
    EXPECT_EQ(popup->child("first"), custom);
    EXPECT_EQ(label->parent(), custom);
    EXPECT_EQ(label->worldBox(), labelBox);
    EXPECT_EQ(cUIButton::create(custom), custom);
    EXPECT_EQ(cUIButton::create(make<Button>()), nullptr);
    EXPECT_EQ(cUIButton::create(nullptr), nullptr);

    // The second button was converted first, yet the z values 0 and 1 follow the order in which
    // the layout buttons were added. Two conversions leave a single cBtnSorted node, and emplace
    // would report a repeated name.
    std::map<std::string, int> order;
    for (const Node* child : popup->children())
        EXPECT_TRUE(order.emplace(child->name(), child->localZ()).second) << child->name();
    EXPECT_THAT(order, ElementsAre(Pair("behind", -1), Pair("cBtnSorted", 0), Pair("first", 0), Pair("second", 1)));
}

TEST_F(UIButton, ReleasingOneLetsGoOfTheOthers)
{
    std::string tapped;
    for (Button* button : {addButton("a", {100, 100}), addButton("b", {200, 100})}) {
        // The handler is set on the layout button before conversion, so the taps below also show
        // that it is carried over.
        button->setTouchHandler([&tapped, name = button->name()](TouchPhase phase) {
            if (phase == TouchPhase::Ended)
                tapped += name;
        });
        cUIButton::create(button);
    }
    const Button* held = popup->find<Button>("b");
    const TouchPoint onA[] = {{1, {100, 100}}}, onB[] = {{2, {200, 100}}};

    director.input().touchesBegan(onA);
    director.input().touchesBegan(onB);
    EXPECT_TRUE(held->isHighlighted());
    // Lifting the first finger also lets go of b, so the later end of touch 2 is no tap. A fresh
    // press on b works again.
    director.input().touchesEnded(onA);
    EXPECT_FALSE(held->isHighlighted());
    director.input().touchesEnded(onB);
    EXPECT_EQ(tapped, "a");

    director.input().touchesBegan(onB);
    director.input().touchesEnded(onB);
    EXPECT_EQ(tapped, "ab");
}

TEST_F(UIButton, LeavesTheRegistryWhetherOrNotItWasShown)
{
    auto* neverShown = make<Node>();
    neverShown->addChild(make<Button>());
    cUIButton* hidden = cUIButton::create(neverShown->children().front());
    cUIButton* closer = cUIButton::create(addButton("exit", {100, 100}));
    closer->setTouchHandler([this](TouchPhase) { popup->removeFromParent(); });

    // The handler removes the popup, and the closer with it, while the closer is still handling
    // its own release. It leaves the list at once, whereas the button that was never in a scene
    // goes with the next tick.
    closer->releaseUpEvent();
    EXPECT_THAT(cUIButton::liveButtons(), ElementsAre(hidden));
    director.tick(0);
    EXPECT_THAT(cUIButton::liveButtons(), IsEmpty());
}
