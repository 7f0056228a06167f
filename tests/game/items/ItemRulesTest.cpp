/*
 * Covers the path from item names in the data to claims on the player's counts. Names become ids,
 * ids index the count list, and collections and recipes are tested against that list and then take
 * from it. Rows read from XML keep their position even when broken, carrying a flag and a problem
 * text that the claim rules and the log rely on. The tests share global content, player state and
 * the log sink, which the fixture sets up and puts back.
 */
#include "game/items/ItemRules.h"

#include "game/SaveFixture.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/items/ItemIds.h"
#include "game/items/ItemTables.h"
#include "game/managers/ItemManager.h"
#include "runtime/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <map>

namespace game::test {
namespace {

// Collects log messages for the tests that check them. The sink holds a pointer to this fixture,
// so it must be replaced before the fixture is destroyed, or a later message would write into a
// dead object.
class ItemRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_sink = rt::Log::setSink([this](rt::LogLevel, std::string_view m) { m_log.emplace_back(m); });
        resetGameState();
    }
    void TearDown() override {
        resetGameState();
        // Comes after the reset, so anything logged during the reset still goes to m_log and not
        // to the previous sink.
        rt::Log::setSink(m_sink);
    }
    rt::Log::Sink m_sink;
    std::vector<std::string> m_log;
};

// Counts by data name, as a whole itemsCollected list.
std::vector<int> countsOf(const std::map<std::string, int>& held) {
    std::vector<int> counts(ItemIds::TOTAL_ITEMS, 0);
    // An unknown name has id -1, which turns into a huge index in the cast. at() then throws, so a
    // misspelt name in a table fails the test and cannot write outside the list.
    for (const auto& [name, n] : held) counts.at(static_cast<std::size_t>(ItemRules::idOf(name))) = n;
    return counts;
}

TEST_F(ItemRulesTest, data_names_convert_to_ids_and_pictures) {
    struct Case {
        const char* name;
        int id;
        const char* picture;
    };
    // Ids come from the whole name, so "Horn" and "Post Horn" stay apart. Pictures need no id: the
    // name is lowercased and each blank becomes an underscore, which is why two blanks give two
    // underscores.
    const Case cases[] = {
        {"Amethyst", 0, "amethyst"},          {"Gold Bar", ItemManager::GOLD_BAR, "gold_bar"},
        {"Honey Bee", 20, "honey_bee"},       {"Horn", 22, "horn"},
        {"Post Horn", 35, "post_horn"},                                                    // not the Horn
        {"Wood Branch", 50, "wood_branch"},   {"Imperial Dagger", -1, "imperial_dagger"},  // a gift: a picture, no id
        {"Energy Drink", -1, "energy_drink"}, {"Gold  Bar", -1, "gold__bar"},              // two blanks name nothing
        {"Unicorn", -1, "unicorn"},           {"", -1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ItemRules::idOf(c.name), c.id) << c.name;
        EXPECT_EQ(ItemRules::pictureOf(c.name), c.picture) << c.name;
        EXPECT_EQ(TGlobalClass::itemId(c.name), c.id) << c.name;
    }
    // The item total and ids are reachable through several classes. These checks catch a change
    // made in one place only, which would leave the player's count list at the wrong length.
    EXPECT_EQ(ItemManager::TOTAL_ITEMS, 51);
    EXPECT_EQ(TPlayerData::kItems, ItemManager::TOTAL_ITEMS);
    EXPECT_EQ(ItemManager::POST_HORN, 35);
    EXPECT_EQ(ItemIds::kNames[ItemManager::HONEY_BEE], "HONEY_BEE");
}

