#include "engine/io/Files.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::files {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kPrivateFile = 0600;

std::vector<std::string> sSearchPaths;
std::string sWritablePath;

class File {
public:
    explicit File(int descriptor) : mDescriptor(descriptor) {}
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File()
    {
        if (isOpen())
            ::close(mDescriptor);
    }

    bool isOpen() const { return mDescriptor >= 0; }
    bool sync() const { return ::fdatasync(mDescriptor) == 0; }
    /// For a folder: its entries, not only its bytes.
    bool syncEntries() const { return ::fsync(mDescriptor) == 0; }

    bool write(std::string_view bytes) const
    {
        while (!bytes.empty()) {
            const ssize_t count = ::write(mDescriptor, bytes.data(), bytes.size());
            if (count >= 0)
                bytes.remove_prefix(static_cast<std::size_t>(count));
            else if (errno != EINTR)
                return false;
        }
        return true;
    }

    std::optional<std::string> read(std::size_t maxBytes) const
    {
        struct stat status {};
        if (::fstat(mDescriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
            static_cast<std::uintmax_t>(status.st_size) > maxBytes)
            return std::nullopt;
        std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
        std::size_t filled = 0;
        while (filled < bytes.size()) {
            const ssize_t count = ::read(mDescriptor, bytes.data() + filled, bytes.size() - filled);
            if (count > 0)
                filled += static_cast<std::size_t>(count);
            else if (count == 0)
                bytes.resize(filled);
            else if (errno != EINTR)
                return std::nullopt;
        }
        return bytes;
    }

private:
    int mDescriptor;
};

/// Opening a pipe to read waits for a writer unless it is opened without blocking, and that changes nothing for a
/// regular file.
constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;

std::string asFolder(const fs::path& path)
{
    return (path / "").lexically_normal().string();
}

/// The writable folder is the game's own: what stands at a name there is taken as it stands, and a link is never
/// followed. A resource or a file of the system may be a link.
bool followsLinks(std::string_view path)
{
    return sWritablePath.empty() || !path.starts_with(sWritablePath);
}

bool isFile(const std::string& path)
{
    std::error_code error;
    return followsLinks(path) ? fs::is_regular_file(path, error) : fs::is_regular_file(fs::symlink_status(path, error));
}

/// What keeps an open in the writable folder from following a link.
int linkFlags(std::string_view path)
{
    return followsLinks(path) ? 0 : O_NOFOLLOW;
}

int readFlags(std::string_view path)
{
    return kReadFlags | linkFlags(path);
}

/// A link in the writable folder at a file that is added to, such as a log, is not the game's: it goes, so that what
/// it leads to is never written and the file starts afresh.
void dropLink(const std::string& path)
{
    struct stat status {};
    if (!followsLinks(path) && ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode) &&
        ::unlink(path.c_str()) == 0)
        engine::log("removed {}, a link where the game keeps a file of its own", path);
}

/// Makes room for a draft: whatever stands at its name is not the game's, since a draft is put in place or removed
/// once it is stored. A folder that holds something is set aside under its name and "_kept", for it may be the
/// player's. False when the name stays taken.
bool clearDraftName(const std::string& draft)
{
    struct stat status {};
    if (::lstat(draft.c_str(), &status) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(status.st_mode))
        return ::unlink(draft.c_str()) == 0 || errno == ENOENT;
    if (::rmdir(draft.c_str()) == 0)
        return true;
    const std::string kept = draft + kSetAsideEnd;
    if (::lstat(kept.c_str(), &status) == 0 || errno != ENOENT || ::rename(draft.c_str(), kept.c_str()) != 0)
        return false;
    engine::log("moved {}, which stood where a file is written first, to {}", draft, kept);
    return true;
}

/// Names of the given type, or of any when `type` is none.
std::vector<std::string> list(std::string_view folder, fs::file_type type)
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code unreadable;
        if (type == fs::file_type::none || entry->status(unreadable).type() == type)
            names.push_back(entry->path().filename().string());
    }
    std::ranges::sort(names);
    return names;
}

} // namespace

void addSearchPath(std::string_view folder)
{
    std::error_code error;
    std::string path = asFolder(fs::read_symlink("/proc/self/exe", error).parent_path() / folder);
    if (std::ranges::find(sSearchPaths, path) == sSearchPaths.end())
        sSearchPaths.push_back(std::move(path));
}

const std::vector<std::string>& searchPaths()
{
    return sSearchPaths;
}

