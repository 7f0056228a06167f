#pragma once

#include "runtime/audio/AudioBackend.h"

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
    static void onChannelFinished(int channel);
    static void countBytes(int channel, void* stream, int len, void* slot);
    int freeChannel();

    std::vector<std::unique_ptr<Slot>> m_slots;  // kMaxChannels, never resized
    int m_allocated = 0;
    std::mutex m_mutex;
    std::vector<std::pair<int, std::uint64_t>> m_finished;  // channel, play id
};

}  // namespace rt::audio
