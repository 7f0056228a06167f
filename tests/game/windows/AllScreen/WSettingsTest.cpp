/*
 * Drives the settings window through its own button handler over a headless window layer and
 * checks what the player would see, what is stored and what is sent. The fixture loads the shipped
 * English table and fonts and points the saves at a temporary folder; open() then picks the
 * platform and shows the window. WSettings keeps its widgets in static members, so the tests read
 * them straight off the class, and those members are valid only while the window is open. The
 * report tests go through the simulated mail composer, whose log records what would have been
 * sent.
 */
#include "game/windows/AllScreen/WSettings.h"

#include "game/ButtonID.h"
#include "game/GameUiFixture.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/TSaveData.h"
#include "game/base/TSettings.h"
#include "game/base/cTextField.h"
#include "game/windows/AllScreen/WShowInfo.h"
#include "runtime/core/Log.h"
#include "runtime/services/Services.h"
#include "runtime/services/SimEmailComposer.h"
#include "runtime/text/FontRegistry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using game::ButtonID;
using game::TSaveData;
using game::windows::AllScreen::WSettings;
using game::windows::AllScreen::WShowInfo;
using rt::services::Services;

class WSettingsTest : public gametest::GameUiFixture {
protected:
    void SetUp() override {
        GameUiFixture::SetUp();
        // The tests compare texture names, so this region must exist under exactly this name for
        // the OFF face; its rectangle is not checked.
        wm->windowAtlas->addRegion("purple_button_small", {700, 400, 150, 50});
        wm->windowAtlas->addRegion("button", {0, 0, 260, 80});
        std::stringstream table;
        // Streaming rdbuf() copies the whole file in one go; a missing file raises no exception,
        // so the assertion on loaded() is what stops the set-up.
        table << std::ifstream(std::filesystem::path(CASTLE_DATA_DIR) / "EnglishText.csv").rdbuf();
        game::LanguageClass::buildTable(table.str());
        ASSERT_TRUE(game::LanguageClass::loaded());
        ASSERT_GT(rt::FontRegistry::registerFromFile(std::filesystem::path(CASTLE_DATA_DIR) / "fonts.xml"), 0);
        // mkdtemp overwrites the six X's in place, so it needs a writable string. dir is set from
        // pattern only afterwards, when it holds the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "castle-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // setSink hands back the sink it replaces, which TearDown puts back; until then log
        // messages are dropped.
        logSink = rt::Log::setSink([](rt::LogLevel, std::string_view) {});
        ASSERT_TRUE(game::Global::getInstance().initSaves(dir));
    }
    // The window is killed while the base fixture's window layer still stands. The error_code form
    // of remove_all keeps a failed clean-up from throwing out of the test.
    void TearDown() override {
        game::windows::AllScreen::WSettings::kill();
        GameUiFixture::TearDown();
        rt::Log::setSink(logSink);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // The platform is applied before the window is shown, because rows and visible buttons depend
    // on it. The assertion here leaves only this helper when it fails; the calling test goes on.
    void open(bool desktop) {
        game::TGlobalClass::applyDesktop(desktop);
        wm->showWindow<WSettings>(std::nullopt, false);
        ASSERT_EQ(wm->currentActiveWindow(), "WSettings");
    }
    // The window's label of that text, or null.
    std::shared_ptr<game::cTextField> label(const std::string& text) const {
        // The match is on the exact text, including the trailing space the captions carry, and the
        // first match wins. Children that are not text fields fail the cast and are skipped.
        for (const auto& child : WSettings::container->children())
            if (auto t = std::dynamic_pointer_cast<game::cTextField>(child); t && t->text() == text) return t;
        return nullptr;
    }

    std::filesystem::path dir;
    rt::Log::Sink logSink;
    // As a member it is built before SetUp runs and destroyed after TearDown, so it outlives the
    // windows that use it.
    Services services{Services::Kind::Simulated};
};

TEST_F(WSettingsTest, rows_and_faces_by_platform) {
    struct Case {
        bool desktop;
        float music, sound;
        bool fullScreenShown, reportShown;
    };
    // The desktop rows start at 170 and the mobile ones at 220, with sound 100 below music in
    // both. Full screen belongs to desktop and the report button to mobile.
    for (const Case& c : {Case{true, 170, 270, true, false}, Case{false, 220, 320, false, true}}) {
        SCOPED_TRACE(c.desktop ? "desktop" : "mobile");
        // One switch is muted and the other is not, so a single opening shows both faces: muted
        // reads OFF on purple, unmuted reads ON on green.
        game::Global::getInstance().setMuteMusic(true);
        game::Global::getInstance().setMuteSound(false);
        TSaveData::state().fullScreen = true;
        open(c.desktop);

        EXPECT_EQ(WSettings::buttonLeft->y(), c.music);
        EXPECT_EQ(WSettings::buttonLeft->x(), 600);
        EXPECT_EQ(WSettings::buttonLeft->text(), "OFF");
        EXPECT_EQ(WSettings::buttonLeft->mBackground->texture()->name, "purple_button_small");
        EXPECT_EQ(WSettings::buttonRight->y(), c.sound);
        EXPECT_EQ(WSettings::buttonRight->text(), "ON");
        EXPECT_EQ(WSettings::buttonRight->mBackground->texture()->name, "green_button_small");
        EXPECT_EQ(WSettings::fullscreenButton->visible(), c.fullScreenShown);
        // Position and caption are checked even where the button is hidden: on mobile it still
        // sits at 220 + 200 = 420.
        EXPECT_EQ(WSettings::fullscreenButton->y(), c.music + 200);
        EXPECT_EQ(WSettings::fullscreenButton->text(), "ON");
        EXPECT_EQ(WSettings::reportButton->visible(), c.reportShown);
        // On mobile, where it is shown, this is 220 + 180 = 400.
        EXPECT_EQ(WSettings::reportButton->y(), c.music + 180);
        EXPECT_EQ(WSettings::reportButton->x(), 512);

        // Only Main Menu and close remain of the layout's buttons.
        EXPECT_FALSE(WSettings::objectsDictionary.at("buttonLeft")->visible());
        EXPECT_FALSE(WSettings::objectsDictionary.at("buttonRight")->visible());
        EXPECT_EQ(WSettings::objectsDictionary.at("buttonMiddle")->x(), 512);
        EXPECT_EQ(WSettings::objectsDictionary.at("buttonMiddle")->y(), 540);

        const struct {
            const char* text;
            float y;
            bool shown;
        } labels[] = {
            {"Music: ", c.music, true}, {"Sound: ", c.sound, true}, {"Full Screen: ", c.music + 200, c.desktop}};
        for (const auto& l : labels) {
            SCOPED_TRACE(l.text);
            auto t = label(l.text);
            ASSERT_TRUE(t);
            EXPECT_EQ(t->y(), l.y);
            EXPECT_EQ(t->x(), 400);
            EXPECT_EQ(t->visible(), l.shown);
            EXPECT_EQ(t->lines().size(), 1u);  // shrunk to one line, never wrapped
        }
        // Closing must release the static button pointers; the next case then opens a newly built
        // window for the other platform.
        wm->hideCurrentActiveWindow(false);
        ASSERT_EQ(wm->currentActiveWindow(), "");
        EXPECT_FALSE(WSettings::buttonLeft);
    }
    // A label borrowed after the window closed wraps again.
    auto t = wm->textPool->borrowObject();
    EXPECT_TRUE(t->wordWrap());
    EXPECT_FALSE(t->autoScale());
}

// A press has to reach three places at once: the live setting, the saved field and the button's
// face. Music is pressed twice to show that it also switches back.
TEST_F(WSettingsTest, switches_act_and_save_at_once) {
    auto& g = game::Global::getInstance();
    g.setMuteMusic(false);
    open(true);
    WSettings::handleButton(ButtonID::MUSIC_BUTTON);
    EXPECT_TRUE(g.MuteMusic());
    EXPECT_EQ(TSaveData::fieldValue("muteMusic").toBool(), true);
    EXPECT_EQ(WSettings::buttonLeft->text(), "OFF");
    EXPECT_EQ(WSettings::buttonLeft->mBackground->texture()->name, "purple_button_small");
    WSettings::handleButton(ButtonID::MUSIC_BUTTON);
    EXPECT_FALSE(g.MuteMusic());
    EXPECT_EQ(TSaveData::fieldValue("muteMusic").toBool(), false);
    EXPECT_EQ(WSettings::buttonLeft->text(), "ON");

    WSettings::handleButton(ButtonID::SOUND_BUTTON);
    EXPECT_TRUE(g.MuteSound());
    EXPECT_EQ(TSaveData::fieldValue("muteSound").toBool(), true);
    EXPECT_EQ(WSettings::buttonRight->text(), "OFF");

    // The starting value is not set by this test, so it is read first and the opposite is
    // expected: if it was true, the press saves false and the button reads OFF.
    const bool full = TSaveData::state().fullScreen;
    WSettings::handleButton(ButtonID::FULLSCREEN_BUTTON);
    EXPECT_EQ(TSaveData::fieldValue("fullScreen").toBool(), !full);
    EXPECT_EQ(WSettings::fullscreenButton->text(), full ? "OFF" : "ON");

    WSettings::handleButton(ButtonID::CLOSE_BUTTON);
    // Closing by button may still be under way when the handler returns, so some time is run
    // before looking at the active window.
    run(0.5);
    EXPECT_EQ(wm->currentActiveWindow(), "");
}

// Walks the report button through its three outcomes in one window session: no server time gives a
// notice, no composer does nothing visible, and with both present one mail is composed.
TEST_F(WSettingsTest, report_without_clock_without_composer_and_with_one) {
    auto* mail = services.simEmail();
    ASSERT_TRUE(mail);
    game::TSettings::devSupport = "help@castle.example";
    auto& p = game::TPlayerData::state();
    // The markup in the name must arrive unchanged as the second compose argument.
    p.playerName = "<b>Ann</b>";
    p.sceneCurrentStars = {3, 1, 0};
    p.sceneCurrentScore = {900, 120, 0};
    p.playerLevel = 7;
    p.currentLevelArcade = 4;

    open(false);
    // An empty serverTime stands for having no connection. It is cleared after opening, so the
    // handler must look at it when the button is pressed.
    game::TGlobalClass::state().serverTime.reset();
    WSettings::handleButton(ButtonID::REPORT_BUTTON);
    EXPECT_EQ(wm->currentActiveWindow(), "WShowInfo");
    EXPECT_EQ(mail->log().count("compose"), 0u);
    auto title = std::dynamic_pointer_cast<game::cTextField>(
        WShowInfo::container ? WShowInfo::container->getChildByName("textPool") : nullptr);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "No Connection");
    WShowInfo::handleButton(ButtonID::OK_BUTTON);
    run(0.5);
    ASSERT_EQ(wm->currentActiveWindow(), "WSettings");

