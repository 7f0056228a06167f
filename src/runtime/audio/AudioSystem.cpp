/*
 * Opens the SDL mixer, decodes or streams files into sounds, and tracks each play from its start
 * until it is stopped or completes. play() hands a SoundPlay to a backend, which follows either
 * the mixer or the App's clock, and keeps it in m_active; update(), run once per SoundCompletions
 * phase, collects the ids that ended, marks those plays finished and emits their signal. In
 * recording mode each step also goes to a log. Loader threads reach the current system through a
 * global pointer, under a mutex that the constructor and destructor take too.
 */
#include "runtime/audio/AudioSystem.h"

#include "runtime/app/App.h"
#include "runtime/app/Options.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/audio/ClockBackend.h"
#include "runtime/audio/MixerBackend.h"
#include "runtime/audio/SoundPlay.h"
#include "runtime/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <mutex>

namespace rt::audio {
namespace {

// Set by the constructor and cleared by the destructor, both under g_decodeMutex, so a loader
// holding the mutex sees a system that stays alive.
AudioSystem* g_current = nullptr;
// Held by loader threads while they decode with the current system, and by its
// destructor, so the mixer never closes under a decode.
std::mutex g_decodeMutex;

// A sound the asset loader decoded.
class LoadedSound final : public SoundData {
public:
    // Wraps the sound as SoundData, so the asset store can carry it without knowing the audio
    // types; loaded() unwraps it.
    explicit LoadedSound(SoundPtr s) : sound(std::move(s)) {}
    SoundPtr sound;
};

// The content's own rate (every shipped sound is 22.05 kHz): nothing is resampled as it loads.
// Stereo, for the pan. 512 frames keep the latency of 1024 at twice the rate.
constexpr int kFrequency = 22050;
// 512 frames at 22050 Hz last about 23 ms.
constexpr int kChunkFrames = 512;

// Override priority makes the hint win over an SDL_AUDIODRIVER environment variable.
void forceDummyDriver() { SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE); }

}  // namespace

AudioSystem::Mode AudioSystem::modeFor(const Options& options) {
    std::string asked;
    // The last --audio wins, and one without a value after it is ignored by the loop's bound.
    for (std::size_t i = 0; i + 1 < options.extra.size(); ++i)
        if (options.extra[i] == "--audio") asked = options.extra[i + 1];
    if (asked.empty())
        if (const char* env = std::getenv("CASTLE_AUDIO")) asked = env;
    // Headless runs record by default, so scripted plays are exact.
    if (asked.empty()) return options.headless ? Mode::Recording : Mode::Device;
    // Any value other than "record" means Device, even in a headless run.
    return asked == "record" ? Mode::Recording : Mode::Device;
}

AudioSystem::AudioSystem(App& app, Mode mode) : m_app(app), m_mode(mode) {
    std::lock_guard lock(g_decodeMutex);
    assert(!g_current && "one audio system per process");
    g_current = this;

    if (mode == Mode::Recording) {
        // Decoding needs an open mixer; a recording run must never make a sound.
        m_mixerOpen = openMixer(true);
        // SDL reads the hint when audio starts, so the open mixer keeps the dummy driver while the
        // override itself is lifted.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    } else {
        m_mixerOpen = openMixer(false);
        if (!m_mixerOpen) {
            Log::warning("sound: no audio device; running silent on the dummy driver");
            SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
            // The failed attempt has already shut down what it started, so this one begins afresh.
            m_mixerOpen = openMixer(true);
        }
    }
    if (!m_mixerOpen) Log::warning("sound: the mixer could not open; every sound is silent");

    if (mode == Mode::Device && m_mixerOpen) {
        m_backend = std::make_unique<MixerBackend>();
    } else {
        // Also used in device mode when no mixer opened, so m_backend is never null while the
        // system lives.
        m_backend = std::make_unique<ClockBackend>(app.clock());
    }
    if (mode == Mode::Recording) m_log = std::make_unique<SoundLog>();
    // The handler captures this, which is why the destructor disconnects it.
    m_phase = app.addPhaseHandler(FramePhase::SoundCompletions, [this](double) { update(); });
}

