// Owns the city's building records, in city order, and finds one by its tile id in constant time.
#pragma once

#include "city/BuildingSaveData.h"

#include <functional>
#include <unordered_map>

class cBuildingList {
public:
    const std::vector<cBuildingSaveData*>& all() const { return mOrdered; }
    /// The first record with that id, or null.
    cBuildingSaveData* find(std::string_view tileId) const;

    void add(std::unique_ptr<cBuildingSaveData> building);
    /// Adds the record under a new id.
    void add(std::unique_ptr<cBuildingSaveData> building, std::string tileId);
    void rename(cBuildingSaveData& building, std::string tileId);
    /// Destroys the matching records and returns their number.
    int removeIf(const std::function<bool(const cBuildingSaveData&)>& matches);

private:
    void index(cBuildingSaveData& building);
    void reindex();

    std::vector<std::unique_ptr<cBuildingSaveData>> mOwned;
    std::vector<cBuildingSaveData*> mOrdered;
    std::unordered_map<std::string_view, cBuildingSaveData*> mById; ///< The keys view the records' own ids.
};
