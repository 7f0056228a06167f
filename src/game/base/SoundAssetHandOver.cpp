/*
 * Adds the loading step that moves the store's sounds into the sound facade's bank, under the
 * names they have in the store.
 */
#include "game/base/Global.h"
#include "game/base/LoadingHandOver.h"
#include "game/base/SoundAsset.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/audio/AudioSystem.h"

namespace game {

// Effects come decoded from the loader thread; anything else (the streamed music) opens here.
void SoundAsset::registerHandOver() {
    LoadingHandOver::add(LoadingHandOver::Step::Sounds, "SoundAsset", [](const LoadingHandOver::Context& c) {
        Global* g = Global::find();
        if (!g || !g->_soundAsset) return true;
        auto* audio = rt::audio::AudioSystem::find();
        for (const std::string& name : c.store.getSoundNames()) {
            rt::SoundFilePtr file = c.store.getSound(name);
            if (!file) continue;
            rt::audio::SoundPtr sound = rt::audio::AudioSystem::loaded(*file);
            // A sound that did not come decoded is opened from its path. With no audio system a
            // null sound is added instead, so the name still gets its entry.
            if (!sound) sound = audio ? audio->load(file->path) : rt::audio::Sound::null(name);
            g->_soundAsset->addSound(name, std::move(sound));
        }
        return true;
    });
}

}  // namespace game
