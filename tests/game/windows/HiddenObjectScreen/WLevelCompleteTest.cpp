/*
 * Checks the level result window: its reward, its score fields, the special offer and what closing
 * it stops. The level number picks the reward, which comes in over the first seconds; only then
 * does Accept work, and only after Accept has played out is the left button enabled. The window
 * keeps its state in static members, so the tests read it directly and step time with run. Reverts
 * after a payment show that the payment was stored.
 */
#include "game/windows/HiddenObjectScreen/WLevelComplete.h"

#include "HOWindowFixture.h"
#include "game/ButtonID.h"
#include "game/TGlobalClass.h"
#include "game/base/cButton.h"
#include "game/base/cTextField.h"
#include "runtime/core/Random.h"

namespace {

using game::ButtonID;
using game::TPlayerData;
using game::windows::HiddenObjectScreen::LevelCompleteData;
using game::windows::HiddenObjectScreen::WLevelComplete;

class WLevelCompleteTest : public gametest::HOWindowFixture {
protected:
    // The level decides the reward, so it is set before the window opens. The money argument goes
    // in as specialOffer and appears as WLevelComplete::money. With the time bonus of 35 it makes
    // the total score: 150 + 35 = 185.
    void open(int storyLevel, int money = 150) {
        TPlayerData::state().currentLevelArcade = storyLevel;
        LevelCompleteData d;
        d.itemsFound = 10;
        d.totalItems = 10;
        d.coinsFound = 2;
        d.totalCoinsScattered = 3;
        d.coinsFromItem = 20;
        d.timeBonus = 35;
        d.specialOffer = money;
        wm->showWindow<WLevelComplete>(d.toData(), false);
        ASSERT_EQ(wm->currentActiveWindow(), "WLevelComplete");
    }
    // This button leaves the window. The tests use its enabled state as the sign that the reward
    // has been dealt with.
    std::shared_ptr<game::cButton> left() const {
        return std::dynamic_pointer_cast<game::cButton>(WLevelComplete::objectsDictionary.at("buttonLeft"));
    }
    std::string summaryShown() const {
        return std::dynamic_pointer_cast<game::cTextField>(WLevelComplete::objectsDictionary.at("widgetNotifInfo"))
            ->text();
    }
};

// Starts with 100 coins and ends with 150, the 50 of the reward. The level's money is also 150 but
// is not paid here, or the total would be 300.
TEST_F(WLevelCompleteTest, the_coin_reward_is_paid_once_on_accept_saved_and_kept_by_a_revert) {
    TPlayerData::state().totalCoins = 100;
    saveProfile();
    open(2);
    EXPECT_EQ(WLevelComplete::rewardIndex, 6);  // the second story result gives 50 coins
    EXPECT_EQ(WLevelComplete::money, 150);
    EXPECT_EQ(WLevelComplete::totalScore, 185);
    EXPECT_FALSE(left()->enabled());

    WLevelComplete::handleButton(ButtonID::ACCEPT_BUTTON);  // before the reward is in: ignored
    EXPECT_FALSE(WLevelComplete::accepted);
    // Just past the 4.4 s call that sets clickEnable.
    run(4.5);
    ASSERT_TRUE(WLevelComplete::clickEnable);
    WLevelComplete::handleButton(ButtonID::ACCEPT_BUTTON);
    // The second press comes before any time has passed, so the window has to remember the first
    // one itself and cannot rely on the button being disabled later.
    WLevelComplete::handleButton(ButtonID::ACCEPT_BUTTON);
    EXPECT_EQ(TPlayerData::state().totalCoins, 150);
    EXPECT_NE(summaryShown().find("Total Coins: $ 150"), std::string::npos) << summaryShown();
    run(1.3);
    EXPECT_TRUE(left()->enabled());
    EXPECT_FALSE(WLevelComplete::acceptButton->enabled());
    // Calling handleButton directly bypasses the disabled button, so this shows that the handler
    // refuses by its own state.
    WLevelComplete::handleButton(ButtonID::ACCEPT_BUTTON);
    EXPECT_EQ(TPlayerData::state().totalCoins, 150);

    // Leaving the next level with a revert keeps the paid reward.
    TPlayerData::revertSaves();
    EXPECT_EQ(TPlayerData::state().totalCoins, 150);
}

// Level 3 gives 5 energy, paid on Accept: 50 becomes 55. Level 4 gives an item, which is counted
// when the window opens, so Accept only plays the animation for it.
TEST_F(WLevelCompleteTest, energy_and_item_rewards_of_the_early_levels) {
    auto& p = TPlayerData::state();
    p.energy = 50;
    open(3);
    EXPECT_EQ(WLevelComplete::rewardIndex, 13);
    EXPECT_FALSE(WLevelComplete::collection->visible());
    run(4.5);
    WLevelComplete::handleButton(ButtonID::ACCEPT_BUTTON);
    run(1.6);
    EXPECT_EQ(p.energy, 55);
    EXPECT_TRUE(left()->enabled());
    wm->hideAllWindow();

    // The item reward is expected to be Ruby, the first name in this list, so the scene must be in
    // place before level 4 is opened.
    game::TGlobalClass::state().content.sceneInfo = {{"Road To Castle", "Ruby,Amethyst,Knife,Pearl,Glass Ball,Herb"}};
    const int ruby = game::TGlobalClass::itemId("Ruby");
    ASSERT_GE(ruby, 0);
    open(4);
    EXPECT_EQ(WLevelComplete::rewardIndex, 0);
    EXPECT_EQ(WLevelComplete::rewardItem, "Ruby");
    EXPECT_TRUE(WLevelComplete::getItem);
    EXPECT_TRUE(WLevelComplete::collection->visible());
    EXPECT_EQ(game::TGlobalClass::countAt(p.itemsCollected, ruby), 1);  // counted at opening
    run(4.5);
    WLevelComplete::handleButton(ButtonID::ACCEPT_BUTTON);
    run(1);
    // An item takes longer than coins or energy: the left button is still disabled 1 s after
    // Accept and enabled by 2.1 s.
    EXPECT_FALSE(left()->enabled());
    run(1.1);
    EXPECT_TRUE(left()->enabled());
    EXPECT_TRUE(WLevelComplete::clickEnable);
    EXPECT_EQ(game::TGlobalClass::countAt(p.itemsCollected, ruby), 1);  // nothing more on Accept
}

// The scene score starts at 80 and reaches 100, which earns the first star. The best score becomes
// this play's own 50 + 35 = 85, not the accumulated score. These fields are set at opening, before
// any animation.
TEST_F(WLevelCompleteTest, mastery_fields_at_opening_and_the_earned_star_stands_whole) {
    auto& p = TPlayerData::state();
    game::TGlobalClass::countAt(p.sceneCurrentScore, 0) = 80;
    open(6, 50);
    EXPECT_EQ(WLevelComplete::pastScore, 80);
    EXPECT_EQ(p.sceneCurrentScore[0], 100);
    EXPECT_EQ(p.sceneCurrentStars[0], 1);
    EXPECT_EQ(p.sceneBestScore[0], 85);
    EXPECT_EQ(p.lastPlayedMode[0], 0);
    ASSERT_EQ(WLevelComplete::starAr.size(), 1u);
    EXPECT_EQ(WLevelComplete::starAr[0]->parent(), WLevelComplete::starContainer.get());
    run(6);
    // By the end of the animation the star has moved from starContainer to the window's own
    // container.
    EXPECT_EQ(WLevelComplete::starAr[0]->parent(), WLevelComplete::container.get());
}

// The offer adds the level's money once more: 10 + 120 = 130. A second call must change nothing,
// or the total would be 250.
TEST_F(WLevelCompleteTest, the_double_money_offer_pays_once_and_is_saved) {
    TPlayerData::state().totalCoins = 10;
    saveProfile();
    open(7, 120);
    // Granted while the summary's lines drop in: the line shows once they are all in.
    run(1);
    WLevelComplete::updateSpecialOffer();
    WLevelComplete::updateSpecialOffer();
    EXPECT_EQ(TPlayerData::state().totalCoins, 130);
    run(3);
    EXPECT_NE(summaryShown().find("\nSpecial Offer! +$120"), std::string::npos) << summaryShown();
    // A coin reward's new total keeps it.
    WLevelComplete::updateSummaryText();
    EXPECT_NE(summaryShown().find("Total Coins: $ 130\nSpecial Offer! +$120"), std::string::npos) << summaryShown();
    TPlayerData::revertSaves();
    EXPECT_EQ(TPlayerData::state().totalCoins, 130);
}

// The foreign call and tween share the engine with the window and last 5 s. They are still running
// when the window closes at 1 s and must be finished at 6 s, so closing may not clear the engine
// as a whole.
TEST_F(WLevelCompleteTest, closing_stops_only_the_windows_own_tweens_and_calls) {
    bool foreignCall = false;
    auto foreign = game::cImage::create(game::TGlobalClass::EMPTY_TEXTURE());
    stage->addChild(foreign);
    engine.delayedCall(5, [&] { foreignCall = true; });
    engine.to(foreign, 5, rt::TweenVars().prop("x", 100).ease(rt::Ease::linear));
    open(8);
    run(1);
    wm->hideAllWindow();
    run(5);
    EXPECT_TRUE(foreignCall);
    EXPECT_FLOAT_EQ(foreign->x(), 100);
    // Six seconds have passed since opening, so the flag would be true if the call had survived
    // the closing.
    EXPECT_FALSE(WLevelComplete::clickEnable);  // its own 4.4 s call was stopped
}

}  // namespace
