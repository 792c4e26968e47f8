#pragma once
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QAudioSink;
class QBuffer;

// Plays millisecond ranges of one WAV file. The file is decoded whole when opened (sound_file.h says
// which files it takes); without an audio output playing does nothing.
class TSoundPlayer {
public:
    TSoundPlayer();
    ~TSoundPlayer();
    TSoundPlayer(const TSoundPlayer&) = delete;
    TSoundPlayer& operator=(const TSoundPlayer&) = delete;

    // False, and closed, when the file is missing, empty, not a sane WAV or too long to hold.
    bool Open(const QString& path);
    void Close();
    bool IsOpen() const { return !samples_.empty(); }
    QString FileName() const { return fileName_; }
    int SampleRate() const { return rate_; }
    int Channels() const { return channels_; }
    std::int64_t Frames() const;

    // The interleaved 16-bit samples from fromMs to toMs, cut at the file's ends.
    std::vector<std::int16_t> Cut(int fromMs, int toMs) const;
    std::int64_t FrameAt(int ms) const;

    void Play(int fromMs, int toMs);

private:
    QString fileName_;
    int rate_ = 0;
    int channels_ = 0;
    std::vector<std::int16_t> samples_;
    std::unique_ptr<QBuffer> playing_;
    std::unique_ptr<QAudioSink> sink_;
};
