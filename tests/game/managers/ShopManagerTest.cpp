/*
 * The decor shop is driven as a player would, by taps on its buttons, against the shipped
 * catalogue and a real quest manager. A test first writes coins and ownership masks into the
 * shared profile, then calls open(), which makes the shop read them, and presses a button. Results
 * are read from the profile, from the shop's JSON state and from the fixture's counters, which the
 * Hub callbacks fill. Closing and showing the decor take time, so those checks follow a run() of
 * some frames.
 */
#include "game/managers/ShopManager.h"

#include "game/Achievement.h"
#include "game/ButtonID.h"
#include "game/DecorIDs.h"
#include "game/LanguageClass.h"
#include "game/QuestID.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/TutorialID.h"
#include "game/base/cTextField.h"
#include "game/managers/QuestManager.h"
#include "game/screens/DecorScreen.h"
#include "game/windows/WindowTables.h"
#include "runtime/core/Log.h"
#include "runtime/xml/XmlDocument.h"

#include "game/GameUiFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace game::test {
namespace {

// Reads the catalogue the game ships, so these tests also depend on its prices and unlock rules. A
// file that can't be opened gives an empty string.
std::string shippedCatalogueText() {
    std::stringstream ss;
    ss << std::ifstream(std::filesystem::path(CASTLE_DATA_DIR) / "Vallor_Decor.xml").rdbuf();
    return ss.str();
}

// Moves the parsed document into shared ownership, as the shop and the quest manager both take it
// that way. Returns null when the text doesn't parse.
std::shared_ptr<const rt::XmlDocument> parse(const std::string& text) {
    auto doc = rt::XmlDocument::parse(text);
    return doc ? std::make_shared<const rt::XmlDocument>(std::move(*doc)) : nullptr;
}

// A quest whose three tasks are the shop's counters, so that their counts are kept.
constexpr const char* kQuests =
    "<xml><Quest><Quest_Name>Decor</Quest_Name><Char>Edward</Char><Req_Quest></Req_Quest><Req_Level></Req_Level>"
    "<Additional_Text>Go</Additional_Text><Quest_Complete_Text>Done</Quest_Complete_Text><Reward>GEM:1</Reward>"
    "<Task_1>a</Task_1><Task_1_Label>DECOR_OWN</Task_1_Label><Task_1_Value>99</Task_1_Value>"
    "<Task_2>b</Task_2><Task_2_Label>SWAP_DECOR</Task_2_Label><Task_2_Value>99</Task_2_Value>"
    "<Task_3>c</Task_3><Task_3_Label>DECOR_SET</Task_3_Label><Task_3_Value>DESK</Task_3_Value></Quest></xml>";

// Holds one shop, one quest manager and one catalogue per test. The Hub callbacks and the log sink
// capture this fixture, so both must be done with before it is destroyed.
class ShopManagerTest : public gametest::GameUiFixture {
protected:
    void SetUp() override {
        GameUiFixture::SetUp();
        // Collects log lines so that a test can count a warning. The former sink is kept for
        // TearDown().
        m_sink = rt::Log::setSink([this](rt::LogLevel, std::string_view line) { logged.emplace_back(line); });
        windows::registerWindowTables();
        std::stringstream texts;
        texts << std::ifstream(std::filesystem::path(CASTLE_DATA_DIR) / "EnglishText.csv").rdbuf();
        LanguageClass::buildTable(texts.str());
        wm->windowAtlas->addRegion("button", {0, 0, 170, 62});
        wm->windowAtlas->addRegion("arrow", {0, 100, 64, 54});
        setGatesOpen(true);
        TPlayerData::reset();
        auto& p = TPlayerData::state();
        // One entry for each decor category. mask() indexes these vectors without a range check,
        // so they must be resized after every profile reset.
        for (auto* v : {&p.decorItemBought, &p.decorItemUnlocked, &p.decorItemBlueprintBought, &p.decorItemLevel})
            v->assign(DecorIDs::TOTAL_DECOR_ITEM, 0);
        // Marks the tutorials as shown so that none opens over the shop. The blueprint test clears
        // the one it needs.
        p.tutorialShowed.assign(20, true);
        p.playerLevel = 3;
        quests = QuestManager::create();
        root->addChild(quests);
        // The shop is given no quest manager through its Hub; it is registered globally here
        // before the first purchase can report to it.
        Global::getInstance().questManager = quests;
        quests->questXML = parse(kQuests);
        // Must follow the quest file. The quest has no requirements, so it unlocks here, and its
        // tasks let the shop's reports be counted.
        quests->checkQuestUnlock();
        catalogue = parse(shippedCatalogueText());
    }
    // The shop goes first, while the quest manager and the profile it uses still exist. The log
    // sink is restored before the fixture, and the vector it writes to, is gone.
    void TearDown() override {
        if (shop) shop->dispose();
        quests->kill();
        Global::getInstance().questManager.reset();
        TPlayerData::reset();
        rt::Log::setSink(m_sink);
        GameUiFixture::TearDown();
    }

