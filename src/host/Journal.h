// A file of dated one-line records in the writable folder, which never grows past a bound.
#pragma once

#include <cstdint>
#include <string_view>

namespace host {

/// Adds the line "time, tab, text". Line breaks in the text become spaces.
void addToJournal(std::string_view file, std::int64_t time, std::string_view text);

} // namespace host
