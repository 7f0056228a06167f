#include "game/base/SoundAsset.h"

#include "game/base/Global.h"
#include "game/base/sound/SoundLib.h"

namespace game {

void SoundAsset::firstInit() {
    if (m_init) return;
    m_init = true;
    SoundLib::getInstance();
}

void SoundAsset::addSound(const std::string& name, rt::audio::SoundPtr sound) { _soundBank.Load(name, std::move(sound)); }

void SoundAsset::playSFX(const std::string& name) {
    if (auto* g = Global::find(); g && g->MuteSound()) return;
    if (const auto* s = _soundBank.Find(name)) s->play(name);
}

void SoundAsset::playMusic(const std::string& name) {
    if (const auto* s = _soundBank.Find(name)) SoundLib::getInstance().PlayMusic(s->sample);
}

void SoundAsset::SetMusicVolume(double v) { SoundLib::getInstance().SetMusicVolume(v); }

void SoundAsset::SetSFXVolume(double v) {
    for (int c = 0; c < SoundLib::kMusicChannel; ++c) SoundLib::getInstance().SetVolume(c, v);
}

void SoundAsset::PauseMusic() { SoundLib::getInstance().PauseMusic(); }
void SoundAsset::ResumeMusic() { SoundLib::getInstance().ResumeMusic(); }

void SoundAsset::PauseSFX() {
    for (int c = 0; c < SoundLib::kMusicChannel; ++c) SoundLib::getInstance().PauseChannel(c);
}

}  // namespace game
