/*
 * Drives SoundAsset and the SoundLib singleton through a headless app and an audio system in
 * recording mode, so that the tests can read from a log what was played or stopped. The asset
 * finds a sound by its name and SoundLib gives it a channel: effects take turns, music has a
 * channel of its own. The tests move time on by stepping the app, 60 frames to the second, and
 * compare positions and log entries with the frames run.
 */
#include "game/base/Global.h"
#include "game/base/SoundAsset.h"
#include "game/base/sound/SoundLib.h"
#include "runtime/app/App.h"
#include "runtime/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include "support/SilentWav.h"

#include <cstring>
#include <vector>

namespace {

using Kind = rt::audio::SoundLogEntry::Kind;

using testsupport::silentWav;

class SoundLibTest : public testing::Test {
protected:
    // Global and SoundLib outlive a single test, so both are cleared before the asset is filled.
    // The effects last 200 ms and the music 1000 ms, and the frame counts below rely on these
    // lengths.
    SoundLibTest() : m_app(options()), m_audio(m_app, rt::audio::AudioSystem::Mode::Recording) {
        game::Global::reset();
        game::SoundLib::reset();
        m_asset.firstInit();
        for (const char* name : {"button_click", "gate_close"}) {
            auto wav = silentWav(200);
            m_asset.addSound(name, m_audio.decode(wav.data(), wav.size(), name));
        }
        auto music = silentWav(1000);
        m_asset.addSound("BGM_Menu", m_audio.decode(music.data(), music.size(), "BGM_Menu"));
        // The name differs from the first piece's only in letter case. It is decoded as "second",
        // so the log can tell which of the two was played.
        auto other = silentWav(1000);
        m_asset.addSound("bgm_menu", m_audio.decode(other.data(), other.size(), "second"));  // ignored
    }
    ~SoundLibTest() override {
        // This body runs before the members are destroyed, so the singletons are reset while the
        // audio system still exists.
        game::SoundLib::reset();
        game::Global::reset();
    }
    static rt::Options options() {
        rt::Options o;
        o.headless = true;
        return o;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) m_app.step();
    }
    rt::audio::SoundLog& log() { return *m_audio.log(); }
    const game::MixerChannel& music() { return game::SoundLib::getInstance().channel(game::SoundLib::kMusicChannel); }

    // The order matters: m_audio is built from m_app, and destruction runs in reverse.
    rt::App m_app;
    rt::audio::AudioSystem m_audio;
    game::SoundAsset m_asset;
};

TEST_F(SoundLibTest, effects_cycle_through_32_channels_and_the_33rd_cuts_the_first) {
    auto& lib = game::SoundLib::getInstance();
    m_asset.playSFX("BUTTON_click");  // any letter case
    EXPECT_EQ(lib.channelCnt(), 1);
    const auto firstId = lib.channel(1).channel.id();
    EXPECT_TRUE(lib.channel(1).channel.playing());
    // The first effect took channel 1; these 31 take 2 to 31 and then 0. No frame is run, so the
    // first one is still playing when the 33rd needs its channel.
    for (int i = 0; i < 31; ++i) m_asset.playSFX("button_click");
    EXPECT_EQ(lib.channelCnt(), 0);  // 1..31, then 0
    EXPECT_EQ(log().count(Kind::Stop), 0u);
    m_asset.playSFX("button_click");  // the 33rd: channel 1 again
    EXPECT_EQ(lib.channelCnt(), 1);
    ASSERT_NE(log().last(Kind::Stop), nullptr);
    EXPECT_EQ(log().last(Kind::Stop)->channel, firstId);
    m_asset.playSFX("nothing_by_this_name");
    EXPECT_EQ(lib.channelCnt(), 1);
}

TEST_F(SoundLibTest, music_restarts_by_name_and_the_first_registration_wins) {
    m_asset.playMusic("BGM_Menu");
    ASSERT_EQ(log().count(Kind::Play, "BGM_Menu"), 1u);
    EXPECT_EQ(log().last(Kind::Play)->loops, game::SoundLib::kForever);  // a fresh channel loops by count
    EXPECT_EQ(log().count(Kind::Play, "second"), 0u);
    frames(30);
    m_asset.playMusic("bgm_menu");  // the same piece starts again from the beginning
    EXPECT_EQ(log().count(Kind::Play, "BGM_Menu"), 2u);
    EXPECT_EQ(log().last(Kind::Play)->startMs, 0.0);
    const auto playing = music().channel.id();
    m_asset.playMusic("no_such_music");
    EXPECT_EQ(music().channel.id(), playing);
    EXPECT_TRUE(music().channel.playing());
}

TEST_F(SoundLibTest, paused_music_finishes_from_its_position_then_loops_from_the_start) {
    m_asset.playMusic("BGM_Menu");
    frames(30);  // half a second in
    m_asset.PauseMusic();
    EXPECT_EQ(music().state, game::MixerChannel::kPaused);
    EXPECT_NEAR(music().pausepos, 500.0, 20.0);
    // A second passes while paused; resuming near 500 ms shows that the position stood still.
    frames(60);
    m_asset.ResumeMusic();
    EXPECT_EQ(music().state, game::MixerChannel::kPlaying);
    ASSERT_NE(log().last(Kind::Play), nullptr);
    const auto resumed = *log().last(Kind::Play);  // a copy: the log grows below
    EXPECT_NEAR(resumed.startMs, 500.0, 20.0);
    EXPECT_EQ(resumed.loops, 0);
    // 40 frames are about 667 ms, more than the 500 ms left. The resumed play has no loops, so the
    // restart appears as a new Play entry on another channel.
    frames(40);  // the rest of the piece ends, and it starts over from 0
    ASSERT_NE(log().last(Kind::Play), nullptr);
    const auto again = *log().last(Kind::Play);
    EXPECT_NE(again.channel, resumed.channel);
    EXPECT_EQ(again.startMs, 0.0);
}

TEST_F(SoundLibTest, mute_switches_act_on_volumes_and_keep_the_music_advancing) {
    auto& g = game::Global::getInstance();
    // m_asset is moved from here, so the rest of the test plays through the asset that Global
    // holds.
    g._soundAsset = std::make_unique<game::SoundAsset>();
    *g._soundAsset = std::move(m_asset);
    g.setMuteMusic(true);
    g._soundAsset->playMusic("BGM_Menu");
    EXPECT_FLOAT_EQ(log().last(Kind::Play)->transform.volume, 0.0f);  // starts silent
    frames(30);
    EXPECT_GT(music().channel.position(), 400.0);  // silent but advancing
    g.setMuteMusic(false);
    EXPECT_FLOAT_EQ(music().channel.transform().volume, 1.0f);

    g._soundAsset->playSFX("gate_close");
    // Music does not advance the effect counter, so the first effect of this test sits in channel
    // 1.
    const auto& effect = game::SoundLib::getInstance().channel(1);
    ASSERT_TRUE(effect.channel.playing());
    g.setMuteSound(true);
    EXPECT_FLOAT_EQ(effect.channel.transform().volume, 0.0f);  // silenced at once
    const auto plays = log().count(Kind::Play);
    g._soundAsset->playSFX("gate_close");
    EXPECT_EQ(log().count(Kind::Play), plays);  // nothing plays while muted
}

}  // namespace
