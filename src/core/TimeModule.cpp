/*
 * Adds a server offset to the device's clock to get the game time, and derives days, weeks,
 * countdowns and printed dates from such values. Two kinds of calculation stand side by side:
 * plain division by kDay, which knows no time zone, and localFields, through which the calendar
 * getters reach the device's zone. The offset is 0 until HandleNetworkCallback accepts a reply.
 * InvalidateServerTime only lets UpdateServerTime ask again; the old offset stays in use
 * meanwhile.
 */
#include "core/TimeModule.h"

#include "core/NetworkManager.h"
#include "core/Parse.h"
#include "engine/base/Clock.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <limits>

namespace {

constexpr Seconds kHalfDay = kDay / 2;
constexpr int kDaysInWeek = 7;
// Counted from Monday as 0, unlike tm_wday and kWeekdayNames, which start with Sunday.
constexpr int kEpochWeekday = 3; // 1970 began on a Thursday.
constexpr int kFirstYear = 1900; // Of std::tm.
constexpr std::string_view kServerTimeTag = "TimeModuleUpdate";

constexpr std::array kWeekdayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array kMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kWordCharacters = "0123456789_ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

/// Takes the run of digits off the front of `text`.
std::string_view takeDigits(std::string_view& text)
{
    // When nothing but digits is left, the search gives npos and substr takes the whole text.
    const std::string_view digits = text.substr(0, text.find_first_not_of(kDigits));
    text.remove_prefix(digits.size());
    return digits;
}

bool take(std::string_view& text, char expected)
{
    const bool found = text.starts_with(expected);
    text.remove_prefix(found ? 1 : 0);
    return found;
}

/// Year, month, day, hour, minute and second; all 0 when the text has another form.
std::array<int, 6> readIsoFields(std::string_view text)
{
    constexpr std::string_view kSeparators = "--T::";
    std::array<int, 6> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string_view digits = takeDigits(text);
        // Five separators stand between six fields, so none is expected after the seconds. Only
        // the form is checked: a month of 13 passes and is left to mktime.
        if (digits.empty() || (i < kSeparators.size() && !take(text, kSeparators[i])))
            return {};
        fields[i] = toInt(digits);
    }
    if (take(text, '.') && takeDigits(text).empty())
        return {};
    // After the optional fraction, which is dropped, only word characters may follow. A final "Z"
    // passes without changing the time, while "+02:00" makes every field 0.
    return text.find_first_not_of(kWordCharacters) == std::string_view::npos ? fields : std::array<int, 6>{};
}

} // namespace

Seconds gameTime()
{
    return cTimeModule::getInstance()->GetTime();
}

Seconds localTime()
{
    return cTimeModule::GetLocalTimeInLocalTimeZone();
}

Seconds timeUntilLocalNoon()
{
    // The argument is local-as-UTC time, so the noon found by plain division is noon on the local
    // clock.
    return cTimeModule::GetTimeTillEndOfNoon(localTime());
}

std::tm localFields(Seconds time)
{
    const std::time_t moment = time;
    std::tm fields{};
    // A damaged save can hold a time whose year fits no int.
    if (!localtime_r(&moment, &fields) || fields.tm_year > std::numeric_limits<int>::max() - kFirstYear)
        return localFields(0);
    return fields;
}

Seconds cTimeModule::GetTime() const
{
    return GetLocalTime() + mServerOffset;
}

double cTimeModule::GetExactTime() const
{
    return engine::clock::exactNow() + static_cast<double>(mServerOffset);
}

Seconds cTimeModule::TimeSince(Seconds time) const
{
    return GetTime() - time;
}

Seconds cTimeModule::GetLocalTime()
{
    return engine::clock::now();
}

Seconds cTimeModule::GetLocalTimeInLocalTimeZone()
{
    std::tm fields = localFields(GetLocalTime());
    // timegm reads the local fields as if they were UTC: at 12:00 UTC in a zone two hours ahead,
    // the result encodes 14:00.
    return timegm(&fields);
}

Seconds cTimeModule::GetTime(int day, int month, int year, int hour, int minute, int second)
{
    // Starting from the present fields supplies tm_isdst, which mktime reads; the date and time
    // are then all overwritten.
    std::tm fields = localFields(GetLocalTime());
    fields.tm_year = year - kFirstYear;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    return std::mktime(&fields);
}

Seconds cTimeModule::GetStartOfDayTime(Seconds time)
{
    return time / kDay * kDay;
}

Seconds cTimeModule::GetStartOfWeekTime(Seconds time)
{
    // Going back to Monday keeps the time of day, which GetStartOfDayTime then cuts off: 1040000
    // is a Tuesday, one day less is 953600, and the day starts at 950400.
    return GetStartOfDayTime(time - GetDayInWeek(time, true) * kDay);
}

int cTimeModule::GetDayInWeek(Seconds time, bool fromMonday)
{
    if (!fromMonday)
        return localFields(time).tm_wday;
    // The remainder of a negative number is negative in C++, so a week is added and the remainder
    // taken again, which keeps days before 1970 within 0 to 6.
    return static_cast<int>(((time / kDay + kEpochWeekday) % kDaysInWeek + kDaysInWeek) % kDaysInWeek);
}

Seconds cTimeModule::GetTimeTillEndOfDay(Seconds time)
{
    // At 10:00 this gives 24 + 12 - 10 = 26 hours, and at 13:00 it gives 23.
    return kDay + kHalfDay - time % kDay;
}

