#pragma once

#include "runtime/audio/MusicStream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt::audio {

// A decoded sound: PCM in the format of the open mixer. Shared by the asset store and by
// every channel playing it. A null sound (missing or undecodable file) has no samples;
// playing it does nothing. A streamed sound (music) holds no samples, only its length in
// the mixer's frames and, where it can play, the open stream.
class Sound {
public:
    // The mixer's sample format that a sound was decoded for.
    struct Format {
        int frequency = 0;
        int channels = 0;
        int bytesPerSample = 0;
        int frameBytes() const { return channels * bytesPerSample; }
        bool operator==(const Format&) const = default;
    };

    Sound(std::string name, std::vector<std::uint8_t> pcm, Format format);
    // A stream of `frames` frames in `format`; `stream` may be null where nothing plays it.
    Sound(std::string name, MusicStreamPtr stream, Format format, std::uint64_t frames);
    static std::shared_ptr<Sound> null(std::string name);

    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    const std::string& name() const { return m_name; }
    bool isNull() const { return m_frames == 0; }
    const Format& format() const { return m_format; }
    const std::vector<std::uint8_t>& pcm() const { return m_pcm; }
    bool streamed() const { return m_streamed; }
    const MusicStreamPtr& stream() const { return m_stream; }
    std::uint64_t frames() const { return m_frames; }
    // Whole milliseconds are not guaranteed: the exact length of the samples.
    double lengthMs() const;
    // The whole frame nearest to a position in milliseconds, clamped to the sound.
    std::uint64_t frameAt(double ms) const;
    double msAtFrame(std::uint64_t frame) const;

private:
    std::string m_name;
    std::vector<std::uint8_t> m_pcm;
    Format m_format;
    std::uint64_t m_frames = 0;
    bool m_streamed = false;
    MusicStreamPtr m_stream;
};

using SoundPtr = std::shared_ptr<Sound>;

}  // namespace rt::audio
