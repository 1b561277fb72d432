/*
 * Returns a view of a literal, which stays valid throughout the run.
 */
#include "host/Version.h"

namespace host {

std::string_view versionName()
{
    return "1.0.0";
}

} // namespace host
