/*
 * Keeps the owning vector and two indexes derived from it, an ordered list and an id map, which
 * grow with each addition and are rebuilt after a renaming or removal.
 */
#include "save/BuildingList.h"

#include "core/Algorithms.h"

cBuildingSaveData* cBuildingList::find(std::string_view tileId) const
{
    return valueOr(mById, tileId);
}

void cBuildingList::add(std::unique_ptr<cBuildingSaveData> building)
{
    index(*building);
    mOwned.push_back(std::move(building));
}

void cBuildingList::add(std::unique_ptr<cBuildingSaveData> building, std::string tileId)
{
    // The id must be set before indexing, since the map's key views it.
    building->setID(std::move(tileId));
    add(std::move(building));
}

void cBuildingList::rename(cBuildingSaveData& building, std::string tileId)
{
    building.setID(std::move(tileId));
    // The old key viewed the replaced id, so the map is unusable until rebuilt.
    reindex();
}

int cBuildingList::removeIf(const std::function<bool(const cBuildingSaveData&)>& matches)
{
    const std::size_t removed = std::erase_if(mOwned, [&](const auto& building) { return matches(*building); });
    if (removed > 0)
        reindex();
    return static_cast<int>(removed);
}

void cBuildingList::index(cBuildingSaveData& building)
{
    mOrdered.push_back(&building);
    // With duplicate ids the earlier record keeps the entry.
    mById.try_emplace(building.getID(), &building);
}

void cBuildingList::reindex()
{
    mOrdered.clear();
    mById.clear();
    for (const auto& building : mOwned)
        index(*building);
}
