// The cards that show a clone or a job, and leafing from one clone to the next.
#include "ui/clones/CardPopup.h"

#include "city/BuildingDataSystem.h"
#include "core/Random.h"
#include "core/StringHelper.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "progress/MissionSystem.h"
#include "save/CityLayoutData.h"
#include "town/SplicerSystem.h"

namespace {

// May return null for a workplace name that has no building data; canShowClone tests for that.
const cBuildingStaticData* workplaceOf(const cJobStaticData& job)
{
    return cGameManager::getInstance()->getBuildingData()->getWorkplaceBuildingStaticDataByName(job.workplace);
}

} // namespace

// Must hold before showJobHeader runs, which dereferences both the job and its workplace without
// checking.
bool cCardPopup::canShowClone(const cPeopleData& clone)
{
    return clone.jobData && workplaceOf(*clone.jobData);
}

// mId may be a clone's id or a job's name, and the clone is tried first. A clone without a job
// gives null and does not fall through to the name lookup.
const cJobStaticData* cCardPopup::findJob() const
{
    const cPeopleData* clone = game()->getCityLayoutSystem()->getPeepData(mId);
    return clone ? clone->jobData : game()->getSplicer()->getJobStaticDataByName(mId);
}

void cCardPopup::showJobHeader(const cPeopleData& clone)
{
    const CategoryType category = cGameManager::returnCategory(workplaceOf(*clone.jobData)->category);
    tint("bgglow", cGameManager::getBuildMenuBtnColors(static_cast<int>(category)));

    const cCityLayoutData& city = *game()->getCityLayoutSystem();
    // Level 1 goes into entry 0. The range test keeps odd levels from writing outside the table.
    const auto enter = [this](const cPeopleData& colleague) {
        if (colleague.level >= 1 && colleague.level <= kCloneLevels)
            mLevelTable[colleague.level - 1] = colleague.id;
    };
    // Leafing calls init again on the same card, so entries from the clone shown before must go.
    mLevelTable = {};
    for (const auto& [id, colleague] : city.getPeepList()) {
        if (colleague->jobData == clone.jobData)
            enter(*colleague);
    }
    // Entered last so that it replaces any colleague of equal level. turnLevel searches the table
    // for mId and would find nothing if a colleague held the place.
    enter(clone);

    // Arrows need at least two filled levels. With three levels and one filled, two entries are
    // empty and the test fails; with two filled, one is empty and it passes.
    if (std::ranges::count(mLevelTable, "") < kCloneLevels - 1) {
        show(onTap(
            "gallery_base/lvl_left/button", [this] { prevLvl(); }, TapSound::Silent));
        show(onTap(
            "gallery_base/lvl_right/button", [this] { nextLvl(); }, TapSound::Silent));
    }
}

// The argument decides the gender only when mId names no clone and the job is not special. Null
// means the job is unknown, and callers stop there.
const cJobStaticData* cCardPopup::showJob(bool male)
{
    const cJobStaticData* job = findJob();
    if (!job)
        return nullptr;

    const cPeopleData* clone = game()->getCityLayoutSystem()->getPeepData(mId);
    // A special job without a clone is only a gene so far: it is drawn as a man, with a blank name
    // and no level.
    const bool bareGene = !clone && job->type == kSpecialJob;
    male = clone ? clone->male : male || bareGene;
    showFigure(*job, male, clone ? clone->level : 1);
    setString("name_label", bareGene ? " " : job->getDisplayFullName(male));
    show("level_label", !bareGene);
    return job;
}

void cCardPopup::showFigure(const cJobStaticData& job, bool male, int level)
{
    cPeopleData::getPersonNode(&job, show("entity_base"), male, level);
    tint("bgsprite", cSplicerSystem::getJobGroupColor(job.group));
    setString("title_label", job.getDisplayName());
    setString("bottom_label", job.getQuote());
}

void cCardPopup::showNewClone()
{
    const cJobStaticData* job = showJob(randomInt(0, 1) == 1);
    if (!job)
        return;
    setText("main_label", "Card_JobFound");
    // The recipe is held back while a tutorial step above 0 runs, and for starting jobs, which
    // have no parents to name.
    if (game()->checkTutorial() <= 0 && job->firstParent != kStartingJobParent) {
        const std::string recipe = localized("Card_JobFound_Notif", cJobStaticData::getDisplayName(job->firstParent),
                                             cJobStaticData::getDisplayName(job->secondParent));
        game()->dropNotif(recipe, {}, {}, kNoticeSeconds, BarStyle::Grey, true, false);
    }
}

