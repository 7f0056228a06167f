/*
 * Runs the advertisement side of WrapperClass through load, show and connector events, using a
 * simulated connector. Hooks installed in SetUp append their names to calls, so a test can check
 * which reaction came, how often and in what order; other reactions are read from the active
 * window or the player data. Each test calls start itself, because the publisher decides whether
 * the services are on and has to be set before Initialize. Connector events take effect when the
 * main task queue is drained, which post does.
 */
#include "game/utilities/WrapperClass.h"

#include "game/GameUiFixture.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "runtime/core/TaskQueue.h"
#include "runtime/services/Services.h"
#include "runtime/services/SimAdConnector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::WrapperClass;
using rt::services::AdEvent;
using rt::services::AdFamily;
using Ev = AdEvent::Type;

class WrapperClassTest : public gametest::GameUiFixture {
protected:
    void SetUp() override {
        GameUiFixture::SetUp();
        game::TGlobalClass::reset();
        game::TPlayerData::reset();
        WrapperClass::reset();
        // Level 5 is high enough for a hint request to go to the advertisement; the test for low
        // levels lowers it to 2 after starting.
        game::TPlayerData::state().currentLevelArcade = 5;
        // The hooks capture this test object, so they must not be called once it is gone.
        auto& h = WrapperClass::hooks();
        h.hoRefillTimer = [this] { calls.push_back("hoRefillTimer"); };
        h.hoTimesUp = [this] { calls.push_back("hoTimesUp"); };
        h.match3Rescue = [this] { calls.push_back("match3Rescue"); };
        h.match3EndGame = [this] { calls.push_back("match3EndGame"); };
        h.honeyRefillTimer = [this] { calls.push_back("honeyRefillTimer"); };
        h.honeyTimesUp = [this] { calls.push_back("honeyTimesUp"); };
        h.fireworksRefillTimer = [this] { calls.push_back("fireworksRefillTimer"); };
        h.fireworksTimesUp = [this] { calls.push_back("fireworksTimesUp"); };
        h.levelCompleteSpecialOffer = [this] { calls.push_back("specialOffer"); };
        h.unlockMysteryBoxBtn = [this](bool lit) { calls.push_back(lit ? "boxLit" : "boxGrey"); };
    }
    // Windows are closed while the fixture still runs, and the base teardown comes last because it
    // ends what SetUp began first.
    void TearDown() override {
        wm->hideAllWindow();
        WrapperClass::reset();
        game::TPlayerData::reset();
        game::TGlobalClass::reset();
        GameUiFixture::TearDown();
    }
    void start(const char* publisher) {
        WrapperClass::Publisher = publisher;
        WrapperClass::Initialize();
    }
    // The text travels with the event and defaults to empty; draining here means the reaction has
    // happened when post returns.
    void post(Ev type, AdFamily family, std::string text = {}) {
        services.simAds()->post(AdEvent{type, family, std::move(text)});
        rt::TaskQueue::main().drain();
    }

    rt::services::Services services{rt::services::Services::Kind::Simulated};
    std::vector<std::string> calls;
};

// Each helper kind answers a show exactly once, whatever order the connector reports in.
TEST_F(WrapperClassTest, helper_kinds_answer_once_per_show) {
    // The hook expected after a grant and the one expected when the show ends without a grant.
    struct Kind {
        std::string_view kind;
        const char* grant;
        const char* fallback;
    };
    const Kind kinds[] = {
        {WrapperClass::HELPER_QUESTS_ENERGY, "hoRefillTimer", "hoTimesUp"},
        {WrapperClass::HELPER_MATCH3_ENERGY, "match3Rescue", "match3EndGame"},
        {WrapperClass::HELPER_MATERIALS_ENERGY, "match3Rescue", "match3EndGame"},
        {WrapperClass::HELPER_HONEY_ENERGY, "honeyRefillTimer", "honeyTimesUp"},
        {WrapperClass::HELPER_FIREWORKS_ENERGY, "fireworksRefillTimer", "fireworksTimesUp"},
    };
    // When ready is false no Ready event comes between load and show. The events are posted after
    // the show, and granted selects which hook of the kind must answer.
    struct Order {
        const char* name;
        bool ready;
        std::vector<Ev> events;
        bool granted;
    };
    // The pairs guard against double answers: Failed then Dismissed gives one fallback, and a
    // failure after a grant does not add a fallback. In the "not ready" row no event follows, so
    // the fallback has to come from ShowAd itself, and a late Unavailable must not repeat it.
    const Order orders[] = {
        {"granted", true, {Ev::Granted}, true},
        {"granted then dismissed", true, {Ev::Granted, Ev::Dismissed}, true},
        {"dismissed", true, {Ev::Dismissed}, false},
        {"failed after showing", true, {Ev::Failed, Ev::Dismissed}, false},
        {"granted then failed", true, {Ev::Granted, Ev::Failed}, true},
        {"not ready", false, {}, false},
        {"unavailable", false, {Ev::Unavailable}, false},
    };
    start("Verrowin");
    // All 35 combinations share one start, so state left over from one show would disturb the
    // next.
    for (const Kind& k : kinds) {
        for (const Order& o : orders) {
            SCOPED_TRACE(std::string(k.kind) + ": " + o.name);
            calls.clear();
            WrapperClass::LoadAd(k.kind);
            if (o.ready) post(Ev::Ready, AdFamily::Helper, "f1");
            WrapperClass::ShowAd(k.kind);
            for (Ev e : o.events) post(e, AdFamily::Helper);
            // Comparing with a one-element list fails on a wrong hook, on no answer and on a
            // second answer alike.
            EXPECT_EQ(calls, std::vector<std::string>{o.granted ? k.grant : k.fallback});
        }
    }
}

