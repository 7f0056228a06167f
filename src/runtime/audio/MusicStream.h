#pragma once

#include <filesystem>
#include <memory>

namespace rt::audio {

// A sound file opened for streaming through the mixer's music player: only its header and
// a small buffer are in memory, the samples are read and converted as they play. One
// stream plays at a time. Needs an open mixer to open; may be opened on a loader thread.
class MusicStream {
public:
    // nullptr (and a log line) when the file cannot be read as music.
    static std::shared_ptr<MusicStream> open(const std::filesystem::path& file);
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // The mixer's Mix_Music.
    void* handle() const { return m_music; }
    // Seconds, or a negative number when the decoder cannot tell.
    double durationSeconds() const;

private:
    explicit MusicStream(void* music) : m_music(music) {}
    void* m_music;
};

using MusicStreamPtr = std::shared_ptr<MusicStream>;

}  // namespace rt::audio