Seconds cTimeModule::GetTimeTillEndOfNoon(Seconds time)
{
    // Half days are counted from midnight, so an even count is a morning. At 09:00 the result is
    // 12 - 9 = 3 hours, at 15:00 it is 24 - 3 = 21, and at exactly 12:00 a full day, not 0.
    const bool isMorning = time / kHalfDay % 2 == 0;
    return (isMorning ? kHalfDay : kDay) - time % kHalfDay;
}

Seconds cTimeModule::GetTimeTillEndOfWeek(Seconds time)
{
    // Monday at 00:00 gives a whole week, and Sunday at 23:00 one hour.
    return kWeek - GetDayInWeek(time, true) * kDay - time % kDay;
}

int cTimeModule::NumberOfDays(Seconds duration)
{
    return static_cast<int>(duration / kDay);
}

int cTimeModule::GetSecond(Seconds time)
{
    return localFields(time).tm_sec;
}

int cTimeModule::GetMinute(Seconds time)
{
    return localFields(time).tm_min;
}

int cTimeModule::GetHour(Seconds time)
{
    return localFields(time).tm_hour;
}

int cTimeModule::GetDayInMonth(Seconds time)
{
    return localFields(time).tm_mday;
}

int cTimeModule::GetDayInYear(Seconds time)
{
    return localFields(time).tm_yday;
}

int cTimeModule::GetMonth(Seconds time)
{
    return localFields(time).tm_mon + 1;
}

int cTimeModule::GetYear(Seconds time)
{
    return localFields(time).tm_year + kFirstYear;
}

std::string cTimeModule::GetTimePrint(Seconds time)
{
    const std::tm fields = localFields(time);
    return fmt::format("{} {} {:2} {:02}:{:02}:{:02} {}\n", kWeekdayNames[fields.tm_wday], kMonthNames[fields.tm_mon],
                       fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec, fields.tm_year + kFirstYear);
}

std::string cTimeModule::GetDurationPrint(Seconds duration)
{
    // Each limit belongs to the smaller unit: 60 prints "60S", 3600 prints "60M 00S" and a full
    // day "24H 00M 00S". Only longer durations are given in days, without the rest.
    if (duration <= kMinute)
        return fmt::format("{}S", duration);
    if (duration <= kHour)
        return fmt::format("{}M {:02}S", duration / kMinute, duration % kMinute);
    if (duration <= kDay)
        return fmt::format("{}H {:02}M {:02}S", duration / kHour, duration % kHour / kMinute, duration % kMinute);
    return duration < 2 * kDay ? "1 Day" : fmt::format("{} Days", duration / kDay);
}

Seconds cTimeModule::GetNearestTimeInstance(const std::vector<std::string>& fields, Seconds time) const
{
    // The order is that of the strings in `fields`, as the values serve as indexes.
    enum Field { Minute, Hour, Day, Month, Weekday, FieldCount };
    if (fields.size() != FieldCount)
        return 0;
    const auto valueOr = [&](Field field, int kept) { return fields[field] == "*" ? kept : toInt(fields[field]); };

    std::tm local = localFields(time == 0 ? GetTime() : time);
    local.tm_sec = 0;
    local.tm_min = valueOr(Minute, local.tm_min);
    local.tm_hour = valueOr(Hour, local.tm_hour);
    local.tm_mday = valueOr(Day, local.tm_mday);
    // The given months count from 1 and tm_mon from 0, so a kept month is raised first and lowered
    // together with a given one.
    local.tm_mon = valueOr(Month, local.tm_mon + 1) - 1;
    // mktime also carries over excess days and sets tm_wday anew, so the weekday step below starts
    // from the moved date.
    const Seconds moment = std::mktime(&local);
    // Weekdays count from Sunday as 0, and the step stays within that week: from a Wednesday, "1"
    // goes back two days. For "*" the difference is 0.
    return moment + (Seconds{valueOr(Weekday, local.tm_wday)} - local.tm_wday) * kDay;
}

Seconds cTimeModule::Convert_ISO8601_ToEpoch(std::string_view text)
{
    const auto [year, month, day, hour, minute, second] = readIsoFields(text);
    return GetTime(day, month, year, hour, minute, second);
}

void cTimeModule::InvalidateServerTime()
{
    mOffsetValid = false;
}

void cTimeModule::UpdateServerTime() const
{
    if (!mOffsetValid)
        cNetworkManager::getInstance()->SendPost(mServerUrl, mRequestBody, std::string(kServerTimeTag),
                                                 mCertificatePath, "post");
}

// The return value tells whether the reply belonged here, so a failed or refused one with the
// right tag also gives true.
bool cTimeModule::HandleNetworkCallback(const std::string& tag, const std::string& status, const std::string&)
{
    if (tag != kServerTimeTag)
        return false;
    const Seconds serverTime = toInt64(status);
    // A time before the last accepted one is refused, so a late reply cannot set the clock back;
    // offset and flag then stay as they were.
    if (status != kHttpFail && serverTime >= mLastServerTime) {
        mLastServerTime = serverTime;
        // If the server says 1000 while the device says 940, the offset is 60, and GetTime gives
        // 1000 at that moment.
        mServerOffset = serverTime - GetLocalTime();
        mOffsetValid = true;
    }
    return true;
}
