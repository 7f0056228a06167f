#include "game/managers/WindowClass.h"

#include <gtest/gtest.h>

namespace {

struct WPlain {
    static constexpr std::string_view qualifiedName = "windows.AllScreen::WPlain";
    static inline std::shared_ptr<rt::Container> container;
    static inline std::string lastButton;
    static void show(const game::WindowData*) {}
    static void handleButton(const std::string& id) { lastButton = id; }
};

struct WFull {
    static constexpr std::string_view qualifiedName = "windows.MainMenuScreen::WFull";
    static inline std::shared_ptr<rt::Container> container;
    static inline game::ObjectsDictionary objectsDictionary;
    static inline int kills = 0;
    static void show(const game::WindowData*) {}
    static void handleButton(const std::string&) {}
    static void kill() { ++kills; }
};

TEST(WindowClass, describes_the_static_members_a_class_has) {
    const auto& plain = game::WindowClass::of<WPlain>();
    const auto& full = game::WindowClass::of<WFull>();
    EXPECT_EQ(&plain, &game::WindowClass::of<WPlain>());  // registered once
    EXPECT_EQ(plain.simpleName(), "WPlain");
    EXPECT_EQ(full.qualifiedName(), "windows.MainMenuScreen::WFull");
    EXPECT_FALSE(plain.hasDictionary());
    EXPECT_FALSE(plain.hasKill());
    plain.kill();  // absent: nothing happens
    EXPECT_EQ(full.objectsDictionary(), &WFull::objectsDictionary);
    full.kill();
    EXPECT_EQ(WFull::kills, 1);
    plain.handleButton("Yes");
    EXPECT_EQ(WPlain::lastButton, "Yes");
    EXPECT_EQ(&plain.container(), &WPlain::container);
    EXPECT_EQ(game::WindowClass::find("WFull"), &full);
    EXPECT_EQ(game::WindowClass::find("windows.AllScreen::WPlain"), &plain);
    EXPECT_EQ(game::WindowClass::find("WNone"), nullptr);
}

}  // namespace
