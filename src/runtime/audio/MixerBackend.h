#pragma once

#include "runtime/audio/AudioBackend.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace rt::audio {

// Plays through the open SDL mixer, one mixer channel per play (64 to start with, more
// on demand). The mixer's finished callback runs on the audio thread and only queues the
// play's id; collectFinished() hands them to the main thread. The position is the count
// of bytes the mixer has taken from the play (an effect on its channel), so it follows
// the device exactly, the dummy device included.
// Streamed sounds play through the mixer's one music player instead: a new stream takes
// the place of the one playing (which ends), volume applies but pan does not (music plays
// centred), and a loop from the start repeats seamlessly while one from a later position
// restarts at the next collectFinished().
class MixerBackend final : public AudioBackend {
public:
    static constexpr int kInitialChannels = 64;
    static constexpr int kMaxChannels = 256;

    // Needs an open mixer.
    MixerBackend();
    ~MixerBackend() override;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    bool start(SoundPlay& play) override;
    void stop(SoundPlay& play) override;
    void applyTransform(SoundPlay& play) override;
    std::uint64_t framesPlayed(const SoundPlay& play) const override;
    void collectFinished(std::vector<std::uint64_t>& ids) override;

private:
    struct Slot;
    static constexpr int kMusic = -1;  // the channel of the music player in m_finished
    static void onChannelFinished(int channel);
    static void onMusicFinished();
    bool startStream(SoundPlay& play);
    bool playStreamPass(SoundPlay& play, bool whole);
    static void countBytes(int channel, void* stream, int len, void* slot);
    int freeChannel();

    std::vector<std::unique_ptr<Slot>> m_slots;  // kMaxChannels, never resized
    int m_allocated = 0;
    std::mutex m_mutex;
    std::vector<std::pair<int, std::uint64_t>> m_finished;  // channel, play id
    // The streamed play on the music player, if any.
    SoundPlay* m_music = nullptr;
    std::atomic<std::uint64_t> m_musicId{0};
    std::uint64_t m_musicPasses = 0;        // passes done (restarted, or seen wrapping)
    mutable std::uint64_t m_musicLast = 0;  // the position last seen, frames
    mutable std::uint64_t m_musicWraps = 0;
    bool m_musicLoopsItself = false;
    std::vector<std::uint64_t> m_replaced;  // streams that another one replaced
};

}  // namespace rt::audio
