/*
 * Exercises trade offers from the reading of their text to the changed balances. The choice of an
 * offer and the exchange depend on global state: the scene contents, the unlocked scenes and what
 * the player owns. The fixture therefore clears that state around each test, and a test fills it
 * before asking which offers qualify. Most cases build their rows by hand or load the shipped
 * table and call TradeTable directly. The last one puts a table into the permanent asset manager
 * and goes through NPC, which picks an offer, stores its index and shows the matching portrait.
 */
#include "game/screens/TradeTable.h"

#include "game/SaveFixture.h"
#include "game/screens/NPC.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/core/Random.h"
#include "runtime/xml/XmlDocument.h"

#include <set>

namespace game::test {
namespace {

class TradeTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The empty sink keeps log lines out of the test output. setSink hands back the sink it
        // replaces, which must be kept so that TearDown can put it back for the tests that follow.
        m_sink = rt::Log::setSink([](rt::LogLevel, std::string_view) {});
        resetGameState();
        // With a fixed seed each test starts from the same sequence of draws in the shared source,
        // whatever ran before it.
        rt::Random::shared().reseed(11);
    }
    void TearDown() override {
        resetGameState();
        rt::Log::setSink(m_sink);
    }
    // Scene 0 unlocked drops "Cup"; scene 1 locked drops "Ruby".
    static void twoScenes() {
        TGlobalClass::Content c;
        c.sceneInfo = {{"Gate", "Cup"}, {"Hall", "Ruby"}};
        TGlobalClass::setContent(c);
        // The flags match sceneInfo by position, so both lists need the same order: index 0 opens
        // Gate with its Cup, index 1 keeps Hall and its Ruby shut.
        TPlayerData::state().sceneUnlocked = {true, false};
    }
    // Replaces the whole asset manager, so assets registered earlier are gone, and files the
    // parsed text under "Trade". The function has to return void because it uses ASSERT_TRUE.
    static void putTable(const std::string& xml) {
        Global& g = Global::getInstance();
        g.permanentAssetManager = std::make_unique<rt::AssetStore>();
        auto doc = rt::XmlDocument::parse(xml);
        ASSERT_TRUE(doc);
        g.permanentAssetManager->addXml("Trade", std::make_shared<const rt::XmlDocument>(std::move(*doc)));
    }
    rt::Log::Sink m_sink;
};

// The initialiser is positional: Char, Item, Item_Type, Reward, Reward_Type, Text. A change to the
// field order in Row would silently shift these strings, as they all have the same kind of value.
TradeTable::Row row(const char* item, const char* type, const char* reward = "1 Gems",
                    const char* rewardType = "Regular") {
    return {"Mayor", item, type, reward, rewardType, ""};
}

TEST_F(TradeTableTest, money_values_have_one_reading) {
    struct Case {
        const char* value;
        int amount;
        bool coins;
    };
    // A number that can't be read whole, or is negative, counts as 0 while the unit is still
    // recognised: "12x Coins" gives 0 coins. The unit ignores case and outer spaces, any other
    // word means not coins, and a lone "Coins" has no unit at all.
    const Case cases[] = {
        {"200 Coins", 200, true}, {"1 Gems", 1, false},   {"  1800 coins ", 1800, true},
        {"3 Gem", 3, false},      {"5 Rubies", 5, false}, {"Coins", 0, false},
        {"-5 Coins", 0, true},    {"12x Coins", 0, true}, {"", 0, false},
    };
    for (const Case& c : cases) {
        TradeTable::Money m = TradeTable::parseMoney(c.value);
        EXPECT_EQ(m.amount, c.amount) << c.value;
        EXPECT_EQ(m.coins, c.coins) << c.value;
    }
    EXPECT_EQ(TradeTable::amountOf("Regular", "500 Coins"), 500);
    // Only the Regular type carries an amount in its text; items and amulets are traded one at a
    // time, so their names are not parsed for a number.
    EXPECT_EQ(TradeTable::amountOf("Item Collection", "Vase"), 1);
    EXPECT_EQ(TradeTable::amountOf("Amulet", "Energy Refill"), 1);
}

