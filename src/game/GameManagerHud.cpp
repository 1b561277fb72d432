// The always-on-screen interface: fitting it to the screen, its counters and its buttons.
#include "game/GameManager.h"

#include "city/BuildTerrain.h"
#include "city/FeatureBlocker.h"
#include "city/GQBuildManager.h"
#include "city/TileNode.h"
#include "core/Utilities.h"
#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "game/GenericPopup.h"
#include "save/CityLayoutData.h"
#include "save/UserData.h"
#include "town/SplicerSystem.h"
#include "ui/PressTints.h"
#include "ui/clones/CalendarInfoPopup.h"
#include "ui/clones/CalendarPopup.h"
#include "ui/clones/GalleryPopup.h"
#include "ui/shop/ShopFrontPopup.h"

#include <algorithm>
#include <array>
#include <utility>

using namespace engine;

namespace {

/// Keeps the HUD clear of a tall phone's notch and rounded corners.
constexpr Vec2 kTallScreenInset{1.0002543f, 1.08125f};

// Also the colour of the warning flash, which therefore has to switch to white when the counter is
// already red.
constexpr Color kLandFull{255, 0, 0};
constexpr Color kLandLow{255, 255, 0};
// With this many free plots or fewer, but at least one, the land counter turns yellow.
constexpr int kLowLand = 3;
// Marks the flash so that it can be stopped by itself, without ending other actions on the
// counter.
constexpr int kLandFlashTag = 1;

constexpr std::uint8_t kPressedOpacity = 128;

// Paths are followed from the scene layout down, so renaming or moving a node there breaks the
// lookup.
constexpr const char* kShopGlow = "header_left/header_plus/glow";
constexpr const char* kCalendarGlow = "footer_left/season_btn/glow";
constexpr const char* kCurrentLandText = "footer_right/current_land_text";

// Uses the node's visibility as its memory of the current state. A call that changes nothing
// returns early, so refreshing often does not restart the pulse. One pulse is four beats of 0.3 s,
// or 1.2 s.
void setGlowing(Node* glow, bool glowing)
{
    constexpr float kBeat = 0.3f;
    if (!glow || glow->isVisible() == glowing)
        return;
    glow->setVisible(glowing);
    // Starts from transparent, so that the first fade-in does not begin with a jump.
    glow->setOpacity(0);
    glow->stopAllActions();
    if (glowing) {
        glow->runAction(
            act::forever(act::sequence(act::fadeIn(kBeat), act::delay(kBeat), act::fadeOut(kBeat), act::delay(kBeat))));
    }
}

void setOpacityOf(Node* node, std::uint8_t opacity)
{
    if (node)
        node->setOpacity(opacity);
}

} // namespace

// Keeps the screen measurements and the footer's state, and looks the nodes up afresh through
// parts(). The button callbacks capture this object by pointer, so it must outlive the buttons
// they are attached to.
struct cGameManager::Hud {
    cGameManager& game = *getInstance();
    // Visible screen size divided by the size the layout was drawn for; it stays at 1 until
    // measureScreen has run.
    Vec2 stretch{1, 1};
    float popupScale = 1;
    bool tallScreen = false;
    Weak<Node> footerBuffer; ///< Leaves the footer on a tall screen.
    /// The footer shows when the popup on screen wants it and does not reach into it.
    bool footerWanted = true;
    bool footerCovered = false;

    cControls parts() const { return cControls(game.getSceneLayout()); }

    void measureScreen(Size reference);
    /// Moves a group out to the edge of this screen.
    cControls anchor(const char* group) const;
    void setUpFooter();
    void setUpHeader();
    void localizePictures() const;
    void showFooter() const;
    bool footerMeets(const Rect& box) const;

    // Asked by the handlers that open a popup. The town hall button does without it, as it only
    // moves the camera and flashes tiles.
    bool mayOpenPopup() const { return !game.isNotDefaultMode(true); }
    void townHallButtonHandler() const;
    void seasonButtonHandler() const;
    void landWatchButtonHandler(TouchPhase phase) const;
    void galleryButtonHandler(TouchPhase phase) const;
    void shopButtonHandler() const;
};

