// The nine requirement slots of the mission preview.
#include "ui/clones/MissionPreviewPopup.h"

#include "city/FeatureBlocker.h"
#include "core/Utilities.h"
#include "engine/layout/Layout.h"
#include "game/GameManager.h"
#include "progress/MissionRewards.h"
#include "progress/MissionSystem.h"
#include "save/CityLayoutData.h"
#include "save/UserData.h"
#include "town/ArrivalCenterSystem.h"
#include "town/SplicerSystem.h"
#include "ui/building/HistoryWords.h"
#include "ui/clones/MissionClonePopup.h"
#include "ui/clones/MissionScreens.h"
#include "ui/clones/SplicerProgressPopup.h"

#include <fmt/core.h>

using namespace engine;
using namespace mission_screens;

namespace {

using Requirement = MissionRequirementType;

constexpr Color kBoardedColor{0, 155, 155};
constexpr int kGridColumns = 3;
// Any icon that a slot can show belongs in this list: clearSlot hides these names and no others,
// so one left out would stay visible after a redraw.
constexpr std::array kSlotIcons{"norequirement", "coin_icon",   "utopium_icon", "chroma_icon", "arriving_icon",
                                "waiting_icon",  "animal_icon", "locked_icon",  "commit_icon", "splicing_icon",
                                "land_icon",     "cps_icon",    "sunburst"};

// Blanks a slot before it is drawn again, since updateView reuses the same nodes. A slot whose
// layout is missing is passed over.
void clearSlot(const cControls& slot)
{
    if (!slot.layout())
        return;
    slot.setString("label", "");
    for (const char* icon : kSlotIcons)
        slot.hide(icon);
    // Earlier draws may have left something running, such as the pulse that showCrewSlot puts on
    // the frame. It would go on changing the colour after the slot's state has changed.
    slot.layout()->stopAllActions();
    if (Node* frame = slot.tint("meepbox", kWhite))
        frame->stopAllActions();
    slot.layout()->removeChildNamed("animal_spr");
    slot.layout()->removeChildNamed("job_peep");
}

// The figure goes into the meepbox first and then moves to the slot's layout, keeping its place
// and size on screen. That is why clearSlot looks for "job_peep" under the layout.
void standInSlot(const cControls& slot, Node* figure)
{
    if (cPeopleData::addToSlot(figure, slot.part("meepbox"), "job_peep"))
        cUtilities::TransferNodeMaintainWorldSpaceAndScale(figure, slot.layout());
}

/// Where the layout shows a slot: in the table's order, whose odd requirements fill slots 0 to 4 and even ones 5 to 8.
int gridPlaceOf(int slot)
{
    // With nine slots, 0 to 4 land on places 0, 2, 4, 6, 8, and 5 to 8 wrap round to 1, 3, 5, 7:
    // slot 6 gives 12 % 9 = 3.
    return 2 * slot % cMissionStaticData::kSlotCount;
}

// A clone without a slot in the arrival center counts as not splicing, which lets showCrewSlot go
// on to the branch for lost clones.
bool isSplicing(const std::string& cloneId)
{
    const sArrivalCenterSlot* slot = cGameManager::getInstance()->getArrivalCenter()->getCloneSlot(cloneId);
    return slot && slot->status == sArrivalCenterSlot::StatusEnum::Splicing;
}

} // namespace

cControls cMissionPreviewPopup::slotAt(int index) const
{
    return slotOf(within("mission_preview/slots_base"), index);
}

// Slots react to taps only when the pod is built. The taps are registered as silent because
// openCrewMember plays the sound itself, once it knows that something will open.
void cMissionPreviewPopup::setUpSlots()
{
    for (int index = 0; index < cMissionStaticData::kSlotCount; ++index) {
        fitSlotLabel(slotAt(index).part("label"));
        if (mPodBuilt)
            slotAt(index).onTap(
                "button", [this, index] { slotBtnHandler(index); }, TapSound::Silent);
    }
}