TEST_F(TradeTableTest, only_offers_whose_wanted_item_can_be_had_qualify) {
    twoScenes();
    // Row 3 is the only one that qualifies: the others want an item of the locked scene,
    // or name no row at all.
    const TradeTable t({row("Ruby", "Item Collection"), row("Ruby", "Item Collection", "Cup", "Item Collection"),
                        row("Ruby", "Item Collection", "Lucky Drop", "Amulet"),
                        row("Cup", "Item Collection", "Ruby", "Item Collection")});
    // Only the wanted side decides. Row 3 pays with Ruby, which drops in the locked scene, and
    // still qualifies because Cup drops in the open one.
    const bool want[] = {false, false, false, true};
    for (int i = 0; i < t.size(); ++i) EXPECT_EQ(t.qualifies(i), want[i]) << i;
    EXPECT_FALSE(t.qualifies(-1));
    EXPECT_FALSE(t.qualifies(4));
    // Repeated calls are needed because one correct pick among four rows could be luck.
    for (int k = 0; k < 20; ++k) EXPECT_EQ(t.nextOffer(-1), 3);
    for (int k = 0; k < 20; ++k) EXPECT_EQ(t.nextOffer(1), 3);
    // The one qualifying row is the current one: it stays.
    EXPECT_EQ(t.nextOffer(3), 3);
    // With no rows to choose from, the index passed in comes back unchanged, even one that names
    // no row.
    EXPECT_EQ(TradeTable().nextOffer(-1), -1);
    EXPECT_EQ(TradeTable().nextOffer(7), 7);
}

TEST_F(TradeTableTest, a_new_offer_is_never_the_current_one_and_reaches_every_other_row) {
    twoScenes();
    const TradeTable t({row("1 Gems", "Regular"), row("Lucky Drop", "Amulet"), row("Ruby", "Item Collection"),
                        row("Cup", "Item Collection"), row("500 Coins", "Regular")});
    // Rows 0, 1, 3 and 4 qualify and row 2 wants the locked Ruby. With row 1 as the current offer,
    // 0, 3 and 4 remain, and the set gathers which of them 200 draws have reached.
    std::set<int> seen;
    for (int k = 0; k < 200; ++k) {
        const int r = t.nextOffer(1);
        EXPECT_NE(r, 1);
        EXPECT_NE(r, 2);
        seen.insert(r);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 3, 4}));
}

TEST_F(TradeTableTest, the_exchange_takes_first_and_gives_only_after_the_take) {
    struct Case {
        const char* what;
        TradeTable::Row row;
        int coins, gems, luckyDrops, vases;  // before
        bool traded;
        int wantCoins, wantGems, wantLuckyDrops, wantVases;
    };
    const Case cases[] = {
        {"amulet wanted, none owned", row("Lucky Drop", "Amulet", "1800 Coins"), 0, 0, 0, 0, false, 0, 0, 0, 0},
        {"amulet wanted, one owned", row("Lucky Drop", "Amulet", "1800 Coins"), 5, 0, 1, 0, true, 1805, 0, 0, 0},
        {"gem wanted, none owned", row("1 Gems", "Regular", "Vase", "Item Collection"), 0, 0, 0, 0, false, 0, 0, 0, 0},
        {"gem wanted, three owned", row("1 Gems", "Regular", "Vase", "Item Collection"), 0, 3, 0, 0, true, 0, 2, 0, 1},
        {"coins wanted, exactly enough", row("500 Coins", "Regular", "Vase", "Item Collection"), 500, 0, 0, 0, true, 0,
         0, 0, 1},
        {"coins wanted, one short", row("500 Coins", "Regular", "Vase", "Item Collection"), 499, 9, 0, 0, false, 499, 9,
         0, 0},
        {"a name that names nothing", row("Unicorn", "Amulet", "1800 Coins"), 0, 0, 0, 0, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        TPlayerData::State& p = TPlayerData::state();
        p.totalCoins = c.coins;
        p.totalGems = c.gems;
        p.currentAmulet.assign(12, 0);
        p.currentAmulet[TGlobalClass::amuletId("Lucky Drop")] = c.luckyDrops;
        p.itemsCollected.assign(51, 0);
        p.itemsCollected[TGlobalClass::itemId("Vase")] = c.vases;
        // canGive must only look. With exactly 500 coins for a 500 coin offer, a deduction here
        // would make the exchange on the next line fail.
        EXPECT_EQ(TradeTable::canGive(c.row.Item_Type, c.row.Item), c.traded) << c.what;
        EXPECT_EQ(TradeTable::exchange(c.row), c.traded) << c.what;
        EXPECT_EQ(p.totalCoins, c.wantCoins) << c.what;
        EXPECT_EQ(p.totalGems, c.wantGems) << c.what;
        EXPECT_EQ(p.currentAmulet[TGlobalClass::amuletId("Lucky Drop")], c.wantLuckyDrops) << c.what;
        EXPECT_EQ(p.itemsCollected[TGlobalClass::itemId("Vase")], c.wantVases) << c.what;
    }
}

TEST_F(TradeTableTest, the_shipped_table_holds_the_twelve_offers_in_order) {
    auto doc = rt::XmlDocument::load(std::string(CASTLE_DATA_DIR) + "/Trade.xml");
    ASSERT_TRUE(doc);
    const TradeTable t(*doc);
    // The loop below dereferences row(i) for twelve rows, so a wrong size has to end the test
    // here.
    ASSERT_EQ(t.size(), 12);
    const char* chars[] = {"Business Man", "Rich Woman", "Prince",    "Bram",    "Business Woman", "Lawyer",
                           "Emma",         "Actor",      "Scientist", "Athlete", "Tilda",          "Mayor"};
    const int portraits[] = {4, 9, 24, 15, 3, 20, 14, 8, 6, 12, 13, 22};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(t.row(i)->Char, chars[i]);
        EXPECT_EQ(TGlobalClass::getCharIndex(t.row(i)->Char), portraits[i]) << i;
        EXPECT_FALSE(t.row(i)->Text.empty()) << i;
        // Both sides of an offer go through the same check: the type decides which lookup must
        // know the value, so a misspelt item or amulet name in the data shows up here.
        for (const auto& [type, value] :
             {std::pair{t.row(i)->Item_Type, t.row(i)->Item}, std::pair{t.row(i)->Reward_Type, t.row(i)->Reward}}) {
            if (type == "Regular")
                EXPECT_GT(TradeTable::parseMoney(value).amount, 0) << value;
            else if (type == "Item Collection")
                EXPECT_GE(TGlobalClass::itemId(value), 0) << value;
            else if (type == "Amulet")
                EXPECT_GE(TGlobalClass::amuletId(value), 0) << value;
            else
                ADD_FAILURE() << "unknown kind " << type;
        }
    }
    EXPECT_EQ(t.row(9)->Item, "Lucky Drop");
    EXPECT_EQ(t.row(2)->Reward, "Vase");
}