// Meant to run once for a freshly loaded layout: positions are multiplied in place, so a second
// run would stretch them again. The measuring has to come first, because the footer, the news bar
// and the header all use its results.
void cGameManager::anchorTownUI()
{
    setupProcessingBox();
    const Node* reference = mHud->parts().part("Sprite_1");
    if (!reference)
        return;
    // The reference size is half the sprite's content size, so a sprite of 2000 by 1000 stands for
    // a layout of 1000 by 500.
    mHud->measureScreen(reference->contentSize() * 0.5f);

    mHud->setUpFooter();
    if (Node* news = mHud->parts().part("breaking_news_base")) {
        // The news bar starts at the left edge and is widened to the screen's width, while its
        // height keeps its scale.
        news->setPosition({0, news->position().y * mHud->stretch.y});
        news->setScale(news->scaleX() * mHud->stretch.x);
        setupBreakingNews();
    }
    mHud->setUpHeader();
    mHud->localizePictures();
}

// On a tall screen the inset is taken off before the ratios are formed. A visible height of 865
// becomes 865 / 1.08125 = 800, which against a reference height of 640 gives a vertical stretch of
// 1.25.
void cGameManager::Hud::measureScreen(Size reference)
{
    tallScreen = cUtilities::isIphoneX();
    Size visible = Director::instance().visibleSize();
    if (tallScreen)
        visible = {visible.width / kTallScreenInset.x, visible.height / kTallScreenInset.y};
    stretch = {visible.width / reference.width, visible.height / reference.height};
    // Capped at 1, so popups shrink on a narrow screen but are not enlarged on a wide one.
    popupScale = std::min(1.0f, visible.width / kNarrowestLayoutWidth);
}

// Scales the group's position within the layout, which keeps its relative distance to the edges. A
// group that is not found gives controls around a null node, which callers pass on without a test
// of their own.
cControls cGameManager::Hud::anchor(const char* group) const
{
    Node* node = parts().part(group);
    if (node) {
        node->setPosition({node->position().x * stretch.x, node->position().y * stretch.y});
        if (tallScreen)
            game.scalePopup(node);
    }
    return cControls(node);
}

void cGameManager::Hud::setUpFooter()
{
    const cControls left = anchor("footer_left");
    left.onTap("town_hall_btn", [this] { townHallButtonHandler(); });
    // Silent here because seasonButtonHandler plays the sound itself, once it knows that the tap
    // is accepted.
    left.onTap(
        "season_btn", [this] { seasonButtonHandler(); }, TapSound::Silent);
    left.hide("offline_btn");
    game.setupCloudIndicator();

    const cControls right = anchor("footer_right");
    // Remembered by pointer, since on a tall screen it is about to leave footer_right and can no
    // longer be found under that group.
    footerBuffer = right.part("footer_buffer");
    // On a tall screen the buffer moves to the layout's root, keeping its place and size on
    // screen, and goes one step above the news bar. Their local orders can be compared there only
    // if both are children of the same parent.
    if (const Node* news = parts().part("breaking_news_base"); tallScreen && footerBuffer && news) {
        cUtilities::TransferNodeMaintainWorldSpaceAndScale(footerBuffer, parts().layout());
        footerBuffer->setLocalZ(news->localZ() + 1);
    }
    // Restores the player's choice, which toggleSpiritWatchDisplay stores in the user data.
    right.show("spirit_text", game.getUserData()->displaySpiritWatch);
    right.show("spirit_watch", game.getUserData()->displaySpiritWatch);
    // Listens to the raw phases instead of a tap, because the picture has to dim on press and
    // recover on release.
    right.onTouch("land_watch_button", [this](TouchPhase phase) { landWatchButtonHandler(phase); });
    game.updateLandWatchDisplay();
    game.updateSpiritWatchDisplay();
}