TEST_F(ItemRulesTest, claims_take_only_what_a_complete_row_needs) {
    const ItemTables::Collection heritage{{"Ruby", "Sapphire", "Amethyst", "Gold Bar", "Knife"}};
    const ItemTables::Recipe drink{{"Glass Ball", "Water", "Herb", "Magic Powder", "Ore"}, {2, 2, 2, 1, 2}};
    const ItemTables::Recipe magnet{{"Glass Ball", "Charcoal", "Steel", "Ore", "Diamond"}, {1, 3, 4, 3, 2}};
    // Holds the same five items as the good row, so only the flag can make its claim fail.
    ItemTables::Collection broken = heritage;
    broken.usable = false;
    using Held = std::map<std::string, int>;
    // Each row sets exactly one of collection and recipe, and the other stays null. The after
    // counts are read only when ok is true; a refused row is compared with its before counts.
    struct Case {
        const char* what;
        const ItemTables::Collection* collection;
        const ItemTables::Recipe* recipe;
        Held before;
        bool ok;
        Held after;
    };
    // A collection takes one of each item, a recipe its listed quantities. In "plenty" the magnet
    // takes 1, 3, 4, 3 and 2, leaving 8 Glass Ball, 6 Charcoal, no Steel, 6 Ore and 7 Diamond. The
    // Ruby is no ingredient and stays.
    const Case cases[] = {
        {"a missing knife",
         &heritage,
         nullptr,
         {{"Ruby", 1}, {"Sapphire", 1}, {"Amethyst", 1}, {"Gold Bar", 1}},
         false,
         {}},
        {"three knives, one taken",
         &heritage,
         nullptr,
         {{"Ruby", 1}, {"Sapphire", 1}, {"Amethyst", 1}, {"Gold Bar", 1}, {"Knife", 3}},
         true,
         {{"Knife", 2}}},
        {"an unusable row",
         &broken,
         nullptr,
         {{"Ruby", 1}, {"Sapphire", 1}, {"Amethyst", 1}, {"Gold Bar", 1}, {"Knife", 1}},
         false,
         {}},
        {"one ore short",
         nullptr,
         &drink,
         {{"Glass Ball", 2}, {"Water", 2}, {"Herb", 2}, {"Magic Powder", 1}, {"Ore", 1}},
         false,
         {}},
        {"exactly enough",
         nullptr,
         &drink,
         {{"Glass Ball", 2}, {"Water", 2}, {"Herb", 2}, {"Magic Powder", 1}, {"Ore", 2}},
         true,
         {}},
        {"steel 3 of 4",
         nullptr,
         &magnet,
         {{"Glass Ball", 9}, {"Charcoal", 9}, {"Steel", 3}, {"Ore", 9}, {"Diamond", 9}},
         false,
         {}},
        {"plenty",
         nullptr,
         &magnet,
         {{"Glass Ball", 9}, {"Charcoal", 9}, {"Steel", 4}, {"Ore", 9}, {"Diamond", 9}, {"Ruby", 1}},
         true,
         {{"Glass Ball", 8}, {"Charcoal", 6}, {"Ore", 6}, {"Diamond", 7}, {"Ruby", 1}}},
    };
    for (const Case& c : cases) {
        std::vector<int> counts = countsOf(c.before);
        // The question is asked first on the same counts, so the claim must agree with it, and the
        // question itself must not change the list.
        const bool test =
            c.collection ? ItemRules::complete(*c.collection, counts) : ItemRules::craftable(*c.recipe, counts);
        EXPECT_EQ(test, c.ok) << c.what;
        const bool took = c.collection ? ItemRules::claim(*c.collection, counts) : ItemRules::craft(*c.recipe, counts);
        EXPECT_EQ(took, c.ok) << c.what;
        // Comparing the full list shows that a refused claim takes nothing at all. With one Ore
        // short, the Glass Ball, Water, Herb and Magic Powder checked before it must all still be
        // there.
        EXPECT_EQ(counts, countsOf(c.ok ? c.after : c.before)) << c.what;
    }
}

TEST_F(ItemRulesTest, trade_availability_skips_rows_that_cannot_be_claimed) {
    TGlobalClass::Content c;
    // Row 0 lacks the Vase. Rows 1 to 3 are all covered by the held items, so the flag set below
    // is the only thing that rules out row 1.
    c.collections = {{{"Ruby", "Pearl", "Horn", "Box", "Vase"}},
                     {{"Ruby", "Pearl", "Horn", "Box", "Cup"}},
                     {{"Ruby", "Pearl", "Horn", "Box", "Cup"}},
                     {{"Ruby", "Pearl", "Horn", "Box", "Cup"}}};
    c.collections[1].usable = false;
    TGlobalClass::setContent(c);
    TPlayerData::state().itemsCollected = countsOf({{"Ruby", 1}, {"Pearl", 1}, {"Horn", 1}, {"Box", 1}, {"Cup", 1}});
    EXPECT_EQ(TGlobalClass::colTradeAvailable(1), 2);
}

