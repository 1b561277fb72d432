// The chain of wonder parts: one runs at a time, and each names the part before it as its prerequisite.
#include "progress/MissionSystem.h"

#include "core/Algorithms.h"
#include "core/Localized.h"
#include "core/Parse.h"
#include "core/StringHelper.h"

namespace {

constexpr char kPartWord[] = "Part";
constexpr char kFirstWonderPart[] = "MonumentPart1";
/// In the reverse of the order in which they are built.
constexpr const char* kWondersLatestFirst[] = {"Monument2", "Monument4", "Monument3", "Monument"};

struct sWonderPart {
    std::string wonder;
    std::string number;
};

// Only an id that splits into exactly two pieces at "Part" is accepted: "MonumentPart1" gives
// "Monument" and "1".
std::optional<sWonderPart> splitWonderPartID(const std::string& id)
{
    const auto pieces = split(id, kPartWord);
    if (pieces.size() != 2)
        return std::nullopt;
    return sWonderPart{pieces[0], pieces[1]};
}

} // namespace

std::string cMissionSystem::makeWonderPartID(const std::string& wonder, int number)
{
    return wonder + kPartWord + std::to_string(number);
}

void cMissionSystem::recordWonderPart(const std::string& id)
{
    // The number replaces the wonder's earlier one, so parts have to be recorded in the order in
    // which they are done.
    if (const auto part = splitWonderPartID(id))
        mWonderProgress[part->wonder] = toInt(part->number);
}

std::string cMissionSystem::lastWonderMissionDone() const
{
    // The first wonder found with an entry is the latest one: with Monument at 5 and Monument3 at
    // 2, the result is "Monument3Part2".
    for (const char* wonder : kWondersLatestFirst)
        if (const int* parts = findValue(mWonderProgress, wonder))
            return makeWonderPartID(wonder, *parts);
    return {};
}

void cMissionSystem::refreshWonderMission()
{
    if (countRunning(MissionType::Wonder) > 0)
        return;
    const std::string last = lastWonderMissionDone();
    for (const std::string& id : getMissionsOfType(MissionType::Wonder)) {
        const cMissionStaticData* part = getMissionStaticData(id);
        // With no part done, only the fixed first id fits; after that, the part whose prerequisite
        // is the last one done. When no part names it, the loop ends with nothing started or
        // saved.
        if (part && (last.empty() ? id == kFirstWonderPart : part->prerequisite == last)) {
            startMission(*part);
            saveToFile();
            return;
        }
    }
}

int cMissionSystem::getWondersDoneCount() const
{
    int count = 0;
    // Parts count from 1 and run in order, so the number of the last one is also how many are
    // done: 5 and 2 make 7.
    for (const auto& [wonder, parts] : mWonderProgress)
        count += parts;
    return count;
}

std::string cMissionSystem::getWonderPartDisplayName(const std::string& id) const
{
    const auto part = splitWonderPartID(id);
    return part ? localized(part->wonder + "_DisplayName") + " " + localized("Wonder_Part_No", part->number) : "";
}
