/*
 * Checks how layer names and layout XML turn into typed layers. layerOf splits a name into a base
 * and comma-separated flags and picks the kind from the flags; parse goes through a document's
 * items and keeps their order and positions. A bad position costs the layer that one number, while
 * a bad document gives no result and a reason.
 */
#include "game/hiddenobject/HOLayout.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

TEST(HOLayout, flags_decide_the_kind_in_order_and_multi_instance_names_share_a_base) {
    struct Case {
        const char* name;
        HOLayerKind kind;
        const char* base;
    };
    const Case cases[] = {
        {"curtain,bg2", HOLayerKind::Overlay, "curtain"},
        {"curtain,bg2,nm", HOLayerKind::Overlay, "curtain"},  // bg2 before bg and nm
        {"table,bg", HOLayerKind::Blocker, "table"},
        {"table,bg,sh", HOLayerKind::Blocker, "table"},
        {"cup,sh", HOLayerKind::Shadow, "cup"},
        {"lighting,shade", HOLayerKind::Shadow, "lighting"},
        {"lighting_2,shade", HOLayerKind::Shadow, "lighting_2"},
        {"coin_3,nm,coin", HOLayerKind::Coin, "coin_3"},
        {"quillfenlogo_2,nm,logo", HOLayerKind::Logo, "quillfenlogo_2"},
        {"key_2,nm,mul", HOLayerKind::Item, "key"},
        {"insect_20,nm,mul", HOLayerKind::Item, "insect"},
        {"old_key,nm", HOLayerKind::Item, "old_key"},  // "_" cuts only multi-instance names
        {"ship_QUOTE_s wheel,nm", HOLayerKind::Item, "ship_QUOTE_s wheel"},
        {"plain", HOLayerKind::Item, "plain"},
    };
    for (const Case& c : cases) {
        // The positions are 0 here because the kind and the base come from the name alone.
        const HOLayer l = HOLayout::layerOf(c.name, 0, 0);
        EXPECT_EQ(l.kind, c.kind) << c.name << " is " << toString(l.kind);
        EXPECT_EQ(l.baseName, c.base) << c.name;
    }
}

TEST(HOLayout, reads_items_from_attributes_or_child_elements_in_file_order) {
    auto layers = HOLayout::parse(R"(<xml>
        <item name="cup,sh" locX="300" locY="40"/>
        <item><name>cup,nm</name><locX>301</locX><locY>-12</locY></item>
        <other name="ignored"/>
    </xml>)");
    ASSERT_TRUE(layers);
    // The other element is passed over, so two layers remain of three children.
    ASSERT_EQ(layers->size(), 2u);
    EXPECT_EQ((*layers)[0].kind, HOLayerKind::Shadow);
    EXPECT_EQ((*layers)[0].locX, 300);
    EXPECT_EQ((*layers)[1].name, "cup,nm");
    // The name stays whole, and flags holds what follows the comma.
    EXPECT_EQ((*layers)[1].flags, "nm");
    EXPECT_EQ((*layers)[1].locY, -12);
}

// Positions past what a float or an int holds, or not numbers at all, never reach a
// conversion: the layer keeps 0 and the rest of the layout stands.
TEST(HOLayout, positions_that_are_not_finite_or_out_of_range_are_refused) {
    // 12.9 gives 12 and -12.5 gives -12: the fraction is cut towards zero. 3e9 fits a float but
    // not a 32-bit int, 1e400 is past even a double, and "7up" is refused whole instead of giving
    // 7.
    struct Case {
        const char* text;
        int want;
    } cases[] = {{"1e30", 0},  {"-1e30", 0}, {"nan", 0},   {"inf", 0},     {"-infinity", 0}, {"3e9", 0},
                 {"1e400", 0}, {"12.9", 12}, {" 40 ", 40}, {"-12.5", -12}, {"0x10", 0},      {"7up", 0}};
    for (const Case& c : cases) {
        // The text goes in both as an attribute and as a child element, so the two ways of reading
        // are held to the same rule.
        auto layers = HOLayout::parse(std::string("<xml><item name=\"cup\" locX=\"") + c.text +
                                      "\" locY=\"5\"/><item><name>pen</name><locX>" + c.text + "</locX></item></xml>");
        ASSERT_TRUE(layers) << c.text;
        ASSERT_EQ(layers->size(), 2u) << c.text;
        EXPECT_EQ((*layers)[0].locX, c.want) << c.text;
        EXPECT_EQ((*layers)[0].locY, 5) << c.text;
        EXPECT_EQ((*layers)[1].locX, c.want) << c.text;
    }
}

TEST(HOLayout, documents_that_are_not_layouts_are_refused_with_a_reason) {
    // In turn: a wrong root, an item without a name, a document cut short and a DOCTYPE.
    const char* bad[] = {"<TextureAtlas/>", "<xml><item locX=\"1\"/></xml>", "<xml><item", "<!DOCTYPE x><xml/>"};
    for (const char* text : bad) {
        // Fresh for each document, so a reason can't be left over from the one before.
        std::string error;
        EXPECT_FALSE(HOLayout::parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // A layout without items is valid: the result is there and holds an empty list.
    auto empty = HOLayout::parse("<xml/>");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

}  // namespace
}  // namespace game::test
