// The game's one source of time, with its calendar arithmetic.
//
// Two kinds of value pass through here: game time (seconds since 1970, UTC) and local-as-UTC time (the local wall
// clock encoded as if it were UTC). The day arithmetic follows UTC days on the first and local days on the second.
#pragma once

#include "core/NetworkMessageHandler.h"
#include "core/Singleton.h"
#include "core/Types.h"

#include <ctime>
#include <vector>

class cTimeModule : public cSingletonTemplate<cTimeModule>, public cNetworkMessageHandler {
public:
    /// The game time.
    Seconds GetTime() const;
    /// The game time with the fraction of the current second.
    double GetExactTime() const;
    Seconds TimeSince(Seconds time) const;
    /// The device's clock, without the offset to the server's.
    static Seconds GetLocalTime();
    /// Now, as local-as-UTC time.
    static Seconds GetLocalTimeInLocalTimeZone();
    /// The game time of a local date (month 1 to 12), under the daylight saving in force now.
    static Seconds GetTime(int day, int month, int year, int hour, int minute, int second);

    // Day arithmetic. Weeks start on Monday.
    static Seconds GetStartOfDayTime(Seconds time);
    static Seconds GetStartOfWeekTime(Seconds time);
    /// With `fromMonday`, 0 (Monday) to 6 by day arithmetic; without, 0 (Sunday) to 6 in the local time zone.
    static int GetDayInWeek(Seconds time, bool fromMonday);
    /// Until 12:00 of the following day.
    static Seconds GetTimeTillEndOfDay(Seconds time);
    /// Until the next 12:00.
    static Seconds GetTimeTillEndOfNoon(Seconds time);
    static Seconds GetTimeTillEndOfWeek(Seconds time);
    static int NumberOfDays(Seconds duration);

    // The fields of a game time in the local time zone.
    static int GetSecond(Seconds time);
    static int GetMinute(Seconds time);
    static int GetHour(Seconds time);
    static int GetDayInMonth(Seconds time);
    /// 0 to 365.
    static int GetDayInYear(Seconds time);
    /// 1 to 12.
    static int GetMonth(Seconds time);
    static int GetYear(Seconds time);

    /// "Thu Jan  1 00:00:00 1970" and a line feed, in the local time zone.
    static std::string GetTimePrint(Seconds time);
    static std::string GetDurationPrint(Seconds duration);

    /// `time` (now, when 0) moved to the given minute, hour, day, month and weekday; "*" keeps a field.
    /// 0 unless there are five fields.
    Seconds GetNearestTimeInstance(const std::vector<std::string>& fields, Seconds time) const;
    /// Reads "2019-05-01T10:20:30.123Z" as local time. Any other form gives a time long before 1970.
    static Seconds Convert_ISO8601_ToEpoch(std::string_view text);

    // Following a server's clock. No server is set, so the game time is the device's.
    void InvalidateServerTime();
    void UpdateServerTime() const;
    bool HandleNetworkCallback(const std::string& tag, const std::string& status, const std::string& data) override;

private:
    std::string mServerUrl;
    std::string mCertificatePath;
    std::string mRequestBody;
    Seconds mLastServerTime = 0;
    Seconds mServerOffset = 0;
    bool mOffsetValid = false;
};

/// The game time.
Seconds gameTime();

/// Now, as local-as-UTC time.
Seconds localTime();

/// The seconds until the daily reset at local noon.
Seconds timeUntilLocalNoon();

/// The local calendar fields of a game time; those of time 0 for one too large to have any.
std::tm localFields(Seconds time);
