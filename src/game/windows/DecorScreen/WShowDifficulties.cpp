/*
 * Offers three difficulties as touch rows, each with a caption and a description, and starts the
 * game from the chosen one. choose combines the row with the game mode stored earlier in the
 * shared state, so that mode must be set before this window opens. show fills the row arrays and
 * the touch connections, and kill empties both.
 */
#include "game/windows/DecorScreen/WShowDifficulties.h"

#include "game/ButtonID.h"
#include "game/ExtrasID.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/base/Game.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/base/cTextField.h"
#include "game/managers/WindowManager.h"
#include "game/screens/HiddenObjectScreen.h"
#include "game/windows/DecorScreen/ExtrasRules.h"
#include "runtime/display/Quad.h"
#include "runtime/input/TouchEvent.h"

#include <vector>

namespace game::windows::DecorScreen {

namespace {
// Held apart from the rows because a connection has to be cut explicitly when the window goes.
std::vector<rt::Connection> s_touches;
// kDifficulty, kInfo and the captions in show share the row index: row 2 is hard in all three, and
// reordering one alone would start a different difficulty from the one shown.
constexpr std::array<int, 3> kDifficulty{ExtrasID::EASY_MODE, ExtrasID::NORMAL_MODE, ExtrasID::HARD_MODE};
constexpr std::array<const char*, 3> kInfo{"easy_info", "normal_info", "hard_info"};
}  // namespace

void WShowDifficulties::show(const WindowData*) {
    Global& g = Global::getInstance();
    if (!g.windowManager) return;
    g.windowManager->showBigWindow(LanguageClass::Loc("select_difficulty"), "", "", "", "", true);
    if (!container) return;
    const std::string* captions[] = {&ButtonID::EASY_MODE, &ButtonID::NORMAL_MODE, &ButtonID::HARD_MODE};
    for (std::size_t r = 0; r < 3; ++r) {
        const float y = 100 * static_cast<float>(r);
        // Rows are 100 apart and 80 high, so row 1 covers y 260 to 340 and a 20 unit gap separates
        // it from its neighbours.
        areas[r] = rt::Quad::create(400, 80, 0xFFFFFF);
        areas[r]->setName("difficultyArea_" + std::to_string(r));
        // Alpha zero hides the quad, which serves only as the touch target behind the texts.
        areas[r]->setAlpha(0);
        areas[r]->setPivot(200, 40);
        areas[r]->setPosition(475, 200 + y);
        container->addChild(areas[r]);
        labels[r] = cTextField::create(80, 75, *captions[r], "brady", 30, 0xFFFFFF);
        labels[r]->setName("difficultyLabel_" + std::to_string(r));
        labels[r]->setHAlign(rt::HAlign::Left);
        labels[r]->setPosition(300, 150 + y);
        labels[r]->setTouchable(false);
        container->addChild(labels[r]);
        descriptions[r] = cTextField::create(200, 200, LanguageClass::Loc(kInfo[r]), "brady", 22, 0xFFFFFF);
        descriptions[r]->setName("difficultyInfo_" + std::to_string(r));
        descriptions[r]->setHAlign(rt::HAlign::Left);
        descriptions[r]->setPosition(500, 100 + y);
        // Both texts overlap the area and must let touches through to it.
        descriptions[r]->setTouchable(false);
        container->addChild(descriptions[r]);
        // A plain pointer is enough, since the listener belongs to this quad; a shared pointer
        // would form a cycle.
        rt::Quad* raw = areas[r].get();
        const int row = static_cast<int>(r);
        s_touches.push_back(areas[r]->on<rt::TouchEvent>(rt::EventType::Touch, [raw, row](rt::TouchEvent& e) {
            // Only the start of a touch counts, so moving or lifting the finger does not choose
            // again.
            if (e.getTouch(raw, rt::TouchPhase::Began)) choose(row);
        }));
    }
}

void WShowDifficulties::choose(int row) {
    Global& g = Global::getInstance();
    Game* game = g._game;
    // One choice starts one game: nothing while the gates move or the window closes.
    if (!game || !game->gatesOpen() || row < 0 || row > 2) return;
    if (!g.windowManager || g.windowManager->hidingWindow()) return;
    // Ignores a touch on a row while another window is on top.
    if (g.windowManager->currentActiveWindow() != "WShowDifficulties") return;
    const int mode = TGlobalClass::state().HOGameMode;
    // The run has to be set up before the launch below, which starts an extras game from it.
    ExtrasRules::chooseDifficulty(mode, kDifficulty[static_cast<std::size_t>(row)]);
    HiddenObjectScreen::launch(HOPlay::extras());
}

void WShowDifficulties::handleButton(const std::string& id) {
    Global& g = Global::getInstance();
    if (id == ButtonID::CLOSE_BUTTON && g.windowManager) g.windowManager->hideCurrentActiveWindow();
}

void WShowDifficulties::kill() {
    // Cut before the areas are released, so no handler outlives the window's rows.
    for (auto& c : s_touches) c.disconnect();
    s_touches.clear();
    labels = {};
    descriptions = {};
    areas = {};
}

}  // namespace game::windows::DecorScreen
