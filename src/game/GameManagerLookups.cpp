// Colour tables, counts, camera shortcuts and sound switches.
#include "game/GameManager.h"

#include "city/BuildTerrain.h"
#include "city/GQBuildManager.h"
#include "city/TileNode.h"
#include "core/Algorithms.h"
#include "core/Random.h"
#include "core/Settings.h"
#include "core/TextDatabase.h"
#include "core/Utilities.h"
#include "engine/action/Actions.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "save/CityLayoutData.h"
#include "town/MiniQuestSystem.h"

using namespace engine;

namespace {

// Answers small questions for the rest of the game: which colour belongs to a type, slot, category
// or tier, how many workplaces are full, where the camera should go and how loud sound is. The
// colour methods share colorAt, which turns an index outside a table into a fallback colour, so
// the order of each table is part of its meaning. The counts walk the city's buildings anew on
// each call and keep nothing. Camera and flash helpers look up their building first and do nothing
// when it is missing.
constexpr Color kGroundColor{85, 245, 161};
constexpr Color kPathColor{85, 161, 245};
constexpr Color kLandmarkColor{226, 212, 2};
constexpr Color kWorkColor{0, 0, 255};
constexpr Color kSpecialColor{3, 222, 247};
/// In the order of `BuildType`, up to the town hall.
constexpr Color kBuildTypeColors[] = {
    kGroundColor, kPathColor,    kPathColor, kPathColor,    kPathColor,     kPathColor, kGroundColor,   {0, 246, 255},
    {255, 77, 6}, {255, 213, 0}, kPathColor, kSpecialColor, kLandmarkColor, kWorkColor, kLandmarkColor, kWorkColor};
// Reaches far beyond the table above, which ends at 15. Random draws from 16 to 55 therefore fall
// back to kSpecialColor, which makes it the most frequent result.
constexpr int kLastDrawnBuildType = 55;

// This index gets a random colour instead of a fixed one. The white entry at position 19 is only a
// placeholder that keeps the colours after it at their own indices.
constexpr int kRandomSlotColor = 19;
constexpr Color kPeepSlotColors[] = {{246, 58, 246},  {187, 228, 30},  {165, 165, 31}, {253, 189, 13}, {243, 33, 128},
                                     {61, 179, 14},   {217, 235, 12},  {9, 223, 165},  {85, 85, 236},  {70, 178, 65},
                                     {226, 76, 80},   {154, 103, 232}, {223, 113, 70}, {55, 244, 179}, {179, 163, 30},
                                     {243, 178, 155}, {116, 56, 150},  {130, 32, 64},  {57, 115, 42},  kWhite,
                                     {232, 26, 32},   {61, 14, 179},   {179, 14, 61}};

/// From category 1 on.
constexpr Color kCategoryColors[] = {{0, 246, 255},   {255, 246, 0},  {192, 255, 0},  {255, 0, 115},   {255, 156, 0},
                                     {235, 217, 12},  {9, 223, 165},  {70, 178, 65},  {105, 105, 236}, {226, 76, 80},
                                     {154, 103, 232}, {189, 94, 179}, {223, 113, 70}, {179, 163, 30}};
// The order has to match CategoryType, because returnCategory turns the position plus one into the
// enum value.
constexpr std::array<std::string_view, 8> kCategoryWords{
    "RESIDENTIAL", "ADMINISTRATION", "BUSINESS", "CREATIVE", "ENTERTAINMENT", "F&B", "SCIENCE", "SERVICES"};

// Tiers below this borrow the category colours; without the exception, tier 6 would get the sixth
// of them, {235, 217, 12}.
constexpr int kTopAnimalTier = 6;
constexpr Color kTopAnimalTierColor{233, 168, 27};

constexpr std::array kQuestHosts{BuildType::Bank, BuildType::Park, BuildType::MissionControl, BuildType::Altar,
                                 BuildType::TVStation};

// Accepts any index, negative ones included, so callers may subtract or convert without checking
// the range first.
Color colorAt(std::span<const Color> table, int index, Color fallback)
{
    return index >= 0 && index < std::ssize(table) ? table[index] : fallback;
}

std::uint8_t randomChannel()
{
    return static_cast<std::uint8_t>(randomInt(0, 255));
}

// Compares for equality only, so a building with capacity 0 and no occupants counts as full.
bool isFull(const cBuildingSaveData& building)
{
    return building.occupants == building.capacity;
}

} // namespace

Color cGameManager::getBuildTypeColor(BuildType type)
{
    return colorAt(kBuildTypeColors, static_cast<int>(type), kSpecialColor);
}

Color cGameManager::getRandomBuildTypeColor()
{
    return colorAt(kBuildTypeColors, randomInt(0, kLastDrawnBuildType), kSpecialColor);
}

Color cGameManager::getPeepSlotColors(int index)
{
    // Checked before the table, and drawn anew on each call: asking twice for this slot gives two
    // different colours, so a caller that needs a steady one has to keep it.
    if (index == kRandomSlotColor)
        return {randomChannel(), randomChannel(), randomChannel()};
    return colorAt(kPeepSlotColors, index, kBlack);
}

Color cGameManager::getBuildMenuBtnColors(int category)
{
    // Categories count from 1 and the table from 0. Category 1 takes the first colour, 14 the
    // last, and 0 or 15 gives white.
    return colorAt(kCategoryColors, category - 1, kWhite);
}

Color cGameManager::getAnimalTierColor(int tier)
{
    return tier == kTopAnimalTier ? kTopAnimalTierColor : getBuildMenuBtnColors(tier);
}

