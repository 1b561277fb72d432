/*
 * Shows one card by picking a layout and a content method from the packet type, then plays its
 * clips. The same object can be initialised again: the blocker tells whether this is a first run,
 * which adds the blocker, the scaling and the appearing clip, while the layout is swapped on each
 * run. There are two ways out: a card of a book type just takes itself out of its parent, and the
 * others grant their reward and then close.
 */
#include "ui/clones/CardPopup.h"

#include "core/Algorithms.h"
#include "core/Utilities.h"
#include "engine/layout/Layout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "save/CityLayoutData.h"

using namespace engine;
using enum sPacketItem::PacketType;

namespace {

constexpr const char* kExitButton = "exit_button/button";
// On exit these types grant nothing, and they open without the celebrating clip.
constexpr std::array kBookTypes{CloneView, AnimalView, AchievementView, CreditView};
constexpr std::array kFanfareTypes{NewClone, SpecialJob,   LandLevel,     Animal, Coins,    Utopium,
                                   Building, MissionClone, SplicedAnimal, Chroma, GachaSkin};

} // namespace

bool cCardPopup::init(std::string id, PacketType type, std::int64_t amount)
{
    const cPeopleData* clone = game()->getCityLayoutSystem()->getPeepData(id);
    // Checked before any field changes, so a refused id leaves a card that is already showing as
    // it was.
    if (clone && !canShowClone(*clone))
        return false;
    mId = std::move(id);
    mType = type;
    mAmount = amount;

    const bool first = !mBlocker;
    if (first) {
        mBlocker = game()->addDarkenBlocker(this);
        game()->scalePopup(this);
    }
    // On a reused card the previous layout goes first; the handlers and texts below are set on the
    // new one.
    removeChild(layout());
    if (!loadPopup(getLayoutFile(), Backing::None))
        return true;

    onTap(kExitButton, [this] { exitButtonPressed(); });
    if (mType == CreditView)
        showCreditCard();
    else if (mType == AchievementView)
        showAchievementCard();
    else
        showCloneCard();

    playTimeline(layout(), getLayoutFile(), "shine", Loop::Yes);
    if (first)
        playClip("appear");
    if (!isBookCard())
        playClip("celebrate");
    return true;
}

bool cCardPopup::isBookCard() const
{
    return contains(kBookTypes, mType);
}

const char* cCardPopup::getLayoutFile() const
{
    switch (mType) {
    case CreditView: return "credits/_credits_card.csb";
    case AchievementView: return "achievements/_achievement_card.csb";
    default: return "clone_ui/clone_card.csb";
    }
}

void cCardPopup::showCloneCard()
{
    onTap(
        "fb_button/button", [this] { fbButtonPressed(); }, TapSound::Silent);
    localizeImage("level_label", "clone_card_level_label");
    localizeImage("utopiacorp_label", "popup_title_utopiacorp");
    if (const cPeopleData* clone = game()->getCityLayoutSystem()->getPeepData(mId))
        showJobHeader(*clone);
    if (contains(kFanfareTypes, mType))
        cUtilities::playSFX("discovery_04.mp3");
    showContent();
}

void cCardPopup::showContent()
{
    switch (mType) {
    case NewClone: return showNewClone();
    case SpecialJob: return showSpecialGene();
    case MissionClone: return showMissionClone();
    case CloneView: return showGalleryJob();
    case LandLevel: return showLandExpansion();
    case Animal:
    case SplicedAnimal:
    case AnimalView: return showAnimal();
    case Coins: return showCurrency("Coin");
    case Utopium: return showCurrency("Utopium");
    case Chroma: return showCurrency("Chroma");
    case Building:
    case BuildingCard: return showBuilding();
    case MissionRecipes: return showMissionRecipes();
    case Animals: return showNineAnimals();
    case ShopPreview: return showShopPreview();
    case ThemeSet: return showThemeSet();
    case GachaSkin: return showGachaSkin();
    // Other types keep the bare frame, with whatever the header filled in.
    default: return;
    }
}

void cCardPopup::playClip(std::string_view clip)
{
    playTimeline(layout(), getLayoutFile(), clip, Loop::No);
}

void cCardPopup::showRecipe(const char* group, const std::string& first, const std::string& second)
{
    const cControls labels = within(group);
    const Text* left = labels.setString(labels.show("top_label"), first);
    labels.show("plus_label");
    // The second label takes the style of the first, so both halves of the formula match. If
    // either is missing, nothing is copied.
    if (Text* right = setString(show("main_label"), second); right && left)
        right->copyStyle(*left);
    hide("bigtop_label");
    playClip("recipe");
}

void cCardPopup::hideAll(std::initializer_list<const char*> paths)
{
    for (const char* path : paths)
        hide(path);
}

void cCardPopup::fbButtonPressed()
{
    // The button itself is silent, so the tap is heard only when there is a callback to run.
    if (const Callback share = getBackButtonCallback()) {
        playTapSound();
        share();
    }
}

void cCardPopup::exitButtonPressed()
{
    // A card that has already left must not grant its reward a second time.
    if (hasLeft())
        return;
    if (isBookCard()) {
        nonPopupExit(true);
        return;
    }
    // Granting may show the next reward, which closes this card.
    applyReward();
    close();
}

void cCardPopup::nonPopupExit(bool removeSelf)
{
    // Emptying the field also resets the card: a later init finds no blocker, adds a new one and
    // plays the appearing clip again.
    removeChild(std::exchange(mBlocker, nullptr));
    if (removeSelf)
        removeFromParent();
    else
        removeChild(layout());
}

// Goes through the exit button, so that the key and a tap run the same handler.
void cCardPopup::hardwareBackBtnPressed()
{
    // Also when the button is hidden, as on a mission clone's card.
    if (auto* exit = findPart<Button>(kExitButton))
        exit->releaseUpEvent();
}
