// What every test starts with: an empty temporary writable folder, the baked resources, the clock stopped at
// `kTestEpoch` in UTC, a fixed random seed and a recorded log.
#pragma once

#include "playtest/Home.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace test {

/// Tuesday 12 March 2024, 09:00 UTC.
inline constexpr std::int64_t kTestEpoch = playtest::kDefaultEpoch;
inline constexpr std::uint32_t kTestSeed = playtest::kDefaultSeed;

/// The writable folder, ending in "/".
const std::string& home();

/// Writes a resource file that hides the baked one of the same name, and returns its path.
std::string putResource(std::string_view name, std::string_view bytes);

/// A path below the repository's root.
std::string sourcePath(std::string_view relative);

/// While it lives, the calling thread has only the file rights that the files' modes give, even as the superuser, so a
/// file of mode 000 cannot be read.
class WithoutFileRights {
public:
    WithoutFileRights();
    WithoutFileRights(const WithoutFileRights&) = delete;
    WithoutFileRights& operator=(const WithoutFileRights&) = delete;
    ~WithoutFileRights();

private:
    std::uint32_t mEffective = 0;
};

/// The bytes that the process has read from files so far.
std::size_t bytesRead();

/// The platform log so far, and those of its lines that report missing or malformed content.
std::vector<std::string> logLines();
std::vector<std::string> warnings();
void clearLog();

} // namespace test
