/*
 * Drives SDL_mixer with two kinds of play: decoded sounds on numbered channels, each backed by a
 * Slot, and one streamed play on the music player. The callbacks find the backend through a
 * process-wide pointer and queue channel and id pairs under a mutex. collectFinished() then
 * matches each pair with the play now in that place, so entries left by a stopped or replaced play
 * fall away. Play pointers are touched by the main thread alone; the audio thread sees just the
 * atomics and the queue.
 */
#include "runtime/audio/MixerBackend.h"

#include "runtime/audio/SoundPlay.h"
#include "runtime/core/Log.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <climits>
#include <cmath>

namespace rt::audio {
namespace {

// The callback of the mixer carries no user pointer; there is one mixer per process.
std::atomic<MixerBackend*> g_backend{nullptr};

}  // namespace

// The audio thread reads playId and adds to bytes, hence the atomics. The mixer keeps pointers to
// the chunk and to the slot itself while a channel plays, so a slot must not move; m_slots holds
// it by unique_ptr. A non-null play marks the channel as taken.
struct MixerBackend::Slot {
    std::atomic<std::uint64_t> playId{0};
    std::atomic<std::uint64_t> bytes{0};
    Mix_Chunk chunk{};
    SoundPlay* play = nullptr;
};

// Audio thread: the bytes the mixer took from the channel's play.
void MixerBackend::countBytes(int, void*, int len, void* slot) {
    if (len > 0) static_cast<Slot*>(slot)->bytes.fetch_add(static_cast<std::uint64_t>(len));
}

MixerBackend::MixerBackend() {
    m_slots.reserve(kMaxChannels);
    // All slots exist before the callbacks are hooked up, so the audio thread can index m_slots
    // without a lock.
    for (int i = 0; i < kMaxChannels; ++i) m_slots.push_back(std::make_unique<Slot>());
    m_allocated = Mix_AllocateChannels(kInitialChannels);
    MixerBackend* expected = nullptr;
    [[maybe_unused]] bool first = g_backend.compare_exchange_strong(expected, this);
    assert(first && "one mixer backend per process");
    Mix_ChannelFinished(&MixerBackend::onChannelFinished);
    Mix_HookMusicFinished(&MixerBackend::onMusicFinished);
}

MixerBackend::~MixerBackend() {
    // The hooks come off before the halts, so halting here queues nothing into an object being
    // destroyed.
    Mix_HookMusicFinished(nullptr);
    Mix_HaltMusic();
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_AllocateChannels(0);
    g_backend = nullptr;
}

// Audio thread (or inside Mix_HaltChannel, with the audio lock held): queue only.
void MixerBackend::onChannelFinished(int channel) {
    MixerBackend* self = g_backend.load();
    if (!self || channel < 0 || channel >= kMaxChannels) return;
    // The id is taken now, not when the queue is read: by then the channel may belong to another
    // play.
    const std::uint64_t id = self->m_slots[static_cast<std::size_t>(channel)]->playId.load();
    std::lock_guard lock(self->m_mutex);
    self->m_finished.emplace_back(channel, id);
}

// Audio thread (or inside Mix_HaltMusic): queue only.
void MixerBackend::onMusicFinished() {
    MixerBackend* self = g_backend.load();
    if (!self) return;
    const std::uint64_t id = self->m_musicId.load();
    std::lock_guard lock(self->m_mutex);
    self->m_finished.emplace_back(kMusic, id);
}

// Starts one pass at the play's start frame, given to the player in seconds: frame 22050 at 44100
// Hz is 0.5. Called with whole set for the first pass and without it for the restarts from
// collectFinished().
bool MixerBackend::playStreamPass(SoundPlay& play, bool whole) {
    auto* music = static_cast<Mix_Music*>(play.sound->stream()->handle());
    const double from = static_cast<double>(play.startFrame) / play.sound->format().frequency;
    m_musicLast = 0;
    // Passes from the start loop inside the player, without a gap.
    const int loops = whole && m_musicLoopsItself ? -1 : 0;
    // The fade lasts 0 ms; that call is used because it takes a start position.
    const int r = from > 0 ? Mix_FadeInMusicPos(music, loops, 0, from) : Mix_PlayMusic(music, loops);
    if (r < 0) {
        Log::warning(std::string("sound: the music player refused to play: ") + Mix_GetError());
        return false;
    }
    return true;
}

bool MixerBackend::startStream(SoundPlay& play) {
    if (!play.sound->stream()) return false;
    if (m_music) {
        // One stream at a time: the one playing ends here.
        m_replaced.push_back(m_music->id);
        m_music->mixerChannel = -1;
        m_music = nullptr;
        // Cleared before the halt, so the finished entry queued by it carries 0 and cannot match a
        // play. The replaced play is reported through m_replaced instead.
        m_musicId = 0;
        Mix_HaltMusic();
    }
    m_music = &play;
    m_musicId = play.id;
    m_musicPasses = 0;
    m_musicWraps = 0;
    // Just a practically endless play from frame 0 is left to the player's own loop. One with 3
    // passes is played pass by pass, because an endless loop would not stop after the third.
    m_musicLoopsItself = play.startFrame == 0 && play.passes >= static_cast<std::uint64_t>(INT_MAX);
    play.mixerChannel = kMusic;
    // Needs m_music set above, since applyTransform() ignores a stream that is not the current
    // one. Setting the volume first keeps the opening samples from sounding at the previous
    // stream's level.
    applyTransform(play);
    if (!playStreamPass(play, true)) {
        m_music = nullptr;
        m_musicId = 0;
        play.mixerChannel = -1;
        return false;
    }
    return true;
}

// Returns the lowest channel without a play, or -1. When all are taken it doubles the count up to
// kMaxChannels: with 64 busy it asks for 128 and returns 64, the first new one. A channel that has
// run out stays taken until collectFinished() clears its slot.
int MixerBackend::freeChannel() {
    for (int i = 0; i < m_allocated; ++i)
        if (!m_slots[static_cast<std::size_t>(i)]->play) return i;
    if (m_allocated >= kMaxChannels) return -1;
    const int grown = Mix_AllocateChannels(std::min(kMaxChannels, m_allocated * 2));
    if (grown <= m_allocated) return -1;
    const int first = m_allocated;
    m_allocated = grown;
    return first;
}

// Needs a non-null sound and at least one pass, as passes - 1 would wrap at 0. On false, no slot
// refers to the play and its mixerChannel is not set.
bool MixerBackend::start(SoundPlay& play) {
    if (play.sound->streamed()) return startStream(play);
    const int ch = freeChannel();
    if (ch < 0) {
        Log::warning("sound: every mixer channel is busy; " + play.sound->name() + " not played");
        return false;
    }
    Slot& slot = *m_slots[static_cast<std::size_t>(ch)];
    const auto frameBytes = static_cast<std::size_t>(play.sound->format().frameBytes());
    const std::uint64_t passBytes = play.passFrames() * frameBytes;
    // The chunk length is a 32-bit field; a longer pass would be cut by the cast below.
    if (passBytes > UINT32_MAX) {
        Log::warning("sound: " + play.sound->name() + " is too long for the mixer");
        return false;
    }
    slot.chunk.allocated = 0;
    // The chunk points into the sound's own samples without a copy, so the play must keep its
    // sound alive until the channel ends. Start frame 1000 with 4-byte frames begins 4000 bytes
    // in.
    slot.chunk.abuf = const_cast<Uint8*>(play.sound->pcm().data()) + play.startFrame * frameBytes;
    slot.chunk.alen = static_cast<Uint32>(passBytes);
    slot.chunk.volume = MIX_MAX_VOLUME;
    slot.bytes = 0;
    // Set before the channel starts, because a very short sound may finish on the audio thread
    // before Mix_PlayChannel returns.
    slot.playId = play.id;
    slot.play = &play;
    play.mixerChannel = ch;

    // Effects go before the start: the mixer may take the first bytes at once.
    Mix_RegisterEffect(ch, &countBytes, nullptr, &slot);
    applyTransform(play);
    // The mixer counts repeats after the first pass, so 1 pass gives 0 loops and 3 passes give 2.
    const int loops = static_cast<int>(std::min<std::uint64_t>(play.passes - 1, INT_MAX));
    if (Mix_PlayChannel(ch, &slot.chunk, loops) < 0) {
        Log::warning(std::string("sound: the mixer refused to play: ") + Mix_GetError());
        // Otherwise the counter would stay on the idle channel and the next play there would be
        // counted twice.
        Mix_UnregisterAllEffects(ch);
        slot.play = nullptr;
        slot.playId = 0;
        play.mixerChannel = -1;
        return false;
    }
    return true;
}

void MixerBackend::stop(SoundPlay& play) {
    if (play.sound->streamed()) {
        if (m_music != &play) return;
        m_music = nullptr;
        m_musicId = 0;
        play.mixerChannel = -1;
        Mix_HaltMusic();  // queues a finished entry that no longer matches a play
        return;
    }
    const int ch = play.mixerChannel;
    // The channel may have passed to another play since; only the owner may halt it.
    if (ch < 0 || m_slots[static_cast<std::size_t>(ch)]->play != &play) return;
    Slot& slot = *m_slots[static_cast<std::size_t>(ch)];
    Mix_HaltChannel(ch);  // queues a finished entry that no longer matches a play
    slot.play = nullptr;
    slot.playId = 0;
    play.mixerChannel = -1;
}

void MixerBackend::applyTransform(SoundPlay& play) {
    if (play.sound->streamed()) {
        if (m_music == &play)
            Mix_VolumeMusic(static_cast<int>(std::lround(play.transform.clamped().volume * MIX_MAX_VOLUME)));
        return;
    }
    const int ch = play.mixerChannel;
    if (ch < 0 || m_slots[static_cast<std::size_t>(ch)]->play != &play) return;
    const SoundTransform t = play.transform.clamped();
    Mix_Volume(ch, static_cast<int>(std::lround(t.volume * MIX_MAX_VOLUME)));
    // Centre is both sides at full; moving to one side fades the other out.
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - t.pan)));
    // With pan 0.5, left is 255 * 0.5 = 127.5, rounded to 128, while min holds right at 255.
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + t.pan)));
    Mix_SetPanning(ch, left, right);
}

