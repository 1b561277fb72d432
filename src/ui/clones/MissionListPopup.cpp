/*
 * Shows the mission lists row by row and turns a tap on a row into a preview, a free draw or the
 * offer of a bought one. Rows are numbered across all the lists, and cMissionSystem translates a
 * row into a mission type and an index within that type. On the first visit the lists are drawn
 * before the rows are filled, because fillRow shows whatever the saved lists hold at that moment.
 * After a confirmed free draw a new popup replaces this one, while a bought draw goes straight to
 * the preview of the mission it brought.
 */
#include "ui/clones/MissionListPopup.h"

#include "city/BuildingSaveData.h"
#include "city/TileNode.h"
#include "core/TimeModule.h"
#include "core/Utilities.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "progress/MissionRewards.h"
#include "progress/MissionSystem.h"
#include "save/PeopleData.h"
#include "save/UserData.h"
#include "town/SplicerSystem.h"
#include "ui/building/HistoryWords.h"
#include "ui/clones/MissionPreviewPopup.h"
#include "ui/clones/MissionScreens.h"

using namespace engine;
using namespace mission_screens;

namespace {

/// By season.
constexpr std::array kSeasonPictures{"popups/EasterMission.png", "popups/ValentineMission.png",
                                     "popups/HalloweenMission.png", "popups/XmasMission.png"};
constexpr float kSeasonPictureScale = 2;

/// Null for a free row.
const cMissionSaveData* missionInRow(int row)
{
    // The call overwrites both arguments: `row` goes in as a row of the whole display and comes
    // back as an index within `type`. It must not be used as a display row afterwards.
    MissionType type = MissionType::Unknown;
    cMissionSystem::getIndexAndTypeFromMissionListToSavedMission(row, type);
    return missions().isMissionSaveOfTypeIndexValid(row, type) ? missions().getMissionSaveOfType(type)[row] : nullptr;
}

/// The first visit fills every row, and costs no refresh.
void drawFirstMissions()
{
    if (missions().haveListsBeenDrawn())
        return;
    cUserData& user = *cUserData::getInstance();
    missions().checkForDiscontinuedMissions();
    for (int row = 0; row < cMissionSystem::kListRows; ++row) {
        // Each draw starts from an unspent allowance, whatever the draw before it added to the
        // count. The reset after the loop does the same for the last one.
        user.missionRefreshesUsed = 0;
        missions().refreshMissionListIndex(cMissionSystem::getMissionSlotType(row));
    }
    user.missionRefreshesUsed = 0;
    user.missionListsDrawn = true;
    missions().saveToFile();
}

/// Returns the tile on show, or null.
cTileNode* showBuilding(const cControls& slot, const std::string& kind)
{
    slot.setText("inner_label", "MissionControl_Reward_Special");
    // The tile display puts its tile under the base as a child, so the first child is the tile to
    // return. A missing base, an empty one or a child of another type gives null.
    Node* base = slot.part("building_base");
    cGameManager::getInstance()->setupTileDisplay(base, kind);
    return base && !base->children().empty() ? dynamic_cast<cTileNode*>(base->children().front()) : nullptr;
}

void showSpecialGene(const cControls& slot, SeasonType season)
{
    const Node* box = slot.part("meepbox");
    if (!box)
        return;
    // A season beyond the table falls through to the mystery figure. The cast covers negative
    // values too: -1 becomes a huge unsigned number and fails the bound.
    if (const auto index = static_cast<std::size_t>(season); index < kSeasonPictures.size()) {
        if (Sprite* picture = Sprite::create(kSeasonPictures[index])) {
            picture->setScale(kSeasonPictureScale);
            slot.layout()->addChild(picture);
        }
        return;
    }
    const cJobStaticData* mystery = cGameManager::getInstance()->getSplicer()->getJobStaticDataByName("SpecialClone");
    if (Node* figure = cPeopleData::getPersonNode(mystery, nullptr, true, 1)) {
        // The figure is set a third of the box's height below the box's position, so a box 60 high
        // puts it 20 lower.
        figure->setPosition(box->position() - Vec2{0, box->contentSize().height / 3});
        slot.layout()->addChild(figure);
    }
}

void showReward(const cControls& slot, const cMissionStaticData& mission)
{
    // Coins, utopium and chroma differ only in icon and text, so they share this step.
    const auto showSum = [&slot](const char* icon, std::string text) {
        slot.show(icon);
        slot.setString("inner_label", std::move(text));
    };
    const int amount = mission.rewardAmount;

    spinSunburst(slot);
    switch (mission.rewardType) {
        using enum MissionRewardType;
    // The stored amount is not yet a sum of coins; missionCoinValue turns it into one before it is
    // shortened for display.
    case Coins: showSum("coin_icon", cUtilities::convertMillionthNumber(missionCoinValue(amount))); break;
    case Utopium: showSum("utopium_icon", utopiumText(amount)); break;
    case Chroma: showSum("chroma_icon", chromaText(amount)); break;
    case SpecialJob:
    case SeasonalJob: showSpecialGene(slot, mission.season); break;
    case Building: showBuilding(slot, mission.rewardName); break;
    case Recipes: slot.show("clone_icon"); break;
    case NineAnimals: slot.show("animal_icon"); break;
    default: break;
    }
}

} // namespace

