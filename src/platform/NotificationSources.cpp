/*
 * Decides which local notifications the town offers, when each is due and what it says.
 * registerNotificationSources() hands one object for each name to the notification system.
 * CheckCondition() has to be called first: cMomentNotification works out its moment there and
 * GetTargetTime() only reads it, while the multi notification fills the queue there that
 * PopTargetTimeAndText() empties. The answers come from the state of the town at the time of that
 * check.
 */
#include "platform/NotificationSources.h"

#include "city/GQBuildManager.h"
#include "core/Localized.h"
#include "core/Random.h"
#include "core/Settings.h"
#include "core/TimeModule.h"
#include "game/GameManager.h"
#include "platform/NotificationSystem.h"
#include "save/CityLayoutData.h"
#include "save/UserData.h"
#include "town/ArrivalCenterSystem.h"

#include <deque>

namespace {

using SlotStatus = sArrivalCenterSlot::StatusEnum;

// Means "no notification". Being zero, it also serves as the start value for the searches for a
// latest time below.
constexpr Seconds kNever = 0;
constexpr int kComeBackTexts = 10;
/// A shorter construction is not worth a notification.
constexpr Seconds kLongConstruction = 10 * kMinute;

cGameManager& game()
{
    return *cGameManager::getInstance();
}

// The pointers belong to the build manager's tiles, so use them at once and do not keep them. With
// the setting off the list is empty, which silences both construction notifications.
std::vector<const cTileSaveData*> longConstructions()
{
    std::vector<const cTileSaveData*> sites;
    if (!settings::kBuildingNotif.get())
        return sites;
    for (const auto& [id, tile] : game().getBuildManager()->getTileSaveDataMap()) {
        // Measures the time still left, not the whole building time: a long job with nine minutes
        // to go is left out, one with exactly ten is kept.
        if (tile->isUnderConstruction() && tile->getEndTime() - gameTime() >= kLongConstruction)
            sites.push_back(tile.get());
    }
    return sites;
}

// Needs nothing from the town: the condition holds at each check, and the moment is the given time
// plus the delay.
class cCheckBackXHoursLaterNotification : public cNotificationBase {
public:
    explicit cCheckBackXHoursLaterNotification(Seconds delay) : mDelay(delay) {}

    bool CheckCondition() override { return true; }
    Seconds GetTargetTime(Seconds now) const override { return now + mDelay; }
    std::string GetText() const override
    {
        // Drawn afresh at each call, so two calls may give different texts.
        return localized("ComeBackNotification" + std::to_string(randomInt(1, kComeBackTexts)));
    }

private:
    Seconds mDelay;
};

/// One text, at a moment that follows from the state of the town.
class cMomentNotification : public cNotificationBase {
public:
    // Keeps the moment for GetTargetTime(), which would otherwise answer from an earlier check, or
    // with kNever if there was none.
    bool CheckCondition() final
    {
        mMoment = findMoment();
        return mMoment != kNever;
    }
    // A moment already past becomes kNever; one that equals `now` still stands.
    Seconds GetTargetTime(Seconds now) const final { return mMoment < now ? kNever : mMoment; }
    std::string GetText() const final { return localized(textKey()); }

private:
    virtual const char* textKey() const = 0;
    virtual Seconds findMoment() const = 0;