    // Having a value at all is what matters to this step, which now gets past the connection
    // notice.
    game::TGlobalClass::state().serverTime = 1.7e12;
    mail->setAvailable(false);
    WSettings::handleButton(ButtonID::REPORT_BUTTON);
    EXPECT_EQ(wm->currentActiveWindow(), "WSettings");
    EXPECT_EQ(mail->log().count("compose"), 0u);

    mail->setAvailable(true);
    WSettings::handleButton(ButtonID::REPORT_BUTTON);
    // The log adds up over the whole test, so a count of 1 also shows that the two earlier presses
    // composed nothing.
    ASSERT_EQ(mail->log().count("compose"), 1u);
    const auto* call = mail->log().last("compose");
    ASSERT_EQ(call->args.size(), 3u);
    EXPECT_EQ(call->args[0], "help@castle.example");
    EXPECT_EQ(call->args[1], "<b>Ann</b>");
    // Mastery prints the stars and HO Data the scores, joined by commas without spaces, so {3, 1,
    // 0} becomes 3,1,0. HO Level comes from currentLevelArcade.
    EXPECT_EQ(call->args[2],
              "Please write your message below:\n\n\n"
              "Information we need regarding your issue:\n\n"
              "Current Mastery: 3,1,0\n"
              "Current HO Data: 900,120,0\n"
              "Player Level: 7\n"
              "Current HO Level: 4\n"
              "\n"
              "Information we collect:\n"
              "We need to collect information from you to track your issues faster and provide better experience. "
              "Information we collect will not be used for any other commercial purposes, nor will we transfer it to "
              "other companies.");
}

TEST_F(WSettingsTest, the_info_window_has_one_ok_button_left_of_centre) {
    wm->showWindow<WShowInfo>(game::WindowData{{"title", std::string("T")}, {"info", std::string("I")}}, false);
    ASSERT_EQ(wm->currentActiveWindow(), "WShowInfo");
    auto ok = wm->currentActiveWindowContainer()->getChildByName("buttonPool");
    ASSERT_TRUE(ok);
    // This is 15 to the left of 512, the x at which the settings window places its middle button.
    EXPECT_EQ(ok->x(), 497);
    EXPECT_FALSE(wm->currentActiveWindowContainer()->getChildByName("closeButtonPool"));
    WShowInfo::handleButton(ButtonID::OK_BUTTON);
    run(0.5);
    EXPECT_EQ(wm->currentActiveWindow(), "");
}

}  // namespace
