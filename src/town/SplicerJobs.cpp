// The splicer's job catalogue.
#include "town/SplicerSystem.h"

#include "core/Algorithms.h"
#include "core/Table.h"

namespace {

// Counted in bytes: a row whose name is empty or one byte long never reaches the catalogue.
constexpr std::size_t kShortestJobName = 2;

// The pointer to member lets one scan serve both parent columns. It walks the map by id, so the
// result is in text order, with id 10 before id 2.
cSplicerSystem::Jobs jobsWith(const std::map<std::string, const cJobStaticData*>& jobs,
                              std::string cJobStaticData::*field, const std::string& value)
{
    cSplicerSystem::Jobs found;
    for (const auto& [id, job] : jobs)
        if (job->*field == value)
            found.push_back(job);
    return found;
}

} // namespace

std::unique_ptr<cSplicerSystem> cSplicerSystem::create()
{
    return std::make_unique<cSplicerSystem>();
}

void cSplicerSystem::loadStaticData(const std::string& path)
{
    // The lists by type are filled with `push_back`, so a second load without this would hold the
    // old jobs next to the new ones. Unlocked jobs are not touched.
    clearJobsStaticDataMap();
    const Table rows = readTable(path).value_or(Table{});
    // Row 0 is skipped as no job. With an empty table the loop does not run at all.
    for (std::size_t index = 1; index < rows.size(); ++index) {
        // Checked before `create`, which therefore gets a row with at least `kColumns` cells.
        if (rows[index].size() < cJobStaticData::kColumns)
            continue;
        if (auto job = cJobStaticData::create(rows[index]); job->name.size() >= kShortestJobName)
            addJob(std::move(job));
    }
    // Of two jobs with one name, the first in id order is found.
    for (const auto& [id, job] : mJobs)
        mJobsByName.try_emplace(job->name, job);
}

void cSplicerSystem::addJob(std::unique_ptr<cJobStaticData> record)
{
    // The vector may move its `unique_ptr`s as it grows, but the record itself stays where it is,
    // so this raw pointer can be kept in the indexes and given out.
    const cJobStaticData* job = mJobRecords.emplace_back(std::move(record)).get();
    // If an id occurs twice, the later row wins here.
    mJobs[job->id] = job;
    if (job->firstParent == kStartingJobParent)
        unlock(*job);

    if (job->type == kNormalJob)
        mNormalJobs.push_back(job);
    else if (job->type == kSpecialJob)
        mSpecialJobs.push_back(job);
    else if (job->type == kGuestJob)
        mGuestJobs.push_back(job);

    // The mission index holds names, not records, and `getMissionReqRecipes` hands out a copy of
    // that list, empty for a mission that opens nothing.
    if (const std::optional<std::string> mission = job->getRequiredMission())
        mJobsByMission[*mission].push_back(job->name);
}

// The records stay alive, for peeps and slots may still point to them.
void cSplicerSystem::clearJobsStaticDataMap()
{
    mJobs.clear();
    mJobsByName.clear();
    mNormalJobs.clear();
    mSpecialJobs.clear();
    mGuestJobs.clear();
    mJobsByMission.clear();
}

const cJobStaticData* cSplicerSystem::getJobStaticDataByID(const std::string& id) const
{
    return valueOr(mJobs, id);
}

const cJobStaticData* cSplicerSystem::getJobStaticDataByName(const std::string& name) const
{
    return valueOr(mJobsByName, name);
}

cSplicerSystem::Jobs cSplicerSystem::getJobsStaticDataByParentID1(const std::string& name) const
{
    return jobsWith(mJobs, &cJobStaticData::firstParent, name);
}

cSplicerSystem::Jobs cSplicerSystem::getJobsStaticDataByParentID2(const std::string& name) const
{
    return jobsWith(mJobs, &cJobStaticData::secondParent, name);
}

std::string cSplicerSystem::getJobIDs(int number) const
{
    // `std::to_string` writes no leading zeros, so 7 finds the id "7" and would not find "007".
    const cJobStaticData* job = getJobStaticDataByID(std::to_string(number));
    return job ? job->name : "";
}

std::vector<std::string> cSplicerSystem::getMissionReqRecipes(const std::string& missionId) const
{
    return valueOr(mJobsByMission, missionId);
}
