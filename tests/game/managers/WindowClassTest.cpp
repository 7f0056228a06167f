/*
 * Checks how a window class made up of static members is described at run time and looked up by
 * name. The two structs at the top differ in the optional members they have, so one test can
 * compare the description with and without them. Asking for a description registers the class, and
 * a later lookup by name returns that same object. The second test gives two screens a window of
 * one simple name and watches the log for the refusal.
 */
#include "game/managers/WindowClass.h"

#include "runtime/core/Log.h"
#include "support/FakeWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Has neither a dictionary nor a kill function, so the description must report both as absent.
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
    // Comparing addresses shows that the description refers to the struct's own static slot, so a
    // container set through either is seen by both.
    EXPECT_EQ(&plain.container(), &WPlain::container);
    EXPECT_EQ(game::WindowClass::find("WFull"), &full);
    EXPECT_EQ(game::WindowClass::find("windows.AllScreen::WPlain"), &plain);
    EXPECT_EQ(game::WindowClass::find("WNone"), nullptr);
}

// Windows of one simple name on several screens are told apart by their qualified names; the
// simple name alone is refused rather than guessed.
TEST(WindowClass, qualified_names_resolve_and_a_shared_simple_name_is_refused) {
    const auto& match3 = testsupport::FakeWindow<"windows.Match3Screen::WPauseGame">::windowClass();
    const auto& plumber = testsupport::FakeWindow<"windows.PlumberScreen::WPauseGame">::windowClass();
    const auto& only = testsupport::FakeWindow<"windows.DecorScreen::WOnlyHere">::windowClass();
    EXPECT_EQ(match3.simpleName(), "WPauseGame");
    EXPECT_EQ(game::WindowClass::find("windows.Match3Screen::WPauseGame"), &match3);
    EXPECT_EQ(game::WindowClass::find("windows.PlumberScreen::WPauseGame"), &plumber);
    // A known simple name under a screen without such a window must not fall back to another
    // screen's.
    EXPECT_EQ(game::WindowClass::find("windows.AllScreen::WPauseGame"), nullptr);
    EXPECT_EQ(game::WindowClass::find("WOnlyHere"), &only);

    std::vector<std::string> errors;
    // The sink refers to the local list, so the old sink must be put back before the test returns.
    auto old = rt::Log::setSink([&](rt::LogLevel level, std::string_view m) {
        if (level >= rt::LogLevel::Error) errors.emplace_back(m);
    });
    EXPECT_EQ(game::WindowClass::find("WPauseGame"), nullptr);
    rt::Log::setSink(std::move(old));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("windows.Match3Screen::WPauseGame"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("windows.PlumberScreen::WPauseGame"), std::string::npos) << errors[0];
}

}  // namespace
