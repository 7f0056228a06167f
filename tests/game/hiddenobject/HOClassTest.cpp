/*
 * Builds scenes under many pairs of modes, then plays classic ones with taps to check which taps
 * count as finds, as misses or as nothing, and what a find pays. A find runs from the tapped item
 * to the slot that wants it, and the item lands there a little later, so money and slot texts are
 * read after run. The tally, the slots and the items' found flags are checked side by side.
 */
#include "game/hiddenobject/HOClass.h"

#include "game/ConstClass.h"
#include "game/ExtrasID.h"
#include "game/GameUiFixture.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/MaxCrypto.h"
#include "game/base/cTextField.h"
#include "game/hiddenobject/HOCustomer.h"
#include "game/hiddenobject/HOObjectType.h"
#include "game/hiddenobject/HOPlayFixture.h"
#include "game/managers/ScoreManager.h"
#include "game/screens/HiddenObjectScreen.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/render/Bitmap.h"
#include "runtime/xml/XmlDocument.h"

#include <algorithm>

namespace game::test {
namespace {

class HOClassTest : public HOPlayFixture {};

TEST_F(HOClassTest, a_scene_is_built_under_every_game_mode) {
    // Pairs of game mode and search mode as start takes them. The expectations below follow the
    // HOGameMode that start leaves in the state.
    const int modes[][2] = {{41, 30}, {46, 30}, {47, 30}, {48, 30}, {0, 31}, {1, 33},  {2, 2},   {3, 34}, {4, 4},
                            {5, 30},  {6, 30},  {7, 7},   {8, 8},   {9, 30}, {10, 10}, {11, 11}, {12, 30}};
    for (const auto& m : modes) {
        start(m[0], m[1], TGlobalClass::getMaxItems());
        const int gameMode = TGlobalClass::state().HOGameMode;
        EXPECT_EQ(static_cast<int>(engine->customers.size()), HOClass::options().customerCount) << m[0];
        // Special mode lists one item. Elsewhere the list is cut at 22: a listedCount of 30 gives
        // 22, one of 12 gives 12.
        EXPECT_EQ(static_cast<int>(engine->listedItems.size()),
                  gameMode == ConstClass::SPECIAL_MODE ? 1 : std::min(engine->listedCount, 22))
            << m[0];
        EXPECT_GT(engine->tally().listedItems(), 0) << m[0];
        // Comparing two conditions checks both ways: the part exists in its own mode and is absent
        // in the others.
        EXPECT_EQ(engine->zoomContainerRight != nullptr, gameMode == ExtrasID::DIFFERENCE_MODE) << m[0];
        EXPECT_EQ(engine->lens != nullptr, gameMode == ExtrasID::LENS_MODE) << m[0];
        EXPECT_EQ(engine->whiteQuad != nullptr, gameMode == ExtrasID::MEMORYFLASH_MODE) << m[0];
        if (gameMode == ExtrasID::CLUE_SEARCH_MODE) {
            EXPECT_EQ(engine->hoItems.count("clue0"), 1u);
        }
        enter(2.5);
        engine->dispose();
        // dispose must empty the tally and drop the container while the engine object still
        // exists, so both are read before the reset.
        EXPECT_EQ(engine->tally().listedItems(), 0) << m[0];
        EXPECT_EQ(engine->zoomContainer, nullptr);
        engine.reset();
        Global::getInstance()._gameS->removeAll(true);
        screen.scoreManager.reset();
    }
}

TEST_F(HOClassTest, layers_are_named_by_base_name_and_slots_by_number_with_their_wanted_names) {
    start(ConstClass::CLASSIC_MODE, ConstClass::PICTURE_MODE);
    enter();
    EXPECT_EQ(engine->hoItems.at("key").items.at(1)->name(), "key");
    EXPECT_EQ(engine->hoItemsShadow.at("lighting")->name(), "lighting");
    ASSERT_EQ(engine->customers.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const auto& slot = engine->customers[static_cast<std::size_t>(i)];
        EXPECT_EQ(slot->name(), "slot" + std::to_string(i));
        ASSERT_EQ(slot->itemsWanted.size(), 1u);
        EXPECT_EQ(slot->displayText(), slot->itemsWanted.front());
        EXPECT_FLOAT_EQ(slot->x(), 0);
        // Slots stand 93 apart, starting at 111: y is 111, 204, 297 and 390.
        EXPECT_FLOAT_EQ(slot->y(), 111 + 93 * i);
        // custIndex is the slot's index plus one, and every instance of the wanted item carries
        // it.
        for (const HOImagePtr& item : engine->hoItems.at(slot->itemsWanted.front()).items)
            EXPECT_EQ(item->custIndex, i + 1);
    }
}

TEST_F(HOClassTest, taps_on_wanted_items_pay_the_slot_money_with_the_chain_bonus) {
    start(ConstClass::CLASSIC_MODE, ConstClass::PICTURE_MODE);
    want({"vase", "cup", "pin", "item3", "item4"});
    enter();
    ASSERT_EQ(TGlobalClass::getMoneyModifier(), 5);
    tapItem("vase");
    run(3);
    EXPECT_EQ(money(), 5);
    EXPECT_EQ(engine->customers[0]->moneyGotText->text(), "+ $5");
    // Three finds in flight at once: the landings pay 0, 1 and 2 of chain bonus.
    tapItem("cup");
    tapItem("pin");
    tapItem("item3");
    run(3);
    // 5 for the vase, 3 x 5 for the next three and 3 of bonus make 23. The first of the three pays
    // no bonus, so the vase adds nothing to their chain.
    EXPECT_EQ(money(), 5 + 15 + 0 + 1 + 2);
    EXPECT_EQ(HOCustomer::chainBonus, 3);
    EXPECT_EQ(engine->tally().itemsFound(), 4);
    EXPECT_EQ(engine->tally().correctClicks(), 4);
    EXPECT_EQ(engine->tally().missClicks(), 0);
    // The slots come back with the next wanted item.
    run(3);
    // Four names filled the four slots, so the fifth goes to slot 0, the first one served.
    EXPECT_EQ(engine->customers[0]->displayText(), "item4");
    EXPECT_EQ(engine->customersServed, 4);
}

TEST_F(HOClassTest, a_listed_item_no_slot_shows_is_a_miss_and_a_moved_touch_is_nothing) {
    start(ConstClass::CLASSIC_MODE, ConstClass::PICTURE_MODE);
    want({"vase", "cup", "pin", "item3", "item4"});
    enter();
    tapItem("item4");  // the fifth wanted item: no slot holds it yet
    EXPECT_EQ(engine->tally().missClicks(), 1);
    EXPECT_FALSE(engine->hoItems.at("item4").items.front()->found);
    const rt::Point c = centreOf(*engine->hoItems.at("vase").items.front());
    down(c.x, c.y);
    // 20 px along one axis turns the tap into a drag, which is neither a find nor a miss.
    up(c.x + 20, c.y);
    EXPECT_EQ(engine->tally().correctClicks(), 0);
    EXPECT_EQ(engine->tally().missClicks(), 1);
    down(c.x, c.y);
    // 19 px on both axes is about 27 in a straight line and still a tap: the limit holds per axis.
    up(c.x + 19, c.y - 19);
    EXPECT_EQ(engine->tally().correctClicks(), 1);
    EXPECT_TRUE(engine->hoItems.at("vase").items.front()->found);
}

TEST_F(HOClassTest, a_blocker_stops_taps_on_its_opaque_pixels_and_an_overlay_never) {
    start(ConstClass::CLASSIC_MODE, ConstClass::PICTURE_MODE);
    want({"lamp", "jar", "book", "cup"});
    enter();
    tapItem("lamp");  // under the opaque left half of the table
    // The table swallows the tap: the lamp is not found, and no miss is counted either.
    EXPECT_EQ(engine->tally().correctClicks(), 0);
    EXPECT_EQ(engine->tally().missClicks(), 0);
    tapItem("jar");   // under its transparent right half
    tapItem("book");  // under the curtain overlay
    EXPECT_EQ(engine->tally().correctClicks(), 2);
    EXPECT_EQ(engine->tally().missClicks(), 0);
}

TEST_F(HOClassTest, every_instance_of_a_multi_instance_item_flies_and_only_the_last_pays) {
    start(ConstClass::CLASSIC_MODE, ConstClass::WORD_MODE);
    want({"key"});
    enter();
    const auto& slot = engine->customers[0];
    ASSERT_EQ(slot->itemsWanted.front(), "key");
    EXPECT_EQ(slot->money, 29);  // 7 x 3 x 1.4
    EXPECT_EQ(slot->itemWantedText->text(), "key x3");
    tapItem("key", 0);
    run(3);
    EXPECT_EQ(slot->itemWantedText->text(), "key x2");
    EXPECT_EQ(money(), 0);
    // A found instance leaves the list, so index 0 is another key now.
    tapItem("key", 0);
    run(3);
    EXPECT_EQ(slot->itemWantedText->text(), "key");
    tapItem("key", 0);
    run(2);
    // The first two landings just lower the number in the text. The whole 29 comes with the third.
    EXPECT_EQ(money(), 29);
    EXPECT_TRUE(engine->hoItems.at("key").items.empty());
}

}  // namespace
}  // namespace game::test