// The match is exact, capitals included. "BUSINESS" stands at position 2 and gives value 3; an
// unknown word gives None.
CategoryType cGameManager::returnCategory(const std::string& word)
{
    const auto found = std::ranges::find(kCategoryWords, word);
    return found == kCategoryWords.end() ? CategoryType::None
                                         : static_cast<CategoryType>(found - kCategoryWords.begin() + 1);
}

// Switches between the colours at once, without fading, and holds each for the given seconds. It
// runs until the node's actions are stopped, and it does not stop an earlier pulse itself.
void cGameManager::pulseNode(Node* node, float seconds, Color first, Color second)
{
    if (node) {
        node->runAction(act::forever(
            act::sequence(act::tintTo(0, first), act::delay(seconds), act::tintTo(0, second), act::delay(seconds))));
    }
}

// Puts a copy beside the model, under the same parent, which then holds it. The old copy is
// removed even if no new one can be made, so the caller must replace its pointer with the result,
// null included.
Text* cGameManager::duplicateText(Text* model, Text* old)
{
    if (old)
        old->removeFromParent();
    if (!model || !model->parent())
        return nullptr;

    auto* copy = make<Text>();
    copy->copyStyle(*model);
    copy->setColor(model->color());
    copy->setScale(model->scale());
    copy->setAnchor(model->anchor());
    copy->setPosition(model->position());
    model->parent()->addChild(copy, model->localZ(), model->name() + "_copy");
    cTextDatabase::getInstance()->ApplyStyle(copy);
    return copy;
}

void cGameManager::specialButtonSetter(Node* node)
{
    for (const char* name : {"red_button", "orange_button"}) {
        if (Widget* button = node ? node->find<Widget>(name) : nullptr) {
            button->setTouchEnabled(true);
            // Lets a touch on the button go on to whatever else listens beneath it.
            button->setSwallowTouches(false);
        }
    }
}

cBuildingSaveData* cGameManager::getFirstFoundWorkplace(const std::string& kind) const
{
    return getCityLayoutSystem()->getFirstFoundWorkplace(kind, false);
}

int cGameManager::getNoOfFullWorkplaces(int limit) const
{
    const auto full = static_cast<int>(std::ranges::count_if(getCityLayoutSystem()->getBuildings(), [](auto* building) {
        return isWorkplace(building->getKindBuildType()) && isFull(*building);
    }));
    // A limit of -1 means no cap. With 7 full workplaces, a limit of 5 gives 5 and -1 gives 7.
    return limit == -1 ? full : std::min(full, limit);
}

int cGameManager::howManyFullWorkplace(const std::string& kind) const
{
    // Matches by the name of the kind alone and, unlike getNoOfFullWorkplaces, does not check that
    // it is a workplace.
    return static_cast<int>(std::ranges::count_if(getCityLayoutSystem()->getBuildings(), [&](auto* building) {
        return building->getKindName() == kind && isFull(*building);
    }));
}

bool cGameManager::hasXFullWorkplace(int count, const std::string& kind) const
{
    return howManyFullWorkplace(kind) >= count;
}

bool cGameManager::isBldgStaticDataFromHousesNDecors(const std::string& kind) const
{
    return std::ranges::any_of(getCityLayoutSystem()->getHousesDecorTable(),
                               [&](const auto& tier) { return tier.second.contains(kind); });
}

void cGameManager::processMiniQuestNPCDismiss(const cBuildingSaveData* building)
{
    // workplaceData is tested here because its name is read below to find the quest.
    if (!building || !building->workplaceData || !contains(kQuestHosts, building->getKindBuildType()))
        return;
    cMiniQuestSystem& quests = *getMiniQuestSystem();
    cMiniQuest* quest = quests.getQuest(cMiniQuestSystem::convertBuildingRelatedToID(building->workplaceData->name));
    const cBuildingSaveData* host = quest ? quest->getBuildingSaveDataRelated() : nullptr;
    // The quest must belong to this very building, not just to one of the same kind, and must be
    // ready. Only a mark is set here; the dismissal itself is not carried out.
    if (host && host->getID() == building->getID() && quest->isReady())
        quests.setToBeDismissed(true);
}

void cGameManager::panTo(PanTarget target)
{
    const cBuildingSaveData* building =
        target == PanTarget::Heart
            ? getHeartResidence()
            : getFirstFoundWorkplace(target == PanTarget::TownHall ? kTownHallName : kArrivalCenterName);
    // The heart's residence can be missing, for instance when no heart is up, and the camera then
    // stays where it is.
    if (building && getTerrain())
        getTerrain()->panToTile(building->getCoord().toVec2(), cTerrain::kAtGlideSpeed);
}

void cGameManager::flashArrivalCenter()
{
    const cBuildingSaveData* center = getFirstFoundWorkplace(kArrivalCenterName);
    if (const cTileSaveData* tile = center ? getBuildManager()->getTileSaveData(center->getID()) : nullptr) {
        for (cTileNode* node : tile->nodes)
            node->flashColor(kArrivalCenterFlashColor);
    }
}

void cGameManager::playBGM()
{
    // Leaves a running track alone, so repeated calls do not restart the music or change the song.
    if (!cUtilities::isBGMPlaying())
        cUtilities::playTrack(randomIndex(kMusicPlaylist.size()));
}

// Reads both switches and sets both volumes each time, so one call is enough after either has
// changed.
void cGameManager::applySoundSettings()
{
    // Any volume but exactly 1 counts as off. Music that is off is also silent, because a video resumes
    // whatever music was paused.
    constexpr float kEffectsOff = 0.9f;
    constexpr float kMusicOff = 0;
    cUtilities::setSFXVolume(settings::kSoundOn.get() ? 1 : kEffectsOff);
    cUtilities::setBGMVolume(settings::kMusicOn.get() ? 1 : kMusicOff);
}
