// The coats of colour on residences and rocket ships: pictures laid over the building's own.
#include "game/GameManager.h"

#include "city/TileNode.h"
#include "core/Random.h"
#include "core/ShaderSprite.h"
#include "progress/MissionSystem.h"
#include "save/CityLayoutData.h"

using namespace engine;

namespace {

// Lays coloured pictures over building sprites, each a child found again by its name, so painting
// twice does not stack them. A residence has two coats tinted with colours stored in the city data
// under the tile's ID, while a rocket has one coat whose picture is chosen by its mission's type.
// Both go through `coatOf`, and a coat whose picture is missing is left out.
constexpr char kFirstCoat[] = "OVERLAY_1";
constexpr char kSecondCoat[] = "OVERLAY_2";

Color randomColor()
{
    const auto channel = [] { return static_cast<std::uint8_t>(randomInt(0, 255)); };
    return {channel(), channel(), channel()};
}

/// The building's coat of that name, made from the picture when it has none. Null when there is no such picture.
NormalSprite* coatOf(NormalSprite* building, const char* name, const std::string& picture)
{
    if (!building)
        return nullptr;
    // The picture matters only when the coat is first made; an existing coat is returned as it is.
    if (auto* coat = building->find<NormalSprite>(name))
        return coat;
    NormalSprite* coat = NormalSprite::createWithSpriteFrameName(picture);
    if (!coat)
        return nullptr;
    // Anchored at the middle of its lower edge and moved to half the building's width, so a
    // building 120 wide has its coat centred at 60.
    coat->setAnchor({0.5f, 0});
    coat->setPositionX(building->contentSize().width / 2);
    building->addChild(coat, 0, name);
    return coat;
}

} // namespace

// Colours are drawn only on request or when the tile has none yet, so a residence otherwise looks
// the same at each repaint. `node` replaces the tile's first node as the thing to paint, but the
// tile must have a node either way.
void cGameManager::paintResidence(const cTileSaveData* tile, const std::string& tileId, bool newColors, cTileNode* node)
{
    if (!tile || tile->nodes.empty())
        return;
    cCityLayoutData* city = getCityLayoutSystem();
    if (newColors || !city->hasResidenceColor(tile->getID())) {
        // Drawn in its own statement because C++ does not fix the order in which a call's
        // arguments are evaluated.
        const Color first = randomColor();
        city->addResidenceColor(tile->getID(), first, randomColor());
    }
    const sResidenceBuildingColorData colors = city->getResidenceColor(tile->getID());

    NormalSprite* building = (node ? node : tile->nodes.front())->getBuildingSprite();
    const std::string picture = "buildings/residence/" + std::string(kindNameOf(tileId));
    if (Node* coat = coatOf(building, kFirstCoat, picture + "_Layer1.png"))
        coat->setColor(colors.first);
    if (Node* coat = coatOf(building, kSecondCoat, picture + "_Layer2.png"))
        coat->setColor(colors.second);
}

void cGameManager::colorRocket(const cTileSaveData* tile)
{
    if (tile && tile->getKindBuildType() == BuildType::Rocketship && !tile->nodes.empty())
        colorRocketTileNode(tile->nodes.front(), getMissionSystem()->findMissionWithTileID(tile->getID()));
}

void cGameManager::colorRocketTileNode(cTileNode* node, const cMissionSaveData* mission)
{
    if (!node || !mission)
        return;
    const std::string color = cMissionSystem::getListColorByType(mission->definition.type);
    NormalSprite* ship = node->getBuildingSprite();
    // The coat takes over the ship's shader so that both are drawn with the same effect. `ship`
    // cannot be null here, as `coatOf` returns null for a null building.
    if (NormalSprite* coat = coatOf(ship, kFirstCoat, "buildings/workplace/RocketShip_" + color + ".png"))
        coat->setShader(ship->shaderName());
}