// Counts frames over all passes so far. It gives 0 once stop() or collectFinished() has released
// the play, so a final position has to be read before that.
std::uint64_t MixerBackend::framesPlayed(const SoundPlay& play) const {
    if (play.sound->streamed()) {
        if (m_music != &play) return 0;
        const double seconds = Mix_GetMusicPosition(static_cast<Mix_Music*>(play.sound->stream()->handle()));
        if (!(seconds > 0)) return m_musicPasses * play.passFrames();
        const auto at = static_cast<std::uint64_t>(std::llround(seconds * play.sound->format().frequency));
        // A stream looping inside the player starts over at 0: count the wraps as they are seen.
        if (m_musicLoopsItself && at < m_musicLast) ++m_musicWraps;
        // Remembered even in this const method: the next call detects a wrap by seeing a smaller
        // position.
        m_musicLast = at;
        // The player reports the place in the file, so the start is subtracted. For passes of 500
        // frames from frame 1000, position 1200 is 200 into the pass; after 2 passes the result is
        // 1200.
        const std::uint64_t inPass = at > play.startFrame ? std::min(at - play.startFrame, play.passFrames()) : 0;
        return (m_musicPasses + m_musicWraps) * play.passFrames() + inPass;
    }
    const int ch = play.mixerChannel;
    if (ch < 0 || m_slots[static_cast<std::size_t>(ch)]->play != &play) return 0;
    const auto frameBytes = static_cast<std::uint64_t>(play.sound->format().frameBytes());
    return m_slots[static_cast<std::size_t>(ch)]->bytes.load() / frameBytes;
}

