#pragma once

#include <string>
#include <vector>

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

    // The volumes last set and the effects asked for, in order (tests read them).
    double musicVolume() const { return m_musicVolume; }
    double sfxVolume() const { return m_sfxVolume; }
    bool musicPaused() const { return m_musicPaused; }
    const std::vector<std::string>& sfxRequests() const { return m_sfxRequests; }

private:
    bool m_init = false;
    double m_musicVolume = 1;
    double m_sfxVolume = 1;
    bool m_musicPaused = false;
    std::vector<std::string> m_sfxRequests;
};

}  // namespace game
