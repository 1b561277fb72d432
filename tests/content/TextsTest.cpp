// The game forms these keys from table rows, so no search of the code finds one that is missing.
#include "city/BuildType.h"
#include "content/Content.h"
#include "core/Localized.h"
#include "core/TextDatabase.h"

#include <gmock/gmock.h>

#include <map>

namespace content {
namespace {

using namespace testing;

using Words = std::vector<std::string>;

// Each test walks the content tables, builds the keys that a row implies and looks them up in the
// English texts. The expectations do not abort, so one run reports every key that is missing
// instead of stopping at the first.
class ContentTexts : public Test {
protected:
    // Runs before each test. Init has to come first, because it reads the language list that
    // SelectLanguage chooses from. English is selected explicitly so that the result does not
    // depend on a language remembered from elsewhere.
    void SetUp() override
    {
        cTextDatabase::getInstance()->Init();
        cTextDatabase::getInstance()->SelectLanguage("english");
    }

    // A key that is not in the table yields an empty string, so an entry whose text is empty fails
    // just like a missing one. The key is printed because the value alone would not say which row
    // is at fault.
    static void expectText(const std::string& key) { EXPECT_NE(localized(key), "") << key; }

    // Each key is the stem followed directly by the ending, so separators belong to one of the
    // two. An empty ending checks the stem itself, and an empty stem makes the endings whole keys.
    static void expectTexts(const std::string& stem, const Words& endings)
    {
        for (const std::string& ending : endings)
            expectText(stem + ending);
    }

    /// The letter after each "%" of the key's text.
    static std::string placeholdersOf(const std::string& key)
    {
        const std::string text = localized(key);
        std::string letters;
        // Moving on by two characters consumes "%%" as one pair, so its second sign never starts a
        // placeholder. For "%i%% off %s" the loop collects "i%s", and the erase below leaves "is".
        // A lone "%" at the very end adds a zero character, which matches no expected value. Only
        // the single character after the sign is taken, so a width or flag would show up in place
        // of the letter.
        for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 2))
            letters += text[at + 1];
        std::erase(letters, '%');
        return letters;
    }
};

const Words kWorkplaceKeys{"_Motto", "_MoreDesc", "_BuildPreview", "_NewsFeed"};

/// What the first page of a building's popup shows beyond an ordinary workplace's.
Words specialKeysOf(BuildType type)
{
    using enum BuildType;
    // The endings must match what the popup of each type asks for. Types with an empty list need
    // nothing beyond kWorkplaceKeys.
    switch (type) {
    case Work:
    case ArrivalCenter:
    case TownHall:
    case PostOffice:
    case DoomsdayClock: return {};
    case FortuneTeller: return {"_Special", "_Special2"};
    case BusinessCenter: return {"_Special", "_Special2", "_ButtonText"};
    case Enterprise: return {"_Special", "_Special2", "_Special3", "_ButtonText"};
    case UtopiumMine: return {"_Header", "_Special", "_ButtonText", "_DropText"};
    case PortAuthority: return {"_Header", "_Special", "_Special2", "_ButtonText", "_JobReqToCont", "_JobsIncl"};
    case ResearchLab:
    case LawFirm:
    case Hotel: return {"_Header", "_Special", "_Special2", "_ButtonText"};
    case AnimalShelter:
    case NewsAgency:
    case Observatory:
    case PoliceStation:
    case SherrifOffice:
    case FuneralParlor:
    case Courthouse:
    case MissionControl:
    case Altar:
    case PetStore:
    case TVStation: return {"_Header", "_Special", "_ButtonText"};
    // A type without a case of its own lands here, so a newly added BuildType is checked for this
    // pair until it gets its own list.
    default: return {"_Header", "_Special"};
    }
}

TEST_F(ContentTexts, BuildingsAndLandscape)
{
    for (const std::string& kind : kindNames())
        expectText(kind + "_DisplayName");
    for (const TableRow& row : tables().workplaces) {
        expectTexts(row[Workplace::Name], kWorkplaceKeys);
        // The endings depend on the row's Type but the stem is its Name, so two workplaces of one
        // type need the same set of texts under different names.
        expectTexts(row[Workplace::Name], specialKeysOf(buildTypeFromWord(row[Workplace::Type])));
    }
    for (const TableRow& row : tables().residences)
        expectTexts(row[Residence::Name], {"_Motto", "_BuildPreview"});
    for (const TableRow& row : tables().terrain)
        expectText("Terrain_" + row[Terrain::Ground]);
}

TEST_F(ContentTexts, SpecialBuildingsTakeTheValuesTheyAreGiven)
{
    // The letters stand in the order in which the values are passed: "ii" means two integers, "s"
    // one string. A text whose placeholders differ from this would be formatted with the wrong
    // arguments.
    const std::map<std::string, std::string> placeholders{
        {"Utopium Mine_DropText", "i"},      {"Law Firm_Special", "i"},          {"Law Firm_Special2", "i"},
        {"Research Facility_Special", "ii"}, {"Financial Center_Special", "ii"}, {"Enterprise_Special2", "i"},
        {"Port Authority_Special2", "ii"},   {"Port Authority_JobsIncl", "i"},   {"Port Authority_JobReqToCont", "s"}};
    for (const TableRow& row : tables().workplaces) {
        for (const std::string& ending : specialKeysOf(buildTypeFromWord(row[Workplace::Type]))) {
            const std::string key = row[Workplace::Name] + ending;
            // A key that is not listed above must contain no placeholder at all, since it is
            // compared with the empty string. An escaped "%%" is still allowed there.
            EXPECT_EQ(placeholdersOf(key), placeholders.contains(key) ? placeholders.at(key) : "") << key;
        }
    }
}

