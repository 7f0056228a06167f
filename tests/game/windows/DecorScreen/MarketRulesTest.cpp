#include "game/windows/DecorScreen/MarketRules.h"

#include "game/ButtonID.h"
#include "game/GameUiFixture.h"
#include "game/LanguageClass.h"
#include "game/TPlayerData.h"
#include "game/base/ResetAllState.h"
#include "game/windows/DecorScreen/WConfirmBuyShop.h"
#include "game/windows/DecorScreen/WShop.h"
#include "game/windows/DecorScreen/WShopPurchaseSuccess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using game::MarketRules;
using game::windows::DecorScreen::WConfirmBuyShop;
using game::windows::DecorScreen::WShop;

// The rules, and the market's windows over a headless window layer.
class MarketRulesTest : public gametest::GameUiFixture {
protected:
    void SetUp() override {
        GameUiFixture::SetUp();
        std::stringstream table;
        table << std::ifstream(std::filesystem::path(CASTLE_DATA_DIR) / "EnglishText.csv").rdbuf();
        game::LanguageClass::buildTable(table.str());
        ASSERT_TRUE(game::LanguageClass::loaded());
    }
    void TearDown() override {
        wm->hideAllWindow();
        GameUiFixture::TearDown();
    }
};

// Each offer's button as a letter: G green (buys), N too few coins, E energy full, L locked.
TEST_F(MarketRulesTest, buttons_follow_coins_energy_and_level_with_the_later_test_winning) {
    struct Case {
        int coins, energy, cap, level;
        const char* states;  // offers 0 to 5
    };
    const Case cases[] = {
        {1200, 100, 110, 15, "GGNGGL"}, {0, 110, 110, 1, "EENNLL"},  // full and locked win over the coins
        {500, 120, 110, 10, "EENGNL"},                               // above the cap is full; exactly 500 coins buys
        {499, 109, 110, 9, "NNNNLL"},                                // one coin short of every price
        {4500, 99, 100, 19, "GGGGGL"},                               // the dearest offer on exact coins
        {2999, 0, 100, 20, "GGNGGN"},                                // the magnet is open from level 20
        {999999, 0, 100, 50, "GGGGGG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.states);
        const MarketRules::Figures f{c.coins, c.energy, c.cap, c.level};
        for (int n = 0; n < MarketRules::kOffers; ++n) {
            const std::string price = std::to_string(MarketRules::price[static_cast<std::size_t>(n)]) + " $";
            MarketRules::Button want;
            switch (c.states[n]) {
                case 'G': want = {"shop" + std::to_string(n), price, "green_button_small"}; break;
                case 'N': want = {"Not Enough Coins", price, "purple_button_small"}; break;
                case 'E': want = {"Energy Full", "Energy Full", "purple_button_small"}; break;
                default: want = {"Locked", "Locked", "purple_button_small"}; break;
            }
            EXPECT_EQ(MarketRules::button(n, f), want) << "offer " << n;
            EXPECT_EQ(MarketRules::sellable(n, f), c.states[n] == 'G') << "offer " << n;
        }
    }
    EXPECT_EQ(MarketRules::button(6, {}), MarketRules::Button{});
    EXPECT_FALSE(MarketRules::sellable(-1, {999999, 0, 100, 50}));
}

TEST_F(MarketRulesTest, a_purchase_gives_its_goods_takes_its_price_and_counts_what_it_gave) {
    struct Case {
        int offer, energy, cap, stock, coins;
        int count, was, now, coinsAfter;
    };
    const Case cases[] = {
        {0, 100, 110, 0, 1200, 10, 100, 110, 700},  // half of 110 is 55, capped at the gap of 10
        {0, 109, 110, 0, 500, 1, 109, 110, 0},      // one short of full: the whole price for 1 point
        {0, 0, 111, 0, 500, 55, 0, 55, 0},          // an odd cap: half is cut to 55
        {1, 109, 110, 0, 1000, 1, 109, 110, 0},    {1, 40, 100, 0, 5000, 60, 40, 100, 4000},
        {2, 100, 100, 6, 4500, 300, 18, 318, 0},  // each material holds 6: the three together
        {3, 100, 100, 10, 600, 10, 10, 20, 100},   {4, 100, 100, 0, 1000, 5, 0, 5, 0},
        {5, 100, 100, 2, 3001, 5, 2, 7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("offer " + std::to_string(c.offer) + " energy " + std::to_string(c.energy));
        game::resetAllState();
        auto& p = game::TPlayerData::state();
        p.energy = c.energy;
        p.maxEnergy = c.cap;
        p.totalCoins = c.coins;
        p.playerLevel = 20;
        p.totalLumber = p.totalNail = p.totalBrick = c.stock;
        p.currentAmulet.assign(12, c.stock);
        const std::string& goods = MarketRules::itemName[static_cast<std::size_t>(c.offer)];
        const auto count = MarketRules::buy(c.offer);
        ASSERT_TRUE(count);
        EXPECT_EQ(*count, c.count);
        EXPECT_EQ(MarketRules::current(goods), c.now);
        EXPECT_EQ(MarketRules::current(goods) - *count, c.was);
        EXPECT_EQ(p.totalCoins, c.coinsAfter);
    }
}

// The room's widget fills energy; the rules hand it half the cap, or the whole cap.
TEST_F(MarketRulesTest, potions_ask_the_widget_for_their_energy) {
    auto& p = game::TPlayerData::state();
    p.totalCoins = 5000;
    p.maxEnergy = 101;
    p.energy = 90;
    std::vector<int> asked;
    auto widget = [&](int n) {
        asked.push_back(n);
        p.energy = std::min(p.maxEnergy, p.energy + n);
    };
    EXPECT_EQ(MarketRules::buy(0, widget), 11);
    p.energy = 3;
    EXPECT_EQ(MarketRules::buy(1, widget), 98);
    EXPECT_EQ(asked, (std::vector<int>{50, 101}));
    EXPECT_EQ(p.totalCoins, 3500);
}

// What the buttons refuse, the purchase refuses too, and nothing changes.
TEST_F(MarketRulesTest, an_offer_that_cannot_be_sold_changes_nothing) {
    struct Case {
        int offer, energy, cap, level, coins;
    };
    const Case cases[] = {
        {0, 110, 110, 20, 5000},                         // full
        {1, 130, 110, 20, 5000},                         // above the cap, from an edited save: no potion lowers it
        {2, 0, 100, 20, 4499},                           // a coin short
        {4, 0, 100, 9, 5000},                            // locked
        {5, 0, 100, 19, 5000},   {6, 0, 100, 20, 5000},  // no such offer
        {-1, 0, 100, 20, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("offer " + std::to_string(c.offer));
        game::resetAllState();
        auto& p = game::TPlayerData::state();
        p.energy = c.energy;
        p.maxEnergy = c.cap;
        p.playerLevel = c.level;
        p.totalCoins = c.coins;
        const auto before = p.currentAmulet;
        EXPECT_FALSE(MarketRules::buy(c.offer, [](int) { ADD_FAILURE() << "energy asked for"; }));
        EXPECT_EQ(p.energy, c.energy);
        EXPECT_EQ(p.totalCoins, c.coins);
        EXPECT_EQ(p.totalLumber + p.totalNail + p.totalBrick, 0);
        EXPECT_EQ(p.currentAmulet, before);
    }
}

TEST_F(MarketRulesTest, the_confirmation_and_the_receipt_read_the_goods_held) {
    namespace w = game::windows::DecorScreen;
    auto& p = game::TPlayerData::state();
    p.energy = 100;
    p.totalLumber = 105;
    p.totalNail = 106;
    p.totalBrick = 107;
    EXPECT_EQ(w::WConfirmBuyShop::body(0), "Do you want to buy Energy for $500 ?\n\nCurrent Energy : 100");
    EXPECT_EQ(w::WConfirmBuyShop::body(2), "Do you want to buy Materials for $4500 ?\n\nCurrent Materials : 318");
    EXPECT_EQ(w::WShopPurchaseSuccess::body("Materials", 300),
              "Your Materials was 18\nYou bought: 300\n________________________\nYour Materials now 318");
    EXPECT_EQ(w::WConfirmBuyShop::body(6), "");
}

TEST_F(MarketRulesTest, a_price_button_id_names_its_offer) {
    EXPECT_EQ(MarketRules::offerOf("shop0"), 0);
    EXPECT_EQ(MarketRules::offerOf("shop5"), 5);
    EXPECT_EQ(MarketRules::offerOf("shop6"), -1);
    EXPECT_EQ(MarketRules::offerOf("shop"), -1);
    EXPECT_EQ(MarketRules::offerOf("Not Enough Coins"), -1);
}

// A second Yes that reaches the confirmation (a double tap) buys nothing more; the purchase
// leaves the receipt alone over the room.
TEST_F(MarketRulesTest, a_yes_pressed_twice_buys_once) {
    auto& p = game::TPlayerData::state();
    p.totalCoins = 1000;
    p.currentAmulet.assign(12, 0);
    wm->showWindow<WShop>(std::nullopt, false);
    WShop::handleButton("shop3");
    run(0.5);
    ASSERT_EQ(wm->openWindows(), (std::vector<std::string>{"WShop", "WConfirmBuyShop"}));

    WConfirmBuyShop::handleButton(game::ButtonID::YES_BUTTON);
    WConfirmBuyShop::handleButton(game::ButtonID::YES_BUTTON);
    run(0.5);
    EXPECT_EQ(p.totalCoins, 500);
    EXPECT_EQ(p.currentAmulet[2], 10);
    EXPECT_EQ(sound->count("decor_purchase"), 1);
    EXPECT_EQ(wm->openWindows(), (std::vector<std::string>{"WShopPurchaseSuccess"}));

    // The next opening asks afresh.
    wm->hideAllWindow();
    wm->showWindow<WConfirmBuyShop>(game::WindowData{{"idx", 3}}, false);
    WConfirmBuyShop::handleButton(game::ButtonID::YES_BUTTON);
    EXPECT_EQ(p.totalCoins, 0);
    EXPECT_EQ(p.currentAmulet[2], 20);
}

}  // namespace
