/*
 * Checks which pictures a clone's figure wears for a given job, gender and level. A made-up sprite
 * sheet decides which pictures exist, so the choice can be followed down to its fallbacks. One
 * figure is then dressed for each case in turn, and the names of the pictures on its parts are
 * compared with the expected outfit.
 */
#include "engine/scene/Sprite.h"
#include "save/PeopleData.h"
#include "support/Pictures.h"
#include "support/TestEnvironment.h"
#include "town/JobStaticData.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;

namespace {

// Writes a sheet in which the frames share one 4 by 4 page and differ just in name. A picture left
// out of the list does not exist for the game, which is how a test brings about a fallback.
void putCharacterSheet(std::initializer_list<const char*> names)
{
    std::string frames;
    for (const std::string name : names)
        frames += "<key>characters/" + name + R"(.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string>
            <key>sourceColorRect</key><string>{{0,0},{4,4}}</string><key>sourceSize</key><string>{4,4}</string></dict>)";
    test::putPicture("characters/page.png", 4, {}, {});
    test::putResource("characters/_characters_ss.plist", "<plist><dict><key>frames</key><dict>" + frames + R"(</dict>
        <key>metadata</key><dict><key>textureFileNames</key><array><string>page.png</string></array>
        <key>density</key><real>2</real></dict></dict></plist>)");
}

/// The stem of the picture that a part shows.
std::string worn(const Node& figure, const char* partName)
{
    const auto* part = figure.find<Sprite>(partName);
    return part->isVisible() ? std::filesystem::path(part->frame()->name).stem().string() : "hidden";
}

} // namespace

TEST(PeopleFigure, IsDressedByJobGenderAndLevel)
{
    putCharacterSheet({"Male1", "Female1", "Neutral1", "0F", "0F_L", "0M_L", "0_L", "7F_L", "lvl3_7F", "lvl2_8M", "8F",
                       "1001", "2001"});
    const cJobStaticData chef{.id = "7"};
    const cJobStaticData diver{.id = "8", .neutralArt = true};
    const cJobStaticData ghost{.id = "1001", .group = kSpecialJob};
    const cJobStaticData courier{.id = "2001", .group = kGuestJob};
    // A level above 1 shows in the clothes and not in the legs: the chef at level 3 wears lvl3_7F
    // with 7F_L. The sheet has no 8M_L, so the diver walks on the plain 0M_L.
    const struct {
        const cJobStaticData* job;
        bool male;
        int level;
        const char* outfit;
    } cases[] = {
        {nullptr, false, 1, "Female1 0F 0F_L"},    {&chef, false, 3, "Female1 lvl3_7F 7F_L"},
        {&diver, true, 2, "Male1 lvl2_8M 0M_L"},   {&diver, false, 1, "Neutral1 8F 0F_L"},
        {&ghost, true, 3, "Neutral1 1001 hidden"}, {&courier, true, 1, "Male1 2001 0_L"},
    };

    // One figure for all, as a popup dresses its template again and again.
    auto* figure = make<Node>();
    for (const char* part : {"body", "clothes", "leg_l", "leg_r", "notif_spr"})
        figure->addChild(make<Sprite>(), 0, part);
    // The order matters: the ghost hides its legs, and the courier after it must get them back.
    for (const auto& [job, male, level, outfit] : cases) {
        ASSERT_EQ(cPeopleData::getPersonNode(job, figure, male, level), figure);
        EXPECT_EQ(worn(*figure, "body") + " " + worn(*figure, "clothes") + " " + worn(*figure, "leg_l"), outfit);
        EXPECT_EQ(worn(*figure, "leg_r"), worn(*figure, "leg_l"));
    }
    EXPECT_EQ(worn(*figure, "notif_spr"), "hidden");
}
