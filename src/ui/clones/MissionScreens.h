// What Mission Control's popups share.
#pragma once

#include "game/Controls.h"
#include "progress/MissionTypes.h"

#include <set>

class cGenericPopup;
class cJobStaticData;
class cMissionSaveData;
class cMissionSystem;

namespace mission_screens {

/// Holds both the list and the preview.
inline constexpr char kLayout[] = "popups/_mission_popup.csb";

cMissionSystem& missions();

/// The mission's name in capitals.
std::string titleOf(const std::string& missionId);

/// The node "slot" + `index` of a group.
cControls slotOf(const cControls& group, int index);
/// Korean needs smaller letters than a slot's labels are made for.
void fitSlotLabel(engine::Node* label);
void spinSunburst(const cControls& slot);
/// Draws the eye to what the mission asks for.
void pulseWanted(engine::Node* node);

/// Who holds a crew place.
struct sCrewMember {
    std::string cloneId; ///< empty while the place is free
    bool male = false;
    const cJobStaticData* job = nullptr; ///< known only for a place open to any job, once its clone is spliced
};
sCrewMember readCrewMember(const cMissionSaveData& mission, int slot);
/// Without a job, the figure wears the blank space suit.
engine::Node* makeCrewFigure(const cJobStaticData* job, bool male);

/// Sells one more refresh, then runs `useIt`. The offer is withdrawn when `popup` leaves.
void offerRefresh(cGenericPopup* popup, Callback useIt);

/// Notes the missions of one list, to tell afterwards which one a draw has added.
class cListWatch {
public:
    explicit cListWatch(MissionType type);

    /// The id of the first mission that was not there before; empty when there is none.
    std::string findNewcomer() const;

private:
    MissionType mType;
    std::set<std::string> mKnown;
};

} // namespace mission_screens
