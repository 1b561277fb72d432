/*
 * Fills one box with a clone or with the vacancy sign, and settles which name and colour a clone
 * without a job gets.
 */
#include "ui/building/OccupantBox.h"

#include "core/StringHelper.h"
#include "save/PeopleData.h"
#include "town/SplicerSystem.h"

void cOccupantBox::showClone(const cPeopleData* clone) const
{
    // A null clone still gets a figure, so this comes before the null check below; only name, job
    // and colour are left out.
    if (engine::Node* place = show("peep"))
        place->addChild(cPeopleData::getPersonNode(clone, nullptr));
    if (!clone)
        return;
    setString("name_label", getShownName(*clone));
    setString("job_label", upperCasedForDisplay(clone->getJobDisplay()));
    tint("button", getJobColor(*clone));
}

void cOccupantBox::showVacancy() const
{
    hide("job_label");
    hide("name_label");
    localizeImage(show("jobhint_label"), "occupantbutton_hint");
}

std::string getShownName(const cPeopleData& clone)
{
    // Having job data is the sole test, so a stored name stays hidden until then.
    return clone.jobData ? clone.getName() : localized("Character_BlankClone");
}

engine::Color getJobColor(const cPeopleData& clone)
{
    return clone.jobData ? cSplicerSystem::getJobGroupColor(clone.jobData->group) : engine::kWhite;
}
