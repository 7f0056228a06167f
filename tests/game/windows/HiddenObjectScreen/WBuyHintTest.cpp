/*
 * Checks the purchase of hints for coins, from the window's question to the stored profile. Each
 * case saves a purse and an empty hint stock, opens WBuyHint with a type, answers yes and lets the
 * window change play out. A final revert then shows whether the result went to the store or stayed
 * in memory.
 */
#include "game/windows/HiddenObjectScreen/WBuyHint.h"

#include "HOWindowFixture.h"
#include "game/ButtonID.h"
#include "game/TGlobalClass.h"
#include "game/base/cTextField.h"
#include "game/utilities/WrapperClass.h"

namespace {

using game::ButtonID;
using game::TPlayerData;
using game::windows::HiddenObjectScreen::WBuyHint;

class WBuyHintTest : public gametest::HOWindowFixture {};

TEST_F(WBuyHintTest, buys_with_enough_coins_and_refuses_one_short) {
    int hintTextUpdates = 0;
    // The hook captures a local by reference, so it has to be taken out again before the test
    // returns.
    game::WrapperClass::hooks().hoUpdateHintTexts = [&] { ++hintTextUpdates; };
    struct Case {
        int type, coins;
        bool bought;
        int index, count;
    };
    // Type n fills amulet index n + 1. Type 1 costs 600 coins for 10 pieces and type 2 costs 1200
    // for 5. With 599 or 3599 coins the purchase is refused and nothing is added.
    for (const Case& c : {Case{1, 600, true, 2, 10}, Case{1, 599, false, 2, 0}, Case{2, 1200, true, 3, 5},
                          Case{3, 3599, false, 4, 0}}) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.coins));
        auto& p = TPlayerData::state();
        p.totalCoins = c.coins;
        p.currentAmulet.assign(12, 0);
        // Stores the starting coins and the zeroed stock, so a purchase that was not saved would
        // be undone by the revert below.
        saveProfile();
        sound->played.clear();
        wm->showWindow<WBuyHint>(game::WindowData{{"type", c.type}}, false);
        ASSERT_EQ(wm->currentActiveWindow(), "WBuyHint");
        auto info = std::dynamic_pointer_cast<game::cTextField>(WBuyHint::objectsDictionary.at("widgetNotifInfo"));
        EXPECT_NE(info->text().find("?\n\nCurrent Coins: " + std::to_string(c.coins) + " money."), std::string::npos)
            << info->text();

        WBuyHint::handleButton(ButtonID::YES_BUTTON);
        run(0.6);
        EXPECT_EQ(p.currentAmulet[static_cast<std::size_t>(c.index)], c.count);
        EXPECT_EQ(p.totalCoins, c.bought ? 0 : c.coins);
        EXPECT_EQ(sound->count("decor_purchase"), c.bought ? 1 : 0);
        EXPECT_EQ(hintTextUpdates, c.bought ? 1 : 0);
        hintTextUpdates = 0;
        // After a purchase no window is left open. A refusal leads on to WNotEnoughCoins instead.
        EXPECT_EQ(wm->currentActiveWindow(), c.bought ? "" : "WNotEnoughCoins");
        // What was bought is stored at once.
        TPlayerData::revertSaves();
        EXPECT_EQ(TPlayerData::state().totalCoins, c.bought ? 0 : c.coins);
        EXPECT_EQ(TPlayerData::state().currentAmulet[static_cast<std::size_t>(c.index)], c.count);
        wm->hideAllWindow();
    }
    game::WrapperClass::hooks().hoUpdateHintTexts = nullptr;
}

}  // namespace