TEST_F(ItemRulesTest, broken_rows_are_kept_in_place_but_unusable_and_named_in_the_log) {
    // One good row comes first, then one fault for each further row: an unknown item, four items
    // instead of five, a reward amount that is no number, and three reward terms.
    auto col = rt::XmlDocument::parse(R"(<xml>
        <ItemCollection><Item>Ruby</Item><Item>Pearl</Item><Item>Horn</Item><Item>Box</Item><Item>Cup</Item>
          <Collection_Name>Good</Collection_Name><Collection_Gift>Crown</Collection_Gift><Reward>80 Money, 50 Exp</Reward></ItemCollection>
        <ItemCollection><Item>Ruby</Item><Item>Unicorn</Item><Item>Horn</Item><Item>Box</Item><Item>Cup</Item>
          <Reward>10 Money</Reward></ItemCollection>
        <ItemCollection><Item>Ruby</Item><Item>Pearl</Item><Item>Horn</Item><Item>Box</Item>
          <Reward>10 Money</Reward></ItemCollection>
        <ItemCollection><Item>Ruby</Item><Item>Pearl</Item><Item>Horn</Item><Item>Box</Item><Item>Cup</Item>
          <Reward>lots Money</Reward></ItemCollection>
        <ItemCollection><Item>Ruby</Item><Item>Pearl</Item><Item>Horn</Item><Item>Box</Item><Item>Cup</Item>
          <Reward>1 Money, 2 Exp, 3 Materials</Reward></ItemCollection>
      </xml>)");
    auto craft = rt::XmlDocument::parse(R"(<xml>
        <ItemCraft><Item>Ore</Item><Item>Water</Item><Item>Herb</Item><Item>Steel</Item><Item>Diamond</Item>
          <Quantity>2,2,1,1,3</Quantity><Craft_Item>Energy Drink</Craft_Item><Note>n</Note></ItemCraft>
        <ItemCraft><Item>Ore</Item><Item>Water</Item><Item>Herb</Item><Item>Steel</Item><Item>Diamond</Item>
          <Quantity>2,2</Quantity></ItemCraft>
        <ItemCraft><Item>Ore</Item><Item>Water</Item><Item>Herb</Item><Item>Steel</Item><Item>Diamond</Item>
          <Quantity>2,x,1,1,0</Quantity></ItemCraft>
      </xml>)");
    ASSERT_TRUE(col && craft);
    const auto rows = ItemTables::collections(&*col);
    const auto recipes = ItemTables::recipes(&*craft);
    // Broken rows must stay in the list, because a row's index is its position in the data;
    // dropping one would shift all the rows after it. The size is asserted first because the
    // checks below index into both lists.
    ASSERT_EQ(rows.size(), 5u);
    ASSERT_EQ(recipes.size(), 3u);
    const std::pair<bool, const char*> wantRows[] = {{true, ""},
                                                     {false, "\"Unicorn\" names no item"},
                                                     {false, "holds 4 Item elements, not 5"},
                                                     {false, "cannot be read"},
                                                     {false, "one or two terms"}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].usable, wantRows[i].first) << i;
        EXPECT_NE(rows[i].problem.find(wantRows[i].second), std::string::npos) << i << ": " << rows[i].problem;
    }
    EXPECT_EQ(rows[0].Collection_Gift, "Crown");
    EXPECT_TRUE(recipes[0].usable);
    EXPECT_EQ(recipes[0].Quantity, (std::array<int, 5>{2, 2, 1, 1, 3}));
    EXPECT_FALSE(recipes[1].usable);  // a short Quantity would leave three ingredients free
    EXPECT_FALSE(recipes[2].usable);
    // Nine of each item would cover any of these quantities, so the refusal can only come from the
    // row being unusable.
    EXPECT_FALSE(ItemRules::craftable(recipes[1], std::vector<int>(51, 9)));

    // Drops whatever was logged earlier, so the count below covers logProblems alone.
    m_log.clear();
    ItemTables::logProblems(rows, recipes);
    // Four broken collections and two broken recipes make six messages, collections first, so
    // index 4 is the first recipe. Rows are numbered from 0: the Unicorn row is the second in its
    // file and is logged as row 1.
    ASSERT_EQ(m_log.size(), 6u);
    EXPECT_NE(m_log[0].find("Item_Collection.xml row 1: \"Unicorn\" names no item"), std::string::npos) << m_log[0];
    EXPECT_NE(m_log[4].find("Item_Craft.xml row 1: Quantity must hold five numbers"), std::string::npos) << m_log[4];
}

}  // namespace
}  // namespace game::test
