// The version that the desktop host reports.
#pragma once

#include <string_view>

namespace host {

std::string_view versionName();

} // namespace host
