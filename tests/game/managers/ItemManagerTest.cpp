/*
 * Drives the item panel through its two exchanges, crafting from ingredients and claiming a
 * collection, and through the tooltips over its pictures. The fixture feeds the panel small recipe
 * and collection tables, and the tests set the held items in the shared player state, press
 * buttons by id and advance virtual time. Results are read back from the player state, the panel's
 * JSON snapshot and the window that a craft opens. Many checks sit just before and just after a
 * moment in an animation, so the run lengths are part of what is tested.
 */
#include "game/managers/ItemManager.h"

#include "game/Achievement.h"
#include "game/GameUiFixture.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/cQuad.h"
#include "game/base/cTextField.h"
#include "game/items/ItemRules.h"
#include "game/managers/TooltipManager.h"
#include "game/windows/DecorScreen/WItemCrafted.h"
#include "game/windows/DecorScreen/WLevelUp.h"
#include "runtime/core/Log.h"
#include "runtime/display/Quad.h"
#include "runtime/tween/TweenEngine.h"
#include "runtime/ui/ScrollList.h"
#include "runtime/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using game::ItemManager;
using game::ItemRules;
using game::TPlayerData;
using game::windows::DecorScreen::WItemCrafted;

// Four recipes nobody can craft, then the magnet hint at row 4 (its amulet id).
constexpr const char* kCraft = R"(<xml>
  <ItemCraft><Item>Water</Item><Item>Herb</Item><Item>Ore</Item><Item>Steel</Item><Item>Diamond</Item><Quantity>9,9,9,9,9</Quantity><Craft_Item>Energy Drink</Craft_Item><Note>a</Note></ItemCraft>
  <ItemCraft><Item>Water</Item><Item>Herb</Item><Item>Ore</Item><Item>Steel</Item><Item>Diamond</Item><Quantity>9,9,9,9,9</Quantity><Craft_Item>Double Coins</Craft_Item><Note>b</Note></ItemCraft>
  <ItemCraft><Item>Water</Item><Item>Herb</Item><Item>Ore</Item><Item>Steel</Item><Item>Diamond</Item><Quantity>9,9,9,9,9</Quantity><Craft_Item>Magnifier Hint</Craft_Item><Note>c</Note></ItemCraft>
  <ItemCraft><Item>Water</Item><Item>Herb</Item><Item>Ore</Item><Item>Steel</Item><Item>Diamond</Item><Quantity>9,9,9,9,9</Quantity><Craft_Item>Binocular Hint</Craft_Item><Note>d</Note></ItemCraft>
  <ItemCraft><Item>Glass Ball</Item><Item>Charcoal</Item><Item>Steel</Item><Item>Ore</Item><Item>Diamond</Item><Quantity>1,3,4,3,2</Quantity><Craft_Item>Magnet Hint</Craft_Item><Note>Brings the listed items scattered in a Hidden Object scene</Note></ItemCraft>
</xml>)";
// The two collections share Knife and Gold Bar. With one of each held, both can be claimed at
// first, but claiming either one uses up what the other needs.
constexpr const char* kCollections = R"(<xml>
  <ItemCollection><Item>Ruby</Item><Item>Sapphire</Item><Item>Knife</Item><Item>Gold Bar</Item><Item>Cup</Item><Collection_Name>Sacred Goblet</Collection_Name><Collection_Gift>Goblet</Collection_Gift><Reward>80 Money, 50 Exp</Reward></ItemCollection>
  <ItemCollection><Item>Amethyst</Item><Item>Gold Bar</Item><Item>Knife</Item><Item>Pearl</Item><Item>Vase</Item><Collection_Name>Vase of Wealth</Collection_Name><Collection_Gift>Ancient Vase</Collection_Gift><Reward>80 Exp</Reward></ItemCollection>
</xml>)";

