/*
 * Checks AudioSystem in its two modes. In Recording mode time comes from the App's virtual clock,
 * so positions and completions can be pinned to a frame and read back from the SoundLog. In Device
 * mode SDL's dummy driver plays in real time, so those tests step the App until a condition holds.
 * In both, load or stream gives a sound, play gives a SoundChannel, and completions are delivered
 * while the App steps, so the App has to outlive the AudioSystem.
 */
#include "runtime/audio/AudioSystem.h"

#include "runtime/app/App.h"
#include "runtime/core/Log.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

namespace rt::audio {
namespace {

using Kind = SoundLogEntry::Kind;

// Keeps the expected warnings of bad files out of the test output.
struct ScopedLogSilence {
    // The previous sink comes back when the object goes out of scope, so a narrow scope silences
    // only the calls expected to warn.
    ScopedLogSilence() : previous(Log::setSink([](LogLevel, std::string_view) {})) {}
    ~ScopedLogSilence() { Log::setSink(std::move(previous)); }
    Log::Sink previous;
};

// A 16-bit WAV of `frames` frames in the mixer's own format, so no resampling blurs lengths.
std::filesystem::path writeWav(const std::filesystem::path& file, std::uint32_t frames, int rate = 22050,
                               int channels = 2) {
    // Two bytes a sample: 500 ms in stereo at 22050 is 11025 frames, or 44100 bytes.
    const std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels) * 2;
    std::ofstream out(file, std::ios::binary);
    // The fields are written in the host's byte order, and WAV wants little-endian.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    // Format 1 is plain PCM.
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    // A repeating ramp from 0 to at most 16383, so the samples are neither silent nor clipped.
    for (std::uint32_t i = 0; i < frames * static_cast<std::uint32_t>(channels); ++i)
        u16(static_cast<std::uint16_t>((i * 37) & 0x3fff));
    return file;
}

class AudioTest : public ::testing::Test {
protected:
    static Options headless() {
        Options o;
        o.headless = true;
        return o;
    }

    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("castle_audio_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A parameterised test's name contains a slash, as in "name/0", so this may have to create
        // nested folders.
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::filesystem::path wav(const char* name, double ms) {
        // 22.05 frames make a millisecond and the cast drops the fraction: 500 ms is exactly 11025
        // frames, but 150 ms becomes 3307, or 149.98 ms. Tests that use such lengths need a
        // tolerance.
        return writeWav(m_dir / name, static_cast<std::uint32_t>(ms * 22.05));
    }

    std::filesystem::path m_dir;
};

// Recording mode under the virtual clock: one frame is 1/60 s.
class RecordingAudioTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // The audio system is built on the app, so TearDown destroys them in the opposite order.
        m_app = std::make_unique<App>(headless());
        m_audio = std::make_unique<AudioSystem>(*m_app, AudioSystem::Mode::Recording);
        // A failed assertion in SetUp keeps the test body from running with no mixer.
        ASSERT_TRUE(m_audio->mixerOpen());
    }
    void TearDown() override {
        m_audio.reset();
        m_app.reset();
        AudioTest::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) m_app->step();
    }
    // Valid in Recording mode only; in Device mode log() is a null pointer.
    SoundLog& log() { return *m_audio->log(); }

    std::unique_ptr<App> m_app;
    std::unique_ptr<AudioSystem> m_audio;
};

TEST_F(RecordingAudioTest, decodes_wav_and_ogg_and_gives_null_sounds_for_bad_files) {
    auto tone = m_audio->load(wav("tone.wav", 500));
    EXPECT_FALSE(tone->isNull());
    EXPECT_EQ(tone->name(), "tone");
    EXPECT_DOUBLE_EQ(tone->lengthMs(), 500);

    auto ogg = m_audio->load(std::filesystem::path(CASTLE_SOURCE_DIR) / "tests/runtime/audio/data/tone.ogg");
    EXPECT_FALSE(ogg->isNull());
    EXPECT_NEAR(ogg->lengthMs(), 250, 1);

    std::ofstream(m_dir / "broken.ogg") << "not a sound at all";
    ScopedLogSilence quiet;
    // A bad file still yields a Sound object, one whose isNull() is true. Playing it gives an
    // invalid channel that accepts stop() and reports position 0, so callers need no check of
    // their own.
    for (const char* bad : {"missing.wav", "broken.ogg"}) {
        SCOPED_TRACE(bad);
        auto s = m_audio->load(m_dir / bad);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->isNull());
        SoundChannel ch = m_audio->play(s);
        EXPECT_FALSE(ch.valid());
        ch.stop();
        EXPECT_EQ(ch.position(), 0);
    }
    // Frames pass to show that a null sound logs neither a play nor a later completion.
    frames(5);
    EXPECT_TRUE(log().entries().empty());
}

