#include "game/utilities/WrapperClass.h"

#include "game/PlayerProfiles.h"
#include "game/SaveFixture.h"
#include "game/managers/SaveStores.h"
#include "runtime/core/TaskQueue.h"
#include "runtime/services/BillingService.h"
#include "runtime/services/Services.h"
#include "runtime/services/SimAdConnector.h"
#include "runtime/services/SimBillingService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using game::TPlayerData;
using game::WrapperClass;
using rt::services::BillingEvent;
using rt::services::Services;
using Ev = BillingEvent::Type;

class WrapperClassPurchasesTest : public game::test::SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        start();
        ASSERT_EQ(game::PlayerProfiles::create("Ann"), game::PlayerProfiles::CreateResult::Created);
        launch("ACME");
    }
    // The facade's start-up as the game does it: services, then the pending purchases.
    void launch(const char* publisher) {
        WrapperClass::Publisher = publisher;
        WrapperClass::Initialize();
        WrapperClass::consumePendingPurchases();
        drain();
    }
    // A new process on the same device: the store keeps what it owns, the game only its files.
    void relaunch() {
        restart();
        launch("ACME");
    }
    void post(Ev type, const std::string& id) {
        services->simBilling()->post({type, id});
        drain();
    }
    static void drain() {
        for (int i = 0; i < 4; ++i) rt::TaskQueue::main().drain();
    }
    static int stored(const char* field) {
        auto v = game::SaveStores::getInstance().dataPlayer.getData(field);
        return v ? static_cast<int>(v->toNumber()) : -1;
    }
    std::size_t calls(const char* name) const { return services->simBilling()->log().count(name); }

    std::unique_ptr<Services> services = std::make_unique<Services>(Services::Kind::Simulated);
};

