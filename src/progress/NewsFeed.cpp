/*
 * Moves one line of text leftwards on a scheduler timer and gives it other news each time it has
 * run off the left edge. Each step tests the line's right end; past the edge, the line returns to
 * the template's position and draws either a building's news or a generic text with its
 * placeholders filled from the city. The timer also stands for the on/off state: a line made anew
 * is shown only while the timer is scheduled.
 */
#include "progress/NewsFeed.h"

#include "core/Algorithms.h"
#include "core/Localized.h"
#include "core/Random.h"
#include "core/StringHelper.h"
#include "core/TextDatabase.h"
#include "core/Utilities.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "save/CityLayoutData.h"
#include "save/ShopOfferSystem.h"
#include "town/JobStaticData.h"

#include <array>
#include <numeric>

using namespace engine;

namespace {

constexpr char kTimerKey[] = "NewsFeedUpdate";
// One point every 0.02 seconds makes 50 points a second.
constexpr float kStepSeconds = 0.02f;
constexpr float kStepPoints = 1;

constexpr int kGenericNewsCount = 22;
constexpr char kClonePlaceholder[] = "XXXX";
constexpr char kBuildingPlaceholder[] = "YYYY";
constexpr char kJobPlaceholder[] = "ZZZZ";
/// What the city calls a clone that has no job, and therefore no name, yet.
constexpr char kNameless[] = "-";

cCityLayoutData& city()
{
    return *cGameManager::getInstance()->getCityLayoutSystem();
}

float visibleWidth()
{
    return Director::instance().visibleSize().width;
}

std::string fillCloneNames(std::string news)
{
    city().getRandomPeepName(); // Rebuilds the list of names.
    std::vector<std::string> names = city().getPeepNames();
    std::erase(names, kNameless);
    randomShuffle(names);
    for (const std::string& name : names)
        news = StringHelper::ReplaceString(std::move(news), kClonePlaceholder, name);
    // With fewer named clones than placeholders some "XXXX" remain, and the news is dropped rather
    // than shown half filled.
    return contains(news, kClonePlaceholder) ? "" : news;
}

std::string fillAll(std::string news, std::string_view placeholder, const std::string& name)
{
    if (name.empty())
        return {};
    cUtilities::replaceAll(news, placeholder, name);
    return news;
}

std::string drawBuildingNews()
{
    const std::vector<std::string> kinds = city().getUnlockedBuildingID();
    if (kinds.empty())
        return {};
    const std::string& kind = randomPick(kinds);
    const std::string skin = cGameManager::getInstance()->getShopOfferSystem()->getTileSkin(kind);
    // A kind with a skin is announced by the skin's text instead of its own.
    return localized((skin.empty() ? kind : skin) + "_NewsFeed");
}

std::string drawGenericNews()
{
    std::array<int, kGenericNewsCount> numbers;
    std::iota(numbers.begin(), numbers.end(), 0);
    randomShuffle(numbers);
    // Each number from 0 to 21 is tried once, in random order, so the result is empty only when
    // none of the 22 texts can be filled.
    for (const int number : numbers) {
        std::string news = cNewsFeed::fillPlaceholders(localized("GenericNews_" + std::to_string(number)));
        if (!news.empty())
            return news;
    }
    return {};
}

} // namespace

std::unique_ptr<cNewsFeed> cNewsFeed::create(Text* templateText)
{
    auto feed = std::make_unique<cNewsFeed>();
    if (templateText) {
        templateText->setVisible(false);
        feed->mTemplate = templateText;
        feed->mStart = templateText->position();
    }
    // The timer comes first, because initScrollText shows the line only if the timer is scheduled.
    feed->startTimer();
    feed->initScrollText();
    return feed;
}

cNewsFeed::~cNewsFeed()
{
    // The scheduled callback holds a bare pointer to this object and must not outlive it.
    Scheduler::instance().unscheduleAll(this);
}

void cNewsFeed::initScrollText()
{
    if (!mTemplate)
        return;
    mLine = cGameManager::duplicateText(mTemplate, mLine);
    // Past the left edge, so that the copy stays out of sight until its first news.
    mLine->setPosition({-kStepPoints - visibleWidth(), mStart.y});
    mLine->setVisible(Scheduler::instance().isScheduled(this, kTimerKey));
    cTextDatabase::getInstance()->ApplyStyle(mLine);
}

void cNewsFeed::scrollText()
{
    if (!mLine)
        return;
    mLine->setPositionX(mLine->position().x - kStepPoints);
    if (mLine->position().x + mLine->contentSize().width <= -visibleWidth())
        startNewLine();
}

void cNewsFeed::randomText()
{
    if (!mLine)
        return;
    const std::string news = randomChance(50) ? drawBuildingNews() : "";
    mLine->setString(news.empty() ? drawGenericNews() : news);
}

std::string cNewsFeed::fillPlaceholders(std::string news)
{
    // Only one kind is filled: a text with both "XXXX" and "YYYY" would keep its "YYYY".
    if (contains(news, kClonePlaceholder))
        return fillCloneNames(std::move(news));
    if (contains(news, kBuildingPlaceholder))
        return fillAll(std::move(news), kBuildingPlaceholder, city().getRandomUnlockedBuildingName());
    if (contains(news, kJobPlaceholder)) {
        const std::string job = city().getRandomJobName();
        return job.empty() ? "" : fillAll(std::move(news), kJobPlaceholder, cJobStaticData::getDisplayName(job));
    }
    return news;
}

void cNewsFeed::disableNewsFeed()
{
    Scheduler::instance().unschedule(this, kTimerKey);
    if (mLine)
        mLine->setVisible(false);
}

void cNewsFeed::enableNewsFeed()
{
    startTimer();
    if (!mLine)
        return;
    mLine->setVisible(true);
    startNewLine();
}

void cNewsFeed::startTimer()
{
    Scheduler::instance().schedule(this, kTimerKey, kStepSeconds, [this](float) { scrollText(); });
}

// Needs an existing line, which both callers check before the call.
void cNewsFeed::startNewLine()
{
    mLine->setPosition(mStart);
    randomText();
}
