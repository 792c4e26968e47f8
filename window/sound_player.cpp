/*
 * Holds one decoded sound and plays millisecond ranges of it through a Qt audio sink. Open fills
 * the samples, FrameAt turns times into frame positions, and Cut copies the range that Play hands
 * to the sink. The sink reads from a buffer owned here, so it is stopped before that buffer is
 * replaced or freed.
 */
#include "sound_player.h"

#include "sound_file.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QFile>
#include <QMediaDevices>

#include <algorithm>
#include <cmath>

TSoundPlayer::TSoundPlayer() = default;

TSoundPlayer::~TSoundPlayer() { Close(); }

bool TSoundPlayer::Open(const QString& path)
{
    Close();
    std::optional<TDecodedSound> sound = DecodeSoundFile(QFile::encodeName(path).constData());
    if (!sound)
        return false;
    samples_ = std::move(sound->Samples);
    rate_ = sound->Rate;
    channels_ = sound->Channels;
    fileName_ = path;
    return true;
}

void TSoundPlayer::Close()
{
    // The sink goes before playing_, the buffer it pulls its data from.
    if (sink_)
        sink_->stop();
    sink_.reset();
    playing_.reset();
    samples_.clear();
    fileName_.clear();
    rate_ = channels_ = 0;
}

std::int64_t TSoundPlayer::Frames() const
{
    // A closed player has zero channels, and the test avoids dividing by them.
    return channels_ > 0 ? static_cast<std::int64_t>(samples_.size()) / channels_ : 0;
}

std::int64_t TSoundPlayer::FrameAt(int ms) const
{
    // Rounded to the nearest frame: 10 ms at 22050 Hz is 220.5, so frame 221. Working in double
    // also keeps ms * rate_ from overflowing an int.
    const auto frame = static_cast<std::int64_t>(std::llround(static_cast<double>(ms) * rate_ / 1000.0));
    return std::clamp<std::int64_t>(frame, 0, Frames());
}

std::vector<std::int16_t> TSoundPlayer::Cut(int fromMs, int toMs) const
{
    const std::int64_t from = FrameAt(fromMs), to = FrameAt(toMs);
    if (to <= from)
        return {};
    // Multiplying by the channel count keeps the cut on whole frames, so left and right cannot
    // swap.
    return {samples_.begin() + from * channels_, samples_.begin() + to * channels_};
}

void TSoundPlayer::Play(int fromMs, int toMs)
{
    if (!IsOpen())
        return;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return;
    const std::vector<std::int16_t> part = Cut(fromMs, toMs);
    if (part.empty())
        return;
    QAudioFormat format;
    format.setSampleRate(rate_);
    format.setChannelCount(channels_);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return;
    if (sink_)
        sink_->stop();
    sink_ = std::make_unique<QAudioSink>(device, format);
    playing_ = std::make_unique<QBuffer>();
    // QBuffer copies these bytes, so part may go when the function returns while the sound plays
    // on.
    playing_->setData(reinterpret_cast<const char*>(part.data()),
                      static_cast<qsizetype>(part.size() * sizeof(std::int16_t)));
    playing_->open(QIODevice::ReadOnly);
    sink_->start(playing_.get());
}