TEST_F(WrapperClassTest, captions_and_the_filter_reach_the_connector) {
    start("Verrowin");
    WrapperClass::LoadAd(WrapperClass::HELPER_PLAYER_ENERGY);
    EXPECT_EQ(services.simAds()->prepared(AdFamily::Helper),
              (std::vector<std::string>{"Too Tired!", "Restore energy to keep going!", "Restore Energy",
                                        "Tap to get refreshments!"}));
    WrapperClass::LoadAd(WrapperClass::SUCCESS_LEVEL_UP);
    EXPECT_EQ(services.simAds()->prepared(AdFamily::Success),
              (std::vector<std::string>{"Level Up!", "Get 1 Bonus Gem!"}));
    post(Ev::Ready, AdFamily::Success, "filter-7");
    EXPECT_TRUE(WrapperClass::rewardSuccessReady);
    WrapperClass::ShowAd(WrapperClass::SUCCESS_LEVEL_UP);
    EXPECT_EQ(services.simAds()->lastShown(), AdFamily::Success);
    // Taken after the show but before the grant, so the difference of 1 can be put down to the
    // Granted event and matches the single gem promised in the caption.
    const int gems = game::TPlayerData::state().totalGems;
    post(Ev::Granted, AdFamily::Success);
    EXPECT_EQ(game::TPlayerData::state().totalGems, gems + 1);
    EXPECT_TRUE(WrapperClass::rewardSuccessGranted);
    // The pending reward is cleared once paid.
    EXPECT_EQ(WrapperClass::currentSuccessReward, "");

    WrapperClass::ReportGameState(WrapperClass::GAMESTATE_PLAYING);
    EXPECT_EQ(services.simAds()->gameState(), "Playing");
}

TEST_F(WrapperClassTest, without_services_helpers_fall_back_at_once_and_the_rest_does_nothing) {
    start("NONE");
    // With the publisher "NONE" loading prepares nothing, yet the show still answers with the
    // fallback straight away, without waiting for an event.
    WrapperClass::LoadAd(WrapperClass::HELPER_HONEY_ENERGY);
    EXPECT_TRUE(services.simAds()->prepared(AdFamily::Helper).empty());
    WrapperClass::ShowAd(WrapperClass::HELPER_HONEY_ENERGY);
    EXPECT_EQ(calls, std::vector<std::string>{"honeyTimesUp"});
    // The fallback for player energy is a window instead of a hook.
    WrapperClass::ShowAd(WrapperClass::HELPER_PLAYER_ENERGY);
    EXPECT_EQ(wm->currentActiveWindow(), "WNotEnoughEnergy");
    wm->hideAllWindow();
    calls.clear();
    // These two kinds have no fallback. The earlier window and call are cleared first, so anything
    // found afterwards would come from these shows.
    WrapperClass::ShowAd(WrapperClass::SUCCESS_LEVEL_UP);
    WrapperClass::ShowAd(WrapperClass::NEUTRAL_MYSTERY_BOX);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(wm->currentActiveWindow(), "");
    EXPECT_FALSE(services.simAds()->lastShown().has_value());
}

TEST_F(WrapperClassTest, below_story_level_three_a_hint_request_opens_the_purchase) {
    start("Verrowin");
    game::TPlayerData::state().currentLevelArcade = 2;
    WrapperClass::LoadAd(WrapperClass::HELPER_HOG_HINT);
    // The advertisement is made ready on purpose: the level alone must then send the request to
    // the purchase window, with nothing shown.
    post(Ev::Ready, AdFamily::Helper);
    game::WindowData data{{"type", 1}};
    WrapperClass::ShowAd(WrapperClass::HELPER_HOG_HINT, &data);
    EXPECT_EQ(wm->currentActiveWindow(), "WBuyHint");
    EXPECT_FALSE(services.simAds()->lastShown().has_value());
}

TEST_F(WrapperClassTest, a_granted_hint_refills_that_hint) {
    start("Verrowin");
    WrapperClass::LoadAd(WrapperClass::HELPER_HOG_HINT);
    post(Ev::Ready, AdFamily::Helper);
    // The hint type travels in the window data; type 2 ends up as the value 5 in slot 3 of
    // currentAmulet.
    game::WindowData data{{"type", 2}};
    WrapperClass::ShowAd(WrapperClass::HELPER_HOG_HINT, &data);
    post(Ev::Granted, AdFamily::Helper);
    // A dismissal after the grant must not open a window, and the remembered hint type goes back
    // to 0.
    post(Ev::Dismissed, AdFamily::Helper);
    // The size is asserted first because the next check indexes the vector directly.
    ASSERT_GE(game::TPlayerData::state().currentAmulet.size(), 5u);
    EXPECT_EQ(game::TPlayerData::state().currentAmulet[3], 5);
    EXPECT_EQ(WrapperClass::currentHelperHintType, 0);
    EXPECT_EQ(wm->currentActiveWindow(), "");
}

TEST_F(WrapperClassTest, the_mystery_box_lights_opens_and_greys) {
    start("Verrowin");
    WrapperClass::LoadAd(WrapperClass::NEUTRAL_MYSTERY_BOX);
    post(Ev::Ready, AdFamily::Neutral);
    WrapperClass::ShowAd(WrapperClass::NEUTRAL_MYSTERY_BOX);
    post(Ev::Granted, AdFamily::Neutral);
    // The list is read only at the end, so it fixes the order, lit before grey, but not which step
    // greyed the button.
    EXPECT_EQ(calls, (std::vector<std::string>{"boxLit", "boxGrey"}));
    EXPECT_EQ(wm->currentActiveWindow(), "WDailyBonus");
}

}  // namespace
