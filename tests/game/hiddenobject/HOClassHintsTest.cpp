/*
 * Plays hidden-object levels with the three hints and checks their timing, their payouts and what
 * they leave behind. A test starts a level, lets four slots ask for one item each, calls useHint
 * with 1 (magnifier), 2 (binoculars) or 3 (magnet), and then runs the clock to chosen moments.
 * showingHint counts the parts of a hint still under way, and another hint is refused until it is
 * back at 0. The last test builds and disposes fifty levels on one layer and one clock and
 * compares both with their state before.
 */
#include "game/ConstClass.h"
#include "game/ExtrasID.h"
#include "game/hiddenobject/HOEffect.h"
#include "game/hiddenobject/HOObjectType.h"
#include "game/hiddenobject/HOPlayFixture.h"
#include "game/hiddenobject/Spotlight.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/display/AnimationClock.h"
#include "runtime/display/Container.h"
#include "runtime/particles/ParticleSystem.h"

namespace game::test {
namespace {

constexpr const char* kSparks =
    R"(<particleEmitter type="gravity" maxParticles="20"><lifespan value="0.5"/></particleEmitter>)";

class HOClassHintsTest : public HOPlayFixture {
protected:
    void SetUp() override {
        HOPlayFixture::SetUp();
        auto store = std::make_unique<rt::AssetStore>();
        // Both particle names get the same small configuration: at most 20 particles, each living
        // half a second.
        for (const char* name : {"hint_ps", "api"})
            store->addXml(name, std::make_shared<rt::XmlDocument>(*rt::XmlDocument::parse(kSparks)));
        store->addTexture("hint_ps_tex", gametest::blankTexture(16, 16));
        store->addTexture("circle_tex", gametest::blankTexture(16, 16));
        store->addTexture("oval", gametest::blankTexture(64, 64));
        Global::getInstance().assetManager = std::move(store);
    }
    void TearDown() override {
        HOPlayFixture::TearDown();
        Global::getInstance().assetManager.reset();
    }
    // The four slots want these, one instance each.
    void fourWanted() {
        want({"vase", "cup", "pin", "lamp"});
        enter();
    }
    int coinsFound() const {
        int n = 0;
        for (const std::string& name : engine->itemCoins)
            for (const HOImagePtr& i : engine->hoItems.at(name).items) n += i->found;
        return n;
    }
    // Counts the coins still to be picked, so the number falls as they are found.
    int coinsShown() const {
        int n = 0;
        for (const std::string& name : engine->itemCoins)
            for (const HOImagePtr& i : engine->hoItems.at(name).items) n += i->visible() && !i->found;
        return n;
    }
};

TEST_F(HOClassHintsTest, the_magnet_finds_the_four_slot_items_half_a_second_apart_and_every_shown_coin) {
    start(ConstClass::CLASSIC_MODE, ConstClass::PICTURE_MODE);
    fourWanted();
    const std::vector<std::string> wanted{"vase", "cup", "pin", "lamp"};
    // Taken before the hint, because coinsShown() leaves out coins already found and would shrink
    // during the run.
    const int coins = coinsShown();
    ASSERT_GT(coins, 0);
    const int modifier = TGlobalClass::getMoneyModifier();
    ASSERT_TRUE(engine->useHint(3));
    EXPECT_EQ(engine->showingHint, 4);
    EXPECT_FALSE(engine->useHint(1)) << "one hint at a time";
    // Item i at 0.5 + 0.5 i s, coin k at 0.5 k s; each item adds the modifier at once.
    struct Step {
        double at;
        int items, coinsFound, showing;
    };
    // The moments lie 0.05 s beside the half seconds, so a find is clearly before or after. At
    // 1.05 s, for example, the items of 0.5 and 1.0 s are found (2), the coins of 0, 0.5 and 1.0 s
    // too (3), and 4 - 2 = 2 parts are still showing.
    const Step steps[] = {{0.05, 0, 1, 4}, {0.45, 0, 1, 4}, {0.55, 1, 2, 3},
                          {1.05, 2, 3, 2}, {1.55, 3, 4, 1}, {2.05, 4, 5, 0}};
    double t = 0;
    for (const Step& s : steps) {
        run(s.at - t);
        t = s.at;
        EXPECT_EQ(engine->tally().itemsFound(), s.items) << s.at;
        // The level may show fewer coins than the table expects, so the figure is capped at their
        // number.
        EXPECT_EQ(coinsFound(), std::min(s.coinsFound, coins)) << s.at;
        EXPECT_EQ(engine->showingHint, s.showing) << s.at;
    }
    EXPECT_EQ(engine->tally().itemsFound(), 4);
    // The last coin is due at 0.5 x (coins - 1) s. With the 2.05 s already run, this wait is long
    // enough for any number of coins.
    run(0.5 * coins);
    EXPECT_EQ(coinsFound(), coins);
    // The finds' modifiers at once; the slots pay again on landing.
    EXPECT_GE(money(), 4 * modifier);
    run(3);
    EXPECT_GT(money(), 4 * modifier);
    // Either of the two sounds may be the one played, so only their sum is fixed.
    EXPECT_EQ(sound->count("hint_sfx_1") + sound->count("hint_sfx_2"), 1);
}

TEST_F(HOClassHintsTest, magnifier_and_binoculars_point_particles_that_circle_and_then_end_the_hint) {
    start(ConstClass::CLASSIC_MODE, ConstClass::PICTURE_MODE);
    fourWanted();
    // A zoomed scene goes back to scale 1 in 0.2 s; zoom moves wait meanwhile.
    pinch(612, 300, 50, 300);
    ASSERT_FLOAT_EQ(engine->zoomContainer->scaleX(), 1.5f);
    ASSERT_TRUE(engine->useHint(1));
    EXPECT_TRUE(engine->onScaleBack);
    EXPECT_EQ(engine->showingHint, 1);
    ASSERT_TRUE(engine->revealedItem);
    ASSERT_TRUE(engine->revealedItem->particle);
    // Just past the 0.2 s that the way back to scale 1 takes.
    run(0.25);
    EXPECT_FALSE(engine->onScaleBack);
    EXPECT_FLOAT_EQ(engine->zoomContainer->scaleX(), 1);
    // 2 s of flight to right below the item, then 3 s on the ellipse round it.
    const HOImagePtr item = engine->revealedItem;
    // Brings the hint to 0.25 + 1.85 = 2.1 s, just after the flight. The six turns of 0.45 s below
    // lead to 4.8 s, then 4.85 s is still within the hint and 5.05 s is past its end.
    run(1.85);
    for (int i = 0; i < 6; ++i) {
        // Offsets from the item are divided by its width and height, which turns the ellipse into
        // a unit circle. The squares therefore add up to 1 at any point of the round.
        const float ex = (item->particle->emitterX() - item->x()) / item->width();
        const float ey = (item->particle->emitterY() - item->y()) / item->height();
        EXPECT_NEAR(ex * ex + ey * ey, 1, 0.02) << "circling " << i;
        run(0.45);
    }
    run(0.05);
    EXPECT_EQ(engine->showingHint, 1);
    run(0.2);
    EXPECT_EQ(engine->showingHint, 0);
    EXPECT_FALSE(item->particle);

    // Binoculars: four particles; finding one of the items ends its part at once.
    ASSERT_TRUE(engine->useHint(2));
    EXPECT_EQ(engine->showingHint, 4);
    EXPECT_FALSE(engine->useHint(3));
    run(0.5);
    const rt::Point c = centreOf(*engine->hoItems.at("vase").items.front());
    tap(c.x, c.y);
    EXPECT_EQ(engine->showingHint, 3);
    // The find may have taken the vase out of the list, so front() is asked only when something is
    // left.
    EXPECT_FALSE(engine->hoItems.at("vase").items.empty()
                     ? false
                     : static_cast<bool>(engine->hoItems.at("vase").items.front()->particle));
    // 0.5 + 6.1 s is later than the three remaining parts last, after which a new hint is accepted
    // again.
    run(6.1);
    EXPECT_EQ(engine->showingHint, 0);
    EXPECT_TRUE(engine->useHint(1));
}

TEST_F(HOClassHintsTest, a_found_item_takes_a_particle_along_its_flight_that_goes_back_to_the_pool_at_the_landing) {
    start(ConstClass::CLASSIC_MODE, ConstClass::PICTURE_MODE);
    fourWanted();
    const HOImagePtr vase = engine->hoItems.at("vase").items.front();
    const rt::Point c = centreOf(*vase);
    tap(c.x, c.y);
    ASSERT_TRUE(vase->foundParticle);
    // Kept because the item gives up its own pointer at the landing; the checks after that, and
    // the one for the reuse, need the same system.
    const auto ps = vase->foundParticle;
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_NEAR(ps->emitterX(), c.x, 1);
    EXPECT_EQ(engine->foundPSPool->onLoan(), 1);
    // Drawn just under the flying item, and on it all the way.
    run(0.6);
    rt::Container& layer = *Global::getInstance()._gameS;
    EXPECT_EQ(layer.getChildIndex(vase.get()), layer.getChildIndex(ps.get()) + 1);
    EXPECT_NEAR(ps->emitterX(), vase->x(), 0.01);
    EXPECT_NEAR(ps->emitterY(), vase->y(), 0.01);
    run(2);
    EXPECT_FALSE(vase->foundParticle);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(engine->foundPSPool->onLoan(), 0);
    // The next find borrows the same system again.
    const rt::Point d = centreOf(*engine->hoItems.at("cup").items.front());
    tap(d.x, d.y);
    EXPECT_EQ(engine->hoItems.at("cup").items.front()->foundParticle, ps);
}

TEST_F(HOClassHintsTest, a_hint_is_refused_when_no_slot_shows_a_findable_item) {
    start(ConstClass::CLASSIC_MODE, ConstClass::PICTURE_MODE);
    // The slots have not come in: nothing is in a slot yet.
    EXPECT_FALSE(engine->useHint(1));
    EXPECT_EQ(engine->showingHint, 0);
    fourWanted();
    // The slots keep asking for their items, but no instance of them is visible any more, so there
    // is nothing to point at or to collect.
    for (const auto& slot : engine->customers)
        for (const std::string& name : slot->itemsWanted)
            for (const HOImagePtr& i : engine->hoItems.at(name).items) i->setVisible(false);
    EXPECT_FALSE(engine->useHint(2));
    EXPECT_FALSE(engine->useHint(3));
}

TEST_F(HOClassHintsTest, fifty_levels_built_and_disposed_leave_no_tween_call_emitter_or_child_behind) {
    rt::Container& layer = *Global::getInstance()._gameS;
    rt::AnimationClock& clock = display.animation();
    run(0.1);
    // The clock has entries of its own before any level is built. This is the number it must come
    // back to after each dispose.
    const std::size_t clock0 = clock.size();
    const int modes[][2] = {{ConstClass::CLASSIC_MODE, ConstClass::PICTURE_MODE},
                            {ConstClass::CLASSIC_MODE, ExtrasID::NIGHT_MODE},
                            {ConstClass::CLASSIC_MODE, ExtrasID::LENS_MODE},
                            {ConstClass::CLASSIC_MODE, ExtrasID::MIRRORED_MODE},
                            {ExtrasID::MEMORYFLASH_MODE, ConstClass::PICTURE_MODE}};
    for (int level = 0; level < 50; ++level) {
        // Each of the five mode pairs comes up ten times. The hint and the moment of leaving have
        // cycles of other lengths, so the pairs meet different hints at different stages: level 4
        // has the memory pair, hint 1 and leaves after 0.3 + 0.7 x 4 = 3.1 s.
        const auto& m = modes[level % 5];
        start(m[0], m[1]);
        HOEffect effect(*engine, level % 2 ? 1 : 10);  // Castle Gate's fires, Gazebo's light
        for (auto& fire : effect.particleAr) ASSERT_TRUE(clock.contains(fire.get()));
        enter(2.5);
        pinch(612, 300, 60, 200);
        drag(500, 300, 700, 400);
        // Leave in the middle of a hint: a magnet's pending finds, a magnifier's flight, a circle.
        const int hint = level % 3 == 0 ? 3 : 1 + level % 2;
        // The result is not checked here: what counts is what remains afterwards, whether or not a
        // hint was given.
        engine->useHint(hint);
        run(0.3 + 0.7 * (level % 7));
        const rt::Point c = centreOf(*engine->hoItems.at(engine->customers[0]->itemsWanted.front()).items.front());
        // Tries to have a find in flight as well, 0.1 s before the level is taken down.
        tap(c.x, c.y);
        run(0.1);
        // The effect was built on the engine, so it goes first.
        effect.dispose();
        engine->dispose();
        engine.reset();
        screen.scoreManager->removeFromParent();
        screen.scoreManager->dispose();
        screen.scoreManager.reset();
        screen.background.reset();
        EXPECT_EQ(layer.numChildren(), 0) << level;
        EXPECT_EQ(clock.size(), clock0) << level;
        // Nothing of the level is waiting: not even after the longest hint would have ended.
        EXPECT_EQ(display.tweens().size(), 0u) << level;
    }
    // A call that had outlived its level would have ten more seconds to put something on the
    // clock.
    run(10);
    EXPECT_EQ(clock.size(), clock0);
}

}  // namespace
}  // namespace game::test
