// The jobs the player has unlocked or is owed, saved as "group|group|JOBS_UNLOCK:|job|job|UNCLAIMED:|job,count".
#include "town/SplicerSystem.h"

#include "city/BuildingDataSystem.h"
#include "core/Algorithms.h"
#include "core/Parse.h"
#include "core/StringHelper.h"
#include "game/GameManager.h"
#include "save/CityLayoutData.h"
#include "save/SaveFiles.h"

namespace {

// The dividers are compared with whole pieces, so no group or job may bear exactly one of these
// names: it would end its list early.
constexpr char kJobsDivider[] = "JOBS_UNLOCK:";
constexpr char kUnclaimedDivider[] = "UNCLAIMED:";
constexpr std::size_t kMaxSavedPieces = 32'768;
constexpr int kJobsPerPage = 20;

} // namespace

void cSplicerSystem::unlock(const cJobStaticData& job)
{
    // Name and group are always added together here, so that a job unlocked this way also has its
    // group in `getUnlockedGroups`.
    addUnlockedJobID(job.name);
    addUnlockedGroupID(job.group);
}

cSplicerSystem::Jobs cSplicerSystem::getUnlockedJobs() const
{
    Jobs jobs;
    for (const std::string& name : mUnlockedJobs)
        jobs.push_back(getJobStaticDataByName(name));
    return jobs;
}

cSplicerSystem::Jobs cSplicerSystem::getUnlockedJobsByGroup(const std::string& group) const
{
    Jobs jobs = getUnlockedJobs();
    // The null test comes first, as names that the catalogue lacks are null entries in this list.
    std::erase_if(jobs, [&](const cJobStaticData* job) { return !job || job->group != group; });
    return jobs;
}

std::vector<std::string> cSplicerSystem::getLockedJobs() const
{
    std::vector<std::string> locked;
    for (const cJobStaticData* job : mNormalJobs)
        if (!isJobUnlocked(job->name))
            locked.push_back(job->name);
    return locked;
}

int cSplicerSystem::getCoinRateOfLockedJobs() const
{
    constexpr int kNewCloneLevel = 1;
    const cBuildingDataSystem& buildings = *cGameManager::getInstance()->getBuildingData();
    // Summed in 64 bits and capped at the end, so a large total becomes the highest `int` instead
    // of overflowing.
    std::int64_t rate = 0;
    for (const cJobStaticData* job : mNormalJobs) {
        const cBuildingStaticData* workplace = buildings.getWorkplaceBuildingStaticDataByName(job->workplace);
        // A job whose workplace is unknown adds nothing.
        if (workplace && !isJobUnlocked(job->name))
            rate += std::int64_t{kNewCloneLevel} * workplace->baseCPS;
    }
    return static_cast<int>(std::min<std::int64_t>(rate, std::numeric_limits<int>::max()));
}

int cSplicerSystem::getNoOfJobsUnlocked() const
{
    // Only special jobs that are unlocked may be taken off: 12 unlocked names with 2 special ones
    // among them give 10. Guest jobs and names missing from the catalogue still count.
    const auto special =
        std::ranges::count_if(mSpecialJobs, [this](const cJobStaticData* job) { return isJobUnlocked(job->name); });
    return static_cast<int>(std::ssize(mUnlockedJobs) - special);
}

bool cSplicerSystem::isProfessionInPageUnlocked(const std::string& name) const
{
    const cJobStaticData* first = getJobStaticDataByName(name);
    // An unknown name holds nothing back and counts as unlocked.
    if (!first)
        return true;
    const int start = first->getNumber();
    for (int number = start; number < std::ssize(mJobs) && number < start + kJobsPerPage; ++number) {
        // Numbers without a job are passed over rather than treated as locked.
        const cJobStaticData* job = getJobStaticDataByID(std::to_string(number));
        if (job && !isJobUnlocked(job->name))
            return false;
    }
    return true;
}

void cSplicerSystem::addUnclaimedJobID(const std::string& name, int count)
{
    // A new name starts from 0, so repeated calls add up.
    mUnclaimedJobs[name] += count;
}

void cSplicerSystem::removeUnclaimedJobID(const std::string& name, int count)
{
    // With 3 owed, removing 1 leaves 2, while removing 3 or more drops the entry. An entry must
    // not stay behind at 0, since `cTerrainNPC::updateGuests` brings guests by the number of
    // entries.
    int* owed = findValue(mUnclaimedJobs, name);
    if (owed && *owed > count)
        *owed -= count;
    else
        mUnclaimedJobs.erase(name);
}

bool cSplicerSystem::hasUnclaimedJobID(const std::string& name) const
{
    return valueOr(mUnclaimedJobs, name) != 0;
}

std::string cSplicerSystem::getUnlockedJobsSaveDataStr() const
{
    // The order of the three parts is the one that the loader reads. With the group "Law" and the
    // job "Chef" unlocked and two of that job owed, the pieces are
    // "Law|JOBS_UNLOCK:|Chef|UNCLAIMED:|Chef,2".
    std::vector<std::string> pieces(mUnlockedGroups.begin(), mUnlockedGroups.end());
    pieces.emplace_back(kJobsDivider);
    pieces.insert(pieces.end(), mUnlockedJobs.begin(), mUnlockedJobs.end());
    pieces.emplace_back(kUnclaimedDivider);
    for (const auto& [name, count] : mUnclaimedJobs)
        pieces.push_back(name + "," + std::to_string(count));

    // A blank, as in the group "Creative 1", would end the value in the user save and lose every job after it.
    return hideBlanks(join(pieces, "|"));
}

void cSplicerSystem::loadUnlockedJobsSaveData(std::string text)
{
    if (text.size() < 2)
        return;
    // Undoes `hideBlanks` before splitting, so that names match those in the catalogue again.
    std::vector<std::string> pieces = split(restoreBlanks(std::move(text)), "|");
    // Can only shorten the list: pieces beyond the limit are dropped.
    pieces.resize(std::min(pieces.size(), kMaxSavedPieces));

    // Shared by all three parts, each starting where the one before stopped, so the two calls and
    // the last loop must keep this order.
    auto piece = pieces.begin();
    const auto readNamesUpTo = [&](std::string_view divider, Names& names) {
        for (; piece != pieces.end() && *piece != divider; ++piece)
            names.insert(*piece);
        // Steps over the divider. If it was missing, all the remaining pieces went into `names`
        // and there is nothing to step over; the parts after it are then empty.
        if (piece != pieces.end())
            ++piece;
    };
    readNamesUpTo(kJobsDivider, mUnlockedGroups);
    readNamesUpTo(kUnclaimedDivider, mUnlockedJobs);
    // The count is set, not added, so loading the same text twice does not double what is owed.
    // Pieces without a comma are skipped.
    for (; piece != pieces.end(); ++piece)
        if (const std::vector<std::string> fields = split(*piece, ","); fields.size() >= 2)
            mUnclaimedJobs[fields[0]] = toInt(fields[1]);
}

void cSplicerSystem::repair()
{
    for (const auto& [id, peep] : cGameManager::getInstance()->getCityLayoutSystem()->getPeepList()) {
        if (!peep->jobData)
            continue;
        unlock(*peep->jobData);
        // Goes up one generation only: a parent's own parents are not looked at. A parent name
        // that is no job's name gives null and is passed over.
        for (const std::string& name : {peep->jobData->firstParent, peep->jobData->secondParent})
            if (const cJobStaticData* parent = getJobStaticDataByName(name); parent && parent->group == kSpecialJob)
                unlock(*parent);
    }
}
