/*
 * Writes good, damaged and oversized sound files and checks what the decoder and the player take
 * from them, and whether the window then has sounds on. A file is opened by TSoundPlayer, which
 * cuts millisecond ranges out of it as interleaved 16-bit samples. In the window tests the file
 * must be in place before MakeForm() or before CheckBox12 is ticked again, since those are the
 * moments it is opened. Refusal shows as SoundsOn being false, not as an error.
 */
#include <window_fixture.h>

#include <data_files.h>
#include <settings_store.h>
#include <sound_file.h>
#include <sound_player.h>

#include <QFile>

#include <sndfile.h>

#include <cmath>
#include <optional>
#include <string_view>

TEST(SoundPlayer, CutsTheFramesOfAMillisecondRange)
{
    QTemporaryDir dir;
    struct Case {
        int Rate, Channels;
    };
    for (const Case& c : {Case{8000, 1}, Case{44100, 2}, Case{22050, 1}}) {
        SCOPED_TRACE(testing::Message() << c.Rate << " Hz, " << c.Channels << " channels");
        const QString path = dir.filePath(QStringLiteral("ramp%1.wav").arg(c.Rate));
        // Three seconds of sound: the first cut lies well inside, while the one up to 9000 ms runs
        // past the end.
        WriteRampWav(path, c.Rate, c.Channels, c.Rate * 3);
        TSoundPlayer player;
        ASSERT_TRUE(player.Open(path));
        EXPECT_EQ(player.SampleRate(), c.Rate);
        EXPECT_EQ(player.Channels(), c.Channels);
        // At 8000 Hz the cut runs from frame 9040 up to, but not including, 15600. At 22050 Hz
        // both ends fall on half frames, 24916.5 and 42997.5, and round up to 24917 and 42998.
        const std::int64_t from = std::llround(1130.0 * c.Rate / 1000), to = std::llround(1950.0 * c.Rate / 1000);
        const std::vector<std::int16_t> cut = player.Cut(1130, 1950);
        ASSERT_EQ(static_cast<std::int64_t>(cut.size()), (to - from) * c.Channels);
        // Sample k of the ramp is k % 30000.
        EXPECT_EQ(cut.front(), (from * c.Channels) % 30000);
        // The end is exclusive, hence the -1. In stereo at 44100 Hz the last sample is 85995 * 2 -
        // 1 = 171989, which gives 21989.
        EXPECT_EQ(cut.back(), (to * c.Channels - 1) % 30000);
        // A range past the end is cut at the end; a reversed one is empty.
        EXPECT_EQ(static_cast<std::int64_t>(player.Cut(2500, 9000).size()),
                  (c.Rate * 3 - std::llround(2500.0 * c.Rate / 1000)) * c.Channels);
        EXPECT_TRUE(player.Cut(1950, 1130).empty());
        // Without an audio output playing is silent and harmless.
        player.Play(1130, 1950);
    }
}

