/*
 * Builds and runs the pause window shared by several puzzle screens, working on a Member that
 * points at the calling window's own statics. show() opens the window, then adds the switches and
 * labels at heights from rows(), with their starting faces read from the current settings.
 * handleButton() resumes play, asks about leaving, or flips a setting and repaints the switch
 * concerned.
 */
#include "game/windows/Match3Screen/PuzzlePause.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/base/Global.h"
#include "game/base/cButton.h"
#include "game/managers/WindowManager.h"
#include "game/screens/PlayScreen.h"
#include "game/windows/Match3Screen/WConfirmToDecor.h"

namespace game::windows::Match3Screen {

using AllScreen::SwitchRows;

namespace {

WindowManager* windows() {
    auto* g = Global::find();
    return g ? g->windowManager.get() : nullptr;
}

// Null when the key is absent or the widget is not a cButton.
std::shared_ptr<cButton> widget(const PuzzlePause::Member& m, const char* key) {
    auto it = m.objectsDictionary->find(key);
    return it == m.objectsDictionary->end() ? nullptr : std::dynamic_pointer_cast<cButton>(it->second);
}

}  // namespace

// Rows are 100 apart: 160, 260 and 360 on desktop, 220 and 320 elsewhere. The full-screen row
// still gets a height there, 420, but is marked as not shown.
PuzzlePause::Rows PuzzlePause::rows(bool desktop) {
    Rows r;
    r.music = desktop ? 160 : 220;
    r.sound = r.music + 100;
    r.fullScreen = r.music + 200;
    r.fullScreenShown = desktop;
    return r;
}

AllScreen::SwitchFace PuzzlePause::face(bool localisedTexts) {
    if (!localisedTexts) return {"ON", "OFF", "blue_button", "red_button"};
    return {LanguageClass::Loc("ON"), LanguageClass::Loc("OFF"), "blue_button", "red_button"};
}

// The key doubles as the fixed English text: "Music" gives "Music: " when the texts are not
// localised.
std::string PuzzlePause::label(const char* key, bool localisedTexts) {
    return (localisedTexts ? LanguageClass::Loc(key) : std::string(key)) + ": ";
}

void PuzzlePause::show(const Member& m) {
    WindowManager* wm = windows();
    if (!wm) return;
    wm->showBigWindow(LanguageClass::Loc("pause"), "", ButtonID::DECOR_BUTTON, ButtonID::RESUME_BUTTON, "", false);
    // The member holds the address of the window's container pointer, so the value is read here,
    // after showBigWindow(), and not when the member was made.
    rt::Container* c = m.container->get();
    if (!c || !wm->buttonPool) return;

    const bool desktop = TGlobalClass::state().desktopVersion;
    const Rows r = rows(desktop);
    const AllScreen::SwitchFace f = face(m.localisedTexts);
    auto& pool = *wm->buttonPool;
    (*m.objectsDictionary)["musicButton"] =
        SwitchRows::addSwitch(pool, *c, ButtonID::MUSIC_BUTTON, r.music, SwitchRows::musicOn(), true, f);
    (*m.objectsDictionary)["soundButton"] =
        SwitchRows::addSwitch(pool, *c, ButtonID::SOUND_BUTTON, r.sound, SwitchRows::soundOn(), true, f);
    SwitchRows::addLabel(*wm, *c, label("Music", m.localisedTexts), r.music, true);
    SwitchRows::addLabel(*wm, *c, label("Sound", m.localisedTexts), r.sound, true);
    // Label and switch take the same fullScreenShown flag, so the row appears or stays away as a
    // whole.
    SwitchRows::addLabel(*wm, *c, label("Full Screen", m.localisedTexts), r.fullScreen, r.fullScreenShown);
    *m.fullscreenButton = SwitchRows::addSwitch(pool, *c, ButtonID::FULLSCREEN_BUTTON, r.fullScreen,
                                                SwitchRows::fullScreenOn(), r.fullScreenShown, f);
}

void PuzzlePause::handleButton(const Member& m, const std::string& id) {
    WindowManager* wm = windows();
    if (!wm || id.empty()) return;
    const AllScreen::SwitchFace f = face(m.localisedTexts);
    if (id == ButtonID::RESUME_BUTTON) {
        // The play runs again while the window fades.
        wm->hideCurrentActiveWindow();
        // The screen may be null; the window then closes with no game to resume.
        if (m.screen) m.screen->resumeGame();
    } else if (id == ButtonID::DECOR_BUTTON) {
        // The confirmation opens without closing the pause window first, and play is not resumed.
        wm->showWindow<WConfirmToDecor>();
    } else if (id == ButtonID::MUSIC_BUTTON) {
        const bool on = SwitchRows::flipMusic();
        // The setting is flipped first, so the screen picks up the new value; the face is then
        // painted from the value the flip returned.
        if (m.screen) m.screen->updateSoundAndMusic();
        SwitchRows::setFace(widget(m, "musicButton"), on, f);
    } else if (id == ButtonID::SOUND_BUTTON) {
        const bool on = SwitchRows::flipSound();
        if (m.screen) m.screen->updateSoundAndMusic();
        SwitchRows::setFace(widget(m, "soundButton"), on, f);
    } else if (id == ButtonID::FULLSCREEN_BUTTON) {
        // This switch is reached through the member's own pointer, since show() does not put it in
        // the dictionary.
        SwitchRows::setFace(*m.fullscreenButton, SwitchRows::flipFullScreen(), f);
    }
}

}  // namespace game::windows::Match3Screen
