// The reward queue. A packet stays at the front, and in the save, until whoever pays it calls `clearFirstPacketQueued`.
#include "game/GameManager.h"

#include "city/BuildTerrain.h"
#include "city/GQBuildManager.h"
#include "core/Algorithms.h"
#include "core/FileLogger.h"
#include "core/Parse.h"
#include "core/Report.h"
#include "core/StringHelper.h"
#include "core/Utilities.h"
#include "game/GenericPopup.h"
#include "platform/AdsSystem.h"
#include "save/PacketItem.h"
#include "save/SaveFiles.h"
#include "save/UserData.h"
#include "ui/clones/CardPopup.h"
#include "ui/clones/PackOpeningPopup.h"

#include <fmt/core.h>

#include <unordered_map>

// Keeps rewards in a queue and shows them one at a time. Packets come in through `queuePackets` or
// from the saved text, and changes made while playing are written back to the user data.
// `forceUIProc` clears the screen, sets `busy` and shows the front packet;
// `clearFirstPacketQueued` later removes it, clears `busy` and asks for the next one. The methods
// share `queue`, `specialJobs` and the two flags, so packets should enter through `push` and leave
// through `dropFront`, which keep the job counts in step with the queue.
struct cGameManager::Packets {
    std::vector<sPacketItem> queue;
    /// The special jobs that the queue holds, each of which it takes once.
    std::unordered_map<std::string, int> specialJobs;
    // Set just before the front packet is shown and reset when it is cleared. Nothing else is
    // shown in between, and `incLandToUse` grants land without a check meanwhile.
    bool busy = false;
    /// Cancelling an edit or closing a popup may ask for the next packet, which must not be shown twice.
    bool clearingScreen = false;

    bool refuses(const sPacketItem& packet) const;
    void push(sPacketItem packet);
    void dropFront(std::size_t count);
    void dropUnpayable(cGameManager& game);
};

namespace {

/// A damaged save can hold a packet that nothing would ever take off the queue.
bool isUnpayable(const cGameManager& game, const sPacketItem& packet)
{
    using enum sPacketItem::PacketType;
    // A building can only be placed if the build manager knows its kind, so the key decides here
    // and not the type's number.
    if (packet.type == MissingBuilding)
        return !game.getBuildManager()->getTileStaticData(packet.key);
    // The type may be any number read from the save. `GachaSkin` is accepted by name, and the rest
    // must lie between `NewClone` and `Chroma`, both included.
    return packet.type != GachaSkin && (packet.type < NewClone || packet.type > Chroma);
}

// The calls below may lead back into `forceUIProc`, so the caller sets `clearingScreen` around
// this function.
void clearScreen(cGameManager& game)
{
    if (game.getBuildManager()->isInEditMode())
        game.getTerrain()->forceCancel();
    game.closeUtopiumPrompt();
    if (cGenericPopup* popup = game.getCurrentPopup())
        game.exitPopup(popup);
    // A "get more" left on screen would open a shop in the reward's place.
    if (const engine::Node* getMore = cControls(game.getDropNotif(BarStyle::Blue)).part("get_more");
        getMore && getMore->isVisible())
        game.closeDropNotif(BarStyle::Blue);
}

// Once the tutorial is over, a missing building opens no popup: the player is put into build mode
// with that building chosen. During the tutorial it gets a card like other rewards.
void show(cGameManager& game, const sPacketItem& packet)
{
    const bool tutorialOver = game.getUserData()->isTutorialOver();
    if (tutorialOver && packet.type == PacketType::MissingBuilding) {
        game.getTerrain()->setBuildSetFunc(packet.key);
        game.getTerrain()->enterModesFunc(EditMode::SingleBuild, nullptr);
        return;
    }

    cGenericPopup* popup = nullptr;
    if (tutorialOver)
        popup = cPackOpeningPopup::create(packet.key, packet.type, packet.amount);
    else
        popup = cCardPopup::create(packet.key, packet.type, packet.amount);
    if (!packet.sound.empty())
        cUtilities::playSFX(packet.sound);
    game.addPopupToMainLayer(popup);
}

} // namespace

// Special jobs are the only packets refused, for an empty key or one already queued. Packets of
// other types may repeat.
bool cGameManager::Packets::refuses(const sPacketItem& packet) const
{
    return packet.type == PacketType::SpecialJob && (packet.key.empty() || specialJobs.contains(packet.key));
}

void cGameManager::Packets::push(sPacketItem packet)
{
    if (packet.type == PacketType::SpecialJob)
        ++specialJobs[packet.key];
    queue.push_back(std::move(packet));
}

// `count` must not exceed the queue's length. The job counts are lowered first, while the keys can
// still be read. If a save brought the same job twice, its count is 2: the first drop leaves 1 and
// the job is still refused, the second erases the entry and it may be queued again.
void cGameManager::Packets::dropFront(std::size_t count)
{
    const auto end = queue.begin() + static_cast<std::ptrdiff_t>(count);
    for (auto packet = queue.begin(); packet != end; ++packet)
        if (packet->type == PacketType::SpecialJob && --specialJobs[packet->key] == 0)
            specialJobs.erase(packet->key);
    queue.erase(queue.begin(), end);
}

