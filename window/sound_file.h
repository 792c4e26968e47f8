#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The sound file decoded to interleaved 16-bit samples, free of Qt so that it can be fuzzed on its
// own. libsndfile opens by content, so the header is checked before anything is decoded: only WAV of
// one or two channels at 8..96 kHz in a plain sample coding. The header's frame count is never
// trusted: samples are read in chunks, and a file that decodes to more than the cap is refused.
inline constexpr std::size_t SoundMaxDecodedBytes = 64 * 1024 * 1024;

struct TDecodedSound {
    int Rate = 0;
    int Channels = 0;
    std::vector<std::int16_t> Samples;
};

// A regular file only (a FIFO is refused without blocking); nullopt when it cannot be used,
// memory running out included.
std::optional<TDecodedSound> DecodeSoundFile(const char* path);
std::optional<TDecodedSound> DecodeSoundBytes(std::string_view bytes);
