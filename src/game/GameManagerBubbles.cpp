// The bubbles that hover over buildings: gains, things that wait for a tap, and the arrival center's notices.
#include "game/GameManager.h"

#include "city/FeatureBlocker.h"
#include "city/GQBuildManager.h"
#include "city/TileNode.h"
#include "engine/layout/Layout.h"
#include "engine/ui/Text.h"
#include "game/Bubbles.h"
#include "save/CityLayoutData.h"

using namespace engine;

namespace {

constexpr int kBubbleZ = 9999;
constexpr float kBubbleHeight = 50;
constexpr Color kFullStaffColor{255, 255, 0};
constexpr Color kBankBonusColor{0, 255, 0};

struct Bubble {
    std::string_view name;
    std::string_view layout;
    std::string_view clip;
    float x = 0;
};

constexpr Bubble kThemeBubble{bubble::kTheme, "theme_notif", "hover"};
constexpr Bubble kAlertBubble{bubble::kAlert, "ac_new_job", "animation0"};
constexpr Bubble kArrivalCenterBubbles[] = {
    {bubble::kOfArrivalCenter[0], "ac_full_notif", "animation0", -30},
    {bubble::kOfArrivalCenter[1], "new_clone_notif", "animation0", 0},
    {bubble::kOfArrivalCenter[2], "ac_new_job", "animation0", -15},
};

cTileNode* nodeOf(const cTileSaveData* tile)
{
    // By id, not by cell: in a move another tile can stand where the city still has this one.
    const cTileSaveData* live =
        tile ? cGameManager::getInstance()->getBuildManager()->getTileSaveData(tile->getID()) : nullptr;
    return live && !live->nodes.empty() ? live->nodes.front() : nullptr;
}

struct Shown {
    Node* node = nullptr;
    Timeline* timeline = nullptr;
};

Shown addBubble(cTileNode* host, const Bubble& bubble, Loop loop)
{
    const std::string file = "terrain_notifs/" + std::string(bubble.layout) + ".csb";
    Node* node = host ? loadLayout(file) : nullptr;
    if (!node)
        return {};
    node->setPosition({bubble.x, kBubbleHeight});
    // Undoes the mirroring of a flipped tile, so that the bubble reads the right way.
    node->setScaleX(host->scaleX());
    host->addChild(node, kBubbleZ, std::string(bubble.name));
    return {node, playTimeline(node, file, bubble.clip, loop)};
}

void showOnce(cTileNode* host, const Bubble& bubble)
{
    if (host && !host->child(bubble.name))
        addBubble(host, bubble, Loop::Yes);
}

void remove(cTileNode* host, std::string_view name)
{
    if (host)
        host->removeChildNamed(name);
}

/// Null for a type that has none.
const Bubble* findArrivalCenterBubble(ACNotifType type)
{
    const auto index = static_cast<std::size_t>(type) - static_cast<std::size_t>(ACNotifType::Full);
    return index < std::size(kArrivalCenterBubbles) ? &kArrivalCenterBubbles[index] : nullptr;
}

/// Null during the tutorial, which shows none of its bubbles.
cTileNode* arrivalCenterNode(cGameManager& game)
{
    if (game.isTutorialRunning())
        return nullptr;
    return nodeOf(game.getCityLayoutSystem()->getFirstFoundWorkplace(kArrivalCenterName, false));
}

} // namespace

void cGameManager::createTerrainResourceGain(const cBuildingSaveData* building, GainKind kind, std::int64_t amount)
{
    // Every working building gains all the time, and nobody sees it rise from one that is out of view.
    cTileNode* host = nodeOf(building);
    if (!host || !host->isOnScreen())
        return;
    const bool coins = kind == GainKind::Coins;
    const Shown gain = addBubble(host, {bubble::kGain, coins ? "cash_gain" : "utopium_gain", "proc"}, Loop::No);
    if (!gain.node)
        return;
    if (!gain.timeline)
        return gain.node->removeFromParent();
    gain.timeline->setLastFrameCallback([node = gain.node] { node->removeFromParent(); });

    if (Text* text = gain.node->require<Text>("text")) {
        text->setString("+" + std::to_string(amount));
        if (coins && std::ssize(building->occupiedJobs) >= building->capacity)
            text->setColor(isUnlocked(Feature::Bank) ? kBankBonusColor : kFullStaffColor);
    }
}

void cGameManager::createTerrainNotif(const cBuildingSaveData* building, const std::string& bubbleName)
{
    showOnce(nodeOf(building), {bubble::kWaiting, bubbleName, "hover"});
}

void cGameManager::removeTerrainNotif(const cBuildingSaveData* building)
{
    remove(nodeOf(building), bubble::kWaiting);
}

void cGameManager::createThemeNotification(const cTileSaveData* tile)
{
    remove(nodeOf(tile), bubble::kAlert);
    showOnce(nodeOf(tile), kThemeBubble);
}

void cGameManager::removeThemeNotification(const cTileSaveData* tile)
{
    remove(nodeOf(tile), bubble::kTheme);
}

void cGameManager::setAlertNotif(const cTileSaveData* tile, bool alert)
{
    cTileNode* host = nodeOf(tile);
    if (!alert)
        remove(host, bubble::kAlert);
    else if (host && !host->child(bubble::kTheme))
        showOnce(host, kAlertBubble);
}

void cGameManager::createACNotif(ACNotifType type)
{
    if (const Bubble* bubble = findArrivalCenterBubble(type))
        showOnce(arrivalCenterNode(*this), *bubble);
}

void cGameManager::removeACNotif(ACNotifType type)
{
    if (const Bubble* bubble = findArrivalCenterBubble(type))
        remove(arrivalCenterNode(*this), bubble->name);
}
