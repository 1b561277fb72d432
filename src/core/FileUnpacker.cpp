/*
 * Unpacks patch packages into files below the patch folder, skipping a package whose digest equals
 * the one recorded under its name. Init() sets the folder and loads the records, ProcessFile()
 * splits a package into entries and records its digest, HandleFileBlob() checks and writes one
 * entry, and Done() saves the records. Init() must therefore come before the first package, and
 * records that Done() has not saved do not outlast the run.
 */
#include "core/FileUnpacker.h"

#include "core/Algorithms.h"
#include "core/FileIO.h"
#include "core/FileManager.h"
#include "core/StringHelper.h"
#include "engine/io/Encoding.h"

namespace {

constexpr char kPackageMarker = 'X';
constexpr std::size_t kLengthSize = 4;
constexpr std::size_t kNameSize = 256;
constexpr std::size_t kDigestSize = 32;
constexpr std::size_t kHeaderSize = kLengthSize + kNameSize + kDigestSize;

std::string writablePath(std::string_view name)
{
    return cFileManager::getInstance()->GetWritablePath(name);
}

std::string patchLogPath()
{
    return writablePath("PatchLog");
}

void ensureFolder(std::string_view folder)
{
    const cFileManager* files = cFileManager::getInstance();
    if (const std::string path = writablePath(folder); !files->DirectoryExist(path))
        files->CreateDirectory(path);
}

// Goes from the last length byte to the first, which thus ends up lowest: 2C 01 00 00 gives 300.
// The cast keeps bytes from 0x80 up from turning negative where char is signed.
std::size_t contentLength(std::string_view header)
{
    std::size_t length = 0;
    for (std::size_t i = kLengthSize; i-- > 0;)
        length = length << 8 | static_cast<unsigned char>(header[i]);
    return length;
}

/// The entry's file name; empty when it is unterminated or could lead out of the patch folder.
std::string_view safeEntryName(std::string_view header)
{
    const std::string_view field = header.substr(kLengthSize, kNameSize);
    const std::string_view name = field.substr(0, field.find('\0'));
    const bool isAbsolute = name.starts_with('/') || name.starts_with('\\');
    // Without a zero byte, find() gives npos and the name fills the whole field, so equal sizes
    // mean unterminated.
    return name.size() == field.size() || isAbsolute || contains(name, "..") ? std::string_view() : name;
}

} // namespace

void cFileUnpacker::Init(std::string_view folder)
{
    mPatchFolder = folder;
    // Entry names are appended to the folder directly, so it must end in a slash.
    if (!mPatchFolder.ends_with('/'))
        mPatchFolder += '/';
    ensureFolder(mPatchFolder);

    cTRVFileIO file;
    file.OpenFileRead(patchLogPath());
    std::string text;
    file.GetData(text);
    std::vector<std::string> words;
    StringHelper::GetStringSSV(text, words);
    // Names and digests alternate. An odd last word has no partner and is left out: five words
    // give two pairs.
    for (std::size_t i = 0; i + 1 < words.size(); i += 2)
        mPatchLog[words[i]] = words[i + 1];
}

bool cFileUnpacker::ProcessFile(std::string_view path)
{
    cTRVFileIO file;
    file.OpenFileRead(path);
    if (!file.IsOpen())
        return false;
    const std::string package = file.GetData();
    const std::string digest = engine::md5Hex(package);

    if (const std::string writable = writablePath(""); contains(path, writable))
        path.remove_prefix(writable.size());
    // A new package gets an empty record here, which matches no digest; if the package is refused
    // below, the record stays empty and Done() leaves it out. The reference stays valid because
    // map elements do not move.
    std::string& appliedDigest = mPatchLog[std::string(path)];
    if (appliedDigest == digest)
        return true;
    if (!package.starts_with(kPackageMarker))
        return false;

    for (std::string_view rest = std::string_view(package).substr(1); rest.size() >= kHeaderSize;) {
        const std::size_t length = contentLength(rest);
        // The loop condition keeps this subtraction from wrapping below zero. With 300 bytes left,
        // 292 are header, so a length of 8 still fits and 9 ends the loop.
        if (length > rest.size() - kHeaderSize)
            break;
        HandleFileBlob(rest.substr(0, kHeaderSize), rest.substr(kHeaderSize, length));
        rest.remove_prefix(kHeaderSize + length);
    }
    appliedDigest = digest;
    return true;
}

void cFileUnpacker::HandleFileBlob(std::string_view header, std::string_view content) const
{
    // The size is tested first, since substr() throws when it starts beyond the end.
    if (header.size() != kHeaderSize || header.substr(kLengthSize + kNameSize) != engine::md5Hex(content))
        return;
    const std::string_view name = safeEntryName(header);
    if (name.empty())
        return;

    const std::string target = mPatchFolder + std::string(name);
    std::string fileName, folder;
    StringHelper::SplitFilenameAndDirectory(target, fileName, folder);
    // An entry's name may itself hold folders, so the target's folder is made before the file is
    // opened.
    ensureFolder(folder);

    cEngFileIO file;
    file.OpenFileOverwrite(writablePath(target));
    if (file.IsOpen())
        file.WriteData(content.data(), content.size());
}

void cFileUnpacker::Done()
{
    cTRVFileIO file;
    file.OpenFileOverwrite(patchLogPath());
    if (!file.IsOpen())
        return;
    for (const auto& [name, digest] : mPatchLog) {
        if (!name.empty() && !digest.empty())
            file.WriteLine(name + ' ' + digest);
    }
    // Reached only after saving; when the log cannot be opened, the records stay in memory.
    mPatchLog.clear();
}