// loops counts the extra passes, and each pass runs from startMs to the end: (lengthMs - startMs)
// * (loops + 1) * 60 / 1000 frames. So 500 ms with 2 loops takes 1500 ms, or 90 frames. A start
// past the end completes in the next frame.
struct LoopCase {
    double lengthMs;
    double startMs;
    int loops;
    int framesToEnd;  // at 60 frames a second
};

// GoogleTest finds this by its name and argument type and uses it to describe a failing case.
void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << c.lengthMs << " ms from " << c.startMs << " with " << c.loops << " loops";
}

class RecordingLoops : public RecordingAudioTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(RecordingLoops, completes_exactly_once_in_the_frame_the_last_pass_ends) {
    const LoopCase c = GetParam();
    auto sound = m_audio->load(wav("loop.wav", c.lengthMs));
    frames(3);  // not at time 0
    SoundChannel ch = m_audio->play(sound, c.startMs, c.loops);
    int completions = 0;
    std::uint64_t completedInFrame = 0;
    Connection done = ch.onComplete([&] {
        ++completions;
        completedInFrame = m_app->frameCount();
        // The channel must already count as finished when its callback runs, so that the callback
        // can start a new play.
        EXPECT_FALSE(ch.playing());
    });
    const std::uint64_t startFrame = m_app->frameCount();
    // With framesToEnd at 1 this steps no frame, so the checks see the channel right after play,
    // where even a start past the end still counts as playing.
    frames(c.framesToEnd - 1);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(ch.playing());
    frames(1);
    EXPECT_EQ(completions, 1);
    // The difference equals the number of steps, so frameCount() already includes the current
    // frame when completions run.
    EXPECT_EQ(completedInFrame - startFrame, static_cast<std::uint64_t>(c.framesToEnd));
    frames(120);
    EXPECT_EQ(completions, 1);
    // The position rests at the end of the sound, even when the play started beyond it.
    EXPECT_DOUBLE_EQ(ch.position(), c.lengthMs);
    EXPECT_EQ(log().count(Kind::Complete), 1u);
    ASSERT_EQ(log().count(Kind::Play), 1u);
    EXPECT_EQ(log().entries(Kind::Play)[0].loops, c.loops);
    EXPECT_EQ(m_audio->playingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Loops, RecordingLoops,
                         ::testing::Values(LoopCase{500, 0, 0, 30}, LoopCase{500, 0, 2, 90},
                                           LoopCase{1000, 500, 1, 60},  // each pass replays from 500
                                           LoopCase{100, 0, 0, 6}, LoopCase{1000, 2000, 0, 1}));

TEST_F(RecordingAudioTest, position_follows_the_clock_within_each_pass) {
    auto sound = m_audio->load(wav("music.wav", 1000));
    SoundChannel ch = m_audio->play(sound, 250, AudioSystem::kForever);
    EXPECT_NEAR(ch.position(), 250, 0.05);  // to the sound's frame
    frames(30);                             // 500 ms
    EXPECT_NEAR(ch.position(), 750, 0.05);
    frames(18);  // 800 ms: one pass of 750 ms done, 50 into the next
    EXPECT_NEAR(ch.position(), 300, 0.05);
    // 100 s, or over 130 passes of 750 ms, without a single completion.
    frames(6000);
    EXPECT_TRUE(ch.playing());
    EXPECT_EQ(log().count(Kind::Complete), 0u);
}

TEST_F(RecordingAudioTest, stop_freezes_the_position_and_no_completion_follows) {
    auto sound = m_audio->load(wav("sfx.wav", 500));
    SoundChannel ch = m_audio->play(sound);
    // A SoundChannel is a handle: stopping the copy stops the same play that ch refers to.
    SoundChannel copy = ch;
    int completions = 0;
    Connection done = ch.onComplete([&] { ++completions; });
    frames(12);  // 200 ms
    copy.stop();
    EXPECT_FALSE(ch.playing());
    EXPECT_NEAR(ch.position(), 200, 0.05);
    ch.stop();  // a second stop does nothing
    frames(60);
    EXPECT_EQ(completions, 0);
    // Still 200 ms after 60 more frames, and the second stop added no log entry.
    EXPECT_NEAR(ch.position(), 200, 0.05);
    EXPECT_EQ(log().count(Kind::Stop), 1u);
    EXPECT_NEAR(log().last(Kind::Stop)->positionMs, 200, 0.05);
    EXPECT_EQ(log().count(Kind::Complete), 0u);

    // Stopping in the very frame it would have ended still wins.
    SoundChannel late = m_audio->play(sound);
    Connection lateDone = late.onComplete([&] { ++completions; });
    // 500 ms end in the 30th frame, so the stop comes just before the step that would have
    // completed the play.
    frames(29);
    late.stop();
    frames(5);
    EXPECT_EQ(completions, 0);
}

TEST_F(RecordingAudioTest, transform_is_applied_at_once_and_volume_zero_keeps_advancing) {
    auto sound = m_audio->load(wav("voice.wav", 500));
    SoundChannel ch = m_audio->play(sound, 0, 0, {0.0f, 0.0f});
    EXPECT_EQ(log().last(Kind::Play)->transform, (SoundTransform{0.0f, 0.0f}));
    int completions = 0;
    Connection done = ch.onComplete([&] { ++completions; });
    // 15 frames are 250 ms: the position moves on although the volume is 0.
    frames(15);
    EXPECT_NEAR(ch.position(), 250, 0.05);

    const double before = m_app->clock().seconds() * 1000.0;
    ch.setTransform({2.0f, -3.0f});  // clamped
    EXPECT_EQ(ch.transform(), (SoundTransform{1.0f, -1.0f}));
    // Looked up by channel id, and with no step in between, so the change must be logged by the
    // call itself, stamped with the current clock.
    const SoundLogEntry* t = log().last(Kind::Transform, ch.id());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->transform, (SoundTransform{1.0f, -1.0f}));
    EXPECT_DOUBLE_EQ(t->timeMs, before);
    ch.setTransform({0.25f, 0.5f});
    EXPECT_EQ(log().last(Kind::Transform)->transform, (SoundTransform{0.25f, 0.5f}));

