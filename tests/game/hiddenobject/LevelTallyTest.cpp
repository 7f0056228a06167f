#include "game/hiddenobject/LevelTally.h"

#include "game/ConstClass.h"
#include "game/ExtrasID.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/hiddenobject/HOMissRules.h"
#include "game/hiddenobject/HOObjectType.h"
#include "game/hiddenobject/HOTapRules.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace game::test {
namespace {

// One tap of a sequence, as the engine reports it to the tally: I a wanted item, i one in a
// mode that counts finds, c a scattered coin that lands paying 3, l a logo, m a miss, $ 10 of
// money from a slot.
void tap(LevelTally& t, char c) {
    switch (c) {
        case 'I':
            t.itemFound(false);
            t.correctTap();
            break;
        case 'i':
            t.itemFound(true);
            t.correctTap();
            break;
        case 'c':
            t.correctTap();
            t.coinLanded(3);
            break;
        case 'l': t.correctTap(); break;
        case 'm': t.missedTap(); break;
        case '$': t.addMoney(10); break;
        default: FAIL() << "no such tap " << c;
    }
}

TEST(LevelTally, tap_sequences_add_up_to_the_finds_taps_and_money) {
    struct Case {
        std::string taps;
        int found, got, correct, missed, money, fromCoins, coins;
    };
    const Case cases[] = {
        {"", 0, 0, 0, 0, 0, 0, 0},       {"III", 3, 0, 3, 0, 0, 0, 0},
        {"iiI", 3, 2, 3, 0, 0, 0, 0},    {"mmmmm", 0, 0, 0, 5, 0, 0, 0},
        {"ImcIm", 2, 0, 3, 2, 3, 3, 1},  // a coin is a right tap, no found item
        {"l$cc$", 0, 0, 3, 0, 26, 6, 2}, {"IIIIIIIIII$$$", 10, 0, 10, 0, 30, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("taps \"" + c.taps + "\"");
        LevelTally t;
        t.setListedItems(10);
        for (char ch : c.taps) tap(t, ch);
        EXPECT_EQ(t.itemsFound(), c.found);
        EXPECT_EQ(t.itemsGot(), c.got);
        EXPECT_EQ(t.correctClicks(), c.correct);
        EXPECT_EQ(t.missClicks(), c.missed);
        EXPECT_EQ(t.money(), c.money);
        EXPECT_EQ(t.moneyFromCoins(), c.fromCoins);
        EXPECT_EQ(t.coinsFound(), c.coins);
        EXPECT_EQ(t.allFound(), c.found >= 10);
        EXPECT_FALSE(t.usedHint());
    }
}

TEST(LevelTally, the_money_lives_only_in_the_digit_coding_through_every_add) {
    struct Step {
        int add;
        int total;
    };
    const Step steps[] = {{0, 0}, {1500, 1500}, {7, 1507}, {-507, 1000}, {-2000, 0}, {INT_MAX, INT_MAX}, {1, 0}};
    LevelTally t;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "add " << step.add);
        t.addMoney(step.add);
        EXPECT_EQ(t.money(), step.total);  // below 0 and past the top read as 0
        EXPECT_EQ(t.codedMoney().find_first_of("0123456789"), std::string::npos);
    }
}

TEST(LevelTally, quick_find_marks_take_the_time_since_the_last_mark) {
    LevelTally t;
    t.advance(0.5);
    t.advance(0.25);
    EXPECT_EQ(t.markQuickFind(), std::vector<double>({0.75}));
    EXPECT_EQ(t.sinceLastFind(), 0);
    t.advance(2);
    EXPECT_EQ(t.markQuickFind(), std::vector<double>({0.75, 2}));
}

// What a find pays on landing is decided at the find from the play alone.
TEST(LevelTally, a_find_pays_by_its_kind_and_the_play) {
    TGlobalClass::reset();
    TPlayerData::reset();
    TGlobalClass::State& g = TGlobalClass::state();
    g.arcadeMode = true;
    g.HOGameMode = ConstClass::EXPRESS_MODE;
    const int coin = HOMissRules::coinPay(TGlobalClass::getMoneyModifier(), TGlobalClass::getMoneyBonusTier());
    EXPECT_GT(coin, 0);
    EXPECT_EQ(HOTapRules::landingPay(HOObjectType::COIN), coin);
    EXPECT_EQ(HOTapRules::landingPay(HOObjectType::NORMAL), 0);  // the story pays through its slots
    EXPECT_EQ(HOTapRules::landingPay(HOObjectType::LOGO), 0);

    g.arcadeMode = false;
    g.extrasMode = true;
    g.HOGameMode = ExtrasID::CLASSIC_MODE;
    auto& difficulty = TPlayerData::state().gameDifficultyExtras;
    difficulty.assign(static_cast<std::size_t>(ExtrasID::CLASSIC_MODE) + 1, 0);
    for (const auto& [d, pay] : {std::pair{ExtrasID::EASY_MODE, 20}, std::pair{ExtrasID::NORMAL_MODE, 40},
                                 std::pair{ExtrasID::HARD_MODE, 60}}) {
        difficulty[static_cast<std::size_t>(ExtrasID::CLASSIC_MODE)] = d;
        EXPECT_EQ(HOTapRules::landingPay(HOObjectType::NORMAL), pay) << d;
        EXPECT_EQ(HOTapRules::landingPay(HOObjectType::LOGO), 0) << d;
    }
    TGlobalClass::reset();
    TPlayerData::reset();
}

}  // namespace
}  // namespace game::test
