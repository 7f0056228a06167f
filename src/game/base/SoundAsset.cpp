#include "game/base/SoundAsset.h"

namespace game {

void SoundAsset::firstInit() { m_init = true; }
void SoundAsset::playSFX(const std::string& name) { m_sfxRequests.push_back(name); }
void SoundAsset::playMusic(const std::string&) {}
void SoundAsset::SetMusicVolume(double v) { m_musicVolume = v; }
void SoundAsset::SetSFXVolume(double v) { m_sfxVolume = v; }
void SoundAsset::PauseMusic() { m_musicPaused = true; }
void SoundAsset::ResumeMusic() { m_musicPaused = false; }
void SoundAsset::PauseSFX() {}

}  // namespace game
