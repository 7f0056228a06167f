#include "game/ConstClass.h"
#include "game/TGlobalClass.h"
#include "game/base/Game.h"

#include "game/GameUiFixture.h"
#include "game/base/cImage.h"
#include "game/base/cQuad.h"
#include "game/base/cTextField.h"
#include "game/managers/EventManager.h"
#include "game/managers/QuestManager.h"
#include "game/managers/TutorialManager.h"
#include "game/managers/WindowClass.h"
#include "game/screens/HiddenObjectScreen.h"
#include "game/screens/Match3HexScreen.h"
#include "game/screens/Match3Screen.h"
#include "game/screens/PlumberScreen.h"
#include "game/windows/Macth3HexScreen/WPauseGame.h"
#include "game/windows/Match3Screen/WPauseGame.h"
#include "game/windows/PlumberScreen/WPauseGame.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "support/FakeWindow.h"
#include "support/ShellFixture.h"

#include <algorithm>
#include <cmath>

namespace {

using game::Game;
using Phase = game::Game::Phase;
using testsupport::ProbeScreen;

class GameTest : public testsupport::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The match-3 screen plays the mode it is given; these runs enter it as a clean aisle.
        game::TGlobalClass::state().M3GameMode = game::ConstClass::CLEAR_MODE;
        a = probe(1, "ScreenA");
        b = probe(4, "ScreenB");
        start(a.get());
    }
    int count(const std::string& sfx) { return played(sfx); }
    // Steps until the phase is idle and the gates stand open (at most `frames`).
    int settle(int frames = 400) {
        int n = 0;
        while (n < frames && !(root->phase() == Phase::Idle && root->gatesOpen() && root->gateRight->x() == 1024)) {
            step();
            ++n;
        }
        return n;
    }

    std::unique_ptr<ProbeScreen> a, b;
};

TEST_F(GameTest, builds_the_layers_in_order_with_the_gates_open) {
    auto& g = global();
    // Bottom to top; the overlay (catcher and three lines) lies above the gates.
    const std::vector<const rt::DisplayObject*> order = {
        g._gameS.get(),         g.tutorialManager.get(), g.windowManager.get(),      g.questManager.get(),
        g.eventManager.get(),   g.gateLayer.get(),       root->touchCatcher().get(), root->loadingLine().get(),
        root->infoLine().get(), root->tipLine().get()};
    ASSERT_EQ(root->numChildren(), static_cast<int>(order.size()));
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(root->childAt(static_cast<int>(i)).get(), order[i]) << i;
    EXPECT_EQ(g.gateLayer->childAt(0).get(), root->gateLeft.get());
    EXPECT_EQ(g.gateLayer->childAt(1).get(), root->gateRight.get());
    EXPECT_FLOAT_EQ(root->gateLeft->scaleX(), -1);
    EXPECT_TRUE(root->gatesOpen());
    EXPECT_FLOAT_EQ(root->gateRight->x(), 1024);
    EXPECT_FALSE(root->gateLeft->touchable());
    // Until the gate picture comes the gates show the empty 1 by 1 texture.
    EXPECT_FLOAT_EQ(root->gateLeft->imageWidth(), 1);
    EXPECT_FALSE(root->touchCatcher()->visible());
    EXPECT_EQ(a->startFrames.size(), 1u);
    EXPECT_EQ(root->phase(), Phase::Idle);
}

