// The "MISSIONS" text: the running missions joined by "|", "DONE:", what is completed joined by ",", and a flag.
// A running mission carries its whole definition, so a change to the table never alters one in progress.
#include "progress/MissionSystem.h"

#include "core/Algorithms.h"
#include "core/Parse.h"
#include "core/Report.h"
#include "core/StringHelper.h"
#include "core/Utilities.h"
#include "game/GameManager.h"
#include "progress/CalendarSystem.h"
#include "save/SaveFiles.h"
#include "save/UserData.h"
#include "town/ArrivalCenterSystem.h"

namespace {

using Fields = std::vector<std::string>;

constexpr int kSlotCount = cMissionStaticData::kSlotCount;
constexpr char kDoneMarker[] = "DONE:";
constexpr char kChromaIntroMarker[] = "|ChromaIntroDone|";
/// Stands in a slot that was fulfilled before missions took clones.
constexpr char kPlaceholderCrew[] = "Clone0~M~Mayor";

/// The fields of a record, joined by ",". Older records end before the targets.
enum Field : std::size_t {
    Id,
    Pod,
    Type,
    Reward,
    Season,
    Prerequisite,
    FirstSlot,
    NeedAltar = FirstSlot + kSlotCount,
    NeedJobs,
    CpsTarget,
    LandTarget,
    FieldCount,
};

// The oldest records hold only the id, the pod and the acquirements.
constexpr std::size_t kOldFirstSlot = Pod + 1;
constexpr std::size_t kOldFieldCount = kOldFirstSlot + kSlotCount;

std::string writeRecord(const cMissionSaveData& mission)
{
    const cMissionStaticData& definition = mission.definition;
    Fields fields(FieldCount);
    fields[Id] = definition.id;
    fields[Pod] = hideBlanks(mission.podTileId);
    fields[Type] = cMissionSystem::convertMissionType(definition.type);
    fields[Reward] =
        cMissionSystem::pairMissionRewardString(definition.rewardType, definition.rewardAmount, definition.rewardName);
    fields[Season] = cCalendarSystem::getSeasonStr(definition.season);
    fields[Prerequisite] = definition.prerequisite;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const std::string acquirement = mission.getAcquirementSaveStr(slot);
        fields[FirstSlot + slot] = cMissionSystem::makeMissionRequirementStr(definition.getRequirement(slot)) + "@" +
                                   (acquirement.empty() ? kNoSavedText : acquirement);
    }
    fields[NeedAltar] = definition.needAltar ? "Y" : "N";
    fields[NeedJobs] = std::to_string(definition.needNoOfJobs);
    fields[CpsTarget] = std::to_string(mission.baseCpsTarget);
    fields[LandTarget] = std::to_string(mission.baseLandTarget);
    return join(fields, ",");
}

void readReward(cMissionStaticData& definition, const std::string& code)
{
    definition.rewardType = MissionRewardType::None;
    definition.rewardAmount = 0;
    definition.rewardName.clear();
    cMissionSystem::unpairMissionRewardString(code, definition.rewardType, definition.rewardAmount,
                                              definition.rewardName);
}

/// Reads "requirement@acquirement". An empty requirement is how one of an unknown kind was written.
bool readSlot(cMissionSaveData& mission, int slot, const std::string& field)
{
    if (field.empty())
        return true;
    const Fields parts = split(field, "@");
    const auto requirement = cMissionSystem::makeMissionRequirementWithPairString(parts[0]);
    if (parts.size() < 2 || (!requirement && !parts[0].empty()))
        return false;
    if (requirement)
        mission.definition.setRequirement(slot, *requirement);
    if (parts[1] != kNoSavedText)
        mission.setAcquirement(slot, parts[1]);
    return true;
}

int deriveTarget(const cMissionStaticData& definition, MissionRequirementType kind, int base)
{
    if (!definition.hasReqOfType(kind))
        return cMissionSaveData::kNoTarget;
    return cMissionSaveData::targetAbove(base, definition.getTopAmtOfReqOfType(kind));
}

std::optional<cMissionSaveData> readRecord(const Fields& fields)
{
    if (fields.size() < CpsTarget || fields[Id].empty())
        return std::nullopt;

    auto mission = cMissionSaveData::create({}, restoreBlanks(fields[Pod]));
    cMissionStaticData& definition = mission.definition;
    definition.id = fields[Id];
    definition.type = cMissionSystem::convertMissionType(fields[Type]);
    readReward(definition, fields[Reward]);
    definition.season = cCalendarSystem::getSeasonInt(fields[Season]);
    definition.prerequisite = fields[Prerequisite];
    definition.needAltar = fields[NeedAltar] == "Y";
    definition.needNoOfJobs = toInt(fields[NeedJobs]);
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (!readSlot(mission, slot, fields[FirstSlot + slot]))
            return std::nullopt;

    if (fields.size() >= FieldCount) {
        mission.baseCpsTarget = toInt(fields[CpsTarget]);
        mission.baseLandTarget = toInt(fields[LandTarget]);
    } else {
        const cUserData* user = cUserData::getInstance();
        mission.baseCpsTarget = deriveTarget(definition, MissionRequirementType::BaseCPS, user->missionBaseCps);
        mission.baseLandTarget = deriveTarget(definition, MissionRequirementType::BaseLand, user->missionBaseLand);
    }
    return mission;
}

