#include "window_fixture.h"

#include <data_files.h>
#include <settings_store.h>
#include <sound_player.h>

#include <QFile>

#include <cmath>

TEST(SoundPlayer, CutsTheFramesOfAMillisecondRange)
{
    QTemporaryDir dir;
    struct Case {
        int Rate, Channels;
    };
    for (const Case& c : {Case{8000, 1}, Case{44100, 2}, Case{22050, 1}}) {
        SCOPED_TRACE(testing::Message() << c.Rate << " Hz, " << c.Channels << " channels");
        const QString path = dir.filePath(QStringLiteral("ramp%1.wav").arg(c.Rate));
        WriteRampWav(path, c.Rate, c.Channels, c.Rate * 3);
        TSoundPlayer player;
        ASSERT_TRUE(player.Open(path));
        EXPECT_EQ(player.SampleRate(), c.Rate);
        EXPECT_EQ(player.Channels(), c.Channels);
        const std::int64_t from = std::llround(1130.0 * c.Rate / 1000), to = std::llround(1950.0 * c.Rate / 1000);
        const std::vector<std::int16_t> cut = player.Cut(1130, 1950);
        ASSERT_EQ(static_cast<std::int64_t>(cut.size()), (to - from) * c.Channels);
        // Sample k of the ramp is k % 30000.
        EXPECT_EQ(cut.front(), (from * c.Channels) % 30000);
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
             WriteRampWav(path, 8000, 1, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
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
        form->CheckBox12->setChecked(false);
        form->CheckBox12->setChecked(true);
        EXPECT_FALSE(form->SoundsOn);
    }
}

TEST_F(WindowTest, TheSoundsBoxOpensTheFileOrSwitchesSoundsOff)
{
    {
        TSettingsStore store;
        store.WriteBool(QStringLiteral("settings"), QStringLiteral("sounds"), false);
        ASSERT_TRUE(store.Flush());
    }
    // Stored off, the window starts silent with no file open; ticking the box opens it.
    auto form = MakeForm();
    EXPECT_FALSE(form->SoundsOn);
    EXPECT_FALSE(form->CheckBox12->isChecked());
    EXPECT_FALSE(form->MediaPlayer1.IsOpen());
    form->CheckBox12->setChecked(true);
    EXPECT_TRUE(form->SoundsOn);
    EXPECT_TRUE(form->MediaPlayer1.IsOpen());
    EXPECT_TRUE(form->MediaPlayer1.FileName().endsWith(QStringLiteral("/sounds3.wav")));
    form->CheckBox12->setChecked(false);
    EXPECT_FALSE(form->SoundsOn);
}

TEST(SoundFile, TheGamesOwnFileHoldsASoundInEveryRangeItPlays)
{
    const QString path = FindDataFile(QStringLiteral("sounds3.wav"));
    ASSERT_FALSE(path.isEmpty()) << "the build makes bin/data/sounds3.wav";
    TSoundPlayer player;
    ASSERT_TRUE(player.Open(path));
    EXPECT_GE(player.Frames() * 1000 / player.SampleRate(), 7000);
    const std::pair<int, int> ranges[] = {{0, 1130}, {1130, 1950}, {1950, 2200}, {2200, 2700}, {2700, 7000}};
    for (const auto& [from, to] : ranges) {
        const std::vector<std::int16_t> cut = player.Cut(from, to);
        double energy = 0;
        for (const std::int16_t s : cut)
            energy += static_cast<double>(s) * s;
        EXPECT_GT(std::sqrt(energy / cut.size()), 500.0) << from << "-" << to;
        // Each sound fades out before the next begins.
        EXPECT_LT(std::abs(cut.back()), 200) << from << "-" << to;
    }
}