// Only the unbroken run at the front goes. With bad, bad, good, bad the first two are dropped, and
// the last waits until it reaches the front itself. If no packet is payable, the whole queue is
// emptied.
void cGameManager::Packets::dropUnpayable(cGameManager& game)
{
    const auto payable =
        std::ranges::find_if_not(queue, [&](const sPacketItem& packet) { return isUnpayable(game, packet); });
    if (payable == queue.begin())
        return;
    for (auto packet = queue.begin(); packet != payable; ++packet)
        logEvent("cGameManager::forceUIProc", "Ignoring Invalid Packet: type:[{}] id:[{}]",
                 static_cast<int>(packet->type), packet->key);
    dropFront(static_cast<std::size_t>(payable - queue.begin()));
    game.savePacketQueue();
}

void cGameManager::queuePacket(const sPacketItem& packet)
{
    queuePackets({&packet, 1});
}

// The whole batch goes in before it is saved and shown, so that happens once. Each packet is
// checked after the ones before it were pushed, which also catches a special job that occurs twice
// in the same batch.
void cGameManager::queuePackets(std::span<const sPacketItem> packets)
{
    bool queued = false;
    for (const sPacketItem& packet : packets) {
        if (mPackets->refuses(packet))
            continue;
        mPackets->push(packet);
        queued = true;
    }
    if (!queued)
        return;
    savePacketQueue();
    forceUIProc();
    toggleFooterDisplay(true);
}

void cGameManager::forceUIProc()
{
    Packets& packets = *mPackets;
    // Asked before and after the screen is cleared, because clearing can run code that changes the
    // queue or the flags. The busy test comes first, so a packet that is being shown is not
    // dropped as unpayable.
    const auto mayShow = [&] {
        if (packets.busy || !getAdsSystem()->isIdle())
            return false;
        packets.dropUnpayable(*this);
        return !packets.queue.empty();
    };
    // `mayShow` stands last because it may shorten and save the queue, which should not happen
    // while the town loads.
    if (isTownLoading() || !getTerrain() || packets.clearingScreen || !mayShow())
        return;

    packets.clearingScreen = true;
    clearScreen(*this);
    packets.clearingScreen = false;
    if (!mayShow())
        return;

    // Set before `show`, so that a call back into `forceUIProc` from there stops at `mayShow`.
    packets.busy = true;
    // A copy is passed, since the queue may grow or lose its front while the packet is being
    // shown.
    show(*this, sPacketItem(packets.queue.front()));
}

// Call it once for each packet paid: it removes whatever is at the front, so a second call would
// drop a reward not yet given. An empty queue is no problem; the flag is still reset.
void cGameManager::clearFirstPacketQueued()
{
    if (!mPackets->queue.empty()) {
        mPackets->dropFront(1);
        savePacketQueue();
    }
    mPackets->busy = false;
    processUnlockSpecialJobs();
    forceUIProc();
    updateUnlockCount();
}

const std::vector<sPacketItem>& cGameManager::getPacketQueue() const
{
    return mPackets->queue;
}

bool cGameManager::isPacketBusy() const
{
    return mPackets->busy;
}

// Changes the flag only. The front packet stays queued, and the next one is not asked for.
void cGameManager::setPacketBusy(bool busy)
{
    mPackets->busy = busy;
}

// The text in the user data is always brought up to date, but during the tutorial the data is not
// marked as changed.
void cGameManager::savePacketQueue()
{
    getUserData()->currentPacketQueue = getPacketQueueSaveData();
    if (!isTutorialRunning())
        markUserDataDirty();
}

void cGameManager::loadPacketQueue()
{
    setPacketQueueWithSaveData(getUserData()->currentPacketQueue);
}

// Each packet becomes key, type number and amount with commas between, and packets are parted by
// bars. The sound is not kept, so a reloaded packet is shown without one.
std::string cGameManager::getPacketQueueSaveData() const
{
    std::vector<std::string> items;
    for (const sPacketItem& packet : mPackets->queue) {
        items.push_back(fmt::format("{},{},{}", hideBlanks(packet.key), static_cast<int>(packet.type), packet.amount));
    }
    return join(items, "|");
}

// Appends to whatever the queue already holds, so loading twice would double the packets. Nothing
// is saved or shown here.
void cGameManager::setPacketQueueWithSaveData(const std::string& text)
{
    for (const std::string& item : split(text, "|")) {
        const std::vector<std::string> fields = split(item, ",");
        if (fields.size() < 3)
            continue;
        sPacketItem packet(restoreBlanks(fields[0]), static_cast<PacketType>(toInt(fields[1])), toInt64(fields[2]));
        // Goes past `refuses`: a special job without a key is left out, but a repeated one is kept
        // and counted.
        if (packet.type != PacketType::SpecialJob || !packet.key.empty())
            mPackets->push(std::move(packet));
    }
}

// For reading only; the queue is not changed. A key `a+b` with amount 2 is logged as {a,b,2}.
void cGameManager::logPacketSaveData(const std::string& label) const
{
    std::vector<std::string> items;
    for (const sPacketItem& packet : mPackets->queue)
        items.push_back(fmt::format("{{{},{}}}", packet.key, packet.amount));
    std::string list = join(items, ",");
    cUtilities::replaceAll(list, "+", ",");
    cUtilities::replaceAll(list, sPacketItem::kFromShop, "");
    cUtilities::replaceAll(list, sPacketItem::kFromMission, "");
    cFileLogger::getInstance()->Log(label + " > packets_q: [" + list + "]");
}
