// The town's calendar: a season each week, a reward each day, and dated events that impose a season of their own.
// Its times are local seconds (the wall clock read as if it were UTC), so days and weeks turn at local midnight.
#pragma once

#include "core/Types.h"
#include "progress/Season.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class cGameManager;
class cMissionStaticData;

struct sSeasonReward {
    enum class Kind { Coins, Utopium, Chroma, Animal };

    Kind kind = Kind::Coins;
    int amount = 0;
};

struct cCalendarSeasonData {
    std::string name;
    std::vector<std::string> rewardLayouts; ///< layout names, by reward cycle
    std::vector<std::string> missionIds;    ///< the season's missions; one may since have left the catalogue

    /// Empty for a cycle that the season lacks.
    std::string getRewardLayout(int cycle) const;
    void addMission(const cMissionStaticData& mission);
};

/// Runs for whole weeks, from the Monday of the week that holds its date.
struct cCalendarRealEventData {
    std::string seasonName;
    int month = 0;
    int day = 0;
    int weeks = 0;
};

class cCalendarSystem {
public:
    using SeasonType = ::SeasonType;
    enum class RealEventType { None, Valentines, Easter, Halloween, Christmas };

    static constexpr int kDaysPerWeek = 7;
    /// Monday 7 October 2019, the first day of the first Thaw.
    static constexpr Seconds kStartTime = 1570406400;
    static constexpr int kNoCycle = -1;

    static std::unique_ptr<cCalendarSystem> create();
    /// Call before anything but the look-ups.
    bool init();
    /// Throws `std::runtime_error` when the table is missing.
    void loadStaticData(const std::string& path);

    /// The one-second step: on a new local day, raises the daily bonus and refreshes. Idle during the tutorial.
    void update(float elapsed);
    /// Recomputes the date as of the earlier of now and the last update, so that after a restart the next
    /// `update` still sees the days that passed. Idle during the tutorial.
    void refresh();
    /// Lets the event running at that time, if any, override the season and the reward cycle.
    void processRealEvent(Seconds localTime);

    SeasonType getCurrentSeason() const { return mSeason; }
    RealEventType getCurrentEvent() const { return mEvent; }
    /// 0 Monday to 6 Sunday.
    int getWeekday() const { return mWeekday; }
    int getDayOfMonth() const { return mDayOfMonth; }
    /// A position in the current season's reward layouts, or `kNoCycle`.
    int getRewardCycle() const { return mRewardCycle; }

    /// Whether the local clock is in a week before the latest it has seen, as after a flight west over the date line.
    /// The week ticks are that later week's, so they tell nothing of this one.
    bool isBeforeLatestWeek() const;
    /// Whether today's reward must wait for the clock: in a week before the latest seen, or while the game clock is
    /// turned back and the local clock has not come back to the latest time seen.
    bool isClockBehind() const;

    static bool hadWeekChange(Seconds a, Seconds b);
    /// Whether `later` falls in a week after that of `earlier`: a clock set back a week is no new week.
    static bool isLaterWeek(Seconds earlier, Seconds later);
    /// By the weekly rotation alone, events aside. None and `kNoCycle` before the start time.
    SeasonType findSeasonAt(Seconds localTime) const;
    int findRewardCycleAt(Seconds localTime) const;

    /// Names as the tables write them. An empty name and None stand for each other.
    static std::string getSeasonStr(SeasonType season);
    static SeasonType getSeasonInt(const std::string& name);
    static std::string getRealEventStr(RealEventType event);
    static RealEventType getRealEventInt(const std::string& name);

    /// Null when the table has no such season.
    cCalendarSeasonData* getSeasonData(SeasonType season);
    cCalendarSeasonData* getSeasonData(const std::string& name);
    /// Seven rewards, Monday first; empty for an unknown name.
    std::vector<sSeasonReward> getRewardLayout(const std::string& name) const;
    const std::map<std::string, cCalendarRealEventData>& getRealEvents() const { return mRealEvents; }

private:
    cGameManager* mGame = nullptr;
    RealEventType mEvent = RealEventType::None;
    SeasonType mSeason = SeasonType::Thaw;
    int mWeekday = 0;
    int mDayOfMonth = 0;
    Seconds mDayNumber = 0; ///< local days since 1970
    int mRewardCycle = 0;
    std::map<std::string, std::vector<sSeasonReward>> mRewardLayouts;
    std::map<std::string, cCalendarSeasonData> mSeasons;
    std::map<std::string, cCalendarRealEventData> mRealEvents;
};
