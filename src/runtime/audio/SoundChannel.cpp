/*
 * Forwards calls on a handle to the shared play record. While the record's system pointer is set,
 * the audio system does the work; once it is null, the handle reads and writes the record alone.
 * An empty handle yields defaults.
 */
#include "runtime/audio/SoundChannel.h"

#include "runtime/audio/AudioSystem.h"
#include "runtime/audio/SoundPlay.h"

namespace rt::audio {

bool SoundChannel::playing() const { return m_play && m_play->state == SoundPlay::State::Playing; }

std::uint64_t SoundChannel::id() const { return m_play ? m_play->id : 0; }

SoundPtr SoundChannel::sound() const { return m_play ? m_play->sound : nullptr; }

double SoundChannel::position() const {
    if (!m_play) return 0;
    if (m_play->system) return m_play->system->positionOf(*m_play);
    return m_play->endPositionMs;
}

SoundTransform SoundChannel::transform() const { return m_play ? m_play->transform : SoundTransform{}; }

void SoundChannel::setTransform(const SoundTransform& transform) {
    if (!m_play) return;
    if (m_play->system) {
        m_play->system->setTransform(*m_play, transform);
    } else {
        // No sound is left to change, but transform() still returns the new clamped value.
        m_play->transform = transform.clamped();
    }
}

void SoundChannel::stop() {
    if (m_play && m_play->system) {
        auto keep = m_play;  // the system drops its reference inside stop()
        keep->system->stop(*keep);
    }
}

Connection SoundChannel::onComplete(std::function<void()> handler) {
    // An empty handle has no signal, so the handler is dropped and will not run.
    if (!m_play) return {};
    return m_play->completed.connect(std::move(handler));
}

}  // namespace rt::audio
