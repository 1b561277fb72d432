/*
 * Sends simulated touches, text and frames to real widgets and checks what they report or where
 * they come to rest. Buttons and listeners append names to one shared list, so the order of its
 * entries is the order in which a touch reached them. A tap through `heardOnTap` also empties that
 * list, while the tests that press, slide and lift by hand read it directly.
 */
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "support/SceneFixture.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr auto kFont = "fonts/04b03.ttf";

struct Widgets : test::SceneFixture {
    /// A button of 40 by 40 that notes its name when it is tapped.
    Button* button(Node* parent, const char* name, Vec2 at, int z = 0)
    {
        auto* made = add<Button>(parent, z);
        made->setFixedSize({40, 40});
        made->setPosition(at);
        // Only an ended touch leaves a name, so a cancelled press stays unheard.
        made->setTouchHandler([this, name](TouchPhase phase) {
            if (phase == TouchPhase::Ended)
                heard.push_back(name);
        });
        return made;
    }

    std::vector<std::string> heardOnTap(Vec2 at)
    {
        tap(at);
        return std::exchange(heard, {});
    }

    std::vector<std::string> heard;
};

} // namespace

TEST_F(Widgets, ATouchGoesFromTheTopDownUntilItIsSwallowed)
{
    add(scene)->addMultiTouchListener({.ended = [&](auto) { heard.push_back("town"); }});
    Node* popup = add(scene);
    Button* ok = button(popup, "ok", {100, 100});
    // Scaled to some 400,000 points across (40 times 9999) and fully transparent, it lies behind
    // the popup's own listener and catches what falls through.
    Button* blocker = button(popup, "blocker", {0, 0}, -1);
    blocker->setScale(9999);
    blocker->setOpacity(0);
    popup->addTouchListener({.began = [](auto&) { return true; }, .ended = [&](auto&) { heard.push_back("popup"); }});

    EXPECT_THAT(heardOnTap({100, 100}), ElementsAre("ok"));
    ok->setSwallowTouches(false);
    // The blocker still swallows, so the town below hears nothing.
    EXPECT_THAT(heardOnTap({100, 100}), ElementsAre("ok", "popup", "blocker"));
    ok->setEnabled(false);
    EXPECT_THAT(heardOnTap({100, 100}), ElementsAre("popup", "blocker"));
    button(scene, "lifted", {100, 100}, -5)->setGlobalZ(1);
    EXPECT_THAT(heardOnTap({100, 100}), ElementsAre("lifted"));
    popup->setVisible(false);
    EXPECT_THAT(heardOnTap({300, 300}), ElementsAre("town"));
}

TEST_F(Widgets, APressActsOnlyWhenItEndsOnAButtonThatIsStillThere)
{
    Button* ok = button(scene, "ok", {100, 100});
    // The removal stands last, because each pass starts by using the button again.
    const std::function<void()> spoilers[] = {
        [] {
            slide({200, 100});
        },
        [] { input().cancelAllTouches(); },
        [ok] { ok->setVisible(false); },
        [ok] { ok->setTouchEnabled(false), ok->setTouchEnabled(true); },
        [ok] { ok->removeFromParent(), frames(1); },
    };
    for (const auto& spoil : spoilers) {
        ok->setVisible(true);
        press({100, 100});
        EXPECT_TRUE(ok->isHighlighted());
        spoil();
        lift({100, 100});
        EXPECT_THAT(heard, IsEmpty());
    }
}

TEST_F(Widgets, AScrollViewTakesOverDragsClipsTouchesAndGlides)
{
    auto* list = add<ScrollView>(scene);
    list->setContentSize({100, 100});
    list->setPosition({0, 200});
    list->setInnerSize({100, 400});
    // The view opens at the top, where inner heights 300 to 400 fill world heights 200 to 300: 380
    // lands at 280, while 270 lands at 170, below the visible part.
    button(list, "top", {50, 380});
    button(list, "cut off", {50, 270});

    EXPECT_THAT(heardOnTap({50, 280}), ElementsAre("top"));
    EXPECT_THAT(heardOnTap({50, 170}), IsEmpty());

    press({50, 265});
    slide({50, 295});
    frames(1);
    lift({50, 295});
    EXPECT_THAT(heard, IsEmpty());
    // 30 points were dragged out of the 400 - 100 that can scroll.
    EXPECT_FLOAT_EQ(list->scrolledPercent(), 10);
    frames(120);
    EXPECT_GT(list->scrolledPercent(), 30);

    // 20 percent of 300 lifts the content by 60, which brings "cut off" from 170 to 230.
    list->jumpToPercent(20);
    EXPECT_THAT(heardOnTap({50, 230}), ElementsAre("cut off"));
}

TEST_F(Widgets, APageViewRestsOnWholePages)
{
    auto* book = add<PageView>(scene);
    book->setContentSize({100, 100});
    for (int i = 0; i < 3; ++i)
        book->addPage(make<Node>());

    // Each drag starts from the page the last one left: 10 of 100 points springs back, 40 turns,
    // and the last page has nowhere further to go.
    for (const auto& [drag, page] : {std::pair{-10, 0}, {-40, 1}, {-40, 2}, {-40, 2}, {40, 1}}) {
        press({50, 50});
        slide({50 + drag, 50});
        lift({50 + drag, 50});
        frames(30);
        EXPECT_EQ(book->currentPage(), page);
        // Three pages of 100 leave 200 to scroll, so one page is 50 percent.
        EXPECT_NEAR(book->scrolledPercent(), page * 50, 0.01);
    }

    book->scrollToPage(0);
    frames(3);
    press({50, 50});
    slide({70, 50});
    const float held = book->scrolledPercent();
    frames(30);
    EXPECT_EQ(book->scrolledPercent(), held) << "the turn goes on under the finger";
    lift({70, 50});
}

TEST_F(Widgets, AFieldEditsWholeCharactersWhileItHasTheKeyboard)
{
    auto* field = add<TextField>(scene);
    field->label().setFont(kFont);
    field->setContentSize({100, 20});
    field->setPosition({100, 100});
    field->setMaxLength(3);

    input().insertText("early");
    tap({100, 100});
    // The first three characters take six bytes, so the limit counts characters, and the fourth is
    // dropped.
    input().insertText("a町é!");
    EXPECT_EQ(field->string(), "a町é");
    input().deleteBackward();
    EXPECT_EQ(field->string(), "a町");
    tap({300, 300});
    input().deleteBackward();
    EXPECT_EQ(field->string(), "a町");
}

TEST_F(Widgets, ATextWrapsInItsAreaAndShrinksIntoItsBox)
{
    auto* text = make<Text>("several words that do not fit one line", kFont, 12);
    const Size line = text->contentSize();
    ASSERT_GT(line.width, 150);

    text->setTextArea({100, 0});
    EXPECT_GT(text->contentSize().height, 1.9f * line.height);
    EXPECT_EQ(text->shrinkage(), 1);

    text->setTextArea({});
    text->setFitBox({120, 0});
    // The line must stay within the box, give or take 0.1, and still fill about 110 of its 120.
    EXPECT_NEAR(text->contentSize().width, 115, 5.1);

    text->setFontSize(24); // The box grows with the nominal size.
    EXPECT_NEAR(text->contentSize().width, 230, 10.1);
}
