/*
 * Hands file queries on to the engine's file layer and builds full paths from the writable folder,
 * which is looked up once, at construction. Both listing calls share a helper that turns the
 * engine's vector into a set.
 */
#include "core/FileManager.h"

#include "engine/io/Files.h"

namespace files = engine::files;

namespace {

// Sorts the names and merges duplicates. The result has at least one element: {"b", "a"} becomes
// {"a", "b"}, and an empty vector becomes {""}.
std::set<std::string> asListing(const std::vector<std::string>& names)
{
    return names.empty() ? std::set{std::string()} : std::set(names.begin(), names.end());
}

} // namespace

cFileManager::cFileManager() : mWritableFolder(files::writablePath()) {}

std::string cFileManager::GetWritablePath(std::string_view name) const
{
    return mWritableFolder + std::string(name);
}

bool cFileManager::DirectoryExist(const std::string& path) const
{
    return files::directoryExists(path);
}

bool cFileManager::FileExist(const std::string& path) const
{
    return files::exists(path);
}

bool cFileManager::CreateDirectory(const std::string& path) const
{
    return files::createDirectory(path);
}

bool cFileManager::RemoveDirectory(const std::string& path) const
{
    return files::removeDirectory(path);
}

bool cFileManager::DeleteFile(const std::string& path) const
{
    return files::remove(path);
}

void cFileManager::GetFilesInDirectory(const std::string& path, std::set<std::string>& names) const
{
    // Replaces whatever the caller's set held before.
    names = asListing(files::listFiles(path));
}

void cFileManager::GetFoldersInDirectory(const std::string& path, std::set<std::string>& names) const
{
    names = asListing(files::listDirectories(path));
}