    frames(15);
    EXPECT_EQ(completions, 1);      // on time, unaffected by the silence
    ch.setTransform({0.5f, 0.0f});  // kept, not logged: nothing is playing
    EXPECT_EQ(ch.transform(), (SoundTransform{0.5f, 0.0f}));
    // The clamped change and the one after it; the third came after the end and is not logged.
    EXPECT_EQ(log().count(Kind::Transform), 2u);
}

TEST_F(RecordingAudioTest, completion_runs_in_its_phase_and_a_replay_from_it_waits_a_frame) {
    auto sound = m_audio->load(wav("blip.wav", 100));
    std::vector<std::string> order;
    Connection a = m_app->addPhaseHandler(FramePhase::AsyncResults, [&](double) { order.push_back("async"); });
    Connection t = m_app->addPhaseHandler(FramePhase::Tweens, [&](double) { order.push_back("tweens"); });

    // Restarting from the completion, the way a looping-by-restart channel does.
    SoundChannel ch = m_audio->play(sound);
    // The first completion comes through done and later ones through again, which the callback
    // replaces during its own call.
    Connection again;
    int completions = 0;
    std::function<void()> restart = [&] {
        order.push_back("complete");
        ++completions;
        ch = m_audio->play(sound, 1000);  // past the end: nothing to hear, still completes
        again = ch.onComplete(restart);
    };
    Connection done = ch.onComplete(restart);
    // 100 ms are 6 frames, so the sixth one completes the first play.
    frames(6);
    EXPECT_EQ(completions, 1);
    ASSERT_GE(order.size(), 3u);
    // The completion falls after the AsyncResults handler and before the tweens of the same frame.
    EXPECT_EQ((std::vector<std::string>(order.end() - 3, order.end())),
              (std::vector<std::string>{"async", "complete", "tweens"}));
    // The replay has nothing left to play, yet completes only one frame later. Completing at once
    // would make a callback that restarts itself run without end inside one frame.
    frames(1);
    EXPECT_EQ(completions, 2);
    frames(1);
    EXPECT_EQ(completions, 3);
}

TEST_F(RecordingAudioTest, many_channels_play_at_once) {
    auto sound = m_audio->load(wav("coin.wav", 300));
    std::vector<SoundChannel> channels;
    // All 70 must get a channel of their own; none may be refused or cut off an earlier one.
    for (int i = 0; i < 70; ++i) channels.push_back(m_audio->play(sound));
    for (const auto& ch : channels) EXPECT_TRUE(ch.playing());
    EXPECT_EQ(m_audio->playingCount(), 70u);
    m_audio->stopAll();
    EXPECT_EQ(m_audio->playingCount(), 0u);
    EXPECT_EQ(log().count(Kind::Stop), 70u);
}