// The whole change on the frame clock: 0.5 s closing, 11 frames of fade-out, Kill and Start
// in one frame, 12 frames of fade-in, 0.5 s opening.
TEST_F(GameTest, one_screen_change_frame_by_frame) {
    const std::uint64_t f0 = app->frameCount();
    root->fadeToScreen(b.get(), 0.8, 0.5);
    EXPECT_EQ(count("gate_close"), 1);
    EXPECT_EQ(root->phase(), Phase::Closing);

    std::vector<double> music, sfx;
    std::vector<Phase> phases;
    std::vector<bool> open;
    for (int f = 1; f <= 90; ++f) {
        step();
        music.push_back(musicVolume());
        sfx.push_back(sfxVolume());
        phases.push_back(root->phase());
        open.push_back(root->gatesOpen());
        if (f == 15) {
            EXPECT_NEAR(root->gateLeft->x(), 256, 0.5);
            EXPECT_NEAR(root->gateRight->x(), 768, 0.5);
        }
        if (f == 29) {
            EXPECT_LT(root->gateLeft->x(), 512);
        }
        if (f == 30) {
            EXPECT_FLOAT_EQ(root->gateLeft->x(), 512);
            EXPECT_FLOAT_EQ(root->gateRight->x(), 512);
            EXPECT_TRUE(global()._onFade());
            EXPECT_TRUE(root->touchCatcher()->visible());
        }
        if (f == 52) {
            EXPECT_EQ(count("gate_open"), 1);
            EXPECT_FALSE(root->touchCatcher()->visible());
            EXPECT_FALSE(global()._onFade());
        }
    }
    // The gates shut in frame 30, which is the first of the 11 fade-out frames; the last
    // (frame 40) kills A and starts B.
    ASSERT_EQ(a->killFrames.size(), 1u);
    ASSERT_EQ(b->startFrames.size(), 1u);
    EXPECT_EQ(a->killFrames[0], f0 + 40);
    EXPECT_EQ(b->startFrames[0], f0 + 40);
    EXPECT_EQ(current(), b.get());
    EXPECT_EQ(game::Screens::currentSceneID, game::ScreenId{4});
    // Volumes (index = frame - 1): the ratio times the targets, 1 in frame 30 down to 0 in 40,
    // silent in 41 (ratio -0.1), then back up to 1 in frame 52, the 12th of the fade-in.
    for (int k = 0; k <= 10; ++k) {
        EXPECT_NEAR(music[29 + k], 0.8 * (10 - k) / 10.0, 1e-6) << "frame " << 30 + k;
        EXPECT_NEAR(sfx[29 + k], 0.5 * (10 - k) / 10.0, 1e-6) << "frame " << 30 + k;
    }
    EXPECT_EQ(music[40], 0.0);
    for (int k = 0; k <= 10; ++k) EXPECT_NEAR(music[41 + k], 0.8 * k / 10.0, 1e-6) << "frame " << 42 + k;
    EXPECT_EQ(phases[28], Phase::Closing);
    EXPECT_EQ(phases[29], Phase::FadeOut);
    EXPECT_EQ(phases[38], Phase::FadeOut);
    EXPECT_EQ(phases[39], Phase::FadeIn);  // B was ready in its Start
    EXPECT_EQ(phases[50], Phase::FadeIn);
    EXPECT_EQ(phases[51], Phase::Idle);  // frame 52: fadeComplete
    EXPECT_EQ(count("gate_open"), 1);
    // Opening: 0.5 s from frame 52.
    EXPECT_FALSE(open[80]);
    EXPECT_TRUE(open[81]);
    EXPECT_FLOAT_EQ(root->gateRight->x(), 1024);
}

TEST_F(GameTest, skip_flags_snap_the_gates_without_sound) {
    root->fadeToScreen(b.get(), 1, 1, /*skipOpen*/ true, /*skipClose*/ true);
    // The fade-out begins inside the call.
    EXPECT_FLOAT_EQ(root->gateLeft->x(), 512);
    EXPECT_FLOAT_EQ(root->gateRight->x(), 512);
    EXPECT_EQ(root->phase(), Phase::FadeOut);
    step(10);
    EXPECT_EQ(current(), a.get());
    step(1);
    EXPECT_EQ(current(), b.get());
    step(11);
    EXPECT_EQ(root->phase(), Phase::FadeIn);
    step(1);
    EXPECT_EQ(root->phase(), Phase::Idle);
    EXPECT_TRUE(root->gatesOpen());
    EXPECT_FLOAT_EQ(root->gateRight->x(), 1024);
    EXPECT_EQ(count("gate_close"), 0);
    EXPECT_EQ(count("gate_open"), 0);
}

TEST_F(GameTest, a_screen_that_is_not_ready_keeps_the_gates_shut_and_silent) {
    b->readyAtStart = false;
    root->fadeToScreen(b.get(), 1, 1, false, true);
    step(11 + 100);
    EXPECT_EQ(root->phase(), Phase::Loading);
    EXPECT_FLOAT_EQ(root->gateLeft->x(), 512);
    EXPECT_EQ(musicVolume(), 0.0);
    EXPECT_FLOAT_EQ(root->loadingAlpha(), 1);  // the overlay stays fully shown
    b->ready = true;
    step(12);
    EXPECT_EQ(root->phase(), Phase::Idle);
}

