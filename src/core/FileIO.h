// The readers and writers of whole files, made on the caller's stack. Opening only stores a name, writes collect in
// memory, and closing (or the destructor) stores them in one go. A missing file reads as empty; nothing throws.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class cFileIO {
public:
    cFileIO() = default;
    cFileIO(const cFileIO&) = delete;
    cFileIO& operator=(const cFileIO&) = delete;
    virtual ~cFileIO() = default;

    virtual void OpenFile(std::string_view name) = 0;
    virtual void OpenFileOverwrite(std::string_view name) = 0;
    virtual void OpenFileRead(std::string_view name) = 0;
    /// Whether a file of the stored name exists.
    virtual bool IsOpen() const = 0;

    /// Adds the text and a line feed.
    virtual void WriteLine(std::string_view text) = 0;
    virtual void WriteData(const void* bytes, std::size_t count) = 0;

    /// Replaces the file with what was written; leaves it alone when nothing was. False when the write failed.
    virtual bool CloseFile() = 0;
    /// Adds what was written to the end of the file, never enciphered. False when the write failed.
    virtual bool CloseFileAppend() = 0;

    /// The content as text. An enciphered file's text ends at its first zero byte.
    virtual void GetData(std::string& text) const = 0;
    /// Every byte of the content.
    virtual std::string GetData() const = 0;
};

/// Plain files. A relative name is looked for on the resource search paths.
class cEngFileIO : public cFileIO {
public:
    ~cEngFileIO() override;

    static bool FileExist(std::string_view name);

    void OpenFile(std::string_view name) override;
    void OpenFileOverwrite(std::string_view name) override;
    void OpenFileRead(std::string_view name) override;
    bool IsOpen() const override;
    void WriteLine(std::string_view text) override;
    void WriteData(const void* bytes, std::size_t count) override;
    bool CloseFile() override;
    bool CloseFileAppend() override;
    void GetData(std::string& text) const override;
    std::string GetData() const override;
    /// Hands over the plain bytes written since the last close, which closing then no longer stores.
    std::string TakeWritten();
    /// A file larger than this reads as empty, without being read.
    void SetReadLimit(std::size_t maxBytes) { mReadLimit = maxBytes; }

protected:
    std::string mFileName;
    std::string mBuffer;
    std::size_t mReadLimit = SIZE_MAX;
};

/// Files enciphered with a given key.
class cEngEncryptedFileIO : public cEngFileIO {
public:
    explicit cEngEncryptedFileIO(std::string key);
    ~cEngEncryptedFileIO() override;

    bool CloseFile() override;
    void GetData(std::string& text) const override;
    std::string GetData() const override;
    /// The text as `GetData` gives it, or nothing where the file cannot be read: an error, or one that is missing,
    /// larger than the limit or not a file.
    std::optional<std::string> ReadText() const;

private:
    std::string mKey;
};

/// The save files: enciphered with the save key, and looked for in the writable folder first.
class cTRVFileIO : public cEngEncryptedFileIO {
public:
    cTRVFileIO();

    void OpenFile(std::string_view name) override;
    void OpenFileRead(std::string_view name) override;
};

/// Plain files, looked for in the writable folder first.
class cTRVFileIONoEncrypt : public cEngFileIO {
public:
    void OpenFile(std::string_view name) override;
    void OpenFileRead(std::string_view name) override;
};
