// The sound file path: libsndfile behind our header checks and decoding cap.
#include <sound_file.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto sound = DecodeSoundBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!sound)
        return 0;
    // The sample count must divide by the channels: 6 samples make 3 stereo frames, 5 would leave
    // half a frame. Channels is tested first, so the remainder is never taken by zero.
    const bool sane = sound->Channels >= 1 && sound->Channels <= 2 && sound->Rate >= 8000 && sound->Rate <= 96000 &&
                      !sound->Samples.empty() && sound->Samples.size() % sound->Channels == 0 &&
                      sound->Samples.size() * sizeof(std::int16_t) <= SoundMaxDecodedBytes;
    if (!sane)
        std::abort();
    return 0;
}