TEST(AudioSystemMode, is_chosen_by_option_then_environment) {
    Options o;
    // A value inherited from the shell would decide the first expectation. The same Options object
    // is carried through the cases, so each step changes only what it tests.
    unsetenv("CASTLE_AUDIO");
    EXPECT_EQ(AudioSystem::modeFor(o), AudioSystem::Mode::Device);
    setenv("CASTLE_AUDIO", "record", 1);
    EXPECT_EQ(AudioSystem::modeFor(o), AudioSystem::Mode::Recording);
    // The option wins over the environment, which still says record here.
    o.extra = {"--audio", "device"};
    EXPECT_EQ(AudioSystem::modeFor(o), AudioSystem::Mode::Device);
    unsetenv("CASTLE_AUDIO");
    o.extra = {"--audio", "record"};
    EXPECT_EQ(AudioSystem::modeFor(o), AudioSystem::Mode::Recording);
    // Headless runs record unless told otherwise.
    o.headless = true;
    // With the option cleared and the variable unset, only headless is left to decide.
    o.extra.clear();
    EXPECT_EQ(AudioSystem::modeFor(o), AudioSystem::Mode::Recording);
    o.extra = {"--audio", "device"};
    EXPECT_EQ(AudioSystem::modeFor(o), AudioSystem::Mode::Device);
}

// The real mixer on SDL's dummy device, which consumes samples in real time. The waits
// below are generous upper bounds, never timing assertions.

// A stream holds no samples but has the length and plays like the decoded sound; the
// content's own rate (mono, half the mixer's) comes out the same length too.
TEST_F(RecordingAudioTest, streams_have_the_decoded_length_and_play_alike) {
    const auto file = writeWav(m_dir / "song.wav", 11025, 22050, 1);  // 500 ms
    auto decoded = m_audio->load(file);
    auto streamed = m_audio->stream(file);
    ASSERT_FALSE(streamed->isNull());
    EXPECT_TRUE(streamed->streamed());
    EXPECT_TRUE(streamed->pcm().empty());
    EXPECT_EQ(streamed->stream(), nullptr) << "recording keeps no file open";
    // The length and format must match the decoded sound's although no samples are held, because
    // looping and completion are timed from the length.
    EXPECT_EQ(streamed->frames(), decoded->frames());
    EXPECT_EQ(streamed->format(), decoded->format());
    EXPECT_DOUBLE_EQ(streamed->lengthMs(), 500);

    int done = 0;
    // Each pass runs from 100 to 500 ms, so two passes take 800 ms, or 48 frames, and the play is
    // over within the 60 frames stepped here.
    SoundChannel ch = m_audio->play(streamed, 100, 1);
    Connection c = ch.onComplete([&] { ++done; });
    frames(30);
    EXPECT_NEAR(ch.position(), 200, 1) << "500 ms in: 100 ms into the second pass from 100 ms";
    frames(30);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(log().count(Kind::Complete, "song"), 1u);

    ScopedLogSilence quiet;
    std::ofstream(m_dir / "broken.wav") << "RIFF but nothing else";
    for (const char* bad : {"missing.ogg", "broken.wav"}) EXPECT_TRUE(m_audio->stream(m_dir / bad)->isNull()) << bad;
}

