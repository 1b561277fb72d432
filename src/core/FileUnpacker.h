// Applies patch packages to the patch folder, and remembers in "PatchLog" which ones it has applied.
//
// A package is enciphered as a whole: the byte "X", then entries. An entry is its content's length (4 bytes,
// little-endian), a zero-terminated file name (256 bytes), the content's MD5 digest (32 hex digits) and the content.
#pragma once

#include "core/Singleton.h"

#include <map>
#include <string>
#include <string_view>

class cFileUnpacker : public cSingletonTemplate<cFileUnpacker> {
public:
    /// `folder` is relative to the writable folder.
    void Init(std::string_view folder);
    /// True when the package is applied, now or earlier.
    bool ProcessFile(std::string_view path);
    /// Replaces an existing file of the patch folder, unless the entry's digest is wrong or its name unsafe.
    void HandleFileBlob(std::string_view header, std::string_view content) const;
    /// Rewrites "PatchLog", where there is one.
    void Done();

    /// Empty before Init(); afterwards it ends in "/".
    const std::string& GetPatchFolder() const { return mPatchFolder; }

private:
    std::string mPatchFolder;
    std::map<std::string, std::string> mPatchLog; ///< The digest of each package, by name.
};
