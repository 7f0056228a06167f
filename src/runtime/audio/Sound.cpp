/*
 * Stores samples or a stream with a frame count, and converts between frames and milliseconds. A
 * format without a frame size or frequency leaves the count at 0, which makes the sound null.
 */
#include "runtime/audio/Sound.h"

#include <algorithm>
#include <cmath>

namespace rt::audio {

// Drops a trailing partial frame: 10 bytes at 4 per frame become 2 frames and 8 bytes.
Sound::Sound(std::string name, std::vector<std::uint8_t> pcm, Format format)
    : m_name(std::move(name)), m_pcm(std::move(pcm)), m_format(format) {
    const int frameBytes = m_format.frameBytes();
    if (frameBytes > 0 && m_format.frequency > 0) {
        m_frames = m_pcm.size() / static_cast<std::size_t>(frameBytes);
        m_pcm.resize(m_frames * static_cast<std::size_t>(frameBytes));
    } else {
        m_pcm.clear();
    }
}

Sound::Sound(std::string name, MusicStreamPtr stream, Format format, std::uint64_t frames)
    : m_name(std::move(name)), m_format(format), m_streamed(true), m_stream(std::move(stream)) {
    if (m_format.frameBytes() > 0 && m_format.frequency > 0) m_frames = frames;
}

std::shared_ptr<Sound> Sound::null(std::string name) {
    return std::make_shared<Sound>(std::move(name), std::vector<std::uint8_t>{}, Format{});
}

double Sound::lengthMs() const { return msAtFrame(m_frames); }

std::uint64_t Sound::frameAt(double ms) const {
    if (isNull() || !(ms > 0)) return 0;
    // At 44100 Hz, 10.02 ms is 441.88, so frame 442. The 1e18 cap below keeps the cast in range.
    const double f = std::round(ms * m_format.frequency / 1000.0);
    return std::min<std::uint64_t>(static_cast<std::uint64_t>(std::min(f, 1e18)), m_frames);
}

double Sound::msAtFrame(std::uint64_t frame) const {
    if (m_format.frequency <= 0) return 0;
    return static_cast<double>(frame) * 1000.0 / m_format.frequency;
}

}  // namespace rt::audio
