#pragma once

#include <string>

namespace game {

// The sound facade: effects and music by name (names compare without regard to case).
class SoundAsset {
public:
    void firstInit();
    void playSFX(const std::string& name);
    void playMusic(const std::string& name);
    void SetMusicVolume(double v);
    void SetSFXVolume(double v);
    void PauseMusic();
    void ResumeMusic();
    void PauseSFX();

private:
    bool m_init = false;
};

}  // namespace game