// A second request in each phase: accepted (the later target wins) or dropped.
TEST_F(GameTest, requests_in_each_phase) {
    struct Case {
        const char* name;
        int framesBefore;  // after a first request to B (skipClose false)
        Phase phase;
        bool accepted;
    } cases[] = {
        {"idle", -1, Phase::Idle, true},         {"closing", 10, Phase::Closing, true},
        {"fade-out", 35, Phase::FadeOut, false}, {"loading", 45, Phase::Loading, false},
        {"fade-in", 45, Phase::FadeIn, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto first = probe(8, "First");
        auto second = probe(5, "Second");
        if (c.phase == Phase::Loading) first->readyAtStart = false;
        if (c.framesBefore >= 0) {
            root->fadeToScreen(first.get());
            step(c.framesBefore);
        }
        ASSERT_EQ(root->phase(), c.phase);
        const int closes = count("gate_close");
        root->fadeToScreen(second.get());
        EXPECT_EQ(count("gate_close"), closes + (c.accepted ? 1 : 0));
        first->ready = true;
        settle();
        EXPECT_EQ(current(), c.accepted ? second.get() : first.get());
        EXPECT_EQ(second->startFrames.size(), c.accepted ? 1u : 0u);
        EXPECT_TRUE(first->killFrames.size() <= 1u);
        // Back to A for the next case.
        root->fadeToScreen(a.get(), 1, 1, false, true);
        settle();
        ASSERT_EQ(current(), a.get());
    }
}

TEST_F(GameTest, a_request_while_closing_restarts_the_gates_from_where_they_are) {
    root->fadeToScreen(b.get());
    step(15);
    const float x = root->gateLeft->x();
    auto c = probe(5, "C");
    root->fadeToScreen(c.get());
    step(1);
    EXPECT_GE(root->gateLeft->x(), x);
    step(28);
    EXPECT_EQ(root->phase(), Phase::Closing);  // a full 0.5 s from the second request
    step(1);
    EXPECT_EQ(root->phase(), Phase::FadeOut);
    step(11);
    EXPECT_EQ(current(), c.get());
    EXPECT_TRUE(b->startFrames.empty());
}

TEST_F(GameTest, the_current_screen_again_is_killed_and_started) {
    root->fadeToScreen(a.get(), 1, 1, false, true);
    settle();
    EXPECT_EQ(a->killFrames.size(), 1u);
    EXPECT_EQ(a->startFrames.size(), 2u);
    EXPECT_EQ(current(), a.get());
}

// Tip wait: entering the hidden-object (or match-3) screen shows a tip after 0.5 s and keeps
// the gates shut, silent and blinking "Tap anywhere to continue" until a tap.
TEST_F(GameTest, tip_wait_until_a_tap) {
    auto* ho = &game::Screens::getInstance().get<game::HiddenObjectScreen>();
    root->fadeToScreen(ho);
    step(30);
    EXPECT_TRUE(root->tipVisible());
    for (int i = 0; i < 30 && root->phase() != Phase::TipWait; ++i) step();
    EXPECT_EQ(current(), ho);
    EXPECT_EQ(root->phase(), Phase::TipWait);
    EXPECT_FALSE(global()._onFade());
    EXPECT_EQ(root->loadingText(), "Tap anywhere to continue");
    EXPECT_EQ(root->loadingColor(), 0x00FF00u);
    EXPECT_FLOAT_EQ(root->loadingSize(), 36);
    // The blink (counting from the next frame): 0.4 s to alpha 0, 0.4 s back to 1, again every 2 s.
    step(24);
    EXPECT_NEAR(root->loadingAlpha(), 0, 1e-3);
    step(24);
    EXPECT_NEAR(root->loadingAlpha(), 1, 1e-3);
    step(120 - 48 + 24);
    EXPECT_NEAR(root->loadingAlpha(), 0, 1e-3);
    step(300);
    EXPECT_EQ(root->phase(), Phase::TipWait);
    EXPECT_FLOAT_EQ(root->gateLeft->x(), 512);
    EXPECT_EQ(musicVolume(), 0.0);
    // Keys reach the waiting screen; no key leaves the application.
    EXPECT_TRUE(root->onExit(rt::Key::Escape));

    tap(300, 300);
    EXPECT_EQ(musicVolume(), 1.0);
    EXPECT_EQ(root->loadingColor(), 0xFFFFFFu);
    EXPECT_FLOAT_EQ(root->loadingSize(), 32);
    EXPECT_FALSE(root->tipVisible());
    EXPECT_FALSE(root->touchCatcher()->visible());
    EXPECT_EQ(count("gate_open"), 1);
    step(30);
    EXPECT_TRUE(root->gatesOpen());
    EXPECT_EQ(root->phase(), Phase::Idle);
    // The blink is gone for good.
    const float alpha = root->loadingAlpha();
    step(200);
    EXPECT_FLOAT_EQ(root->loadingAlpha(), alpha);
}

// Leaving the tip wait by a new change: a new closing phase, the blink stops and the line
// takes its style back; a tap during that closing does not open the gates.
TEST_F(GameTest, a_request_in_the_tip_wait_starts_a_new_closing) {
    auto* m3 = &game::Screens::getInstance().get<game::Match3Screen>();
    root->fadeToScreen(m3, 1, 1, false, true);
    step(40);
    ASSERT_EQ(root->phase(), Phase::TipWait);
    root->fadeToScreen(b.get());
    EXPECT_EQ(root->phase(), Phase::Closing);
    EXPECT_EQ(root->loadingColor(), 0xFFFFFFu);
    EXPECT_FLOAT_EQ(root->loadingSize(), 32);
    EXPECT_FALSE(root->tipVisible());
    tap(300, 300);
    EXPECT_EQ(root->phase(), Phase::Closing);
    step(28);
    EXPECT_EQ(root->phase(), Phase::FadeOut);
    EXPECT_FLOAT_EQ(root->gateLeft->x(), 512);
    settle();
    EXPECT_EQ(current(), b.get());
    EXPECT_EQ(root->loadingText(), "[now_loading]");
    const float alpha = root->loadingAlpha();
    step(200);
    EXPECT_FLOAT_EQ(root->loadingAlpha(), alpha);
}

TEST_F(GameTest, muted_channels_are_never_touched_by_a_change) {
    global().setMuteMusic(true);
    global().setMuteSound(true);
    root->fadeToScreen(b.get(), 1, 1, false, true);
    for (int i = 0; i < 30; ++i) {
        step();
        EXPECT_EQ(musicVolume(), 0.0);
        EXPECT_EQ(sfxVolume(), 0.0);
    }
}

TEST_F(GameTest, keys_go_to_the_current_screen_outside_a_change) {
    EXPECT_TRUE(root->onExit(rt::Key::Back));
    EXPECT_FALSE(root->onExit('A'));
    input(rt::InputEvent::Type::KeyDown, 0, 0, rt::Key::Escape);
    step();
    EXPECT_EQ(a->keys, (std::vector<int>{rt::Key::Back, 'A', rt::Key::Escape}));
    // While closing the old screen still gets them; during the fade-out nobody does.
    root->fadeToScreen(b.get());
    EXPECT_TRUE(root->onExit(rt::Key::Escape));
    EXPECT_EQ(a->keys.size(), 4u);
    step(35);
    EXPECT_TRUE(root->onExit(rt::Key::Escape));
    EXPECT_TRUE(root->onExit(rt::Key::Back));
    EXPECT_EQ(a->keys.size(), 4u);
    EXPECT_TRUE(b->keys.empty());
}

}  // namespace

