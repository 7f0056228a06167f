#pragma once

#include "runtime/audio/AudioBackend.h"

#include <vector>

namespace rt {
class Clock;
}

namespace rt::audio {

// Plays nothing; a play advances with the given clock at the sound's own sample rate, so
// under the virtual clock positions and completions are exact and repeatable.
class ClockBackend final : public AudioBackend {
public:
    explicit ClockBackend(const Clock& clock) : m_clock(clock) {}

    bool start(SoundPlay& play) override;
    void stop(SoundPlay& play) override;
    void applyTransform(SoundPlay&) override {}
    std::uint64_t framesPlayed(const SoundPlay& play) const override;
    void collectFinished(std::vector<std::uint64_t>& ids) override;

private:
    const Clock& m_clock;
    std::vector<SoundPlay*> m_playing;
};

}  // namespace rt::audio
