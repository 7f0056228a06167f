/*
 * Checks the paid reset of a minigame's wait and the window that offers it. The payReset tests
 * work on player state alone, over a table of platforms, purses and games, while the window tests
 * open WSpinWheelNotReady through wm and read its widgets from the active window's dictionary.
 * Both kinds depend on the shared static state of TGlobalClass, TPlayerData and CooldownManager,
 * so the fixture resets these around each test. Later news reaches an open window through show,
 * which swaps its texts and leaves its buttons.
 */
#include "game/windows/DecorScreen/WSpinWheelNotReady.h"

#include "game/ButtonID.h"
#include "game/GameUiFixture.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/cButton.h"
#include "game/managers/CooldownManager.h"
#include "runtime/text/TextField.h"

#include <gtest/gtest.h>

namespace {

using game::CooldownManager;
using game::TGlobalClass;
using game::TPlayerData;
using game::windows::DecorScreen::WSpinWheelNotReady;

class WSpinWheelNotReadyTest : public gametest::GameUiFixture {
protected:
    // The fixed serverTime has to be written after TGlobalClass::reset, because that reset puts
    // back the state which holds it.
    void SetUp() override {
        GameUiFixture::SetUp();
        TGlobalClass::reset();
        TPlayerData::reset();
        CooldownManager::reset();
        TGlobalClass::state().serverTime = kNow;
    }
    void TearDown() override {
        CooldownManager::reset();
        TGlobalClass::reset();
        TPlayerData::reset();
        GameUiFixture::TearDown();
    }
    std::string text(const char* key) const {
        auto* d = wm->currentActiveWindowDictionary();
        if (!d || !d->count(key)) return "<none>";
        if (auto* b = dynamic_cast<game::cButton*>(d->at(key).get())) return b->text();
        return dynamic_cast<rt::TextField&>(*d->at(key)).text();
    }
    static constexpr double kNow = 1.8e12;
};

// Each row runs payReset once on a fresh player. Mobile takes 5 gems and ignores coins, so 4 gems
// fail despite 5000 coins. Desktop takes 1500 coins and ignores gems: 1600 coins leave 100, and
// 1499 are refused with 100 gems at hand.
TEST_F(WSpinWheelNotReadyTest, reset_charges_the_price_of_the_platform_and_clears_only_its_activity) {
    struct Case {
        const char* what;
        bool desktop;
        int gems, coins;
        int game;
        bool paid;
    };
    const Case cases[] = {
        {"mobile, material", false, 5, 0, WSpinWheelNotReady::MATERIAL, true},
        {"mobile, clean aisle", false, 9, 0, WSpinWheelNotReady::CLEANING, true},
        {"mobile, wheel", false, 5, 2000, WSpinWheelNotReady::SPINWHEEL, true},
        {"mobile, honey", false, 6, 0, WSpinWheelNotReady::HONEY, true},
        {"mobile, fireworks", false, 5, 0, WSpinWheelNotReady::FIREWORK, true},
        {"mobile, 4 gems", false, 4, 5000, WSpinWheelNotReady::MATERIAL, false},
        {"desktop, wheel", true, 0, 1500, WSpinWheelNotReady::SPINWHEEL, true},
        {"desktop, honey", true, 100, 1600, WSpinWheelNotReady::HONEY, true},
        {"desktop, short of coins", true, 100, 1499, WSpinWheelNotReady::CLEANING, false},
        {"the mystery box has no reset", false, 50, 5000, WSpinWheelNotReady::MYSTERY_BOX, false},
    };
    // Must differ from TPlayerData::defaultDate(), otherwise a cleared date could not be told from
    // an untouched one.
    const double recent = kNow - 60000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TPlayerData::reset();
        TGlobalClass::state().desktopVersion = c.desktop;
        auto& p = TPlayerData::state();
        p.totalGems = c.gems;
        p.totalCoins = c.coins;
        p.lastPlayedGetMaterial = p.lastPlayedCleanAisle = p.lastPlayedWheel = recent;
        // Here resetCooldown starts a wait: getCooldown is expected to be nonzero afterwards
        // unless payReset clears it. Both cooldowns are started for each row, so clearing the
        // wrong one shows up.
        CooldownManager::resetCooldown(CooldownManager::MINIGAME_HONEY);
        CooldownManager::resetCooldown(CooldownManager::MINIGAME_FIREWORKS);

        EXPECT_EQ(WSpinWheelNotReady::payReset(c.game), c.paid);
        // A refused reset has price 0, so the two checks below then demand that both purses are
        // unchanged. A paid one may lower only the platform's own currency: 9 gems on mobile
        // become 4 and the coins stay.
        const int price = c.paid ? (c.desktop ? 1500 : 5) : 0;
        EXPECT_EQ(p.totalGems, c.gems - (c.desktop ? 0 : price));
        EXPECT_EQ(p.totalCoins, c.coins - (c.desktop ? price : 0));
        // True only for the paid row's own game. A refused row therefore expects all five waits to
        // stand, and a paid row expects four of them to stand.
        auto cleared = [&](int game) { return c.paid && c.game == game; };
        const double old = TPlayerData::defaultDate();
        EXPECT_EQ(p.lastPlayedGetMaterial, cleared(WSpinWheelNotReady::MATERIAL) ? old : recent);
        EXPECT_EQ(p.lastPlayedCleanAisle, cleared(WSpinWheelNotReady::CLEANING) ? old : recent);
        EXPECT_EQ(p.lastPlayedWheel, cleared(WSpinWheelNotReady::SPINWHEEL) ? old : recent);
        EXPECT_EQ(CooldownManager::getCooldown(CooldownManager::MINIGAME_HONEY) == 0,
                  cleared(WSpinWheelNotReady::HONEY));
        EXPECT_EQ(CooldownManager::getCooldown(CooldownManager::MINIGAME_FIREWORKS) == 0,
                  cleared(WSpinWheelNotReady::FIREWORK));
    }
}