void cCardPopup::showMissionClone()
{
    enum Field { Job, Gender, Mission, FieldCount };
    // The id reads "job~gender~mission". Resizing fills absent fields with empty text so that
    // indexing stays valid.
    std::vector<std::string> fields = split(mId, "~");
    fields.resize(FieldCount);
    // Must come before showJob, which looks the job up through mId.
    mId = fields[Job];
    if (!showJob(fields[Gender] == "M"))
        return;

    const cMissionStaticData* mission = game()->getMissionSystem()->getMissionStaticData(fields[Mission]);
    // Only a Wonder mission uses the vessel; an unknown mission falls back to the rocket.
    const std::string pod = mission && mission->type == MissionType::Wonder ? "Vessel" : "Rocket";
    setText("main_label", "Card_Mission_CloneReady");
    hideAll({"level_label", "exit_button/button", "bottom_label"});
    show("mission_job_base");
    // With the exit button hidden, this button does its work and so leads to the same reward step.
    onTap("mission_job_base/big_button", [this] { exitButtonPressed(); });
    setText("mission_job_base/big_button/text", "Card_Mission_SendTo" + pod);
    game()->dropNotice(localized("Splicer_SentTo" + pod));
}

void cCardPopup::showSpecialGene()
{
    const cJobStaticData* job = game()->getSplicer()->getJobStaticDataByName(mId);
    if (!job)
        return;
    showFigure(*job, false, 0);
    setText("main_label", "Card_SpecialEvent");
    setText(show("sub_label"), "Card_SpecialGeneFound_Sub");
    hideAll({"name_label", "level_label"});
    game()->dropNotice(localized("Card_SpecialGeneFound_Notif"));
}

void cCardPopup::showGalleryJob()
{
    const cJobStaticData* job = showJob(randomInt(0, 1) == 1);
    if (!job)
        return;
    game()->removeDropNotif(BarStyle::Grey);
    hide("fb_button/button");
    // A special job without a clone stops here, with no leafing arrows and no recipe.
    if (job->type == kSpecialJob && !game()->getCityLayoutSystem()->doesPeepExist(mId))
        return;

    show("gallery_base");
    onTap("gallery_base/nav_left/button", [this] { prevCard(); });
    onTap("gallery_base/nav_right/button", [this] { nextCard(); });
    if (job->firstParent != kStartingJobParent) {
        showRecipe("gallery_base", cJobStaticData::getDisplayName(job->firstParent),
                   cJobStaticData::getDisplayName(job->secondParent));
    }
}

void cCardPopup::turnCard(bool previous)
{
    if (const std::string clone = nextJobRepresentative(previous); !clone.empty())
        init(clone, mType, 0);
}

// Walks the job numbers in a ring from 1 to the highest and returns the first clone of the next
// job that has any. Taking the last entry's number as the highest relies on the list being in
// ascending order.
std::string cCardPopup::nextJobRepresentative(bool previous) const
{
    const cSplicerSystem::Jobs& jobs = game()->getSplicer()->getNormalJobs();
    const cJobStaticData* job = findJob();
    if (!job || jobs.empty())
        return {};

    const auto clonesByJob = game()->getCityLayoutSystem()->mapPeepsToJobID();
    const int highest = jobs.back()->getNumber();
    // A job numbered beyond the normal ones is treated as standing just past the end, so previous
    // leads to the highest number and next to 1.
    int number = std::min(job->getNumber(), highest + 1);
    // One full round at most. A normal job held by no other clones' jobs comes back to itself on
    // the last try.
    for (int tried = 0; tried < highest; ++tried) {
        if (previous)
            number = number > 1 ? number - 1 : highest;
        else
            number = number < highest ? number + 1 : 1;
        if (const auto found = clonesByJob.find(number); found != clonesByJob.end())
            return found->second.front();
    }
    return {};
}

void cCardPopup::turnLevel(int direction)
{
    const auto shown = std::ranges::find(mLevelTable, mId);
    if (shown == mLevelTable.end())
        return;
    auto index = shown - mLevelTable.begin();
    // Adding the level count keeps the remainder from going negative: from entry 0 with direction
    // -1 and three levels, (0 + 3 - 1) % 3 is 2. The loop ends because the shown clone's own entry
    // is filled.
    do
        index = (index + kCloneLevels + direction) % kCloneLevels;
    while (mLevelTable[index].empty());
    init(mLevelTable[index], mType, 0);
}
