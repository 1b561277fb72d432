/*
 * Turns each line of the figure recipes into one or more frames on a sheet. A line is stripped of
 * the words that choose gender or crop, matched to a table row where the frame needs an id,
 * dressed by a rig and drawn. The resulting drawing is handed to the plan together with the line's
 * location. Two rigs share one sprite library: one serves clones, jobs and credits, the other
 * animals.
 */
#include "figures/Figures.h"

#include "figures/Rig.h"

#include <algorithm>
#include <fmt/core.h>

namespace bake {
namespace {

// Level 1 is the plain frame, so addLevels adds only levels 2 and 3.
constexpr int kTopLevel = 3;
/// Columns of the job and animal tables.
enum Column : size_t { Id = 0, Name = 1, JobGroup = 4 };

class FigurePlanner {
public:
    explicit FigurePlanner(Plan& plan)
        : mPlan(plan), mLibrary(plan, plan.assets() / "sprites"), mDoll(mLibrary, source("doll.rig")),
          mBeast(mLibrary, source("beast.rig")), mJobs(readRows(plan.assets() / "tables/jobs_static_data.tsv")),
          mAnimals(readRows(plan.assets() / "tables/animals_static_data.tsv"))
    {}

    void run()
    {
        forEachLine("clones.figures", &FigurePlanner::addClone);
        forEachLine("jobs.figures", &FigurePlanner::addJob);
        forEachLine("credits.figures", &FigurePlanner::addCredit);
        forEachLine("animals.figures", &FigurePlanner::addAnimal);
    }

private:
    fs::path source(const char* name) const { return mPlan.assets() / "figures" / name; }

    void forEachLine(const char* file, void (FigurePlanner::*add)(const Line&))
    {
        // Each line is attempted on its own, but reading the recipe is not: a file that cannot be
        // read stops the whole run.
        for (const Line& line : readLines(source(file)))
            mPlan.attempt([&] { (this->*add)(line); });
    }

    static const std::vector<std::string>& rowOf(const std::vector<Row>& table, const Line& line)
    {
        // Rows too short to hold JobGroup are passed over, so callers can index the result by
        // every Column. This asks for five cells of the animal table too.
        const auto row = std::ranges::find_if(
            table, [&](const Row& row) { return row.cells.size() > JobGroup && row.cells[Name] == line.word(0); });
        if (row == table.end())
            line.where.fail("'" + line.word(0) + "' has no row in its table");
        return row->cells;
    }

    /// Removes a word that is no part, and tells whether it was there.
    static bool takeWord(Line& line, std::string_view word) { return std::erase(line.words, word) > 0; }
    static Gender takeGender(Line& line) { return takeWord(line, "female") ? Gender::Female : Gender::Male; }

    void add(std::string_view folder, const std::string& name, const Drawing& drawing, const Line& line)
    {
        // For the folder "animals" and the name "FoxA" this gives animals/FoxA.png on the sheet
        // animals/_animals_ss.plist.
        addDrawing(mPlan, drawing, fmt::format("{}/{}.png", folder, name), fmt::format("{0}/_{0}_ss.plist", folder),
                   line.where);
    }

    void addCharacter(const std::string& name, const Look& look, Crop crop, const Line& line)
    {
        add("characters", name, mDoll.draw(look, crop, line.where), line);
    }

    /// One frame, under the line's own name.
    void addClone(const Line& source)
    {
        // A copy, since taking words changes the line. They must be gone before word(0) is read
        // and the line is dressed, or they would count as a name or a part.
        Line line = source;
        const Gender gender = takeGender(line);
        const Crop crop = takeWord(line, "whole")     ? Crop::Whole
                          : takeWord(line, "one_leg") ? Crop::OneLeg
                                                      : Crop::WithoutLegs;
        addCharacter(line.word(0), mDoll.dress(line, gender), crop, line);
    }

    void addJob(const Line& source)
    {
        Line line = source;
        const Gender onlyGender = takeGender(line);
        const auto& job = rowOf(mJobs, line);
        // A Special job gets one frame and a Guest two. The others get eight: for each gender a
        // pair from addWalker and one frame for each of the two higher levels.
        if (job[JobGroup] == "Special") {
            addCharacter(job[Id], mDoll.dress(line, onlyGender), Crop::Whole, line);
        } else if (job[JobGroup] == "Guest") {
            addWalker(job[Id], mDoll.dress(line, onlyGender), line);
        } else {
            // Both genders are drawn whatever the line says; "female" matters only in the branches
            // above.
            for (const Gender gender : {Gender::Male, Gender::Female})
                addLevels(job[Id] + static_cast<char>(gender), line, gender);
        }
    }

    void addWalker(const std::string& name, const Look& look, const Line& line)
    {
        addCharacter(name, look, Crop::WithoutLegs, line);
        addCharacter(name + "_L", look, Crop::OneLeg, line);
    }

    void addLevels(const std::string& name, const Line& line, Gender gender)
    {
        addWalker(name, mDoll.dress(line, gender), line);
        for (int level = 2; level <= kTopLevel; ++level) {
            // Dressed anew for each level, since the level name passed here can change the look.
            const Look look = mDoll.dress(line, gender, fmt::format("level{}", level));
            addCharacter(fmt::format("lvl{}_{}", level, name), look, Crop::WithoutLegs, line);
        }
    }

    void addCredit(const Line& source)
    {
        Line line = source;
        const Gender gender = takeGender(line);
        // The name comes from the line itself, with no table lookup: "Fox" gives credits/FoxC.png.
        add("credits", line.word(0) + "C", mDoll.draw(mDoll.dress(line, gender), Crop::Whole, line.where), line);
    }

    void addAnimal(const Line& line)
    {
        const Drawing drawing = mBeast.draw(mBeast.dress(line, Gender::Male), Crop::Whole, line.where);
        // The line's first word is matched against the Name column, but the frame is named after
        // the Id.
        add("animals", rowOf(mAnimals, line)[Id] + "A", drawing, line);
    }

    // Members are initialised in this order: source() needs mPlan, and both rigs are built on
    // mLibrary, so these two must stay ahead of them.
    Plan& mPlan;
    Library mLibrary;
    Rig mDoll, mBeast;
    std::vector<Row> mJobs, mAnimals;
};

} // namespace

void planFigures(Plan& plan)
{
    // Without the folder no planner is built, so its rigs, recipes and tables are not read.
    if (fs::is_directory(plan.assets() / "figures"))
        FigurePlanner(plan).run();
}

} // namespace bake