// The button set depends on the game in the data. A game with a reset gets a priced button on the
// right, while the mystery box or data without a game gets OK on the left and nothing on the
// right.
TEST_F(WSpinWheelNotReadyTest, a_wait_gets_reset_a_notice_ok_alone_and_an_open_window_keeps_its_buttons) {
    TGlobalClass::state().desktopVersion = false;
    wm->showWindow<WSpinWheelNotReady>(
        game::WindowData{{"game", WSpinWheelNotReady::HONEY}, {"info", std::string("Come back after 5m:0s")}}, false);
    EXPECT_EQ(text("widgetNotifMenu"), game::LanguageClass::Loc("Please wait"));
    EXPECT_EQ(text("widgetNotifInfo"), "Come back after 5m:0s");
    EXPECT_EQ(text("buttonRight"), "Reset 5 ~");
    auto* d = wm->currentActiveWindowDictionary();
    ASSERT_TRUE(d && d->count("buttonRight"));
    // The reset button carries the idx of PLAY_BUTTON, so code that handles presses by idx must
    // not expect a separate reset id.
    EXPECT_EQ(dynamic_cast<game::cButton&>(*d->at("buttonRight")).idx, game::ButtonID::PLAY_BUTTON);
    EXPECT_FALSE(d->count("closeButton"));

    // The clock's news replaces the texts only.
    const game::WindowData news{{"title", std::string("No Connection")}, {"info", std::string("x")}};
    // The news has no "game" entry. The window must keep the HONEY it was opened with, or its
    // reset button would no longer know which wait to clear.
    WSpinWheelNotReady::show(&news);
    EXPECT_EQ(text("widgetNotifMenu"), "No Connection");
    EXPECT_EQ(text("buttonRight"), "Reset 5 ~");
    EXPECT_EQ(WSpinWheelNotReady::shown.gameID, WSpinWheelNotReady::HONEY);
    wm->hideCurrentActiveWindow(false);

    TGlobalClass::state().desktopVersion = true;
    wm->showWindow<WSpinWheelNotReady>(game::WindowData{{"game", WSpinWheelNotReady::SPINWHEEL}}, false);
    EXPECT_EQ(text("buttonRight"), "Reset 1500 $");
    wm->hideCurrentActiveWindow(false);

    for (const game::WindowData& data :
         {game::WindowData{{"game", WSpinWheelNotReady::MYSTERY_BOX}}, game::WindowData{{"info", std::string("y")}}}) {
        wm->showWindow<WSpinWheelNotReady>(data, false);
        EXPECT_EQ(text("buttonLeft"), game::ButtonID::OK_BUTTON);
        EXPECT_EQ(text("buttonRight"), "<none>");
        wm->hideCurrentActiveWindow(false);
    }
}

// The given text stands until the first tick. After that the localized base is shown with one to
// three dots, one more per half second, and it wraps from three back to one.
TEST_F(WSpinWheelNotReadyTest, connecting_dots_start_after_half_a_second_and_stop_with_other_news) {
    wm->showWindow<WSpinWheelNotReady>(game::WindowData{{"info", std::string("Connecting to Server")}}, false);
    const std::string base = game::LanguageClass::Loc("connecting_server");
    EXPECT_EQ(text("widgetNotifInfo"), "Connecting to Server");
    // The extra 0.05 s puts this and the following samples just after a tick (0.55, 1.05, 1.55 and
    // 2.05 s), so they do not depend on which frame the tick falls in.
    run(0.55);
    EXPECT_EQ(text("widgetNotifInfo"), base + ".");
    run(0.5);
    EXPECT_EQ(text("widgetNotifInfo"), base + "..");
    run(0.5);
    EXPECT_EQ(text("widgetNotifInfo"), base + "...");
    run(0.5);
    EXPECT_EQ(text("widgetNotifInfo"), base + ".");
    game::WindowData news{{"title", std::string("No Connection")},
                          {"info", std::string("Please make sure you have an internet connection.")}};
    WSpinWheelNotReady::show(&news);
    // Two seconds would be four more ticks. If the dots were still running, they would have
    // overwritten the news by now.
    run(2);
    EXPECT_EQ(text("widgetNotifInfo"), "Please make sure you have an internet connection.");
}

}  // namespace
