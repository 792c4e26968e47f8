// Synthesises "sounds3.wav": one file whose millisecond ranges are the game's sounds.
//   0-1130 the field flies in, 1130-1950 a chip is selected, 1950-2200 it is put back,
//   2200-2700 a move, 2700-7000 the winner.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr int Rate = 22050;
constexpr double TwoPi = 2 * std::numbers::pi;

struct Sound {
    std::vector<double> samples = std::vector<double>(7 * Rate, 0.0);

    int At(double ms) const { return static_cast<int>(std::lround(ms * Rate / 1000.0)); }

    // A tone gliding from f0 to f1 between two times, with soft edges so that every cut is clean.
    void Glide(double fromMs, double toMs, double f0, double f1, double level, double decay = 0)
    {
        const int a = At(fromMs), b = At(toMs);
        double phase = 0;
        for (int i = a; i < b; ++i) {
            const double t = static_cast<double>(i - a) / (b - a);
            phase += TwoPi * (f0 + (f1 - f0) * t) / Rate;
            const double edge = std::min({1.0, (i - a) / (0.008 * Rate), (b - i) / (0.008 * Rate)});
            samples[i] += level * edge * std::exp(-decay * t) * std::sin(phase);
        }
    }

    void Noise(double fromMs, double toMs, double level)
    {
        std::mt19937 random(7);
        std::uniform_real_distribution<double> white(-1, 1);
        const int a = At(fromMs), b = At(toMs);
        double low = 0;
        for (int i = a; i < b; ++i) {
            const double t = static_cast<double>(i - a) / (b - a);
            low += 0.2 * (white(random) - low);
            samples[i] += level * std::exp(-5 * t) * std::min(1.0, (b - i) / (0.008 * Rate)) * low;
        }
    }
};

Sound Compose()
{
    Sound s;
    // Fly-in: a rising sweep with a fifth above it.
    s.Glide(10, 1110, 180, 720, 0.35);
    s.Glide(10, 1110, 270, 1080, 0.15);
    // Select: two bright rising blips.
    s.Glide(1150, 1450, 660, 760, 0.4, 3);
    s.Glide(1500, 1900, 880, 1000, 0.4, 3);
    // Deselect: one short falling blip.
    s.Glide(1960, 2190, 620, 310, 0.4, 2);
    // Move: a soft thump with a whoosh of noise.
    s.Glide(2210, 2690, 140, 70, 0.5, 6);
    s.Noise(2210, 2690, 0.5);
    // Winner: an arpeggio up to a held chord.
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    for (int k = 0; k < 4; ++k)
        s.Glide(2720 + 250.0 * k, 3700 + 250.0 * k, notes[k], notes[k], 0.2, 2);
    for (const double f : notes)
        s.Glide(4000, 6980, f, f, 0.12, 2.5);
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.wav\n", argv[0]);
        return 2;
    }
    const Sound sound = Compose();
    std::vector<std::int16_t> pcm(sound.samples.size());
    std::transform(sound.samples.begin(), sound.samples.end(), pcm.begin(), [](double v) {
        return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
    });
    SF_INFO info{};
    info.samplerate = Rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(argv[1], SFM_WRITE, &info);
    if (!file) {
        std::fprintf(stderr, "%s: %s\n", argv[1], sf_strerror(nullptr));
        return 1;
    }
    const sf_count_t written = sf_write_short(file, pcm.data(), static_cast<sf_count_t>(pcm.size()));
    sf_close(file);
    return written == static_cast<sf_count_t>(pcm.size()) ? 0 : 1;
}
