/*
 * Builds a placed tile's record, and copies its placement alone into a new record that the caller
 * owns.
 */
#include "city/TileSaveData.h"

cTileSaveData::cTileSaveData(std::string id, const cTileStaticData* staticData, TileCell cell, bool flip,
                             TimeCounterType counterType, Seconds endTime)
    : mStaticData(staticData), mEndTime(endTime), mId(std::move(id)), mCell(cell), mCounterType(counterType),
      mFlip(flip)
{}

std::unique_ptr<cTileSaveData> cTileSaveData::Clone() const
{
    // The omitted arguments default to `TimeCounterType::None` and `kNoTime`.
    return std::make_unique<cTileSaveData>(mId, mStaticData, mCell, mFlip);
}