TEST_F(WindowTest, AMissingEmptyOrCorruptSoundFileSwitchesSoundsOff)
{
    struct Case {
        const char* What;
        std::function<void(const QString&)> Make;
    };
    const Case cases[] = {
        {"missing", [](const QString&) {}},
        {"empty", [](const QString& path) { QFile(path).open(QIODevice::WriteOnly); }},
        {"corrupt",
         [](const QString& path) {
             QFile file(path);
             file.open(QIODevice::WriteOnly);
             file.write("RIFF\x10\x00\x00\x00WAVEfmt this is no sound at all");
         }},
        {"header only",
         [](const QString& path) {
             // A well-formed header with no frames counts as a failure too, as there is nothing to
             // play.
             WriteRampWav(path, 8000, 1, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // A fresh directory for each case keeps one case's file from being found by the next.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sounds3.wav"));
        c.Make(path);
        TSoundPlayer player;
        EXPECT_FALSE(player.Open(path));
        EXPECT_FALSE(player.IsOpen());

        auto form = MakeForm({.Screen = {}, .DataDirs = {dir.path()}});
        EXPECT_FALSE(form->SoundsOn);
        EXPECT_FALSE(form->MediaPlayer1.IsOpen());
        // Switching sounds on again finds nothing to play either.
        Child<QCheckBox>(*form, "CheckBox12")->setChecked(false);
        Child<QCheckBox>(*form, "CheckBox12")->setChecked(true);
        EXPECT_FALSE(form->SoundsOn);
    }
}

TEST_F(WindowTest, TheSoundsBoxOpensTheFileOrSwitchesSoundsOff)
{
    {
        TSettingsStore store;
        store.WriteBool(QStringLiteral("settings"), QStringLiteral("sounds"), false);
        // The setting must be stored before the window reads it, so a failed flush ends the test
        // here.
        ASSERT_TRUE(store.Flush());
    }
    // Stored off, the window starts silent with no file open; ticking the box opens it.
    auto form = MakeForm();
    EXPECT_FALSE(form->SoundsOn);
    EXPECT_FALSE(Child<QCheckBox>(*form, "CheckBox12")->isChecked());
    EXPECT_FALSE(form->MediaPlayer1.IsOpen());
    Child<QCheckBox>(*form, "CheckBox12")->setChecked(true);
    EXPECT_TRUE(form->SoundsOn);
    EXPECT_TRUE(form->MediaPlayer1.IsOpen());
    EXPECT_TRUE(form->MediaPlayer1.FileName().endsWith(QStringLiteral("/sounds3.wav")));
    Child<QCheckBox>(*form, "CheckBox12")->setChecked(false);
    EXPECT_FALSE(form->SoundsOn);
}

TEST(SoundFile, TheGamesOwnFileHoldsASoundInEveryRangeItPlays)
{
    const QString path = FindDataFile(QStringLiteral("sounds3.wav"));
    ASSERT_FALSE(path.isEmpty()) << "the build makes bin/data/sounds3.wav";
    TSoundPlayer player;
    ASSERT_TRUE(player.Open(path));
    // The file must last to 7000 ms, the end of the last range, or that cut would come out short.
    // Multiplying first keeps the milliseconds: 154350 frames at 22050 Hz give 7000.
    EXPECT_GE(player.Frames() * 1000 / player.SampleRate(), 7000);
    const std::pair<int, int> ranges[] = {{0, 1130}, {1130, 1950}, {1950, 2200}, {2200, 2700}, {2700, 7000}};
    for (const auto& [from, to] : ranges) {
        const std::vector<std::int16_t> cut = player.Cut(from, to);
        // Summed as a double because one square can reach 1073741824, and two of those overflow a
        // 32-bit int.
        double energy = 0;
        for (const std::int16_t s : cut)
            energy += static_cast<double>(s) * s;
        // The root mean square measures loudness over the whole range, so a silent stretch fails
        // even if it holds a single click.
        EXPECT_GT(std::sqrt(energy / cut.size()), 500.0) << from << "-" << to;
        // Each sound fades out before the next begins.
        EXPECT_LT(std::abs(cut.back()), 200) << from << "-" << to;
    }
}

namespace {

// "fLaC", a last STREAMINFO block of 34 bytes: 44100 Hz, two channels, 16 bits and the largest
// length the header can claim; no audio follows.
QByteArray HugeFlacHeader()
{
    // The length is given because the literal contains zero bytes, at which a plain C string would
    // end.
    QByteArray bytes("fLaC\x80\x00\x00\x22\x10\x00\x10\x00", 12);
    bytes += QByteArray(6, '\0');
    // Fields from the top: 20 bits of rate, 3 of channels less one, 5 of sample size less one and
    // 36 of length. Hence 1 for stereo, 15 for 16 bits and 2^36 - 1 frames.
    const std::uint64_t packed = (std::uint64_t{44100} << 44) | (std::uint64_t{1} << 41) | (std::uint64_t{15} << 36) |
                                 ((std::uint64_t{1} << 36) - 1);
    // FLAC stores numbers with the high byte first, the reverse of WAV.
    for (int shift = 56; shift >= 0; shift -= 8)
        bytes += static_cast<char>((packed >> shift) & 0xFF);
    bytes += QByteArray(16, '\0');
    return bytes;
}

// A canonical WAV header followed by `data`; `claimed` is the data size the header states.
QByteArray Wav(int rate, int channels, int bits, const QByteArray& data, std::uint32_t claimed)
{
    // Gives the n low bytes of v, lowest first: le(8000, 2) is 0x40 0x1F.
    auto le = [](std::uint32_t v, int n) {
        QByteArray b;
        for (int i = 0; i < n; ++i)
            b += static_cast<char>((v >> (8 * i)) & 0xFF);
        return b;
    };
    const int block = channels * bits / 8;
    // The RIFF size leaves out its own first 8 bytes, so a 44-byte header adds 36. `data` is
    // appended as it is, whatever `claimed` says.
    return "RIFF" + le(36 + claimed, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(channels, 2) + le(rate, 4) +
           le(rate * block, 4) + le(block, 2) + le(bits, 2) + "data" + le(claimed, 4) + data;
}

std::optional<TDecodedSound> Decoded(const QByteArray& bytes)
{
    // The view only borrows the bytes, which outlive the call. Passing the size keeps zero bytes
    // from ending the input early.
    return DecodeSoundBytes(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

TEST_F(WindowTest, ASoundFileClaimingAHugeLengthMeansSilenceAndTheGameStarts)
{
    const QByteArray flac = HugeFlacHeader();
    // Guards the hand-made header: 12 + 6 + 8 + 16 bytes. With a wrong size it could be refused
    // for another reason than its length.
    ASSERT_EQ(flac.size(), 42);
    WriteFile(DataDir() + QStringLiteral("/sounds3.wav"), flac);
    auto form = MakeForm();
    EXPECT_FALSE(form->SoundsOn);
    EXPECT_FALSE(form->MediaPlayer1.IsOpen());
    // A WAV whose header claims a gigabyte holds what the file holds.
    WriteFile(DataDir() + QStringLiteral("/sounds3.wav"), Wav(8000, 1, 16, QByteArray(800, '\x01'), 0x3FFFFFF0));
    Child<QCheckBox>(*form, "CheckBox12")->setChecked(false);
    Child<QCheckBox>(*form, "CheckBox12")->setChecked(true);
    EXPECT_TRUE(form->SoundsOn);
    // The 800 bytes present make 400 mono frames of 2 bytes each; the claimed size does not count.
    EXPECT_EQ(form->MediaPlayer1.Frames(), 400);
}

TEST(SoundFile, OnlyASaneWavIsTaken)
{
    QTemporaryDir dir;
    struct Case {
        const char* Name;
        int Format, Rate, Channels;
        bool Taken;
    };
    // Each refused row departs from the first in its channels, its rate or its format alone, so a
    // failure points to one rule.
    const Case cases[] = {
        {"16-bit WAV", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, true},
        {"8-bit stereo WAV", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 44100, 2, true},
        {"float WAV", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, 1, true},
        {"three channels", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 3, false},
        {"rate too low", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 4000, 1, false},
        {"rate too high", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 192000, 1, false},
        {"ADPCM WAV", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 22050, 1, false},
        {"AIFF", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 22050, 1, false},
        {"FLAC", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 22050, 1, false},
        {"Ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 22050, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The names have no extension, so the player has to judge a file by its contents.
        const QString path = dir.filePath(QString::fromLatin1(c.Name));
        SF_INFO info{};
        info.samplerate = c.Rate;
        info.channels = c.Channels;
        info.format = c.Format;
        SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
        ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
        // A tenth of a second. The buffer counts samples and sf_writef_short counts frames: 44100
        // Hz stereo needs 8820 values for 4410 frames.
        std::vector<short> samples(static_cast<std::size_t>(c.Rate / 10) * c.Channels, 1000);
        sf_writef_short(file, samples.data(), c.Rate / 10);
        // Closing completes the header, so it has to come before the player opens the file.
        sf_close(file);
        TSoundPlayer player;
        EXPECT_EQ(player.Open(path), c.Taken);
        EXPECT_EQ(player.IsOpen(), c.Taken);
    }
    EXPECT_FALSE(Decoded(HugeFlacHeader()));
}

TEST(SoundFile, DecodingStopsAtTheCap)
{
    // 8-bit samples decode to twice their size: a file of half the cap fills it exactly.
    const std::uint32_t frames = SoundMaxDecodedBytes / 2;
    // 0x80 is the middle of unsigned 8-bit samples, that is, silence.
    const QByteArray full(static_cast<qsizetype>(frames), '\x80');
    const auto atCap = Decoded(Wav(8000, 1, 8, full, frames));
    ASSERT_TRUE(atCap);
    EXPECT_EQ(atCap->Samples.size(), frames);
    // Limits the memory held, not just the samples used: at most 16384 spare samples, or 32768
    // bytes, above the cap.
    EXPECT_LE(atCap->Samples.capacity() * sizeof(std::int16_t), SoundMaxDecodedBytes + 16384 * sizeof(std::int16_t));
    // One more input byte decodes to two bytes over the cap, and the whole file is refused rather
    // than shortened.
    EXPECT_FALSE(Decoded(Wav(8000, 1, 8, full + '\x80', frames + 1)));
}

TEST_F(WindowTest, AFifoNamedLikeTheSoundFileIsNotOpened)
{
    const QString path = DataDir() + QStringLiteral("/sounds3.wav");
    // The regular file has to go first, as a FIFO cannot be created under a name already in use.
    ASSERT_TRUE(QFile::remove(path));
    // Opening a FIFO for reading normally blocks until a writer comes, which would hang the
    // window's start.
    const FifoWatch fifo(path);
    auto form = MakeForm();
    EXPECT_FALSE(fifo.ReaderWasBlocked());
    EXPECT_FALSE(form->SoundsOn);
}
