/*
 * Tests the level map in two layers: LevelMapRules as plain functions over a profile, then
 * LevelSelectScreen running on a headless shell. The screen tests seed the player state, enter the
 * map with a chosen animCounter, advance frames and send touches or keys, then look up display
 * objects by name and read their state. animCounter picks the entry: 0 plays the opening, 1 goes
 * straight to the final view. The player state and the screen are shared, so SetUp puts the scene
 * lists and quest states back before a test runs.
 */
#include "game/screens/LevelSelectScreen.h"

#include "game/TPlayerData.h"
#include "game/base/cButton.h"
#include "game/base/cTextField.h"
#include "game/managers/WindowManager.h"
#include "game/screens/LevelMapRules.h"
#include "game/screens/SceneInfo.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/TweenEngine.h"
#include "runtime/xml/XmlDocument.h"
#include "support/ShellFixture.h"

#include <fstream>
#include <sstream>

namespace {

using game::LevelMapRules;
using game::LevelSelectScreen;
using Opening = LevelSelectScreen::Opening;
namespace fs = std::filesystem;

const fs::path kData = CASTLE_DATA_DIR;

std::string readFile(const fs::path& p) {
    std::stringstream ss;
    ss << std::ifstream(p).rdbuf();
    return ss.str();
}

game::SceneInfo realSceneInfo() {
    auto doc = rt::XmlDocument::parse(readFile(kData / "SceneInfo.xml"));
    return game::SceneInfo(*doc);
}

// A profile with fifteen scenes, the first open and no stars earned. The lists must be as long as
// the scene table, because an index past their end reads as locked.
LevelMapRules::Profile newProfile() {
    LevelMapRules::Profile p;
    p.sceneUnlocked.assign(15, false);
    p.sceneUnlocked[0] = true;
    p.sceneCurrentStars.assign(15, 0);
    return p;
}

// Runs one scene through markOf for each profile. A flag needs five stars and an open scene, and
// canUnlock needs both the stars and the player level: level 40 without stars does not unlock
// scene 2. The badge level comes from the scene table, and an id outside it gives a locked mark
// with badge 0.
TEST(LevelMapRules, lock_badge_flag_and_pulse_from_a_profile) {
    const auto info = realSceneInfo();
    ASSERT_EQ(info.size(), 15u);
    struct Case {
        const char* what;
        std::function<void(LevelMapRules::Profile&)> seed;
        int scene;
        bool locked, flag, canUnlock;
        int badge;
    };
    const std::vector<Case> cases = {
        {"new profile: first scene open", [](auto&) {}, 0, false, false, false, 1},
        {"new profile: second scene locked, out of reach", [](auto&) {}, 1, true, false, false, 2},
        {"one star and level 2: second scene pulses", [](auto& p) { p.totalStarGained = 1, p.playerLevel = 2; }, 1,
         true, false, true, 2},
        {"level without the stars", [](auto& p) { p.playerLevel = 40; }, 2, true, false, false, 3},
        {"last scene's badge", [](auto&) {}, 14, true, false, false, 35},
        {"mastered open scene flies its flag", [](auto& p) { p.sceneCurrentStars[0] = 5; }, 0, false, true, false, 1},
        {"four stars: no flag", [](auto& p) { p.sceneCurrentStars[0] = 4; }, 0, false, false, false, 1},
        {"short profile lists count as locked",
         [](auto& p) {
             // Scene 9 now lies past the end of both lists, so markOf has to check their length
             // before it reads them.
             p.sceneUnlocked.resize(3);
             p.sceneCurrentStars.clear();
         },
         9, true, false, false, 20},
        {"an id outside the file", [](auto&) {}, 15, true, false, false, 0},
    };
    for (const Case& c : cases) {
        auto p = newProfile();
        c.seed(p);
        const auto m = LevelMapRules::markOf(c.scene, p, info);
        EXPECT_EQ(m.locked, c.locked) << c.what;
        EXPECT_EQ(m.flag, c.flag) << c.what;
        EXPECT_EQ(m.canUnlock, c.canUnlock) << c.what;
        EXPECT_EQ(m.badgeLevel, c.badge) << c.what;
    }
    // Path piece k belongs to the way into scene k + 1 and shows while that scene is locked.
    // Opening scene 1 therefore hides piece 0.
    auto p = newProfile();
    for (int k = 0; k < 14; ++k) EXPECT_TRUE(LevelMapRules::pathPieceShown(k, p)) << k;
    p.sceneUnlocked[1] = true;
    EXPECT_FALSE(LevelMapRules::pathPieceShown(0, p));
}

TEST(LevelMapRules, the_opening_plays_on_every_sixth_visit) {
    std::vector<bool> plays;
    int counter = 0;
    for (int visit = 1; visit <= 13; ++visit) {
        // The counter is asked before it is advanced, so a starting value of 0 plays on the first
        // visit. It comes round after six visits, which gives visits 1, 7 and 13.
        plays.push_back(LevelMapRules::opens(counter));
        counter = LevelMapRules::nextCounter(counter);
    }
    const std::vector<bool> want = {true,  false, false, false, false, false, true,
                                    false, false, false, false, false, true};
    EXPECT_EQ(plays, want);
}

// The map on the headless shell, with the real layout and scene table and an atlas of
// blank pictures of the names the map asks for.
class LevelSelectScreenTest : public testsupport::ShellFixture {
protected:
    // Puts the files the map loads into the test's content folder. Pictures are blank, but the
    // layout and scene table are the real ones, so the positions and badge levels tested below are
    // the game's own.
    void prepareContent() override {
        std::vector<std::string> names = {"map",
                                          "scroll",
                                          "dot",
                                          "locked",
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
                                          "gems"};
        // The path pictures are numbered from 1 to 14, while the display objects that show them
        // are named quad_0 to quad_13.
        for (int k = 1; k <= 14; ++k) names.push_back("quad_" + std::to_string(k));
        writeAtlas("graphic/hd/LevelSelectScreen", names);
        writePicture("graphic/hd/LevelSelectScreen_BG.jpg", 1024, 768);
        writeText("UI/LevelSelectScreenPos.xml", readFile(kData / "UI" / "LevelSelectScreenPos.xml"));
        writeText("SceneInfo.xml", readFile(kData / "SceneInfo.xml"));
    }
    void SetUp() override {
        ShellFixture::SetUp();
        // One opaque white 40 by 20 picture, which the atlas below splits into two squares. The
        // pixel vector is a temporary that lives until the end of this statement.
        auto texture = rt::Texture::fromPixels(40, 20, std::vector<std::uint8_t>(40 * 20 * 4, 255).data());
        global().windowManager->windowAtlas =
            rt::TextureAtlas::create(texture, {{"fb_logo", {0, 0, 20, 20}, {}}, {"expIndicator", {20, 0, 20, 20}, {}}});
        global().windowManager->initWindow();
        auto& perm = *global().permanentAssetManager;
        perm.enqueue(global().contentPath("data/SceneInfo.xml"));
        bool loaded = false;
        // The callback writes to a local by reference, so SetUp waits for it further down before
        // it returns.
        perm.loadQueue([](double) {}, [&] { loaded = true; });
        home = probe(1, "Home");
        start(home.get());
        until([&] { return loaded; });
        auto& p = game::TPlayerData::state();
        // The shared player state is overwritten with the same start as newProfile. A test that
        // needs other values must set them after this and before enter.
        p.sceneUnlocked.assign(15, false);
        p.sceneUnlocked[0] = true;
        p.sceneCurrentStars.assign(15, 0);
        p.questState.assign(30, 0);
        // The registry owns the screen; the fixture keeps a plain pointer to it.
        map = &game::Screens::getInstance().get<LevelSelectScreen>();
    }
    void enter(int animCounter) {
        // Set before the fade starts, since the value decides whether this visit opens with the
        // animation.
        map->animCounter = animCounter;
        root->fadeToScreen(map, 1, 1, true, true);
        step();
        // The map loads its content over several frames, so its objects can be looked up once it
        // reports ready. On failure the last log line is shown.
        until([&] { return map->ready; });
        ASSERT_TRUE(map->ready) << (logs.empty() ? std::string() : logs.back());
    }
    // Turns seconds into frames at 60 a second. Adding 0.5 rounds to the nearest frame, so a
    // product just below a whole number does not lose one.
    void seconds(double s) { step(static_cast<int>(s * 60 + 0.5)); }
    template <typename T = rt::DisplayObject>
    T* named(const std::string& name) {
        // Null both when no object has the name and when the object found is not a T, so a wrong
        // type shows up as a missing object.
        return dynamic_cast<T*>(findNamed(*global()._gameS, name));
    }
    // Depth-first search that tests an object before its children and returns the first match, so
    // a name used twice yields the one met first.
    static rt::DisplayObject* findNamed(rt::DisplayObject& o, const std::string& name) {
        if (o.name() == name) return &o;
        if (auto* c = dynamic_cast<rt::Container*>(&o))
            for (int i = 0; i < c->numChildren(); ++i)
                if (auto* f = findNamed(*c->childAt(i), name)) return f;
        return nullptr;
    }
    rt::Point centreOf(const std::string& name) {
        auto* o = named(name);
        // A missing object gives a point off the stage, so a position check fails without touching
        // a null pointer.
        if (!o) return {-1, -1};
        const rt::Rect b = o->stageBounds();
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    // Sends a touch as began, moved and ended with a frame after each, so the screen handles them
    // one by one. The whole distance is covered in a single move.
    void drag(float x, float y, float dx, float dy) {
        input(rt::InputEvent::Type::TouchBegan, x, y);
        step();
        input(rt::InputEvent::Type::TouchMoved, x + dx, y + dy);
        step();
        input(rt::InputEvent::Type::TouchEnded, x + dx, y + dy);
        step();
    }

    // The screen the shell starts on and returns to. The fixture owns it, and the shell gets a raw
    // pointer.
    std::unique_ptr<testsupport::ProbeScreen> home;
    LevelSelectScreen* map = nullptr;
};

TEST_F(LevelSelectScreenTest, dots_stand_where_the_map_paints_them_in_the_final_view) {
    enter(1);
    EXPECT_EQ(map->opening(), Opening::Final);
    seconds(1.5);  // the dots pop in
    for (int s : {0, 7, 14}) {
        const rt::Point c = centreOf("dot_" + std::to_string(s));
        // The final view scales the map by 1.35 and shifts it by (-150, -250). A dot painted at x
        // = 400 would stand at 400 * 1.35 - 150 = 390 on the stage.
        EXPECT_NEAR(c.x, LevelSelectScreen::COORDINATE_X[s] * 1.35 - 150, 0.5) << s;
        EXPECT_NEAR(c.y, LevelSelectScreen::COORDINATE_Y[s] * 1.35 - 250, 0.5) << s;
    }
    for (const char* n : {"zoomContainer", "leftScroll", "rightScroll", "quad_0", "quad_13", "shield_14", "settingBtn"})
        EXPECT_TRUE(named(n)) << n;
    EXPECT_EQ(named("leftScroll")->x(), 150);
    EXPECT_EQ(named("rightScroll")->x(), 870);
}

TEST_F(LevelSelectScreenTest, a_new_profile_shows_locks_badges_and_path_pieces) {
    // Five stars on the open scene are what raises flag_0 below. They are set before enter so the
    // map is built with them.
    game::TPlayerData::state().sceneCurrentStars[0] = 5;
    enter(1);
    seconds(1.5);
    auto* atlas = map->imageAtlas.get();
    ASSERT_TRUE(atlas);
    auto* dot0 = named<game::cButton>("dot_0");
    auto* dot1 = named<game::cButton>("dot_1");
    ASSERT_TRUE(dot0 && dot1);
    EXPECT_EQ(dot0->upState(), atlas->getTexture("dot"));
    EXPECT_EQ(dot1->upState(), atlas->getTexture("locked"));
    // Shields carry the badge levels of locked scenes, so the open first scene hides its own.
    EXPECT_FALSE(named("shield_0")->visible());
    for (int s = 1; s < 15; ++s) EXPECT_TRUE(named("shield_" + std::to_string(s))->visible()) << s;
    EXPECT_EQ(named<game::cButton>("shield_3")->text(), "5");
    for (int k = 0; k < 14; ++k) EXPECT_TRUE(named("quad_" + std::to_string(k))->visible()) << k;
    EXPECT_TRUE(named("flag_0"));
    // The dots keep moving once they have popped in, so any scale from 0.6 to 1.0 is accepted.
    EXPECT_NEAR(dot1->baseScale(), 0.8, 0.2);
    const rt::Json j = map->stateJson();
    // Five stars earned out of fifteen scenes with five stars each.
    EXPECT_EQ(j.path("starTxt")->asString(), "5 / 75");
    EXPECT_EQ(j.path("coinTxt")->asString(), "0");
}

TEST_F(LevelSelectScreenTest, pans_within_the_background_one_axis_at_a_time) {
    enter(1);
    seconds(1.5);
    struct Case {
        float dx, dy, x, y;
    };
    // From the final view (-150, -250); the background is 1024 by 768 at scale 1.35.
    const Case cases[] = {
        {100, 0, -50, -250},                             // inside
        {200, 0, -150, -250},                            // left edge would leave the stage's left side
        {-300, 0, -150, -250},                           // right edge would come inside the stage
        {-200, -150, -350, -400}, {0, 300, -150, -250},  // top edge would come below 0
        {0, -250, -150, -250},                           // bottom edge would rise above 600
        {100, 300, -50, -250},                           // the other axis still follows the finger
    };
    auto zc = map->zoomContainer();
    for (const Case& c : cases) {
        // Puts back the final view so that one case does not start where the last one ended.
        zc->setPosition(-150, -250);
        drag(600, 400, c.dx, c.dy);
        EXPECT_FLOAT_EQ(zc->x(), c.x) << c.dx << "," << c.dy;
        EXPECT_FLOAT_EQ(zc->y(), c.y) << c.dx << "," << c.dy;
    }
}

// Walks the opening by time: it waits, unrolls the scrolls outward, zooms to the final view, and
// then the buttons slide in. The second half restarts it and taps during the wait, which must
// reach the same end state at once.
TEST_F(LevelSelectScreenTest, the_opening_unrolls_then_zooms_and_a_touch_skips_it) {
    enter(0);
    EXPECT_EQ(map->opening(), Opening::Waiting);
    EXPECT_EQ(named("leftScroll")->x(), 450);
    EXPECT_EQ(named("rightScroll")->x(), 590);
    seconds(1.1);
    EXPECT_EQ(map->opening(), Opening::Unrolling);
    seconds(0.8);
    EXPECT_EQ(map->opening(), Opening::Zooming);
    EXPECT_FLOAT_EQ(named("rightScroll")->x(), 870);
    auto zc = map->zoomContainer();
    // The zoom phase has begun, but the scale has not left 1 yet.
    EXPECT_FLOAT_EQ(zc->scaleX(), 1);
    tap(600, 400);  // ignored while zooming
    EXPECT_EQ(map->opening(), Opening::Zooming);
    seconds(1.5);
    EXPECT_EQ(map->opening(), Opening::Final);
    EXPECT_FLOAT_EQ(zc->x(), -150);
    EXPECT_FLOAT_EQ(zc->y(), -250);
    EXPECT_FLOAT_EQ(zc->scaleX(), 1.35f);
    seconds(1);
    EXPECT_FLOAT_EQ(named("settingBtn")->y(), 24.5f);
    EXPECT_NEAR(named<game::cButton>("dot_0")->baseScale(), 0.8, 0.2);

    // The next visits show the final view at once; the seventh plays it again.
    root->fadeToScreen(home.get(), 1, 1, true, true);
    // Waits for the transition to go idle as well, so the next fade does not start while this one
    // is still running.
    until([&] { return current() == home.get() && root->phase() == game::Game::Phase::Idle; });
    EXPECT_EQ(map->animCounter, 1);

    map->animCounter = 0;
    enter(0);
    seconds(0.3);
    tap(600, 400);
    EXPECT_EQ(map->opening(), Opening::Final);
    EXPECT_FLOAT_EQ(zc->scaleX(), 1.35f);
    seconds(1);
    EXPECT_FLOAT_EQ(named("settingBtn")->y(), 24.5f);
    EXPECT_FLOAT_EQ(named("rightScroll")->x(), 870);
    // Runs past the time the skipped steps would have taken, so a leftover tween would move the
    // map and show here.
    seconds(2);  // nothing of the opening comes back
    EXPECT_FLOAT_EQ(zc->x(), -150);
}

TEST_F(LevelSelectScreenTest, window_closes_never_pile_up_idle_chains) {
    enter(1);
    seconds(1.5);
    auto& tw = rt::TweenEngine::current();
    map->updateScene();
    step();
    // The tween count after a single update is the baseline for the ten repeats that follow.
    const std::size_t once = tw.size();
    for (int i = 0; i < 10; ++i) {
        map->updateScene();
        step();
    }
    // One chain per dot at most, each a call or a running tween and a finishing one.
    EXPECT_LE(tw.size(), once + 15);
    // An absolute limit too, so a high baseline cannot hide a pile-up: two tweens for each of
    // fifteen dots plus ten for the rest, 40 in all.
    EXPECT_LE(tw.size(), 2u * 15 + 10);
}

TEST_F(LevelSelectScreenTest, observe_mode_slides_the_interface_out_and_a_tap_brings_it_back) {
    // Quest entry 5 makes the full-screen button visible, which the check below relies on.
    game::TPlayerData::state().questState[5] = 1;
    enter(1);
    seconds(1);
    ASSERT_TRUE(named("fullScreenBtn")->visible());
    map->onButtonClicked("fullScreenBtn");
    seconds(0.25);
    tap(600, 400);  // still sliding out: the tap does not end it
    seconds(0.5);
    EXPECT_TRUE(map->observing());
    EXPECT_TRUE(named("infoText")->visible());
    EXPECT_EQ(named<game::cTextField>("infoText")->text(), "Tap anywhere to exit Observe Mode.");
    // The touch ends away from where it began, so it counts as a pan and not as the tap that
    // leaves the mode.
    drag(600, 400, -60, 0);  // a drag pans and stays in the mode
    seconds(0.6);
    EXPECT_TRUE(map->observing());
    tap(600, 400);
    seconds(0.6);
    EXPECT_FALSE(map->observing());
    EXPECT_FLOAT_EQ(named("settingBtn")->y(), 24.5f);
}

TEST_F(LevelSelectScreenTest, a_dot_tap_opens_the_scene_window_once_and_back_closes_it) {
    enter(1);
    seconds(1.5);
    const rt::Point c = centreOf("dot_0");
    tap(c.x, c.y);
    // Clicks are locked from the tap on, so a second tap cannot open another window. The lock is
    // lifted after the window has closed.
    EXPECT_FALSE(map->bolehKlik);
    until([&] { return global().windowManager->currentActiveWindow() == "WLevelInfo"; }, 120);
    // Escape goes to the open window first: this one closes it and the map stays current. The next
    // one, with no window open, leaves the map.
    input(rt::InputEvent::Type::KeyDown, 0, 0, rt::Key::Escape);
    step();
    until([&] { return global().windowManager->currentActiveWindow().empty(); }, 120);
    seconds(0.5);
    EXPECT_TRUE(map->bolehKlik);
    EXPECT_EQ(current(), map);
    input(rt::InputEvent::Type::KeyDown, 0, 0, rt::Key::Escape);
    step();
    until([&] { return current() != map; }, 600);
}

}  // namespace
