// What dresses the town screen: the news, the sky, the processing box with its rate question, and the Chroma panel.
#include "game/GameManager.h"

#include "city/BuildTerrain.h"
#include "core/Random.h"
#include "core/TimeModule.h"
#include "core/Utilities.h"
#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Controls.h"
#include "platform/StoreReview.h"
#include "progress/AchievementsManager.h"
#include "progress/NewsFeed.h"
#include "save/UserData.h"

#include <fmt/core.h>

using namespace engine;

// Keeps the widgets that the town screen's dressing shares between calls, while the layout's
// groups are looked up again through the small helpers each time they are needed. The news bar
// depends on its setup, which loads the timeline and makes the label copies that an unlocked
// achievement is later written into; the timeline's last frame hides the bar again. The sky is one
// sprite that carries star tiles and blinking stars as its children, so clearing the sprite clears
// them too. The processing box serves two purposes, a waiting message and the rate question, and a
// toggle switches its parts between them.
struct cGameManager::Decor {
    cGameManager& game = *getInstance();
    Ref<Timeline> newsTimeline;
    Weak<Text> newsHeadline;
    Weak<Text> newsDetail;
    std::unique_ptr<cNewsFeed> ticker;
    Weak<Sprite> sky;
    Weak<Text> processingText;

    cControls hud() const { return cControls(game.getSceneLayout()); }
    cControls breakingNews() const { return hud().within("breaking_news_base"); }
    cControls processingBox() const { return hud().within("processing_popup"); }
    void rateMyAppButtonHandler(bool rate) const;
};

namespace {

constexpr int kSkyZ = -10;
constexpr int kSkyCount = 6;
// The one sky that gets star tiles; the other indexes show the plain picture.
constexpr int kStarrySky = 1;
constexpr int kStarTileCount = 10;
/// Each star tile is turned by one to three quarters, so that the pattern does not repeat.
constexpr float kQuarterTurn = 90;
// Drawn from 1 upwards, so a tile is turned by 90, 180 or 270 degrees and is never left unturned.
constexpr int kMostQuarterTurns = 3;
constexpr int kStarsPerWave = 10;
constexpr float kWaveSeconds = 10;

std::string skyPicture(int index)
{
    return fmt::format("always_on_screen_ui/sprites/bg{}.png", index);
}

/// The sky without its planet, for the bars beside the town in a window of another shape.
std::string backdropPicture(int index)
{
    return fmt::format("always_on_screen_ui/sprites/backdrop{}.png", index);
}

std::string starTilePicture(int index)
{
    return fmt::format("always_on_screen_ui/sprites/startile_{}.png", index);
}

std::string blinkingStarPicture(int index)
{
    return fmt::format("always_on_screen_ui/sprites/blinking star_{}.png", index);
}

// Built on first use and then found in the cache by name. It holds pictures 2 to 5 at 0.2 seconds
// each, 0.8 seconds in all; picture 1 is the one a star is created with.
const Animation& blinkAnimation()
{
    constexpr const char* kName = "blinkStarAnim";
    if (!AnimationCache::find(kName)) {
        Animation blink{.frameSeconds = 0.2f};
        for (const int frame : {2, 3, 4, 5})
            blink.frames.push_back(findPicture(blinkingStarPicture(frame)));
        AnimationCache::add(kName, std::move(blink));
    }
    return *AnimationCache::find(kName);
}

/// Hides a label of the layout, which from now on only serves as the model of its copies.
Text* copyOf(const cControls& group, const char* label, Text* old)
{
    return cGameManager::duplicateText(group.part<Text>(group.hide(label)), old);
}

} // namespace

void cGameManager::setupBreakingNews()
{
    mDecor->newsTimeline = loadTimeline("stimulate/BreakingNewsAnimation.csb");
    if (mDecor->newsTimeline) {
        mDecor->newsTimeline->runOn(mDecor->breakingNews().layout());
        // The bar is hidden before the achievements are told, so `isBreakingNewsLive` already
        // answers false while `notifyCompletion` runs.
        mDecor->newsTimeline->setLastFrameCallback([this] {
            mDecor->hud().hide("breaking_news_base");
            getAchievements()->notifyCompletion();
        });
    }
    // Run once here as well, because it makes the headline and detail copies that an announcement
    // writes to.
    relocalizeNews();
}

