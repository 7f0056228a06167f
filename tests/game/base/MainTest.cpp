/*
 * Checks two start-up decisions: which texture size to use, from a setting and a width, and
 * whether the desktop switch is on.
 */
#include "game/base/Main.h"

#include <gtest/gtest.h>

namespace {

TEST(MainTest, texture_size_rule) {
    struct Case {
        const char* setting;
        int width;
        // With "all" the width decides, and 1024 still counts as small; the setting is
        // case-sensitive, so "HD" gives false.
        bool hd;
    } cases[] = {
        {"hd", 800, true},   {"sd", 2048, false}, {"all", 1024, false},  {"all", 1025, true},
        {"HD", 2048, false}, {"", 2048, false},   {"huge", 2048, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(game::Main::chooseHd(c.setting, c.width), c.hd) << c.setting << " " << c.width;
}

TEST(MainTest, platform_override_forces_the_desktop_switch) {
    EXPECT_TRUE(game::Main::isDesktop("desktop"));
    EXPECT_FALSE(game::Main::isDesktop("mobile"));
    EXPECT_TRUE(game::Main::isDesktop(""));
}

}  // namespace
