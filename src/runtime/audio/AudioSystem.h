#pragma once

#include "runtime/audio/Sound.h"
#include "runtime/audio/SoundChannel.h"
#include "runtime/audio/SoundLog.h"
#include "runtime/audio/SoundTransform.h"
#include "runtime/core/Json.h"
#include "runtime/core/Signal.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class App;
struct Options;
struct SoundFile;
}  // namespace rt

namespace rt::audio {

class AudioBackend;
struct SoundPlay;

// Sound for the whole run: opens the SDL mixer once, decodes sounds and plays them on
// channels. Completions are queued by the mixer's thread and delivered on the main thread
// in the App's SoundCompletions phase.
//
// Device mode plays through the audio device; when it cannot open, the audio driver is
// switched to "dummy" in-process and the game runs silent, with sounds still advancing.
// Recording mode (tests, `--audio record`, CASTLE_AUDIO=record) sends nothing to a device:
// positions and completions follow the App's clock, exact under the virtual clock, and
// every play, stop, transform and completion goes to log(). Both modes decode for real.
class AudioSystem {
public:
    enum class Mode { Device, Recording };
    // Plays looping "forever" (2^31 passes).
    static constexpr int kForever = 2147483647;

    // `--audio record|device` among the options, else CASTLE_AUDIO, else Recording when
    // headless and Device otherwise.
    static Mode modeFor(const Options& options);

    AudioSystem(App& app, Mode mode);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The audio system of this process; current() asserts that there is one.
    static AudioSystem* find();
    static AudioSystem& current();

    Mode mode() const { return m_mode; }
    // False when not even the dummy driver opened: every sound is null then.
    bool mixerOpen() const { return m_mixerOpen; }
    // The SDL audio driver in use ("dummy" after a fallback), "" without a mixer.
    const std::string& driver() const { return m_driver; }

    // Decodes a file (WAV, OGG and whatever else the mixer reads). Never nullptr: a
    // missing or undecodable file gives a null sound, with a log line. May be called from
    // a loader thread while the system exists.
    SoundPtr load(const std::filesystem::path& file) const;
    SoundPtr decode(const void* data, std::size_t size, std::string name) const;
    // Opens a file as a stream (music): its length costs no memory and no decoding now.
    // A file that cannot stream gives a null sound, with a log line. May be called from a
    // loader thread.
    SoundPtr stream(const std::filesystem::path& file) const;

    // Makes the asset store decode the sounds it loads on its loader thread, streaming the
    // ones `streamed` picks by asset name; loaded() hands out the result. The current audio
    // system decodes (none: null sounds).
    static void decodeAssetSounds(std::function<bool(const std::string& name)> streamed);
    // What the loader made of a sound file; nullptr when it did not decode it.
    static SoundPtr loaded(const SoundFile& file);

    // Plays from startMs, then again from startMs `loops` more times (0: once; up to
    // kForever). A null sound gives an empty handle. Never completes inside this call.
    SoundChannel play(const SoundPtr& sound, double startMs = 0, int loops = 0, SoundTransform transform = {});
    // Stops every play (no completions follow).
    void stopAll();
    std::size_t playingCount() const { return m_active.size(); }

    // Recording mode only; nullptr in device mode.
    SoundLog* log() { return m_log.get(); }
    // The harness's `sounds` section: how often each sound was played (recording mode), the
    // last plays in order and what plays now.
    Json stateJson() const;

    // Delivers the completions that arrived; the SoundCompletions phase calls it.
    void update();

private:
    friend class SoundChannel;
    double positionOf(const SoundPlay& play) const;
    void stop(SoundPlay& play);
    void setTransform(SoundPlay& play, const SoundTransform& transform);
    bool openMixer(bool dummy);
    void closeMixer();
    double nowMs() const;

    App& m_app;
    Mode m_mode;
    bool m_mixerOpen = false;
    std::string m_driver;
    std::unique_ptr<AudioBackend> m_backend;
    std::unique_ptr<SoundLog> m_log;
    std::map<std::uint64_t, std::shared_ptr<SoundPlay>> m_active;
    std::vector<std::uint64_t> m_emptyPasses;  // plays with nothing to play: complete next update
    std::uint64_t m_nextId = 1;
    Connection m_phase;
};

}  // namespace rt::audio