    // The shop over the stage at scale 1, open at that option, its state shown.
    void open(int category = 0, int option = 1) {
        // The shop is built on the first open() only and takes the catalogue at that moment. A
        // test that changes the catalogue must do so before it opens the shop.
        if (!shop) {
            auto hubAtlas =
                rt::TextureAtlas::create(gametest::blankTexture(512, 512), std::vector<rt::TextureAtlas::Region>{});
            hubAtlas->addRegion("coins", {0, 0, 30, 30});
            hubAtlas->addRegion("blueprint", {0, 40, 70, 60});
            // Each category has three pictures, named by its stem and option such as wallpaper_3,
            // and all share one blank region.
            for (const auto& stem : DecorIDs::decorNames)
                for (int o = 1; o <= 3; ++o) hubAtlas->addRegion(stem + "_" + std::to_string(o), {100, 0, 100, 80});
            ShopManager::Hub hub;
            hub.catalogue = catalogue;
            // The price list that is charged. It is separate from the price shown, which comes
            // from the catalogue: the first wallpaper shows 200 and costs 150.
            hub.prices = DecorScreen::decorPrices;
            // Read at each call, so a test can change the number of waiting blueprints while the
            // shop stands open.
            hub.pendingBlueprints = [this] { return pending; };
            hub.updateText = [this] { ++counterRefreshes; };
            hub.updateBlueprints = [this] { ++blueprintRebuilds; };
            hub.checkAccumulatedItem = [] {};
            // Recorded as one string of stem, category and option counted from 0, such as
            // "wallpaper 0 1" for the second wallpaper.
            hub.showDecor = [this](const std::string& stem, int c, int shown) {
                shownDecor.push_back(stem + " " + std::to_string(c) + " " + std::to_string(shown));
            };
            hub.shopButton = [] { return rt::Point{65, 546}; };
            hub.closing = [this] { ++closings; };
            hub.closed = [this] { ++closeds; };
            shop = ShopManager::create(hubAtlas, std::move(hub));
            root->addChild(shop);
        }
        // A page holds three categories, so category 9 is on page 3.
        shop->currentPage = category / 3;
        shop->currentDecorItem = category;
        shop->currentPreviewItem = option;
        shop->setScale(1);
        shop->setPosition(0, 0);
        shop->setVisible(true);
        // Comes last because it draws from the page, category and option set above. It is also
        // what picks up changes made to the profile since the last open.
        shop->showItemFromBuild();
    }
    // Taps the centre of the button through the stage, so anything lying over it would catch the
    // tap. A hidden button fails the test but only ends this helper; the test itself goes on.
    void press(const std::shared_ptr<cButton>& b) {
        ASSERT_TRUE(b && b->visible());
        const rt::Point c = centreOf(*b);
        tap(c.x, c.y);
    }
    rt::Json view() const { return shop->stateJson(); }
    // The marker tells an absent value from a caption that is present but empty.
    static std::string str(const rt::Json& j, const std::string& path) {
        const rt::Json* v = j.path(path);
        return v && v->isString() ? v->asString() : "<none>";
    }
    // An absent value also reads as false, so a path expected to be false has to be spelt exactly
    // as stateJson() writes it.
    static bool flag(const rt::Json& j, const std::string& path) {
        const rt::Json* v = j.path(path);
        return v && v->isBool() && v->asBool();
    }
    static int count(int id) { return TGlobalClass::countAt(TPlayerData::state().questCount, id); }
    // Returns a reference so that tests can write as well as read. In the ownership masks option 1
    // is bit 4, option 2 is bit 2 and option 3 is bit 1; in decorItemLevel the entry is the shown
    // option counted from 0.
    static int& mask(std::vector<int>& v, int c) { return v[static_cast<std::size_t>(c)]; }