void cGameManager::Hud::setUpHeader()
{
    const cControls top = anchor("header_top");
    if (Node* bars = top.part("notif_bars")) {
        bars->setGlobalZ(kBarsGlobalZ);
        // The group was passed through scalePopup in anchor, and the bars are made larger inside
        // it in return. A scale of 1 with a popupScale of 0.8 becomes 1.25.
        if (tallScreen)
            bars->setScale(bars->scale() / popupScale);
    }
    // Only the height is stretched here; buildHeartSlots scales the horizontal positions of the
    // slots itself.
    if (Node* hearts = parts().part("hearts_base"))
        hearts->setPositionY(hearts->position().y * stretch.y);
    // The slots hang a fixed distance below the top bar, so they need its height. The call relies
    // on popupScale being measured already.
    if (const Node* bar = top.part("top_bar"))
        game.buildHeartSlots(bar->position().y);
    top.onTouch("top_bar/gallery_button", [this](TouchPhase phase) { galleryButtonHandler(phase); });
    game.updateUnlockCount();

    anchor("header_left")
        .onTap(
            "header_plus", [this] { shopButtonHandler(); }, TapSound::Silent);
    anchor("header_right");
}

// Kept apart from the placing of the groups, so that a language change can run it again without
// moving anything.
void cGameManager::Hud::localizePictures() const
{
    parts().localizeImage("footer_left/unn_live", "always_on_ui_news_bar");
    parts().localizeImage("footer_right/land_watch", "always_on_ui_land_watch");
    parts().localizeImage("footer_right/spirit_watch", "always_on_ui_spirit_watch");
}

void cGameManager::reinitLocalization()
{
    relocalizeNews();
    mHud->localizePictures();
    initProcessingBoxTexts();
}

void cGameManager::Hud::townHallButtonHandler() const
{
    game.panTo(PanTarget::TownHall);
    const cBuildingSaveData* townHall = game.getFirstFoundWorkplace(kTownHallName);
    // Without a town hall, or without a tile for it, nothing flashes. All nodes of the tile flash,
    // since one building can be drawn by several.
    if (const cTileSaveData* tile = townHall ? game.getBuildManager()->getTileSaveData(townHall->getID()) : nullptr) {
        for (cTileNode* node : tile->nodes)
            node->flashWhite();
    }
}

void cGameManager::Hud::seasonButtonHandler() const
{
    if (!mayOpenPopup())
        return;
    playTapSound();
    // Reads and clears the flag in one step. The first tap while it is set opens the info popup,
    // and later taps open the calendar until the flag is set again.
    if (std::exchange(game.getUserData()->hasCalendarGlow, false)) {
        game.markUserDataDirty();
        game.addPopupToMainLayer(cCalendarInfoPopup::create());
    } else {
        game.addPopupToMainLayer(cCalendarPopup::create());
    }
}

void cGameManager::Hud::landWatchButtonHandler(TouchPhase phase) const
{
    // A moving finger changes nothing, so the look set on press stays until the touch ends or is
    // broken off.
    if (phase == TouchPhase::Moved)
        return;
    // The look is restored even when a popup has opened under the finger.
    const bool pressed = phase == TouchPhase::Began && mayOpenPopup();
    parts().tint("footer_right/land_watch", pressed ? kPressedTint : kWhite);
    for (const char* text : {kCurrentLandText, "footer_right/land_text"})
        setOpacityOf(parts().part(text), pressed ? kPressedOpacity : 255);

    // Asked again on release, because the mode can have changed since the press.
    if (phase == TouchPhase::Ended && mayOpenPopup()) {
        playTapSound();
        game.openLandExpansion();
    }
}

void cGameManager::Hud::galleryButtonHandler(TouchPhase phase) const
{
    if (phase == TouchPhase::Moved)
        return;
    const bool pressed = phase == TouchPhase::Began && mayOpenPopup();
    // The button rests at opacity 0 and becomes visible only while pressed. That happens before
    // the Court is unlocked too; the feature is checked on release, when the popup would open.
    setOpacityOf(parts().part("header_top/top_bar/gallery_button"), pressed ? kPressedOpacity : 0);

    if (phase == TouchPhase::Ended && mayOpenPopup() && isUnlocked(Feature::Court)) {
        playTapSound();
        game.addPopupToMainLayer(cGalleryPopup::create());
    }
}

