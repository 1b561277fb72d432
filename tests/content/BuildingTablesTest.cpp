/*
 * Checks the building tables against rules that other code relies on, such as unique kind names,
 * one workplace for a special type, footprints that agree with the land charged, and prices in the
 * form the menus expect. The tests read the shared tables through the lookups in content and
 * change nothing, so they can run in any order. Footprints come from one set of helpers, used both
 * for the shape rules and for laying out the first town. Many expectations are exact sets of
 * names, so adding a kind or a folder to a table can require a change here as well.
 */
#include "city/BuildType.h"
#include "content/Content.h"
#include "core/Parse.h"

#include <gmock/gmock.h>

#include <limits>
#include <map>

namespace content {
namespace {

using namespace testing;

using Cell = std::pair<int, int>;

// The cells are offsets from the anchor, in the order the table lists them. The land is how many
// of them are charged, which can be fewer than the cells covered.
struct Footprint {
    std::vector<Cell> cells;
    int land = 0;
};

Footprint footprintFrom(const TableRow& row, std::size_t firstPart)
{
    Footprint footprint;
    // The parts fill consecutive columns and the first empty cell ends them, so a gap would hide
    // the parts behind it.
    for (std::size_t i = firstPart; !row[i].empty(); ++i) {
        const std::vector<std::string> items = row.list(i, ",");
        // A part reads x, y, ground. Calling at(2) first throws when an item is missing, so the
        // plain indexing below can rely on all three being there.
        const TerrainType ground = terrainTypeFromWord(items.at(2));
        EXPECT_NE(ground, TerrainType::Unknown) << row[i];
        footprint.cells.emplace_back(toInt(items[0]), toInt(items[1]));
        // Adds 1 or 0: an Astro cell takes up space on the grid but costs no land, so three cells
        // of which one is Astro give a land of 2.
        footprint.land += ground != TerrainType::Astro;
    }
    return footprint;
}

// Tries the tables in turn and stops at the first that has the name. Kind names are unique across
// the tables, as a test below checks, so the order does not affect the result.
Footprint footprintOf(std::string_view kind)
{
    if (const TableRow* row = findRow(tables().workplaces, Workplace::Name, kind))
        return footprintFrom(*row, Workplace::Part);
    if (const TableRow* row = findRow(tables().residences, Residence::Name, kind))
        return footprintFrom(*row, Residence::Part);
    if (const TableRow* row = findRow(tables().decor, Decor::Name, kind))
        return footprintFrom(*row, Decor::Part);
    if (const TableRow* row = findRow(tables().paths, Path::Name, kind))
        return footprintFrom(*row, Path::Part);
    if (const TableRow* row = findRow(tables().trees, Tree::Name, kind))
        return footprintFrom(*row, Tree::Part);
    // The last table is searched with rowOf, so a name found nowhere throws instead of giving an
    // empty footprint.
    return footprintFrom(rowOf(tables().terrain, Terrain::Name, kind), Terrain::Part);
}

bool isDeal(std::string_view kind)
{
    return findRow(tables().deals, Deal::Name, kind) != nullptr;
}

TEST(ContentBuildings, KindNamesAreUniqueAndCannotBeMistaken)
{
    // These four names are put in before the loop, so a kind that used one of them would fail as a
    // duplicate.
    Names seen{"RocketShip", "Vessel", "Calendar", "SpiritDiscount"};
    for (const std::string& name : kindNames()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(seen.insert(name).second);
        // Such characters have other uses in saved text: an ID joins kind and number with an
        // underscore, as in Residence3_7, and commas separate the IDs in a list.
        EXPECT_FALSE(name.empty() || holdsAnyOf(name, "_|,~^"));
        // These three may contain the words searched for below. Any other name with one of them
        // inside, say PlainR2, is refused.
        if (name == "Hotel" || name == "PlainR" || name == "PlainW")
            continue;
        for (const char* word : {"Hotel", "Rocket", "Vessel", "Plain"})
            EXPECT_THAT(name, Not(HasSubstr(word)));
    }
}

TEST(ContentBuildings, EverySpecialTypeHasOneBuildingUnderTheNameTheGameLooksUp)
{
    using enum BuildType;
    std::map<BuildType, std::string> specials;
    for (const TableRow& row : tables().workplaces) {
        const BuildType type = buildTypeFromWord(row[Workplace::Type]);
        EXPECT_TRUE(isWorkplace(type)) << row[Workplace::Name];
        // Rows of type Work stop at the first half and may be many. For any other type emplace
        // fails when a second row claims it.
        EXPECT_TRUE(type == Work || specials.emplace(type, row[Workplace::Name]).second) << row[Workplace::Name];
    }
    // The distance between the two enumerators is the number of types after Work up to and
    // including ParkEstate. This depends on the special types standing together in the enum, with
    // ParkEstate last.
    EXPECT_EQ(std::ssize(specials), static_cast<int>(ParkEstate) - static_cast<int>(Work));

    // Written out in full because the names cannot be derived from the types: BusinessCenter is
    // called Financial Center, and Lakehouse is just Lake.
    const std::map<BuildType, std::string> lookedUp{
        {ArrivalCenter, "SpacePort"},
        {TownHall, "Town Hall"},
        {Bank, "Bank"},
        {BuildingFirm, "Building Firm"},
        {ConstructionYard, "Construction Yard"},
        {BusinessCenter, "Financial Center"},
        {Docks, "Docks"},
        {Greenhouse, "Greenhouse"},
        {Lakehouse, "Lake"},
        {UtopiumMine, "Utopium Mine"},
        {Nursery, "Nursery"},
        {Park, "Park"},
        {ResearchLab, "Research Facility"},
        {SchoolOfMagic, "School of Magic"},
        {LawFirm, "Law Firm"},
        {TechSupport, "IT Services"},
        {Hotel, "Hotel"},
        {Courthouse, "Court"},
        {MissionControl, "MissionControl"},
        {OilRig, "Oil Rig"},
        {BeachHouse, "Beach House"},
        {PortAuthority, "Port Authority"},
        {Altar, "Altar"},
        {TrainStation, "TrainStation"},
        {SkiLodge, "Ski Lodge"},
        {WinterFort, "Winter Fort"},
        {Arcade, "Arcade"},
        {TVStation, "TV Station"},
        {ParkEstate, "ParkEstate"},
    };
    // Indexing the map adds an empty name for a type that has no row, which then fails the
    // comparison. It can also enlarge the map, so the size has to be checked before this loop.
    for (const auto& [type, name] : lookedUp)
        EXPECT_EQ(specials[type], name);
}

TEST(ContentBuildings, WorkplacesAreCompleteAndFillEveryBuildCategory)
{
    constexpr std::size_t kRowsRead = 169;
    EXPECT_LE(tables().workplaces.size(), kRowsRead);

    const Names builtOnce{"Hotel", "Altar", "Town Hall", "SpacePort", "Utopium Mine", "MissionControl"};
    Names categories;
    for (const TableRow& row : tables().workplaces) {
        SCOPED_TRACE(row[Workplace::Name]);
        for (const int number : {Workplace::Minutes, Workplace::Rate, Workplace::BuildTime})
            EXPECT_GT(row.integer(number), 0);
        EXPECT_THAT(row[Workplace::Destroyable], AnyOf("Y", "N")) << "an empty cell keeps the kind off the grid";
        // Kinds built once are left out, so a category that held nothing else would be missing
        // from the set and fail below.
        if (!builtOnce.contains(row[Workplace::Name]))
            categories.insert(row[Workplace::Category]);
    }
    EXPECT_EQ(categories,
              (Names{"ADMINISTRATION", "BUSINESS", "CREATIVE", "ENTERTAINMENT", "F&B", "SCIENCE", "SERVICES"}));
    // The whole column, with the kinds built once included, may not bring in a further category.
    // Empty cells do not count, as column drops them.
    EXPECT_EQ(column(tables().workplaces, Workplace::Category), categories);
    // Six is the most that slotsOf can return, so at least one workplace uses every job column.
    EXPECT_TRUE(std::ranges::any_of(tables().workplaces, [](const TableRow& row) { return slotsOf(row).size() == 6; }));
}

TEST(ContentBuildings, FootprintsSortProperlyAndMatchTheLandCharged)
{
    // The vectors are compared in order, so the same cells listed differently do not match: the
    // anchor (0, 0) comes first, then the rest row by row. Three cells are accepted in one
    // orientation only.
    const std::set<std::vector<Cell>> shapes{
        {{0, 0}}, {{0, 0}, {1, 0}}, {{0, 0}, {0, 1}}, {{0, 0}, {1, 0}, {0, 1}}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
    const auto check = [&](const std::string& kind, int parts, int land) {
        const Footprint footprint = footprintOf(kind);
        EXPECT_TRUE(shapes.contains(footprint.cells)) << kind;
        EXPECT_EQ(std::ssize(footprint.cells), parts) << kind;
        EXPECT_EQ(footprint.land, land) << kind;
    };
    // Cells and land are both compared with the same column, so a workplace may have no Astro
    // part; the same goes for residences below.
    for (const TableRow& row : tables().workplaces)
        check(row[Workplace::Name], row.integer(Workplace::Cells), row.integer(Workplace::Cells));
    for (const TableRow& row : tables().residences)
        check(row[Residence::Name], row.integer(Residence::Parts), row.integer(Residence::Parts));
    // Decor covers one cell, so its land can be 0, for an Astro part, or 1.
    for (const TableRow& row : tables().decor)
        check(row[Decor::Name], 1, row.integer(Decor::Land));
    for (const TableRow& row : tables().trees)
        check(row[Tree::Name], 1, row.integer(Tree::Land));
    for (const TableRow& row : tables().paths)
        check(row[Path::Name], 1, 0);
    for (const TableRow& row : tables().terrain)
        check(row[Terrain::Name], 1, 0);

    // The loops above pass a fixed 1 or 0 for these tables, so the columns themselves are compared
    // here.
    EXPECT_EQ(column(tables().decor, Decor::Parts), Names{"1"});
    EXPECT_EQ(column(tables().trees, Tree::Parts), Names{"1"});
    EXPECT_EQ(column(tables().paths, Path::Parts), Names{"1"});
    EXPECT_EQ(column(tables().paths, Path::Land), Names{"0"});
    EXPECT_EQ(column(tables().terrain, Terrain::Land), Names{"0"});
}

TEST(ContentBuildings, TheFirstTownAndTheTutorialsTwoBuildingsFitTheStartingAccounts)
{
    // The first ten entries are the town as it opens, and the last two are the buildings of the
    // tutorial.
    const std::vector<std::pair<std::string, Cell>> placements{
        {"SpacePort", {0, 0}}, {"Residence1", {-2, 3}}, {"Town Hall", {0, 3}},   {"Fountain3", {-1, 1}},
        {"PlainR", {0, 2}},    {"PlainR", {1, 2}},      {"PlainR", {2, 2}},      {"Tree3", {2, 3}},
        {"Tree4", {-1, 3}},    {"Tree5", {-1, 4}},      {"Residence1", {-1, 2}}, {"Utopium Mine", {-2, 1}}};
    std::set<Cell> taken;
    int land = 0;
    for (const auto& [kind, anchor] : placements) {
        const Footprint footprint = footprintOf(kind);
        land += footprint.land;
        // Offsets become grid cells by adding the anchor: Town Hall at (0, 3) with offset (1, 1)
        // takes (1, 4). When emplace refuses a cell, two buildings overlap.
        for (const auto& [x, y] : footprint.cells)
            EXPECT_TRUE(taken.emplace(anchor.first + x, anchor.second + y).second) << kind;
    }
    // Both tutorial buildings are included in this sum. The three roads take up cells but add no
    // land.
    EXPECT_EQ(land, 15);
    EXPECT_EQ(rowOf(tables().decor, Decor::Name, "Fountain3").integer(Decor::Spirit), 2);

    const TableRow& house = rowOf(tables().residences, Residence::Name, "Residence1");
    EXPECT_EQ(house.integer(Residence::Beds), 2);
    EXPECT_GT(house.integer(Residence::BuildTime), 0);
    EXPECT_EQ(house[Residence::Currency], "Coins");
    // The price is read as one number below, so it must be a single item and not a list.
    EXPECT_THAT(house.list(Residence::Price, ","), SizeIs(1));
    EXPECT_LE(house.integer(Residence::Price), 14000);
}

// A deal kind is placed for free, so a menu that listed it would give it away.
TEST(ContentBuildings, EachKindIsEitherInAMenuOrADealWithBothPrices)
{
    // MatchesRegex compares the whole cell: 12u,3400c passes, while 12u alone or the two prices in
    // the other order do not.
    const auto bothPrices = MatchesRegex("[0-9]+u,[0-9]+c");
    for (const TableRow& row : tables().residences) {
        SCOPED_TRACE(row[Residence::Name]);
        const bool deal = isDeal(row[Residence::Name]);
        EXPECT_EQ(row[Residence::Currency], deal ? "UtopiumChroma" : "Coins");
        // A deal residence has two plain numbers and the second may not start with 0, so 0,5
        // passes and 5,0 does not. A residence from the menu has one number.
        EXPECT_THAT(row[Residence::Price], MatchesRegex(deal ? "[0-9]+,[1-9][0-9]*" : "[0-9]+"));
        EXPECT_THAT(row.integer(Residence::Beds), AllOf(Ge(2), Le(6)));
    }
    for (const TableRow& row : tables().decor) {
        SCOPED_TRACE(row[Decor::Name]);
        const bool deal = isDeal(row[Decor::Name]);
        // Comparing two truth values checks both directions: a deal has the category / and nothing
        // else does.
        EXPECT_EQ(row[Decor::Category] == "/", deal);
        EXPECT_THAT(row[Decor::Price], deal ? bothPrices : MatchesRegex("[0-9]+u?"));
    }
    for (const TableRow& row : tables().trees) {
        SCOPED_TRACE(row[Tree::Name]);
        const bool deal = isDeal(row[Tree::Name]);
        // For trees the land marks the difference: a deal costs none, and a tree from the menu
        // must cost some.
        EXPECT_EQ(row.integer(Tree::Land) == 0, deal);
        EXPECT_THAT(row[Tree::Price], deal ? bothPrices : MatchesRegex("[0-9]+u"));
    }

    // A deal row holds just a name, which has to lead to a residence, a piece of decor or a tree;
    // workplaces, paths and terrain are not accepted.
    for (const std::string& kind : column(tables().deals, Deal::Name))
        EXPECT_TRUE(findRow(tables().residences, Residence::Name, kind) || findRow(tables().decor, Decor::Name, kind) ||
                    findRow(tables().trees, Tree::Name, kind))
            << kind;
    EXPECT_EQ(column(tables().deals, Deal::Tier), (Names{"1", "2", "3"}));
    for (const char* tier : {"1", "2", "3"})
        EXPECT_THAT(rowsWith(tables().deals, Deal::Tier, tier), SizeIs(Ge(2)));
}

TEST(ContentBuildings, TheMenusFoldersAreAllFilledAndHoldEveryKind)
{
    EXPECT_EQ(column(tables().residences, Residence::Name),
              (Names{"Residence1", "Residence2", "Residence3", "Residence6", "AGResidence1", "AGResidence2",
                     "AGResidence3", "AGResidence4"}));
    EXPECT_EQ(column(tables().decor, Decor::Category),
              (Names{"/", "Basic", "Inspiring", "Spectacular", "Magnificent", "Offshore"}));
    EXPECT_EQ(column(tables().terrain, Terrain::Category),
              (Names{"Flat Edges", "Tapered", "Connectors", "Snow Flat Edges", "Snow Tapered", "Snow Terrain",
                     "Special Terrain"}));
    // These two rows belong to no folder. The check above cannot see them, because column drops
    // empty names, so they are listed by themselves.
    EXPECT_EQ(column(rowsWith(tables().terrain, Terrain::Category, ""), Terrain::Name),
              (Names{"GrassTerrain", "WaterTerrain"}));
    EXPECT_EQ(column(tables().paths, Path::Name), (Names{"PlainR", "DirtR", "RailR", "SkyR", "IceWallR", "PlainW"}));
    // The type can be read from the table or worked out from the name, and both ways have to
    // agree.
    for (const TableRow& row : tables().paths)
        EXPECT_EQ(buildTypeFromWord(row[Path::Type]), buildTypeOfPathName(row[Path::Name])) << row[Path::Name];

    // Any other name would be drawn as water.
    const Names terrain = column(tables().terrain, Terrain::Name);
    EXPECT_THAT(terrain, Each(AnyOf("WaterTerrain", ContainsRegex("[Gg]rass|snow|Shore|waterwayConnector"))));
    EXPECT_THAT(terrain, AllOf(Contains(HasSubstr("grass")), Contains(HasSubstr("snow"))));
}

TEST(ContentBuildings, AnimationsAndSeasonsNameRealPictures)
{
    // Rows of the animation table are named after pictures. ConstructionYard is no kind and has no
    // file ending, so it is added by hand.
    Names pictures{"ConstructionYard"};
    for (const std::string& kind : kindNames())
        pictures.insert(kind + ".png");

    EXPECT_TRUE(findRow(tables().animations, 0, "ConstructionYard"));
    for (const TableRow& row : tables().animations) {
        SCOPED_TRACE(row[0]);
        EXPECT_TRUE(pictures.contains(row[0]));
        // The first cell is the picture and the second the number of frames, so a row of five
        // cells must say 3.
        EXPECT_EQ(row.integer(1), std::ssize(row.cells()) - 2);
        // The first unit of the first frame makes the sprite and is left out of the loop.
        EXPECT_GE(toInt(row.list(2, ",").at(1)), 2);
    }
    EXPECT_THAT(kindNames(), Contains(seasonalKind()));
}

TEST(ContentBuildings, LandGetsSteadilyDearerAndGivesWhatItsCardShows)
{
    std::int64_t previous = 0;
    int level = 0;
    for (const TableRow& row : tables().land) {
        SCOPED_TRACE(++level);
        const std::int64_t price = row.int64(Land::Price);
        EXPECT_EQ(row.integer(Land::Cells), 10);
        // Levels 1 to 11 cost one Utopium, and level 12 and above cost two.
        EXPECT_EQ(row.integer(Land::Utopium), level < 12 ? 1 : 2);
        EXPECT_GT(price, previous);
        // The first level is excused because previous is still 0 there. After a price of 1,000,000
        // the next has to lie between 1,000,001 and 2,999,999.
        EXPECT_TRUE(level == 1 || price < 3 * previous);
        EXPECT_TRUE(level < 9 || price >= 3'050'000);
        // The price is read as 64 bits so that one too large for 32 bits is reported here as it
        // stands.
        EXPECT_LE(price, std::numeric_limits<std::int32_t>::max());
        previous = price;
    }
    EXPECT_GE(level, 40);
}

TEST(ContentBuildings, ThemeSetsDressWorkplacesAndUnlockListedDecor)
{
    const std::vector<std::string> kinds = kindNames();
    // Starts with all kind names, so a skin may repeat neither a kind nor another skin.
    Names pictures(kinds.begin(), kinds.end());
    Names dressed;
    std::map<std::string, int> skinCounts;
    std::string set;
    for (const TableRow& row : tables().offers) {
        SCOPED_TRACE(row[Offer::Reward]);
        // A row with an ID opens a set, and the rows below it without an ID belong to that set
        // until the next ID.
        if (!row[Offer::ID].empty()) {
            set = row[Offer::ID];
            EXPECT_TRUE(skinCounts.emplace(set, 0).second);
            EXPECT_THAT(row[Offer::Art], EndsWith(".png"));
            EXPECT_THAT(row.list(Offer::Color, ","), SizeIs(3));
        } else if (row[Offer::Kind] == "AltTile") {
            // A skin above the first ID would be counted under the empty name, which the last
            // check refuses.
            ++skinCounts[set];
            EXPECT_FALSE(holdsAnyOf(row[Offer::Reward], " |,~:_"));
            EXPECT_TRUE(pictures.insert(row[Offer::Reward]).second);
            EXPECT_TRUE(findRow(tables().workplaces, Workplace::Name, row[Offer::SkinOf]));
            EXPECT_TRUE(dressed.insert(row[Offer::SkinOf]).second) << "one unlocked skin would open both";
        } else {
            EXPECT_EQ(row[Offer::Kind], "UnlockTile");
            // The reward must be decor with a single Utopium price such as 25u. A deal's price
            // ends in c and fails, and a name missing from the decor table throws.
            EXPECT_THAT(rowOf(tables().decor, Decor::Name, row[Offer::Reward])[Decor::Price], EndsWith("u"));
        }
    }
    // Every set needs a name and at least one skin; a set that only unlocks decor stays at 0 and
    // fails.
    EXPECT_THAT(skinCounts, AllOf(Not(IsEmpty()), Each(Pair(Not(""), Gt(0)))));
}

} // namespace
} // namespace content