void cGameManager::relocalizeNews()
{
    mDecor->breakingNews().localizeImage("Container/BreakingNews/breaking_news_1_2", "breaking_news_top");
    mDecor->breakingNews().localizeImage("Container/BreakingNews/breaking_news_2_1", "breaking_news_btm");
    initBreakingNewsTexts();
    // The ticker is null until `initNewsFeed` has found its text line, and a relocalization may
    // come before that.
    if (mDecor->ticker)
        mDecor->ticker->initScrollText();
}

void cGameManager::initBreakingNewsTexts()
{
    const cControls bar = mDecor->breakingNews().within("Container/NotifBar");
    mDecor->newsHeadline = copyOf(bar, "notif_label1", mDecor->newsHeadline);
    mDecor->newsDetail = copyOf(bar, "notif_label2", mDecor->newsDetail);
}

void cGameManager::playBreakingNewsAchievement(const std::string& achievementId)
{
    const cAchievementsStaticData* achievement = getAchievements()->getStaticDataByID(achievementId);
    const cControls news = mDecor->breakingNews();
    // Leave before the bar is made visible: the timeline's last frame is what hides it again, so
    // without a timeline it would stay on screen.
    if (!achievement || !news.layout() || !mDecor->newsTimeline)
        return;
    news.layout()->setVisible(true);
    cUtilities::playSFX("Broadcast News Short.caf");
    news.setPicture("Container/NotifBar/acmedal/sprite", achievement->getIconFrame());
    news.setText(mDecor->newsHeadline, "Achievement_Unlocked");
    news.setString(mDecor->newsDetail, achievement->getDisplayTitle());
    mDecor->newsTimeline->play("animation0");
}

// The bar's visibility is itself the state, with no separate flag to keep in step; a missing
// layout counts as not live.
bool cGameManager::isBreakingNewsLive() const
{
    const Node* bar = mDecor->breakingNews().layout();
    return bar && bar->isVisible();
}

void cGameManager::initNewsFeed()
{
    Text* line = mDecor->hud().part<Text>("footer_right/scroll_text_base/text");
    if (!line)
        return;
    mDecor->ticker = cNewsFeed::create(line);
    mDecor->ticker->randomText();
    // Passing the stored setting through the setter brings the ticker and the footer parts into
    // line with it. It also marks the user data dirty, though the value is unchanged.
    setNewsFeedDisabled(getNewsFeedDisabled());
}

bool cGameManager::getNewsFeedDisabled() const
{
    return getUserData()->newsFeedDisabled;
}

void cGameManager::setNewsFeedDisabled(bool disabled)
{
    // Without a ticker the footer parts and the stored setting still change, and `initNewsFeed`
    // applies the setting once a ticker exists.
    if (mDecor->ticker && disabled)
        mDecor->ticker->disableNewsFeed();
    else if (mDecor->ticker)
        mDecor->ticker->enableNewsFeed();
    for (const char* part : {"footer_left/unn_live", "footer_right/news_feed", "footer_right/news_bar_button"})
        mDecor->hud().show(part, !disabled);
    getUserData()->newsFeedDisabled = disabled;
    markUserDataDirty();
}

void cGameManager::createSpaceBackground()
{
    // A stored index outside the pictures is brought into range for this lookup, 0 to 1 and 9 to
    // 6, but the stored value is left as it is.
    const int index = std::clamp(getUserData()->spaceBgIndex, 1, kSkyCount);
    mDecor->sky = make<Sprite>(findPicture(skyPicture(index)));
    getTerrain()->addChild(mDecor->sky, kSkyZ, "space_background");
    Director::instance().setBackdrop(findPicture(backdropPicture(index)));
}

void cGameManager::randomBGSprite()
{
    // The new index is stored before the pictures and stars are redone, since all of them read it
    // from the user data. The draw may repeat the current sky.
    getUserData()->spaceBgIndex = randomInt(1, kSkyCount);
    markUserDataDirty();
    if (mDecor->sky) {
        mDecor->sky->setPicture(skyPicture(getUserData()->spaceBgIndex));
        Director::instance().setBackdrop(findPicture(backdropPicture(getUserData()->spaceBgIndex)));
    }
    createStarsBackground();
}