bool cMissionListPopup::init()
{
    if (loadPopup(kLayout)) {
        game()->createChromaPanel(part("chroma_base"));
        show("mission_list");
        hide("mission_preview");
        show("timer_label");
        setText("title_label", "MissionControl_ListHeader");
        setText("mission_list/hint_label", "MissionControl_MoreMissionHint");
        for (const MissionType type : cMissionSystem::kListTypes) {
            const std::string list = cMissionSystem::getMissionTypeStr(type);
            setText("mission_list/" + list + "_label", "MissionControl_List_" + list);
        }

        onTap("exit_button/button", [this] { close(); });
        onTap("back_button/button", [this] { backBtnHandler(); });
        backKeyPresses({"back_button/button", "exit_button/button"});

        drawFirstMissions();
        for (int row = 0; row < cMissionSystem::kListRows; ++row)
            fillRow(row);
    }
    // Fills the timer and the refresh count at once, so the labels don't show their layout text
    // until the first frame.
    update(0);
    scheduleUpdate();

    // The flag is set and saved in the callback, not when the intro opens, so an intro that never
    // calls back is shown again on the next visit.
    if (!missions().chromaIntroDone) {
        showIntro("MissionControl_ChromaIntro", [] {
            missions().chromaIntroDone = true;
            missions().saveToFile();
        });
    }
    return true;
}

void cMissionListPopup::update(float /*dt*/)
{
    // Both labels are worked out anew on each update. With a maximum of 5 refreshes and 2 used,
    // the second would show 3.
    setText("timer_label", "MissionControl_ReplenishIn_X",
            cUtilities::CreateTimeString(game()->getUserData()->timeUntilDailyReset(), cUtilities::kShortTimeParts));
    setText("subtitle_label", "MissionControl_RefreshLeft_X",
            cMissionSystem::kMaxRefreshes - game()->getUserData()->missionRefreshesUsed);
}

void cMissionListPopup::fillRow(int row)
{
    const cControls slot = slotOf(within("mission_list"), row);
    // The button is silent because slotBtnHandler plays the sound itself, once it knows that the
    // tap opens a mission.
    slot.onTap(
        "button", [this, row] { slotBtnHandler(row); }, TapSound::Silent);
    fitSlotLabel(slot.part("label"));
    fitSlotLabel(slot.show("inner_label"));

    const cMissionSaveData* mission = missionInRow(row);
    if (!mission) {
        // The random mission is drawn only to learn whether the type has a candidate left; the
        // result is dropped and the list stays as it is.
        const bool canDraw = missions().getRandomMission(cMissionSystem::getMissionSlotType(row));
        slot.show(canDraw ? "refresh_icon" : "locked_icon");
        slot.setText("label", canDraw ? "MissionControl_AwaitRefresh" : "MissionControl_NoMissionLeft");
        return;
    }
    slot.setString("label", titleOf(mission->definition.id));
    // An empty pod tile id means that no pod is built yet, so the row advertises the reward.
    // Afterwards it shows the rocket in the mission's colours instead.
    if (mission->podTileId.empty())
        showReward(slot, mission->definition);
    else
        game()->colorRocketTileNode(showBuilding(slot, "RocketShip"), mission);
}

void cMissionListPopup::backBtnHandler()
{
    // Without a Mission Control among the workplaces there is nothing to go back to, and the popup
    // just closes.
    if (const cBuildingSaveData* building = game()->getFirstFoundWorkplace("MissionControl"))
        game()->backToSpecialWorkPopup(building->getID());
    close();
}

void cMissionListPopup::slotBtnHandler(int row)
{
    if (const cMissionSaveData* mission = missionInRow(row)) {
        playTapSound();
        return openPreview(mission->definition.id);
    }
    const MissionType type = cMissionSystem::getMissionSlotType(row);
    // A locked row has no candidate, so the tap ends here before any refresh is asked for or
    // offered.
    if (!missions().getRandomMission(type))
        return;
    if (missions().hasRefreshes())
        askToDraw(type);
    else
        offerRefresh(this, [this, type] { drawBought(type); });
}

void cMissionListPopup::openPreview(const std::string& missionId)
{
    openChild(cMissionPreviewPopup::create(missionId, true), history::kMissionControl);
}

void cMissionListPopup::askToDraw(MissionType type)
{
    const auto draw = [this, type] {
        missions().refreshMissionListIndex(type);
        missions().saveToFile();
        rebuild();
    };
    ask(localized("MissionControl_RefreshConfirm"), draw, {}, BarStyle::Blue);
    // The blocker is taken away by the bar's own callback. If no bar came up, nothing would remove
    // it and the list would stay covered, so none is made.
    if (!isAsking())
        return;

    // The blocker goes with the bar, by whatever route that leaves.
    const Weak<Node> blocker(makeScreenBlocker(kDarkenOpacity));
    layout()->addChild(blocker.get());
    game()->adoptDropNotif(BarStyle::Blue, this, [blocker] {
        if (blocker)
            blocker->removeFromParent();
    });
}

void cMissionListPopup::drawBought(MissionType type)
{
    // The watch must be made before the draw: it notes the list as it was, and findNewcomer tells
    // the new mission by comparison.
    const cListWatch list(type);
    if (!missions().refreshMissionListIndex(type))
        return game()->dropNotice(localized("MissionControl_CannotSkip"));
    missions().saveToFile();
    openPreview(list.findNewcomer());
}