void cGameManager::Hud::shopButtonHandler() const
{
    if (!mayOpenPopup())
        return;
    playTapSound();
    game.addPopupToMainLayer(cShopFrontPopup::create());
}

// Gives 1 until anchorTownUI has measured the screen.
float cGameManager::getPopupScaleFactor() const
{
    return mHud->popupScale;
}

float cGameManager::getStretchWidth() const
{
    return mHud->stretch.x;
}

Node* cGameManager::getNotifBarLayer() const
{
    return mHud->parts().part("header_top/notif_bars");
}

void cGameManager::updateCoinDisplay()
{
    mHud->parts().setString("header_right/coin_count", cUtilities::convertMillionthNumber(getUserData()->currentCoins));
}

void cGameManager::updateUtopiumDisplay()
{
    mHud->parts().setString("header_left/utopium_count",
                            cUtilities::simpleNumberCommaFormat(getUserData()->currentUtopium));
}

// With a limit of 50, a count of 46 is white, 47 to 49 yellow and 50 red. A count above the limit
// leaves a negative number free and is red as well.
Color cGameManager::getLandUsageColor() const
{
    const int free = getUserData()->currentLandLimit - getUserData()->currentLandCount;
    return free <= 0 ? kLandFull : free <= kLowLand ? kLandLow : kWhite;
}

std::string cGameManager::getLandUsageStr() const
{
    return std::to_string(getUserData()->currentLandCount) + "/" + std::to_string(getUserData()->currentLandLimit);
}

Node* cGameManager::getLandWatchCurrentLandText() const
{
    return mHud->parts().part(kCurrentLandText);
}

void cGameManager::updateLandWatchDisplay()
{
    mHud->parts().setString("footer_right/land_text", "/" + std::to_string(getUserData()->currentLandLimit));
    if (Text* count = mHud->parts().setNumber(kCurrentLandText, getUserData()->currentLandCount)) {
        // A flash still running would go on tinting over the colour set next.
        count->stopAction(kLandFlashTag);
        count->setColor(getLandUsageColor());
    }
}

// Blinks the count eight times at 0.4 s each, 3.2 s in all, to signal a lack of land. Each blink
// ends on the resting colour, so the counter is left as updateLandWatchDisplay would colour it.
void cGameManager::flashLandWatchCurrentLandTextRed()
{
    constexpr float kTintSeconds = 0.2f;
    constexpr int kFlashes = 8;

    Node* count = getLandWatchCurrentLandText();
    if (!count)
        return;
    // Worked out from the land numbers and not read from the node, which may be in the middle of
    // an earlier flash.
    const Color rest = getLandUsageColor();
    const Action flash = act::sequence(act::tintTo(kTintSeconds, rest == kLandFull ? kWhite : kLandFull),
                                       act::tintTo(kTintSeconds, rest));
    count->stopAction(kLandFlashTag);
    count->runAction(act::repeat(flash, kFlashes), kLandFlashTag);
}

void cGameManager::updateSpiritWatchDisplay()
{
    const cUserData& user = *getUserData();
    // The wonder bonus is added to the count but not to the limit: 12 spirits with a bonus of 3
    // and a limit of 40 read "15/40".
    mHud->parts().setString("footer_right/spirit_text",
                            std::to_string(user.currentSpiritCount + getSpiritWonderBonus()) + "/" +
                                std::to_string(user.currentSpiritLimit));
}

void cGameManager::toggleSpiritWatchDisplay()
{
    const Node* text = mHud->parts().part("footer_right/spirit_text");
    if (!text)
        return;
    // The text alone decides, and the picture follows it, so the two cannot drift apart. The
    // choice is written to the user data for setUpFooter to apply next time.
    const bool show = !text->isVisible();
    mHud->parts().show("footer_right/spirit_text", show);
    mHud->parts().show("footer_right/spirit_watch", show);
    getUserData()->displaySpiritWatch = show;
}

