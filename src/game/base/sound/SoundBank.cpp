/*
 * Registers and finds sounds under upper-cased names, so both paths must go through upper.
 */
#include "game/base/sound/SoundBank.h"

#include "runtime/core/Strings.h"

namespace game {

std::string SoundBank::upper(std::string_view s) { return rt::toUpper(s); }

void SoundBank::Load(const std::string& name, rt::audio::SoundPtr sound) {
    std::string key = upper(name);
    // Checked before the sample is built, so a repeated name leaves earlier pointers from Find
    // valid.
    if (m_sounds.count(key)) return;
    auto sample = std::make_shared<SoundSample>(std::move(sound));
    m_sounds.emplace(key, std::make_unique<audio_Sound>(key, std::move(sample)));
}

const audio_Sound* SoundBank::Find(std::string_view name) const {
    auto it = m_sounds.find(upper(name));
    return it == m_sounds.end() ? nullptr : it->second.get();
}

}  // namespace game