class ItemManagerTest : public gametest::GameUiFixture {
protected:
    void SetUp() override {
        GameUiFixture::SetUp();
        // Log output is silenced for the test. setSink hands back the sink that was active before,
        // and TearDown puts it back.
        m_sink = rt::Log::setSink([](rt::LogLevel, std::string_view) {});
        wm->windowAtlas->addRegion("item_info", {0, 0, 220, 122});
        auto atlas = rt::TextureAtlas::create(gametest::blankTexture(1024, 1024, "DecorScreen"),
                                              std::vector<rt::TextureAtlas::Region>{});
        const std::pair<const char*, rt::Rect> regions[] = {
            {"item_collection_bg", {0, 0, 484, 285}},        {"item_collection_glass", {0, 300, 420, 160}},
            {"item_collection_box", {0, 500, 380, 92}},      {"item_collection_tab", {500, 0, 200, 46}},
            {"item_collection_tab_off", {500, 50, 200, 46}}, {"item_collection_btn_right", {500, 100, 44, 36}},
            {"item_collection_btn_up", {500, 150, 64, 36}},
        };
        for (const auto& [name, r] : regions) atlas->addRegion(name, r);
        collections = std::make_shared<rt::XmlDocument>(*rt::XmlDocument::parse(kCollections));
        craft = std::make_shared<rt::XmlDocument>(*rt::XmlDocument::parse(kCraft));
        game::TGlobalClass::Content c;
        c.recipes = game::ItemTables::recipes(craft.get());
        // Ruby is listed for Gate and Tower but not for Hall, and in Tower it follows a comma and
        // a space. The tooltip test expects both scenes, so the lookup has to cope with that
        // space.
        c.sceneInfo = {{"Gate", "Ruby,Knife"}, {"Hall", "Cup,Post Horn"}, {"Tower", "Knife, Ruby"}};
        game::TGlobalClass::setContent(c);
        // The counts are indexed by item id and start at zero. The vector needs its full size
        // before own() is used, because at() throws for an id outside these 51 slots.
        TPlayerData::state().itemsCollected.assign(51, 0);
        TPlayerData::state().currentAmulet.assign(12, 0);
        panel = ItemManager::create(atlas, nullptr, collections, craft);
        stage->addChild(panel);
        tip = game::TooltipManager::create();
        stage->addChild(tip);
        panel->tooltipManager = tip;
        // Counts the finished closings, so a test can tell a panel that has gone from one that is
        // still on its way out.
        panel->onHidden = [this] { ++hidden; };
        game::WindowClass::of<WItemCrafted>();
    }
    void TearDown() override {
        panel->dispose();
        tip->dispose();
        rt::Log::setSink(m_sink);
        GameUiFixture::TearDown();
    }
    // Sets the count of the named items rather than adding to it; items that are not named keep
    // what they had.
    void own(const std::map<std::string, int>& held) {
        for (const auto& [name, n] : held) TPlayerData::state().itemsCollected.at(ItemRules::idOf(name)) = n;
    }
    int count(const char* name) { return ItemRules::countOf(TPlayerData::state().itemsCollected, name); }
    // The result refers into s, so the JSON must be kept in a variable for as long as the row is
    // used. Rows count from 0, as do the numbers in the claim button ids.
    const rt::Json& row(const rt::Json& s, std::size_t r) { return s.find("rows")->asArray().at(r); }

    rt::Log::Sink m_sink;
    std::shared_ptr<rt::XmlDocument> collections, craft;
    std::shared_ptr<ItemManager> panel;
    std::shared_ptr<game::TooltipManager> tip;
    int hidden = 0;
};