TEST_F(TradeTableTest, the_marker_settles_the_first_offer_and_keeps_a_stored_one) {
    putTable(R"(<xml>
      <Trade><Char> Actor </Char><Item>500 Coins</Item><Item_Type>Regular</Item_Type>
             <Reward>Compass</Reward><Reward_Type>Item Collection</Reward_Type><Text>t</Text></Trade>
      <Trade><Char>Emma</Char><Item>Lute</Item><Item_Type>Item Collection</Item_Type>
             <Reward>Snowflake</Reward><Reward_Type>Amulet</Reward_Type><Text>t</Text></Trade>
    </xml>)");
    TGlobalClass::Content c;
    c.sceneInfo = {{"Gate", "Lute"}};
    TGlobalClass::setContent(c);
    TPlayerData::state().sceneUnlocked = {false};
    TPlayerData::State& p = TPlayerData::state();
    ASSERT_EQ(p.lastNPCEvent, -1);

    // Lute drops only in the locked scene, so row 1 is out and the 500 coin offer in row 0 is the
    // sole choice.
    EXPECT_EQ(NPC::getEventID(), 0);
    EXPECT_EQ(p.lastNPCEvent, -1);  // the choice alone changes nothing
    auto npc = NPC::create(nullptr);
    EXPECT_EQ(npc->evtIdx, 0);
    // " Actor " is written with spaces in the table and still finds portrait 8.
    EXPECT_EQ(npc->avaIdx, 8);
    EXPECT_EQ(p.lastNPCEvent, 0);
    // Only row 0 qualifies and it is current: the offer stays.
    EXPECT_EQ(NPC::getEventID(), 0);

    p.sceneUnlocked = {true};
    // With the scene open both rows qualify, but row 0 is the current offer and is left out, which
    // makes the pick certain.
    EXPECT_EQ(NPC::getEventID(), 1);
    p.lastNPCEvent = 1;
    auto again = NPC::create(nullptr);
    // Row 0 qualifies as well, yet creating the marker doesn't pick again: the stored index 1
    // stands, and Emma's portrait is 14.
    EXPECT_EQ(again->evtIdx, 1);
    EXPECT_EQ(again->avaIdx, 14);
}

}  // namespace
}  // namespace game::test
