/*
 * Checks that window data hands back the stored value, or the default when a key is absent or
 * holds an unsuitable kind.
 */
#include "game/managers/WindowData.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowData, reads_values_with_defaults_for_absent_keys_and_other_kinds) {
    const game::WindowData d{{"sceneID", 3}, {"title", "No Connection"}, {"ratio", 2.9}, {"dontShowPurchase", true}};
    EXPECT_EQ(d.getInt("sceneID"), 3);
    EXPECT_EQ(d.getString("title"), "No Connection");  // a literal is a string, not a Boolean
    EXPECT_EQ(d.getInt("ratio"), 2);                   // truncated toward zero
    EXPECT_DOUBLE_EQ(d.getNumber("sceneID"), 3.0);
    EXPECT_TRUE(d.getBool("dontShowPurchase"));
    // Text is not parsed as a number, nor a number turned into text; the caller's default comes
    // back.
    EXPECT_EQ(d.getInt("title", -1), -1);
    EXPECT_EQ(d.getString("sceneID", "none"), "none");
    EXPECT_FALSE(d.getBool("missing"));
    EXPECT_FALSE(d.has("missing"));
    EXPECT_TRUE(game::WindowData{}.empty());
}

}  // namespace