TEST_F(ItemManagerTest, a_craft_takes_the_ingredients_and_opens_the_unrolling_letter) {
    // Exactly the amounts of the recipe in row 4, plus one Water, which that recipe does not use
    // but the first four do.
    own({{"Glass Ball", 1}, {"Charcoal", 3}, {"Steel", 4}, {"Ore", 3}, {"Diamond", 2}, {"Water", 1}});
    panel->show();
    run(1);
    panel->onButton(ItemManager::CRAFT_TAB);
    run(0.1);
    EXPECT_LT(panel->list->y(), 145);  // the glass shuts over the list
    // By 0.7 s after the tab press the list is back at its resting height of 145, and the rows
    // read below are those of the new tab.
    run(0.6);
    rt::Json s = panel->stateJson();
    EXPECT_EQ(s.find("currentTab")->asString(), "craft_tab");
    EXPECT_EQ(panel->list->y(), 145);
    ASSERT_EQ(s.find("rows")->asArray().size(), 5u);
    // One Water is held where nine are needed. The short ingredient is drawn at half opacity, and
    // the row cannot be claimed.
    EXPECT_EQ(row(s, 0).find("counts")->asArray().at(0).asString(), "1/9");
    EXPECT_EQ(row(s, 0).find("alphas")->asArray().at(0).asNumber(), 0.5);
    EXPECT_FALSE(row(s, 0).find("claimEnabled")->asBool());
    EXPECT_EQ(row(s, 4).find("title")->asString(), "Magnet Hint");
    // Index 2 is Steel, held in exactly the needed amount, so a count equal to the quantity is
    // enough.
    EXPECT_EQ(row(s, 4).find("counts")->asArray().at(2).asString(), "4/4");
    EXPECT_TRUE(row(s, 4).find("claimEnabled")->asBool());

    panel->onButton("claim4");
    EXPECT_EQ(TPlayerData::state().currentAmulet.at(4), 1);
    // The held amounts matched the recipe, so all five ingredients fall to zero, while the
    // unrelated Water stays at 1.
    for (const char* used : {"Glass Ball", "Charcoal", "Steel", "Ore", "Diamond"}) EXPECT_EQ(count(used), 0) << used;
    EXPECT_EQ(count("Water"), 1);
    EXPECT_EQ(sound->count("Crafting"), 1);
    // The panel has begun to close and the letter is already the active window within the same
    // call, with no time passed in between.
    EXPECT_FALSE(panel->isShowing);
    ASSERT_EQ(wm->currentActiveWindow(), "WItemCrafted");
    EXPECT_EQ(WItemCrafted::shown.amuletID, 4);
    EXPECT_EQ(WItemCrafted::shown.item, "Magnet Hint");

    // The letter's timeline, on the virtual clock, from the window's opening.
    struct Check {
        double at;
        bool okPressable;
        double topRoll, bottomRoll, clipTop;
    };
    // Read before the clock moves, because unrolling shifts the clip's top edge from here to -30
    // while its height grows from 90 to 600.
    const double bandTop = WItemCrafted::scrollMask->clipRect()->y;
    EXPECT_EQ(WItemCrafted::scrollMask->clipRect()->height, 90);
    // At 0.45 s the rolls are still together around the closed band. At 1.05 s they have reached
    // their ends, 65 and 530, but the button stays locked; by 1.35 s it can be pressed.
    const Check checks[] = {
        {0.45, false, 280, 350, bandTop},
        {1.05, false, 65, 530, -30},
        {1.35, true, 65, 530, -30},
    };
    double now = 0;
    for (const Check& c : checks) {
        // The table holds times since the opening, so the clock moves by the difference: 0.45,
        // then 0.6, then 0.3.
        run(c.at - now);
        now = c.at;
        const rt::Json w = WItemCrafted::stateJson();
        EXPECT_EQ(w.find("okPressable")->asBool(), c.okPressable) << c.at;
        EXPECT_NEAR(w.find("rollsY")->asArray().at(0).asNumber(), c.topRoll, 0.5) << c.at;
        EXPECT_NEAR(w.find("rollsY")->asArray().at(1).asNumber(), c.bottomRoll, 0.5) << c.at;
        EXPECT_NEAR(w.find("clipTop")->asNumber(), c.clipTop, 0.5) << c.at;
    }
    EXPECT_NEAR(WItemCrafted::stateJson().find("clipHeight")->asNumber(), 600, 0.5);
    EXPECT_NEAR(WItemCrafted::light->scaleX(), 1.3, 1e-3);
    const float turned = WItemCrafted::light->rotation();
    run(1);
    EXPECT_GT(WItemCrafted::light->rotation(), turned);  // the light keeps turning

    // Closing stops every tween of the game, the room's beneath included.
    auto roomPiece = rt::Quad::create(10, 10, 0xFFFFFF);
    stage->addChild(roomPiece);
    // The tween lasts 10 s and would still be moving the piece in the checks below. An unchanged x
    // over a whole second therefore means it was stopped, not that it had finished.
    engine.to(roomPiece, 10, rt::TweenVars().prop("x", 500));
    wm->hideCurrentActiveWindow();
    run(0.5);
    EXPECT_EQ(wm->currentActiveWindow(), "");
    const float x = roomPiece->x();
    run(1);
    EXPECT_EQ(roomPiece->x(), x);
    // The next window from the pool shows the ordinary background again.
    wm->showWindow<game::windows::DecorScreen::WLevelUp>();
    // The letter uses a background of its own. A window shown after it must have the standard
    // picture and the width of 700 again, or the letter's look would leak into it.
    auto bg = std::dynamic_pointer_cast<rt::Image>(game::windows::DecorScreen::WLevelUp::objectsDictionary["widgetBG"]);
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->imageWidth(), 700);
    EXPECT_EQ(bg->textureName(), wm->windowAtlas->getTexture("widget_BG")->name);
    roomPiece->removeFromParent(true);
}

