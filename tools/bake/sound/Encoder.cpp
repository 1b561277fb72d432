/*
 * Encodes samples as MP3 or Ogg Vorbis with libsndfile, which writes through the callbacks of
 * MemoryFile into a string. For Ogg, the finished stream is then walked page by page to replace
 * the serial number and renew each checksum.
 */
#include "sound/Encoder.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <sndfile.h>
#include <stdexcept>

namespace bake {
namespace {

constexpr sf_count_t kBlockFrames = 4096;

struct MemoryFile {
    std::string bytes;
    sf_count_t position = 0;

    static MemoryFile& of(void* self) { return *static_cast<MemoryFile*>(self); }
    static sf_count_t length(void* self) { return std::ssize(of(self).bytes); }
    static sf_count_t tell(void* self) { return of(self).position; }
    // The file is opened for writing only, so there is nothing to hand back.
    static sf_count_t read(void*, sf_count_t, void*) { return 0; }
    static sf_count_t seek(sf_count_t offset, int whence, void* self)
    {
        // An offset of -4 from the end of 100 bytes gives 96; from the start, 0 is added.
        return of(self).position = offset + (whence == SEEK_CUR ? tell(self) : whence == SEEK_END ? length(self) : 0);
    }
    static sf_count_t write(const void* data, sf_count_t count, void* self)
    {
        MemoryFile& file = of(self);
        // Grows the string when needed but never shortens it, so writing after a seek back keeps
        // what follows.
        file.bytes.resize(std::max(length(self), file.position + count));
        std::copy_n(static_cast<const char*>(data), count, file.bytes.data() + file.position);
        file.position += count;
        return count;
    }
};

std::uint32_t oggChecksum(std::string_view page)
{
    std::uint32_t sum = 0;
    for (const unsigned char byte : page) {
        sum ^= std::uint32_t{byte} << 24;
        for (int bit = 0; bit < 8; ++bit)
            sum = sum << 1 ^ (sum >> 31) * 0x04c11db7;
    }
    return sum;
}

/// The encoder gives each Ogg stream a random serial number. A fixed one makes the bake repeatable.
void fixSerialNumber(std::string& ogg)
{
    constexpr size_t kSerial = 14, kChecksum = 22, kSegmentCount = 26, kHeaderSize = 27;
    const auto put = [&](size_t at, std::uint32_t value) {
        for (size_t i = 0; i < 4; ++i)
            ogg[at + i] = static_cast<char>(value >> 8 * i);
    };
    // A page is its header, a table with one length byte for each segment, and the segments. Two
    // segments of 255 and 10 bytes make 27 + 2 + 265 = 294.
    for (size_t page = 0, size = 0; page + kHeaderSize <= ogg.size(); page += size) {
        const size_t segments = static_cast<unsigned char>(ogg[page + kSegmentCount]);
        size = kHeaderSize + segments;
        for (size_t i = 0; i < segments; ++i)
            size += static_cast<unsigned char>(ogg.at(page + kHeaderSize + i));
        put(page + kSerial, 1);
        // The sum is taken over the page with this field at zero and the new serial number in
        // place.
        put(page + kChecksum, 0);
        put(page + kChecksum, oggChecksum(std::string_view(ogg).substr(page, size)));
    }
}

} // namespace

std::string encodeSound(const Samples& samples, std::string_view name)
{
    const bool mp3 = name.ends_with(".mp3");
    // Opening touches libsndfile's global state, and so does all of the MP3 encoder's set-up.
    static std::mutex mutex;
    std::unique_lock lock(mutex);
    SF_VIRTUAL_IO io{MemoryFile::length, MemoryFile::seek, MemoryFile::read, MemoryFile::write, MemoryFile::tell};
    SF_INFO info{.samplerate = kSampleRate,
                 .channels = 2,
                 .format = mp3 ? SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III : SF_FORMAT_OGG | SF_FORMAT_VORBIS};
    MemoryFile memory;
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &memory);
    if (!file)
        throw std::runtime_error("cannot encode " + std::string(name) + ": " + sf_strerror(nullptr));
    if (!mp3)
        lock.unlock();
    // 10,000 frames go out as 4096, 4096 and 1808. The call reads left and right in turn from this
    // address, so a sample must be just two adjacent floats.
    for (sf_count_t done = 0; done < std::ssize(samples); done += kBlockFrames)
        sf_writef_float(file, &samples[done].left, std::min(kBlockFrames, std::ssize(samples) - done));
    // Closing writes out the end of the stream, so the pages are complete only after it.
    sf_close(file);
    if (!mp3)
        fixSerialNumber(memory.bytes);
    return memory.bytes;
}

} // namespace bake
