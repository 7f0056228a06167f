/*
 * Dresses the window manager's shared big window as a wheel window and lets one button walk
 * through a run. show() places the widgets, creates the wheel in spw and hangs callbacks on it;
 * handleButton() sends the player's presses back to the wheel. The button's id is the state both
 * sides share: Spin, then Wait until the wheel reports full speed, then Stop, then hidden once the
 * wheel has stopped. The close button is locked from the spin until that stop, and kill() undoes
 * the changes made to the button.
 */
#include "game/windows/DecorScreen/WSpinningWheel.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/base/cButton.h"
#include "game/base/cImage.h"
#include "game/base/cTextField.h"
#include "game/managers/WindowManager.h"
#include "game/minigames/SpinningWheel.h"
#include "game/screens/DecorScreen.h"
#include "runtime/core/Json.h"
#include "runtime/render/TextureAtlas.h"

namespace game::windows::DecorScreen {

namespace {

// Looks the widget up by name at every call and keeps no pointer. Null when the name is absent or
// the object is of another type, so callers test the result.
template <typename T>
T* widget(const char* key) {
    auto it = WSpinningWheel::objectsDictionary.find(key);
    return it == WSpinningWheel::objectsDictionary.end() ? nullptr : dynamic_cast<T*>(it->second.get());
}

cButton* button() { return widget<cButton>("buttonLeft"); }

// The pooled button's own disabled face, handed back with it.
rt::TexturePtr s_disabledFace;
cButton* closeButton() { return widget<cButton>("closeButton"); }

// The same texture serves as normal and disabled face, so the button keeps its colour while
// disabled. Without an atlas or texture the old faces stay.
void setFace(cButton& b, const char* texture) {
    auto* g = Global::find();
    auto atlas = g && g->windowManager ? g->windowManager->windowAtlas : nullptr;
    if (auto t = atlas ? atlas->getTexture(texture) : nullptr) {
        b.setTexture(t, false);
        b.setDisabledState(t);
    }
}

// The id set here is what handleButton() compares, so changing it changes what the next press
// does.
void setButton(const std::string& id, const std::string& caption, bool enabled) {
    if (auto* b = button()) {
        b->idx = id;
        b->setText(caption);
        b->setEnabled(enabled);
    }
}

}  // namespace

void WSpinningWheel::show(const WindowData*) {
    auto* g = Global::find();
    if (!g || !g->windowManager) return;
    g->windowManager->showBigWindow(LanguageClass::Loc("daily_lucky_wheel"), LanguageClass::Loc("daily_wheel_info"),
                                    ButtonID::SPIN_BUTTON);
    if (!container) return;
    if (auto* bg = widget<cImage>("widgetBG")) {
        bg->setScaleX(1.5f);
        bg->setScaleY(1.3f);
        bg->setY(300);
    }
    if (auto* t = widget<cTextField>("widgetNotifMenu")) t->setY(70);
    if (auto* t = widget<cTextField>("widgetNotifInfo")) {
        // One line across the wide letter, clear of the wheel below.
        t->setBoxSize(800, 100);
        // Half of 800 by 100, so the position refers to the middle of the text box.
        t->setPivot(400, 50);
        t->setY(140);
    }
    if (auto* b = button()) {
        // Saved before setFace() overwrites it; kill() needs it to restore the button.
        s_disabledFace = b->disabledState();
        b->setPosition(700, 512);
        setFace(*b, "blue_button");
        // Live once the wheel is drawn.
        b->setEnabled(false);
    }
    if (auto* c = closeButton()) c->setX(920);
    spw = std::make_unique<SpinningWheel>(container);
    // The callbacks are set before init(), so a report made during init() is not lost.
    spw->onMaxSpeed = [] {
        setButton(ButtonID::STOP_BUTTON, ButtonID::STOP_BUTTON, true);
        if (auto* b = button()) setFace(*b, "red_button");
    };
    spw->onStopped = [] {
        if (auto* b = button()) b->setVisible(false);
        if (auto* c = closeButton()) c->setEnabled(true);
    };
    spw->onLoaded = [] {
        if (auto* b = button()) b->setEnabled(true);
    };
    spw->init();
}

void WSpinningWheel::handleButton(const std::string& id) {
    auto* g = Global::find();
    if (!g || !g->windowManager) return;
    if (id == ButtonID::CLOSE_BUTTON) {
        g->windowManager->hideCurrentActiveWindow();
    } else if (id == ButtonID::SPIN_BUTTON) {
        // A press counts only in the matching phase, so a repeated one cannot start a second run.
        if (!spw || spw->phase() != SpinningWheel::Phase::Ready) return;
        spw->spin();
        setButton(ButtonID::WAIT_BUTTON, ButtonID::WAIT_BUTTON, false);
        if (auto* c = closeButton()) c->setEnabled(false);
    } else if (id == ButtonID::STOP_BUTTON) {
        if (!spw || spw->phase() != SpinningWheel::Phase::FullSpeed) return;
        spw->stop();
        // The id stays Stop, but the button is disabled and the phase test above guards it too.
        setButton(ButtonID::STOP_BUTTON, LanguageClass::Loc("WAIT"), false);
    }
}

void WSpinningWheel::kill() {
    // Experience and energy won fly to their bars now.
    if (Screens::currentSceneID == ScreenId::DECORSCREEN_ID)
        Screens::getInstance().get<game::DecorScreen>().checkAccumulatedItem();
    if (spw) spw->kill();
    spw.reset();
    // The pooled button goes back plain.
    if (auto* b = button()) {
        // onStopped hid the button, so it has to be made visible again for its next use.
        b->setVisible(true);
        b->setEnabled(true);
        if (s_disabledFace) b->setDisabledState(s_disabledFace);
    }
    s_disabledFace.reset();
    if (auto* c = closeButton()) c->setEnabled(true);
}

// Drops the wheel and the saved face without touching widgets or calling the wheel's kill().
void WSpinningWheel::reset() {
    spw.reset();
    s_disabledFace.reset();
}

// With no window open, "button" is an empty object and "closeEnabled" is false.
rt::Json WSpinningWheel::stateJson() {
    rt::Json j = spw ? spw->stateJson() : rt::Json::object();
    j.set("open", container != nullptr);
    rt::Json b = rt::Json::object();
    if (auto* btn = container ? button() : nullptr) {
        b.set("id", btn->idx);
        b.set("caption", btn->text());
        b.set("enabled", btn->enabled());
        b.set("visible", btn->visible());
    }
    j.set("button", std::move(b));
    auto* c = container ? closeButton() : nullptr;
    j.set("closeEnabled", c ? c->enabled() : false);
    return j;
}

}  // namespace game::windows::DecorScreen
