/*
 * Runs the three pause windows of the puzzle screens through the same checks. members() pairs each
 * window class with its screen and its full-screen button, and the tests loop over these pairs,
 * opening a window, pressing buttons through its handler and reading the widgets back. Mute flags,
 * saved settings and the device flag are global and outlast a window, so a test sets those it
 * depends on and hides the window before moving to the next member.
 */
#include "game/windows/Match3Screen/PuzzlePause.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/TSaveData.h"
#include "game/base/Screens.h"
#include "game/base/cButton.h"
#include "game/base/cTextField.h"
#include "game/screens/Match3HexScreen.h"
#include "game/screens/Match3Screen.h"
#include "game/screens/PlumberScreen.h"
#include "game/windows/HiddenObjectScreen/HOWindowFixture.h"
#include "game/windows/Macth3HexScreen/WPauseGame.h"
#include "game/windows/Match3Screen/WConfirmToDecor.h"
#include "game/windows/Match3Screen/WPauseGame.h"
#include "game/windows/PlumberScreen/WPauseGame.h"
#include "runtime/display/Image.h"

#include <functional>
#include <vector>

namespace {

using game::ButtonID;
namespace m3 = game::windows::Match3Screen;

// One member of the family as the tests drive it.
struct Member {
    // The window class and the screen are held by reference, so a copied Member still points at
    // the same shared objects, and a change to the screen's paused flag shows through it.
    const char* name;
    const game::WindowClass& window;
    game::PlayScreen& screen;
    bool localised;
    // A function instead of a stored pointer, so the button is read at the time of the check,
    // after the window has been shown.
    std::function<std::shared_ptr<game::cButton>()> fullscreen;
};

class PuzzlePauseTest : public gametest::HOWindowFixture {
protected:
    void SetUp() override {
        HOWindowFixture::SetUp();
        // textureOf() compares names only, so both colours can share one rectangle.
        for (const char* t : {"blue_button", "red_button"}) wm->windowAtlas->addRegion(t, {0, 400, 40, 40});
    }
    std::vector<Member> members() {
        auto& s = game::Screens::getInstance();
        return {
            {"match-3", game::WindowClass::of<m3::WPauseGame>(), s.get<game::Match3Screen>(), false,
             [] { return m3::WPauseGame::fullscreenButton; }},
            {"honey", game::WindowClass::of<game::windows::Macth3HexScreen::WPauseGame>(),
             s.get<game::Match3HexScreen>(), true,
             [] { return game::windows::Macth3HexScreen::WPauseGame::fullscreenButton; }},
            {"fireworks", game::WindowClass::of<game::windows::PlumberScreen::WPauseGame>(),
             s.get<game::PlumberScreen>(), true,
             [] { return game::windows::PlumberScreen::WPauseGame::fullscreenButton; }},
        };
    }
    // Gives null when the object under the key is not a cButton.
    static std::shared_ptr<game::cButton> widget(const Member& m, const char* key) {
        return std::dynamic_pointer_cast<game::cButton>(m.window.objectsDictionary()->at(key));
    }
    // The visible texts of the window's labels, top to bottom as added.
    static std::vector<std::string> labels(const Member& m) {
        std::vector<std::string> out;
        for (const auto& child : m.window.container()->children())
            if (auto t = std::dynamic_pointer_cast<game::cTextField>(child); t && t->visible() && t->x() == 400)
                out.push_back(t->text());
        return out;
    }
    // An empty string stands for a missing button, background or texture, so a comparison with a
    // colour name fails cleanly.
    static std::string textureOf(const std::shared_ptr<game::cButton>& b) {
        return b && b->mBackground && b->mBackground->texture() ? b->mBackground->texture()->name : std::string();
    }
};

// The rows are 100 apart in both layouts. Without the third row the phone's start 60 lower, at 220
// instead of 160.
TEST(PuzzlePauseRows, desktop_has_three_rows_phones_two_lower) {
    const auto desk = m3::PuzzlePause::rows(true);
    EXPECT_EQ(std::vector<float>({desk.music, desk.sound, desk.fullScreen}), std::vector<float>({160, 260, 360}));
    EXPECT_TRUE(desk.fullScreenShown);
    const auto phone = m3::PuzzlePause::rows(false);
    EXPECT_EQ(std::vector<float>({phone.music, phone.sound}), std::vector<float>({220, 320}));
    EXPECT_FALSE(phone.fullScreenShown);
}

TEST_F(PuzzlePauseTest, every_member_shows_the_switches_as_they_stand) {
    auto* g = &game::Global::getInstance();
    for (bool desktop : {true, false}) {
        game::TGlobalClass::state().desktopVersion = desktop;
        for (const Member& m : members()) {
            SCOPED_TRACE(std::string(m.name) + (desktop ? " desktop" : " phone"));
            // Music and sound get opposite settings so that swapped switches would show. The
            // captions tell whether the sound is heard, not the flag: muted reads OFF on red,
            // unmuted reads ON on blue.
            g->setMuteMusic(true);
            g->setMuteSound(false);
            game::TSaveData::state().fullScreen = true;
            wm->showWindow(m.window, std::nullopt, false);
            // All three windows are called WPauseGame, so only the qualified name tells which one
            // is open.
            EXPECT_EQ(wm->currentActiveWindowDefinitionName(), m.window.qualifiedName());
            EXPECT_EQ(widget(m, "buttonLeft")->idx, ButtonID::DECOR_BUTTON);
            EXPECT_EQ(widget(m, "buttonRight")->idx, ButtonID::RESUME_BUTTON);
            if (desktop)
                EXPECT_EQ(labels(m), (std::vector<std::string>{"Music: ", "Sound: ", "Full Screen: "}));
            else
                EXPECT_EQ(labels(m), (std::vector<std::string>{"Music: ", "Sound: "}));
            auto music = widget(m, "musicButton");
            auto sound = widget(m, "soundButton");
            EXPECT_EQ(music->text(), "OFF");
            EXPECT_EQ(textureOf(music), "red_button");
            EXPECT_EQ(sound->text(), "ON");
            EXPECT_EQ(textureOf(sound), "blue_button");
            EXPECT_EQ(music->y(), desktop ? 160 : 220);
            EXPECT_EQ(m.fullscreen()->visible(), desktop);
            // The text is kept up to date on a phone as well, although the button is hidden there.
            EXPECT_EQ(m.fullscreen()->text(), "ON");
            wm->hideAllWindow();
        }
    }
}

// The match-3 member as a player sees it on each kind of device: PAUSED over Throne Room (left)
// and Resume (right), each label on its switch's line, the switches at x 600.
TEST_F(PuzzlePauseTest, the_match3_window_lays_its_rows_by_device) {
    struct Case {
        bool desktop;
        std::vector<float> rows;  // music, sound, full screen
        bool fullScreenShown;
    };
    // On a phone the full-screen row still gets its place at y 420 but stays hidden, so position
    // and visibility are checked apart.
    for (const Case& c : {Case{true, {160, 260, 360}, true}, Case{false, {220, 320, 420}, false}}) {
        SCOPED_TRACE(c.desktop ? "desktop" : "phone");
        game::TGlobalClass::state().desktopVersion = c.desktop;
        // Copied out because the vector from members() is gone at the end of this statement.
        const Member m = members().front();
        wm->showWindow(m.window, std::nullopt, false);
        auto title = std::dynamic_pointer_cast<game::cTextField>(m.window.objectsDictionary()->at("widgetNotifMenu"));
        ASSERT_TRUE(title);
        EXPECT_EQ(title->text(), game::LanguageClass::Loc("pause"));
        auto left = widget(m, "buttonLeft");
        auto right = widget(m, "buttonRight");
        EXPECT_EQ(left->text(), "Throne Room");
        EXPECT_EQ(right->text(), "Resume");
        EXPECT_LT(left->x(), right->x());
        const std::shared_ptr<game::cButton> switches[] = {widget(m, "musicButton"), widget(m, "soundButton"),
                                                           m.fullscreen()};
        std::vector<std::shared_ptr<game::cTextField>> rowLabels;
        // Unlike labels(), this keeps hidden fields too, so three labels are expected on both
        // kinds of device.
        for (const auto& child : m.window.container()->children())
            if (auto t = std::dynamic_pointer_cast<game::cTextField>(child); t && t->x() == 400) rowLabels.push_back(t);
        // The loop below indexes three labels, so a different count has to end the test here.
        ASSERT_EQ(rowLabels.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(switches[i]->x(), 600);
            EXPECT_EQ(switches[i]->y(), c.rows[i]);
            EXPECT_EQ(rowLabels[i]->y(), c.rows[i]);
            const bool shown = i < 2 || c.fullScreenShown;
            EXPECT_EQ(switches[i]->visible(), shown);
            EXPECT_EQ(rowLabels[i]->visible(), shown);
        }
        wm->hideAllWindow();
    }
}

TEST_F(PuzzlePauseTest, switches_act_at_once_and_save) {
    auto* g = &game::Global::getInstance();
    game::TGlobalClass::state().desktopVersion = true;
    for (const Member& m : members()) {
        SCOPED_TRACE(m.name);
        // The live flag and the saved one start out equal, and one press must flip both together
        // with the caption and colour.
        g->setMuteMusic(true);
        game::TSaveData::state().muteMusic = true;
        game::TSaveData::state().fullScreen = true;
        wm->showWindow(m.window, std::nullopt, false);
        m.window.handleButton(ButtonID::MUSIC_BUTTON);
        EXPECT_FALSE(g->MuteMusic());
        EXPECT_FALSE(game::TSaveData::state().muteMusic);
        EXPECT_EQ(widget(m, "musicButton")->text(), "ON");
        EXPECT_EQ(textureOf(widget(m, "musicButton")), "blue_button");
        m.window.handleButton(ButtonID::SOUND_BUTTON);
        EXPECT_TRUE(g->MuteSound());
        EXPECT_TRUE(game::TSaveData::state().muteSound);
        EXPECT_EQ(widget(m, "soundButton")->text(), "OFF");
        // Puts the sound back on. The flag is shared by all members, so the next one would
        // otherwise start muted and its first press would unmute.
        m.window.handleButton(ButtonID::SOUND_BUTTON);
        // From true the two presses give false and then true, which also leaves the setting as it
        // was found.
        for (bool expected : {false, true}) {
            m.window.handleButton(ButtonID::FULLSCREEN_BUTTON);
            EXPECT_EQ(game::TSaveData::state().fullScreen, expected);
            EXPECT_EQ(m.fullscreen()->text(), expected ? "ON" : "OFF");
        }
        // A reopening reads the switches again.
        wm->hideAllWindow();
        wm->showWindow(m.window, std::nullopt, false);
        EXPECT_EQ(widget(m, "musicButton")->text(), "ON");
        wm->hideAllWindow();
    }
}

TEST_F(PuzzlePauseTest, only_the_match3_member_keeps_english_under_another_language) {
    // The translations differ from the English words in every caption checked, so a lookup that
    // was skipped, or one made by the match-3 window, shows up at once.
    game::LanguageClass::buildTable(
        "Key,value\npause,PAUSE\nMusic,Musik\nSound,Ton\nFull Screen,Vollbild\nON,AN\nOFF,AUS\n");
    game::TGlobalClass::state().desktopVersion = true;
    game::Global::getInstance().setMuteMusic(false);
    for (const Member& m : members()) {
        SCOPED_TRACE(m.name);
        wm->showWindow(m.window, std::nullopt, false);
        if (m.localised) {
            EXPECT_EQ(labels(m), (std::vector<std::string>{"Musik: ", "Ton: ", "Vollbild: "}));
            EXPECT_EQ(widget(m, "musicButton")->text(), "AN");
        } else {
            EXPECT_EQ(labels(m), (std::vector<std::string>{"Music: ", "Sound: ", "Full Screen: "}));
            EXPECT_EQ(widget(m, "musicButton")->text(), "ON");
        }
        wm->hideAllWindow();
    }
}

// Throne Room leads to a question, and No must lead back to the very window that asked, with the
// game still paused. Only Resume lifts the pause, and at once, before the window has finished
// closing.
TEST_F(PuzzlePauseTest, resume_resumes_its_own_screen_and_throne_room_asks_first) {
    for (const Member& m : members()) {
        SCOPED_TRACE(m.name);
        m.screen.pauseGame();
        wm->showWindow(m.window, std::nullopt, false);
        m.window.handleButton(ButtonID::DECOR_BUTTON);
        run(0.1);
        ASSERT_EQ(wm->currentActiveWindow(), "WConfirmToDecor");
        EXPECT_TRUE(m.screen.paused);
        m3::WConfirmToDecor::handleButton(ButtonID::NO_BUTTON);
        run(0.5);
        // Compares the qualified name, because returning to another member's WPauseGame would look
        // right by the short name.
        ASSERT_EQ(wm->currentActiveWindowDefinitionName(), m.window.qualifiedName());
        EXPECT_TRUE(m.screen.paused);
        m.window.handleButton(ButtonID::RESUME_BUTTON);
        EXPECT_FALSE(m.screen.paused);
        run(0.5);
        EXPECT_EQ(wm->currentActiveWindow(), "");
    }
}

// Yes reloads the profile from the store: 40 coins were saved, so the unsaved 999 is dropped. The
// 77 set afterwards must survive a second Yes, which shows that the reload does not run again.
TEST_F(PuzzlePauseTest, yes_drops_the_unsaved_profile_once) {
    game::TPlayerData::state().totalCoins = 40;
    saveProfile();
    const Member m = members().front();
    wm->showWindow(m.window, std::nullopt, false);
    m.window.handleButton(ButtonID::DECOR_BUTTON);
    run(0.1);
    game::TPlayerData::state().totalCoins = 999;  // the abandoned play's, not given to the store
    m3::WConfirmToDecor::handleButton(ButtonID::YES_BUTTON);
    EXPECT_EQ(game::TPlayerData::state().totalCoins, 40);
    game::TPlayerData::state().totalCoins = 77;
    m3::WConfirmToDecor::handleButton(ButtonID::YES_BUTTON);
    EXPECT_EQ(game::TPlayerData::state().totalCoins, 77);
}

}  // namespace
