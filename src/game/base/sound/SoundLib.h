#pragma once

#include "game/base/sound/MixerChannel.h"

#include <array>
#include <string>

namespace game {

// The mixer: channels 0 to 31 play effects in turn, channel 32 the music.
// Looping works by the platform's loop count on a fresh channel, and by restarting on
// completion once a channel has played before.
class SoundLib {
public:
    static constexpr int kChannels = 33;
    static constexpr int kMusicChannel = 32;
    static constexpr int kForever = 2147483647;

    static SoundLib& getInstance();
    // Fresh records and counter (tests, and a new run).
    static void reset();

    int getChannel();
    int PlaySample(const SoundSamplePtr& sample, int channel, bool loop, const std::string& name);
    int StopChannel(int channel);
    int PauseChannel(int channel);
    int ResumeChannel(int channel);
    int SetVolume(int channel, double volume);
    int PlayMusic(const SoundSamplePtr& sound, int loop = 1);
    int StopMusic();
    int PauseMusic();
    int ResumeMusic();
    int SetMusicVolume(double volume);

    const MixerChannel& channel(int i) const { return m_channels[static_cast<std::size_t>(i)]; }
    int channelCnt() const { return m_channelCnt; }
    const SoundSamplePtr& music() const { return m_music; }

private:
    SoundLib() = default;
    void start(int index, double fromMs, int loops);
    void onComplete(int index, std::uint64_t playId);

    SoundSamplePtr m_music;
    int m_channelCnt = 0;
    std::array<MixerChannel, kChannels> m_channels;
    double m_startTimer = 0;
};

}  // namespace game
