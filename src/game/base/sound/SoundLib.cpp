/*
 * Drives a fixed array of mixer records on top of the platform audio system. PlaySample fills a
 * record and calls start, which opens a platform channel and hooks onComplete to it; onComplete
 * calls start again when the record loops. Pause, resume, stop and volume work on the same record,
 * whose state and hasHandle decide whether there is a platform channel to touch. The music methods
 * are the same calls bound to kMusicChannel.
 */
#include "game/base/sound/SoundLib.h"

#include "runtime/audio/AudioSystem.h"

#include <algorithm>
#include <memory>

namespace game {
namespace {
std::unique_ptr<SoundLib>& instance() {
    static std::unique_ptr<SoundLib> s;
    return s;
}
bool valid(int c) { return c >= 0 && c < SoundLib::kChannels; }
}  // namespace

SoundLib& SoundLib::getInstance() {
    auto& s = instance();
    if (!s) s.reset(new SoundLib());
    return *s;
}

// Destroys the mixer; the next getInstance builds a fresh one, so a reference taken earlier must
// not be used after this.
void SoundLib::reset() { instance().reset(); }

int SoundLib::getChannel() {
    // The counter goes up before it is returned, so a new mixer hands out 1 to 31, then 0, then 1
    // again, and never reaches the music channel.
    if (m_channelCnt < 31) return ++m_channelCnt;
    m_channelCnt = 0;
    return 0;
}

void SoundLib::start(int index, double fromMs, int loops) {
    auto& r = m_channels[static_cast<std::size_t>(index)];
    r.watch.disconnect();
    auto* audio = rt::audio::AudioSystem::find();
    if (!audio || !r.sample || !r.sample->sound) {
        r.channel = {};
        return;
    }
    r.channel = audio->play(r.sample->sound, fromMs, loops, r.transform);
    r.hasHandle = true;
    const std::uint64_t id = r.channel.id();
    if (r.channel.valid()) r.watch = r.channel.onComplete([this, index, id] { onComplete(index, id); });
}

void SoundLib::onComplete(int index, std::uint64_t playId) {
    auto& r = m_channels[static_cast<std::size_t>(index)];
    // The captured play id tells a late completion of an earlier play from the current one, since
    // the record is reused.
    if (r.channel.id() != playId || r.state != MixerChannel::kPlaying) return;
    // Looping by restart: once more from the start position, watched again.
    if (r.loops != 0) start(index, m_startTimer, 0);
}

int SoundLib::PlaySample(const SoundSamplePtr& sample, int channel, bool loop, const std::string& name) {
    if (!valid(channel)) return 0;
    auto& r = m_channels[static_cast<std::size_t>(channel)];
    if ((r.state == MixerChannel::kPlaying || r.state == MixerChannel::kPaused) && r.hasHandle) r.channel.stop();
    r.sample = sample;
    r.loops = loop ? kForever : 0;
    r.state = MixerChannel::kPlaying;
    r.soundName = name;
    if (r.hasHandle)
        start(channel, 0, 0);  // a record that has played before: once, restarted on completion
    else
        start(channel, 0, r.loops);
    return 0;
}

int SoundLib::StopChannel(int channel) {
    if (!valid(channel)) return 0;
    auto& r = m_channels[static_cast<std::size_t>(channel)];
    if ((r.state == MixerChannel::kPlaying || r.state == MixerChannel::kPaused) && r.hasHandle) {
        r.watch.disconnect();
        r.channel.stop();
        r.channel = {};
        r.hasHandle = false;
        r.sample.reset();
        r.state = MixerChannel::kStopped;
    }
    return 0;
}

int SoundLib::PauseChannel(int channel) {
    if (!valid(channel)) return 0;
    auto& r = m_channels[static_cast<std::size_t>(channel)];
    if (r.state == MixerChannel::kPlaying && r.hasHandle) {
        // The position has to be read before the stop; hasHandle stays true so that ResumeChannel
        // can start from pausepos.
        r.pausepos = r.channel.position();
        r.watch.disconnect();
        r.channel.stop();
        r.state = MixerChannel::kPaused;
    }
    return 0;
}

int SoundLib::ResumeChannel(int channel) {
    if (!valid(channel)) return 0;
    auto& r = m_channels[static_cast<std::size_t>(channel)];
    if (r.state == MixerChannel::kPaused && r.hasHandle) {
        // A looping sound finishes from where it was, then restarts on completion.
        start(channel, r.pausepos, 0);
        r.state = MixerChannel::kPlaying;
    }
    return 0;
}

int SoundLib::SetVolume(int channel, double volume) {
    if (!valid(channel)) return 0;
    auto& r = m_channels[static_cast<std::size_t>(channel)];
    // Kept in the record, so a volume set on an idle channel applies from its next start.
    r.transform.volume = static_cast<float>(std::clamp(volume, 0.0, 1.0));
    if ((r.state == MixerChannel::kPlaying || r.state == MixerChannel::kPaused) && r.hasHandle)
        r.channel.setTransform(r.transform);
    return 0;
}

int SoundLib::PlayMusic(const SoundSamplePtr& sound, int loop) {
    // Stopping first clears hasHandle, so the new music takes the loop-count path in PlaySample; a
    // null sound leaves the music stopped.
    StopMusic();
    if (!sound) return -1;
    m_music = sound;
    return PlaySample(m_music, kMusicChannel, loop != 0, "BGM");
}

int SoundLib::StopMusic() {
    StopChannel(kMusicChannel);
    m_music.reset();
    return 0;
}

int SoundLib::PauseMusic() { return PauseChannel(kMusicChannel); }
int SoundLib::ResumeMusic() { return ResumeChannel(kMusicChannel); }
int SoundLib::SetMusicVolume(double volume) { return SetVolume(kMusicChannel, volume); }

}  // namespace game