AudioSystem::~AudioSystem() {
    // Waits for a decode in progress; loaders that come later find no current system and get null
    // sounds.
    std::lock_guard lock(g_decodeMutex);
    m_phase.disconnect();
    for (auto& [id, play] : m_active) {
        // Read before the backend stops and the state changes, since positionOf() asks the backend
        // only while a play is Playing.
        play->endPositionMs = positionOf(*play);
        m_backend->stop(*play);
        play->state = SoundPlay::State::Stopped;
        // Handles can keep a play alive beyond this system, so the pointer back to it is cut. No
        // completion is emitted for these plays.
        play->system = nullptr;
    }
    m_active.clear();
    // The backend goes first, while the mixer it may be using is still open.
    m_backend.reset();
    closeMixer();
    if (g_current == this) g_current = nullptr;
}

AudioSystem* AudioSystem::find() { return g_current; }

// For callers that know a system exists; find() is the one to use when there may be none.
AudioSystem& AudioSystem::current() {
    assert(g_current && "no audio system");
    return *g_current;
}

// On failure everything started here is shut down again, so the caller may try once more. The
// dummy hint has to come before SDL_InitSubSystem(), which picks the driver.
bool AudioSystem::openMixer(bool dummy) {
    if (dummy) forceDummyDriver();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("sound: SDL audio did not start: ") + SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkFrames) != 0) {
        Log::warning(std::string("sound: the audio device did not open: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const char* name = SDL_GetCurrentAudioDriver();
    m_driver = name ? name : "";
    return true;
}

void AudioSystem::closeMixer() {
    // After a failed open there is nothing to close, because openMixer() has cleaned up already.
    if (!m_mixerOpen) return;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_mixerOpen = false;
    m_driver.clear();
}

// Uses the App's clock rather than real time, so log entries match the positions of a recording
// run.
double AudioSystem::nowMs() const { return m_app.clock().seconds() * 1000.0; }

SoundPtr AudioSystem::load(const std::filesystem::path& file) const {
    const std::string name = file.stem().string();
    if (!m_mixerOpen) return Sound::null(name);
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) {
        Log::warning("sound: cannot read " + file.string());
        return Sound::null(name);
    }
    // The 1 makes the mixer close rw, even when decoding fails. The samples come out converted to
    // the mixer's open format, so Mix_QuerySpec() below describes them.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) {
        Log::warning("sound: cannot decode " + file.string() + ": " + Mix_GetError());
        return Sound::null(name);
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // Copied so that the sound owns its samples and the chunk can be freed at once.
    std::vector<std::uint8_t> pcm(chunk->abuf, chunk->abuf + chunk->alen);
    Mix_FreeChunk(chunk);
    return std::make_shared<Sound>(name, std::move(pcm),
                                   Sound::Format{frequency, channels, SDL_AUDIO_BITSIZE(format) / 8});
}

SoundPtr AudioSystem::decode(const void* data, std::size_t size, std::string name) const {
    // SDL_RWFromConstMem() takes the size as an int, so a larger buffer is refused before the
    // cast.
    if (!m_mixerOpen || !data || size == 0 || size > INT32_MAX) return Sound::null(std::move(name));
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1);
    if (!chunk) {
        Log::warning("sound: cannot decode " + name + ": " + Mix_GetError());
        return Sound::null(std::move(name));
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    std::vector<std::uint8_t> pcm(chunk->abuf, chunk->abuf + chunk->alen);
    Mix_FreeChunk(chunk);
    return std::make_shared<Sound>(std::move(name), std::move(pcm),
                                   Sound::Format{frequency, channels, SDL_AUDIO_BITSIZE(format) / 8});
}

SoundPtr AudioSystem::stream(const std::filesystem::path& file) const {
    const std::string name = file.stem().string();
    if (!m_mixerOpen) return Sound::null(name);
    MusicStreamPtr s = MusicStream::open(file);
    if (!s) return Sound::null(name);
    const double seconds = s->durationSeconds();
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // Written as a negation so that NaN is refused along with zero and negative lengths.
    if (!(seconds > 0)) {
        Log::warning("sound: " + file.string() + " has no length it can tell; not streamed");
        return Sound::null(name);
    }
    // The length in frames at the mixer's rate: 2.5 s at 22050 Hz is 55125 frames.
    const auto frames = static_cast<std::uint64_t>(std::llround(seconds * frequency));
    // Recording never plays it: no file stays open there.
    if (m_mode == Mode::Recording) s.reset();
    return std::make_shared<Sound>(name, std::move(s),
                                   Sound::Format{frequency, channels, SDL_AUDIO_BITSIZE(format) / 8}, frames);
}

void AudioSystem::decodeAssetSounds(std::function<bool(const std::string& name)> streamed) {
    // Looks up the current system for each file, so the factory may be installed before a system
    // exists and outlive one.
    AssetStore::setSoundFactory([streamed = std::move(streamed)](const std::filesystem::path& file) {
        const std::string name = AssetStore::assetName(file);
        // Held through the whole decode, which also makes several loader threads take turns. The
        // streamed callback runs under it, on the loader thread, so it must not create or destroy
        // an AudioSystem.
        std::lock_guard lock(g_decodeMutex);
        SoundPtr s;
        if (!g_current)
            s = Sound::null(name);
        else if (streamed && streamed(name))
            s = g_current->stream(file);
        else
            s = g_current->load(file);
        return std::make_shared<LoadedSound>(std::move(s));
    });
}

SoundPtr AudioSystem::loaded(const SoundFile& file) {
    // Gives null for a file without data and for data made by another factory.
    auto* l = dynamic_cast<const LoadedSound*>(file.data.get());
    return l ? l->sound : nullptr;
}

SoundChannel AudioSystem::play(const SoundPtr& sound, double startMs, int loops, SoundTransform transform) {
    if (!sound || sound->isNull()) return {};
    auto p = std::make_shared<SoundPlay>();
    p->id = m_nextId++;
    p->sound = sound;
    p->startFrame = sound->frameAt(startMs);
    // Widened before adding 1, so kForever gives 2^31 passes without overflow; negative loops
    // count as 0 and give one pass.
    p->passes = static_cast<std::uint64_t>(std::max(loops, 0)) + 1;
    p->transform = transform.clamped();
    p->system = this;
    if (p->passFrames() == 0) {
        // Started at or past the end: nothing to hear, but it still completes.
        m_emptyPasses.push_back(p->id);
    } else if (!m_backend->start(*p)) {
        // Nothing has been registered or logged yet, so a play that found no channel leaves no
        // trace but a used id.
        return {};
    }
    // The map's reference keeps the play alive even if the caller drops the handle.
    m_active.emplace(p->id, p);
    if (m_log) {
        SoundLogEntry e;
        e.kind = SoundLogEntry::Kind::Play;
        e.timeMs = nowMs();
        e.channel = p->id;
        e.sound = sound->name();
        // The time of the frame it starts on, not the caller's raw number.
        e.startMs = sound->msAtFrame(p->startFrame);
        e.loops = std::max(loops, 0);
        e.transform = p->transform;
        m_log->add(std::move(e));
    }
    return SoundChannel(p);
}

void AudioSystem::stopAll() {
    // stop() erases from m_active, so the loop runs over a copy, which also keeps the plays alive.
    std::vector<std::shared_ptr<SoundPlay>> plays;
    for (auto& [id, p] : m_active) plays.push_back(p);
    for (auto& p : plays) stop(*p);
}

double AudioSystem::positionOf(const SoundPlay& p) const {
    if (p.state != SoundPlay::State::Playing) return p.endPositionMs;
    const std::uint64_t pass = p.passFrames();
    // An empty play has no frames to divide by below.
    if (pass == 0) return p.sound->msAtFrame(p.startFrame);
    const std::uint64_t played = m_backend->framesPlayed(p);
    // The last pass can be over before update() marks the play finished; until then the position
    // rests at the sound's end.
    if (played / pass >= p.passes) return p.sound->lengthMs();
    // With startFrame 100, a pass of 400 frames and 900 played, two passes are done and the third
    // is 100 frames in, so this is frame 200.
    return p.sound->msAtFrame(p.startFrame + played % pass);
}

void AudioSystem::stop(SoundPlay& p) {
    // Stopping a play twice, or after it finished, does nothing.
    if (p.state != SoundPlay::State::Playing) return;
    p.endPositionMs = positionOf(p);
    m_backend->stop(p);
    p.state = SoundPlay::State::Stopped;
    p.system = nullptr;
    // An empty play still waiting for its completion will not get one.
    std::erase(m_emptyPasses, p.id);
    if (m_log) {
        SoundLogEntry e;
        e.kind = SoundLogEntry::Kind::Stop;
        e.timeMs = nowMs();
        e.channel = p.id;
        e.sound = p.sound->name();
        e.positionMs = p.endPositionMs;
        m_log->add(std::move(e));
    }
    m_active.erase(p.id);  // may drop the last reference to p: nothing after this
}

void AudioSystem::setTransform(SoundPlay& p, const SoundTransform& transform) {
    // Kept even on a play that has ended, but then neither applied nor logged.
    p.transform = transform.clamped();
    if (p.state != SoundPlay::State::Playing) return;
    m_backend->applyTransform(p);
    if (m_log) {
        SoundLogEntry e;
        e.kind = SoundLogEntry::Kind::Transform;
        e.timeMs = nowMs();
        e.channel = p.id;
        e.sound = p.sound->name();
        e.transform = p.transform;
        m_log->add(std::move(e));
    }
}

Json AudioSystem::stateJson() const {
    Json j = Json::object();
    j.set("recording", m_log != nullptr);
    j.set("playing", static_cast<int>(m_active.size()));
    Json counts = Json::object();
    Json last = Json::array();
    if (m_log) {
        std::map<std::string, int> played;
        const auto plays = m_log->entries(SoundLog::Kind::Play);
        for (const auto& e : plays) ++played[e.sound];
        for (const auto& [name, n] : played) counts.set(name, n);
        constexpr std::size_t kLast = 10;
        // With 13 plays this starts at index 3; the comparison keeps the unsigned subtraction from
        // wrapping when there are fewer than ten.
        for (std::size_t i = plays.size() > kLast ? plays.size() - kLast : 0; i < plays.size(); ++i)
            last.push(plays[i].sound);
    }
    j.set("played", std::move(counts));
    j.set("last", std::move(last));
    return j;
}

void AudioSystem::update() {
    std::vector<std::uint64_t> ids;
    // Takes the waiting empty plays and leaves the list clear, so an empty play started by a
    // handler below completes in the next update.
    ids.swap(m_emptyPasses);
    m_backend->collectFinished(ids);
    for (std::uint64_t id : ids) {
        auto it = m_active.find(id);
        if (it == m_active.end()) continue;  // stopped meanwhile
        // Keeps the play alive through the erase and the signal, as the map may hold the last
        // reference.
        std::shared_ptr<SoundPlay> p = it->second;
        m_active.erase(it);
        if (p->state != SoundPlay::State::Playing) continue;
        p->state = SoundPlay::State::Finished;
        p->endPositionMs = p->sound->lengthMs();
        p->system = nullptr;
        if (m_log) {
            SoundLogEntry e;
            e.kind = SoundLogEntry::Kind::Complete;
            e.timeMs = nowMs();
            e.channel = p->id;
            e.sound = p->sound->name();
            e.positionMs = p->endPositionMs;
            m_log->add(std::move(e));
        }
        // Comes last, when the play is already off the active list and logged, so a handler can
        // start or stop sounds freely: the loop walks its own list of ids and looks each one up
        // again.
        p->completed.emit();
    }
}

}  // namespace rt::audio