/// What was fulfilled stays fulfilled, whatever the table now asks for in that slot; the rest starts over.
void convertOldSlot(cMissionSaveData& mission, int slot, const std::string& text)
{
    const bool wantsClone = mission.definition.getRequirement(slot).isJob();
    mission.setAcquirement(slot, text);
    if (mission.isAcquired(slot)) {
        if (!wantsClone)
            mission.definition.setRequirement(slot, {MissionRequirementType::Job, 0, cMissionRequirement::kAny});
        mission.setAcquirement(slot, kPlaceholderCrew);
        return;
    }
    if (!wantsClone && contains(text, "Clone"))
        cGameManager::getInstance()->getArrivalCenter()->dismissClone(mission.getCloneID(slot));
    mission.clearAcquirement(slot);
}

std::optional<cMissionSaveData> readOldRecord(const Fields& fields, const cMissionStaticData* definition)
{
    if (!definition)
        return std::nullopt;
    auto mission = cMissionSaveData::create(*definition, restoreBlanks(fields[Pod]));
    readReward(mission.definition, definition->oldReward);
    for (int slot = 0; slot < kSlotCount; ++slot)
        convertOldSlot(mission, slot, fields[kOldFirstSlot + slot]);
    return mission;
}

} // namespace

void cMissionSystem::saveToFile()
{
    removeBlankDoneEntryHotfix();
    Fields records;
    for (const auto& [id, mission] : mRunning)
        records.push_back(writeRecord(mission));
    cUserData::getInstance()->missions =
        join(records, "|") + kDoneMarker + writeDoneList() + (chromaIntroDone ? kChromaIntroMarker : "");
    mGame->markUserDataDirty();
}

std::string cMissionSystem::writeDoneList() const
{
    Fields items(mDone.begin(), mDone.end());
    for (const auto& [wonder, parts] : mWonderProgress)
        items.push_back(makeWonderPartID(wonder, parts));
    return join(items, ",");
}

void cMissionSystem::loadFromFile()
{
    std::string text = cUserData::getInstance()->missions;
    if (text == kNoSavedText)
        return;
    if (contains(text, kChromaIntroMarker)) {
        chromaIntroDone = true;
        cUtilities::replaceAll(text, kChromaIntroMarker, "");
    }

    const Fields sections = split(text, kDoneMarker);
    const bool hadOldRecords = readRunningMissions(sections.front());
    if (sections.size() == 2)
        readDoneList(sections.back());

    for (auto& [id, mission] : mRunning)
        mission.processBaseValues();
    // A save from before the flag is judged while it still shows what its lists drew: only the lists bring a mission
    // of theirs, the Chroma introduction or a spent refresh. A started wonder, or rewards marked done at load, write
    // the mission text too, but draw nothing.
    cUserData& user = *cUserData::getInstance();
    const auto isRunning = [this](MissionType type) { return countRunning(type) > 0; };
    user.missionListsDrawn = user.missionListsDrawn || chromaIntroDone || user.missionRefreshesUsed > 0 ||
                             std::ranges::any_of(kListTypes, isRunning);
    checkForDiscontinuedMissions();
    if (hadOldRecords)
        for (const MissionType type : kListTypes)
            refillMissionList(type);
}

bool cMissionSystem::readRunningMissions(const std::string& text)
{
    bool hadOldRecords = false;
    const Fields records = split(text, "|");
    for (const std::string& record : records) {
        const Fields fields = split(record, ",");
        const cMissionStaticData* definition = getMissionStaticData(fields[Id]);
        // Without a separator to vouch for it, only a known id shows that the text is a record at all.
        if (records.size() == 1 && !definition)
            break;

        const bool isOld = fields.size() == kOldFieldCount;
        if (auto mission = isOld ? readOldRecord(fields, definition) : readRecord(fields)) {
            mRunning[fields[Id]] = std::move(*mission);
            hadOldRecords |= isOld;
        } else {
            logEvent("cMissionSystem::loadFromFile", "Skipped the unreadable mission \"{}\"", record);
        }
    }
    return hadOldRecords;
}

void cMissionSystem::readDoneList(const std::string& text)
{
    for (const std::string& id : split(text, ",")) {
        const cMissionStaticData* definition = getMissionStaticData(id);
        if (!definition)
            continue;
        if (definition->type == MissionType::Wonder)
            recordWonderPart(id);
        else
            mDone.insert(id);
    }
    removeBlankDoneEntryHotfix();
}
