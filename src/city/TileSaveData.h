// The state of one placed tile: what it is, where it stands and its construction countdown.
#pragma once

#include "city/TileStaticData.h"
#include "core/Types.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class cTileNode;

enum class TimeCounterType : std::int16_t { None = 0, Construction = 1 };

/// The name of a tile's kind: its id up to the first "_".
constexpr std::string_view kindNameOf(std::string_view tileId)
{
    return tileId.substr(0, tileId.find('_'));
}

/// A placed tile has two of these under one id: the build manager's live tile, which lists the nodes, and the city's
/// `cBuildingSaveData`, which is saved.
class cTileSaveData {
public:
    cTileSaveData() = default;
    cTileSaveData(std::string id, const cTileStaticData* staticData, TileCell cell, bool flip,
                  TimeCounterType counterType = TimeCounterType::None, Seconds endTime = kNoTime);
    cTileSaveData(const cTileSaveData&) = delete;
    cTileSaveData& operator=(const cTileSaveData&) = delete;
    virtual ~cTileSaveData() = default;

    /// A copy of where the tile stands, without its countdown and nodes.
    std::unique_ptr<cTileSaveData> Clone() const;

    /// Null in the city's record of a kind that the build manager does not know.
    const cTileStaticData* getStaticData() const { return mStaticData; }
    TileCell getCoord() const { return mCell; }
    const std::string& getID() const { return mId; }
    bool getFlip() const { return mFlip; }
    Seconds getEndTime() const { return mEndTime; }
    TimeCounterType getTimeCounterType() const { return mCounterType; }
    /// The length of the construction that was started; 0 when unset.
    Seconds getBuildTime() const { return mBuildTime; }

    void setStaticData(const cTileStaticData* staticData) { mStaticData = staticData; }
    void setCoord(TileCell cell) { mCell = cell; }
    void setID(std::string id) { mId = std::move(id); }
    void setFlip(bool flip) { mFlip = flip; }
    void setEndTime(Seconds time) { mEndTime = time; }
    void setTimeCounterType(TimeCounterType type) { mCounterType = type; }
    void setBuildTime(Seconds time) { mBuildTime = time; }

    std::string_view getKindName() const { return kindNameOf(mId); }
    /// The build type of the tile's kind.
    BuildType getKindBuildType() const { return mStaticData ? mStaticData->buildType : BuildType::Unknown; }
    bool isUnderConstruction() const { return mCounterType == TimeCounterType::Construction; }

    /// The nodes that show the tile, one for each footprint part. The terrain owns them and keeps this list.
    std::vector<cTileNode*> nodes;

private:
    const cTileStaticData* mStaticData = nullptr;
    Seconds mBuildTime = 0;
    Seconds mEndTime = kNoTime;
    std::string mId;
    TileCell mCell;
    TimeCounterType mCounterType = TimeCounterType::None;
    bool mFlip = false;
};

/// The base of the game's own tile records.
class cGQTileSaveData : public cTileSaveData {
public:
    using cTileSaveData::cTileSaveData;
};
