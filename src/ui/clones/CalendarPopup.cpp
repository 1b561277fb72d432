/*
 * Lays out seven day cells from the season's rewards, remembers the reward in today's cell and
 * pays it out on a tap. The cells are filled before the button is updated, because the payout
 * relies on the reward they leave behind. The days already paid are a set of bits in the user
 * data, read for the ticks and written on collecting. The state of the clock is sampled once on
 * opening; if it has changed by the time of a tap, a fresh calendar opens and nothing is paid.
 */
#include "ui/clones/CalendarPopup.h"

#include "core/StringHelper.h"
#include "core/TimeModule.h"
#include "core/Utilities.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "save/PacketItem.h"
#include "save/UserData.h"
#include "town/MiniQuestSystem.h"
#include "ui/clones/CalendarInfoPopup.h"

using namespace engine;

namespace {

using Kind = sSeasonReward::Kind;

// Days count from 0, so with Saturday at 5 the week starts on Monday.
constexpr int kSaturday = 5;

struct sRewardLook {
    const char* picture;
    PacketType packet;
};
/// By `sSeasonReward::Kind`.
constexpr std::array<sRewardLook, 4> kRewardLooks{{
    {"always_on_screen_ui/sprites/Coin.png", PacketType::Coins},
    {"always_on_screen_ui/sprites/Utopium.png", PacketType::Utopium},
    {"popups/Chroma.png", PacketType::Chroma},
    {"always_on_screen_ui/sprites/GiftPacket.png", PacketType::Animal},
}};

// The kind is used as an index, so the table must keep the enum's order; `at` throws for a kind
// beyond its four rows.
const sRewardLook& lookOf(const sSeasonReward& reward)
{
    return kRewardLooks.at(static_cast<std::size_t>(reward.kind));
}

// Monday is 1 and Saturday is 32, so a week with both collected is stored as 33.
constexpr int dayBit(int day)
{
    return 1 << day;
}

std::string describe(const sSeasonReward& reward)
{
    const std::string sum = "+" + cUtilities::convertMillionthNumber(reward.amount);
    switch (reward.kind) {
    case Kind::Coins: return sum + " " + localized("Generic_coins");
    case Kind::Utopium: return sum + localized("Generic_utopium");
    case Kind::Chroma: return sum + localized("Generic_chroma");
    // Animals leave the switch here, so their label carries no amount.
    case Kind::Animal: break;
    }
    return localized("Calendar_Animal");
}

sPacketItem makePacket(const sSeasonReward& reward)
{
    constexpr int kEitherTier = 0;

    if (reward.kind != Kind::Animal)
        return {"", lookOf(reward).packet, reward.amount};
    // The animal is drawn at the moment of collecting, so the calendar cannot name it beforehand.
    return {cGameManager::getInstance()->getRandomAnimal(kEitherTier), PacketType::Animal, reward.amount,
            "extra_06.mp3"};
}

void tickOff(const cControls& cell)
{
    cell.show("tick");
    cell.hide("reward");
}

} // namespace

bool cCalendarPopup::init()
{
    loadSeasonPopup("popups/_calendar_popup.csb", "season_lbl");
    mTimeTravelled = calendar().isClockBehind();
    backKeyPresses({"exit_button/button"});

    setText("calendar_lbl", "Calendar_Header");
    setText("reward_desc", "Calendar_Desc");
    setText("event_header_lbl", "Season_CurrentSeason");
    setString("event_lbl", upperCasedForDisplay(eventText()));

    setText("page_buttons/m_text", "Page_MoreInfo");
    Button* moreInfo = onTap("page_buttons/m_btn/button", [this] { replaceWith(cCalendarInfoPopup::create()); });
    if (const Node* frame = part("bgpsrite"))
        tint(moreInfo, frame->color());

    onTap("collect_btn", [this] { collectButtonHandler(); });
    showWeek();
    updateCollectBtn();
    // Must follow updateCollectBtn, which may just have shown the button. On a day without a
    // reward the whole collecting area goes.
    if (!mTodaysReward) {
        for (const char* name : {"reward_desc", "reward_lbl", "collect_btn", "collect_lbl"})
            hide(name);
    }
    return true;
}

bool cCalendarPopup::isOutdated() const
{
    return cSeasonPopup::isOutdated() || mTimeTravelled != calendar().isClockBehind();
}

cControls cCalendarPopup::dayCell(int day) const
{
    return within("calendar_base/" + std::to_string(day) + (day < kSaturday ? "/weekday" : "/weekend"));
}

void cCalendarPopup::showWeek()
{
    // Without season data the rewards stay empty: every cell is darkened and today has nothing to
    // collect.
    const cCalendarSeasonData* season = calendar().getSeasonData(calendar().getCurrentSeason());
    std::vector<sSeasonReward> rewards;
    if (season)
        rewards = calendar().getRewardLayout(season->getRewardLayout(calendar().getRewardCycle()));
    // The ticks of a later week would mark this one's days wrongly.
    const int ticks = calendar().isBeforeLatestWeek() ? 0 : game()->getUserData()->calendarWeekTicks;

    for (int day = 0; day < cCalendarSystem::kDaysPerWeek; ++day) {
        const cControls cell = dayCell(day);
        show("calendar_base/" + std::to_string(day) + "/weekday", day < kSaturday);
        show(cell.layout());
        cell.setText("lbl", "Calendar_" + std::to_string(day));

        const bool hasReward = day < std::ssize(rewards);
        // If today is day 3, cells 0 to 2 are darkened as past, and so is a later one for which
        // the layout has no reward.
        cell.show("darken_overlay", !hasReward || day < weekday());
        if (!hasReward)
            continue;
        cell.setPicture("reward", lookOf(rewards[day]).picture);
        if (ticks & dayBit(day))
            tickOff(cell);
        if (day == weekday()) {
            cell.show("highlight");
            mTodaysReward = rewards[day];
            setString("reward_lbl", describe(rewards[day]));
        }
    }
}

bool cCalendarPopup::isTodayCollected() const
{
    // A day already ticked off stays paid, even when a clock set back and forward again raised a new bonus.
    const cUserData& user = *game()->getUserData();
    return !user.dailyBonus || (user.calendarWeekTicks & dayBit(weekday())) != 0;
}

void cCalendarPopup::updateCollectBtn()
{
    // A clock that is behind hides the button but does not count as collected, so today's cell
    // gets no tick for it.
    const bool collected = isTodayCollected();
    const bool ready = !collected && !mTimeTravelled;
    show("collect_btn", ready);
    setText("collect_lbl", ready ? "Achievement_Collect" : "Calendar_ComebackTmr");
    if (collected && !mTimeTravelled)
        tickOff(dayCell(weekday()));
}

void cCalendarPopup::collectButtonHandler()
{
    // A tap just after midnight must not spend the new day's bonus on yesterday's reward.
    if (isOutdated())
        return replaceWith(create());
    // Checks the conditions again at the tap itself, so a second tap that still gets through finds
    // the day ticked off and pays nothing.
    if (mTimeTravelled || isTodayCollected() || !mTodaysReward)
        return;
    cUserData& user = *game()->getUserData();

    // The day is ticked off before its packet is queued, so that no save holds one without the other.
    user.dailyBonus = false;
    user.calendarWeekTicks |= dayBit(weekday());
    game()->stampTickTime(gameTime());
    game()->markUserDataDirty();
    updateCollectBtn();

    game()->queuePacket(makePacket(*mTodaysReward));
    game()->getMiniQuestSystem()->incrementQty(MiniQuestID::Calendar);
}