TEST_F(ItemManagerTest, a_claim_pays_floats_its_reward_and_closes_the_panel) {
    own({{"Ruby", 1},
         {"Sapphire", 1},
         {"Knife", 1},
         {"Gold Bar", 1},
         {"Cup", 1},
         {"Amethyst", 1},
         {"Pearl", 1},
         {"Vase", 1}});
    panel->addItems(1);
    panel->show();
    run(1);
    rt::Json s = panel->stateJson();
    // A row separates the two parts of the reward with a space, while the floating text further
    // down keeps the comma of the table.
    EXPECT_EQ(row(s, 0).find("reward")->asString(), "80 $ 50 <");
    EXPECT_TRUE(row(s, 1).find("claimEnabled")->asBool());
    auto& p = TPlayerData::state();
    p.totalCoins = 5;
    p.maxEnergy = 110;
    panel->onButton("claim0");
    // The 80 coins are added to the 5 held at once. The 50 experience points are put into
    // accumulatedExp instead.
    EXPECT_EQ(p.totalCoins, 85);
    EXPECT_EQ(p.accumulatedExp, 50);
    EXPECT_EQ(game::TGlobalClass::countAt(p.achievementCounter, game::Achievement::ANTIQUARY), 1);
    EXPECT_EQ(game::TGlobalClass::countAt(p.achievementCounter, game::Achievement::BANKER), 0);
    s = panel->stateJson();
    // The shared gold bar is gone: the other collection shows x0 and cannot be claimed.
    EXPECT_EQ(row(s, 1).find("counts")->asArray().at(1).asString(), "x0");
    EXPECT_FALSE(row(s, 1).find("claimEnabled")->asBool());
    EXPECT_EQ(s.find("rewardTxt")->find("text")->asString(), "80 $, 50 <");
    EXPECT_TRUE(s.find("rewardTxt")->find("visible")->asBool());
    const double startY = s.find("rewardTxt")->find("y")->asNumber();
    // The rise ends between 0.75 and 0.85 s after the claim. Until then the panel stays open;
    // afterwards the text has moved up by 40 and is hidden, and the panel starts to close.
    run(0.75);
    EXPECT_TRUE(panel->isShowing);
    run(0.1);
    EXPECT_NEAR(panel->rewardTxt->y(), startY - 40, 0.5);
    EXPECT_FALSE(panel->rewardTxt->visible());
    EXPECT_FALSE(panel->isShowing);
    run(0.3);
    EXPECT_FALSE(panel->visible());
    // onHidden has run once by the time the panel is invisible, and not a second time for the
    // claim.
    EXPECT_EQ(hidden, 1);
}

TEST_F(ItemManagerTest, disposal_during_the_rise_leaves_no_late_call) {
    own({{"Ruby", 1}, {"Sapphire", 1}, {"Knife", 1}, {"Gold Bar", 1}, {"Cup", 1}});
    panel->addItems(1);
    panel->show();
    run(1);
    panel->onButton("claim0");
    tip->showTooltip(10, 10, "Ruby");
    // 0.4 s falls in the middle of the reward's rise, which would otherwise end by closing the
    // panel and calling onHidden.
    run(0.4);
    // Keeps the text object alive beyond the panel, so the tween engine can still be asked about
    // it after the disposal.
    auto text = panel->rewardTxt;
    // TearDown disposes of the panel again, so a second call has to be harmless.
    panel->dispose();
    EXPECT_FALSE(engine.isTweening(text.get()));
    run(1);
    // The second that has just run covers the rest of the rise and the closing, so a call that was
    // still pending would have been counted.
    EXPECT_EQ(hidden, 0);
    EXPECT_FALSE(tip->visible());
}

