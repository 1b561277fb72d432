/*
 * Plays through the gallery of jobs and animals, the achievements and the credits as a user would,
 * with taps, drags and the back key. The helpers look up the page in the middle afresh for every
 * action, because turning a page changes which one that is. Short play scripts check what is on
 * screen, and the user's purse is compared before and after a reward.
 */
#include "CardFixture.h"

#include "city/FeatureBlocker.h"
#include "core/Algorithms.h"
#include "engine/scene/Director.h"
#include "progress/AchievementsManager.h"
#include "ui/clones/AchievementsPopup.h"
#include "ui/clones/CreditsPopup.h"

namespace {

class BooksTest : public test::CardFixture {
protected:
    // The feature is unlocked first so that the button can be used. A failed ASSERT in here leaves
    // only this helper, and the test itself runs on.
    void openGallery()
    {
        cFeatureBlocker::getInstance()->unlockFeature(Feature::Court);
        ASSERT_TRUE(play("tap gallery_button"));
    }

    /// A slot of the page in the middle of the screen.
    static engine::Node& slot(int index)
    {
        // Neighbouring pages are children of the same base and hold boxes of the same names. The
        // page whose x is nearest 0 is the one in view.
        const auto distance = [](const engine::Node* page) { return std::abs(page->position().x); };
        const engine::Node* page = std::ranges::min(playtest::find("pageviewbase").children(), {}, distance);
        return *page->child("box" + std::to_string(index));
    }
    void openSlot(int index)
    {
        driver.tap(slot(index));
        driver.wait(0.5);
    }
    // The drag starts on slot 1, so it also checks that a swipe is not taken for a tap. Positive
    // distances go towards lower page numbers.
    void swipe(float distance)
    {
        const engine::Vec2 start = slot(1).worldPosition();
        driver.drag(start, start + engine::Vec2{distance, 0});
        driver.wait(0.5);
    }
};

TEST_F(BooksTest, PagesTurnByArrowsAndLongSwipesAndSpecialJobsOnlyBySwiping)
{
    openGallery();
    const engine::Node& pages = playtest::find("pageviewbase");
    const engine::Vec2 rest = pages.position();
    ASSERT_TRUE(play("expect page_number 1/8\nexpect !left_button\ntap right_button\ntap right_button\nwait 0.5"));
    EXPECT_EQ(textOf("page_number"), "3/8");
    // Only three of the eight pages exist as nodes at this moment.
    EXPECT_EQ(pages.children().size(), 3u);

    // A drag of 40 springs back and one of 90 turns the page. The pages 0 and -1 lie before the
    // first and are reached by swiping; at -1 a further swipe changes nothing.
    const std::pair<float, const char*> swipes[] = {{-40, "3/8"}, {-90, "4/8"}, {90, "3/8"},  {90, "2/8"},
                                                    {90, "1/8"},  {90, "0/8"},  {90, "-1/8"}, {90, "-1/8"}};
    for (const auto& [distance, number] : swipes) {
        swipe(distance);
        EXPECT_EQ(textOf("page_number"), number);
        // The base must return to its resting place after each swipe, or the next search for the
        // middle page would go wrong.
        EXPECT_NEAR(pages.position().x, rest.x, 0.01f);
    }
    EXPECT_FALSE(slot(4).isVisible()) << "the last four special jobs lie furthest left";
    driver.wait(1);
    EXPECT_EQ(playtest::find("bgsprite").color(), (engine::Color{255, 255, 0}));
}

TEST_F(BooksTest, ASlotOpensItsCardOnATapAndTheBackKeyClosesTheCardFirst)
{
    openGallery();
    // Too short to turn the page: it must neither open a card nor leave slot 1 looking pressed,
    // which the opacity below confirms.
    swipe(15);
    openSlot(10);
    ASSERT_TRUE(play("expect !cardpopup"));
    EXPECT_EQ(slot(1).child("meepbox")->opacity(), 255);

    openSlot(1);
    // The first back key closes the card and leaves the book open; the second closes the book.
    ASSERT_TRUE(play(R"(
        expect cardpopup/title_label Mechanic
        expect !plus_label
        key back
        expect !cardpopup
        expect page_number
        key back
        expect !page_number
    )"));
}

TEST_F(BooksTest, AJobCardLeafsThroughTheJobsAndLevelsInTown)
{
    // Two clerks of levels 1 and 3: the level button must step from one straight to the other, as
    // no level 2 lives in town. Without a second level, as for Mayor, the button is absent.
    addClone("Clerk");
    addClone("Clerk", 3);
    openGallery();
    openSlot(0);
    ASSERT_TRUE(play(R"(
        expect !lvl_right/button
        tap nav_left
        expect cardpopup/title_label Clerk
        expect top_label Mayor
    )"));
    EXPECT_FALSE(contains(pictureOf("entity_base/clothes"), "lvl"));
    ASSERT_TRUE(play("tap lvl_right"));
    EXPECT_TRUE(contains(pictureOf("entity_base/clothes"), "lvl3"));
    ASSERT_TRUE(play(R"(
        tap nav_right
        expect cardpopup/title_label Mayor
        expect !lvl_right/button
        tap exit_button/button
        expect page_number 1/8
    )"));
}

TEST_F(BooksTest, AnAnimalOnceHeldStaysInTheGallery)
{
    // Gaining and losing the animal leaves a count of 0 but a record that it was once held, and
    // that record is enough for its slot to open.
    game().addAnimal("1", 1);
    city().removeAnimal("Tabby");
    openGallery();
    ASSERT_TRUE(play("tap animal_button\nexpect page_number 1/4"));
    EXPECT_EQ(playtest::textOf(slot(0)), "x0");
    openSlot(1);
    ASSERT_TRUE(play("expect !cardpopup"));
    openSlot(0);
    ASSERT_TRUE(play("expect count_label x0\ntap exit_button/button\ntap animal_button\nexpect page_number 1/8"));
    // Looking at the card grants nothing, unlike an animal packet, which hands over what it shows.
    EXPECT_EQ(city().getAnimalCount("Tabby"), 0);
}

TEST_F(BooksTest, APressedSlotIsForgottenWhenASecondFingerSwitchesTheBook)
{
    game().addAnimal("1", 1);
    openGallery();
    ASSERT_TRUE(play("tap animal_button"));
    // The touch is sent straight to the input so that the finger stays down while the script
    // switches the book. Lifting it afterwards must not reach for the slot that was pressed, and
    // the slot must open normally later.
    const std::array<engine::TouchPoint, 1> finger{{{1, slot(0).find("button")->worldBox().center()}}};
    engine::Director::instance().input().touchesBegan(finger);
    ASSERT_TRUE(play("tap animal_button\nwait 0.5"));
    engine::Director::instance().input().touchesEnded(finger);

    ASSERT_TRUE(play("tap animal_button"));
    openSlot(0);
    EXPECT_TRUE(play("expect cardpopup"));
}

TEST_F(BooksTest, AnAchievementPaysOnceAndItsFreshCardStillBelongsToTheBook)
{
    game().getAchievements()->completeAchievement(Achievement::JobPage1);
    const auto utopium = user().currentUtopium;
    game().addPopupToMainLayer(cAchievementsPopup::create());
    openSlot(1);
    // A card without a reward to collect is closed first; the sign on the page must survive that.
    ASSERT_TRUE(play("expect !collect_button\nkey back\nexpect utopium_sprite"));
    openSlot(0);
    // Collecting exchanges the card for a fresh one. The back key must close that one too and
    // leave the book open beneath it.
    ASSERT_TRUE(play(R"(
        tap collect_button
        expect cardpopup/collected_text
        expect !collect_button
        expect !utopium_sprite
        key back
        expect !collected_text
        expect page_number 1/3
    )"));
    EXPECT_EQ(user().currentUtopium, utopium + 2);
}

TEST_F(BooksTest, ACreditCardPaysOnce)
{
    const auto utopium = user().currentUtopium;
    game().addPopupToMainLayer(cCreditsPopup::create());
    // Counted before collecting, since the paid card must lose exactly one sign while other signs
    // may remain.
    const std::size_t signs = playtest::findAll("utopium_sprite").size();
    openSlot(0);
    ASSERT_TRUE(play("tap collect_button\nexpect !collect_button\ntap exit_button/button"));
    // The card still opens a second time, but offers no button, so the gain stays at 2.
    openSlot(0);
    ASSERT_TRUE(play("expect cardpopup\nexpect !collect_button"));
    EXPECT_EQ(user().currentUtopium, utopium + 2);
    EXPECT_EQ(playtest::findAll("utopium_sprite").size(), signs - 1);
}

} // namespace
