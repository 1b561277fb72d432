/*
 * Checks the news bar's text filling and its scrolling in a small running town. The first test
 * employs clones and compares the filled texts with the town's own names, jobs and buildings. The
 * second drives the line round several times, then switches the feed off.
 */
#include "progress/NewsFeed.h"

#include "engine/ui/Text.h"
#include "support/RunningTown.h"

using namespace engine;

namespace {

using News = test::RunningTown;

TEST_F(News, NamesOnlyWhatTheTownHas)
{
    employ("Clone_1", "Mayor");
    employ("Clone_2", "Mechanic");
    employ("Clone_3", "null");
    start();
    const std::string mayor = city.getPeepData("Clone_1")->getName();
    const std::string mechanic = city.getPeepData("Clone_2")->getName();

    // Either clone may come first, but one name must not stand twice. A text that asks for names
    // keeps its ZZZZ.
    EXPECT_THAT(cNewsFeed::fillPlaceholders("XXXX+XXXX ZZZZ"),
                testing::AnyOf(mayor + "+" + mechanic + " ZZZZ", mechanic + "+" + mayor + " ZZZZ"));
    // Clone_3 has the job "null" and does not count, so three names cannot be drawn from two and
    // the text comes out empty.
    EXPECT_EQ(cNewsFeed::fillPlaceholders("XXXX XXXX XXXX"), "");
    EXPECT_THAT(cNewsFeed::fillPlaceholders("ZZZZ ZZZZ"), testing::AnyOf("Mayor Mayor", "Mechanic Mechanic"));
    EXPECT_EQ(cNewsFeed::fillPlaceholders("YYYY"), city.getRandomUnlockedBuildingName());
}

TEST_F(News, ScrollsComesBackAndCanBeSwitchedOff)
{
    start();
    Node* bar = make<Node>();
    scene.addChild(bar);
    Text* model = make<Text>("", "fonts/04b03.ttf", 10);
    model->setPosition({100, 5});
    bar->addChild(model);

    const auto feed = cNewsFeed::create(model);
    feed->enableNewsFeed();
    const auto* line = dynamic_cast<Text*>(bar->children().back());
    EXPECT_FALSE(model->isVisible());
    EXPECT_NE(line->string(), "");
    driver.wait(2);
    EXPECT_NEAR(line->position().x, 0, 2);

    int restarts = 0;
    for (int step = 0; step < 3000; ++step) {
        feed->scrollText();
        restarts += line->position().x == 100;
    }
    EXPECT_GE(restarts, 2);

    feed->disableNewsFeed();
    feed->initScrollText();
    // The bar's second child is now the rebuilt line. The earlier line must have left the bar, or
    // there would be three children.
    const Node* rebuilt = bar->children().back();
    const Vec2 stopped = rebuilt->position();
    driver.wait(1);
    EXPECT_EQ(bar->children().size(), 2u);
    EXPECT_FALSE(rebuilt->isVisible());
    EXPECT_EQ(rebuilt->position(), stopped);
}

} // namespace
