/*
 * Drives the scene window of the map screen from its opening to the start of play, through taps,
 * keys and stepped time. The fixture puts blank pictures beside the real layout and scene table,
 * starts a probe screen, loads the scene table, resets the player profile and then fades to the
 * map. Profile values that decide the window's phase, stars and energy cost have to be set before
 * open(), because they are worked out as the window opens. The checks read the window's static
 * state and find its display objects by name, while the profile shows what was paid or unlocked.
 */
#include "game/windows/LevelSelectScreen/WLevelInfo.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/Screens.h"
#include "game/base/cButton.h"
#include "game/base/cImage.h"
#include "game/base/cTextField.h"
#include "game/managers/EnergyManager.h"
#include "game/managers/WindowManager.h"
#include "game/screens/HiddenObjectScreen.h"
#include "game/screens/LevelSelectScreen.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/TweenEngine.h"
#include "support/ShellFixture.h"

#include <fstream>
#include <sstream>

namespace {

using game::LevelSelectScreen;
using game::windows::LevelSelectScreen::WLevelInfo;
using Phase = WLevelInfo::Phase;
namespace fs = std::filesystem;

const fs::path kData = CASTLE_DATA_DIR;

// Binary mode keeps the bytes unchanged on their way into the test content. The unnamed stream
// lives until the end of the statement, long enough for its buffer to be copied. A file that
// cannot be opened gives an empty string, not an error.
std::string readFile(const fs::path& p) {
    std::stringstream ss;
    ss << std::ifstream(p, std::ios::binary).rdbuf();
    return ss.str();
}

// The scene window over the real map layout and scene table, with blank pictures of the
// names the map and the window ask for.
class WLevelInfoTest : public testsupport::ShellFixture {
protected:
    void prepareContent() override {
        std::vector<std::string> names = {"map",
                                          "scroll",
                                          "dot",
                                          "locked",
                                          "unlocked",
                                          "flag",
                                          "gold_star",
                                          "exclamation_mark",
                                          "settingsBtn",
                                          "fullScreenBtn",
                                          "achievementBtn",
                                          "inventoryBtn",
                                          "backBtn",
                                          "coin_material_bg",
                                          "buyCoinGemBtn",
                                          "coins",
                                          "gems",
                                          "playBtn",
                                          "chain",
                                          "key",
                                          "mode_bg",
                                          "picture_mode",
                                          "word_mode",
                                          "bonus_mode",
                                          "mirror_mode"};
        for (int k = 1; k <= 14; ++k) names.push_back("quad_" + std::to_string(k));
        writeAtlas("graphic/hd/LevelSelectScreen", names);
        writePicture("graphic/hd/LevelSelectScreen_BG.jpg", 1024, 768);
        // The tests open only scenes 0 and 1. The first of them looks this picture up by its bare
        // name, without folder or extension, so the file name must stay exactly as it is.
        writePicture("graphic/hd/ho/Road To Castle_BG.jpg", 64, 48);
        writePicture("graphic/hd/ho/Castle Gate_BG.jpg", 64, 48);
        writeAtlas("graphic/hd/items", {"ruby", "amethyst", "knife", "pearl", "glass_ball", "herb"});
        writeText("graphic/hd/particle/star_ps.xml", readFile(kData / "graphic/hd/particle/star_ps.xml"));
        writePicture("graphic/hd/particle/star_ps_tex.png", 8, 8);
        writeText("UI/LevelSelectScreenPos.xml", readFile(kData / "UI" / "LevelSelectScreenPos.xml"));
        writeText("SceneInfo.xml", readFile(kData / "SceneInfo.xml"));
    }
    // Text table and window atlas come first, then the scene table, then the profile, and the map
    // last, so that the map is entered with all of them in place.
    void SetUp() override {
        ShellFixture::SetUp();
        game::LanguageClass::buildTable(readFile(kData / "EnglishText.csv"));
        // 64 * 64 * 4 = 16384 bytes of 255 make an opaque white square. The temporary vector lives
        // until the call returns, so the pointer from data() is good for that long.
        auto texture = rt::Texture::fromPixels(64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 255).data());
        std::vector<rt::TextureAtlas::Region> regions;
        // The names all point at the same 40 by 40 rectangle: the window needs them to resolve,
        // not to look different.
        for (const char* n :
             {"fb_logo", "expIndicator", "widget_BG", "blue_button", "close_button", "green_button_small",
              "title_widget", "scene_BG", "info_BG", "gray_star", "gold_star", "found_BG"})
            regions.push_back({n, {0, 0, 40, 40}, {}});
        global().windowManager->windowAtlas = rt::TextureAtlas::create(texture, regions);
        global().windowManager->initWindow();
        auto& perm = *global().permanentAssetManager;
        perm.enqueue(global().contentPath("data/SceneInfo.xml"));
        bool loaded = false;
        // The callback writes to a local by reference, so the wait for it below must end before
        // this function does.
        perm.loadQueue([](double) {}, [&] { loaded = true; });
        home = probe(1, "Home");
        start(home.get());
        until([&] { return loaded; });
        auto& p = game::TPlayerData::state();
        // Fifteen scenes with only scene 0 open: scene 0 serves the play tests and scene 1 the
        // locked ones. The energy of 100 covers the cost of 15 that applies while one scene is
        // open.
        p.sceneUnlocked.assign(15, false);
        p.sceneUnlocked[0] = true;
        p.sceneCurrentStars.assign(15, 0);
        p.sceneCurrentScore.assign(15, 0);
        p.sceneBestScore.assign(15, 0);
        p.lastPlayedMode.assign(15, 0);
        p.questState.assign(30, 0);
        p.energy = 100;
        map = &game::Screens::getInstance().get<LevelSelectScreen>();
        map->animCounter = 1;
        root->fadeToScreen(map, 1, 1, true, true);
        step();
        // Both conditions count: the map has finished preparing itself, and the fade is over.
        // leaving() takes every phase other than Idle as a departure, so a fade still running here
        // would look like a started play.
        until([&] { return map->ready && root->phase() == game::Game::Phase::Idle; });
        seconds(1.5);
    }
    // Time is counted in steps of a sixtieth of a second. Adding 0.5 rounds to the nearest step
    // instead of cutting off: 0.6 gives 36 steps and 1.1 gives 66.
    void seconds(double s) { step(static_cast<int>(s * 60 + 0.5)); }
    std::string top() { return global().windowManager->currentActiveWindow(); }
    // Goes through the map's own click handler, which gets the scene index as part of the button
    // name: open(1) sends "dot1".
    void open(int scene) {
        map->onButtonClicked("dot" + std::to_string(scene));
        until([&] { return top() == "WLevelInfo"; }, 120);
        seconds(0.6);  // the opening animation
    }
    // Works only while the window accepts Back. During the flight of a paid play or during an
    // unlock Escape leaves the window up, so those tests send the key themselves.
    void closeWindow() {
        input(rt::InputEvent::Type::KeyDown, 0, 0, rt::Key::Escape);
        step();
        until([&] { return top().empty(); }, 120);
    }
    // Null stands for three cases: the window has no container, nothing in it bears the name, or
    // the object found is not a T. EXPECT_FALSE(named(...)) therefore accepts each of them.
    template <typename T = rt::DisplayObject>
    T* named(const std::string& name) {
        auto c = WLevelInfo::container;
        return c ? dynamic_cast<T*>(findNamed(*c, name)) : nullptr;
    }
    // Depth first and starting with the object itself, so the first match in child order wins when
    // a name occurs twice.
    static rt::DisplayObject* findNamed(rt::DisplayObject& o, const std::string& name) {
        if (o.name() == name) return &o;
        if (auto* c = dynamic_cast<rt::Container*>(&o))
            for (int i = 0; i < c->numChildren(); ++i)
                if (auto* f = findNamed(*c->childAt(i), name)) return f;
        return nullptr;
    }
    // Aims at the middle of the object's bounds on the stage: a box at (100, 50) of 40 by 20 is
    // tapped at (120, 60). A failed ASSERT leaves only this helper, and the calling test runs on
    // with the failure recorded.
    void tapNamed(const std::string& name) {
        auto* o = named(name);
        ASSERT_TRUE(o) << name;
        const rt::Rect b = o->stageBounds();
        tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    bool leaving() { return root->phase() != game::Game::Phase::Idle; }
    // Without a text field this gives an empty string, so a search in it fails as an ordinary
    // check instead of reading through null.
    std::string info() {
        auto* t = WLevelInfo::infoText.get();
        return t ? t->text() : std::string();
    }

    // The fixture owns the probe screen, whereas the map belongs to the Screens registry and is
    // only pointed to.
    std::unique_ptr<testsupport::ProbeScreen> home;
    LevelSelectScreen* map = nullptr;
};

TEST_F(WLevelInfoTest, an_open_scene_shows_its_mode_items_and_borrows_the_energy_bar) {
    open(0);
    EXPECT_EQ(WLevelInfo::phase(), Phase::Open);
    EXPECT_EQ(WLevelInfo::modeCode(), "CP");
    EXPECT_EQ(game::TGlobalClass::state().HOGameMode, 41);
    EXPECT_EQ(game::TGlobalClass::state().HOSearchMode, 30);
    EXPECT_EQ(game::TGlobalClass::state().energyCost, 15);
    auto* badge = named<game::cImage>("modeBadge");
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->texture(), map->imageAtlas->getTexture("picture_mode"));
    for (int k = 0; k < 6; ++k) ASSERT_TRUE(named("item_" + std::to_string(k))) << k;
    // Items stand 65 apart from x 345 on, which puts the sixth at 345 + 325 = 670.
    EXPECT_FLOAT_EQ(named("item_5")->x(), 345 + 65 * 5);
    // The energy bar is one object that changes parents. It must sit in the window's container at
    // (410, 20) while the window is open and return to the game's own layer at (510, 5) on
    // closing.
    auto bar = map->energyManager();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->parent(), WLevelInfo::container.get());
    EXPECT_FLOAT_EQ(bar->x(), 410);
    EXPECT_FLOAT_EQ(bar->y(), 20);
    EXPECT_NE(info().find("0%"), std::string::npos) << info();
    EXPECT_FALSE(named("starAr_0"));
    EXPECT_TRUE(global().assetManager->getTexture("Road To Castle_BG"));

    closeWindow();
    EXPECT_EQ(bar->parent(), global()._gameS.get());
    EXPECT_FLOAT_EQ(bar->x(), 510);
    EXPECT_FLOAT_EQ(bar->y(), 5);
    // The scene picture is held only while the window is open, and the reopening at the end proves
    // that it can be loaded a second time.
    EXPECT_FALSE(global().assetManager->getTexture("Road To Castle_BG"));
    EXPECT_TRUE(map->bolehKlik);
    EXPECT_EQ(WLevelInfo::phase(), Phase::Closed);
    // The pooled pieces went back under their pool names.
    open(0);
    EXPECT_TRUE(named<game::cButton>("buttonLeft"));
    EXPECT_TRUE(global().assetManager->getTexture("Road To Castle_BG")) << "the picture loads again";
}

