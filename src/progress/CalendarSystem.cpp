#include "progress/CalendarSystem.h"

#include "core/Algorithms.h"
#include "core/NameTable.h"
#include "core/Parse.h"
#include "core/StringHelper.h"
#include "core/Table.h"
#include "core/TimeModule.h"
#include "game/GameManager.h"
#include "progress/MissionRecords.h"
#include "save/UserData.h"

#include <chrono>

namespace {

using Event = cCalendarSystem::RealEventType;
using RewardKind = sSeasonReward::Kind;

constexpr Seconds kRewardCycleLength = 4 * kWeek;

enum class Section { None, Seasons, RealEvents, RewardLayouts };
enum class SeasonColumn { Name, Layouts };
enum class EventColumn { Name, Omit, Season, Date, Weeks };

constexpr NamedValue<Section> kSections[] = {
    {Section::Seasons, "Seasons"},
    {Section::RealEvents, "Real Events"},
    {Section::RewardLayouts, "Reward Layout"},
};
constexpr NamedValue<SeasonType> kSeasons[] = {
    {SeasonType::Thaw, "Thaw"},
    {SeasonType::Swell, "Swell"},
    {SeasonType::Harvest, "Harvest"},
    {SeasonType::Frost, "Frost"},
};
constexpr NamedValue<Event> kEvents[] = {
    {Event::Valentines, "Valentines"},
    {Event::Easter, "Easter"},
    {Event::Halloween, "Halloween"},
    {Event::Christmas, "Christmas"},
};
constexpr NamedValue<RewardKind> kRewardKinds[] = {
    {RewardKind::Coins, "Coin"},
    {RewardKind::Utopium, "Utopium"},
    {RewardKind::Chroma, "Chroma"},
    {RewardKind::Animal, "Gift"},
};

/// The two halves of "a,b"; a missing one is empty.
std::pair<std::string, std::string> splitPair(const std::string& text, std::string_view separator)
{
    auto pieces = split(text, separator);
    pieces.resize(2);
    return {pieces[0], pieces[1]};
}

cCalendarRealEventData readEvent(const TableRow& row)
{
    const auto [month, day] = splitPair(row[EventColumn::Date], "/");
    return {row[EventColumn::Season], toInt(month), toInt(day), row.integer(EventColumn::Weeks)};
}

void readWeekOfRewards(const TableRow& row, std::vector<sSeasonReward>& rewards)
{
    for (int weekday = 0; weekday < cCalendarSystem::kDaysPerWeek; ++weekday) {
        const auto [kind, amount] = splitPair(row[1 + weekday], ",");
        rewards.push_back({valueNamed(kRewardKinds, kind, RewardKind::Coins), toInt(amount)});
    }
}

/// Local seconds already hold the time zone, so their date is plain arithmetic.
std::chrono::year_month_day dateOf(Seconds localTime)
{
    return std::chrono::sys_days{std::chrono::days{localTime / kDay}};
}

/// Monday 00:00 of the event's first week in that year; nothing for an event without a month.
std::optional<Seconds> findEventStart(const cCalendarRealEventData& event, std::chrono::year year)
{
    const std::chrono::year_month_day firstOfMonth = year / event.month / 1;
    if (!firstOfMonth.ok())
        return std::nullopt;
    const Seconds day = std::chrono::sys_days{firstOfMonth}.time_since_epoch().count() + event.day - 1;
    return cTimeModule::GetStartOfWeekTime(day * kDay);
}

/// Which of `count` things has its turn at that time, when they change every `period`; -1 before the start.
int turnAt(Seconds localTime, Seconds period, std::size_t count)
{
    if (localTime < cCalendarSystem::kStartTime)
        return -1;
    const Seconds periods = (localTime - cCalendarSystem::kStartTime) / period;
    return static_cast<int>(count == 0 ? periods : periods % static_cast<Seconds>(count));
}

/// Whole weeks from the start, truncated toward zero.
Seconds weekOf(Seconds localTime)
{
    return (std::max<Seconds>(localTime, 0) - cCalendarSystem::kStartTime) / kWeek;
}

/// A save from before the calendar kept its own latest time has only the last one.
Seconds latestSeen(const cUserData& user)
{
    return std::max(user.calendarLatestTime, user.lastLocalTime);
}

} // namespace

std::string cCalendarSeasonData::getRewardLayout(int cycle) const
{
    return cycle >= 0 && cycle < std::ssize(rewardLayouts) ? rewardLayouts[cycle] : "";
}

void cCalendarSeasonData::addMission(const cMissionStaticData& mission)
{
    missionIds.push_back(mission.id);
}

std::unique_ptr<cCalendarSystem> cCalendarSystem::create()
{
    return std::make_unique<cCalendarSystem>();
}

bool cCalendarSystem::init()
{
    mGame = cGameManager::getInstance();
    return true;
}

