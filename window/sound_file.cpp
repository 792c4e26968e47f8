/*
 * Decodes a WAV, from a path or from bytes in memory, to 16-bit samples through libsndfile. Both
 * entry points only open a handle and pass it on to Decode, which checks the header, reads chunk
 * by chunk and closes the handle. The memory route serves libsndfile through callbacks over a
 * cursor that stays on the caller's stack until Decode returns.
 */
#include "sound_file.h"

#include <sndfile.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Counted in frames: a stereo chunk holds 2 * 16384 = 32768 samples.
constexpr sf_count_t ChunkFrames = 16384;

bool IsSaneWav(const SF_INFO& info)
{
    const int type = info.format & SF_FORMAT_TYPEMASK;
    const int coding = info.format & SF_FORMAT_SUBMASK;
    constexpr int Codings[] = {SF_FORMAT_PCM_U8, SF_FORMAT_PCM_S8, SF_FORMAT_PCM_16, SF_FORMAT_PCM_24,
                               SF_FORMAT_PCM_32, SF_FORMAT_FLOAT,  SF_FORMAT_DOUBLE, SF_FORMAT_ULAW,
                               SF_FORMAT_ALAW};
    return (type == SF_FORMAT_WAV || type == SF_FORMAT_WAVEX) &&
           std::find(std::begin(Codings), std::end(Codings), coding) != std::end(Codings) && info.channels >= 1 &&
           info.channels <= 2 && info.samplerate >= 8000 && info.samplerate <= 96000;
}

// Takes the open file and closes it.
std::optional<TDecodedSound> Decode(SNDFILE* file, const SF_INFO& info)
{
    // A failed open gives a null handle: there is no header to check and nothing to close.
    if (!file)
        return std::nullopt;
    std::optional<TDecodedSound> sound;
    try {
        if (IsSaneWav(info)) {
            TDecodedSound decoded{info.samplerate, info.channels, {}};
            // 64 MiB at two bytes a sample is 33554432 samples, over all channels together.
            constexpr std::size_t MaxSamples = SoundMaxDecodedBytes / sizeof(std::int16_t);
            const std::size_t chunk = static_cast<std::size_t>(ChunkFrames) * info.channels;
            std::vector<std::int16_t>& samples = decoded.Samples;
            sf_count_t read = ChunkFrames;
            // A short read marks the end of the data. The cap is compared with <= so that a file
            // of exactly 33554432 samples gets one more read, which returns 0 and lets it pass,
            // while a longer one goes over and is refused below.
            while (read == ChunkFrames && samples.size() <= MaxSamples) {
                const std::size_t at = samples.size();
                // Grown by hand so that the buffer never passes the cap by more than one chunk.
                if (samples.capacity() < at + chunk)
                    samples.reserve(std::min(MaxSamples + chunk, std::max(2 * samples.capacity(), at + chunk)));
                samples.resize(at + chunk);
                // A negative count is taken as zero, so the resize below never cuts into samples
                // already decoded.
                read = std::max<sf_count_t>(sf_readf_short(file, samples.data() + at, ChunkFrames), 0);
                samples.resize(at + static_cast<std::size_t>(read) * info.channels);
            }
            if (!samples.empty() && samples.size() <= MaxSamples)
                sound = std::move(decoded);
        }
    } catch (const std::bad_alloc&) {
        sound.reset();
    }
    // Reached after success, refusal and bad_alloc alike, so the handle is closed exactly once.
    sf_close(file);
    return sound;
}

struct MemoryFile {
    std::string_view bytes;
    sf_count_t at = 0;
};

sf_count_t MemoryLength(void* data) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(data)->bytes.size()); }

// An offset outside the bytes returns -1 and leaves the cursor where it was; the end itself is a
// valid position.
sf_count_t MemorySeek(sf_count_t offset, int whence, void* data)
{
    auto* m = static_cast<MemoryFile*>(data);
    const sf_count_t base = whence == SEEK_CUR ? m->at : whence == SEEK_END ? MemoryLength(data) : 0;
    const sf_count_t to = base + offset;
    if (to < 0 || to > MemoryLength(data))
        return -1;
    m->at = to;
    return m->at;
}

sf_count_t MemoryRead(void* out, sf_count_t count, void* data)
{
    auto* m = static_cast<MemoryFile*>(data);
    // Cut to what is left: with 10 bytes, the cursor at 8 and a count of 4, two are copied; at the
    // end, none.
    const sf_count_t n = std::clamp<sf_count_t>(MemoryLength(data) - m->at, 0, std::max<sf_count_t>(count, 0));
    if (n > 0)
        std::memcpy(out, m->bytes.data() + m->at, static_cast<std::size_t>(n));
    m->at += n;
    return n;
}

sf_count_t MemoryWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t MemoryTell(void* data) { return static_cast<MemoryFile*>(data)->at; }

} // namespace

std::optional<TDecodedSound> DecodeSoundFile(const char* path)
{
    // O_NONBLOCK keeps the open from waiting for a FIFO's writer; it is cleared again once the
    // file proves regular.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat status {};
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    SF_INFO info{};
    // Decode takes info by reference, so it sees the header filled in by the open whichever
    // argument is evaluated first. SF_TRUE hands the descriptor to libsndfile, to be closed with
    // the handle.
    return Decode(sf_open_fd(fd, SFM_READ, &info, SF_TRUE), info);
}

std::optional<TDecodedSound> DecodeSoundBytes(std::string_view bytes)
{
    SF_VIRTUAL_IO io{MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
    // Holds a view, not a copy: the caller's bytes must stay valid until Decode returns.
    MemoryFile memory{bytes};
    SF_INFO info{};
    return Decode(sf_open_virtual(&io, SFM_READ, &info, &memory), info);
}