TEST_F(ContentTexts, JobsAndAnimals)
{
    for (const TableRow& job : tables().jobs) {
        // The stems end in a space because the job's name follows as a separate word, unlike the
        // building keys, where the ending begins with an underscore.
        for (const char* stem : {"JobData ", "JobData_MaleFirstName ", "JobData_MaleLastName ",
                                 "JobData_FemaleFirstName ", "JobData_FemaleLastName ", "JobData_Quote "})
            expectText(stem + job[Job::Name]);
        expectText("JobData_Group " + job[Job::Group]);
    }
    for (const TableRow& animal : tables().animals) {
        expectText("Animal_DisplayName " + animal[Animal::Name]);
        // One cell can hold several categories separated by a comma and a space, and each of them
        // needs its own text.
        expectTexts("Animal_Category ", animal.list(Animal::Categories, ", "));
    }
}

TEST_F(ContentTexts, TheSplicersBarsShowEveryJobAndGroupUncut)
{
    // The limit is compared with size(), which counts bytes. That equals the number of letters
    // only while the English names stay plain ASCII.
    constexpr std::size_t kBarLetters = 10;
    for (const TableRow& job : tables().jobs) {
        // Jobs of the Guest group are exempt, and with them the name of the group itself.
        if (job[Job::Group] == "Guest")
            continue;
        for (const std::string& key : {"JobData " + job[Job::Name], "JobData_Group " + job[Job::Group]})
            EXPECT_LE(localized(key).size(), kBarLetters) << key;
    }
}

TEST_F(ContentTexts, MissionsAndWonders)
{
    expectTexts("", {"RocketShip_DisplayName", "Vessel_DisplayName"});
    for (const TableRow& mission : tables().missions) {
        const std::string& id = mission[Mission::ID];
        expectText("Mission_" + id);
        if (mission[Mission::Type] == "Wonder") {
            expectTexts(id, {"_DisplayName", "_Header", "_Desc"});
            // A wonder built in parts shares one name and one completion text. An ID such as
            // "XPart2" is cut to "X"; without "Part" in it, find returns npos and substr keeps the
            // whole ID.
            expectTexts(id.substr(0, id.find("Part")), {"_DisplayName", "_Completed"});
        }
    }
}

TEST_F(ContentTexts, QuestStagesStateTheirTargets)
{
    // Both variables outlive a row, because only the first row of a quest carries its name and the
    // following rows with an empty name are further stages. Rows named "A", "" and "B" give
    // MiniQuest_A_Desc0, MiniQuest_A_Desc1 and MiniQuest_B_Desc0. The first row of the table
    // therefore needs a name.
    std::string stem;
    int stage = 0;
    for (const TableRow& row : tables().quests) {
        if (!row[Quest::Name].empty()) {
            stem = "MiniQuest_" + row[Quest::Name];
            stage = 0;
            expectText(stem + "_Title");
        }
        const std::string number = std::to_string(stage++);
        expectText(stem + "_Desc" + number);
        // With a progress of 0 the line has to end in the stage's target, either as a count or as
        // a percentage. For a target of "3-8" the last part counts, so "... 0 of 8" and "... 0% of
        // 8%" both match.
        EXPECT_THAT(localized(stem + "_Bottom" + number, 0),
                    ContainsRegex(" 0%? of " + row.list(Quest::Target, "-").back() + "%?$"))
            << stem << number;
    }
}

TEST_F(ContentTexts, BooksCalendarAndThemeSets)
{
    for (const TableRow& row : rowsWith(tables().achievements, Award::Listed, "-"))
        expectTexts(row[Award::ID], {"_Title", "_Desc"});
    for (const TableRow& card : tables().credits) {
        expectTexts("Credits_" + card[Credit::ID], {"_DisplayName", "_Quote"});
        expectTexts("Credits_", {"Role_" + card[Credit::Role], "Company_" + card[Credit::Company]});
    }

    // "None" is added by hand so that its texts are checked along with those of the seasons in the
    // table.
    Names seasons = column(calendarSection("Seasons"), 0);
    seasons.insert("None");
    // The empty ending checks the plain "Season_" key, which holds the name itself.
    for (const std::string& season : seasons)
        expectTexts("Season_" + season, {"", "_Desc", "_Mission_Header", "_Mission_Desc", "_Bottom"});
    for (const TableRow& event : calendarSection("Real Events"))
        expectText("Event_" + event[0]);

    for (const std::string& set : column(tables().offers, Offer::ID))
        expectTexts("ThemeSet_" + set, {"", "_Desc", "_Info1", "_reward"});
    // A skin is keyed by the offer's Reward and needs the same four texts as a workplace.
    for (const TableRow& skin : rowsWith(tables().offers, Offer::Kind, "AltTile"))
        expectTexts(skin[Offer::Reward], kWorkplaceKeys);
}

} // namespace
} // namespace content