void cGameManager::createStarsBackground()
{
    Sprite* sky = mDecor->sky;
    if (!sky)
        return;
    // Removes the old tiles and any blinking stars, and stops the pending wave. Without the stop,
    // each new call would leave one more chain of waves running beside the last.
    sky->removeAllChildren();
    sky->stopAllActions();
    const FramePtr probe = findPicture(starTilePicture(1));
    // Tested after the clearing, so that a change from the starry sky to another one leaves no
    // stars behind. The size of tile 1 sets the grid for all the tiles.
    if (getUserData()->spaceBgIndex != kStarrySky || !probe)
        return;

    // Tiles are centred on their grid points, and the rows overlap by a point.
    const Size step{probe->size.width, probe->size.height - 1};
    const Size area = View::instance().winSize();
    // A row is laid as long as its near edge, half a step before its centre, is inside the window.
    // With a step of 100 and a height of 320 the centres are 0, 100, 200 and 300; 400 is dropped,
    // as its edge is at 350. The columns follow the same rule.
    for (float y = 0; y - step.height / 2 < area.height; y += step.height) {
        for (float x = 0; x - step.width / 2 < area.width; x += step.width) {
            auto* tile = make<Sprite>(findPicture(starTilePicture(randomInt(1, kStarTileCount))));
            tile->setRotation(kQuarterTurn * static_cast<float>(randomInt(1, kMostQuarterTurns)));
            tile->setPosition({x, y});
            sky->addChild(tile);
        }
    }
    // Started as an action of the sky, so that `stopAllActions` on the sky ends the whole chain.
    sky->runAction(act::call([this] { runBackgroundStarsAnimation(); }));
}

void cGameManager::runBackgroundStarsAnimation()
{
    Sprite* sky = mDecor->sky;
    if (!sky)
        return;
    const Size area = View::instance().winSize();
    for (int i = 0; i < kStarsPerWave; ++i) {
        auto* star = make<Sprite>(findPicture(blinkingStarPicture(1)));
        // Hidden during its wait; `act::show` reveals it just as the blinking starts.
        star->setVisible(false);
        star->setPosition({randomFloat(0, area.width), randomFloat(0, area.height)});
        star->runAction(act::sequence(act::delay(static_cast<float>(randomInt(1, 5))), act::show(),
                                      act::animate(blinkAnimation()), act::removeSelf()));
        sky->addChild(star);
    }
    sky->runAction(act::after(kWaveSeconds, [this] { runBackgroundStarsAnimation(); }));
}

void cGameManager::setupProcessingBox()
{
    const cControls box = mDecor->processingBox();
    if (!box.layout())
        return;
    initProcessingBoxTexts();
    box.localizeButton("ok", "tutorial_next_button");
    box.onTap(
        "yes", [this] { mDecor->rateMyAppButtonHandler(true); }, TapSound::Silent);
    box.onTap(
        "no", [this] { mDecor->rateMyAppButtonHandler(false); }, TapSound::Silent);
    if (Timeline* spin = playTimeline(box.part("processing_spin"), "stimulate/processingSpin.csb", "spin", Loop::Yes))
        spin->gotoFrameAndPause(0);
    // As a child of the box, the blocker appears and disappears with it. The z of -1 puts it
    // behind the box's own parts, so the buttons stay within reach while the town behind is
    // covered.
    box.layout()->addChild(makeScreenBlocker(kDarkenOpacity), -1);
}

void cGameManager::initProcessingBoxTexts()
{
    mDecor->processingText = copyOf(mDecor->processingBox(), "text", mDecor->processingText);
    mDecor->processingBox().setText(mDecor->processingText, "Shop_Processing");
}

// Hiding does more than close the box: it also puts back the spinner and the processing text, so
// that the next use as a waiting box does not show the question.
void cGameManager::toggleRateMyAppBox(bool show)
{
    const cControls box = mDecor->processingBox();
    box.show(box.layout(), show);
    box.show("yes", show);
    box.show("no", show);
    box.show("processing_spin", !show);
    box.setText(mDecor->processingText, show ? "RateMyApp_Desc_Android" : "Shop_Processing");
}

// Either answer closes the box, but only a yes records the time; after a no, `lastRateMyAppTime`
// keeps its old value.
void cGameManager::Decor::rateMyAppButtonHandler(bool rate) const
{
    game.toggleRateMyAppBox(false);
    if (!rate)
        return;
    game.getUserData()->lastRateMyAppTime = gameTime();
    game.markUserDataDirty();
    cStoreReview::DisplayStoreReview();
}

void cGameManager::createChromaPanel(Node* panel)
{
    const cControls controls(panel);
    controls.show(panel);
    // Read once, when the panel is made; a later change of the amount needs its own update of the
    // label.
    controls.setNumber("label", getUserData()->currentChroma);
    const auto showHint = [this] { dropNotice(localized("ChromaHint_Notif"), BarStyle::Orange); };
    controls.onTap("chroma_hint_button", showHint, TapSound::Silent);
}
