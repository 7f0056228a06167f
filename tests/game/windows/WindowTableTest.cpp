/*
 * Checks the process-wide registry of window classes: a lookup by name must give back the row it
 * came from, and a reset of the game state must clear what a showing left in the static shown
 * members. Both tests call registerWindowTables before they touch the registry. The second one
 * dirties state that outlives the test, and its own resetAllState call cleans it up again.
 */
#include "game/windows/WindowTables.h"

#include "game/base/ResetAllState.h"
#include "game/managers/WindowClass.h"
#include "game/windows/DecorScreen/WShowExtras.h"
#include "game/windows/DecorScreen/WUnlockExtrasInfo.h"
#include "game/windows/DecorScreen/WUnlockedExtras.h"
#include "game/windows/HiddenObjectScreen/WBuyHint.h"
#include "game/windows/HiddenObjectScreen/WConfirmToMap.h"
#include "game/windows/HiddenObjectScreen/WConfirmToThrone.h"
#include "game/windows/HiddenObjectScreen/WLevelFailed.h"
#include "game/windows/MainMenuScreen/WSelectPlayer.h"
#include "game/windows/Match3Screen/WConfirmToDecor.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

namespace {

using game::WindowClass;

// Every row is found by its qualified name at once; a simple name finds its row when no other
// row has it, and nothing when several do.
TEST(WindowTable, every_row_is_found_by_name_and_shared_simple_names_are_refused) {
    game::windows::registerWindowTables();
    // The first pass must finish counting before the second can tell a unique simple name from a
    // shared one.
    std::map<std::string, int> simple;
    std::set<std::string> qualified;
    for (const auto& table : game::windows::windowTables())
        for (const WindowClass* w : table) {
            // insert reports false for a repeat, so two rows with one qualified name fail here.
            EXPECT_TRUE(qualified.insert(w->qualifiedName()).second) << w->qualifiedName();
            ++simple[w->simpleName()];
        }
    EXPECT_GE(qualified.size(), 40u);
    for (const auto& table : game::windows::windowTables())
        for (const WindowClass* w : table) {
            SCOPED_TRACE(w->qualifiedName());
            EXPECT_EQ(WindowClass::find(w->qualifiedName()), w);
            if (simple[w->simpleName()] == 1)
                EXPECT_EQ(WindowClass::find(w->simpleName()), w);
            else
                EXPECT_EQ(WindowClass::find(w->simpleName()), nullptr);
        }
    // Four rows share this name, so the refusing branch above is known to have run.
    EXPECT_EQ(simple["WPauseGame"], 4);
}

// What a showing leaves in a window's Shown is gone after resetAllState, as in a fresh one.
TEST(WindowTable, reset_all_state_gives_every_window_a_fresh_shown) {
    namespace w = game::windows;
    // Each entry dirties a different window, because the stale count below is compared with the
    // number of entries; two entries for one window would count once.
    const std::function<void()> dirty[] = {
        [] { w::HiddenObjectScreen::WConfirmToMap::shown.leaving = true; },
        [] { w::HiddenObjectScreen::WConfirmToThrone::shown.leaving = true; },
        [] { w::Match3Screen::WConfirmToDecor::shown.leaving = true; },
        [] { w::HiddenObjectScreen::WLevelFailed::shown.leaving = true; },
        [] { w::HiddenObjectScreen::WBuyHint::shown.type = 3; },
        [] { w::DecorScreen::WUnlockExtrasInfo::shown.gameMode = 7; },
        [] { w::DecorScreen::WUnlockedExtras::shown.mode = 7; },
        [] { w::DecorScreen::WShowExtras::shown.currentPage = 1; },
        [] { w::MainMenuScreen::WSelectPlayer::shown.selectedIdx = 2; },
    };
    game::windows::registerWindowTables();
    for (const auto& d : dirty) d();
    int stale = 0;
    // Counting before the reset proves that shownIsFresh notices a change; without it the last
    // loop could pass with nothing to clear. A window left dirty by an earlier test would raise
    // the count.
    for (const WindowClass* c : WindowClass::registered()) stale += c->shownIsFresh() ? 0 : 1;
    EXPECT_EQ(stale, static_cast<int>(std::size(dirty)));
    game::resetAllState();
    for (const WindowClass* c : WindowClass::registered()) EXPECT_TRUE(c->shownIsFresh()) << c->qualifiedName();
}

}  // namespace