namespace {

// Focus loss and return per screen kind: which screens pause, and which resume on return.
class GameFocusTest : public testsupport::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The match-3 screen plays the mode it is given; these runs enter it as a clean aisle.
        game::TGlobalClass::state().M3GameMode = game::ConstClass::CLEAR_MODE;
        game::TSettings::handleDeactivate = "true";
        other = probe(1, "MainMenuScreen");
        start(other.get());
    }
    void enter(game::ScreenBase* s) {
        root->fadeToScreen(s, 1, 1, true, true);
        for (int i = 0; i < 30 && (root->phase() != Phase::Idle && root->phase() != Phase::TipWait); ++i) step();
    }
    void focus(bool lost) {
        input(lost ? rt::InputEvent::Type::FocusLost : rt::InputEvent::Type::FocusGained);
        input(lost ? rt::InputEvent::Type::Deactivate : rt::InputEvent::Type::Activate);
        step();
    }
    std::unique_ptr<ProbeScreen> other;
};

TEST_F(GameFocusTest, pauses_game_screens_and_resumes_only_the_hidden_object_screen) {
    auto& s = game::Screens::getInstance();
    struct Case {
        const char* name;
        game::ScreenBase* screen;
        std::function<bool()> paused;
        bool resumedOnReturn;
    } cases[] = {
        {"hidden object", &s.get<game::HiddenObjectScreen>(), [&] { return s.get<game::HiddenObjectScreen>().paused; },
         true},
        {"match-3", &s.get<game::Match3Screen>(), [&] { return s.get<game::Match3Screen>().paused; }, false},
        {"fireworks", &s.get<game::PlumberScreen>(), [&] { return s.get<game::PlumberScreen>().paused; }, false},
        {"honey", &s.get<game::Match3HexScreen>(), [&] { return s.get<game::Match3HexScreen>().paused; }, false},
        {"menu", other.get(), [] { return false; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enter(c.screen);
        if (root->phase() == Phase::TipWait) tap(500, 300);
        step(31);
        ASSERT_EQ(current(), c.screen);
        ASSERT_TRUE(root->gatesOpen());
        const bool gameScreen = c.screen != other.get();
        sound().playMusic("music");
        focus(true);
        EXPECT_TRUE(root->paused());
        EXPECT_TRUE(display->renderingStopped());
        EXPECT_TRUE(musicPaused());
        EXPECT_EQ(sfxVolume(), 0.0);
        EXPECT_EQ(c.paused(), gameScreen);
        // A second loss changes nothing.
        focus(true);
        focus(false);
        EXPECT_FALSE(root->paused());
        EXPECT_FALSE(display->renderingStopped());
        EXPECT_FALSE(musicPaused());
        EXPECT_EQ(sfxVolume(), 1.0);
        EXPECT_EQ(c.paused(), gameScreen && !c.resumedOnReturn);
        if (c.screen == &s.get<game::Match3Screen>()) s.get<game::Match3Screen>().resumeGame();
        if (c.screen == &s.get<game::PlumberScreen>()) s.get<game::PlumberScreen>().resumeGame();
        if (c.screen == &s.get<game::Match3HexScreen>()) s.get<game::Match3HexScreen>().resumeGame();
    }
}

TEST_F(GameFocusTest, without_the_setting_focus_loss_changes_nothing) {
    game::TSettings::handleDeactivate = "false";
    enter(&game::Screens::getInstance().get<game::PlumberScreen>());
    sound().playMusic("music");
    focus(true);
    EXPECT_FALSE(root->paused());
    EXPECT_FALSE(game::Screens::getInstance().get<game::PlumberScreen>().paused);
    EXPECT_FALSE(musicPaused());
}

// The frame handler stands still while the application is away; the change goes on after.
TEST_F(GameFocusTest, focus_loss_freezes_a_change_until_return) {
    auto b = probe(4, "B");
    root->fadeToScreen(b.get(), 1, 1, false, true);
    step(5);
    focus(true);
    step(100);
    EXPECT_EQ(current(), other.get());
    EXPECT_EQ(root->phase(), Phase::FadeOut);
    focus(false);
    step(6);
    EXPECT_EQ(current(), b.get());
}

// A game screen paused by focus loss while the gates close must not freeze them: the
// change still ends, and the paused screen is killed behind the gates.
TEST_F(GameFocusTest, focus_loss_while_the_gates_move_never_leaves_them_stuck) {
    auto& s = game::Screens::getInstance();
    auto* m3 = &s.get<game::Match3Screen>();
    enter(m3);
    tap(500, 300);
    step(31);
    ASSERT_TRUE(root->gatesOpen());
    auto b = probe(4, "B");
    root->fadeToScreen(b.get());
    step(10);
    focus(true);
    EXPECT_TRUE(m3->paused);
    step(40);
    EXPECT_FLOAT_EQ(root->gateLeft->x(), 512);  // the gates went on shutting
    focus(false);
    EXPECT_TRUE(m3->paused);  // the match-3 board waits for its pause window
    step(11 + 12 + 30);
    EXPECT_EQ(current(), b.get());
    EXPECT_TRUE(root->gatesOpen());
    EXPECT_FALSE(m3->paused);  // its Kill let go of what it paused
}

}  // namespace

namespace {

using WMatch3Pause = game::windows::Match3Screen::WPauseGame;
// A stand-in of any other window.
using WOther = testsupport::FakeWindow<"windows.AllScreen::WOther">;

class GameFocusWindowTest : public GameFocusTest {
protected:
    void SetUp() override {
        GameFocusTest::SetUp();
        wm = global().windowManager.get();
        wm->windowAtlas = gametest::testWindowAtlas();
        wm->initWindow();
    }
    void reach(game::ScreenBase* s) {
        enter(s);
        if (root->phase() == Phase::TipWait) tap(500, 300);
        step(31);
        ASSERT_EQ(current(), s);
    }
    game::WindowManager* wm = nullptr;
};

TEST_F(GameFocusWindowTest, the_pause_window_opens_only_over_no_other_window) {
    auto& s = game::Screens::getInstance();
    reach(&s.get<game::Match3Screen>());
    focus(true);
    EXPECT_EQ(wm->currentActiveWindow(), "WPauseGame");
    step(40);
    EXPECT_FLOAT_EQ(WMatch3Pause::container->scaleX(), 1);  // its opening ran although the board is paused
    focus(false);
    EXPECT_TRUE(s.get<game::Match3Screen>().paused);
    wm->hideAllWindow();
    s.get<game::Match3Screen>().resumeGame();

    // With a window open: paused under it, no pause window, and still paused on return.
    wm->showWindow<WOther>();
    step(40);
    focus(true);
    EXPECT_EQ(wm->openWindows(), (std::vector<std::string>{"WOther"}));
    EXPECT_TRUE(s.get<game::Match3Screen>().paused);
    focus(false);
    EXPECT_TRUE(s.get<game::Match3Screen>().paused);
}

// Every way into a puzzle pause, over no window and over another one: the HUD button and the
// keys do nothing under a window; focus loss pauses under it; nothing but Resume resumes.
TEST_F(GameFocusWindowTest, every_way_into_a_puzzle_pause) {
    auto& s = game::Screens::getInstance();
    struct Screen {
        game::PlayScreen* screen;
        const char* window;
    } screens[] = {
        {&s.get<game::Match3Screen>(), "windows.Match3Screen::WPauseGame"},
        {&s.get<game::Match3HexScreen>(), "windows.Macth3HexScreen::WPauseGame"},
        {&s.get<game::PlumberScreen>(), "windows.PlumberScreen::WPauseGame"},
    };
    enum class Way { HudPause, Back, Escape, FocusLoss };
    const char* wayNames[] = {"HUD Pause", "Back", "Escape", "focus loss"};
    for (const Screen& sc : screens) {
        reach(sc.screen);
        for (Way way : {Way::HudPause, Way::Back, Way::Escape, Way::FocusLoss}) {
            for (bool windowOpen : {false, true}) {
                SCOPED_TRACE(sc.screen->className() + ", " + wayNames[static_cast<int>(way)] +
                             (windowOpen ? ", a window open" : ", no window"));
                if (windowOpen) {
                    wm->showWindow<WOther>();
                    step(40);
                }
                switch (way) {
                    case Way::HudPause: sc.screen->pauseFromPlayer(); break;
                    case Way::Back: input(rt::InputEvent::Type::KeyDown, 0, 0, rt::Key::Back); break;
                    case Way::Escape: input(rt::InputEvent::Type::KeyDown, 0, 0, rt::Key::Escape); break;
                    case Way::FocusLoss: focus(true); break;
                }
                step();
                EXPECT_EQ(sc.screen->paused, !windowOpen || way == Way::FocusLoss);
                EXPECT_EQ(wm->currentActiveWindowDefinitionName(),
                          windowOpen ? "windows.AllScreen::WOther" : sc.window);
                if (way == Way::FocusLoss) {
                    focus(false);
                    EXPECT_TRUE(sc.screen->paused);
                }
                wm->hideAllWindow();
                sc.screen->resumeGame();
            }
        }
    }
}

TEST_F(GameFocusWindowTest, the_hidden_object_screen_stays_paused_under_a_window_unless_memorising) {
    auto* ho = &game::Screens::getInstance().get<game::HiddenObjectScreen>();
    reach(ho);
    focus(true);
    EXPECT_EQ(wm->currentActiveWindow(), "WPauseGame");
    focus(false);
    EXPECT_TRUE(ho->paused);  // the player resumes from the pause window
    ho->onMemorize = true;
    focus(true);
    focus(false);
    EXPECT_FALSE(ho->paused);
    ho->onMemorize = false;
}

}  // namespace
