#include "game/base/SoundAsset.h"

namespace game {

void SoundAsset::firstInit() { m_init = true; }
void SoundAsset::playSFX(const std::string&) {}
void SoundAsset::playMusic(const std::string&) {}
void SoundAsset::SetMusicVolume(double) {}
void SoundAsset::SetSFXVolume(double) {}
void SoundAsset::PauseMusic() {}
void SoundAsset::ResumeMusic() {}
void SoundAsset::PauseSFX() {}

}  // namespace game
