/*
 * Plays a sample once, without looping, on whichever effect channel the mixer gives next.
 */
#include "game/base/sound/audio_Sound.h"

#include "game/base/sound/SoundLib.h"

namespace game {

void audio_Sound::play(const std::string& playName) const {
    auto& lib = SoundLib::getInstance();
    lib.PlaySample(sample, lib.getChannel(), false, playName);
}

}  // namespace game
