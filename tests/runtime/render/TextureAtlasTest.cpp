/*
 * Checks how atlas XML becomes named regions and how those become textures measured in logical
 * units. parse works on the text alone and keeps the usable regions in file order; create joins
 * the same text to a picture and answers lookups by name or prefix. Unusable regions are dropped
 * one by one, while a document that is no atlas gives no result at all. No test here opens a
 * window.
 */
#include "runtime/render/TextureAtlas.h"

#include "runtime/core/Log.h"

#include <gtest/gtest.h>

#include <vector>

namespace rt {
namespace {

// walk_0002 stands before walk_0001 to show that lists are sorted, and walker shares the prefix
// walk but not walk_.
const char* kAtlas = R"(<?xml version="1.0" encoding="utf-8"?>
<TextureAtlas imagePath="items.png">
  <!-- names may hold commas and blanks -->
  <SubTexture name="walk_0002" x="40" y="0" width="20" height="30"/>
  <SubTexture name="walk_0001" x="20" y="0" width="20" height="30" frameX="-2" frameY="-4" frameWidth="24" frameHeight="36"/>
  <SubTexture name="cup, blue" x="0" y="40" width="10" height="10"/>
  <SubTexture name="walker" x="60" y="0" width="4" height="4"/>
  <SubTexture name="" x="0" y="0" width="1" height="1"/>
</TextureAtlas>)";

TEST(render_TextureAtlas, parses_regions_trim_frames_and_odd_names) {
    auto regions = TextureAtlas::parse(kAtlas);
    ASSERT_TRUE(regions);
    ASSERT_EQ(regions->size(), 4u);  // the nameless one is dropped
    EXPECT_EQ((*regions)[1].name, "walk_0001");
    // The negative offsets mean that the 20 by 30 region sits 2 pixels in and 4 pixels down inside
    // its untrimmed 24 by 36 frame.
    EXPECT_EQ((*regions)[1].frame, (Rect{-2, -4, 24, 36}));
    EXPECT_EQ((*regions)[2].name, "cup, blue");
    EXPECT_EQ((*regions)[2].frame, Rect{});

    std::vector<std::uint8_t> px(100 * 50 * 4, 255);
    // sd pictures: logical units are pixels / 0.8.
    auto atlas = TextureAtlas::create(Texture::fromPixels(100, 50, px.data(), 0.8f), kAtlas);
    ASSERT_TRUE(atlas);
    auto walk = atlas->getTexture("walk_0001");
    ASSERT_TRUE(walk);
    EXPECT_TRUE(walk->trimmed());
    EXPECT_FLOAT_EQ(walk->width(), 30.0f);        // 24 / 0.8
    EXPECT_FLOAT_EQ(walk->regionWidth(), 25.0f);  // 20 / 0.8
    EXPECT_FLOAT_EQ(walk->frame().x, -2.5f);
    // Texture coordinates ignore the scale: pixel 20 of 100 is 0.2.
    EXPECT_FLOAT_EQ(walk->uv().x, 0.2f);
    EXPECT_EQ(walk->name, "walk_0001");
    auto cup = atlas->getTexture("cup, blue");
    ASSERT_TRUE(cup);
    EXPECT_FALSE(cup->trimmed());
    EXPECT_FLOAT_EQ(cup->height(), 12.5f);
    // A lookup by name wants the whole name, so the first part of "cup, blue" finds nothing.
    EXPECT_EQ(atlas->getTexture("cup"), nullptr);

    // Prefix lists come in name order, whatever the file order.
    EXPECT_EQ(atlas->getNames("walk_"), (std::vector<std::string>{"walk_0001", "walk_0002"}));
    EXPECT_EQ(atlas->getNames("walk"), (std::vector<std::string>{"walk_0001", "walk_0002", "walker"}));
    auto frames = atlas->getTextures("walk_");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], walk);
    EXPECT_TRUE(atlas->getTextures("zzz").empty());
    EXPECT_EQ(atlas->getNames().size(), 4u);
}

TEST(render_TextureAtlas, regions_with_numbers_that_are_not_finite_are_skipped) {
    // 1e39 and 1e308 fit a double but not a float. -2e6 is finite and must still be refused, so
    // being finite is not enough.
    const char* numbers[] = {"nan", "NaN", "inf", "-inf", "infinity", "1e39", "-2e6", "1e308"};
    const Log::Sink old = Log::setSink([](LogLevel, std::string_view) {});
    for (const char* n : numbers) {
        for (const char* attribute : {"x", "width", "frameX", "frameWidth"}) {
            std::string bad = R"(<SubTexture name="bad" x="0" y="0" width="4" height="4" frameX="0" frameY="0" )"
                              R"(frameWidth="4" frameHeight="4"/>)";
            const std::string key = std::string(" ") + attribute + "=\"0";
            const auto at = bad.find(key);
            const std::string four = std::string(" ") + attribute + "=\"4";
            const auto at4 = bad.find(four);
            // x and frameX hold 0 while width and frameWidth hold 4, so only one search succeeds.
            // Both search strings are equally long, so the digit to replace sits at the same
            // offset: width="4" becomes width="nan".
            const auto where = at != std::string::npos ? at : at4;
            ASSERT_NE(where, std::string::npos) << attribute;
            bad.replace(where + key.size() - 1, 1, n);
            const std::string doc =
                R"(<TextureAtlas><SubTexture name="good" x="1" y="1" width="2" height="2"/>)" + bad + "</TextureAtlas>";
            auto regions = TextureAtlas::parse(doc);
            ASSERT_TRUE(regions) << doc;
            // Only the bad region goes; its good neighbour in the same document stays.
            ASSERT_EQ(regions->size(), 1u) << doc;
            EXPECT_EQ((*regions)[0].name, "good");
        }
    }
    Log::setSink(old);
}

TEST(render_TextureAtlas, rejects_documents_that_are_not_atlases) {
    // Empty text, a document cut short, a wrong root, and a wrong root that also declares an
    // entity.
    const char* bad[] = {"", "<TextureAtlas><SubTexture", "<Other/>",
                         "<!DOCTYPE x [<!ENTITY e \"boom\">]><Other>&e;</Other>"};
    for (const char* xml : bad) EXPECT_FALSE(TextureAtlas::parse(xml)) << xml;
    // An atlas with no regions is still an atlas.
    auto empty = TextureAtlas::parse("<TextureAtlas imagePath=\"x.png\"/>");
    // Having a result and having regions are separate matters: the result is there, and its list
    // is empty.
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

}  // namespace
}  // namespace rt
