/*
 * Lays out the settings window and acts on its buttons. show opens the big window, then fills its
 * container with switch rows and a report button borrowed from the window manager's pools, keeping
 * the buttons in static fields. handleButton flips a setting through SwitchRows and redraws the
 * matching field, or builds the report mail from the profile. kill lets go of the fields. The
 * desktop flag decides the row heights and whether the full-screen row or the report button is
 * visible.
 */
#include "game/windows/AllScreen/WSettings.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/TSaveData.h"
#include "game/base/Game.h"
#include "game/base/Global.h"
#include "game/base/ScreenId.h"
#include "game/base/Screens.h"
#include "game/base/TSettings.h"
#include "game/base/cButton.h"
#include "game/base/cTextField.h"
#include "game/managers/WindowManager.h"
#include "game/windows/AllScreen/SwitchRows.h"
#include "game/windows/AllScreen/WShowInfo.h"
#include "runtime/app/App.h"
#include "runtime/display/Image.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/services/EmailComposer.h"
#include "runtime/services/Services.h"

#include <cmath>

namespace game::windows::AllScreen {

namespace {

// Null while there is no Global or no window manager, so each caller checks the result first.
WindowManager* windows() {
    auto* g = Global::find();
    return g ? g->windowManager.get() : nullptr;
}

// Null when the manager, its atlas or the texture is absent; show then leaves the button's own
// texture in place.
rt::TexturePtr windowTexture(const std::string& name) {
    WindowManager* wm = windows();
    return wm && wm->windowAtlas ? wm->windowAtlas->getTexture(name) : nullptr;
}

SwitchFace face() { return SwitchRows::smallFace(); }

// Serves as the connection test for the report button: the server time must be set and finite, so
// a NaN or infinity counts as unknown.
bool serverClockKnown() {
    const auto& t = TGlobalClass::state().serverTime;
    return t.has_value() && std::isfinite(*t);
}

// A comma goes before each value but the first: {3, 0, 5} gives 3,0,5 and an empty list gives an
// empty string.
std::string joined(const std::vector<int>& values) {
    std::string s;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) s += ',';
        s += std::to_string(values[i]);
    }
    return s;
}

}  // namespace

void WSettings::show(const WindowData*) {
    WindowManager* wm = windows();
    if (!wm) return;
    wm->showBigWindow(LanguageClass::Loc("settings"), "", " ", " ", ButtonID::MAIN_MENU_BUTTON, true);
    // These dictionary entries are not the static fields of similar name, which are assigned
    // further down and hold the switches. A missing or null entry is skipped.
    for (const char* key : {"buttonLeft", "buttonRight"})
        if (auto it = objectsDictionary.find(key); it != objectsDictionary.end() && it->second)
            it->second->setVisible(false);
    // The big window has been requested by now; without a container it just gets no rows.
    if (!container) return;

    const bool desktop = TGlobalClass::state().desktopVersion;
    // Desktop starts higher to make space for a third row: 170, 270 and 370. Elsewhere the two
    // visible rows are at 220 and 320, with the report button at 400.
    const float row = desktop ? 170 : 220;
    SwitchRows::addLabel(*wm, *container, LanguageClass::Loc("Music") + ": ", row, true);
    SwitchRows::addLabel(*wm, *container, LanguageClass::Loc("Sound") + ": ", row + 100, true);
    SwitchRows::addLabel(*wm, *container, LanguageClass::Loc("full_screen"), row + 200, desktop);

    auto& pool = *wm->blueButtonPool;
    buttonLeft =
        SwitchRows::addSwitch(pool, *container, ButtonID::MUSIC_BUTTON, row, SwitchRows::musicOn(), true, face());
    buttonRight =
        SwitchRows::addSwitch(pool, *container, ButtonID::SOUND_BUTTON, row + 100, SwitchRows::soundOn(), true, face());
    // Created on every platform and merely hidden off desktop, so the field is set after show
    // either way.
    fullscreenButton = SwitchRows::addSwitch(pool, *container, ButtonID::FULLSCREEN_BUTTON, row + 200,
                                             SwitchRows::fullScreenOn(), desktop, face());

    reportButton = wm->buttonPool->borrowObject();
    container->addChild(reportButton);
    if (auto t = windowTexture("button")) reportButton->setTexture(t, false);
    // A pivot at the middle makes the position below the button's centre.
    reportButton->setPivot(reportButton->mBackground->width() / 2, reportButton->mBackground->height() / 2);
    reportButton->setPosition(512, row + 180);
    reportButton->idx = ButtonID::REPORT_BUTTON;
    // The id doubles as the caption, so changing the constant changes the visible text too.
    reportButton->setText(ButtonID::REPORT_BUTTON);
    reportButton->setVisible(!desktop);
}

// Reads the profile at the moment of the call and changes nothing. Star counts of {3, 2} give the
// line "Current Mastery: 3,2".
std::string WSettings::reportBody() {
    const auto& p = TPlayerData::state();
    std::string body;
    body += "Please write your message below:\n\n\n";
    body += "Information we need regarding your issue:\n\n";
    body += "Current Mastery: " + joined(p.sceneCurrentStars) + "\n";
    body += "Current HO Data: " + joined(p.sceneCurrentScore) + "\n";
    body += "Player Level: " + std::to_string(p.playerLevel) + "\n";
    body += "Current HO Level: " + std::to_string(p.currentLevelArcade) + "\n";
    body += "\n";
    body += "Information we collect:\n";
    body +=
        "We need to collect information from you to track your issues faster and provide better experience. "
        "Information we collect will not be used for any other commercial purposes, nor will we transfer it to "
        "other companies.";
    return body;
}

// An id that matches no branch does nothing.
void WSettings::handleButton(const std::string& id) {
    WindowManager* wm = windows();
    auto* g = Global::find();
    if (!wm || !g) return;
    if (id == ButtonID::CLOSE_BUTTON) {
        wm->hideCurrentActiveWindow();
    } else if (id == ButtonID::MAIN_MENU_BUTTON) {
        Game::fadeTo(ScreenId::MAINMENUSCREEN_ID);
    } else if (id == ButtonID::MUSIC_BUTTON) {
        // The flip runs first, as an argument, and its result picks the face, so the button shows
        // the state after the press.
        SwitchRows::setFace(buttonLeft, SwitchRows::flipMusic(), face());
    } else if (id == ButtonID::SOUND_BUTTON) {
        SwitchRows::setFace(buttonRight, SwitchRows::flipSound(), face());
    } else if (id == ButtonID::FULLSCREEN_BUTTON) {
        SwitchRows::setFace(fullscreenButton, SwitchRows::flipFullScreen(), face());
    } else if (id == ButtonID::REPORT_BUTTON) {
        // With no server time known, a message window opens in place of the mail.
        if (!serverClockKnown()) {
            wm->showWindow<WShowInfo>(
                WindowData{{"title", std::string("No Connection")},
                           {"info", std::string("Please make sure you have an internet connection.")}});
            return;
        }
        auto* services = rt::services::Services::find();
        // The mail service is optional; where it is absent or unavailable the press has no effect.
        if (!services || !services->email().available()) return;
        // The name goes in as plain text: the composer gets it as the subject, never as markup.
        services->email().compose(TSettings::devSupport, TPlayerData::state().playerName, reportBody());
    }
}

// Gives up this class's share of the buttons, while other owners such as the container keep
// theirs. Resetting an empty pointer does nothing, so this may run before show or twice.
void WSettings::kill() {
    buttonLeft.reset();
    buttonRight.reset();
    fullscreenButton.reset();
    reportButton.reset();
}

}  // namespace game::windows::AllScreen
