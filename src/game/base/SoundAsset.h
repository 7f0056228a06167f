#pragma once

#include <string>

namespace game {

// The sound facade: effects and music by name (names compare without regard to case).
class SoundAsset {
public:
    virtual ~SoundAsset() = default;
    void firstInit();
    // Virtual so that tests can record what plays.
    virtual void playSFX(const std::string& name);
    virtual void playMusic(const std::string& name);
    void SetMusicVolume(double v);
    void SetSFXVolume(double v);
    void PauseMusic();
    void ResumeMusic();
    void PauseSFX();

private:
    bool m_init = false;
};

}  // namespace game
