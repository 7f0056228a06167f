/*
 * Builds the light, fires and fence of a scene on top of a started play and checks where they
 * stand, how they run and when they are left out. They are made in the constructor, from the
 * engine's modes and item atlas and from the emitter in the global asset manager, so these must be
 * in place first. dispose stops what runs, and the effect has to go before the engine it was built
 * on.
 */
#include "game/hiddenobject/HOEffect.h"

#include "game/ConstClass.h"
#include "game/ExtrasID.h"
#include "game/hiddenobject/HOPlayFixture.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/display/AnimationClock.h"
#include "runtime/display/Container.h"
#include "runtime/display/Image.h"
#include "runtime/particles/ParticleSystem.h"

namespace game::test {
namespace {

class HOEffectTest : public HOPlayFixture {
protected:
    void SetUp() override {
        HOPlayFixture::SetUp();
        auto store = std::make_unique<rt::AssetStore>();
        // The emitter's own values (start size 30, variance 1, 40 particles) differ from the ones
        // the Castle Gate test expects, so the scene's own settings show.
        store->addXml(
            "api",
            std::make_shared<rt::XmlDocument>(*rt::XmlDocument::parse(
                R"(<particleEmitter type="gravity" maxParticles="40"><source varianceX="1" varianceY="1"/><size start="30"/></particleEmitter>)")));
        store->addTexture("circle_tex", gametest::blankTexture(16, 16));
        Global::getInstance().assetManager = std::move(store);
    }
    void TearDown() override {
        // The effect was built on the engine, so it goes before the base class tears down. The
        // asset manager goes last.
        effect.reset();
        HOPlayFixture::TearDown();
        Global::getInstance().assetManager.reset();
    }
    void build(int gameMode, int searchMode, int scene, bool fence = true) {
        start(gameMode, searchMode);
        // The region must be in the atlas before the constructor looks for it.
        if (fence) engine->itemsAtlas->addRegion("pagar,bg", {0, 900, 84, 116});
        effect = std::make_unique<HOEffect>(*engine, scene);
    }
    std::vector<float> fireXs() const {
        std::vector<float> xs;
        for (const auto& f : effect->particleAr) xs.push_back(f->emitterX());
        return xs;
    }
    std::unique_ptr<HOEffect> effect;
};

TEST_F(HOEffectTest, each_scene_gets_its_light_or_fires_where_the_table_puts_them) {
    struct Case {
        int scene;
        int searchMode;
        bool light;
        float lightX;
        std::vector<float> fires;  // emitter x of particleAr, or of the single particle
    };
    const int P = ConstClass::PICTURE_MODE, M = ExtrasID::MIRRORED_MODE;
    // Mirroring reflects x about 612, the middle of the play area: 1224 - 550 = 674, 1224 - 807 =
    // 417 and 1224 - 328 = 896.
    const Case cases[] = {
        {10, P, true, 834, {}},               // Gazebo
        {8, P, true, 497.5f, {}},             // Wizard Room
        {12, M, true, 2 * 612 - 703.f, {}},   // Secret Garden, mirrored
        {13, P, false, 0, {470}},             // Storage Room
        {4, M, false, 0, {2 * 612 - 220.f}},  // Queen Desk, mirrored
        {6, P, false, 0, {476, 518, 460}},    // Wizard Desk
        {1, P, false, 0, {550, 807, 328}},    // Castle Gate
        {1, M, false, 0, {674, 417, 896}},    // Castle Gate, mirrored
        {0, P, false, 0, {}},                 // Road To Castle: nothing
    };
    for (const Case& c : cases) {
        build(ConstClass::CLASSIC_MODE, c.searchMode, c.scene);
        EXPECT_EQ(effect->latar, HiddenObjectScreen::latarAr[static_cast<std::size_t>(c.scene)]);
        ASSERT_EQ(effect->light != nullptr, c.light) << c.scene;
        if (c.light) {
            EXPECT_FLOAT_EQ(effect->light->x(), c.lightX) << c.scene;
            EXPECT_FLOAT_EQ(effect->light->scaleX(), c.searchMode == M ? -1 : 1) << c.scene;
            EXPECT_FALSE(effect->light->touchable());
            // One pulse every 6 s: out in 3, back in 3.
            run(1.5);
            // Alpha runs from 1 to 0 and back: halfway out at 1.5 s, halfway back at 4.5 s, full
            // again at 6 s.
            EXPECT_NEAR(effect->light->alpha(), 0.5f, 0.02f) << c.scene;
            run(3);
            EXPECT_NEAR(effect->light->alpha(), 0.5f, 0.02f) << c.scene;
            run(1.5);
            EXPECT_NEAR(effect->light->alpha(), 1.f, 0.02f) << c.scene;
        }
        std::vector<float> xs = fireXs();
        // A scene with a single fire keeps it in particle and not in particleAr, so it is added
        // here for one comparison. The order of the fires counts too.
        if (effect->particle) xs.push_back(effect->particle->emitterX());
        EXPECT_EQ(xs, c.fires) << c.scene;
        for (const auto& f : effect->particleAr) {
            EXPECT_EQ(f->parent(), engine->zoomContainer.get());
            EXPECT_TRUE(f->isEmitting());
            // An emitter outside the animation clock would not move on with time.
            EXPECT_TRUE(display.animation().contains(f.get()));
        }
        effect->dispose();
        // The light's repeating pulse must not outlive the effect, so no tween may be left.
        EXPECT_EQ(display.tweens().size(), 0u) << c.scene;
        effect.reset();
        finish();
    }
}

TEST_F(HOEffectTest, the_castle_gate_fires_take_their_sizes_and_the_fence_covers_them_flipped_when_mirrored) {
    build(ConstClass::CLASSIC_MODE, ExtrasID::MIRRORED_MODE, 1);
    ASSERT_EQ(effect->particleAr.size(), 3u);
    EXPECT_FLOAT_EQ(effect->particleAr[0]->config().startSize, 15);
    EXPECT_FLOAT_EQ(effect->particleAr[1]->config().sourceVarianceX, 5);
    EXPECT_FLOAT_EQ(effect->particleAr[2]->config().startSize, 70);
    EXPECT_FLOAT_EQ(effect->particleAr[2]->config().sourceVarianceY, 43);
    EXPECT_EQ(effect->particleAr[2]->config().maxParticles, 70);
    ASSERT_TRUE(effect->fence);
    rt::Container& scene = *engine->zoomContainer;
    // A higher child index is drawn later, so the fence covers the third fire.
    EXPECT_GT(scene.getChildIndex(effect->fence.get()), scene.getChildIndex(effect->particleAr[2].get()));
    const rt::Rect b = effect->fence->getBounds(&scene);
    // The bounds give the right edge whatever the flip does to x. The region is 84 wide, so the
    // fence spans 852 to 936, across the third fire at 896.
    EXPECT_FLOAT_EQ(b.x + b.width, 936);
    EXPECT_FLOAT_EQ(effect->fence->scaleX(), -1);
    EXPECT_FLOAT_EQ(effect->fence->y(), 226);
}

TEST_F(HOEffectTest, difference_night_and_clue_search_plays_and_an_atlas_without_the_light_show_no_such_effect) {
    struct Case {
        int gameMode, searchMode;
        bool latar;
    };
    const Case cases[] = {{ExtrasID::DIFFERENCE_MODE, ConstClass::PICTURE_MODE, false},
                          {ConstClass::CLASSIC_MODE, ExtrasID::NIGHT_MODE, true},
                          {ExtrasID::CLUE_SEARCH_MODE, ConstClass::PICTURE_MODE, true}};
    // In a plain play scene 1 has fires, scene 10 a light and scene 13 a single fire, so the three
    // cover the different kinds of effect.
    for (const Case& c : cases)
        for (int scene : {1, 10, 13}) {
            build(c.gameMode, c.searchMode, scene);
            // Difference plays leave the name empty. Night and clue search plays keep it and still
            // show no effect.
            EXPECT_EQ(effect->latar.empty(), !c.latar) << c.gameMode << " " << scene;
            EXPECT_FALSE(effect->light || effect->particle || effect->fence || !effect->particleAr.empty())
                << c.gameMode << " " << scene;
            effect->dispose();
            effect.reset();
            finish();
        }
    // The fixture atlas has "lighting,shade"; without it Gazebo has no light and no fault.
    start(ConstClass::CLASSIC_MODE, ConstClass::PICTURE_MODE);
    // Swapped after start, so the scene is built from the full atlas and the effect alone meets
    // the empty one.
    engine->itemsAtlas =
        rt::TextureAtlas::create(gametest::blankTexture(8, 8), std::vector<rt::TextureAtlas::Region>{});
    effect = std::make_unique<HOEffect>(*engine, 10);
    EXPECT_FALSE(effect->light);
    EXPECT_EQ(effect->latar, "Gazebo");
}

}  // namespace
}  // namespace game::test
