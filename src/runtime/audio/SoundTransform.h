#pragma once

#include <algorithm>

namespace rt::audio {

// Loudness and stereo position of a playing sound. Values outside the ranges are clamped
// when applied.
struct SoundTransform {
    float volume = 1.0f;  // 0 (silent, still advancing) .. 1
    float pan = 0.0f;     // -1 full left .. 0 centre .. 1 full right

    SoundTransform clamped() const { return {std::clamp(volume, 0.0f, 1.0f), std::clamp(pan, -1.0f, 1.0f)}; }
    bool operator==(const SoundTransform&) const = default;
};

}  // namespace rt::audio
