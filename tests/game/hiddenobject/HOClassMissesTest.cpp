/*
 * Plays a hidden-object scene and checks what wrong clicks, found coins and the closing coin
 * collection do to the engine's counters, texts and flags. The tests start a play, enter it, then
 * tap or call the engine directly, and step time with run so that delays and flights can end. Some
 * of the state is global (player data, the tutorial manager's text box, the count of active
 * customers), so tests set it by hand, and the coin test rebuilds the play between its cases.
 */
#include "game/hiddenobject/HOPlayFixture.h"

#include "game/Achievement.h"
#include "game/LanguageClass.h"
#include "game/hiddenobject/HOObjectType.h"
#include "game/managers/TutorialManager.h"
#include "runtime/display/Image.h"

namespace game::test {
namespace {

class HOClassMissesTest : public HOPlayFixture {
protected:
    // The coins the scene shows, by base name.
    std::vector<std::string> shownCoins() const {
        std::vector<std::string> names;
        // A name in itemCoins may have no instance, so the pointer is tested before visible() is
        // asked. Hidden coins are left out.
        for (const std::string& n : engine->itemCoins)
            if (auto i = engine->firstInstance(n); i && i->visible()) names.push_back(n);
        return names;
    }
};

TEST_F(HOClassMissesTest, five_misses_in_a_row_cover_the_play_for_three_running_seconds) {
    start(ConstClass::CLASSIC_MODE, ConstClass::PICTURE_MODE);
    want({"vase", "cup", "pin", "item3", "item4"});
    enter();
    for (int i = 0; i < 4; ++i) engine->wrongClick(nullptr);
    tapItem("vase");  // a find between: the count starts again
    EXPECT_EQ(engine->penaltyCounter, 0);
    for (int i = 0; i < 4; ++i) engine->wrongClick(nullptr);
    EXPECT_FALSE(engine->penaltyShowing());
    engine->wrongClick(nullptr);
    EXPECT_TRUE(engine->penaltyShowing());
    EXPECT_TRUE(engine->penaltyText->visible());
    EXPECT_EQ(engine->penaltyCounter, 0);
    // 4 + 4 + 1 misses. The tally keeps them over the find and the penalty, while penaltyCounter
    // went back to 0 at both.
    EXPECT_EQ(engine->tally().missClicks(), 9);

    // Taps land on the overlay: no find, no miss.
    tapItem("cup");
    EXPECT_FALSE(engine->hoItems.at("cup").items.front()->found);
    EXPECT_EQ(engine->tally().missClicks(), 9);

    // A pause inside the 3 s stops them.
    run(2);
    rt::PauseToken paused = display.tweens().pauseAll();
    run(5);
    EXPECT_TRUE(engine->penaltyShowing());
    display.tweens().resumeAll(paused);
    // 2 s ran before the pause and the 5 s under it don't count: 2 + 0.9 is still short of 3, and
    // 0.2 more passes it.
    run(0.9);
    EXPECT_TRUE(engine->penaltyShowing());
    run(0.2);
    EXPECT_FALSE(engine->penaltyShowing());
    EXPECT_FALSE(engine->penaltyText->visible());
    tapItem("cup");
    EXPECT_TRUE(engine->hoItems.at("cup").items.front()->found);
}

TEST_F(HOClassMissesTest, misses_while_a_dialogue_box_shows_count_and_the_next_one_shows_the_penalty) {
    start(ConstClass::CLASSIC_MODE, ConstClass::PICTURE_MODE);
    enter();
    auto& tutorial = *Global::getInstance().tutorialManager;
    tutorial.textBox = rt::Image::create(gametest::blankTexture(10, 10));
    for (int i = 0; i < 6; ++i) engine->wrongClick(nullptr);
    EXPECT_FALSE(engine->penaltyShowing());
    // The counter runs on past five while the box holds the penalty back, so the trigger must
    // accept more than five: the seventh miss opens it.
    EXPECT_EQ(engine->penaltyCounter, 6);
    tutorial.textBox->setVisible(false);
    engine->wrongClick(nullptr);
    EXPECT_TRUE(engine->penaltyShowing());
    tutorial.textBox.reset();
}

TEST_F(HOClassMissesTest, a_found_coin_flies_to_the_counter_and_pays_by_the_decor_tier) {
    struct Case {
        int tier, pay;
    };
    for (const Case& c : {Case{0, 1}, Case{2, 2}}) {
        TPlayerData::reset();
        // Bought decor makes the tier; the modifier holds it once, the coin adds it again.
        start(ConstClass::CLASSIC_MODE, ConstClass::PICTURE_MODE);
        TPlayerData::state().decorItemBoughtTotal = c.tier == 2 ? 10 : 0;
        ASSERT_EQ(TGlobalClass::getMoneyBonusTier(), c.tier);
        enter();
        const std::vector<std::string> coins = shownCoins();
        ASSERT_GE(coins.size(), 3u);
        ASSERT_LE(coins.size(), 5u);
        tapItem(coins[0]);
        EXPECT_EQ(engine->tally().correctClicks(), 1);
        EXPECT_EQ(engine->tally().itemsFound(), 0);  // a coin is no found item
        // 1.45 s is enough for the coin to land and pay, and short enough that the text is still
        // up. 1 s later it is gone.
        run(0.4 + 1.0 + 0.05);
        EXPECT_EQ(money(), c.pay) << c.tier;
        EXPECT_EQ(engine->tally().moneyFromCoins(), c.pay);
        EXPECT_EQ(engine->tally().coinsFound(), 1);
        EXPECT_TRUE(engine->coinAddText->visible());
        EXPECT_EQ(engine->coinAddText->text(), "+" + LanguageClass::Loc("dollar") + std::to_string(c.pay));
        run(1);
        EXPECT_FALSE(engine->coinAddText->visible());
        EXPECT_FLOAT_EQ(engine->coinAddText->y(), 85);  // from the counter's middle, 50 down
        EXPECT_EQ(TPlayerData::state().achievementCounter.at(Achievement::NUMISMATIST), 1);
        // The next case needs a fresh engine, an empty stage and no old score manager.
        engine->dispose();
        engine.reset();
        Global::getInstance()._gameS->removeAll(true);
        screen.scoreManager.reset();
    }
}

TEST_F(HOClassMissesTest, collect_all_ends_a_level_one_second_after_the_time_is_up_with_no_slot_left) {
    start(ConstClass::CLASSIC_MODE, ConstClass::PICTURE_MODE);
    enter();
    engine->checkToCollectCoins();  // slots are in: the last to leave ends the level
    run(1.5);
    EXPECT_FALSE(engine->gameOver);
    // With no active slot and no listed item left, the call itself starts the 1 s delay: the level
    // is still open at 0.9 s and over at 1.1 s.
    HOCustomer::totalActiveCustomers = 0;
    engine->listedItems.clear();
    engine->checkToCollectCoins();
    run(0.9);
    EXPECT_FALSE(engine->gameOver);
    run(0.2);
    EXPECT_TRUE(engine->gameOver);
}

}  // namespace
}  // namespace game::test