// Drops the unused rows, centres the last one kept and shortens the frame to match. Slots move
// relative to where they stand, so a second call on the same layout would shift that row again.
void cMissionPreviewPopup::fitGridToRequirements()
{
    std::array<Node*, cMissionStaticData::kSlotCount> byPlace{};
    // Starting at 1 keeps one row for a mission without requirements; with 0, the loop over the
    // last row would begin at place -3.
    int used = 1;
    for (int index = 0; index < cMissionStaticData::kSlotCount; ++index) {
        byPlace[static_cast<std::size_t>(gridPlaceOf(index))] = slotAt(index).layout();
        if (mission().definition.getRequirement(index).type != Requirement::None)
            used = std::max(used, gridPlaceOf(index) + 1);
    }
    // The steps below use the nodes without a null check, so a layout that lacks a slot keeps its
    // full grid.
    if (std::ranges::count(byPlace, nullptr) > 0)
        return;

    // The last row that is kept shows only its requirements, in the middle.
    const Vec2 pitch{byPlace[1]->position().x - byPlace[0]->position().x,
                     byPlace[0]->position().y - byPlace[kGridColumns]->position().y};
    // Rounds up: 5 used places give (5 + 2) / 3 = 2 rows, with 5 - 3 = 2 slots in the last.
    const int rows = (used + kGridColumns - 1) / kGridColumns;
    const int inLastRow = used - (rows - 1) * kGridColumns;
    for (int place = (rows - 1) * kGridColumns; place < std::ssize(byPlace); ++place) {
        Node* slot = byPlace[static_cast<std::size_t>(place)];
        slot->setVisible(place < used);
        // Half a column for each missing slot: a lone slot moves one whole pitch to the middle
        // column, a pair moves half a pitch, and a full row stays put.
        slot->setPositionX(slot->position().x + pitch.x * static_cast<float>(kGridColumns - inLastRow) / 2);
    }
    const int allRows = std::ssize(byPlace) / kGridColumns;
    shortenFrame(pitch.y * static_cast<float>(allRows - rows), {},
                 {"mission_preview/reward_ribbon", "mission_preview/page_buttons", "chroma_base"});
}

void cMissionPreviewPopup::updateView()
{
    // The mission may be gone by the time of a redraw, and the slots below read it without asking
    // again.
    if (!layout() || !missions().getMission(mMissionId))
        return;
    const bool fromList = getLastPopupHistory() == history::kMissionControl;
    show("back_button", fromList);
    show("flip_button", isUnlocked(Feature::SchoolOfMagic) && mPodInTown && !fromList);
    game()->createChromaPanel(part("chroma_base"));

    missions().animalsMet = true;
    missions().resetAcquirementCache();
    mAnimalPool = game()->getCityLayoutSystem()->getAnimalSaveDataMap();
    const cUserData& user = *game()->getUserData();
    // The slots share these balances in index order. With 500 coins and two slots asking 300 each,
    // the first leaves 200 and is tinted as met, the second leaves -100 and is not.
    sBalances balances{user.currentCoins, user.currentUtopium, user.currentChroma};
    for (int index = 0; index < cMissionStaticData::kSlotCount; ++index) {
        clearSlot(slotAt(index));
        showRequirement(index, balances);
    }
    updateCompletePulse();
}

void cMissionPreviewPopup::showRequirement(int index, sBalances& balances)
{
    const cControls slot = slotAt(index);
    const auto showPrice = [&slot](const char* icon, std::string text, std::int64_t price, std::int64_t& balance) {
        slot.show(icon);
        slot.setString("label", std::move(text));
        // Deducted even when it cannot be paid, so a later, cheaper slot in the same currency is
        // not shown as met either. A balance of exactly 0 counts as paid.
        balance -= price;
        if (balance >= 0)
            slot.tint("meepbox", kMetColor);
    };

    const cMissionRequirement& requirement = mission().definition.getRequirement(index);
    const int amount = requirement.amount;
    switch (requirement.type) {
    case Requirement::None: slot.show("norequirement"); break;
    case Requirement::Coins: {
        // The requirement's amount is not yet a number of coins; the label and the balance both
        // need the converted value.
        const std::int64_t coins = missionCoinValue(amount);
        showPrice("coin_icon", cUtilities::convertMillionthNumber(coins), coins, balances.coins);
        break;
    }
    case Requirement::Utopium: showPrice("utopium_icon", utopiumText(amount), amount, balances.utopium); break;
    case Requirement::Chroma:
        spinSunburst(slot);
        showPrice("chroma_icon", chromaText(amount), amount, balances.chroma);
        break;
    case Requirement::Job: showCrewSlot(index); break;
    case Requirement::Animal: showNamedAnimalSlot(index); break;
    case Requirement::AnimalCategory:
    case Requirement::AnimalTier: showAnimalChoiceSlot(index); break;
    case Requirement::BaseCPS:
    case Requirement::BaseLand: showGrowthSlot(index); break;
    default: setupLockedSlot(index); break;
    }
}

void cMissionPreviewPopup::setupLockedSlot(int index) const
{
    slotAt(index).show("locked_icon");
    slotAt(index).setString("label", "");
}