    Seconds mMoment = kNever;
};

// Due when the last running coin cycle ends: cycles ending at 500 and 900 give 900. Buildings
// without a workplace or without a started cycle do not count, and if none is left there is no
// notification.
class cTownIdleNotification : public cMomentNotification {
    const char* textKey() const override { return "LocalNotif_TownIdle"; }
    Seconds findMoment() const override
    {
        Seconds last = kNever;
        for (const cBuildingSaveData* building : game().getCityLayoutSystem()->getBuildings()) {
            if (building->workplaceData && building->coinCycleStart != kNoTime)
                last = std::max(last, building->coinCycleStart + building->getCurrentWorkingTime());
        }
        return last;
    }
};

/// Silent while any slot could still be given a splice.
class cSplicingCompleteNotification : public cMomentNotification {
    const char* textKey() const override { return "LocalNotif_SpliceDone"; }
    Seconds findMoment() const override
    {
        if (!settings::kSplicingNotif.get())
            return kNever;
        Seconds last = kNever;
        for (int i = 0; i < cArrivalCenterSystem::kSlotCount; ++i) {
            const sArrivalCenterSlot& slot = *game().getArrivalCenter()->getCloneSlot(i);
            if (slot.status == SlotStatus::Splicing && slot.endTime > 0)
                last = std::max(last, slot.endTime);
            else if (slot.status != SlotStatus::Closed && slot.status != SlotStatus::Spliced)
                return kNever;
        }
        return last;
    }
};

// Due when the last long construction ends. A single site is left to the notification for one
// building. Sites of every kind count here, whereas that one takes residences and workplaces only.
class cBuildingConstructionAllCompleteNotification : public cMomentNotification {
    const char* textKey() const override { return "LocalNotif_AllBuildingsDone"; }
    Seconds findMoment() const override
    {
        const std::vector<const cTileSaveData*> sites = longConstructions();
        return sites.size() < 2 ? kNever : std::ranges::max(sites, {}, &cTileSaveData::getEndTime)->getEndTime();
    }
};

/// The waiting slots fill one after another, once the clones on their way are in.
class cArrivalCenterFullNotification : public cMomentNotification {
    const char* textKey() const override { return "LocalNotif_ArrivalCenterFull"; }
    Seconds findMoment() const override
    {
        cArrivalCenterSystem& center = *game().getArrivalCenter();
        // Runs before the slots are read, so the loop works on the slots as this call leaves them.
        center.scheduleCloneArrival();
        Seconds lastArrival = kNever;
        Seconds queue = 0;
        for (int i = 0; i < cArrivalCenterSystem::kSlotCount; ++i) {
            const sArrivalCenterSlot& slot = *center.getCloneSlot(i);
            if (slot.status == SlotStatus::Waiting)
                queue += game().getArrivalTime();
            else if (slot.status == SlotStatus::Arriving)
                lastArrival = std::max(lastArrival, slot.endTime);
        }
        // With arrivals ending at 1000 and 1200, two waiting slots and an arrival time of 300, the
        // center is full at 1200 + 600 = 1800. Waiting slots alone give kNever, as there is no
        // arrival to count from.
        return lastArrival == kNever ? kNever : lastArrival + queue;
    }
};

// A gift that already waits needs no announcement; otherwise the next one is due at the daily
// reset.
Seconds nextGiftTime(bool giftWaiting)
{
    return giftWaiting ? kNever : gameTime() + game().getUserData()->timeUntilDailyReset();
}

class cUtopiumMineReadyNotification : public cMomentNotification {
    const char* textKey() const override { return "LocalNotif_UtopiumMineReady"; }
    Seconds findMoment() const override { return nextGiftTime(game().getCanGetUtopium()); }
};

class cAnimalShelterReadyNotification : public cMomentNotification {
    const char* textKey() const override { return "LocalNotif_AnimalShelterReady"; }
    Seconds findMoment() const override { return nextGiftTime(game().getCanGetAnimal()); }
};

// Gives one entry for each building, the soonest first. Each check rebuilds the queue from the
// town, so entries left over from an earlier check do not pile up.
class cBuildingConstructionCompleteNotification : public cMultiNotificationBase {
public:
    bool CheckCondition() override
    {
        mQueue.clear();
        for (const cTileSaveData* site : longConstructions()) {
            const BuildType type = site->getKindBuildType();
            if (type != BuildType::Residence && !isWorkplace(type))
                continue;
            const std::string name = localized(site->getStaticData()->name + "_DisplayName");
            mQueue.emplace_back(site->getEndTime(), localized("LocalNotif_BuildingDone", name));
        }
        // The last of several is announced as "all done".
        if (mQueue.size() > 1) {
            // Entries sort by time first, so the one dropped ends last: of 100, 200 and 300, the
            // entries for 100 and 200 remain.
            std::ranges::sort(mQueue);
            mQueue.pop_back();
        }
        return HasDataToProcess();
    }

    bool HasDataToProcess() const override { return !mQueue.empty(); }

    // Takes an entry off the queue even when its time has come, and then answers with an empty
    // one. A caller that loops on HasDataToProcess() therefore comes to an end, but has to expect
    // empty entries on the way.
    Entry PopTargetTimeAndText(Seconds now) override
    {
        if (mQueue.empty())
            return {};
        Entry entry = std::move(mQueue.front());
        mQueue.pop_front();
        return now < entry.first ? entry : Entry{};
    }

private:
    std::deque<Entry> mQueue;
};

} // namespace

// The system takes ownership of each source. The last one is registered through its own call,
// because it can yield several notifications under one name.
void registerNotificationSources(cNotificationSystem& system)
{
    using std::make_unique;
    system.RegisterNotification("CheckBack24HrsLater", make_unique<cCheckBackXHoursLaterNotification>(kDay));
    system.RegisterNotification("CheckBack48HrsLater", make_unique<cCheckBackXHoursLaterNotification>(2 * kDay));
    system.RegisterNotification("CheckBack1WeekLater", make_unique<cCheckBackXHoursLaterNotification>(kWeek));
    system.RegisterNotification("LocalNotif_TownIdle", make_unique<cTownIdleNotification>());
    system.RegisterNotification("LocalNotif_SpliceDone", make_unique<cSplicingCompleteNotification>());
    system.RegisterNotification("LocalNotif_AllBuildingsDone",
                                make_unique<cBuildingConstructionAllCompleteNotification>());
    system.RegisterNotification("LocalNotif_ArrivalCenterFull", make_unique<cArrivalCenterFullNotification>());
    system.RegisterNotification("LocalNotif_UtopiumMineReady", make_unique<cUtopiumMineReadyNotification>());
    system.RegisterNotification("LocalNotif_AnimalShelterReady", make_unique<cAnimalShelterReadyNotification>());
    system.RegisterMultiNotification("BuildingConstructionDone",
                                     make_unique<cBuildingConstructionCompleteNotification>());
}
