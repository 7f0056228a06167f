/*
 * Opens a big window with three rows of search mode, each an invisible touch area with an
 * untouchable caption over it. Touching a row runs choose, which stores the mode in the shared
 * game state and goes on to the difficulty window, so the mode is set before a difficulty is
 * picked. The touch connections live outside the class, and kill has to drop them together with
 * the row objects.
 */
#include "game/windows/DecorScreen/WSearchMode.h"

#include "game/ButtonID.h"
#include "game/ExtrasID.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/base/Global.h"
#include "game/base/cTextField.h"
#include "game/managers/WindowManager.h"
#include "game/windows/DecorScreen/WShowDifficulties.h"
#include "runtime/display/Quad.h"
#include "runtime/input/TouchEvent.h"

#include <vector>

namespace game::windows::DecorScreen {

namespace {
// One connection per row, added by show and cut by kill.
std::vector<rt::Connection> s_touches;
// Indexed by row, so the order must match the captions array in show.
constexpr std::array<int, 3> kSearch{ExtrasID::PICTURE_MODE, ExtrasID::SILHOUETTE_MODE, ExtrasID::WORD_MODE};
}  // namespace

void WSearchMode::show(const WindowData*) {
    Global& g = Global::getInstance();
    if (!g.windowManager) return;
    g.windowManager->showBigWindow(LanguageClass::Loc("search_mode"), LanguageClass::Loc("search_info"), "", "", "",
                                   true);
    if (!container) return;
    auto it = objectsDictionary.find("widgetNotifInfo");
    if (it != objectsDictionary.end() && it->second) it->second->setY(150);
    const std::string* captions[] = {&ButtonID::PICTURE_MODE, &ButtonID::SILHOUETTE_MODE, &ButtonID::WORD_MODE};
    for (std::size_t r = 0; r < 3; ++r) {
        const float y = 100 * static_cast<float>(r);
        // Rows are centred at y 200, 300 and 400. At 75 high, row 1 spans 262.5 to 337.5, so
        // neighbouring areas never overlap.
        areas[r] = rt::Quad::create(400, 75, 0xFFFFFF);
        areas[r]->setName("searchArea_" + std::to_string(r));
        areas[r]->setAlpha(0);
        areas[r]->setPivot(200, 37.5f);
        areas[r]->setPosition(512, 200 + y);
        container->addChild(areas[r]);
        labels[r] = cTextField::create(250, 100, *captions[r], "brady", 30, 0xFFFFFF);
        labels[r]->setName("searchLabel_" + std::to_string(r));
        labels[r]->setHAlign(rt::HAlign::Left);
        labels[r]->setVAlign(rt::VAlign::Top);
        labels[r]->setPivot(125, 50);
        labels[r]->setPosition(550, 225 + y);
        // The caption lies over the area, and a touchable one would take the touch meant for the
        // row.
        labels[r]->setTouchable(false);
        container->addChild(labels[r]);
        // The handler is stored on the quad itself, so it captures a plain pointer; a shared one
        // would keep the quad alive through its own listener.
        rt::Quad* raw = areas[r].get();
        const int row = static_cast<int>(r);
        s_touches.push_back(areas[r]->on<rt::TouchEvent>(rt::EventType::Touch, [raw, row](rt::TouchEvent& e) {
            if (e.getTouch(raw, rt::TouchPhase::Began)) choose(row);
        }));
    }
}

void WSearchMode::choose(int row) {
    Global& g = Global::getInstance();
    // A touch that arrives while a window is closing must not open another one.
    if (!g.windowManager || g.windowManager->hidingWindow() || row < 0 || row > 2) return;
    if (g.windowManager->currentActiveWindow() != "WSearchMode") return;
    TGlobalClass::state().HOSearchMode = kSearch[static_cast<std::size_t>(row)];
    g.windowManager->showWindow<WShowDifficulties>();
}

void WSearchMode::handleButton(const std::string& id) {
    Global& g = Global::getInstance();
    if (id == ButtonID::CLOSE_BUTTON && g.windowManager) g.windowManager->hideCurrentActiveWindow();
}

void WSearchMode::kill() {
    for (auto& c : s_touches) c.disconnect();
    s_touches.clear();
    labels = {};
    areas = {};
}

}  // namespace game::windows::DecorScreen
