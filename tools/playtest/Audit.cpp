/*
 * Compares the town with a snapshot from the previous check and with notes left by the previous
 * run. check() first settles the marked coin rewards, then works out which packets left the queue
 * and whether the holdings grew to match, and then looks at balances, popups and records. The
 * snapshot is replaced only after its comparison has passed, and the notes are written after all
 * the checks. The constructor reads those notes back, so note() and the two readers must agree on
 * the order of the fields.
 */
#include "playtest/Audit.h"

#include "city/GQBuildManager.h"
#include "core/StringHelper.h"
#include "core/Utilities.h"
#include "engine/io/Files.h"
#include "game/GameManager.h"
#include "game/GenericPopup.h"
#include "playtest/Failure.h"
#include "playtest/Home.h"
#include "playtest/Inspector.h"
#include "save/CityLayoutData.h"
#include "save/PeopleData.h"
#include "save/SaveFiles.h"
#include "save/UserData.h"
#include "town/SplicerSystem.h"

#include <algorithm>
#include <span>
#include <sstream>

namespace playtest {
namespace {

// Ordinary earnings must stay below this for the count to hold: lifetime coins of
// 3,000,000,004,200 mean three rewards paid and 4,200 coins earned otherwise.
constexpr std::int64_t kMarkedCoins = 1'000'000'000'000;
constexpr Seconds kMostPlayLost = 5;
/// As many as a card pays at most.
constexpr std::int64_t kMostAnimalsInPacket = 999;

cGameManager& game()
{
    return *cGameManager::getInstance();
}

cUserData& user()
{
    return *game().getUserData();
}

std::string notesFile()
{
    return engine::files::writablePath() + "playtest-audit";
}

std::int64_t rewardsPaid()
{
    return user().lifeTimeCoins / kMarkedCoins;
}

// Packets are recognised by their amount alone, so no other reward may use exactly this one.
std::int64_t rewardsWaiting()
{
    return std::ranges::count(game().getPacketQueue(), kMarkedCoins, &sPacketItem::amount);
}

// Coins and Utopium are lifetime totals, so spending between two checks cannot hide a payment.
// Chroma is the current balance. A negative animal count is taken as none.
Audit::sHoldings holdings()
{
    const cCityLayoutData& city = *game().getCityLayoutSystem();
    Audit::sHoldings held{user().lifeTimeCoins, user().lifeTimeUtopium, user().currentChroma, 0, {}};
    for (const auto& [number, count] : city.getAnimalSaveDataMap())
        held.animals += std::max(count, 0);
    for (const cBuildingSaveData* building : city.getBuildings())
        ++held.buildings[std::string(building->getKindName())];
    return held;
}

/// Those at the front of `before` that have left: the fewest that explain what is queued now. Should a paid packet be
/// followed by an equal one, its payment goes unchecked rather than wrongly blamed.
std::vector<sPacketItem> departed(const std::vector<sPacketItem>& before, const std::vector<sPacketItem>& now)
{
    const auto same = [](const sPacketItem& a, const sPacketItem& b) {
        return a.type == b.type && a.key == b.key && a.amount == b.amount;
    };
    std::size_t gone = 0;
    // With A B C before and B C D now, dropping A leaves B C, which matches the front of the
    // queue, so A has left. This relies on new packets joining at the back. If nothing matches,
    // the loop runs to the end and all of `before` counts as departed.
    for (; gone < before.size(); ++gone) {
        const std::span rest = std::span(before).subspan(gone);
        if (rest.size() <= now.size() && std::equal(rest.begin(), rest.end(), now.begin(), same))
            break;
    }
    return {before.begin(), before.begin() + static_cast<std::ptrdiff_t>(gone)};
}

// "barn~2" gives "barn". Without a '~', find() returns npos and the whole key is kept.
std::string kindOfReward(const std::string& key)
{
    return key.substr(0, key.find('~'));
}

// Sums up what can be counted, for checkPaid() to compare later. A special job or a new clone has
// no count, so it is looked up here and throws at once.
void addOwed(const sPacketItem& packet, Audit::sHoldings& owed)
{
    using enum PacketType;
    const std::int64_t amount = std::max<std::int64_t>(packet.amount, 0);
    switch (packet.type) {
    case Coins: owed.lifetimeCoins += amount; return;
    case Utopium: owed.lifetimeUtopium += amount; return;
    case Chroma: owed.chroma += amount; return;
    case Animal:
    // An amount of 0 or less still owes one animal.
    case SplicedAnimal: owed.animals += std::clamp<std::int64_t>(amount, 1, kMostAnimalsInPacket); return;
    // Here the key carries the count: "cow+pig" owes two animals, whatever the amount says.
    case Animals: owed.animals += std::ssize(split(kindOfReward(packet.key), "+")); return;
    case Building:
    case MissingBuilding:
        // A kind that nothing can place leaves the queue unpaid, as it must.
        if (game().getBuildManager()->getTileStaticData(kindOfReward(packet.key)))
            ++owed.buildings[kindOfReward(packet.key)];
        return;
    case SpecialJob:
        if (!game().getSplicer()->isJobUnlocked(packet.key))
            throw Failure("the special job \"{}\" left the queue, but is not unlocked", packet.key);
        return;
    case NewClone:
        if (!game().getCityLayoutSystem()->doesPeepExist(packet.key))
            throw Failure("the new clone \"{}\" left the queue, but is not in the town", packet.key);
        return;
    default: return; // Cards that only show something.
    }
}

/// What a reward adds to the town's layout, which is saved apart from the queue.
std::optional<std::int64_t> layoutHolding(const sPacketItem& packet, const Audit::sHoldings& held)
{
    using enum PacketType;
    switch (packet.type) {
    case Building:
    case MissingBuilding: {
        const auto found = held.buildings.find(kindOfReward(packet.key));
        return found == held.buildings.end() ? 0 : found->second;
    }
    case Animal:
    case Animals:
    case SplicedAnimal: return held.animals;
    default: return std::nullopt;
    }
}

// Gains are lower bounds, because the player may earn more of the same in the meantime. Things
// that are not owed are skipped, so selling or spending them raises no failure. For Chroma the
// room under the cap limits the debt: were the cap 100, with 90 held and 30 owed, a gain of 10
// would do.
void checkPaid(const Audit::sHoldings& owed, const Audit::sHoldings& before, const Audit::sHoldings& now)
{
    const auto check = [](std::string_view what, std::int64_t owing, std::int64_t gain) {
        if (owing > 0 && gain < owing)
            throw Failure("rewards of {} {} left the queue, but {} were paid", owing, what, gain);
    };
    check("coins", owed.lifetimeCoins, now.lifetimeCoins - before.lifetimeCoins);
    check("Utopium", owed.lifetimeUtopium, now.lifetimeUtopium - before.lifetimeUtopium);
    // Chroma is kept under a cap.
    check("Chroma", std::min(owed.chroma, cUserData::kMaxChroma - before.chroma), now.chroma - before.chroma);
    check("animals", owed.animals, now.animals - before.animals);
    for (const auto& [kind, count] : owed.buildings) {
        const auto held = [&](const Audit::sHoldings& holdings) {
            const auto found = holdings.buildings.find(kind);
            return found == holdings.buildings.end() ? 0 : found->second;
        };
        check(kind, count, held(now) - held(before));
    }
}

// Runs after checkRewards() has taken the marked coins back, so a reward that reached the lifetime
// total but not the balance shows up here as a negative number of coins.
void checkBalances()
{
    if (user().currentCoins < 0 || user().currentUtopium < 0 || user().currentChroma < 0 || user().currentLandCount < 0)
        throw Failure("a balance is negative: {} coins, {} Utopium, {} Chroma, {} land", user().currentCoins,
                      user().currentUtopium, user().currentChroma, user().currentLandCount);
}

/// The back key and the rewards know only the current popup, so any other would be stranded.
void checkPopups()
{
    for (const engine::Node* node : game().getPopupLayer()->children()) {
        if (node != game().getCurrentPopup() && node->isVisible() && dynamic_cast<const cGenericPopup*>(node))
            throw Failure("a {} is shown but is not the current popup", kindOf(*node));
    }
}

void checkTiles(const cCityLayoutData& city)
{
    const auto& tiles = game().getBuildManager()->getTileSaveDataMap();
    for (const cBuildingSaveData* building : city.getBuildings()) {
        const auto tile = tiles.find(building->getID());
        if (tile == tiles.end() || tile->second->getCoord() != building->getCoord())
            throw Failure("{} has a record but no tile there", building->getID());
    }
    // The loop has found a tile for each record. With distinct IDs, equal sizes then rule out a
    // tile that has no record.
    if (tiles.size() != city.getBuildings().size())
        throw Failure("{} tiles have {} records", tiles.size(), city.getBuildings().size());
}

// Checks the link from both ends: whoever is in a building's slot must live or work there, and
// whoever has a workplace must be in one of its slots.
void checkClones(const cCityLayoutData& city)
{
    for (const cBuildingSaveData* building : city.getBuildings()) {
        for (const std::string& id : building->peepSlots) {
            const cPeopleData* clone = city.getPeepData(id);
            const bool belongs =
                clone && (clone->residenceId == building->getID() || clone->workplaceId == building->getID());
            if (id != kEmptySlot && !belongs)
                throw Failure("{} holds {}, who neither lives nor works there", building->getID(), id);
        }
    }
    for (const auto& [id, clone] : city.getPeepList()) {
        const cBuildingSaveData* workplace = city.getBuildingSaveDataByName(clone->workplaceId);
        if (clone->workplaceId != kNullId && !(workplace && workplace->hasPeep(id)))
            throw Failure("{} has no place in {}", id, clone->workplaceId);
    }
}

void checkRecords()
{
    // An edit keeps the records as they were until it is confirmed, and so does the tutorial.
    if (game().getBuildManager()->isInEditMode() || game().isTutorialRunning())
        return;
    checkTiles(*game().getCityLayoutSystem());
    checkClones(*game().getCityLayoutSystem());
    if (const sPendingSpends spends = game().getPendingSpends(); spends.coins || spends.utopium || spends.chroma)
        throw Failure("money is still reserved after the edit");
}

} // namespace

// mSurelySaved copies mGiven, so mGiven must stay declared before it.
Audit::Audit() : mGiven(rewardsPaid() + rewardsWaiting()), mPaid(rewardsPaid()), mSurelySaved(mGiven)
{
    // A kill can come between a payment and checkRewards(), leaving marked coins in the balance:
    // 2,000,000,000,350 becomes 350. The lifetime total is left alone, as it holds the count.
    user().currentCoins %= kMarkedCoins;
    std::istringstream notes(engine::files::read(notesFile()).value_or(""));
    std::int64_t fewest = 0;
    std::int64_t most = 0;
    Seconds played = 0;
    // Without readable notes, as in a first run, there is nothing to compare with.
    if (!(notes >> fewest >> most >> played))
        return;
    // note() writes nothing during the tutorial, so existing notes mean that this town was once
    // past it.
    if (game().isTutorialRunning())
        throw Failure("the town is gone");
    // Rewards given since the last save may or may not have survived. With notes of 4 and 5, a
    // count of 4 or 5 passes, while 3 means a lost reward and 6 one too many.
    if (mGiven < fewest || mGiven > most)
        throw Failure("{} to {} rewards were given, but {} are paid or waiting", fewest, most, mGiven);
    if (user().playTime < played - kMostPlayLost)
        throw Failure("the town is {} seconds old", played - user().playTime);
    checkLastPaymentKept(notes);
}

// Continues in the stream where the constructor stopped. The payment is missing from the notes if
// none was recorded, and then nothing is checked. The key comes last and is read to the end of the
// line, so it may contain spaces.
void Audit::checkLastPaymentKept(std::istream& notes) const
{
    int type = 0;
    sPayment payment{{"", PacketType::Coins}, 0, 0, 0};
    if (!(notes >> type >> payment.packet.amount >> payment.playTime >> payment.before >> payment.after) ||
        !std::getline(notes >> std::ws, payment.packet.key))
        return;
    payment.packet.type = static_cast<PacketType>(type);
    const std::vector<sPacketItem>& queue = game().getPacketQueue();
    const bool stillQueued = !queue.empty() && queue.front().type == payment.packet.type &&
                             queue.front().key == payment.packet.key && queue.front().amount == payment.packet.amount;
    // A town saved before the payment that already holds what it paid has it twice. The start has played a little.
    const std::int64_t held = layoutHolding(payment.packet, holdings()).value_or(0);
    // Say the payment raised the count from 2 to 3. If the packet is queued again and the town
    // holds 3, paying it once more would double the reward. If it holds 2, both saves predate the
    // payment and agree.
    if (stillQueued && user().playTime <= payment.playTime + kMostPlayLost && payment.after > payment.before &&
        held >= payment.after)
        throw Failure("the reward \"{}\" is still queued, but the town holds it already", payment.packet.key);
}

void Audit::giveReward()
{
    // Counted and noted before it is queued. A kill in between leaves the upper bound one too
    // high, which the constructor accepts; the other way round, a saved reward could exceed it.
    ++mGiven;
    note();
    game().queuePacket({"audit", PacketType::Coins, kMarkedCoins});
}

void Audit::check()
{
    checkRewards();
    checkPayments();
    checkBalances();
    checkPopups();
    checkRecords();
    // With nothing left to save, all rewards given so far must survive a kill, so the lower bound
    // rises to meet the upper one.
    if (!game().isUserDataDirty())
        mSurelySaved = mGiven;
    note();
}

void Audit::checkRewards()
{
    // Taken back, so that the player still runs short of coins.
    user().currentCoins -= (rewardsPaid() - mPaid) * kMarkedCoins;
    // Updated after the deduction above, which would otherwise be zero, and before the next check,
    // which would otherwise deduct the same reward again.
    mPaid = rewardsPaid();
    if (mPaid + rewardsWaiting() != mGiven)
        throw Failure("of {} rewards, {} are paid and {} waiting", mGiven, mPaid, rewardsWaiting());
}

void Audit::checkPayments()
{
    const std::vector<sPacketItem>& queue = game().getPacketQueue();
    const sHoldings now = holdings();
    // Used as an identity and not dereferenced, so a scene that is gone does no harm here. On the
    // first check mTown is still null, so that check just takes the snapshot.
    const void* town = game().getGameScene();
    if (town == mTown && !game().isTutorialRunning()) {
        sHoldings owed;
        // If several layout rewards left since the last check, the last one is remembered.
        for (const sPacketItem& packet : departed(mQueue, queue)) {
            addOwed(packet, owed);
            if (const auto before = layoutHolding(packet, mHoldings))
                mLastPayment = sPayment{packet, user().playTime, *before, *layoutHolding(packet, now)};
        }
        // Compared once for all departed packets, since two packets of one animal each need a gain
        // of two.
        checkPaid(owed, mHoldings, now);
    }
    mQueue = queue;
    mHoldings = now;
    mTown = town;
}

void Audit::checkSaves()
{
    for (const char* name : {kUserSaveFile, kCitySaveFile}) {
        if (!game().isTutorialRunning() && !cUtilities::ValidateGameFileData(name))
            throw Failure("{} is not a whole save", name);
    }
}

void Audit::note() const
{
    if (game().isTutorialRunning())
        return;
    storeClock();
    std::string text = fmt::format("{} {} {}", mSurelySaved, mGiven, user().playTime);
    if (const std::optional<sPayment>& paid = mLastPayment)
        text += fmt::format(" {} {} {} {} {} {}", static_cast<int>(paid->packet.type), paid->packet.amount,
                            paid->playTime, paid->before, paid->after, paid->packet.key);
    engine::files::write(notesFile(), text);
}

} // namespace playtest
