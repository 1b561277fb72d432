// A clock set back: every stored time that something waits for goes back with it, so that each keeps the time it had
// left and the clock that ran ahead leaves no wait longer than it was.
#include "game/GameManager.h"

#include "city/GQBuildManager.h"
#include "core/TimeModule.h"
#include "save/CityLayoutData.h"
#include "save/UserData.h"
#include "town/ArrivalCenterSystem.h"
#include "town/SplicerSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace {

/// Times at or below this are marks (-1 unset, 0 taken out or due), never moments to wait for.
constexpr Seconds kLatestMark = 0;

struct SetBack {
    Seconds by;       ///< how far what waits goes back
    Seconds lastTick; ///< the last tick, in the clock before
    Seconds now;      ///< the clock as it reads now
};

bool isMoment(Seconds time)
{
    return time > kLatestMark;
}

/// A time that was due stays due; near 1970 it stays just past the marks.
Seconds movedBack(Seconds time, const SetBack& back)
{
    return std::max(time - back.by, kLatestMark + 1);
}

void moveBack(Seconds& time, const SetBack& back)
{
    if (isMoment(time))
        time = movedBack(time, back);
}

/// A running shift keeps the seconds it had left, and one that had ended by the last tick is over. Near 1970 its
/// start may come before it: only the mark of no shift is not a start, so the shift then starts a second earlier and
/// that second is paid now.
void moveShifts(cGameManager& game, const SetBack& back)
{
    for (cBuildingSaveData* building : game.getCityLayoutSystem()->getBuildings()) {
        Seconds& start = building->coinCycleStart;
        if (!building->workplaceData || start == kNoTime)
            continue;
        const Seconds end = start + building->getCurrentWorkingTime();
        if (end < back.lastTick) {
            start = kNoTime;
            continue;
        }
        start -= back.by;
        if (start == kNoTime) {
            --start;
            if (end > back.lastTick)
                game.getUserData()->addCoins(building->getCurrentCPS());
        }
    }
    game.markCityDirty();
}

/// A site's end is held by its record, by its tile on the grid, which the countdown reads, and during an edit by the
/// backup of the tile too.
void moveConstructions(cGameManager& game, const SetBack& back)
{
    std::set<cTileSaveData*> sites(game.getCityLayoutSystem()->getBuildings().begin(),
                                   game.getCityLayoutSystem()->getBuildings().end());
    if (const cGQBuildManager* grid = game.getBuildManager()) {
        for (const auto& [id, tile] : grid->getTileSaveDataMap())
            sites.insert(tile.get());
        for (const std::unique_ptr<cTileSaveData>& tile : grid->getEditSaveBackup())
            sites.insert(tile.get());
    }
    for (cTileSaveData* site : sites)
        if (site->isUnderConstruction() && isMoment(site->getEndTime()))
            site->setEndTime(movedBack(site->getEndTime(), back));
    game.markCityDirty();
}

/// The arrival center saves the clones on their way and the splices; the splicer reads its slots from there again.
void moveCloneSlots(cGameManager& game, const SetBack& back)
{
    using Status = sArrivalCenterSlot::StatusEnum;
    cArrivalCenterSystem& center = *game.getArrivalCenter();
    for (int index = 0; index < cArrivalCenterSystem::kSlotCount; ++index) {
        sArrivalCenterSlot& slot = *center.getCloneSlot(index);
        if (slot.status == Status::Splicing)
            moveBack(slot.startTime, back);
        if (slot.status == Status::Splicing || slot.status == Status::Arriving)
            moveBack(slot.endTime, back);
    }
    game.getSplicer()->loadFromAC();
    center.saveToUserData();
}

void moveNextHeart(cGameManager& game, const SetBack& back)
{
    Seconds next = game.getNextHeartTime();
    moveBack(next, back);
    game.setNextHeartTime(next);
}

/// The renewal keeps its time left too, though that puts it off the noon of the clock as it reads now: a set-back
/// across a noon would otherwise bring it early. Set for a noon at most a day ahead, it never lies more than a day
/// away.
void moveDailyRenewal(cGameManager& game, const SetBack& back)
{
    cUserData& user = *game.getUserData();
    moveBack(user.dailyResetTime, back);
    if (isMoment(user.dailyResetTime))
        user.dailyResetTime = std::min(user.dailyResetTime, localTime() + kDay);
    game.markUserDataDirty();
}

