/*
 * Derives how far a play has got from elapsed clock time alone, with no device behind it. start()
 * stamps the clock and lists the play, framesPlayed() turns the time since then into frames, and
 * collectFinished() drops and reports plays that have reached their total.
 */
#include "runtime/audio/ClockBackend.h"

#include "runtime/audio/SoundPlay.h"
#include "runtime/core/Clock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt::audio {
namespace {

// Saturates instead of wrapping, so a huge pass count cannot look like a short play.
std::uint64_t totalFrames(const SoundPlay& p) {
    const std::uint64_t pass = p.passFrames();
    if (pass == 0) return 0;
    if (p.passes > std::numeric_limits<std::uint64_t>::max() / pass) return std::numeric_limits<std::uint64_t>::max();
    return pass * p.passes;
}

}  // namespace

bool ClockBackend::start(SoundPlay& play) {
    play.startSeconds = m_clock.seconds();
    m_playing.push_back(&play);
    return true;
}

void ClockBackend::stop(SoundPlay& play) { std::erase(m_playing, &play); }

std::uint64_t ClockBackend::framesPlayed(const SoundPlay& play) const {
    const double elapsed = m_clock.seconds() - play.startSeconds;
    if (!(elapsed > 0) || !play.sound) return 0;
    // The small bias keeps a sum of frame steps that should land on a sample boundary
    // from falling a rounding error short of it.
    const double frames = std::floor(elapsed * play.sound->format().frequency + 1e-6);
    // A double of 2^64 or more cannot be cast to uint64; 1.8e19 lies just below that.
    if (frames >= 1.8e19) return std::numeric_limits<std::uint64_t>::max();
    return std::min(static_cast<std::uint64_t>(frames), totalFrames(play));
}

void ClockBackend::collectFinished(std::vector<std::uint64_t>& ids) {
    std::erase_if(m_playing, [&](SoundPlay* p) {
        // A play with no frames has a total of 0 and so finishes at the first call.
        if (framesPlayed(*p) < totalFrames(*p)) return false;
        ids.push_back(p->id);
        return true;
    });
}

}  // namespace rt::audio
