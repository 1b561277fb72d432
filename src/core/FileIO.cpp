/*
 * Gathers writes in a memory buffer and stores them on closing, with variants that add a cipher or
 * another place to look. Opening picks the path, and reading goes to the file on each call, so it
 * does not see text that still waits in the buffer. Opening another name before closing sends the
 * waiting text there.
 */
#include "core/FileIO.h"

#include "core/Algorithms.h"
#include "core/Crypto.h"
#include "core/FileManager.h"
#include "core/FileUnpacker.h"
#include "core/Settings.h"
#include "engine/io/Files.h"

#include <utility>

namespace files = engine::files;

namespace {

/// The copy in the writable folder when there is one, else the name as given.
std::string preferWritableCopy(std::string_view name)
{
    const std::string writable = cFileManager::getInstance()->GetWritablePath("");
    // A name that already contains the writable folder is left as it is, so the folder is not put
    // in front twice.
    if (!writable.empty() && !contains(name, writable)) {
        std::string copy = writable + cFileUnpacker::getInstance()->GetPatchFolder() + std::string(name);
        if (files::exists(copy))
            return copy;
    }
    return std::string(name);
}

void applyCipher(std::string& bytes, std::string_view key)
{
    cCrypto::XORCipher(bytes.data(), bytes.data(), bytes.size(), key);
}

} // namespace

cEngFileIO::~cEngFileIO()
{
    cEngFileIO::CloseFile();
}

bool cEngFileIO::FileExist(std::string_view name)
{
    return !name.empty() && !name.ends_with('/') && !name.ends_with('\\') && files::exists(name);
}

void cEngFileIO::OpenFile(std::string_view name)
{
    mFileName = name;
}

void cEngFileIO::OpenFileOverwrite(std::string_view name)
{
    mFileName = name;
}

void cEngFileIO::OpenFileRead(std::string_view name)
{
    mFileName = name;
}

bool cEngFileIO::IsOpen() const
{
    return files::exists(mFileName);
}

void cEngFileIO::WriteLine(std::string_view text)
{
    mBuffer.append(text).push_back('\n');
}

void cEngFileIO::WriteData(const void* bytes, std::size_t count)
{
    mBuffer.append(static_cast<const char*>(bytes), count);
}

bool cEngFileIO::CloseFile()
{
    // The buffer is emptied before the write is tried, so the destructor does not repeat a failed
    // write.
    return mBuffer.empty() || files::write(files::fullPath(mFileName), std::exchange(mBuffer, {}));
}

std::string cEngFileIO::TakeWritten()
{
    return std::exchange(mBuffer, {});
}

bool cEngFileIO::CloseFileAppend()
{
    return mBuffer.empty() || files::append(files::fullPath(mFileName), std::exchange(mBuffer, {}));
}

void cEngFileIO::GetData(std::string& text) const
{
    text = GetData();
}

std::string cEngFileIO::GetData() const
{
    return files::read(mFileName, mReadLimit).value_or("");
}

cEngEncryptedFileIO::cEngEncryptedFileIO(std::string key) : mKey(std::move(key)) {}

// Runs before the base's destructor and empties the buffer, so the base finds nothing left to
// store unenciphered.
cEngEncryptedFileIO::~cEngEncryptedFileIO()
{
    cEngEncryptedFileIO::CloseFile();
}

bool cEngEncryptedFileIO::CloseFile()
{
    // The key starts again at its first byte on each close, which fits the reading side because
    // the whole file is replaced.
    applyCipher(mBuffer, mKey);
    return cEngFileIO::CloseFile();
}

void cEngEncryptedFileIO::GetData(std::string& text) const
{
    text = ReadText().value_or("");
}

std::optional<std::string> cEngEncryptedFileIO::ReadText() const
{
    std::optional<std::string> text = files::read(mFileName, mReadLimit);
    if (text) {
        applyCipher(*text, mKey);
        // Without a zero byte `find` gives npos, and the minimum then keeps the full size;
        // resizing to npos would throw.
        text->resize(std::min(text->find('\0'), text->size()));
    }
    return text;
}

std::string cEngEncryptedFileIO::GetData() const
{
    std::string bytes = cEngFileIO::GetData();
    applyCipher(bytes, mKey);
    return bytes;
}

cTRVFileIO::cTRVFileIO() : cEngEncryptedFileIO(settings::kSaveKey.get()) {}

void cTRVFileIO::OpenFile(std::string_view name)
{
    // The lookup happens only here and in OpenFileRead(); OpenFileOverwrite() is inherited and
    // keeps exactly the name it gets.
    mFileName = preferWritableCopy(name);
}

void cTRVFileIO::OpenFileRead(std::string_view name)
{
    OpenFile(name);
}

void cTRVFileIONoEncrypt::OpenFile(std::string_view name)
{
    mFileName = preferWritableCopy(name);
}

void cTRVFileIONoEncrypt::OpenFileRead(std::string_view name)
{
    OpenFile(name);
}
