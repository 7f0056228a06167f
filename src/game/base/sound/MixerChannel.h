#pragma once

#include "game/base/sound/SoundSample.h"
#include "runtime/audio/SoundChannel.h"
#include "runtime/core/Signal.h"

#include <string>

namespace game {

// One of the mixer's 33 channel records. The volume and pan live here and apply to
// every sound the record plays.
struct MixerChannel {
    static constexpr int kStopped = 0;
    static constexpr int kPlaying = 1;
    static constexpr int kPaused = 2;

    rt::audio::SoundChannel channel;  // the platform handle; kept after a sound ends
    bool hasHandle = false;
    SoundSamplePtr sample;
    int loops = 0;
    double pausepos = 0;
    int state = kStopped;
    std::string soundName;
    rt::audio::SoundTransform transform;
    rt::Connection watch;  // completion of the handle's play
};

}  // namespace game
