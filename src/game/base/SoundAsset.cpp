/*
 * Plays sounds by name: the bank finds the entry, effects play through it, and music, volumes and
 * pauses go through SoundLib.
 */
#include "game/base/SoundAsset.h"

#include "game/base/sound/SoundLib.h"

namespace game {

void SoundAsset::firstInit() {
    // A second call would register the hand-over step again.
    if (m_init) return;
    m_init = true;
    SoundLib::getInstance();
    registerHandOver();
}

void SoundAsset::addSound(const std::string& name, rt::audio::SoundPtr sound) {
    _soundBank.Load(name, std::move(sound));
}

void SoundAsset::playSFX(const std::string& name) {
    if (m_muteSound) return;
    if (const auto* s = _soundBank.Find(name)) s->play(name);
}

void SoundAsset::playMusic(const std::string& name) {
    // There is no mute check here, unlike in playSFX(): muted music still starts, and
    // setMuteMusic() works by volume alone.
    if (const auto* s = _soundBank.Find(name)) SoundLib::getInstance().PlayMusic(s->sample);
}

void SoundAsset::SetMusicVolume(double v) { SoundLib::getInstance().SetMusicVolume(v); }

void SoundAsset::SetSFXVolume(double v) {
    // Stops short of the music channel, so effects can be set without changing the music.
    for (int c = 0; c < SoundLib::kMusicChannel; ++c) SoundLib::getInstance().SetVolume(c, v);
}

void SoundAsset::setMuteMusic(bool on) {
    m_muteMusic = on;
    SetMusicVolume(on ? 0.0 : 1.0);
}

void SoundAsset::setMuteSound(bool on) {
    m_muteSound = on;
    SetSFXVolume(on ? 0.0 : 1.0);
}

void SoundAsset::PauseMusic() { SoundLib::getInstance().PauseMusic(); }
void SoundAsset::ResumeMusic() { SoundLib::getInstance().ResumeMusic(); }

void SoundAsset::PauseSFX() {
    for (int c = 0; c < SoundLib::kMusicChannel; ++c) SoundLib::getInstance().PauseChannel(c);
}

}  // namespace game
