#pragma once

#include "game/base/sound/SoundBank.h"

#include <string>

namespace game {

// The sound facade: effects and music by name (names compare without regard to case).
class SoundAsset {
public:
    SoundAsset() = default;
    SoundAsset(SoundAsset&&) = default;
    SoundAsset& operator=(SoundAsset&&) = default;
    virtual ~SoundAsset() = default;
    // Once: the bank, and the mixer taken.
    void firstInit();
    // Registers its step of the loading hand-over (the permanent files it takes).
    static void registerHandOver();
    void addSound(const std::string& name, rt::audio::SoundPtr sound);
    // Nothing while the effects are muted or for a name the bank lacks. Virtual so that
    // tests can record what plays.
    virtual void playSFX(const std::string& name);
    // Restarts the music with this piece; a name the bank lacks changes nothing.
    virtual void playMusic(const std::string& name);
    void SetMusicVolume(double v);
    void SetSFXVolume(double v);
    void PauseMusic();
    void ResumeMusic();
    void PauseSFX();

    // The two mute switches: on sets the volume to 0, off back to 1; muted effects do not play.
    bool MuteMusic() const { return m_muteMusic; }
    void setMuteMusic(bool on);
    bool MuteSound() const { return m_muteSound; }
    void setMuteSound(bool on);

    const SoundBank& bank() const { return _soundBank; }

private:
    SoundBank _soundBank;
    bool m_init = false;
    bool m_muteMusic = false;
    bool m_muteSound = false;
};

}  // namespace game
