/*
 * Checks the coin and gem shops from what they display down to what they ask the billing service
 * to buy. The windows are opened on the real English text table, their children are read back as
 * texts and price buttons, and purchases are read from the simulated billing log. A button id such
 * as "shop1" becomes a pack index, the index a product id, and the product id a purchase call.
 * That chain is tested as a whole through taps and handleButton, and in parts through packIndex
 * and productId.
 */
#include "game/windows/AllScreen/WBuyCoins.h"

#include "game/ButtonID.h"
#include "game/GameUiFixture.h"
#include "game/LanguageClass.h"
#include "game/TPlayerData.h"
#include "game/base/cButton.h"
#include "game/base/cTextField.h"
#include "game/utilities/WrapperClass.h"
#include "game/windows/AllScreen/PackShelf.h"
#include "game/windows/AllScreen/WBuyGems.h"
#include "runtime/services/ServiceCallLog.h"
#include "runtime/services/Services.h"
#include "runtime/services/SimBillingService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using game::ButtonID;
using game::WrapperClass;
using game::windows::AllScreen::WBuyCoins;
using game::windows::AllScreen::WBuyGems;
using rt::services::Services;

class WBuyCoinsTest : public gametest::GameUiFixture {
protected:
    void SetUp() override {
        GameUiFixture::SetUp();
        std::stringstream table;
        // The temporary file stream lives until the end of the statement, so the whole table is
        // copied. If the file cannot be opened nothing is copied, and the assertion below is there
        // to stop the test.
        table << std::ifstream(std::filesystem::path(CASTLE_DATA_DIR) / "EnglishText.csv").rdbuf();
        game::LanguageClass::buildTable(table.str());
        ASSERT_TRUE(game::LanguageClass::loaded());
        WrapperClass::Publisher = "ACME";
        WrapperClass::Initialize();
    }
    void TearDown() override {
        wm->hideAllWindow();
        GameUiFixture::TearDown();
    }
    // The rfind call with position 0 is a prefix test, so the close button and the like are left
    // out. Child order is kept, and the tests rely on it to match button i with pack i.
    template <typename W>
    std::vector<std::shared_ptr<game::cButton>> priceButtons() const {
        std::vector<std::shared_ptr<game::cButton>> out;
        for (const auto& child : W::container->children())
            if (auto b = std::dynamic_pointer_cast<game::cButton>(child); b && b->idx.rfind("shop", 0) == 0)
                out.push_back(b);
        return out;
    }
    // Also in child order: the title is expected at index 0 and the body text at index 1.
    template <typename W>
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& child : W::container->children())
            if (auto t = std::dynamic_pointer_cast<game::cTextField>(child)) out.push_back(t->text());
        return out;
    }
    // The first argument of a purchase call is the product id. Other billing calls in the log are
    // skipped.
    std::vector<std::string> purchases() {
        std::vector<std::string> out;
        for (const auto& call : services.simBilling()->log().calls())
            if (call.name == "purchase") out.push_back(call.args.at(0));
        return out;
    }

    Services services{Services::Kind::Simulated};
};

