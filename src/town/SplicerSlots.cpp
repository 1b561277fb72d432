// The three splices that can run at once. The arrival center saves them and ends them.
#include "town/SplicerSystem.h"

#include "core/Parse.h"
#include "core/StringHelper.h"
#include "core/TimeModule.h"
#include "game/GameManager.h"
#include "town/ArrivalCenterSystem.h"

#include <fmt/format.h>

#include <algorithm>

// An index goes unchanged from one system to the other, so with unequal counts one side could be
// asked for a slot it does not have.
static_assert(cSplicerSystem::kSlotCount == cArrivalCenterSystem::kSlotCount);

bool cSplicerSystem::startSplicing(int index, const cJobStaticData* job)
{
    if (!job)
        return false;
    cGameManager& game = *cGameManager::getInstance();
    game.followClockSetBack(); // or the next tick would take the new splice back with the old ones
    // The discount is a fraction of the time: with a multiplier of 0.25 and a splicing time of
    // 600, the splice takes 450 seconds. The cast below drops any part of a second.
    const float duration = (1 - game.getSpiritDiscountMult()) * static_cast<float>(game.getSplicingTime());
    const Seconds now = gameTime();
    sSplicerSlot& slot = slotAt(index);
    // Whatever the slot held is overwritten, so callers must pick a free one.
    slot = {now, now + static_cast<Seconds>(duration), job};
    mArrivalCenter->scheduleSpliceClone(index, slot.startTime, slot.endTime, job);
    return true;
}

bool cSplicerSystem::startSplicing(int index, const std::string& name)
{
    return startSplicing(index, getJobStaticDataByName(name));
}

float cSplicerSystem::getSplicingRemainingTime(int index) const
{
    // Subtracted as `Seconds` first, so only the difference is rounded to `float`, not the two
    // clock values.
    return static_cast<float>(getSlot(index).endTime - gameTime());
}

Seconds cSplicerSystem::getSplicingDuration(int index) const
{
    return getSlot(index).endTime - getSlot(index).startTime;
}

bool cSplicerSystem::isSplicingCompleted(int index) const
{
    // The job has to be tested too: an emptied slot has an end time of 0, which the clock passed
    // long ago.
    return getSlot(index).job && gameTime() >= getSlot(index).endTime;
}

bool cSplicerSystem::alreadySplicingJob(const cJobStaticData* job) const
{
    // Ids are compared rather than pointers, because a slot may still hold a record from before
    // the catalogue was loaded again.
    return job && !job->id.empty() &&
           std::ranges::any_of(mSlots, [&](const sSplicerSlot& slot) { return slot.job && slot.job->id == job->id; });
}

const cJobStaticData* cSplicerSystem::getCompletedSplicingDataAndClearSystem(int index, bool force)
{
    // Kept aside because the slot is wiped before the job is returned.
    const cJobStaticData* job = getSlot(index).job;
    if (!job || !(force || isSplicingCompleted(index)))
        return nullptr;
    unlock(*job);
    slotAt(index) = {0, 0, nullptr};
    // `loadFromAC` takes a number below 1 for an empty slot. Without this line the finished splice
    // would come back at the next call.
    mArrivalCenter->getCloneSlot(index)->jobNumber = 0;
    return job;
}

void cSplicerSystem::loadFromAC()
{
    // Jobs are found by id, so the catalogue must be loaded before this runs. The same holds for
    // `loadSaveString`.
    for (int index = 0; index < kSlotCount; ++index) {
        const sArrivalCenterSlot& saved = *mArrivalCenter->getCloneSlot(index);
        if (saved.jobNumber < 1)
            slotAt(index) = {};
        else
            slotAt(index) = {saved.startTime, saved.endTime, getJobStaticDataByID(std::to_string(saved.jobNumber))};
    }
}

std::string cSplicerSystem::getSaveString() const
{
    // One line for each slot, in slot order: job 12 running from 100 to 400 gives "100|400|12".
    std::string text;
    for (const sSplicerSlot& slot : mSlots)
        text += fmt::format("{}|{}|{}\n", slot.startTime, slot.endTime, slot.job ? slot.job->id : "null");
    return text;
}

void cSplicerSystem::loadSaveString(const std::string& text)
{
    // Slots without a line, or with fewer than three fields, keep what they have. The "null" of an
    // empty slot is looked up like an id and gives a null job as long as no job has that id.
    const std::vector<std::string> lines = split(text, "\n");
    for (std::size_t index = 0; index < std::min(lines.size(), mSlots.size()); ++index)
        if (const std::vector<std::string> fields = split(lines[index], "|"); fields.size() >= 3)
            mSlots[index] = {toInt64(fields[0]), toInt64(fields[1]), getJobStaticDataByID(fields[2])};
}