std::string fullPath(std::string_view name)
{
    if (name.starts_with('/'))
        return std::string(name);
    for (std::string path : sSearchPaths)
        if (isFile(path.append(name)))
            return path;
    return {};
}

const std::string& writablePath()
{
    return sWritablePath;
}

void setWritablePath(std::string_view folder)
{
    std::error_code error;
    sWritablePath = asFolder(fs::absolute(folder, error));
    createDirectory(sWritablePath);
}

FileState inspect(std::string_view path, std::size_t maxBytes)
{
    const std::string name(path);
    struct stat status {};
    if (::lstat(name.c_str(), &status) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileState::Missing : FileState::Unreadable;
    if (!S_ISREG(status.st_mode))
        return FileState::NotAFile;
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes)
        return FileState::TooLarge;
    return File(::open(name.c_str(), kReadFlags | O_NOFOLLOW)).isOpen() ? FileState::Readable : FileState::Unreadable;
}

bool exists(std::string_view name)
{
    return isFile(fullPath(name));
}

std::optional<std::string> read(std::string_view name, std::size_t maxBytes)
{
    const std::string path = fullPath(name);
    const File file(::open(path.c_str(), readFlags(path)));
    return file.isOpen() ? file.read(maxBytes) : std::nullopt;
}

bool canReplace(std::string_view path)
{
    const FileState state = inspect(path);
    return state != FileState::Unreadable && state != FileState::NotAFile;
}

bool write(std::string_view path, std::string_view bytes)
{
    if (path.empty() || !canReplace(path))
        return false;
    const std::string target(path);
    // A fresh draft: whatever stood in its place, even a pipe, is neither waited on nor written through.
    const std::string draft = target + kWriteDraftEnd;
    if (!clearDraftName(draft))
        return false;
    const File file(::open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateFile));
    if (!file.isOpen())
        return false;
    if (file.write(bytes) && file.sync() && ::rename(draft.c_str(), target.c_str()) == 0)
        return true;
    ::unlink(draft.c_str());
    return false;
}

bool move(std::string_view from, std::string_view to)
{
    return canReplace(to) && ::rename(std::string(from).c_str(), std::string(to).c_str()) == 0;
}

bool append(std::string_view path, std::string_view bytes)
{
    const std::string name(path);
    dropLink(name);
    // Without blocking, a pipe with no reader fails at once instead of stalling the game.
    const File file(
        ::open(name.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC | linkFlags(name), kPrivateFile));
    return file.isOpen() && file.write(bytes);
}

bool appendBounded(std::string_view path, std::string_view line, std::size_t maxBytes)
{
    dropLink(std::string(path));
    std::error_code error;
    if (const auto size = fs::file_size(path, error); !error && size + line.size() >= maxBytes) {
        const std::string old = read(path).value_or("");
        const std::size_t cut = old.find('\n', old.size() - std::min(old.size(), maxBytes / 2));
        write(path, cut == std::string::npos ? "" : old.substr(cut + 1));
    }
    return append(path, std::string(line) + '\n');
}

bool remove(std::string_view path)
{
    return ::unlink(std::string(path).c_str()) == 0;
}

bool removeEntry(std::string_view path)
{
    return std::remove(std::string(path).c_str()) == 0;
}

bool syncFolder(std::string_view folder)
{
    const File directory(::open(std::string(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return directory.isOpen() && directory.syncEntries();
}

bool directoryExists(std::string_view path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

bool createDirectory(std::string_view path)
{
    std::error_code error;
    fs::create_directories(path, error);
    return directoryExists(path);
}

std::optional<std::string> makeTemporaryDirectory(std::string_view prefix)
{
    std::error_code error;
    std::string path = (fs::temp_directory_path(error) / prefix).string() + "-XXXXXX";
    return ::mkdtemp(path.data()) ? std::optional(path) : std::nullopt;
}

bool removeDirectory(std::string_view path)
{
    std::error_code error;
    return directoryExists(path) && fs::remove_all(path, error) > 0 && !error;
}

std::vector<std::string> listFiles(std::string_view folder)
{
    return list(folder, fs::file_type::regular);
}

std::vector<std::string> listDirectories(std::string_view folder)
{
    return list(folder, fs::file_type::directory);
}

std::vector<std::string> listNames(std::string_view folder)
{
    return list(folder, fs::file_type::none);
}

} // namespace engine::files
