/*
 * Shows a waiting notice for a minigame, with an optional paid button that ends the wait. Calling
 * show again while the notice is open only replaces its texts, which lets a caller turn a
 * connecting message into a result. During the connecting message nextDot keeps rescheduling
 * itself with shown as the key, and show and kill cancel it by that key. payReset takes coins on
 * desktop or gems elsewhere and clears the chosen game's wait.
 */
#include "game/windows/DecorScreen/WSpinWheelNotReady.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/base/cButton.h"
#include "game/managers/CooldownManager.h"
#include "game/managers/WindowManager.h"
#include "game/screens/DecorScreen.h"
#include "game/windows/AllScreen/WNotEnoughCoins.h"
#include "game/windows/AllScreen/WNotEnoughGems.h"
#include "runtime/core/Json.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/text/TextField.h"
#include "runtime/tween/TweenEngine.h"

namespace game::windows::DecorScreen {

namespace {

// Compared with the raw info text, so callers must pass exactly this untranslated string to get
// the moving dots.
constexpr std::string_view kConnecting = "Connecting to Server";

// Null both when the key is absent and when the object is not a text field, so one test covers
// both cases.
rt::TextField* field(const char* key) {
    auto it = WSpinWheelNotReady::objectsDictionary.find(key);
    return it == WSpinWheelNotReady::objectsDictionary.end() ? nullptr : dynamic_cast<rt::TextField*>(it->second.get());
}

cButton* button(const char* key) {
    auto it = WSpinWheelNotReady::objectsDictionary.find(key);
    return it == WSpinWheelNotReady::objectsDictionary.end() ? nullptr : dynamic_cast<cButton*>(it->second.get());
}

game::DecorScreen* hub() {
    return dynamic_cast<game::DecorScreen*>(Screens::getInstance().byId(ScreenId::DECORSCREEN_ID));
}

bool desktop() { return TGlobalClass::state().desktopVersion; }

// Both tests are needed: this window must be the active one and its container must exist.
bool isOpen() {
    auto* g = Global::find();
    return g && g->windowManager && g->windowManager->currentActiveWindow() == "WSpinWheelNotReady" &&
           WSpinWheelNotReady::container;
}

}  // namespace

void WSpinWheelNotReady::show(const WindowData* data) {
    auto* g = Global::find();
    if (!g || !g->windowManager) return;
    auto& wm = *g->windowManager;
    // On a repeated call the game and the buttons stay as first shown, and any game in the new
    // data is ignored.
    if (!isOpen()) {
        const int game = data && data->has("game") ? data->getInt("game") : NONE;
        // An empty second id leaves out the reset button when the game has no paid reset.
        wm.showSmallWindow(" ", " ", ButtonID::OK_BUTTON, resettable(game) ? ButtonID::PLAY_BUTTON : std::string(),
                           false);
        shown.gameID = game;
        if (auto* reset = button("buttonRight"); reset && resettable(game)) {
            if (auto tex = wm.windowAtlas ? wm.windowAtlas->getTexture("red_button") : nullptr) reset->setTexture(tex);
            reset->setFontName("bradyedit");
            reset->setText(desktop() ? "Reset " + std::to_string(RESET_COINS) + " $"
                                     : "Reset " + std::to_string(RESET_GEMS) + " ~");
        }
    }
    std::string title = data ? data->getString("title") : std::string();
    if (title.empty()) title = LanguageClass::Loc("Please wait");
    const std::string info = data ? data->getString("info") : std::string();
    if (auto* t = field("widgetNotifMenu")) t->setText(title);
    if (auto* t = field("widgetNotifInfo")) {
        t->setText(info);
        t->setBoxSize(340, 140);
        // Half the new width of 340, so that x 512 is the middle of the box.
        t->setPivot(170, t->pivotY());
        t->setX(512);
    }
    auto* tw = rt::TweenEngine::find();
    if (!tw) return;
    // Clears a pending step first; otherwise a second connecting message would run two chains and
    // the dots would advance twice as fast.
    tw->killDelayedCallsTo(&shown);
    shown.dotIdx = 0;
    if (info == kConnecting)
        tw->delayedCall(
            0.5, [] { nextDot(); }, &shown);
}

// Draws one step and books the next half a second later. The chain ends by itself when a step
// finds the window closed or covered.
void WSpinWheelNotReady::nextDot() {
    if (!isOpen()) return;
    if (auto* t = field("widgetNotifInfo"))
        t->setText(LanguageClass::Loc("connecting_server") + std::string(dots[static_cast<std::size_t>(shown.dotIdx)]));
    // Wraps to the first entry after the last, so the index stays within dots.
    shown.dotIdx = (shown.dotIdx + 1) % static_cast<int>(dots.size());
    if (auto* tw = rt::TweenEngine::find())
        tw->delayedCall(
            0.5, [] { nextDot(); }, &shown);
}

// Returns false with nothing changed when the game has no reset or the player cannot pay, and true
// once the price is taken and the wait cleared.
bool WSpinWheelNotReady::payReset(int game) {
    if (!resettable(game)) return false;
    auto& p = TPlayerData::state();
    const bool onDesktop = desktop();
    // Exactly the price is enough: the test refuses only a smaller balance.
    if (onDesktop ? p.totalCoins < RESET_COINS : p.totalGems < RESET_GEMS) return false;
    const double cleared = TPlayerData::defaultDate();
    // Points at the saved date of the chosen game. It stays null for the two games whose wait
    // CooldownManager holds, and the date steps below are then skipped.
    double TPlayerData::State::*date = nullptr;
    switch (game) {
        case MATERIAL: date = &TPlayerData::State::lastPlayedGetMaterial; break;
        case CLEANING: date = &TPlayerData::State::lastPlayedCleanAisle; break;
        case SPINWHEEL: date = &TPlayerData::State::lastPlayedWheel; break;
        case HONEY: CooldownManager::endCooldown(CooldownManager::MINIGAME_HONEY); break;
        case FIREWORK: CooldownManager::endCooldown(CooldownManager::MINIGAME_FIREWORKS); break;
        default: break;
    }
    // The date changes in memory before the payment and is saved after it.
    if (date) p.*date = cleared;
    if (onDesktop) {
        TGlobalClass::setTotalCoins(RESET_COINS, "-");
        TPlayerData::saveVariable(&TPlayerData::State::totalCoins);
    } else {
        TGlobalClass::setTotalGems(RESET_GEMS, "-");
        TPlayerData::saveVariable(&TPlayerData::State::totalGems);
    }
    if (date) TPlayerData::saveVariable(date);
    return true;
}

void WSpinWheelNotReady::handleButton(const std::string& id) {
    auto* g = Global::find();
    if (!g || !g->windowManager) return;
    WindowManager& wm = *g->windowManager;
    if (id == ButtonID::PLAY_BUTTON && resettable(shown.gameID)) {
        if (!payReset(shown.gameID)) {
            // Copied into the callback by value, because the callback can run after this function
            // has returned.
            const bool onDesktop = desktop();
            // The shortage window is opened from the hide callback, and not directly, so that it
            // follows this notice's closing.
            wm.hideCurrentActiveWindow(true, [onDesktop] {
                if (auto* gl = Global::find(); gl && gl->windowManager) {
                    if (onDesktop)
                        gl->windowManager->showWindow<AllScreen::WNotEnoughCoins>();
                    else
                        gl->windowManager->showWindow<AllScreen::WNotEnoughGems>();
                }
            });
            return;
        }
        // Lets the room take up the cleared wait while the notice is still open.
        if (auto* room = hub()) room->serverTimeLoaded();
    }
    wm.hideCurrentActiveWindow();
}

void WSpinWheelNotReady::kill() {
    // A step left pending would otherwise fire after the window is gone.
    if (auto* tw = rt::TweenEngine::find()) tw->killDelayedCallsTo(&shown);
    // The room may exist before it is ready, and its texts are refreshed only once it is.
    if (auto* room = hub(); room && room->ready) room->updateText();
}

rt::Json WSpinWheelNotReady::stateJson() {
    rt::Json j = rt::Json::object();
    auto* title = field("widgetNotifMenu");
    auto* info = field("widgetNotifInfo");
    j.set("title", title ? rt::Json(title->text()) : rt::Json());
    j.set("info", info ? rt::Json(info->text()) : rt::Json());
    j.set("gameID", shown.gameID);
    rt::Json buttons = rt::Json::array();
    // Hidden or missing buttons are left out, so the list holds just what the player can see.
    for (const char* key : {"buttonLeft", "buttonRight"})
        if (auto* b = button(key); b && b->visible()) {
            rt::Json e = rt::Json::object();
            e.set("id", b->idx);
            e.set("caption", b->text());
            buttons.push(e);
        }
    j.set("buttons", buttons);
    return j;
}

}  // namespace game::windows::DecorScreen