TEST_F(WLevelInfoTest, earned_stars_a_partial_star_and_the_percentage) {
    // Only the scores change here. The stored star count is still 0 from SetUp, so the full star
    // and the partial one have to come from the score.
    game::TPlayerData::state().sceneCurrentScore[0] = 175;
    game::TPlayerData::state().sceneBestScore[0] = 1250;
    open(0);
    EXPECT_TRUE(named("starAr_0"));
    EXPECT_FALSE(named("starAr_1"));
    // The partial star is drawn whole inside a clipped container, and the width of the clip sets
    // how much of it shows.
    auto* holder = named<rt::Container>("starContainer");
    ASSERT_TRUE(holder && holder->clipRect());
    EXPECT_FLOAT_EQ(holder->clipRect()->width, 60);
    EXPECT_NE(info().find("30%"), std::string::npos) << info();
    EXPECT_NE(info().find("1,250"), std::string::npos) << info();
    EXPECT_EQ(WLevelInfo::modeCode(), "CP");  // row 1 position 0: the score is off the threshold
    seconds(1.6);
    EXPECT_GT(named<game::cButton>("starAr_0")->baseScale(), 1.0f) << "the full star pulses";
    closeWindow();

    // With five stars nothing is left to fill: starAr_4 is the fifth, counted from 0, and no
    // partial star may be added after it.
    game::TPlayerData::state().sceneCurrentScore[0] = 2000;
    game::TPlayerData::state().sceneCurrentStars[0] = 5;
    open(0);
    EXPECT_TRUE(named("starAr_4"));
    EXPECT_FALSE(named("starPart"));
    EXPECT_NE(info().find("100%"), std::string::npos) << info();
}

