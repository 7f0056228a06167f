#pragma once

#include "runtime/audio/Sound.h"

#include <memory>

namespace game {

// One decoded platform sound.
struct SoundSample {
    explicit SoundSample(rt::audio::SoundPtr s) : sound(std::move(s)) {}
    rt::audio::SoundPtr sound;
};
using SoundSamplePtr = std::shared_ptr<SoundSample>;

}  // namespace game
