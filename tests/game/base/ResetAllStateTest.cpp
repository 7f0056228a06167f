/*
 * Guards the single call that puts the game's static and singleton state back. The test first
 * resets to a known start and keeps the defaults it cannot write as constants, then changes
 * something in each class, resets again and compares. A class that joins the reset needs a line in
 * both halves, one to change it and one to check it, or a forgotten reset would pass unnoticed
 * here.
 */
#include "game/base/ResetAllState.h"

#include "game/Achievement.h"
#include "game/ButtonID.h"
#include "game/DebugProfiles.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/TSaveData.h"
#include "game/base/Global.h"
#include "game/base/ScreenBase.h"
#include "game/base/Screens.h"
#include "game/base/TSettings.h"
#include "game/base/cButton.h"
#include "game/base/gameEngine.h"
#include "game/managers/SaveStores.h"
#include "game/utilities/WrapperClass.h"
#include "runtime/display/Container.h"
#include "support/FakeWindow.h"

#include <gtest/gtest.h>

namespace {

using WDirty = testsupport::FakeWindow<"windows.AllScreen::WDirty">;

// Every class dirtied, one reset, every class at its default again.
TEST(ResetAllState, returns_every_state_class_to_its_default) {
    // Earlier tests in the same process may have left changes behind, so the defaults below are
    // read only after a reset.
    game::resetAllState();
    // Taken as a copy; a reference would follow the later changes and compare the state with
    // itself.
    const auto defaultTargets = game::Achievement::state().ALL_TARGET;
    const std::string defaultYes = game::ButtonID::YES_BUTTON;

    auto& screens = game::Screens::getInstance();
    game::Screens::currentSceneID = game::ScreenId::DECORSCREEN_ID;
    // The engine keeps a plain pointer to a screen held by Screens, which is why the check below
    // wants it null after the reset.
    game::gameEngine::getInstance()._currentScreen = screens.all().front().get();
    WDirty::windowClass();
    WDirty::container = rt::Container::create();
    WDirty::objectsDictionary["widgetBG"] = rt::Container::create();
    WDirty::calls.push_back("show");
    game::Global::getInstance().firstInit = true;
    game::SaveStores::getInstance().setRunTimeSource([] { return 5.0; });
    game::TSettings::handleDeactivate = "true";
    game::TSettings::debugMode = true;
    game::LanguageClass::buildTable("key,value\nnow_loading,Wait\n");
    game::ButtonID::YES_BUTTON = "Sure";
    game::TGlobalClass::state().desktopVersion = true;
    game::TSaveData::state().muteSound = true;
    game::TPlayerData::state().totalCoins = 99;
    game::Achievement::useCheatTargets(true);
    game::DebugProfiles::configure("A,B");
    game::WrapperClass::Publisher = "SOMEONE";
    game::cButton::ShellHooks hooks;
    hooks.gatesOpen = [] { return false; };
    game::cButton::setShellHooks(hooks);

    game::resetAllState();

    EXPECT_EQ(game::Screens::currentSceneID, game::ScreenId::LOADINGSCREEN_ID);
    EXPECT_EQ(game::gameEngine::getInstance()._currentScreen, nullptr);
    EXPECT_FALSE(WDirty::container);
    EXPECT_TRUE(WDirty::objectsDictionary.empty());
    EXPECT_TRUE(WDirty::calls.empty());  // the class's own reset ran
    EXPECT_FALSE(game::Global::getInstance().firstInit);
    // The source set above answers 5.0 every time, so any other value proves that it was removed.
    // The exact time is not known to the test.
    EXPECT_NE(game::SaveStores::getInstance().runTimeMs(), 5.0);
    EXPECT_EQ(game::TSettings::handleDeactivate, "");
    EXPECT_FALSE(game::TSettings::debugMode);
    EXPECT_FALSE(game::LanguageClass::loaded());
    EXPECT_EQ(game::ButtonID::YES_BUTTON, defaultYes);
    EXPECT_FALSE(game::TGlobalClass::state().desktopVersion);
    EXPECT_FALSE(game::TSaveData::state().muteSound);
    EXPECT_EQ(game::TPlayerData::state().totalCoins, 0);
    EXPECT_EQ(game::Achievement::state().ALL_TARGET, defaultTargets);
    // The list given to configure is gone in both directions: the default name is known again and
    // A is not.
    EXPECT_EQ(game::DebugProfiles::kind("GrAbEvErY"), game::DebugProfiles::Kind::ShortWaits);
    EXPECT_EQ(game::DebugProfiles::kind("A"), game::DebugProfiles::Kind::None);
    EXPECT_EQ(game::WrapperClass::Publisher, "");
    // setShellHooks returns the hooks it replaces, which lets the test read them. The call itself
    // installs an empty set, so one more reset follows.
    const auto previous = game::cButton::setShellHooks({});
    EXPECT_FALSE(previous.gatesOpen);
    game::resetAllState();
}

}  // namespace
