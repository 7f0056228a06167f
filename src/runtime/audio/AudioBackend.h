#pragma once

#include <cstdint>
#include <vector>

namespace rt::audio {

struct SoundPlay;

// Where the samples of the plays go: the SDL mixer, or nowhere with the time taken from
// the App's clock. Main thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // False when the play cannot start (no free channel).
    virtual bool start(SoundPlay& play) = 0;
    virtual void stop(SoundPlay& play) = 0;
    virtual void applyTransform(SoundPlay& play) = 0;
    // Frames consumed since the start, over all passes.
    virtual std::uint64_t framesPlayed(const SoundPlay& play) const = 0;
    // Ids of the plays whose last pass ended since the last call (stopped ones may appear).
    virtual void collectFinished(std::vector<std::uint64_t>& ids) = 0;
};

}  // namespace rt::audio
