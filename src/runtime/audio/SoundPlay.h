#pragma once

#include "runtime/audio/Sound.h"
#include "runtime/audio/SoundTransform.h"
#include "runtime/core/Signal.h"

#include <cstdint>

namespace rt::audio {

class AudioSystem;

// The shared record of one play, between the audio system, its backend and the
// SoundChannel handles. Main thread only.
struct SoundPlay {
    enum class State { Playing, Finished, Stopped };

    std::uint64_t id = 0;
    SoundPtr sound;
    std::uint64_t startFrame = 0;  // every pass starts here
    std::uint64_t passes = 1;      // loops + 1
    SoundTransform transform;
    State state = State::Playing;
    double endPositionMs = 0;  // the position once no longer playing
    Signal<> completed;
    AudioSystem* system = nullptr;  // null once the play has ended or the system closed

    // Backend data.
    int mixerChannel = -1;
    double startSeconds = 0;

    std::uint64_t passFrames() const { return sound ? sound->frames() - startFrame : 0; }
};

}  // namespace rt::audio
