#pragma once

#include "runtime/audio/Sound.h"
#include "runtime/audio/SoundTransform.h"
#include "runtime/core/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace rt::audio {

struct SoundPlay;

// A handle to one play of a sound; copies refer to the same play. The play goes on when
// every handle is dropped. An empty handle (a null sound, no free channel) does nothing.
class SoundChannel {
public:
    SoundChannel() = default;
    explicit SoundChannel(std::shared_ptr<SoundPlay> play) : m_play(std::move(play)) {}

    bool valid() const { return static_cast<bool>(m_play); }
    // Started, and neither finished nor stopped.
    bool playing() const;
    // Unique per play in a run; 0 for an empty handle.
    std::uint64_t id() const;
    SoundPtr sound() const;

    // Milliseconds into the sound: within the current pass while playing; where it
    // stopped after stop(); the sound's length after the last pass.
    double position() const;

    SoundTransform transform() const;
    // Applied at once to a playing sound; a volume of 0 keeps it advancing.
    void setTransform(const SoundTransform& transform);
    // Ends the play; it never completes afterwards. Does nothing once it has ended.
    void stop();

    // Runs on the main thread, in the SoundCompletions phase after the last pass ended:
    // once per play, never after stop(), never inside play().
    [[nodiscard]] Connection onComplete(std::function<void()> handler);

    bool operator==(const SoundChannel& o) const { return m_play == o.m_play; }

private:
    std::shared_ptr<SoundPlay> m_play;
};

}  // namespace rt::audio
