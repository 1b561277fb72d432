/*
 * Sends mission codes through the parser and back through the writer, and checks that different
 * spellings end in one form. The slot test works on a bare save record in the same way, with no
 * game running, and follows one job slot as it is filled and released.
 */
#include "progress/MissionSystem.h"

#include <gtest/gtest.h>

namespace {

TEST(MissionCodes, RewardsAreWrittenBackInTheirOneForm)
{
    // Text after the number is dropped, TR turns into B, a CB amount becomes 1 and a missing W
    // amount counts as 1. A small letter, a second hyphen after U or no hyphen at all makes the
    // code unknown, which is written as nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"C-250", "C-250"},      {"Chr-30x", "Chr-30"}, {"SP-Dreamer", "SP-Dreamer"},
        {"TR-Tree3", "B-Tree3"}, {"CB-500", "CB-1"},    {"W-", "W-1"},
        {"c-250", ""},           {"U-1-2", ""},         {"U", ""},
    };
    for (const auto& [code, written] : cases) {
        auto type = MissionRewardType::Unknown;
        int amount = 0;
        std::string name;
        cMissionSystem::unpairMissionRewardString(code, type, amount, name);
        EXPECT_EQ(cMissionSystem::pairMissionRewardString(type, amount, name), written) << code;
    }
}

TEST(MissionCodes, RequirementsAreWrittenBackWithoutBlanks)
{
    const std::pair<const char*, const char*> cases[] = {
        {"none", "NONE"}, {"M-", "M-0"}, {"A-Sea Cow-x", "A-Sea_Cow"}, {"BaseCPS-60", "BaseCPS-60"}, {"Q-1", ""},
    };
    for (const auto& [code, written] : cases)
        EXPECT_EQ(
            cMissionSystem::makeMissionRequirementStr(*cMissionSystem::makeMissionRequirementWithPairString(code)),
            written);
    EXPECT_EQ(cMissionSystem::makeMissionRequirementWithPairString("A-Sea_Cow")->name, "Sea Cow");
    // A code without a hyphen gives no requirement at all, while "Q-1" above gives one that is
    // written as nothing.
    EXPECT_FALSE(cMissionSystem::makeMissionRequirementWithPairString("J"));
}

TEST(MissionSlots, KeepTheirAcquiredSignApartFromTheirText)
{
    cMissionSaveData mission;
    for (const int slot : {1, 4})
        mission.definition.setRequirement(slot, {MissionRequirementType::Job, 0, "0"});
    EXPECT_EQ(mission.getJobVacancy(false), 2);

    mission.acquire(1);
    mission.acquire(1);
    mission.setAcquirement(1, "Clone_12~F~Tour Guide");
    // The closing "!" is the acquired sign. It appears once despite two calls, and it survives a
    // change of the text.
    EXPECT_EQ(mission.getAcquirementSaveStr(1), "Clone_12~F~Tour_Guide!");
    EXPECT_EQ(mission.getAcquirement(1, true), "Clone 12~F~Tour Guide");
    EXPECT_EQ(mission.findReqIndexWithCloneID("Clone_12"), 1);
    // The whole id must match, as "Clone_1" is also the beginning of "Clone_12".
    EXPECT_EQ(mission.findReqIndexWithCloneID("Clone_1"), cMissionSaveData::kNoSlot);
    EXPECT_EQ(mission.hasJobVacancyAtIndex(), 4);

    mission.unacquire(1);
    mission.unacquire(1);
    EXPECT_EQ(mission.getAcquirementSaveStr(1), "Clone_12~F~Tour_Guide");
}

} // namespace