    // Null until the first open().
    std::shared_ptr<ShopManager> shop;
    std::shared_ptr<QuestManager> quests;
    std::shared_ptr<const rt::XmlDocument> catalogue;
    std::size_t pending = 0;
    int counterRefreshes = 0, blueprintRebuilds = 0, closings = 0, closeds = 0;
    std::vector<std::string> shownDecor, logged;
    rt::Log::Sink m_sink;
};

// Walks the states an option can be in: for sale, too dear, locked, blueprint for sale, blueprint
// bought, owned and on show. Each case starts from a cleared profile, while the shop itself is
// reused, so it also shows that nothing of the former state stays on screen.
TEST_F(ShopManagerTest, the_selected_option_shows_its_state_and_action) {
    using D = DecorIDs;
    struct Case {
        const char* what;
        int category, option, coins;
        // Changes the cleared profile before the shop reads it; empty when coins alone make the
        // case.
        std::function<void(TPlayerData::State&)> setup;
        std::string caption, texture;
        bool price, mark, action;
        const char* colour;
    };
    // The second case has 170 coins, between the 150 charged and the 200 shown. It expects Can't
    // Afford, so the caption follows the shown price.
    const Case cases[] = {
        {"a new profile's first wallpaper",
         D::WALLPAPER,
         1,
         1000,
         {},
         "Buy",
         "blue_button",
         true,
         false,
         true,
         "0xFFFFFF"},
        {"shown price above the coins, charged price below",
         D::WALLPAPER,
         1,
         170,
         {},
         "Can't Afford",
         "red_button",
         true,
         false,
         true,
         "0xFFFFFF"},
        {"locked: no flower pot before a wallpaper",
         D::FLOWER_POT,
         1,
         1000,
         {},
         "",
         "",
         false,
         false,
         false,
         "0x000000"},
        {"a desk blueprint for sale", D::DESK, 1, 1000,
         [](TPlayerData::State& p) { mask(p.decorItemBought, D::FLOWER_POT) = 4; }, "Buy Blueprint", "blue_button",
         true, false, true, "0xFFFFFF"},
        {"a desk blueprint out of reach", D::DESK, 1, 100,
         [](TPlayerData::State& p) { mask(p.decorItemBought, D::FLOWER_POT) = 4; }, "Can't Afford", "red_button", true,
         false, true, "0xFFFFFF"},
        {"a bought blueprint waits to be built", D::DESK, 2, 0,
         [](TPlayerData::State& p) {
             // Owning the first flower pot is what unlocks the desk in these cases.
             mask(p.decorItemBought, D::FLOWER_POT) = 4;
             // Option 2 has its blueprint but isn't owned yet, so it can be built with no coins at
             // all.
             mask(p.decorItemBlueprintBought, D::DESK) = 2;
         },
         "Build", "blue_button", true, true, true, "0xFFFFFF"},
        {"owned, another on show", D::WALLPAPER, 2, 0,
         [](TPlayerData::State& p) { mask(p.decorItemBought, D::WALLPAPER) = 6; }, "Use", "blue_button", false, false,
         true, "0xFFFFFF"},
        {"owned and on show (coins)", D::WALLPAPER, 3, 0,
         [](TPlayerData::State& p) {
             mask(p.decorItemBought, D::WALLPAPER) = 1;
             // Level 2 means option 3, the same option that bit 1 above marks as owned.
             mask(p.decorItemLevel, D::WALLPAPER) = 2;
         },
         "In Use", "red_button", false, false, true, "0xFFFFFF"},
        {"owned and on show (built)", D::DESK, 1, 0,
         [](TPlayerData::State& p) {
             mask(p.decorItemBought, D::FLOWER_POT) = 4;
             // The level stays at 0, which already puts option 1 on show.
             mask(p.decorItemBought, D::DESK) = 4;
         },
         LanguageClass::Loc("In Use"), "red_button", false, false, true, "0xFFFFFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the profile's vectors too, so they are sized again before a case writes to
        // them.
        TPlayerData::reset();
        auto& p = TPlayerData::state();
        for (auto* v : {&p.decorItemBought, &p.decorItemUnlocked, &p.decorItemBlueprintBought, &p.decorItemLevel})
            v->assign(DecorIDs::TOTAL_DECOR_ITEM, 0);
        p.totalCoins = c.coins;
        if (c.setup) c.setup(p);
        open(c.category, c.option);
        const rt::Json v = view();
        EXPECT_EQ(flag(v, "action.shown"), c.action);
        // A locked option has no button, so its caption and texture are not looked at.
        if (c.action) {
            EXPECT_EQ(str(v, "action.caption"), c.caption);
            EXPECT_EQ(str(v, "action.texture"), c.texture);
        }
        EXPECT_EQ(flag(v, "price.shown"), c.price);
        // The coin icon belongs to the price and must come and go with it.
        EXPECT_EQ(flag(v, "price.coinIcon"), c.price);
        EXPECT_EQ(flag(v, "blueprintMark"), c.mark);
        EXPECT_EQ(str(v, "preview.colour"), c.colour);
        EXPECT_EQ(str(v, "title"), DecorIDs::getDecorNameByID(c.category) + " " + std::to_string(c.option));
        // An unlocked option is remembered as unlocked; a locked one is not.
        EXPECT_EQ((mask(p.decorItemUnlocked, c.category) & DecorIDs::optionBit(c.option)) != 0, c.action);
    }
}

// A rule that counts adds the present number and the goal, here 4 of 6, while a rule naming one
// item gives only the item.
TEST_F(ShopManagerTest, locked_options_tell_their_rule_and_counted_rules_their_progress) {
    auto& p = TPlayerData::state();
    p.decorItemBoughtTotal = 4;
    open(DecorIDs::FENCE, 1);
    EXPECT_EQ(str(view(), "description"),
              LanguageClass::Loc("requirement") + " Own 6 decor items to unlock\n (Current: 4 / 6)");
    open(DecorIDs::FLOWER_POT, 3);
    EXPECT_EQ(str(view(), "description"), LanguageClass::Loc("requirement") + " Own Wallpaper #3 to unlock");

    // Once shown unlocked, an option stays unlocked when its rule no longer holds.
    mask(p.decorItemUnlocked, DecorIDs::FLOWER_POT) = DecorIDs::optionBit(3);
    open(DecorIDs::FLOWER_POT, 3);
    // No wallpaper is owned, so the remembered bit alone unlocks the pot, and only the lack of
    // coins stands in the way.
    EXPECT_EQ(str(view(), "action.caption"), "Can't Afford");
    EXPECT_EQ(str(view(), "description"), "A stone urn overflowing with the garden's best blooms.");
}

TEST_F(ShopManagerTest, an_effect_follows_the_price_and_a_broken_row_sells_nothing) {
    std::string text = shippedCatalogueText();
    // Finds the row by its number and changes the first match after it, so equal text in earlier
    // rows is left alone. A failed search ends the lambda with the text unchanged.
    auto replaceIn = [&text](int row, const std::string& from, const std::string& to) {
        const auto at = text.find("<No>" + std::to_string(row) + "</No>");
        ASSERT_NE(at, std::string::npos);
        const auto f = text.find(from, at);
        ASSERT_NE(f, std::string::npos);
        text.replace(f, from.size(), to);
    };
    replaceIn(1, "<Effect>None</Effect>", "<Effect>More coins in every scene</Effect>");
    // The last character is the letter O, so the price looks right but isn't a number.
    replaceIn(2, "<Price>350</Price>", "<Price>35O</Price>");
    catalogue = parse(text);
    TPlayerData::state().totalCoins = 1000;
    open(DecorIDs::WALLPAPER, 1);
    EXPECT_EQ(str(view(), "price.text"), "200\nEffect: More coins in every scene");

    // Opened twice to show that the warning is logged once and not at each drawing.
    for (int i = 0; i < 2; ++i) {
        open(DecorIDs::WALLPAPER, 2);
        const rt::Json v = view();
        EXPECT_FALSE(flag(v, "action.shown"));
        EXPECT_FALSE(flag(v, "price.shown"));
        EXPECT_EQ(str(v, "preview.colour"), "0x000000");
    }
    // Only bit 4, for option 1. The broken option 2 must not be remembered as unlocked, since that
    // bit outlasts its rule.
    EXPECT_EQ(mask(TPlayerData::state().decorItemUnlocked, DecorIDs::WALLPAPER), 4);
    EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                            [](const std::string& l) { return l.find("Price \"35O\"") != std::string::npos; }),
              1);
    EXPECT_EQ(TPlayerData::state().totalCoins, 1000);
}

