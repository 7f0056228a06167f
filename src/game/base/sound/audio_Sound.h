#pragma once

#include "game/base/sound/SoundSample.h"

#include <string>

namespace game {

// A named sound of the bank; it plays through the mixer.
class audio_Sound {
public:
    audio_Sound(std::string name, SoundSamplePtr sample) : name(std::move(name)), sample(std::move(sample)) {}
    // Plays once on the next effect channel.
    void play(const std::string& playName) const;

    std::string name;  // upper case
    SoundSamplePtr sample;
};

}  // namespace game
