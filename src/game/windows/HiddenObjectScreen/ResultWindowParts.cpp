/*
 * Helpers for the hidden-object windows: null-tolerant lookups of the window manager, its textures
 * and the screen, plus the tip and the tweens of a result window. The entrance and the stop belong
 * together: animateEntrance() starts delayed tweens on widgets, and stopTweens() ends them before
 * those widgets are used elsewhere.
 */
#include "game/windows/HiddenObjectScreen/ResultWindowParts.h"

#include "game/TGlobalClass.h"
#include "game/base/Game.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/base/cTextField.h"
#include "game/managers/ScoreManager.h"
#include "game/managers/WindowManager.h"
#include "game/screens/HiddenObjectScreen.h"
#include "runtime/display/Container.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/TweenEngine.h"

#include <algorithm>

namespace game::windows::HiddenObjectScreen {

WindowManager* ResultWindowParts::windows() {
    auto* g = Global::find();
    return g ? g->windowManager.get() : nullptr;
}

std::shared_ptr<rt::Texture> ResultWindowParts::windowTexture(const std::string& name) {
    WindowManager* wm = windows();
    return wm && wm->windowAtlas ? wm->windowAtlas->getTexture(name) : nullptr;
}

game::HiddenObjectScreen* ResultWindowParts::hoScreen() {
    return dynamic_cast<game::HiddenObjectScreen*>(Screens::getInstance().byId(ScreenId::HIDDENOBJECT_ID));
}

// The fallback is returned when either the screen or its score manager is absent.
int ResultWindowParts::levelMoney(int fallback) {
    game::HiddenObjectScreen* s = hoScreen();
    return s && s->scoreManager ? s->scoreManager->scoreDisplay() : fallback;
}

void ResultWindowParts::fadeTo(ScreenId id) {
    auto* g = Global::find();
    if (!g || !g->_game) return;
    if (ScreenBase* next = Screens::getInstance().byId(id)) g->_game->fadeToScreen(next);
}

std::shared_ptr<cTextField> ResultWindowParts::addTip(rt::Container& window, float width, bool firstThirty) {
    auto tip = cTextField::create(width, 150, TGlobalClass::getTips(firstThirty), "amble", 20, 0xFFFFFF);
    tip->setName("tip");
    tip->setTouchable(false);
    // Half the width and half of the 150 height, so the tip is placed by its centre and zooms from
    // there.
    tip->setPivot(width / 2, 75);
    tip->setPosition(512, 300);
    window.addChild(tip);
    return tip;
}

std::shared_ptr<cTextField> ResultWindowParts::text(const ObjectsDictionary& dict, const char* key) {
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : std::dynamic_pointer_cast<cTextField>(it->second);
}

void ResultWindowParts::animateEntrance(const ObjectsDictionary& dict, const std::shared_ptr<cTextField>& tip) {
    auto* engine = rt::TweenEngine::find();
    // Leaves before any scale is set to 0; without an engine the widgets would otherwise stay
    // invisible.
    if (!engine) return;
    if (auto title = text(dict, "widgetNotifMenu")) {
        title->setScale(0);
        engine->to(title, 0.5, rt::TweenVars().prop("scaleX", 1).prop("scaleY", 1).delay(0.25));
    }
    // Counts line breaks plus one, and stays 1 without a text.
    int lines = 1;
    if (auto info = text(dict, "widgetNotifInfo")) {
        const std::string t = info->text();
        lines = 1 + static_cast<int>(std::count(t.begin(), t.end(), '\n'));
        TGlobalClass::TweenLevelCompleteText(info, 1);
    }
    if (tip) {
        tip->setScale(0);
        // The tip waits for the text: one line gives 1.75 s, three lines give 2.25 s.
        engine->to(tip, 0.5, rt::TweenVars().prop("scaleX", 1).prop("scaleY", 1).delay(1.5 + 0.25 * lines));
    }
}

void ResultWindowParts::stopTweens(const ObjectsDictionary& dict, const std::shared_ptr<rt::Container>& window) {
    auto* engine = rt::TweenEngine::find();
    if (!engine) return;
    for (const auto& [key, o] : dict)
        if (o) engine->killTweensOf(o.get());
    // Covers children missing from the dictionary, such as the tip from addTip(). Only direct
    // children are visited.
    if (window)
        for (const auto& child : window->children()) engine->killTweensOf(child.get());
}

}  // namespace game::windows::HiddenObjectScreen