TEST_F(ItemManagerTest, a_tap_on_a_picture_tells_where_the_item_drops) {
    panel->addItems(1);
    panel->show();
    run(1);
    struct Case {
        float dx;
        bool shown;
    };
    // A press and release 20 apart still counts as a tap, while 21 counts as a drag of the list
    // and shows nothing.
    for (const Case& c : {Case{20, true}, Case{21, false}}) {
        // Clears the tooltip of the previous case, so that the next result depends on its own
        // gesture.
        tip->hideTooltip();
        // Both ends over the ruby: only the distance decides.
        down(340, 183);
        up(340 + c.dx, 183);
        run(0.6);
        EXPECT_EQ(tip->visible(), c.shown) << c.dx;
        run(1);  // let the list settle
    }
    tip->hideTooltip();
    tap(358, 183);
    run(0.6);
    EXPECT_EQ(tip->infoTitle->text(), "Ruby");
    EXPECT_EQ(tip->infoText->text(), "You may find this item in Gate, Tower.");
    // The position comes from the picture and not from the finger: the tap was at 358, but the
    // tooltip stands at 333. Vertically it is the 145 of the list plus offsets of 38 and 10.
    EXPECT_EQ(tip->x(), 300 + 33);
    EXPECT_EQ(tip->y(), 145 + 38 + 10);
    // The tooltip goes away without another tap, at the latest 3.7 s after the first one.
    run(3.1);
    EXPECT_FALSE(tip->visible());
    // Over the gift there is nothing to tell.
    tap(658, 183);
    run(0.6);
    EXPECT_FALSE(tip->visible());
}

TEST_F(ItemManagerTest, desktop_hover_moves_replace_the_tooltip_and_the_first_hide_ends_both) {
    game::TGlobalClass::state().desktopVersion = true;
    panel->addItems(1);
    panel->show();
    run(1);
    hover(358, 183);  // the ruby of the first row
    run(1);
    EXPECT_TRUE(tip->visible());
    EXPECT_EQ(tip->infoTitle->text(), "Ruby");
    hover(458, 183);  // its knife, a second later
    // The new tooltip waits before it replaces the old one: after 0.4 s the ruby is still
    // described, and by 0.55 s it is the knife.
    run(0.4);
    EXPECT_EQ(tip->infoTitle->text(), "Ruby");
    run(0.15);
    EXPECT_EQ(tip->infoTitle->text(), "Knife");
    run(2);  // 3.55 s after the first movement: its hide ends the second tooltip too
    EXPECT_FALSE(tip->visible());
    // By now 4.05 s have passed since the second movement, enough for its own hide to have run as
    // well, and nothing has come back.
    run(1.5);
    EXPECT_FALSE(tip->visible());
    // A press on the list hides at once.
    hover(358, 183);
    run(0.6);
    EXPECT_TRUE(tip->visible());
    // The tooltip is gone right after the press, with no time run in between.
    down(358, 183);
    EXPECT_FALSE(tip->visible());
    up(358, 183);
}

TEST_F(ItemManagerTest, back_closes_the_letter_before_it_has_opened) {
    own({{"Glass Ball", 1}, {"Charcoal", 3}, {"Steel", 4}, {"Ore", 3}, {"Diamond", 2}});
    panel->onButton(ItemManager::CRAFT_TAB);
    run(0.6);
    panel->onButton("claim4");
    // Half a second after the claim the letter is still unrolling, so its button is locked and the
    // back key is the way out being tested.
    run(0.5);
    ASSERT_EQ(wm->currentActiveWindow(), "WItemCrafted");
    EXPECT_FALSE(WItemCrafted::stateJson().find("okPressable")->asBool());
    EXPECT_TRUE(wm->closeByBackKey());
    run(0.5);
    EXPECT_EQ(wm->currentActiveWindow(), "");
    // Closing drops the static reference to the light, so a timeline step that ran later would
    // find no light to work on.
    EXPECT_FALSE(WItemCrafted::light);
    // Two more seconds reach past 1.35 s, by which time the full timeline would have unlocked the
    // button.
    run(2);  // the pending steps of its timeline were stopped with it
    EXPECT_EQ(wm->currentActiveWindow(), "");
}

}  // namespace
