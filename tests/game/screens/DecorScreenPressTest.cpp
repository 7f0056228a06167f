/*
 * Presses the room's get-material button and checks which of two routes it takes: straight into
 * the match-3 screen during the blueprint lesson, or a clock fetch that ends in a notice window.
 * Both tests start from DROP_MODE, so a mode that was left alone can be told from one that was
 * written. The screens come from the shared Screens registry, so what the press writes to the
 * match-3 screen can be read back here.
 */
#include "game/ConstClass.h"
#include "game/GameUiFixture.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/TutorialID.h"
#include "game/base/Screens.h"
#include "game/managers/CooldownManager.h"
#include "game/managers/TutorialManager.h"
#include "game/screens/DecorScreen.h"
#include "game/screens/Match3Screen.h"

#include <gtest/gtest.h>

namespace {

using game::CooldownManager;
using game::TGlobalClass;

class DecorScreenPressTest : public gametest::GameUiFixture {
protected:
    game::DecorScreen& room() { return game::Screens::getInstance().get<game::DecorScreen>(); }
    game::Match3Screen& match3() { return game::Screens::getInstance().get<game::Match3Screen>(); }
};

// The blueprint lesson sends the player into the first material game at once: no clock, no
// wait, no notice.
TEST_F(DecorScreenPressTest, during_the_blueprint_lesson_get_material_skips_the_clock) {
    TGlobalClass::state().M3GameMode = game::ConstClass::DROP_MODE;
    // A wait of 900 still stands, so going straight into the game shows that the lesson overrides
    // it.
    room().materialTimeLeft = 900;
    game::Global::getInstance().tutorialManager->currentDialogueID = game::TutorialID::FIRST_BLUEPRINT;
    room().pressGetMaterial();
    EXPECT_TRUE(match3().firstTimePlayMaterial);
    EXPECT_EQ(TGlobalClass::state().M3GameMode, game::ConstClass::MATERIAL_MODE);
    EXPECT_TRUE(root->transition().closing()) << "the change to the match-3 screen runs";
    EXPECT_EQ(CooldownManager::fetches, 0);
    EXPECT_EQ(wm->currentActiveWindow(), "");
}

TEST_F(DecorScreenPressTest, otherwise_get_material_asks_the_clock_first) {
    TGlobalClass::state().M3GameMode = game::ConstClass::DROP_MODE;
    room().pressGetMaterial();
    EXPECT_FALSE(match3().firstTimePlayMaterial);
    EXPECT_EQ(TGlobalClass::state().M3GameMode, game::ConstClass::DROP_MODE);
    EXPECT_FALSE(root->transition().closing());
    EXPECT_EQ(CooldownManager::fetches, 1);
    // The fetch is counted right after the press, but the notice is looked for after a run of
    // frames.
    run(1);
    EXPECT_EQ(wm->currentActiveWindow(), "WSpinWheelNotReady");
}

}  // namespace
