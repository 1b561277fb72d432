// One box of a workplace or the hotel: the template `occupant_box` of workplace_ui/parts.layout.
#pragma once

#include "game/Controls.h"

class cPeopleData;

class cOccupantBox : public cControls {
public:
    using cControls::cControls;

    /// The clone's figure, name and job, on the colour of its job group. A null clone has neither name nor job.
    void showClone(const cPeopleData* clone) const;
    /// The "help wanted" sign.
    void showVacancy() const;
};

/// A clone gets its name with its job; until then it is called blank.
std::string getShownName(const cPeopleData& clone);
/// The colour of the clone's job group; white for a clone without a job.
engine::Color getJobColor(const cPeopleData& clone);
