// The town forms its picture names from table rows, so no search of the code finds one that is missing.
#include "city/GQBuildManager.h"
#include "content/Content.h"
#include "engine/render/SpriteFrame.h"
#include "support/TownFixture.h"

namespace content {
namespace {

/// The town has loaded its sheets, and its build manager says in which folder each kind is looked for.
class ContentTownFrames : public test::TownTest {
protected:
    // The folder comes from the game's own build manager, so the test looks where the town looks
    // and follows along when a kind moves to another folder.
    static std::string folderOf(const std::string& kind)
    {
        return game().getBuildManager()->getRelevantBuildingDir(kind);
    }

    /// A picture must exist, have the width that its plot is anchored by, and not run off either side.
    static void expectFrame(const std::string& name, float width = kOneCell)
    {
        const engine::FramePtr frame = engine::SpriteFrameCache::instance().frame(name);
        // The assertion leaves only this function, before the null frame would be dereferenced.
        // The caller's loop goes on and reports the remaining pictures.
        ASSERT_TRUE(frame) << name;
        EXPECT_EQ(frame->size.width, width) << name;
        // Both comparisons are strict, so the visible part needs a clear margin on each side. In a
        // picture 130 wide, a visible part from 1 to 129 passes, while one that starts at 0 or
        // ends at 130 fails.
        EXPECT_GT(frame->trimmed.origin.x, 0) << name;
        EXPECT_LT(frame->trimmed.origin.x + frame->trimmed.size.width, width) << name;
    }

    static void expectKind(const std::string& kind, const std::string& ending = "")
    {
        const TableRow* workplace = findRow(tables().workplaces, Workplace::Name, kind);
        // Only a workplace can be large. Houses, paths and other kinds have no row in that table,
        // so findRow gives null and they count as one cell. Any Cells value other than "1" asks
        // for a picture 260 wide.
        const bool large = workplace && (*workplace)[Workplace::Cells] != "1";
        expectFrame(folderOf(kind) + kind + ending + ".png", large ? 2 * kOneCell : kOneCell);
    }

    static constexpr float kOneCell = 130;
};

TEST_F(ContentTownFrames, EveryKindHasItsPictureAndVariants)
{
    for (const std::string& kind : kindNames())
        expectKind(kind);
    for (const std::string& house : column(tables().residences, Residence::Name))
        for (const char* layer : {"_Layer1", "_Layer2"})
            expectKind(house, layer);
    for (const std::string_view season : kSeasons)
        expectKind(seasonalKind(), std::string(season));
    // A skin lies in the folder of the building it replaces, but its file is named after the
    // Reward.
    for (const TableRow& skin : rowsWith(tables().offers, Offer::Kind, "AltTile"))
        expectFrame(folderOf(skin[Offer::SkinOf]) + skin[Offer::Reward] + ".png");
    for (const TableRow& wonder : rowsWith(tables().missions, Mission::Type, "Wonder"))
        expectFrame("buildings/wonders/" + wonder[Mission::ID] + ".png");
    expectKind("Vessel");
    for (const char* list : {"", "_Green", "_Orange", "_Red", "_Blue", "_Indigo", "_Purple"})
        expectKind("RocketShip", list);
}

TEST_F(ContentTownFrames, PathsAndWaterHaveEveryShapeThatNeighboursCanGive)
{
    // The four low bits stand for the four sides, so the 16 values cover every combination: 5
    // opens the first and third. The double negation makes a real bool of each masked bit, since 4
    // or 8 would not convert inside the braces.
    for (int open = 0; open < 1 << 4; ++open) {
        const auto [name, mirrored] =
            cBuildManager::getPathType({!!(open & 1), !!(open & 2), !!(open & 4), !!(open & 8)});
        const std::string shape(name);
        for (const std::string& path : column(tables().paths, Path::Name))
            expectKind(path, shape);
        expectKind("PlainR", shape + "_summer");
        expectKind("PlainW", shape + "_summer");
    }
    // Each bit is one field of a three by three block, so 3 makes the first two fields wet. The
    // centre always stays false, hence values that differ only in bit 4 repeat the same
    // neighbours.
    for (int wet = 0; wet < 1 << 9; ++wet) {
        constexpr int kCentre = 4;
        cBuildManager::TerrainNeighbors neighbours{};
        for (int i = 0; i < 9; ++i)
            neighbours[i] = i != kCentre && wet >> i & 1;
        expectFrame("buildings/terrain/water/water_" + cBuildManager::getPlainTerrainType(neighbours) + ".png");
    }
}

TEST_F(ContentTownFrames, EveryAnimationHasItsFrames)
{
    // Cell 0 names the animation, cell 1 gives the number of steps and the frames follow from cell
    // 2. A count of 3 reads cells 2, 3 and 4, so a row needs at least that many.
    for (const TableRow& row : tables().animations) {
        // The kind is the part before the first dot; a name without a dot is used whole.
        const std::string kind = row[0].substr(0, row[0].find('.'));
        const std::string folder = kind == "ConstructionYard" ? "stimulate/" : folderOf(kind);
        // Only the text before the first comma of a cell is the picture's name. A "-" marks a step
        // without a picture, which is skipped but still counts as a step.
        for (int step = 0; step < std::stoi(row[1]); ++step)
            if (const std::string frame = row[2 + step].substr(0, row[2 + step].find(',')); frame != "-")
                expectFrame(folder + frame);
    }
}

} // namespace
} // namespace content
