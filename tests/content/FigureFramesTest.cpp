// The game forms these frame names from table rows, so a row without its line in assets/figures/ shows only in play.
#include "content/Content.h"
#include "engine/render/SpriteFrame.h"

#include <gtest/gtest.h>

namespace content {
namespace {

using engine::SpriteFrameCache;

/// The frames of one folder's sheet.
class Sheet {
public:
    // The folder's name also names its sheet: "animals" loads "animals/_animals_ss.plist". A
    // failed load is reported without ending the test, so the frames asked for next are still
    // looked up and reported too.
    explicit Sheet(const std::string& folder) : mFolder(folder)
    {
        EXPECT_TRUE(SpriteFrameCache::instance().addSheet(folder + "/_" + folder + "_ss.plist"));
    }

    void expect(const std::string& name) const
    {
        EXPECT_TRUE(SpriteFrameCache::instance().frame(mFolder + "/" + name + ".png")) << mFolder << "/" << name;
    }

    // Asks for eight frames, four for each gender. The level goes before the id and the "_L" after
    // the gender, so id "12" needs "12M_L", "12M", "lvl2_12M", "lvl3_12M" and the same four with
    // "F".
    void expectOutfits(const std::string& id) const
    {
        for (const char* gender : {"M", "F"}) {
            expect(id + gender + "_L");
            for (const char* level : {"", "lvl2_", "lvl3_"})
                expect(level + id + gender);
        }
    }

private:
    std::string mFolder;
};

TEST(ContentFigures, EveryJobIsDressed)
{
    const Sheet characters("characters");
    for (const char* name : {"Male1", "Female1", "Neutral1", "0_L", "MaleCloneMission", "FemaleCloneMission"})
        characters.expect(name);
    // No job row has the id 0, so the loop below would not ask for these.
    characters.expectOutfits("0");
    for (const TableRow& job : tables().jobs) {
        // These two groups have one frame under the bare id, with no gender and no levels.
        const bool hasOneLook = job[Job::Group] == "Special" || job[Job::Group] == "Guest";
        if (hasOneLook)
            characters.expect(job[Job::ID]);
        else
            characters.expectOutfits(job[Job::ID]);
    }
}

TEST(ContentFigures, EveryAnimalCardAndAchievementHasItsPicture)
{
    const Sheet animals("animals"), credits("credits"), achievements("achievements");
    for (const TableRow& animal : tables().animals)
        animals.expect(animal[Animal::ID] + "A");
    for (const TableRow& card : tables().credits)
        credits.expect(card[Credit::ID] + "C");
    achievements.expect("ac_locked");
    for (const TableRow& award : rowsWith(tables().achievements, Award::Listed, "-"))
        achievements.expect(award[Award::Icon]);
}

TEST(ContentFigures, EveryMiniQuestHasItsScene)
{
    // The column drops empty cells and repeats, so a stage without a picture passes.
    for (const std::string& picture : column(tables().quests, Quest::Picture))
        EXPECT_TRUE(SpriteFrameCache::instance().imageFile("popups/" + picture)) << picture;
}

} // namespace
} // namespace content
