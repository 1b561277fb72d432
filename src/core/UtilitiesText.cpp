// cUtilities: texts, and the printed forms of durations, dates and numbers.
#include "core/Localized.h"
#include "core/StringHelper.h"
#include "core/TimeModule.h"
#include "core/Utilities.h"

#include <fmt/core.h>

#include <algorithm>

namespace {

// One row of the table of units. shownFrom is the smallest duration that prints the unit, and
// length is what the duration is divided by.
struct TimeUnit {
    Seconds length;
    Seconds shownFrom;
    std::string_view key;
};

// Exactly one week still reads as seven days.
constexpr std::array<TimeUnit, 5> kTimeUnits{{{kWeek, kWeek + 1, "Time_Week"},
                                              {kDay, kDay, "Time_Day"},
                                              {kHour, kHour, "Time_Hour"},
                                              {kMinute, kMinute, "Time_Min"},
                                              {1, 1, "Time_Sec"}}};
// Keeps kAllTimeParts equal to the number of rows, so that asking for that many parts never cuts a
// text short.
static_assert(kTimeUnits.size() == cUtilities::kAllTimeParts);

std::string durationText(Seconds duration, int parts, std::string_view keyWhenOver)
{
    if (duration < 1)
        return localized(keyWhenOver);

    std::string text;
    // Fewer than one part is treated as one, so a running duration never gives an empty text.
    int partsLeft = std::max(parts, 1);
    for (const TimeUnit& unit : kTimeUnits) {
        // A skipped unit uses up no part: an hour and five seconds with two parts prints the hour
        // and the seconds.
        if (duration < unit.shownFrom)
            continue;
        text += fmt::format("{}{}{}", text.empty() ? "" : " ", duration / unit.length, localized(unit.key));
        duration %= unit.length;
        if (--partsLeft == 0)
            break;
    }
    return text;
}

struct Magnitude {
    std::int64_t unit;
    char suffix;
};

constexpr std::array<Magnitude, 3> kMagnitudes{{{1'000'000'000'000, 't'}, {1'000'000'000, 'b'}, {1'000'000, 'm'}}};

} // namespace

std::vector<std::string> cUtilities::SplitStringWithDelimiter(std::string_view text, std::string_view delimiter)
{
    return StringHelper::SplitStringWithDelimiter(text, delimiter);
}

std::string cUtilities::ConvertToSystemEscapeCharacter(std::string text)
{
    if (text.find('\r') == std::string::npos)
        return text;

    std::string result;
    for (const char byte : text) {
        // Carriage returns before a line feed have to go here, because those still left after the
        // loop become line feeds themselves, and a "\r\n" pair would turn into two.
        if (byte == '\n')
            StringHelper::rtrim(result, "\r");
        result += byte;
    }
    std::ranges::replace(result, '\r', '\n');
    return result;
}

std::string cUtilities::HandleEscapeCharacter(std::string text)
{
    text = StringHelper::HandleEscapeCharacter(std::move(text));
    for (std::size_t at = 0; (at = text.find('\r', at)) != std::string::npos;)
        text.erase(at, 2);
    return text;
}

void cUtilities::replaceAll(std::string& text, std::string_view from, std::string_view to)
{
    // An empty pattern is found at every position, so the loop would never end.
    if (from.empty())
        return;
    // The search goes on behind the inserted text, so replacing "a" with "aa" does not find its
    // own output again.
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
}

std::string cUtilities::CreateTimeString(Seconds duration, int parts)
{
    return durationText(duration, parts, "Time_Done");
}

std::string cUtilities::createTimeString(Seconds duration, int parts)
{
    return durationText(duration, parts, "Time_Complete");
}

bool cUtilities::TimeStringIsDifferent(Seconds a, Seconds b, int parts)
{
    // Walks the units as durationText does, without building texts. With two parts, 3661 and 3719
    // seconds agree in hours and minutes, so they do not differ; 3700 and 3725 do, at one minute
    // against two.
    int partsLeft = std::max(parts, 1);
    for (const TimeUnit& unit : kTimeUnits) {
        // Once either remainder is used up, the two are the same only if both are.
        if (a < 1 || b < 1)
            break;
        if (a < unit.length)
            continue;
        if (a / unit.length != b / unit.length)
            return true;
        if (--partsLeft == 0)
            return false;
        a %= unit.length;
        b %= unit.length;
    }
    return a != b;
}

std::string cUtilities::getLocalizeTimePrint(std::string_view timeText, Seconds time)
{
    enum Field { Weekday, Month, Day, Clock, Year, FieldCount };

    std::vector<std::string> fields;
    StringHelper::GetStringSSV(timeText, fields);
    std::string_view lineEnds;
    // Expects five fields, as in "Wed Jun 30 21:49:08 1993". Otherwise all five are set blank, so
    // that the lookups below stay in range.
    if (fields.size() == FieldCount)
        lineEnds = timeText.substr(timeText.find_last_not_of('\n') + 1);
    else
        fields.assign(FieldCount, {});

    return fmt::format("{} {}/{}/{} {}{}", localized(fmt::format("Day_{}", timeText.substr(0, 3))), fields[Day],
                       cTimeModule::GetMonth(time), fields[Year], fields[Clock], lineEnds);
}

std::string cUtilities::simpleNumberCommaFormat(std::int64_t number)
{
    constexpr std::size_t kGroup = 3;
    std::string text = std::to_string(number);
    const std::size_t signLength = number < 0 ? 1 : 0;
    // Works from the right, so earlier insertions do not shift the positions still to come:
    // 1234567 becomes 1234,567 and then 1,234,567. Counting the sign keeps -123456 from becoming
    // -,123,456.
    for (std::size_t end = text.size(); end > signLength + kGroup; end -= kGroup)
        text.insert(end - kGroup, 1, ',');
    return text;
}

std::string cUtilities::convertMillionthNumber(std::int64_t number)
{
    for (const auto [unit, suffix] : kMagnitudes) {
        // A unit takes over once it gives two digits before the point.
        if (number >= 10 * unit)
            return fmt::format("{}.{:03}{}", simpleNumberCommaFormat(number / unit), number % unit / (unit / 1000),
                               suffix);
    }
    return simpleNumberCommaFormat(number);
}
