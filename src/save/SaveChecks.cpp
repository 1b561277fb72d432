// The save-file group of cUtilities: reading and writing whole saves, and judging their texts without loading them.
#include "city/TileSaveData.h"
#include "core/Algorithms.h"
#include "core/FileIO.h"
#include "core/Parse.h"
#include "core/StringHelper.h"
#include "core/Utilities.h"
#include "save/SaveFiles.h"
#include "save/UserData.h"

#include <set>
#include <tuple>

namespace {

// Two negative results keep an absent key apart from a value that cannot be read. Both rank below
// any count from zero up when saves are compared.
constexpr int kKeyMissing = -2;
constexpr int kValueUnreadable = -1;

/// What follows the first `marker`.
std::optional<std::string_view> after(std::string_view text, std::string_view marker)
{
    const std::size_t start = text.find(marker);
    if (start == std::string_view::npos)
        return std::nullopt;
    return text.substr(start + marker.size());
}

/// What follows "KEY " on the first line that starts with it, to the end of the text. The key is a whole word at the
/// line's start: "LATEST_TIME" is not found in "CALENDAR_LATEST_TIME 5", whichever line comes first.
std::optional<std::string_view> afterKey(std::string_view text, std::string_view key)
{
    // Each round looks at one line start. A text that ends in a line break gives one last, empty
    // line, which matches no key.
    for (std::size_t start = 0; start != std::string_view::npos;) {
        const std::string_view line = text.substr(start);
        if (line.starts_with(key) && line.substr(key.size()).starts_with(' '))
            return line.substr(key.size() + 1);
        start = text.find('\n', start);
        // Without this check the increment would wrap npos to 0 and the search would start over
        // without end.
        if (start != std::string_view::npos)
            ++start;
    }
    return std::nullopt;
}

/// The value on the line of `key`.
std::optional<std::string_view> valueOf(std::string_view text, std::string_view key)
{
    const std::optional<std::string_view> rest = afterKey(text, key);
    if (!rest)
        return std::nullopt;
    return rest->substr(0, rest->find('\n'));
}

std::int64_t fetchNumber(std::string_view text, std::string_view key)
{
    const std::optional<std::string_view> rest = afterKey(text, key);
    if (!rest)
        return kKeyMissing;
    const std::size_t lineEnd = rest->find('\n');
    // A number counts only when its line is ended, since one at the very end of the text may be
    // cut short: "LATEST_TIME 17" gives -1, while the same with a line break gives 17. valueOf()
    // is laxer and takes an unended line.
    if (lineEnd == std::string_view::npos)
        return kValueUnreadable;
    return toInt64(rest->substr(0, lineEnd), kValueUnreadable);
}

/// The fields of a building's line; a workplace's line has more.
constexpr std::ptrdiff_t kPlainBuildingFields = 12;

/// The kinds of workplace that a city text holds.
std::set<std::string> workplaceKindsOf(std::string_view city)
{
    const std::vector<std::string> lines = split(cUtilities::ConvertToSystemEscapeCharacter(std::string(city)), "\n");
    // Without the building heading both searches stop at the end of the lines, so the range is
    // empty; without the animal heading it runs to the last line. Fields are counted as bars plus
    // one: a line with 11 bars has 12 fields and is a plain building, one with 12 bars is a
    // workplace.
    const auto buildings = std::ranges::find(lines, kBuildingHeading);
    std::set<std::string> kinds;
    for (const std::string& line : std::ranges::subrange(buildings, std::find(buildings, lines.end(), kAnimalHeading)))
        if (std::ranges::count(line, '|') + 1 > kPlainBuildingFields)
            kinds.emplace(kindNameOf(line));
    return kinds;
}

} // namespace

std::string cUtilities::ExtractFileData(const std::string& name)
{
    // Line breaks at the end are dropped, so texts compare by content; code that stores such a
    // text again has to add the last one itself.
    std::string text = ConvertToSystemEscapeCharacter(readSaveFile(name));
    StringHelper::rtrim(text, "\n");
    return text;
}

bool cUtilities::WriteToFile(const std::string& name, std::string_view text)
{
    cTRVFileIO file;
    file.OpenFileOverwrite(GetWritablePath(name));
    file.WriteLine(text);
    // Closing tells whether the text was stored, so the result must come from here and not from
    // the write before it.
    return file.CloseFile();
}

bool cUtilities::ValidateUserDataStr(std::string_view text)
{
    // The end mark may stand anywhere, so text after it does no harm, while a text cut off before
    // it fails.
    return text.starts_with(kUserSaveHeader) && contains(text, kUserSaveEnd);
}

