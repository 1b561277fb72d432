// A town made to order, for tests of popups: list its tiles and clones, then `openTown` continues it as a saved game.
// A test fails when the engine warned of a missing child, picture, sound or text.
#pragma once

#include "support/TownFixture.h"

#include <map>

namespace test {

class GrownTownTest : public SessionTest {
protected:
    static constexpr int kCoins = 1'000'000;
    static constexpr int kUtopium = 100;

    // Every grown town has these, with room for no further clone.
    static constexpr char kArrivalCenter[] = "SpacePort_0";
    static constexpr char kFirstHome[] = "Residence1_1";
    static constexpr char kTownHall[] = "Town Hall_2";
    static constexpr char kMechanic[] = "Clone_1";
    static constexpr char kMayor[] = "Clone_2";

    GrownTownTest();
    void TearDown() override;

    // Before `openTown`. Each gives the new id.

    std::string place(const std::string& kind);
    /// With an hour of its construction to go.
    std::string placeUnfinished(const std::string& kind);
    /// `job` may be `kNullId`. A hotel guest's `home` is the hotel's id, "_" and the room.
    std::string addClone(const std::string& job, const std::string& home, const std::string& workplace = kNullId);
    /// A line of the user save, such as ("CURRENT_UTOPIUM", "0").
    void setSaved(const std::string& key, const std::string& value) { mSaved[key] = value; }

    void openTown();

    /// Pans to the tile and taps it until a popup opens: the first tap on an idle workplace only starts its work.
    void openTile(const std::string& tileId);
    /// Taps "yes" or "no" on the bar that asks.
    void answer(const std::string& button);

    static cBuildingSaveData& record(const std::string& tileId) { return *city().getBuildingSaveDataByName(tileId); }
    static cPeopleData& clone(const std::string& id) { return *city().getPeepData(id); }
    /// What the bar of that style says; empty when there is none.
    static std::string barText(BarStyle style = BarStyle::Blue);
    template <class Popup>
    static bool isOpen()
    {
        return dynamic_cast<Popup*>(game().getCurrentPopup()) != nullptr;
    }

private:
    struct sTile {
        std::string id;
        Seconds constructionEnd = kNoTime;
    };

    std::vector<sTile> mTiles;
    std::map<std::string, std::vector<std::string>> mResidents;
    std::map<std::string, std::string> mSaved;
    std::string mCloneLines;
    int mClones = 0;
};

} // namespace test
