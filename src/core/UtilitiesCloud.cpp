// cUtilities: the cloud result, the one text that crosses from the games services' thread to the main thread.
#include "core/Utilities.h"

#include <fmt/core.h>

#include <utility>

// Shared by the two threads, so each function here reads or writes it only with mCloudDataLock
// held.
std::string cUtilities::mCloudDataStr;
std::mutex cUtilities::mCloudDataLock;

std::string cUtilities::getCloudResult()
{
    const std::scoped_lock lock(mCloudDataLock);
    return mCloudDataStr;
}

std::string cUtilities::takeCloudResult()
{
    const std::scoped_lock lock(mCloudDataLock);
    // Reading and emptying under one lock keeps a result that arrives between the two steps from
    // being wiped unread.
    return std::exchange(mCloudDataStr, {});
}

void cUtilities::setCloudResult(std::string_view result)
{
    const std::scoped_lock lock(mCloudDataLock);
    mCloudDataStr = result;
}

void cUtilities::clearCloudResult()
{
    setCloudResult({});
}

void cUtilities::cloudLoadTest(const char* user, const char* city)
{
    // A status word passes through as it is, provided city is not null either; two non-empty
    // strings are joined, and anything else ends as kCloudNothing.
    if (user && city && (user == kCloudSuccess || user == kCloudNothing))
        setCloudResult(user);
    else if (user && city && *user && *city)
        setCloudResult(fmt::format("{}{}{}", user, kCloudSeparator, city));
    else
        setCloudResult(kCloudNothing);
}
