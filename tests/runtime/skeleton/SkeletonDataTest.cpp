/*
 * Checks the reading of skeleton XML into armatures with their bones, slots and animations. The
 * shared puppet covers a well-formed file, and short inline documents cover key order, default
 * duration and refusals. Parsing either returns the whole data or returns nothing and fills the
 * caller's error text. Bones refer to one another by index, while armatures and animations are
 * looked up by name and give null when unknown.
 */
#include "runtime/skeleton/SkeletonData.h"

#include "support/PuppetFixture.h"

#include <gtest/gtest.h>

#include <numbers>

namespace rt {
namespace {

// Rotations are stored in radians while the expectations are written in degrees: -90 degrees is
// about -1.5708.
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

TEST(skeleton_SkeletonData, reads_the_puppet) {
    auto data = testing::puppetData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->name(), "puppet");
    const auto* a = data->armature("puppet");
    ASSERT_TRUE(a);
    ASSERT_EQ(a->bones.size(), 4u);
    // A parent is stored as an index into the same bone list, not as a name.
    EXPECT_EQ(a->bones[a->boneIndex("hand")].parent, a->boneIndex("arm"));
    EXPECT_EQ(a->bones[a->boneIndex("head")].rest, (BoneTransform{0, -40, 0, 1, 1}));
    ASSERT_EQ(a->slots.size(), 4u);
    EXPECT_EQ(a->slots[0].name, "body") << "slots keep the file's order, the draw order";
    // The pivot is optional, and a pivot of 0 is not the same as none: slot 1 holds the value 0,
    // while slot 2 holds no value at all.
    EXPECT_EQ(a->slots[1].pivotX, 0.0f);
    EXPECT_FALSE(a->slots[2].pivotX) << "no pivot: the image's centre";
    EXPECT_FALSE(a->slots[3].visible);
    EXPECT_FLOAT_EQ(a->slots[3].offset.y, 8);

    const auto* wave = a->animation("wave");
    ASSERT_TRUE(wave);
    EXPECT_DOUBLE_EQ(wave->duration, 1);
    // Two of the four bones have a track here; a bone that the animation does not key has none.
    ASSERT_EQ(wave->bones.size(), 2u);
    EXPECT_FLOAT_EQ(wave->bones[0].keys[1].offset.rotation, -90 * kDeg);
    // A stepped key holds its values until the next key, with no blend towards it.
    EXPECT_EQ(wave->bones[1].keys[1].curve, KeyCurve::Stepped);
    EXPECT_FLOAT_EQ(wave->bones[1].keys[1].offset.scaleY, 1.5f);
    EXPECT_FLOAT_EQ(wave->bones[1].keys[1].offset.scaleX, 1) << "a missing scale multiplies by 1";
    const auto* talk = a->animation("talk");
    ASSERT_TRUE(talk);
    ASSERT_EQ(talk->slots.size(), 1u);
    EXPECT_EQ(talk->slots[0].keys[0].color, 0xFF0000u);
    EXPECT_FALSE(talk->slots[0].keys[1].visible);
    EXPECT_EQ(a->animation("nope"), nullptr);
    EXPECT_EQ(data->armature("nope"), nullptr);
}

TEST(skeleton_SkeletonData, keys_are_sorted_and_duration_defaults_to_the_last_key) {
    // The keys stand in the file as 0.8 then 0.2 and must come out in time order. No duration is
    // given, so it is taken from the last key that is kept; counting the ghost bone's key would
    // make it 3.
    auto data = SkeletonData::parse(R"(<skeleton><armature name="a"><bone name="b"/>
        <animation name="m"><bone name="b"><key time="0.8" x="8"/><key time="0.2" x="2"/></bone>
          <bone name="ghost"><key time="3"/></bone></animation></armature></skeleton>)");
    ASSERT_TRUE(data);
    const auto* m = data->armature("a")->animation("m");
    ASSERT_TRUE(m);
    EXPECT_DOUBLE_EQ(m->duration, 0.8) << "the unknown bone's track is skipped, its key too";
    ASSERT_EQ(m->bones.size(), 1u);
    EXPECT_FLOAT_EQ(m->bones[0].keys[0].offset.x, 2);
    EXPECT_FLOAT_EQ(m->bones[0].keys[1].offset.x, 8);
}

TEST(skeleton_SkeletonData, refuses_broken_files_with_the_reason) {
    struct Case {
        const char* xml;
        const char* reason;  // a part of the error
    };
    // Several cases differ from a valid file by one fault. A parent has to stand before its child,
    // so "c" is refused although "p" follows. Names must be unique among the bones of an armature
    // and among the armatures of a file.
    const Case cases[] = {
        {"<skeleton><armature", "skeleton"},
        {"<TextureAtlas/>", "<skeleton>"},
        {"<skeleton><armature/></skeleton>", "no name"},
        {R"(<skeleton><armature name="a"><bone/></armature></skeleton>)", "no name"},
        {R"(<skeleton><armature name="a"><bone name="b"/><bone name="b"/></armature></skeleton>)", "twice"},
        {R"(<skeleton><armature name="a"><bone name="c" parent="p"/><bone name="p"/></armature></skeleton>)",
         "not a bone before it"},
        {R"(<skeleton><armature name="a"><bone name="b"/><slot name="s" bone="x"/></armature></skeleton>)", "no bone"},
        {R"(<skeleton><armature name="a"/><armature name="a"/></skeleton>)", "twice"},
        {R"(<skeleton><armature name="a"><animation/></armature></skeleton>)", "no name"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(SkeletonData::parse(c.xml, &error)) << c.xml;
        // The reason is matched as a part of the message, which leaves the wording around it free.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.xml << " -> " << error;
    }
}

}  // namespace
}  // namespace rt