// With currentLevelArcade at 1 the play starts with an energy of 0, no prompt appears and nothing
// is charged. The window skips the flight and goes straight to the fade.
TEST_F(WLevelInfoTest, the_first_story_level_plays_free_and_at_once) {
    auto& p = game::TPlayerData::state();
    p.currentLevelArcade = 1;
    p.energy = 0;
    open(0);
    tapNamed("buttonLeft");
    EXPECT_EQ(WLevelInfo::phase(), Phase::Starting);
    EXPECT_TRUE(leaving());
    EXPECT_EQ(p.energy, 0);
    EXPECT_TRUE(game::TGlobalClass::state().arcadeMode);
    EXPECT_EQ(game::Screens::getInstance().get<game::HiddenObjectScreen>().currentSceneIdx, 0);
}

// The charge is taken at the press, and the play starts only after the flight. Between the two the
// window must refuse further presses and Back, and the pending start must outlive a stop of the
// tweens, or the player would pay for nothing.
TEST_F(WLevelInfoTest, a_paid_play_charges_once_flies_and_survives_a_global_stop) {
    auto& p = game::TPlayerData::state();
    p.currentLevelArcade = 5;
    p.energy = 15;  // exactly the cost
    open(0);
    tapNamed("buttonLeft");
    EXPECT_EQ(p.energy, 0);
    EXPECT_FALSE(WLevelInfo::bolehKlik);
    // Passes when the close button is gone as well as when it is there but disabled.
    EXPECT_FALSE(named<game::cButton>("closeButton") && named<game::cButton>("closeButton")->enabled());
    tapNamed("buttonLeft");  // a second press during the flight
    // Calls the handler directly, past the touch input, so the refusal has to come from the
    // window's own state and not just from a disabled button.
    WLevelInfo::handleButton(game::ButtonID::PLAY_BUTTON);
    input(rt::InputEvent::Type::KeyDown, 0, 0, rt::Key::Escape);  // nor does Back close it
    step();
    EXPECT_EQ(top(), "WLevelInfo");
    EXPECT_EQ(p.energy, 0);
    rt::TweenEngine::current().killAll();  // a global stop mid-flight
    seconds(1.0);
    // Sixty steps after the stop the start is still pending, and another 24 bring it. The two
    // checks together hold the delay between those bounds.
    EXPECT_FALSE(leaving());
    seconds(0.4);
    EXPECT_TRUE(leaving()) << "the energy taken leads to the play";
    EXPECT_EQ(p.energy, 0);
    EXPECT_EQ(game::Screens::getInstance().get<game::HiddenObjectScreen>().currentSceneIdx, 0);
}