// One press on Buy has to update coins, ownership, the option on show, the purchase total,
// experience, an achievement and three quest counters. The cases vary what was owned before,
// because that decides between a swap, a completed set and neither.
TEST_F(ShopManagerTest, buying_charges_the_price_list_counts_and_pays_experience) {
    struct Case {
        const char* what;
        // The mask is what the profile owns before: 4 is option 1 alone, and 6 is options 1 and 2.
        int maskBefore, option, totalBefore;
        int exp, swaps;
        bool set;
    };
    // Wallpaper options cost 150, 270 and 400.
    const Case cases[] = {
        {"first option, tier 0", 0, 1, 0, 15, 0, false},
        {"second option counts a swap", 4, 2, 0, 15, 1, false},
        {"third completes the set, no swap", 6, 3, 0, 15, 0, true},
        {"tenth purchase, tier 2", 0, 1, 9, 45, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& p = TPlayerData::state();
        p.totalCoins = 1000;
        p.accumulatedExp = 0;
        p.decorItemBoughtTotal = c.totalBefore;
        mask(p.decorItemBought, DecorIDs::WALLPAPER) = c.maskBefore;
        p.questCount.assign(QuestID::TOTAL_QUEST_ID, 0);
        // A set report stores its category (the wallpaper's 0) over this marker.
        TGlobalClass::countAt(p.questCount, QuestID::DECOR_SET) = 100;
        // This counter isn't reset between the cases, so each one compares with the value it
        // found.
        const int makeover = TGlobalClass::countAt(p.achievementCounter, Achievement::MAKEOVER);
        shownDecor.clear();
        closings = closeds = 0;
        open(DecorIDs::WALLPAPER, c.option);
        // 1000 coins cover each shown price, and a different caption would make the checks below
        // meaningless.
        ASSERT_EQ(str(view(), "action.caption"), "Buy");
        press(shop->buyBtn);
        // The wallpaper's prices are the first three of the list, so the option alone gives the
        // index. Option 2 costs 270 and leaves 730 coins.
        const int charged = DecorScreen::decorPrices[static_cast<std::size_t>(c.option - 1)];
        EXPECT_EQ(p.totalCoins, 1000 - charged);
        // For the third case 6 | 1 gives 7, the full set, which is what triggers the DECOR_SET
        // report.
        EXPECT_EQ(mask(p.decorItemBought, DecorIDs::WALLPAPER), c.maskBefore | DecorIDs::optionBit(c.option));
        EXPECT_EQ(mask(p.decorItemLevel, DecorIDs::WALLPAPER), c.option - 1);
        EXPECT_EQ(p.decorItemBoughtTotal, c.totalBefore + 1);
        // The experience grows with the tier: 15 at tier 0 and 45 at tier 2.
        EXPECT_EQ(p.accumulatedExp, c.exp);
        EXPECT_EQ(TGlobalClass::countAt(p.achievementCounter, Achievement::MAKEOVER), makeover + 1);
        EXPECT_EQ(count(QuestID::DECOR_OWN), 1);
        EXPECT_EQ(count(QuestID::SWAP_DECOR), c.swaps);
        EXPECT_EQ(count(QuestID::DECOR_SET), c.set ? DecorIDs::WALLPAPER : 100);
        // The shop closes at once; the room shows the option half a second later.
        EXPECT_EQ(closings, 1);
        EXPECT_TRUE(shownDecor.empty());
        // Slightly more than the half second, so that rounding to frames can't make the check come
        // too early.
        run(0.6);
        EXPECT_EQ(closeds, 1);
        EXPECT_FALSE(shop->visible());
        EXPECT_EQ(shownDecor, (std::vector<std::string>{"wallpaper 0 " + std::to_string(c.option - 1)}));
    }
}

// The button is drawn as Buy while there are enough coins, and the press has to check again. It
// compares the 100 left with the 150 charged, and leaves the profile as it was.
TEST_F(ShopManagerTest, buy_short_of_the_charged_price_prompts_and_closes_without_buying) {
    auto& p = TPlayerData::state();
    p.totalCoins = 1000;
    open(DecorIDs::WALLPAPER, 1);
    p.totalCoins = 100;  // spent while the shop stood open
    press(shop->buyBtn);
    EXPECT_EQ(wm->currentActiveWindow(), "WNotEnoughCoins");
    EXPECT_EQ(p.totalCoins, 100);
    EXPECT_EQ(mask(p.decorItemBought, DecorIDs::WALLPAPER), 0);
    EXPECT_EQ(p.decorItemBoughtTotal, 0);
    EXPECT_EQ(closings, 1);
}

// A free change between owned options. The option left behind decides the swap, not the one
// chosen.
TEST_F(ShopManagerTest, use_puts_an_owned_option_on_show_and_counts_a_swap_away_from_option_2_or_3) {
    struct Case {
        // The two count differently: onShow starts at 0 and chosen at 1. So {2, 1, 1} goes from
        // option 3 to option 1 and counts a swap, while {0, 2, 0} leaves option 1 and counts none.
        int onShow, chosen;
        int swaps;
    };
    const Case cases[] = {{2, 1, 1}, {0, 2, 0}, {1, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.onShow) + " -> " + std::to_string(c.chosen));
        auto& p = TPlayerData::state();
        p.questCount.assign(QuestID::TOTAL_QUEST_ID, 0);
        // 7 owns the three options, so each choice is a Use and never a purchase.
        mask(p.decorItemBought, DecorIDs::CURTAIN) = 7;
        mask(p.decorItemUnlocked, DecorIDs::CURTAIN) = 7;
        mask(p.decorItemLevel, DecorIDs::CURTAIN) = c.onShow;
        shownDecor.clear();
        open(DecorIDs::CURTAIN, c.chosen);
        ASSERT_EQ(str(view(), "action.caption"), "Use");
        press(shop->buyBtn);
        EXPECT_EQ(count(QuestID::SWAP_DECOR), c.swaps);
        EXPECT_EQ(mask(p.decorItemLevel, DecorIDs::CURTAIN), c.chosen - 1);
        run(0.6);
        EXPECT_EQ(shownDecor, (std::vector<std::string>{"curtain 9 " + std::to_string(c.chosen - 1)}));
        EXPECT_FALSE(shop->visible());
    }
    // The option on show does nothing when pressed.
    open(DecorIDs::CURTAIN, 3);
    ASSERT_EQ(str(view(), "action.id"), "In Use");
    // The three cases above each closed the shop once, so the count starts again.
    closings = 0;
    press(shop->buyBtn);
    EXPECT_EQ(closings, 0);
    EXPECT_TRUE(shop->visible());
}