// Both shops: title, the two body lines with the current amount, and six packs in two rows
// of three whose buttons show the price and buy the pack of the same amount.
TEST_F(WBuyCoinsTest, packs_show_their_amount_and_price_and_buy_their_product) {
    // The amounts are set before the windows open, because the body text must show them: 12345
    // appears as "12,345 money".
    game::TPlayerData::state().totalCoins = 12345;
    game::TPlayerData::state().totalGems = 0;

    wm->showWindow<WBuyCoins>(std::nullopt, false);
    ASSERT_EQ(wm->currentActiveWindow(), "WBuyCoins");
    auto coinTexts = texts<WBuyCoins>();
    EXPECT_EQ(coinTexts.at(0), "Coins Shop");
    EXPECT_NE(coinTexts.at(1).find("Run out of coins? The City Hall has you covered!\nCurrent Coins:"),
              std::string::npos);
    EXPECT_NE(coinTexts.at(1).find("12,345 money"), std::string::npos);
    for (const char* amount : {"1,000", "4,000", "10,000", "20,000", "50,000", "100,000"})
        EXPECT_NE(std::find(coinTexts.begin(), coinTexts.end(), amount), coinTexts.end()) << amount;

    auto coins = priceButtons<WBuyCoins>();
    // Asserted rather than expected, since the loop below indexes up to 5.
    ASSERT_EQ(coins.size(), 6u);
    const char* coinCaptions[] = {"$ 1.99", "$ 4.99", "$ 9.99", "$ 19.99", "$ 49.99", "$ 99.99"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(coins[i]->idx, "shop" + std::to_string(i));
        EXPECT_EQ(coins[i]->text(), coinCaptions[i]);
    }
    // Two rows of three, left to right.
    EXPECT_EQ(coins[0]->y(), coins[2]->y());
    EXPECT_LT(coins[0]->y(), coins[3]->y());
    EXPECT_LT(coins[3]->x(), coins[4]->x());
    EXPECT_EQ(coins[0]->x(), coins[3]->x());

    // One purchase goes through a real tap on the last button and one straight through the
    // handler, which shows that both routes lead to billing.
    const rt::Point p = centreOf(*coins[5]);
    tap(p.x, p.y);
    WBuyCoins::handleButton("shop1");
    EXPECT_EQ(purchases(), (std::vector<std::string>{"coins100000", "coins4000"}));
    EXPECT_EQ(wm->currentActiveWindow(), "WBuyCoins");  // stays open, unchanged
    wm->hideAllWindow();

    wm->showWindow<WBuyGems>(std::nullopt, false);
    auto gemTexts = texts<WBuyGems>();
    EXPECT_EQ(gemTexts.at(0), "Gems Shop");
    EXPECT_NE(gemTexts.at(1).find("0 gems"), std::string::npos);
    auto gems = priceButtons<WBuyGems>();
    ASSERT_EQ(gems.size(), 6u);
    const char* gemCaptions[] = {"$ 0.99", "$ 1.99", "$ 3.99", "$ 7.99", "$ 10.99", "$ 49.99"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(gems[i]->text(), gemCaptions[i]);
    // The log is not cleared between the shops, so the gem products follow the two coin purchases.
    for (int i = 0; i < 6; ++i) WBuyGems::handleButton("shop" + std::to_string(i));
    EXPECT_EQ(purchases(), (std::vector<std::string>{"coins100000", "coins4000", "gems10", "gems25", "gems50",
                                                     "gems100", "gems150", "gems500"}));
    WBuyGems::handleButton(ButtonID::CLOSE_BUTTON);
    // Half a second is run so that the closing can finish before the active window is checked.
    run(0.5);
    EXPECT_EQ(wm->currentActiveWindow(), "");
}

// Ties the shop lists to the product table, so a pack cannot show one amount and credit another.
// Both shops share the same split for suspendsAds: false for packs 0 and 1, true for packs 2 to 5.
TEST_F(WBuyCoinsTest, every_pack_is_a_product_that_credits_its_amount) {
    for (int i = 0; i < 6; ++i) {
        const auto* coins = WrapperClass::findProduct(WBuyCoins::productId(i));
        const auto* gems = WrapperClass::findProduct(WBuyGems::productId(i));
        ASSERT_NE(coins, nullptr);
        ASSERT_NE(gems, nullptr);
        // std::to_string gives plain digits, so items must hold amounts without separators, unlike
        // the labels on screen, which read "1,000".
        EXPECT_EQ(std::to_string(coins->coins), WBuyCoins::items[i]);
        EXPECT_EQ(std::to_string(gems->gems), WBuyGems::items[i]);
        // The lower row is the one that also switches advertisements off.
        EXPECT_EQ(coins->suspendsAds, i >= 2);
        EXPECT_EQ(gems->suspendsAds, i >= 2);
    }
    // An index just past either end yields an empty id instead of reading outside the list.
    EXPECT_EQ(WBuyCoins::productId(6), "");
    EXPECT_EQ(WBuyCoins::productId(-1), "");
}

TEST_F(WBuyCoinsTest, other_ids_and_the_none_publisher_buy_nothing) {
    using game::windows::AllScreen::packIndex;
    // Valid ids end at "shop5"; a number beyond that, no number at all or a foreign id gives -1.
    EXPECT_EQ(packIndex("shop0"), 0);
    EXPECT_EQ(packIndex("shop5"), 5);
    EXPECT_EQ(packIndex("shop6"), -1);
    EXPECT_EQ(packIndex("shop"), -1);
    EXPECT_EQ(packIndex("[OK]"), -1);

    wm->showWindow<WBuyCoins>(std::nullopt, false);
    // Ids without a pack neither buy nor close the window, and that includes the OK button.
    WBuyCoins::handleButton("shop");
    WBuyCoins::handleButton("shop9");
    WBuyCoins::handleButton(ButtonID::OK_BUTTON);
    EXPECT_TRUE(purchases().empty());
    EXPECT_EQ(wm->currentActiveWindow(), "WBuyCoins");

    // The same id that would buy pack 0 under another publisher must now be ignored. The reset
    // comes first so that Initialize starts afresh with the new publisher.
    WrapperClass::reset();
    WrapperClass::Publisher = std::string(WrapperClass::PUBLISHER_NONE);
    WrapperClass::Initialize();
    WBuyCoins::handleButton("shop0");
    EXPECT_TRUE(purchases().empty());
}

}  // namespace
