#include "runtime/skeleton/Armature.h"

#include "runtime/display/Container.h"
#include "runtime/skeleton/SkeletonFactory.h"

#include "support/PuppetFixture.h"
#include "support/RecordingPainter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rt {
namespace {

// The hand bone's origin in the armature's space.
Point handAt(const Armature& a) {
    const Matrix m = a.boneTransform("hand").value();
    return {m.tx, m.ty};
}

// sqrt(2) / 2 x 32: the hand on the 32-unit arm turned 45 degrees.
constexpr float kDiag = 22.627417f;

ArmaturePtr puppet(SkeletonFactory& f) {
    f.addSkeletonData(testing::puppetData(), "puppet");
    f.addTextureAtlas(testing::puppetAtlas(), "puppet");
    auto a = f.buildArmature("puppet", "puppet", "puppet");
    f.clock().add(a);
    return a;
}

// "wave": the arm (at 16, -16 on the body) turns to -90 degrees at 0.5 s and back at 1 s; the
// body steps 10 right and 1.5 times taller at 0.5 s. The hand sits 32 along the arm.
struct WaveCheck {
    double time;  // since play
    bool loop;
    float handX, handY;
    bool playing;
};
const WaveCheck kWave[] = {
    {0.0, true, 48, -16, true},
    {0.25, true, 16 + kDiag, -16 - kDiag, true},
    {0.5, true, 10 + 16, 1.5f * -48, true},
    {0.75, true, 10 + 16 + kDiag, 1.5f * (-16 - kDiag), true},
    {1.25, true, 16 + kDiag, -16 - kDiag, true},  // looped: as at 0.25
    {0.75, false, 10 + 16 + kDiag, 1.5f * (-16 - kDiag), true},
    {1.25, false, 10 + 48, 1.5f * -16, false},  // once: holds the last pose
};

TEST(skeleton_Armature, bone_transforms_over_a_keyed_animation) {
    for (const auto& c : kWave) {
        SkeletonFactory f;
        auto a = puppet(f);
        ASSERT_TRUE(a);
        ASSERT_TRUE(a->play("wave", c.loop));
        for (double t = 0; t < c.time - 1e-9; t += 0.125) f.clock().advance(0.125);
        const Point hand = handAt(*a);
        EXPECT_NEAR(hand.x, c.handX, 1e-3) << "t " << c.time << " loop " << c.loop;
        EXPECT_NEAR(hand.y, c.handY, 1e-3) << "t " << c.time << " loop " << c.loop;
        EXPECT_EQ(a->isPlaying(), c.playing) << "t " << c.time;
        EXPECT_EQ(a->currentAnimation(), "wave");
    }
}

TEST(skeleton_Armature, crossfade_blends_from_the_pose_shown) {
    SkeletonFactory f;
    auto a = puppet(f);
    a->play("wave");
    f.clock().advance(0.5);
    ASSERT_NEAR(handAt(*a).y, -72, 1e-3);

    ASSERT_TRUE(a->crossfade("idle", 0.5));
    EXPECT_EQ(a->currentAnimation(), "idle");
    EXPECT_NEAR(handAt(*a).x, 26, 1e-3) << "the fade starts where the pose was";
    EXPECT_NEAR(handAt(*a).y, -72, 1e-3);
    f.clock().advance(0.25);  // halfway: arm at -45 degrees, body 5 right and 1.25 tall
    EXPECT_NEAR(handAt(*a).x, 5 + 16 + kDiag, 1e-3);
    EXPECT_NEAR(handAt(*a).y, 1.25f * (-16 - kDiag), 1e-3);
    f.clock().advance(0.25);  // done: idle does not key the arm or the body
    EXPECT_NEAR(handAt(*a).x, 48, 1e-3);
    EXPECT_NEAR(handAt(*a).y, -16, 1e-3);
    const Matrix head = a->boneTransform("head").value();
    EXPECT_NEAR(std::atan2(head.b, head.a), 5 * 3.14159265f / 180, 1e-4) << "idle's head at 0.5 s of 1 s to 10 degrees";

    EXPECT_FALSE(a->play("dance")) << "an unknown animation changes nothing";
    EXPECT_FALSE(a->crossfade("dance", 1));
    EXPECT_EQ(a->currentAnimation(), "idle");
    a->stop();
    const Point held = handAt(*a);
    f.clock().advance(1);
    EXPECT_EQ(handAt(*a), held);
}

TEST(skeleton_Armature, slot_visibility_and_colour) {
    SkeletonFactory f;
    auto a = puppet(f);
    EXPECT_FALSE(a->slotState("mouth")->visible) << "rest: the slot's own";
    a->play("talk");
    struct Check {
        double at;
        bool visible;
        std::uint32_t color;
        float alpha;
    };
    // The mouth shows red at 0, glides towards blue and clear, hides at the key at 0.25, loops at 0.5.
    const Check checks[] = {
        {0, true, 0xFF0000, 1}, {0.125, true, 0x800080, 0.5f}, {0.25, false, 0x0000FF, 0}, {0.5, true, 0xFF0000, 1}};
    double now = 0;
    for (const auto& c : checks) {
        if (c.at > now) f.clock().advance(c.at - now);
        now = c.at;
        const auto s = a->slotState("mouth").value();
        EXPECT_EQ(s.visible, c.visible) << c.at;
        EXPECT_EQ(s.color, c.color) << c.at;
        EXPECT_NEAR(s.alpha, c.alpha, 1e-4) << c.at;
    }
    EXPECT_FALSE(a->slotState("tail"));
    EXPECT_FALSE(a->boneTransform("tail"));
}

TEST(skeleton_Armature, draws_its_visible_slots_in_order_and_leaves_the_clock_when_disposed) {
    SkeletonFactory f;
    auto a = puppet(f);
    auto parent = Container::create();
    parent->addChild(a);
    a->setPosition(100, 200);
    test::RecordingPainter painter;
    parent->draw(painter, RenderState{});
    const auto quads = painter.quads();
    ASSERT_EQ(quads.size(), 3u) << "the mouth is hidden at rest";
    // Body: 32 by 48 with its pivot at (16, 24) on the body bone at the origin.
    EXPECT_FLOAT_EQ(quads[0].v[0].x, 84);
    EXPECT_FLOAT_EQ(quads[0].v[0].y, 176);
    EXPECT_FLOAT_EQ(quads[0].v[2].x, 116);
    EXPECT_FLOAT_EQ(quads[0].v[2].y, 224);
    // Head: 32 by 32 centred on the head bone at (0, -40).
    EXPECT_FLOAT_EQ(quads[2].v[0].x, 84);
    EXPECT_FLOAT_EQ(quads[2].v[0].y, 144);
    for (const auto& q : quads) EXPECT_NE(q.texture, nullptr);
    const Rect b = a->stageBounds();
    EXPECT_FLOAT_EQ(b.x, 84);
    EXPECT_FLOAT_EQ(b.y, 144);
    EXPECT_FLOAT_EQ(b.x + b.width, 148) << "the arm reaches 16 + 32";
    EXPECT_EQ(parent->hitTest({90, 150}), a.get());

    a->dispose();
    f.clock().advance(0.1);
    EXPECT_FALSE(f.clock().contains(a.get()));
    EXPECT_FALSE(a->play("wave") && a->isPlaying());
    (void)a->stageBounds();
}

TEST(skeleton_SkeletonFactory, finds_data_and_atlases_by_name) {
    SkeletonFactory f;
    EXPECT_FALSE(f.buildArmature("puppet", "puppet", "puppet")) << "nothing added yet";
    f.addSkeletonData(testing::puppetData(), "puppetsk");
    EXPECT_FALSE(f.buildArmature("puppet", "puppetsk", "puppet")) << "no atlas of that name";
    f.addTextureAtlas(testing::puppetAtlas(), "puppet");
    EXPECT_TRUE(f.buildArmature("puppet", "puppetsk", "puppet"));
    EXPECT_TRUE(f.buildArmature("puppet", "", "puppet")) << "an empty skeleton name searches them all";
    EXPECT_FALSE(f.buildArmature("puppet", "puppetsk")) << "the default atlas is the skeleton's name";
    f.addTextureAtlas(testing::puppetAtlas(), "puppetsk");
    auto a = f.buildArmature("puppet", "puppetsk");
    ASSERT_TRUE(a);
    EXPECT_FALSE(f.buildArmature("nobody", "puppetsk", "puppet"));
    EXPECT_EQ(a->animationNames(), (std::vector<std::string>{"idle", "wave", "talk"}));
    EXPECT_EQ(f.clock().size(), 0u) << "building does not start the clock for it";

    // Replacing the data under a name leaves armatures already built as they were.
    f.addSkeletonData(std::make_shared<const SkeletonData>(*SkeletonData::parse(
                          R"(<skeleton><armature name="puppet"><bone name="b"/></armature></skeleton>)")),
                      "puppetsk");
    EXPECT_FALSE(f.buildArmature("puppet", "puppetsk")->hasAnimation("wave"));
    EXPECT_TRUE(a->hasAnimation("wave"));
}

}  // namespace
}  // namespace rt
