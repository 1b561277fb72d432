/*
 * Turns one row of the job table into a record and answers questions from its text. The cells are
 * kept as strings, and the number and the mission are parsed out of them on each call. Display
 * texts are not stored either: each is looked up under a fixed prefix plus the job's name, so a
 * renamed job needs its text keys renamed too.
 */
#include "town/JobStaticData.h"

#include "core/Localized.h"
#include "core/Parse.h"
#include "core/StringHelper.h"
#include "core/Table.h"

std::unique_ptr<cJobStaticData> cJobStaticData::create(const TableRow& row)
{
    // These are column numbers. Type is 5, so columns 6 to 10 are skipped, and 11, 12 and 13 hold
    // the three workplaces. NeutralArt comes out as 16, the last of the `kColumns` cells.
    enum { Id, Name, FirstParent, SecondParent, Group, Type, Workplace = 11, Requirement = 14, Note, NeutralArt };

    return std::make_unique<cJobStaticData>(cJobStaticData{
        .id = row[Id],
        .name = row[Name],
        .firstParent = row[FirstParent],
        .secondParent = row[SecondParent],
        .group = row[Group],
        .type = row[Type],
        .workplace = row[Workplace],
        .secondWorkplace = row[Workplace + 1],
        .thirdWorkplace = row[Workplace + 2],
        .requirement = row[Requirement],
        .note = row[Note],
        .neutralArt = row[NeutralArt] == "Y",
    });
}

int cJobStaticData::getNumber() const
{
    return toInt(id);
}

std::optional<std::string> cJobStaticData::getRequiredMission() const
{
    // "MI_12" splits into "MI" and "12" and yields "12". "MI_1_2" has three pieces, so it counts
    // as no mission.
    const std::vector<std::string> pieces = split(requirement, "_");
    if (pieces.size() == 2 && pieces[0] == "MI")
        return pieces[1];
    return std::nullopt;
}

std::string cJobStaticData::getDisplayName(const std::string& jobName)
{
    return StringHelper::ReplaceUnderscore(localized("JobData " + jobName), ' ');
}

std::string cJobStaticData::getDisplayFullName(bool male) const
{
    const char* gap = currentLanguage() == Language::Korean ? "" : " ";
    return male ? getMaleFirstName() + gap + getMaleLastName() : getFemaleFirstName() + gap + getFemaleLastName();
}

std::string cJobStaticData::getMaleFirstName() const
{
    return localized("JobData_MaleFirstName " + name);
}

std::string cJobStaticData::getMaleLastName() const
{
    return localized("JobData_MaleLastName " + name);
}

std::string cJobStaticData::getFemaleFirstName() const
{
    return localized("JobData_FemaleFirstName " + name);
}

std::string cJobStaticData::getFemaleLastName() const
{
    return localized("JobData_FemaleLastName " + name);
}

std::string cJobStaticData::getQuote() const
{
    return localized("JobData_Quote " + name);
}