// A blueprint is paid for now and counted later. Buying it takes the coins and keeps the shop
// open, but ownership totals and experience wait for the build.
TEST_F(ShopManagerTest, blueprints_stop_at_three_pending_and_the_first_desk_starts_its_tutorial) {
    auto& p = TPlayerData::state();
    p.totalCoins = 5000;
    mask(p.decorItemBought, DecorIDs::FLOWER_POT) = 4;
    p.tutorialShowed[TutorialID::FIRST_BLUEPRINT] = false;

    // The limit comes from the Hub callback and not from the profile, so the test sets it
    // directly.
    pending = 3;
    open(DecorIDs::DESK, 1);
    press(shop->buyBtn);
    EXPECT_EQ(wm->currentActiveWindow(), "WBlueprintFull");
    EXPECT_EQ(p.totalCoins, 5000);
    EXPECT_EQ(mask(p.decorItemBlueprintBought, DecorIDs::DESK), 0);
    // The window has to go before the next press, which must reach the shop beneath it.
    wm->hideCurrentActiveWindow(false);

    // One below the limit, so the same button now buys without the shop being opened again.
    pending = 2;
    press(shop->buyBtn);
    EXPECT_EQ(p.totalCoins, 5000 - 400);
    // The blueprint mask uses the same bits as ownership, so option 1 is 4.
    EXPECT_EQ(mask(p.decorItemBlueprintBought, DecorIDs::DESK), 4);
    EXPECT_EQ(str(view(), "action.caption"), "Build");
    EXPECT_TRUE(flag(view(), "blueprintMark"));
    EXPECT_EQ(sound->count("decor_purchase"), 1);
    EXPECT_EQ(blueprintRebuilds, 1);
    EXPECT_GE(counterRefreshes, 1);
    // Nothing is counted or paid before the build.
    EXPECT_EQ(p.decorItemBoughtTotal, 0);
    EXPECT_EQ(p.accumulatedExp, 0);
    EXPECT_TRUE(shop->visible());
    EXPECT_EQ(closings, 0);
    auto& tut = *Global::getInstance().tutorialManager;
    EXPECT_EQ(tut.currentDialogueID, TutorialID::FIRST_BLUEPRINT);
    EXPECT_TRUE(p.tutorialShowed[TutorialID::FIRST_BLUEPRINT]);

    // A second blueprint does not start it again; one short of coins prompts and keeps the shop.
    tut.currentDialogueID = -1;
    open(DecorIDs::DESK, 2);
    press(shop->buyBtn);
    EXPECT_EQ(tut.currentDialogueID, -1);
    p.totalCoins = 10;
    open(DecorIDs::DESK, 3);
    p.playerLevel = 5;
    // Opened again because the shop has to read the new player level before option 3 can be
    // pressed.
    open(DecorIDs::DESK, 3);
    press(shop->buyBtn);
    EXPECT_EQ(wm->currentActiveWindow(), "WNotEnoughCoins");
    EXPECT_EQ(p.totalCoins, 10);
    // Too few coins for a blueprint leaves the shop open, unlike too few for a direct purchase,
    // which closes it.
    EXPECT_TRUE(shop->visible());
}