void moveAutosave(cGameManager& game, const SetBack& back)
{
    cUserData& user = *game.getUserData();
    moveBack(user.nextAutosaveTime, back);
    if (isMoment(user.nextAutosaveTime)) // never beyond one interval
        user.nextAutosaveTime = std::min(user.nextAutosaveTime, back.now + kAutosaveInterval);
    game.markUserDataDirty();
}

/// Every stored time that something waits for, but the shifts, which go back with the tick that finds the clock
/// behind. The calendar and the weekly quests are not here: they refuse while the clock is behind the latest time seen.
constexpr void (*kDeadlines[])(cGameManager&, const SetBack&) = {
    moveConstructions, moveCloneSlots, moveNextHeart, moveDailyRenewal, moveAutosave,
};

void moveDeadlines(cGameManager& game, const SetBack& back)
{
    if (back.by > 0)
        for (const auto move : kDeadlines)
            move(game, back);
}

} // namespace

struct cGameManager::ClockSetBack {
    /// How far the deadlines already went back from this last tick, while the town loads, before the tick that finds
    /// the clock behind.
    Seconds lastTick = kNoTime;
    Seconds by = 0;
    /// The clock as it would read now had nobody set it back, with its fraction: as it read when the town last took it
    /// in, and on by the time of each frame since; a time away counts as none. None while the town loads.
    std::optional<double> expected;

    /// In whole seconds, what the clock read before it went back: the seconds it passed since the last tick count, so
    /// that a set-back between two ticks takes nothing of what waits. A clock that went back by less than it passed
    /// since the last tick is set back all the same, though it still reads the last tick's second or later.
    Seconds readBefore(Seconds lastTick, Seconds now) const
    {
        if (!expected)
            return lastTick;
        const Seconds back = std::llround(*expected - cTimeModule::getInstance()->GetExactTime());
        return std::max(lastTick, now + back);
    }
};

bool cGameManager::isClockSetBack(Seconds now) const
{
    return mSetBack->readBefore(getUserData()->lastTickTime, now) > now;
}

void cGameManager::followClockSetBack()
{
    const Seconds now = gameTime();
    if (!isClockSetBack(now))
        return;
    // A town that runs takes the set-back in whole at once: the seconds before it are paid in the clock before, while
    // every deadline is still in it.
    if (mSetBack->expected) {
        stampTickTime(now);
        return;
    }
    const Seconds lastTick = getUserData()->lastTickTime;
    ClockSetBack& done = *mSetBack;
    if (done.lastTick != lastTick) {
        done.lastTick = lastTick;
        done.by = 0;
    }
    moveDeadlines(*this, {lastTick - now - done.by, lastTick, now});
    done.by = std::max(done.by, lastTick - now);
}

void cGameManager::setClockBack(Seconds now)
{
    if (!isClockSetBack(now))
        return;
    cUserData& user = *getUserData();
    const Seconds lastTick = user.lastTickTime;
    ClockSetBack& done = *mSetBack;
    const Seconds doneBy = done.lastTick == lastTick ? done.by : 0;
    const Seconds before = done.readBefore(lastTick, now);
    done.lastTick = kNoTime;
    done.by = 0;
    if (done.expected) // What comes next is measured from the clock as it reads now.
        done.expected = cTimeModule::getInstance()->GetExactTime();
    if (before > lastTick) // The seconds that the clock passed since the last tick are paid, as that tick would have.
        stampTickTime(before);
    moveShifts(*this, {before - now, before, now});
    moveDeadlines(*this, {before - now - doneBy, before, now});
    user.lastTickTime = now;
}

void cGameManager::takeInClockSetBack(std::optional<float> frameTime)
{
    std::optional<double>& expected = mSetBack->expected;
    if (!isGameSceneReady()) {
        expected.reset();
        return;
    }
    if (expected && frameTime)
        *expected += *frameTime;
    // Until then the shifts cannot yet tell what they pay.
    if (const Seconds now = gameTime(); isClockSetBack(now))
        stampTickTime(now);
    expected = cTimeModule::getInstance()->GetExactTime();
}
