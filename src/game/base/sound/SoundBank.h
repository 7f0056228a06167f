#pragma once

#include "game/base/sound/audio_Sound.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace game {

// Sounds by name, compared without regard to case; the first sound registered under a
// name wins.
class SoundBank {
public:
    void Load(const std::string& name, rt::audio::SoundPtr sound);
    // The sound of that name, or nullptr.
    const audio_Sound* Find(std::string_view name) const;
    std::size_t count() const { return m_sounds.size(); }

    static std::string upper(std::string_view s);

private:
    std::map<std::string, std::unique_ptr<audio_Sound>, std::less<>> m_sounds;
};

}  // namespace game
