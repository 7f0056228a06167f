/*
 * Checks the two windows that tell the player about too few coins or gems. Each has an offer form
 * with No and Yes and a plain form with OK, and the choice depends on the desktop switch and on
 * the data passed by the opener. The first test reads the visible buttons and body text of each
 * form; the second answers the question over another window and follows the stack of open windows.
 * The desktop switch is applied before a window is shown.
 */
#include "game/windows/AllScreen/WNotEnoughCoins.h"

#include "game/ButtonID.h"
#include "game/GameUiFixture.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/base/cButton.h"
#include "game/base/cTextField.h"
#include "game/windows/AllScreen/WNotEnoughGems.h"
#include "game/windows/AllScreen/WShowInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using game::ButtonID;
using game::WindowData;
using game::windows::AllScreen::WNotEnoughCoins;
using game::windows::AllScreen::WNotEnoughGems;
using game::windows::AllScreen::WShowInfo;

class WNotEnoughCoinsTest : public gametest::GameUiFixture {
protected:
    void SetUp() override {
        GameUiFixture::SetUp();
        std::stringstream table;
        // The real English table is loaded because the tests compare whole sentences.
        table << std::ifstream(std::filesystem::path(CASTLE_DATA_DIR) / "EnglishText.csv").rdbuf();
        game::LanguageClass::buildTable(table.str());
        ASSERT_TRUE(game::LanguageClass::loaded());
    }
    void TearDown() override {
        wm->hideAllWindow();
        GameUiFixture::TearDown();
    }
    // Invisible buttons are skipped, so the list shows the form the player sees. It follows child
    // order, which puts No before Yes.
    std::vector<std::string> buttons() const {
        std::vector<std::string> out;
        for (const auto& child : wm->currentActiveWindowContainer()->children())
            if (auto b = std::dynamic_pointer_cast<game::cButton>(child); b && b->visible()) out.push_back(b->idx);
        return out;
    }
    // Gives an empty string when the entry is absent or is not a text field, so a broken window
    // fails the comparison instead of dereferencing null.
    std::string body() const {
        auto it = wm->currentActiveWindowDictionary()->find("widgetNotifInfo");
        auto t = it == wm->currentActiveWindowDictionary()->end()
                     ? nullptr
                     : std::dynamic_pointer_cast<game::cTextField>(it->second);
        return t ? t->text() : "";
    }
};

// Offer form only on mobile and only when the opener does not ask for the plain one.
TEST_F(WNotEnoughCoinsTest, the_form_follows_the_purchase_switch_and_the_data) {
    // An empty data optional stands for an opener that passes nothing, which differs from passing
    // an empty map.
    struct Case {
        bool desktop;
        std::optional<WindowData> data;
        bool offer;
    };
    // On mobile only an explicit true for dontShowPurchase removes the offer; no data, an empty
    // map and false all keep it. On desktop the plain form appears even when the value is false.
    const Case cases[] = {
        {false, std::nullopt, true},
        {false, WindowData{}, true},
        {false, WindowData{{"dontShowPurchase", false}}, true},
        {false, WindowData{{"dontShowPurchase", true}}, false},
        {true, std::nullopt, false},
        {true, WindowData{{"dontShowPurchase", false}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.desktop ? "desktop" : "mobile") + (c.data ? " with data" : " without data"));
        game::TGlobalClass::applyDesktop(c.desktop);
        const std::vector<std::string> offer{ButtonID::NO_BUTTON, ButtonID::YES_BUTTON};
        const std::vector<std::string> plain{ButtonID::OK_BUTTON};

        wm->showWindow<WNotEnoughCoins>(c.data, false);
        EXPECT_EQ(buttons(), c.offer ? offer : plain);
        EXPECT_EQ(body(), c.offer ? "You do not have enough coins. Would you like to get more?"
                                  : "You do not have enough coins. Play more levels to earn them!");
        wm->hideAllWindow();

        // The same case runs for gems: the rule is shared, but the plain text differs.
        wm->showWindow<WNotEnoughGems>(c.data, false);
        EXPECT_EQ(buttons(), c.offer ? offer : plain);
        EXPECT_EQ(body(), c.offer ? "You do not have enough gems. Would you like to get more?"
                                  : "Complete exploration to achieve gems.");
        wm->hideAllWindow();
    }
}

// Over another window: No and OK give it back; Yes puts the pack window over it, and closing
// the pack window gives it back too.
TEST_F(WNotEnoughCoinsTest, answers_leave_the_window_below_in_place) {
    // Mobile without data gives the offer form, which is the one that has the No and Yes buttons.
    game::TGlobalClass::applyDesktop(false);
    const WindowData below{{"title", std::string("Market")}, {"info", std::string("offers")}};
    struct Case {
        bool gems;
        std::string answer;
        const char* shop;  // the window that opens, or null
    };
    const Case cases[] = {
        {false, ButtonID::NO_BUTTON, nullptr},
        {false, ButtonID::YES_BUTTON, "WBuyCoins"},
        {true, ButtonID::NO_BUTTON, nullptr},
        {true, ButtonID::YES_BUTTON, "WBuyGems"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.gems ? "gems " : "coins ") + c.answer);
        wm->showWindow<WShowInfo>(below, false);
        if (c.gems)
            wm->showWindow<WNotEnoughGems>(std::nullopt, false);
        else
            wm->showWindow<WNotEnoughCoins>(std::nullopt, false);
        // The lower window stays open but hidden while the question is above it.
        EXPECT_FALSE(WShowInfo::container->visible());

        if (c.gems)
            WNotEnoughGems::handleButton(c.answer);
        else
            WNotEnoughCoins::handleButton(c.answer);
        // Time has to pass before the stack is read, so that closing and opening can finish.
        run(0.5);
        if (c.shop) {
            // After Yes the question itself is gone from the stack: for coins it reads WShowInfo,
            // WBuyCoins. Closing the shop then leads to the same end state as No, so the checks
            // below serve both answers.
            EXPECT_EQ(wm->openWindows(), (std::vector<std::string>{"WShowInfo", c.shop}));
            wm->hideCurrentActiveWindow();
            run(0.5);
        }
        EXPECT_EQ(wm->openWindows(), (std::vector<std::string>{"WShowInfo"}));
        EXPECT_TRUE(WShowInfo::container->visible());
        wm->hideAllWindow();
    }

    // Plain form: OK closes it.
    game::TGlobalClass::applyDesktop(true);
    wm->showWindow<WNotEnoughCoins>(std::nullopt, false);
    WNotEnoughCoins::handleButton(ButtonID::OK_BUTTON);
    run(0.5);
    // Nothing was open below this time, so no active window remains.
    EXPECT_EQ(wm->currentActiveWindow(), "");
}

}  // namespace
