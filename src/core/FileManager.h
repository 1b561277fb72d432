// The file system as the host offers it. Paths are passed on as they are; a call that fails gives false.
#pragma once

#include "core/Singleton.h"

#include <set>
#include <string>
#include <string_view>

class cFileManager : public cSingletonTemplate<cFileManager> {
public:
    cFileManager();

    /// The writable folder, which ends in "/", followed by the name.
    std::string GetWritablePath(std::string_view name) const;

    bool DirectoryExist(const std::string& path) const;
    bool FileExist(const std::string& path) const;
    bool CreateDirectory(const std::string& path) const;
    bool RemoveDirectory(const std::string& path) const;
    bool DeleteFile(const std::string& path) const;

    // An empty or missing folder gives one empty name.
    void GetFilesInDirectory(const std::string& path, std::set<std::string>& names) const;
    void GetFoldersInDirectory(const std::string& path, std::set<std::string>& names) const;

private:
    std::string mWritableFolder;
};