void cMissionPreviewPopup::showGrowthSlot(int index)
{
    const cControls slot = slotAt(index);
    const cUserData& user = *game()->getUserData();
    const cMissionRequirement& requirement = mission().definition.getRequirement(index);
    const bool land = requirement.type == Requirement::BaseLand;
    const int current = land ? user.currentLandCount : game()->getCityLayoutSystem()->getMaxCPS();
    const int record = land ? user.missionBaseLand : user.missionBaseCps;

    int target = land ? mission().baseLandTarget : mission().baseCpsTarget;
    // With no starting value on record and no pod built, the target is a forecast from the current
    // value, and the slot gets no met colour. Otherwise the mission's stored target holds, and
    // reaching it exactly is enough.
    if (record == 0 && !mPodBuilt)
        target = cMissionSaveData::targetAbove(current, requirement.amount);
    else if (current >= target)
        slot.tint("meepbox", kMetColor);

    slot.show(land ? "land_icon" : "cps_icon");
    if (!land)
        playTimeline(slot.layout(), "terrain_notifs/missionreq_cps.csb", "animation0", Loop::Yes);
    slot.setText("label", land ? "MissionControl_Base_Land" : "MissionControl_Base_CPS", target);
    slot.setString(slot.show("inner_label"), fmt::format("{}/{}", current, target));
}

// ---- The crew ----

void cMissionPreviewPopup::showCrewSlot(int index)
{
    const cControls slot = slotAt(index);
    const cMissionRequirement& requirement = mission().definition.getRequirement(index);
    const cJobStaticData* wanted = game()->getSplicer()->getJobStaticDataByID(requirement.name);
    // An unknown job locks the slot unless the place takes any job, so from here on a null
    // `wanted` means any job.
    if (!wanted && !requirement.isAnyJob())
        return setupLockedSlot(index);
    slot.setString("label", wanted ? wanted->getDisplayName() : localized("MissionControl_Any"));

    // This holds its own copy of the id and gender, so the figure can still be drawn after
    // clearAcquirement below.
    const sCrewMember member = readCrewMember(mission(), index);
    if (member.cloneId.empty()) {
        mission().unacquire(index);
        slot.show(index == getMissionPodArrivingSlotIndex() ? "arriving_icon" : "waiting_icon");
    } else if (isSplicing(member.cloneId)) {
        slot.show("splicing_icon");
    } else if (mission().isAcquired(index)) {
        // A place open to any job takes the job from the acquirement. If that is unknown too, the
        // frame gets the plain met colour and the figure the blank suit.
        const cJobStaticData* job = wanted ? wanted : member.job;
        slot.tint("meepbox", job ? cSplicerSystem::getJobGroupColor(job->group) : kMetColor);
        standInSlot(slot, makeCrewFigure(job, member.male));
    } else {
        // A clone that the arrival center has lost can never be spliced, so its place is given up.
        if (!game()->getArrivalCenter()->getCloneSlot(member.cloneId))
            mission().clearAcquirement(index);
        // A lost clone is still drawn as aboard this once; the next updateView reads the place
        // afresh.
        cGameManager::pulseNode(slot.part("meepbox"), kBlinkSeconds, kMetColor, kBoardedColor);
        standInSlot(slot, makeCrewFigure(nullptr, member.male));
    }
}

int cMissionPreviewPopup::getMissionPodArrivingSlotIndex() const
{
    // Comparing addresses makes sure that this is the very mission next in line for crew, so at
    // most one of its slots shows the arriving icon.
    const bool next =
        game()->getArrivalCenter()->isAnyCloneArriving() && missions().findMissionNeedingCrew() == &mission();
    return next ? mission().hasJobVacancyAtIndex() : cMissionSaveData::kNoSlot;
}

// ---- Taps ----

void cMissionPreviewPopup::slotBtnHandler(int index)
{
    const Requirement type = mission().definition.getRequirement(index).type;
    if (type == Requirement::Job)
        openCrewMember(index);
    // The animal that steps out may be the one that another slot lacks.
    else if ((type == Requirement::AnimalCategory || type == Requirement::AnimalTier) && chooseNextAnimal(index))
        updateView();
}

void cMissionPreviewPopup::openCrewMember(int index)
{
    const std::string cloneId = mission().getCloneID(index);
    // A free place has no clone to open and an acquired one is done, so such taps end without a
    // sound.
    if (cloneId.empty() || mission().isAcquired(index))
        return;
    playTapSound();
    if (isSplicing(cloneId))
        openChild(cSplicerProgressPopup::create(cloneId), mission().podTileId);
    else
        openChild(cMissionClonePopup::create(cloneId, &mission()), mission().podTileId);
}