void cCalendarSystem::loadStaticData(const std::string& path)
{
    mSeasons.clear();
    mRealEvents.clear();
    mRewardLayouts.clear();

    Section section = Section::None;
    for (const TableRow& row : loadRecords(path, "cCalendarSystem::loadStaticData")) {
        const std::string& name = row[0];
        if (name.empty())
            continue;
        switch (name == "END" ? Section::None : section) {
        case Section::None: section = valueNamed(kSections, name, Section::None); break;
        case Section::Seasons:
            mSeasons[name].name = name;
            for (const std::string& layout : split(row[SeasonColumn::Layouts], ","))
                mSeasons[name].rewardLayouts.push_back(layout);
            break;
        case Section::RealEvents:
            if (row[EventColumn::Omit] != "Y")
                mRealEvents[name] = readEvent(row);
            break;
        case Section::RewardLayouts: readWeekOfRewards(row, mRewardLayouts[name]); break;
        }
    }
}

void cCalendarSystem::update(float)
{
    cUserData* user = cUserData::getInstance();
    if (!user->isTutorialOver())
        return;
    const Seconds now = localTime();
    if (now / kDay != mDayNumber) {
        user->dailyBonus = true;
        // The first refresh closes the day last seen, and the second opens today.
        refresh();
        refresh();
    }
    user->calendarLatestTime = std::max(latestSeen(*user), now);
    user->lastLocalTime = now;
    mGame->markUserDataDirty();
}

void cCalendarSystem::refresh()
{
    cUserData* user = cUserData::getInstance();
    if (!user->isTutorialOver())
        return;
    const Seconds now = localTime();
    if (hadWeekChange(user->lastLocalTime, now))
        user->hasCalendarGlow = true;
    // The ticks belong to the latest week seen, so a clock set back and forward again finds them as it left them.
    const Seconds latest = latestSeen(*user);
    if (isLaterWeek(latest, now))
        user->calendarWeekTicks = 0;
    user->calendarLatestTime = std::max(latest, now);

    const Seconds time = std::max<Seconds>(std::min(user->lastLocalTime, now), 0);
    mDayNumber = time / kDay;
    mWeekday = cTimeModule::GetDayInWeek(time, true);
    mDayOfMonth = static_cast<int>(static_cast<unsigned>(dateOf(time).day()));
    mSeason = findSeasonAt(time);
    mRewardCycle = findRewardCycleAt(time);
    processRealEvent(time);
    mGame->updateSeasonIcon();

    user->lastLocalTime = now;
    mGame->markUserDataDirty();
}

void cCalendarSystem::processRealEvent(Seconds localTime)
{
    mEvent = Event::None;
    // Spelled without a structured binding, on which clang-tidy 16's check of optionals crashes.
    for (const auto& entry : mRealEvents) {
        const std::string& name = entry.first;
        const cCalendarRealEventData& event = entry.second;
        const auto start = findEventStart(event, dateOf(localTime).year());
        if (!start || localTime < *start || localTime >= *start + event.weeks * kWeek)
            continue;

        mEvent = getRealEventInt(name);
        mSeason = getSeasonInt(event.seasonName);
        // The season stands still, so it is the rewards that change from week to week.
        mRewardCycle = findRewardCycleAt(*start) + static_cast<int>((localTime - *start) / kWeek);
        if (!mSeasons.empty())
            mRewardCycle %= static_cast<int>(mSeasons.begin()->second.rewardLayouts.size());
        return;
    }
}

bool cCalendarSystem::isBeforeLatestWeek() const
{
    return isLaterWeek(localTime(), latestSeen(*cUserData::getInstance()));
}

bool cCalendarSystem::isClockBehind() const
{
    // The game clock alone cannot tell: a zone moved west turns the local clock back while the game clock goes on,
    // and one moved east can bring the local clock past all it has seen while the game clock is still turned back.
    const bool turnedBack = mGame->didUserTimeTravel() && localTime() < latestSeen(*cUserData::getInstance());
    return turnedBack || isBeforeLatestWeek();
}

bool cCalendarSystem::hadWeekChange(Seconds a, Seconds b)
{
    return weekOf(a) != weekOf(b);
}

bool cCalendarSystem::isLaterWeek(Seconds earlier, Seconds later)
{
    return weekOf(later) > weekOf(earlier);
}

SeasonType cCalendarSystem::findSeasonAt(Seconds localTime) const
{
    return static_cast<SeasonType>(turnAt(localTime, kWeek, mSeasons.size()));
}

int cCalendarSystem::findRewardCycleAt(Seconds localTime) const
{
    return turnAt(localTime, kRewardCycleLength, mRewardLayouts.size());
}

std::string cCalendarSystem::getSeasonStr(SeasonType season)
{
    return nameOf(kSeasons, season);
}

SeasonType cCalendarSystem::getSeasonInt(const std::string& name)
{
    return valueNamed(kSeasons, name, SeasonType::None);
}

std::string cCalendarSystem::getRealEventStr(RealEventType event)
{
    return nameOf(kEvents, event);
}

cCalendarSystem::RealEventType cCalendarSystem::getRealEventInt(const std::string& name)
{
    return valueNamed(kEvents, name, Event::None);
}

cCalendarSeasonData* cCalendarSystem::getSeasonData(SeasonType season)
{
    return getSeasonData(getSeasonStr(season));
}

cCalendarSeasonData* cCalendarSystem::getSeasonData(const std::string& name)
{
    return findValue(mSeasons, name);
}

std::vector<sSeasonReward> cCalendarSystem::getRewardLayout(const std::string& name) const
{
    return valueOr(mRewardLayouts, name);
}
