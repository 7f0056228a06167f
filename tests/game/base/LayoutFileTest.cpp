/*
 * Feeds layout text straight to the parser and checks the items that come back, without a screen
 * or a texture. The name of an item is split into a prefix, which picks the kind, and a key. Items
 * with a prefix the parser does not know are dropped without an error, while a broken document
 * gives an error text and no items. Attributes that are absent or refused leave a plain number at
 * 0 and an optional one empty.
 */
#include "game/base/LayoutFile.h"

#include <gtest/gtest.h>

namespace {

using game::LayoutFile;

TEST(base_LayoutFile, reads_kinds_keys_and_attributes_in_document_order) {
    const char* xml = R"(<?xml version="1.0"?>
<xml>
  <!-- comments are not items -->
  <item name="IMG_logo" texture="logo" locX="512" locY="120" scaleX="0.5" scaleY="2"/>
  <item name="BTN_backButton" texture="WIN:arrow" locX="60.5" locY="540" btnText="Go\nBack"
        font="brady" size="28" color="0xFFCC00" baseScale="0.9"/>
  <item name="TXT-title" locX="512" locY="40" width="600" height="80" text="Hello" font="chelsea"
        size="30" color="0x00ff00" hAlign="left"/>
  <item name="img_lower" texture="x" locX="1" locY="1"/>
  <item name="QUX_other" texture="x"/>
  <other name="IMG_notAnItem" texture="x"/>
  <item name="BTN_plain" texture="btn" locX="1" locY="2"/>
</xml>)";
    std::string error;
    auto items = LayoutFile::parse(xml, &error);
    EXPECT_TRUE(error.empty());
    // Four of the six item elements survive: img_lower is dropped because the prefix is
    // case-sensitive, QUX_other because its prefix names no kind. The element called other does
    // not count, even with a good name.
    ASSERT_EQ(items.size(), 4u);

    EXPECT_EQ(items[0].kind, LayoutFile::Kind::Image);
    EXPECT_EQ(items[0].key, "logo");
    EXPECT_EQ(items[0].textureName(), "logo");
    EXPECT_FALSE(items[0].fromWindowAtlas());
    EXPECT_FLOAT_EQ(items[0].locX, 512);
    // The scales are optionals, so this comparison also fails when no value was read at all.
    EXPECT_EQ(items[0].scaleX, 0.5f);
    EXPECT_EQ(items[0].scaleY, 2.0f);

    EXPECT_EQ(items[1].kind, LayoutFile::Kind::Button);
    EXPECT_EQ(items[1].key, "backButton");
    EXPECT_EQ(items[1].textureName(), "arrow");
    EXPECT_TRUE(items[1].fromWindowAtlas());
    // The raw string above holds a backslash and an n as two characters; the real line break
    // expected here shows that the parser converts them.
    EXPECT_EQ(items[1].btnText, "Go\nBack");
    EXPECT_EQ(items[1].font, "brady");
    EXPECT_FLOAT_EQ(items[1].size, 28);
    EXPECT_EQ(items[1].color, 0xFFCC00u);
    EXPECT_EQ(items[1].baseScale, 0.9f);
    EXPECT_FLOAT_EQ(items[1].locX, 60.5f);

    // A hyphen as the separator is read the same way.
    EXPECT_EQ(items[2].kind, LayoutFile::Kind::Text);
    EXPECT_EQ(items[2].key, "title");
    EXPECT_TRUE(items[2].texture.empty());
    EXPECT_FLOAT_EQ(items[2].width, 600);
    EXPECT_FLOAT_EQ(items[2].height, 80);
    EXPECT_EQ(items[2].text, "Hello");
    EXPECT_EQ(items[2].hAlign, "left");
    EXPECT_EQ(items[2].color, 0x00FF00u);

    // Absent size, colour and scales.
    EXPECT_EQ(items[3].key, "plain");
    EXPECT_FLOAT_EQ(items[3].size, 0);
    EXPECT_EQ(items[3].color, 0u);
    EXPECT_FALSE(items[3].baseScale.has_value());
    EXPECT_FALSE(items[3].scaleX.has_value());
}

TEST(base_LayoutFile, texture_prefixes) {
    struct Case {
        const char* texture;
        const char* name;
        bool window;
    } cases[] = {
        {"WIN:arrow", "arrow", true},
        {"arrow", "arrow", false},
        {"ABC:arrow", "arrow", false},  // another prefix: the screen's own atlas
        {"WIN:", "", true},
        {"", "", false},
    };
    // The atlas choice does not depend on a name being there: "WIN:" leaves an empty name and
    // still selects the window atlas.
    for (const auto& c : cases) {
        LayoutFile::Item item;
        item.texture = c.texture;
        EXPECT_EQ(item.textureName(), c.name) << c.texture;
        EXPECT_EQ(item.fromWindowAtlas(), c.window) << c.texture;
    }
}

TEST(base_LayoutFile, colours_and_broken_documents) {
    EXPECT_EQ(LayoutFile::parseColor("0xFFFFFF"), 0xFFFFFFu);
    EXPECT_EQ(LayoutFile::parseColor("0x0a0B0c"), 0x0A0B0Cu);
    // The 0x prefix is required and so are hexadecimal digits after it. The refused forms read as
    // 0, the same value as black or an absent colour, so the result alone does not tell them
    // apart.
    EXPECT_EQ(LayoutFile::parseColor("FFFFFF"), 0u);
    EXPECT_EQ(LayoutFile::parseColor("0xZZ"), 0u);
    EXPECT_EQ(LayoutFile::parseColor(""), 0u);

    // The failure is reported through the error pointer, with an empty list as the result.
    for (const char* bad : {"", "<xml><item name=\"IMG_a\"", "not xml at all <"}) {
        std::string error;
        EXPECT_TRUE(LayoutFile::parse(bad, &error).empty()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    // Any root name is fine.
    EXPECT_EQ(LayoutFile::parse("<layout><item name=\"TXT_a\"/></layout>").size(), 1u);
}

}  // namespace

namespace {

// A number that is not finite (or absurdly large) is refused: the item reads as if the
// attribute were absent, so nothing downstream sees NaN or an infinity.
TEST(base_LayoutFile, numbers_that_are_not_finite_read_as_absent) {
    // 1e39 and 1e300 fit a double but lie above the largest float, about 3.4e38, so a check for
    // finiteness made before narrowing to float would let them through.
    const char* bad[] = {"nan", "-nan", "inf", "-infinity", "1e39", "1e300"};
    for (const char* n : bad) {
        // scaleY and height keep good values among the bad ones, to show that a refused number
        // neither drops the item nor disturbs its other attributes.
        const std::string xml = std::string("<xml><item name=\"BTN_b\" texture=\"t\" locX=\"") + n + "\" locY=\"" + n +
                                "\" scaleX=\"" + n + "\" scaleY=\"2\" size=\"" + n + "\" width=\"" + n +
                                "\" height=\"7\" baseScale=\"" + n + "\"/></xml>";
        auto items = LayoutFile::parse(xml);
        ASSERT_EQ(items.size(), 1u) << n;
        EXPECT_EQ(items[0].locX, 0.0f) << n;
        EXPECT_EQ(items[0].locY, 0.0f) << n;
        EXPECT_FALSE(items[0].scaleX) << n;
        EXPECT_EQ(items[0].scaleY, 2.0f) << n;
        EXPECT_EQ(items[0].size, 0.0f) << n;
        EXPECT_EQ(items[0].width, 0.0f) << n;
        EXPECT_EQ(items[0].height, 7.0f) << n;
        EXPECT_FALSE(items[0].baseScale) << n;
    }
}

}  // namespace
