// Whole-file access to the resources and the writable folder. Nothing here throws.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::files {

/// Adds a folder in which relative names are looked up, after those already added. A relative folder lies beside the
/// executable. Adding one twice changes nothing.
void addSearchPath(std::string_view folder);
/// Absolute, each ending in "/".
const std::vector<std::string>& searchPaths();

/// An absolute name as it is; a relative one as the first search path that holds it has it, or empty when none does.
std::string fullPath(std::string_view name);

/// The folder for saves and settings, ending in "/". The host sets it before the game starts.
const std::string& writablePath();
/// Creates the folder when it is missing.
void setWritablePath(std::string_view folder);

/// The most that the game reads or writes of a small file of its own, such as its settings. It writes far less, so a
/// larger one is not its own, and reading it would only stall the start.
inline constexpr std::size_t kSmallFileLimit = 256 << 10;
inline constexpr std::size_t kNoLimit = SIZE_MAX;

/// What stands at a path, as far as reading it goes. A link is not a file: it is not followed.
enum class FileState { Missing, Readable, Unreadable, NotAFile, TooLarge };
/// Never blocks, not even on a pipe.
FileState inspect(std::string_view path, std::size_t maxBytes = kNoLimit);

/// These two take an absolute path or a name in the search paths. Only a regular file is read, and none of more than
/// `maxBytes`; in the writable folder, never through a link.
bool exists(std::string_view name);
std::optional<std::string> read(std::string_view name, std::size_t maxBytes = kNoLimit);

/// Whether `write` and `move` may replace what stands at the path: nothing, or a regular file that can be read.
bool canReplace(std::string_view path);
/// Replaces the file in one step: a kill or a full disk leaves the old content whole. The folder must exist. What
/// stands there and cannot be read, or is not a regular file, is never replaced.
bool write(std::string_view path, std::string_view bytes);
/// What `write` stores the bytes under first, the path and this, before it puts them in place. Whatever stands there
/// goes first; a folder that holds something is set aside under that name and `kSetAsideEnd`.
inline constexpr char kWriteDraftEnd[] = ".part";
inline constexpr char kSetAsideEnd[] = "_kept";
/// Puts a file in place of another in one step, under the same rule as `write`.
bool move(std::string_view from, std::string_view to);
bool append(std::string_view path, std::string_view bytes);
/// Keeps a growing file of lines under `maxBytes` by dropping its older half.
bool appendBounded(std::string_view path, std::string_view line, std::size_t maxBytes);
bool remove(std::string_view path);
/// Removes what stands at the path itself: a link rather than what it leads to, and a folder only when it is empty.
bool removeEntry(std::string_view path);
/// Makes the names that were added, replaced or removed in the folder last through a power cut, in the order they were
/// made; `write` and `move` keep the bytes of a file, not its name.
bool syncFolder(std::string_view folder);

bool directoryExists(std::string_view path);
/// Creates missing parents too; true when the folder exists afterwards.
bool createDirectory(std::string_view path);
/// A new, empty folder among the system's temporary files.
std::optional<std::string> makeTemporaryDirectory(std::string_view prefix);
/// Removes the folder with all it holds.
bool removeDirectory(std::string_view path);

/// Plain names, sorted; empty for a missing folder.
std::vector<std::string> listFiles(std::string_view folder);
std::vector<std::string> listDirectories(std::string_view folder);
/// Every name in the folder, whatever stands there, sorted.
std::vector<std::string> listNames(std::string_view folder);

} // namespace engine::files