class DeviceAudioTest : public AudioTest {
protected:
    // The bound only tells a hang: a loaded machine may run the device thread late.
    template <typename Pred>
    bool stepUntil(App& app, Pred pred, double seconds = 120) {
        // The condition is tested before the first step, so one that already holds steps nothing.
        // The short sleep lets the device thread work between steps, since its progress follows
        // real time and not the app's clock.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            app.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
};

TEST_F(DeviceAudioTest, dummy_device_plays_stops_and_completes_once) {
    // A driver that cannot open: the system falls back to the dummy driver in-process.
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    // Copied, because the pointer from getenv may no longer be valid after setenv.
    const std::string previous = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    App app(headless());
    // Optional, so that the system can be shut down before the environment variable is restored,
    // while the app is still alive.
    std::optional<AudioSystem> audio;
    {
        // Only the fallback's warnings are expected; later ones should show.
        ScopedLogSilence quiet;
        audio.emplace(app, AudioSystem::Mode::Device);
    }
    EXPECT_EQ(audio->log(), nullptr);
    ASSERT_TRUE(audio->mixerOpen());
    EXPECT_EQ(audio->driver(), "dummy");

    auto sound = audio->load(wav("short.wav", 150));
    auto ogg = audio->load(std::filesystem::path(CASTLE_SOURCE_DIR) / "tests/runtime/audio/data/tone.ogg");
    ASSERT_FALSE(ogg->isNull());

    // More plays than the game's 33 channels, all at once.
    std::vector<SoundChannel> crowd;
    for (int i = 0; i < 70; ++i) crowd.push_back(audio->play(ogg));
    for (const auto& ch : crowd) EXPECT_TRUE(ch.playing());
    audio->stopAll();

    int completions = 0, stoppedCompletions = 0;
    SoundChannel once = audio->play(sound, 0, 1, {0.0f, 0.7f});  // silent, two passes
    SoundChannel stopped = audio->play(ogg);
    Connection c1 = once.onComplete([&] { ++completions; });
    Connection c2 = stopped.onComplete([&] { ++stoppedCompletions; });
    // Both channels must really have started, so that stop() acts on a sound in progress. The
    // silent one has to advance as well.
    EXPECT_TRUE(stepUntil(app, [&] { return once.position() > 0 && stopped.position() > 0; }));
    stopped.stop();
    const double frozen = stopped.position();
    EXPECT_TRUE(stepUntil(app, [&] { return completions > 0; }));
    EXPECT_FALSE(once.playing());
    // One pass, not two: the position is that within the sound. The tolerance covers the fraction
    // of a frame cut off by wav().
    EXPECT_NEAR(once.position(), 150, 0.05);
    // Extra frames give a second completion, or one from the stopped channel, the chance to
    // appear.
    for (int i = 0; i < 30; ++i) app.step();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(stoppedCompletions, 0);
    EXPECT_DOUBLE_EQ(stopped.position(), frozen);
    EXPECT_EQ(audio->playingCount(), 0u);

    audio.reset();
    // A variable that was unset is unset again instead of being left empty.
    if (previous.empty()) {
        unsetenv("SDL_AUDIODRIVER");
    } else {
        setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    }
}

TEST_F(DeviceAudioTest, streams_play_one_at_a_time_through_the_music_player) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    App app(headless());
    AudioSystem audio(app, AudioSystem::Mode::Device);
    ASSERT_TRUE(audio.mixerOpen());
    auto first = audio.stream(writeWav(m_dir / "first.wav", 22050, 22050, 1));   // 1 s
    auto second = audio.stream(writeWav(m_dir / "second.wav", 4410, 22050, 1));  // 200 ms
    // On the device a stream does hold an open source, unlike in Recording mode.
    ASSERT_NE(first->stream(), nullptr);
    ASSERT_FALSE(second->isNull());

    int firstDone = 0, secondDone = 0;
    // Endless, so its completion below can only come from being replaced.
    SoundChannel a = audio.play(first, 0, AudioSystem::kForever);
    Connection ca = a.onComplete([&] { ++firstDone; });
    EXPECT_TRUE(stepUntil(app, [&] { return a.position() > 0; }));
    a.setTransform({0.5f, 0});
    // Each pass covers 50 to 200 ms, so the two take 300 ms.
    SoundChannel b = audio.play(second, 50, 1);  // takes the player; two passes from 50 ms
    Connection cb = b.onComplete([&] { ++secondDone; });
    EXPECT_TRUE(stepUntil(app, [&] { return firstDone == 1; })) << "the replaced stream ends";
    EXPECT_FALSE(a.playing());
    EXPECT_TRUE(stepUntil(app, [&] { return secondDone == 1; }));
    EXPECT_DOUBLE_EQ(b.position(), 200);
    for (int i = 0; i < 10; ++i) app.step();
    EXPECT_EQ(firstDone, 1);
    EXPECT_EQ(secondDone, 1);

    // The sound that lost the player can be played again, and a stop freezes a stream's position
    // just as it does for a decoded sound.
    SoundChannel c = audio.play(first);
    EXPECT_TRUE(stepUntil(app, [&] { return c.position() > 0; }));
    c.stop();
    const double frozen = c.position();
    for (int i = 0; i < 10; ++i) app.step();
    EXPECT_DOUBLE_EQ(c.position(), frozen);
    EXPECT_EQ(audio.playingCount(), 0u);
}

}  // namespace
}  // namespace rt::audio