// Every pack: purchase, consume, credit and save; the larger packs switch advertisements off.
TEST_F(WrapperClassPurchasesTest, a_bought_pack_is_consumed_credited_and_saved) {
    struct Case {
        const char* id;
        int coins, gems;
        bool suspends;
    };
    const Case cases[] = {
        {"coins1000", 1000, 0, false},  {"coins4000", 4000, 0, false},  {"coins10000", 10000, 0, true},
        {"coins20000", 20000, 0, true}, {"coins50000", 50000, 0, true}, {"coins100000", 100000, 0, true},
        {"gems10", 0, 10, false},       {"gems25", 0, 25, false},       {"gems50", 0, 50, true},
        {"gems100", 0, 100, true},      {"gems150", 0, 150, true},      {"gems500", 0, 500, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        services = std::make_unique<Services>(Services::Kind::Simulated);
        WrapperClass::reset();
        launch("ACME");
        const int coins = TPlayerData::state().totalCoins, gems = TPlayerData::state().totalGems;

        WrapperClass::PurchaseItem(c.id);
        ASSERT_EQ(calls("purchase"), 1u);
        EXPECT_EQ(TPlayerData::state().totalCoins, coins);  // nothing before the store says so
        post(Ev::PurchaseSucceeded, c.id);
        EXPECT_EQ(services->simBilling()->log().last("consume")->args.at(0), c.id);

        EXPECT_EQ(TPlayerData::state().totalCoins, coins + c.coins);
        EXPECT_EQ(TPlayerData::state().totalGems, gems + c.gems);
        EXPECT_EQ(stored("totalCoins"), coins + c.coins);
        EXPECT_EQ(stored("totalGems"), gems + c.gems);
        EXPECT_EQ(services->simAds()->suspendedHours(), c.suspends ? std::optional<int>(-1) : std::nullopt);
        EXPECT_TRUE(services->simBilling()->inventory().empty());
    }
}

// Paid and never consumed (closed between the two reports, or the consume failed): the next
// start consumes it and credits it once, and no later start credits it again.
TEST_F(WrapperClassPurchasesTest, a_purchase_left_unconsumed_is_credited_once_at_the_next_start) {
    for (const bool consumeFails : {false, true}) {
        SCOPED_TRACE(consumeFails ? "consume failed" : "closed before the consume answered");
        const int gems = TPlayerData::state().totalGems;
        services->simBilling()->setAutoConsume(false);
        WrapperClass::PurchaseItem("gems50");
        post(Ev::PurchaseSucceeded, "gems50");
        if (consumeFails) post(Ev::ConsumeFailed, "gems50");
        EXPECT_EQ(TPlayerData::state().totalGems, gems);
        EXPECT_EQ(services->simBilling()->inventory(), (std::vector<std::string>{"gems50"}));

        services->simBilling()->setAutoConsume(true);
        relaunch();
        EXPECT_EQ(TPlayerData::state().totalGems, gems + 50);
        EXPECT_EQ(stored("totalGems"), gems + 50);
        EXPECT_TRUE(services->simBilling()->inventory().empty());

        WrapperClass::consumePendingPurchases();
        drain();
        relaunch();
        EXPECT_EQ(TPlayerData::state().totalGems, gems + 50);
    }
}

// Only a consumption the game asked for credits: a stray or repeated report does not.
TEST_F(WrapperClassPurchasesTest, a_consumed_report_credits_only_its_own_request) {
    const int coins = TPlayerData::state().totalCoins;
    post(Ev::ConsumeSucceeded, "coins1000");
    EXPECT_EQ(TPlayerData::state().totalCoins, coins);

    services->simBilling()->setAutoConsume(false);
    post(Ev::PurchaseSucceeded, "coins1000");
    post(Ev::ConsumeSucceeded, "coins1000");
    post(Ev::ConsumeSucceeded, "coins1000");
    EXPECT_EQ(TPlayerData::state().totalCoins, coins + 1000);

    // Two bought before one start: both consumed, both credited.
    post(Ev::PurchaseSucceeded, "coins4000");
    post(Ev::PurchaseSucceeded, "coins4000");
    EXPECT_EQ(services->simBilling()->inventory().size(), 2u);
    services->simBilling()->setAutoConsume(true);
    relaunch();
    EXPECT_EQ(TPlayerData::state().totalCoins, coins + 9000);
}

TEST_F(WrapperClassPurchasesTest, failures_and_unknown_products_change_nothing) {
    const int coins = TPlayerData::state().totalCoins, gems = TPlayerData::state().totalGems;
    WrapperClass::PurchaseItem("coins1000");
    post(Ev::PurchaseFailed, "coins1000");
    post(Ev::NotSupported, "");
    WrapperClass::PurchaseItem("coins999");   // no such pack: not even asked for
    post(Ev::PurchaseSucceeded, "coins999");  // nor used up when the store says it was bought
    EXPECT_EQ(calls("purchase"), 1u);
    EXPECT_EQ(calls("consume"), 0u);
    EXPECT_EQ(TPlayerData::state().totalCoins, coins);
    EXPECT_EQ(TPlayerData::state().totalGems, gems);
    EXPECT_FALSE(services->simAds()->suspendedHours().has_value());
}

// The key goes to the store as it is; the simulated store records only its length.
TEST_F(WrapperClassPurchasesTest, the_store_starts_with_the_deployment_key) {
    services = std::make_unique<Services>(Services::Kind::Simulated);
    WrapperClass::reset();
    WrapperClass::billingPublicKey = std::string(392, 'K');
    launch("ACME");
    ASSERT_TRUE(services->simBilling()->started());
    EXPECT_EQ(services->simBilling()->log().last("start")->args, (std::vector<std::string>{"392 characters"}));
}

TEST_F(WrapperClassPurchasesTest, publisher_none_buys_nothing_and_leaves_pending_purchases_alone) {
    services = std::make_unique<Services>(Services::Kind::Simulated);
    services->simBilling()->post({Ev::PurchaseSucceeded, "gems10"});
    drain();
    WrapperClass::reset();
    const int gems = TPlayerData::state().totalGems;
    launch(std::string(WrapperClass::PUBLISHER_NONE).c_str());
    EXPECT_FALSE(services->simBilling()->started());
    WrapperClass::PurchaseItem("gems10");
    WrapperClass::ConsumeItem("gems10");
    post(Ev::PurchaseSucceeded, "gems25");
    EXPECT_EQ(calls("purchase") + calls("consume"), 0u);
    EXPECT_EQ(TPlayerData::state().totalGems, gems);
}

// Without a current profile a pending purchase stays with the store for a later start.
TEST_F(WrapperClassPurchasesTest, no_profile_no_consumption) {
    services->simBilling()->setAutoConsume(false);
    post(Ev::PurchaseSucceeded, "coins1000");
    services->simBilling()->setAutoConsume(true);
    restart();
    game::TSaveData::state().lastPlayer = 0;
    ASSERT_LT(game::TSaveData::currentSlot(), 0);
    const std::size_t consumes = calls("consume");
    launch("ACME");
    EXPECT_EQ(calls("consume"), consumes);
    EXPECT_EQ(services->simBilling()->inventory(), (std::vector<std::string>{"coins1000"}));
}

}  // namespace