bool cUtilities::ValidateCityDataStr(std::string_view text)
{
    if (!text.starts_with(kPeepHeading) || !contains(text, kColorHeading))
        return false;
    // The first line decides how strict the check is. With the bare heading, the colour heading
    // found above is enough; with anything more on that line, the text must also close with the
    // end mark on a line of its own, line breaks after it aside.
    const std::string_view firstLine = text.substr(0, text.find_first_of("\r\n"));
    if (firstLine == kPeepHeading)
        return true;
    const std::string_view body = text.substr(0, text.find_last_not_of("\r\n") + 1);
    return body.ends_with(std::string("\n") + kCityEnd);
}

bool cUtilities::ValidateGameFileData(const std::string& name, std::string_view text)
{
    // The file has to exist even when a text is passed in; an empty text means that the file's own
    // content is judged.
    if (!saveFileExists(name))
        return false;
    return text.empty() ? isValidSaveText(name, ExtractFileData(name)) : isValidSaveText(name, text);
}

bool cUtilities::didUserDataStrPassedTutorial(std::string_view text)
{
    // Only these two patterns count as not passed. A missing key gives no value, which equals
    // neither text, so a save without these keys passes, and so does an empty text: callers have
    // to rule that out first, as SaveFileStats does.
    const bool headerOnly = text.starts_with(kUserSaveHeader) && !contains(text, "\n");
    const bool blankStart =
        valueOf(text, "CURRENT_UNLOCKED_JOBS") == kNoSavedText && valueOf(text, "CURRENT_TUTORIAL") == "0";
    return !headerOnly && !blankStart;
}

bool cUtilities::didCityDataStrPassedTutorial(std::string_view text)
{
    // A text written during the tutorial lacks the first two sections and has no more lines than this.
    constexpr int kTutorialLines = 5;
    const bool startsLikeTutorial = text.starts_with(std::string(kAnimalHeading) + "\n" + kColorHeading);
    // Lines are line breaks plus one, so 4 breaks make 5 lines and still count as the tutorial,
    // while a fifth break, even at the very end, makes the text pass.
    return !startsLikeTutorial || std::ranges::count(text, '\n') + 1 > kTutorialLines;
}

int cUtilities::FetchNoOfJobsFromSave(std::string_view text)
{
    // Missing parts fall through as empty text and end in 0. With "JOBS_UNLOCK:3|7||9|UNCLAIMED"
    // the part "3|7||9" is split and the empty entry skipped, which gives 3 jobs.
    const std::string_view rest =
        after(valueOf(text, "CURRENT_UNLOCKED_JOBS").value_or(""), "JOBS_UNLOCK:").value_or("");
    const std::size_t end = rest.find("|UNCLAIMED");
    if (end == std::string_view::npos)
        return 0;
    const std::vector<std::string> jobs = split(rest.substr(0, end), "|");
    return static_cast<int>(std::ranges::count_if(jobs, [](const std::string& job) { return !job.empty(); }));
}

Seconds cUtilities::FetchLatestTimeFromSave(std::string_view text)
{
    // As in the other fetches of one number, -2 means no such key and -1 an unreadable value, so
    // callers must test for negatives before using it.
    return fetchNumber(text, "LATEST_TIME");
}

Seconds cUtilities::FetchLastAutosaveTimeFromSave(std::string_view text)
{
    return fetchNumber(text, "LAST_AUTOSAVE_TIME");
}

int cUtilities::FetchLandLimitFromSave(std::string_view text)
{
    return static_cast<int>(fetchNumber(text, "CURRENT_LAND_LIMIT"));
}

int cUtilities::FetchLandInUseFromSave(std::string_view text)
{
    return static_cast<int>(fetchNumber(text, "CURRENT_LAND_COUNT"));
}

std::int64_t cUtilities::FetchLifetimeUtopiumFromSave(std::string_view text)
{
    return fetchNumber(text, "LIFE_TIME_UTOPIUM");
}

std::int64_t cUtilities::FetchLifetimeCoinFromSave(std::string_view text)
{
    return fetchNumber(text, "LIFE_TIME_COINS");
}

bool cUtilities::holdsFurtherTown(std::string_view text, std::string_view than)
{
    // Tuples compare from left to right: 5 jobs beat 4 whatever the land and earnings, and a later
    // value matters only when those before it are equal. Equal progress is not further.
    const auto progressOf = [](std::string_view user) {
        return std::tuple(FetchNoOfJobsFromSave(user), FetchLandLimitFromSave(user), FetchLifetimeUtopiumFromSave(user),
                          FetchLifetimeCoinFromSave(user));
    };
    return progressOf(text) > progressOf(than);
}

bool cUtilities::holdsFurtherCity(std::string_view text, std::string_view than)
{
    // Counts different kinds, so a second workplace of the same kind adds nothing.
    return workplaceKindsOf(text).size() > workplaceKindsOf(than).size();
}

bool cUtilities::holdsFurtherPair(std::string_view user, std::string_view city, std::string_view thanUser,
                                  std::string_view thanCity)
{
    // One half being ahead is enough, so two pairs can each be further than the other: one by its
    // user text, the other by its city.
    return holdsFurtherTown(user, thanUser) || holdsFurtherCity(city, thanCity);
}
