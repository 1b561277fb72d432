/*
 * Fills a peep's record from ready values and derives its names and workplace kinds from the job
 * data it points to. That pointer must be set before a job is taken, because the texts and kinds
 * come from it and not from the job's name.
 */
#include "save/PeopleData.h"

#include "town/JobStaticData.h"

std::unique_ptr<cPeopleData> cPeopleData::create(std::string id, std::string residenceId, bool male, int level,
                                                 std::string job, std::string workplaceId, std::string special,
                                                 std::string displayName)
{
    auto peep = std::make_unique<cPeopleData>();
    peep->id = std::move(id);
    peep->residenceId = std::move(residenceId);
    peep->male = male;
    peep->level = level;
    peep->job = std::move(job);
    peep->workplaceId = std::move(workplaceId);
    peep->special = std::move(special);
    peep->displayName = std::move(displayName);
    return peep;
}

void cPeopleData::setJob(const std::string& jobName)
{
    // An empty name changes nothing, so the peep keeps its former job.
    if (jobName.empty())
        return;
    job = jobName;
    displayName = getName();
    setAvailableWorkPlaces();
}

void cPeopleData::setAvailableWorkPlaces()
{
    if (!jobData)
        return;
    for (const std::string* kind : {&jobData->workplace, &jobData->secondWorkplace, &jobData->thirdWorkplace})
        if (!kind->empty())
            availableWorkplaces.push_back(*kind);
}

std::string cPeopleData::getName() const
{
    return jobData ? jobData->getDisplayFullName(male) : "-";
}

std::string cPeopleData::getJobDisplay() const
{
    return jobData ? jobData->getDisplayName() : "";
}