TEST_F(ShopManagerTest, arrows_walk_pages_and_options_and_tabs_pick_a_category) {
    open();
    // Four digits in the order previous page, next page, previous option, next option. "0101" is
    // the first page at its first option, where neither can go back.
    auto arrows = [this] {
        const rt::Json v = view();
        std::string s;
        for (const char* a : {"prevTabs", "nextTabs", "prevPreview", "nextPreview"})
            s += flag(v, std::string("arrows.") + a) ? "1" : "0";
        return s;
    };
    EXPECT_EQ(arrows(), "0101");
    press(shop->nextPreview);
    EXPECT_EQ(arrows(), "0111");
    press(shop->nextPreview);
    EXPECT_EQ(shop->currentPreviewItem, 3);
    // At option 3 the next arrow is gone, so the options don't wrap round to the first.
    EXPECT_EQ(arrows(), "0110");
    EXPECT_EQ(str(view(), "preview.texture"), "wallpaper_3");
    // Each new page selects its first category and goes back to option 1: page 4 gives category
    // 12.
    for (int page = 1; page < ShopManager::TOTAL_PAGE; ++page) {
        press(shop->nextTabs);
        EXPECT_EQ(shop->currentPage, page);
        EXPECT_EQ(shop->currentDecorItem, page * 3);
        EXPECT_EQ(shop->currentPreviewItem, 1);
        EXPECT_EQ(str(view(), "tabs.0.label"), DecorIDs::getDecorNameByID(page * 3));
        EXPECT_TRUE(flag(view(), "tabs.0.selected"));
    }
    EXPECT_EQ(arrows(), "1001");
    // The third tab of the last page is 4 * 3 + 2, so its id is 14.
    EXPECT_EQ(str(view(), "tabs.2.id"), "14");
    // Back on page 3, the rug's tab shows both rug pictures, the second mirrored.
    press(shop->prevTabs);
    press(shop->tabsAr[2]);
    // The third tab on that page is 3 * 3 + 2, category 11.
    EXPECT_EQ(shop->currentDecorItem, DecorIDs::ROYAL_RUG);
    const rt::Json v = view();
    EXPECT_TRUE(flag(v, "tabs.2.selected"));
    EXPECT_TRUE(flag(v, "pairPreview.shown"));
    EXPECT_EQ(v.path("pairPreview.x")->asNumber(), 712);
    EXPECT_LT(v.path("pairPreview.scaleX")->asNumber(), 0);
    press(shop->tabsAr[1]);
    // Choosing another category must hide the second picture again, or it would stay beside an
    // item that has only one.
    EXPECT_FALSE(flag(view(), "pairPreview.shown"));
}

// The same tap beside the shop is repeated under each condition, so a difference in the result
// comes from that condition alone.
TEST_F(ShopManagerTest, the_backdrop_closes_the_shop_unless_held_open) {
    open();
    shop->touchQuadDisable = true;
    tap(100, 300);
    EXPECT_EQ(closings, 0);
    shop->touchQuadDisable = false;
    auto& tut = *Global::getInstance().tutorialManager;
    // The text box may not exist yet, in which case this condition is passed over.
    if (tut.textBox) {
        tut.textBox->setVisible(true);
        tap(100, 300);
        EXPECT_EQ(closings, 0);
        tut.textBox->setVisible(false);
    }
    tap(100, 300);
    EXPECT_EQ(closings, 1);
    // Presses during the close change nothing.
    press(shop->closeBtn);
    EXPECT_EQ(closings, 1);
    // Enough frames for the closing to finish, after which the shop is hidden and the Hub is told
    // once.
    run(0.4);
    EXPECT_FALSE(shop->visible());
    EXPECT_EQ(closeds, 1);
}

}  // namespace
}  // namespace game::test