void MixerBackend::collectFinished(std::vector<std::uint64_t>& ids) {
    std::vector<std::pair<int, std::uint64_t>> batch;
    {
        std::lock_guard lock(m_mutex);
        // Swapping keeps the lock short and releases it before any mixer call. The callbacks take
        // this mutex with the audio lock held, so calling the mixer under it could deadlock.
        batch.swap(m_finished);
    }
    ids.insert(ids.end(), m_replaced.begin(), m_replaced.end());
    m_replaced.clear();
    for (auto [ch, id] : batch) {
        if (ch == kMusic) {
            if (!m_music || m_music->id != id) continue;
            // Passes from a later position restart here.
            if (!m_musicLoopsItself && ++m_musicPasses < m_music->passes && playStreamPass(*m_music, false)) continue;
            // Reached after the last pass, when a self-looping stream ends, or when a restart is
            // refused. With 3 passes the first two finishes restart the stream and the third lands
            // here.
            ids.push_back(id);
            m_music->mixerChannel = -1;
            m_music = nullptr;
            m_musicId = 0;
            continue;
        }
        Slot& slot = *m_slots[static_cast<std::size_t>(ch)];
        // Skips entries of plays already stopped, even if a new play has taken the channel.
        if (!slot.play || slot.play->id != id) continue;
        ids.push_back(id);
        slot.play->mixerChannel = -1;
        slot.play = nullptr;
        slot.playId = 0;
    }
}

}  // namespace rt::audio
