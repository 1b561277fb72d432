// The words and codes in which the mission table and the save text name types, rewards and requirements.
#include "progress/MissionSystem.h"

#include "core/NameTable.h"
#include "core/Parse.h"
#include "core/StringHelper.h"

#include <algorithm>

namespace {

using Reward = MissionRewardType;
using Requirement = MissionRequirementType;

// Compared with upper-cased text, so the table may write it in any case.
constexpr std::string_view kNoRequirement = "NONE";

// Easy and Event have no word here, so reading a table cell never yields them.
constexpr NamedValue<MissionType> kTypeNames[] = {
    {MissionType::Normal, "Normal"},
    {MissionType::Epic, "Epic"},
    {MissionType::Unique, "Unique"},
    {MissionType::Wonder, "Wonder"},
};

constexpr NamedValue<MissionType> kListColors[] = {
    {MissionType::Easy, "Green"},  {MissionType::Normal, "Orange"}, {MissionType::Epic, "Red"},
    {MissionType::Unique, "Blue"}, {MissionType::Wonder, "Indigo"}, {MissionType::Event, "Purple"},
};

// Four codes read as Building, so the code that was read cannot be recovered from the type alone.
constexpr NamedValue<Reward> kRewardLetters[] = {
    {Reward::Coins, "C"},    {Reward::Utopium, "U"},     {Reward::SpecialJob, "SP"}, {Reward::SeasonalJob, "SE"},
    {Reward::Building, "B"}, {Reward::Building, "DE"},   {Reward::Building, "RE"},   {Reward::Building, "TR"},
    {Reward::Recipes, "CB"}, {Reward::NineAnimals, "A"}, {Reward::WonderPart, "W"},  {Reward::Chroma, "Chr"},
};

// Not interchangeable with the reward letters: coins are "M" here but "C" there, and "C" here is
// an animal category.
constexpr NamedValue<Requirement> kRequirementLetters[] = {
    {Requirement::Coins, "M"},    {Requirement::Utopium, "U"},        {Requirement::Job, "J"},
    {Requirement::Animal, "A"},   {Requirement::AnimalCategory, "C"}, {Requirement::AnimalTier, "T"},
    {Requirement::Chroma, "Chr"}, {Requirement::BaseCPS, "BaseCPS"},  {Requirement::BaseLand, "BaseLand"},
};

bool carriesAmount(Reward type)
{
    return type == Reward::Coins || type == Reward::Utopium || type == Reward::Chroma;
}

// A type that carries neither a name nor an amount reads as amount 0 with an empty name.
bool carriesName(Reward type)
{
    return type == Reward::SpecialJob || type == Reward::SeasonalJob || type == Reward::Building;
}

bool carriesName(const cMissionRequirement& requirement)
{
    return requirement.isJob() || requirement.isAnimal();
}

} // namespace

// Any word outside the table gives Unknown.
MissionType cMissionSystem::convertMissionType(const std::string& text)
{
    return valueNamed(kTypeNames, text, MissionType::Unknown);
}

std::string cMissionSystem::convertMissionType(MissionType type)
{
    return nameOf(kTypeNames, type);
}

MissionRewardType cMissionSystem::convertMissionRwd(const std::string& letters)
{
    return valueNamed(kRewardLetters, letters, Reward::Unknown);
}

std::string cMissionSystem::convertMissionRwd(RewardType type)
{
    return nameOf(kRewardLetters, type);
}

MissionRequirementType cMissionSystem::convertMissionReq(const std::string& letters)
{
    return valueNamed(kRequirementLetters, letters, Requirement::Unknown);
}

std::string cMissionSystem::convertMissionReq(RequirementType type)
{
    return nameOf(kRequirementLetters, type);
}

// Supplies the one word that kTypeNames lacks but the player may still need to see.
std::string cMissionSystem::getMissionTypeStr(MissionType type)
{
    return type == MissionType::Easy ? "Easy" : convertMissionType(type);
}

std::string cMissionSystem::getListColorByType(MissionType type)
{
    return nameOf(kListColors, type);
}

// "C-500" gives Coins, 500 and no name; a building code gives amount 0 and the second part as
// name. Text that does not split into exactly two parts leaves all three outputs as the caller set
// them, so a name with a hyphen in it is refused.
void cMissionSystem::unpairMissionRewardString(const std::string& text, RewardType& type, int& amount,
                                               std::string& name)
{
    const auto parts = split(text, "-");
    if (parts.size() != 2)
        return;
    type = convertMissionRwd(parts[0]);
    amount = carriesAmount(type) ? toInt(parts[1]) : 0;
    name = carriesName(type) ? parts[1] : "";
}

// Coins with 500 give "C-500". A type without letters gives an empty text.
std::string cMissionSystem::pairMissionRewardString(RewardType type, int amount, const std::string& name)
{
    const std::string letters = convertMissionRwd(type);
    if (letters.empty())
        return {};
    if (carriesName(type))
        return letters + "-" + name;
    // The 1 only fills the second part, without which unpairMissionRewardString would refuse the
    // text: NineAnimals is written "A-1" and read back with amount 0.
    return letters + "-" + std::to_string(carriesAmount(type) ? amount : 1);
}

// Tells an explicit "NONE", which yields a default requirement, from text with fewer than two
// parts, which yields nothing. Unknown letters still yield a requirement, of type Unknown and with
// its amount untouched.
std::optional<cMissionRequirement> cMissionSystem::makeMissionRequirementWithPairString(const std::string& text)
{
    if (upperCased(text) == kNoRequirement)
        return cMissionRequirement{};
    const auto parts = split(text, "-");
    if (parts.size() < 2)
        return std::nullopt;

    cMissionRequirement requirement;
    // Set first, because carriesName asks the requirement itself what it is.
    requirement.type = convertMissionReq(parts[0]);
    // Names are written with underscores for spaces: "J-Night_Guard" becomes a job named "Night
    // Guard", while "M-50" becomes 50 coins.
    if (carriesName(requirement))
        requirement.name = StringHelper::ReplaceUnderscore(parts[1], ' ');
    else if (requirement.type != Requirement::Unknown)
        requirement.amount = toInt(parts[1]);
    return requirement;
}

std::string cMissionSystem::makeMissionRequirementStr(const cMissionRequirement& requirement)
{
    if (requirement.type == Requirement::None)
        return std::string(kNoRequirement);
    std::string code = convertMissionReq(requirement.type);
    if (code.empty())
        return {};
    code += "-" + (carriesName(requirement) ? requirement.name : std::to_string(requirement.amount));
    // The reverse of the replacement made on reading. Spaces can only come from a name, so running
    // over the whole code leaves letters and amounts alone.
    std::ranges::replace(code, ' ', '_');
    return code;
}