TEST_F(WLevelInfoTest, too_little_energy_offers_the_prompt_and_takes_nothing) {
    auto& p = game::TPlayerData::state();
    p.currentLevelArcade = 5;
    // One short of the cost of 15, where the paid test has exactly 15: together they fix the
    // comparison at the boundary.
    p.energy = 14;
    open(0);
    tapNamed("buttonLeft");
    step();
    EXPECT_EQ(top(), "WNotEnoughEnergy");
    EXPECT_EQ(p.energy, 14);
    EXPECT_FALSE(leaving());
    input(rt::InputEvent::Type::KeyDown, 0, 0, rt::Key::Escape);
    step();
    until([&] { return top() == "WLevelInfo"; }, 120);
    // The scene window stays, and Play can be pressed again.
    EXPECT_EQ(WLevelInfo::phase(), Phase::Open);
    EXPECT_TRUE(WLevelInfo::bolehKlik);
    // 40 - 15 = 25 shows that the refused press left no charge behind and that the new one is
    // charged once.
    p.energy = 40;
    seconds(0.5);
    tapNamed("buttonLeft");
    EXPECT_EQ(p.energy, 25);
}

// Scene 1 asks for 1 star and player level 2, and both must be met. Each condition is missed
// alone, then both are met exactly and then exceeded. Gems do not stand in for either.
TEST_F(WLevelInfoTest, lock_states_from_stars_and_level_and_the_requirement_text) {
    struct Case {
        const char* what;
        int stars, level, gems;
        Phase phase;
        const char* lines;  // requirement text, "" when the key shows
    };
    const Case cases[] = {
        {"nothing yet", 0, 1, 0, Phase::OutOfReach,
         "- Achieve 1 mastery stars (you have 0)\n- Player Level 2. (Your level: 1)"},
        {"the star without the level", 1, 1, 0, Phase::OutOfReach,
         "- Achieve 1 mastery stars (you have 1)\n- Player Level 2. (Your level: 1)"},
        {"the level without the star", 0, 2, 0, Phase::OutOfReach,
         "- Achieve 1 mastery stars (you have 0)\n- Player Level 2. (Your level: 2)"},
        {"gems buy nothing", 0, 1, 500, Phase::OutOfReach,
         "- Achieve 1 mastery stars (you have 0)\n- Player Level 2. (Your level: 1)"},
        {"both met: the key", 1, 2, 0, Phase::Unlockable, ""},
        {"more than enough", 9, 30, 0, Phase::Unlockable, ""},
    };
    // The profile is set before each opening, and the window is closed again at the end of the
    // round, so that the next case is judged afresh.
    for (const Case& c : cases) {
        auto& p = game::TPlayerData::state();
        p.totalStarGained = c.stars;
        p.playerLevel = c.level;
        p.totalGems = c.gems;
        open(1);
        EXPECT_EQ(WLevelInfo::phase(), c.phase) << c.what;
        auto* play = named<game::cButton>("buttonLeft");
        ASSERT_TRUE(play) << c.what;
        EXPECT_FALSE(play->touchable()) << c.what;
        EXPECT_EQ(play->color(), 0x808080u) << c.what;
        EXPECT_TRUE(named("chainImg") && named("lockImg")) << c.what;
        auto* req = named<game::cTextField>("requirementText");
        // The requirement field is absent when the key shows, and its absence is read as "",
        // matching the empty text in the table.
        EXPECT_EQ(req ? req->text() : std::string(), c.lines) << c.what;
        EXPECT_EQ(named("claimKey") != nullptr, c.phase == Phase::Unlockable) << c.what;
        EXPECT_FALSE(named("modeBadge")) << c.what;
        closeWindow();
        // Meeting the conditions only offers the key. Opening and closing the window must not
        // unlock the scene by itself.
        EXPECT_FALSE(game::TPlayerData::state().sceneUnlocked[1]) << c.what;
    }
}

