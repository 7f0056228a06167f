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
    ASSERT_EQ(layers->size(), 2u);
    EXPECT_EQ((*layers)[0].kind, HOLayerKind::Shadow);
    EXPECT_EQ((*layers)[0].locX, 300);
    EXPECT_EQ((*layers)[1].name, "cup,nm");
    EXPECT_EQ((*layers)[1].flags, "nm");
    EXPECT_EQ((*layers)[1].locY, -12);
}

TEST(HOLayout, documents_that_are_not_layouts_are_refused_with_a_reason) {
    const char* bad[] = {"<TextureAtlas/>", "<xml><item locX=\"1\"/></xml>", "<xml><item", "<!DOCTYPE x><xml/>"};
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(HOLayout::parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    auto empty = HOLayout::parse("<xml/>");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

}  // namespace
}  // namespace game::test
