/*
 * Checks the pause window's layout, its relax switch and the way out to the map. The row positions
 * come from a pure function and are tested without a stage; the other tests open the window and
 * feed button ids to its handler. Leaving goes through WConfirmToMap, where yes drops unsaved
 * profile changes and no leads back to the pause window. The kind of play is read from shared
 * global state, which each case sets before opening.
 */
#include "game/windows/HiddenObjectScreen/WPauseGame.h"

#include "HOWindowFixture.h"
#include "game/ButtonID.h"
#include "game/ConstClass.h"
#include "game/TGlobalClass.h"
#include "game/base/cButton.h"
#include "game/hiddenobject/HOClass.h"
#include "game/windows/HiddenObjectScreen/WConfirmToMap.h"

namespace {

using game::ButtonID;
using game::windows::HiddenObjectScreen::WConfirmToMap;
using game::windows::HiddenObjectScreen::WPauseGame;

// Phone rows are 100 apart and desktop rows 70, to make room for the full-screen switch. In a
// desktop quest play the hidden relax row gives its place to full screen, so that one moves from
// 360 up to 290.
TEST(WPauseGameRows, by_kind_of_play_and_platform) {
    struct Case {
        bool storyPast, desktop;
        float music, sound, relax, full;
        bool relaxShown, fullShown;
    };
    const Case cases[] = {
        {false, false, 220, 320, 420, 520, false, false},  // a quest play on a phone
        {true, false, 150, 250, 350, 450, true, false},    // the second story level on a phone
        {true, true, 150, 220, 290, 360, true, true},      // the same on desktop
        {false, true, 150, 220, 290, 290, false, true},    // a quest play on desktop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.storyPast) + std::to_string(c.desktop));
        const auto r = WPauseGame::rows(c.storyPast, c.desktop);
        EXPECT_EQ(r.music, c.music);
        EXPECT_EQ(r.sound, c.sound);
        // The position of a hidden relax row does not matter and is not checked. The full-screen
        // position is compared even where that row is hidden.
        if (c.relaxShown) {
            EXPECT_EQ(r.relax, c.relax);
        }
        EXPECT_EQ(r.fullScreen, c.full);
        EXPECT_EQ(r.relaxShown, c.relaxShown);
        EXPECT_EQ(r.fullScreenShown, c.fullShown);
    }
}

class WPauseGameTest : public gametest::HOWindowFixture {
protected:
    // Throws when the key is missing and gives null when the widget is not a cButton.
    std::shared_ptr<game::cButton> button(const char* key) const {
        return std::dynamic_pointer_cast<game::cButton>(WPauseGame::objectsDictionary.at(key));
    }
};

// The switch works only in a story level that is neither express nor bonus. Elsewhere it is still
// shown as OFF, but without RELAX_BUTTON as its idx and with a line that explains why.
TEST_F(WPauseGameTest, relax_switch_by_kind_of_play) {
    auto& g = game::TGlobalClass::state();
    auto& p = game::TPlayerData::state();
    p.currentLevelArcade = 3;
    p.relaxMode = false;
    struct Case {
        const char* what;
        bool story;
        int mode;
        bool bonus;
        bool works;
    };
    const Case cases[] = {{"story classic", true, 41, false, true},
                          {"story express", true, game::ConstClass::EXPRESS_MODE, false, false},
                          {"story bonus", true, 41, true, false},
                          {"quest", false, 41, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.arcadeMode = c.story;
        g.HOGameMode = c.mode;
        game::HOClass::options().bonusMode = c.bonus;
        wm->showWindow<WPauseGame>(std::nullopt, false);
        EXPECT_EQ(button("buttonLeft")->idx, c.story ? ButtonID::MAP_BUTTON : ButtonID::DECOR_BUTTON);
        auto relax = button("relaxButton");
        EXPECT_EQ(relax->idx, c.works ? ButtonID::RELAX_BUTTON : std::string());
        EXPECT_EQ(relax->text(), "OFF");
        bool infoShown = false;
        // The explanation is searched for among the container's children by its text, as it is not
        // looked up under a dictionary key.
        for (const auto& child : WPauseGame::container->children())
            if (child->displayText() == "Relax mode is only available in story levels.") infoShown = true;
        EXPECT_EQ(infoShown, !c.works);
        // Presses the switch with whatever idx it has, as a click would. Where it does not work,
        // the handler must leave both relaxMode and the label alone.
        WPauseGame::handleButton(relax->idx);
        EXPECT_EQ(p.relaxMode, c.works);
        EXPECT_EQ(relax->text(), c.works ? "ON" : "OFF");
        // A working switch has just turned this on, and the next case expects to start from OFF.
        p.relaxMode = false;
        wm->hideAllWindow();
    }
    // The options are shared beyond this test, so bonus mode must not stay on.
    game::HOClass::options().bonusMode = false;
}

// No returns to the pause window and leaves it usable, since the map button is pressed again
// afterwards. Yes brings back the stored 40 coins in place of the unsaved 999. A second yes must
// leave the 77 alone; another revert would make it 40.
TEST_F(WPauseGameTest, map_asks_first_and_a_double_yes_reverts_once) {
    auto& g = game::TGlobalClass::state();
    g.arcadeMode = true;
    wm->showWindow<WPauseGame>(std::nullopt, false);
    WPauseGame::handleButton(ButtonID::MAP_BUTTON);
    run(0.1);
    ASSERT_EQ(wm->currentActiveWindow(), "WConfirmToMap");
    WConfirmToMap::handleButton(ButtonID::NO_BUTTON);
    run(0.5);
    ASSERT_EQ(wm->currentActiveWindow(), "WPauseGame");

    game::TPlayerData::state().totalCoins = 40;
    saveProfile();
    WPauseGame::handleButton(ButtonID::MAP_BUTTON);
    run(0.1);
    game::TPlayerData::state().totalCoins = 999;  // not given to the store
    WConfirmToMap::handleButton(ButtonID::YES_BUTTON);
    EXPECT_EQ(game::TPlayerData::state().totalCoins, 40);
    game::TPlayerData::state().totalCoins = 77;
    WConfirmToMap::handleButton(ButtonID::YES_BUTTON);  // pressed twice: leaves once
    EXPECT_EQ(game::TPlayerData::state().totalCoins, 77);
}

}  // namespace