// The unlock runs in stages: the press locks the window, the lock picture changes, the profile is
// written and the phase becomes Open, then the badge and items fade in.
TEST_F(WLevelInfoTest, the_key_unlocks_and_play_pays_the_cost_of_the_opening) {
    auto& p = game::TPlayerData::state();
    for (int s : {2, 3, 4}) p.sceneUnlocked[s] = true;  // four open: the cost is 15
    p.totalStarGained = 1;
    p.playerLevel = 2;
    p.currentLevelArcade = 5;
    p.energy = 100;
    open(1);
    ASSERT_EQ(WLevelInfo::phase(), Phase::Unlockable);
    EXPECT_EQ(game::TGlobalClass::state().energyCost, 15);
    tapNamed("claimKey");
    EXPECT_EQ(WLevelInfo::phase(), Phase::Unlocking);
    EXPECT_FALSE(WLevelInfo::bolehKlik);
    // Also a direct call, so the Unlocking phase itself has to turn the repeated press away.
    WLevelInfo::handleButton(game::ButtonID::USE_BUTTON);  // a second press does nothing
    input(rt::InputEvent::Type::KeyDown, 0, 0, rt::Key::Escape);
    step();
    EXPECT_EQ(top(), "WLevelInfo");
    rt::TweenEngine::current().killAll();  // a global stop does not lose the unlock
    // About 1.1 seconds in, the lock already shows its open picture although the profile is
    // untouched. The next 1.2 seconds carry it past the end, where the scene is stored and Play
    // becomes touchable.
    seconds(1.1);
    EXPECT_EQ(named<game::cImage>("lockImg")->texture(), map->imageAtlas->getTexture("unlocked"));
    EXPECT_FALSE(p.sceneUnlocked[1]) << "stored only at the end";
    seconds(1.2);
    EXPECT_EQ(WLevelInfo::phase(), Phase::Open);
    EXPECT_TRUE(p.sceneUnlocked[1]);
    EXPECT_TRUE(WLevelInfo::bolehKlik);
    EXPECT_EQ(WLevelInfo::modeCode(), "CP");
    auto* play = named<game::cButton>("buttonLeft");
    EXPECT_TRUE(play->touchable());
    EXPECT_EQ(play->color(), 0xFFFFFFu);
    EXPECT_FALSE(named("claimKey")->visible());
    // The badge and the items are still fading in when the phase turns to Open, so their full
    // alpha is checked only after this wait.
    seconds(1.1);
    EXPECT_FLOAT_EQ(named("modeBadge")->alpha(), 1);
    EXPECT_FLOAT_EQ(named("item_0")->alpha(), 1);
    tapNamed("buttonLeft");
    // 100 - 15 = 85. The unlock has raised the open scenes from four to five by now, which must
    // not alter the charge.
    EXPECT_EQ(p.energy, 85) << "the cost computed when the window opened";
}

// The cost is worked out again at each opening: 30 with all fifteen scenes open, then 15 once only
// scene 0 is left. A value kept from the first opening would fail the second check.
TEST_F(WLevelInfoTest, the_energy_cost_follows_the_current_profile) {
    auto& p = game::TPlayerData::state();
    p.sceneUnlocked.assign(15, true);
    open(0);
    EXPECT_EQ(game::TGlobalClass::state().energyCost, 30);
    closeWindow();
    p.sceneUnlocked.assign(15, false);
    p.sceneUnlocked[0] = true;
    open(0);
    EXPECT_EQ(game::TGlobalClass::state().energyCost, 15);
}

}  // namespace