void cGameManager::updateUnlockCount()
{
    mHud->parts().setString("header_top/top_bar/peep_count", std::to_string(getSplicer()->getNoOfJobsUnlocked()) + "/" +
                                                                 std::to_string(getSplicer()->getNoOfJobsTotal()));
}

void cGameManager::updateShopNewGlow()
{
    setGlowing(mHud->parts().part(kShopGlow), getUserData()->hasShopNewGlow);
}

void cGameManager::updateCalendarGlow()
{
    setGlowing(mHud->parts().part(kCalendarGlow), getUserData()->hasCalendarGlow);
}

void cGameManager::updateSeasonIcon()
{
    // The button shows one picture all year.
}

// Records only the popup's wish. A footprint that still reaches into the footer keeps it hidden
// even when this is called with true.
void cGameManager::toggleFooterDisplay(bool show)
{
    mHud->footerWanted = show;
    mHud->showFooter();
}

void cGameManager::keepFooterClearOf(const Rect& footprint)
{
    const bool covered = mHud->footerMeets(footprint);
    // Touches the nodes only when the answer changes, so it can be called repeatedly with a moving
    // footprint.
    if (std::exchange(mHud->footerCovered, covered) != covered)
        mHud->showFooter();
}

void cGameManager::Hud::showFooter() const
{
    const bool show = footerWanted && !footerCovered;
    parts().show("footer_left", show);
    parts().show("footer_right", show);
    // Shown separately because on a tall screen it is no longer a child of footer_right.
    parts().show(footerBuffer, show);
}

// Walks the footer's nodes and reports the first drawn one that overlaps the box. Nodes hidden by
// themselves are skipped with everything below them.
bool cGameManager::Hud::footerMeets(const Rect& box) const
{
    // Whatever the footer draws, shown or not; bare touch areas draw nothing.
    const auto meets = [&box](const auto& self, const Node& node) -> bool {
        const auto* button = dynamic_cast<const Button*>(&node);
        // A button without a picture for its normal state is a bare touch area and does not count,
        // though its children are still searched.
        const bool draws = button ? button->normalFrame() != nullptr
                                  : dynamic_cast<const Sprite*>(&node) || dynamic_cast<const Text*>(&node) ||
                                        dynamic_cast<const Panel*>(&node);
        if (draws && node.worldBox().intersects(box))
            return true;
        // Children are searched even when the parent misses the box, as they can reach beyond it.
        return std::ranges::any_of(node.children(),
                                   [&](const Node* child) { return child->isVisible() && self(self, *child); });
    };
    // A footprint without height covers nothing, so the footer may show.
    if (box.size.height <= 0)
        return false;
    return std::ranges::any_of(std::array{"footer_left", "footer_right"}, [&](const char* group) {
        const Node* node = parts().findPart(group);
        // Starts below the groups and ignores their own visibility, which showFooter switches. If
        // a hidden group counted as clear, the footer would come back, be covered again and
        // flicker.
        return node && std::ranges::any_of(node->children(), [&](const Node* child) {
                   return child->isVisible() && meets(meets, *child);
               });
    });
}

// Hides and pauses buildings far from the screen. One node's position decides for the whole
// building, so the margin has to be wide enough for pictures that reach into view from a position
// outside it.
void cGameManager::cullOffScreenTiles()
{
    constexpr float kMargin = 360;

    const Rect nearScreen = Director::instance().visibleRect().grown(kMargin);
    for (const cBuildingSaveData* building : getCityLayoutSystem()->getBuildings()) {
        const cTileSaveData* tile = getBuildManager()->getTileSaveData(building->getID());
        // The first node is read below, so a tile without nodes has to be passed over.
        if (!tile || tile->nodes.empty())
            continue;
        const bool near = nearScreen.contains(tile->nodes.front()->worldPosition());
        for (cTileNode* node : tile->nodes) {
            node->setPaused(!near);
            node->setVisible(near);
        }
    }
}
